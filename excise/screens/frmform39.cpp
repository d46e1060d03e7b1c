/*
 * Fills in, stores and prints the Form VAT 515 of one challan, for sales, labour and subcontract
 * challans alike. The form opens with transport, vehicle and document details from the challan
 * screen and a quantity and value worked out from its lines; a form already stored then replaces
 * most of these. The worked-out figures are also kept in m_proposal and go along with each save.
 * If the save answers that the challan has changed, the figures are worked out anew from the
 * database and the user must save again. Printing takes the boxes as they stand, together with the
 * challan screen's own fields.
 */
#include "excise/screens/frmform39.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/proposedfigure.h"
#include "core/ui/windowdrag.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

using namespace excise;

namespace {

QString formTitle() { return session().msgtxt; }

// The main Enter key and the keypad's have different codes in Qt.
bool enterKey(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Picks the table the form is read from and stored in. The switch has no default, so a compiler
// can warn of a kind left out; the return after it serves a value outside the enum.
Form515Challan formTable(handover::ChallanKind k)
{
    switch (k) {
    case handover::ChallanKind::SalesChallan: return Form515Challan::Sales;
    case handover::ChallanKind::LabourDcOut: return Form515Challan::LabourOut;
    case handover::ChallanKind::SubconDcOut: return Form515Challan::SubconOut;
    }
    return Form515Challan::SubconOut;
}

QLineEdit* lineEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMinimumWidth(260);
    return e;
}

} // namespace

// Lays out the form, then registers the user and loads the data. The challan screen is held by
// reference and read again at each save and print, so it must outlive this dialog.
frmForm39::frmForm39(clsProd& prod, handover::ChallanSource& challan, handover::ChallanKind kind, QWidget* parent)
    : ChallanPopup(prod, QStringLiteral("frmForm39"), QStringLiteral("Form VAT 515"), parent), m_challan(challan),
      m_kind(kind), m_table(formTable(kind))
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    QLabel* title = heading(QStringLiteral("Form VAT 515"));
    txtForm39No = lineEdit(this, "txtForm39No");
    txtForm39No->setMinimumWidth(120);
    txtForm39No->setMaximumWidth(160);
    cmbGoodsName = new QComboBox(this);
    cmbGoodsName->setObjectName(QStringLiteral("cmbGoodsName"));
    cmbGoodsName->setEditable(true);
    cmbGoodsName->setInsertPolicy(QComboBox::NoInsert);
    cmbGoodsName->setMinimumWidth(260);
    txtGoodsQty = lineEdit(this, "txtGoodsQty");
    txtGoodsVal = lineEdit(this, "txtGoodsVal");
    // The quantity reads "2.5 Kg" and the value "Rs. 1250.00": a double-click takes each
    // whole, never "1250" alone, and a middle click replaces it rather than pasting inside
    // it. The keys stay free.
    WholeFigureClick::install(txtGoodsQty);
    WholeFigureClick::install(txtGoodsVal);
    txtTransMode = lineEdit(this, "txtTransMode");
    txtVehicleNo = lineEdit(this, "txtVehicleNo");
    txtLRNo = lineEdit(this, "txtLRNo");
    txtPurpose = lineEdit(this, "txtPurpose");
    txtdocuNature = lineEdit(this, "txtdocuNature");

    // The items of the form: a section heading on a row of its own, then each item's
    // label (wrapped) and its box.
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    int row = 0;
    // A heading spans all three columns and uses up a row, so the next item starts below it.
    auto section = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        g->addWidget(l, row++, 0, 1, 3);
    };
    // Label and box share a row: the counter may move on only with the second addWidget, otherwise
    // the box would land one row below its label. Column 0 stays empty as an indent under the
    // headings.
    auto add = [&](const QString& label, QWidget* w) {
        auto* l = new QLabel(label, this);
        l->setWordWrap(true);
        l->setMinimumWidth(240);
        l->setMaximumWidth(280);
        g->addWidget(l, row, 1);
        g->addWidget(w, row++, 2);
    };
    g->setColumnMinimumWidth(0, 12);
    add(QStringLiteral("Auto RunningSl.No."), txtForm39No);
    section(QStringLiteral("IV.  Description of Goods"));
    add(QStringLiteral("(i). Name or class of goods consigned"), cmbGoodsName);
    add(QStringLiteral("(ii). Quantity or weight"), txtGoodsQty);
    add(QStringLiteral("(iii). Value of the goods"), txtGoodsVal);
    add(QStringLiteral("V.  (i) Name of the owner or person incharge of the vehicle"), txtTransMode);
    add(QStringLiteral("(ii). Registration number of the goods vehicle or vessel"), txtVehicleNo);
    add(QStringLiteral("(iii)  LR/GC Note No.and Date"), txtLRNo);
    add(QStringLiteral("VI.  (a) Purpose of transport of goods :"), txtPurpose);
    add(QStringLiteral("(b) Serial number, date and nature of the accompanying documents"), txtdocuNature);
    g->setColumnStretch(2, 1);

    QHBoxLayout* buttons = commandRow(SaveCaption, "cmdPrint", &cmdPrint);
    auto* v = new QVBoxLayout(this);
    v->addWidget(title, 0, Qt::AlignHCenter);
    v->addLayout(g);
    v->addLayout(buttons);
    frame();

    // The transport and vehicle boxes are left out: they show the challan's own fields, and
    // neither the save nor the print reads them back. The button is last in the Enter order but is
    // not among the watched fields.
    m_enterOrder = {txtForm39No, cmbGoodsName, txtGoodsQty, txtGoodsVal, txtLRNo, txtPurpose, txtdocuNature, cmdModify};
    watchFields(this, {txtForm39No, cmbGoodsName, txtGoodsQty, txtGoodsVal, txtLRNo, txtPurpose, txtdocuNature});
    connect(cmdModify, &QPushButton::clicked, this, &frmForm39::cmdModify_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmForm39::cmdPrint_Click);

    // One rights column serves all three callers.
    registerUser(QStringLiteral("mnuDcSubConOut"));
    // The order counts: the names are in the list before showForm sets the text, and showForm
    // settles m_rowRead and the caption before setStoreButton runs.
    loadGoodsNames();
    showForm();
    setStoreButton();
    QGuiApplication::restoreOverrideCursor();
}

frmForm39::~frmForm39() = default;

// Opens nothing if there is no connection. prod is declared before the dialog that refers to it,
// so it outlives the dialog.
void frmForm39::showModal(handover::ChallanSource& challan, handover::ChallanKind kind, QWidget* parentScreen)
{
    clsProd prod;
    if (!prod.Get_Connection())
        return;
    frmForm39 dlg(prod, challan, kind, parentScreen);
    execOver(dlg, parentScreen, QPoint(233, 120));
}

// A failure is only logged, since the name can be typed as well. It also runs after a save, when
// the refill must keep the name in the box.
void frmForm39::loadGoodsNames()
{
    QStringList names;
    QString error;
    if (!form515GoodsNames(m_prod.dbconnection, m_table, &names, &error))
        m_prod.er_hnd(QStringLiteral("frmForm39: ") + error, Clock::now());
    refill_keeping_text(cmbGoodsName, names);
}

// Works in layers: first the challan screen's fields, then the proposed quantity and value, then
// the stored form over them if there is one. If the row cannot be read it stops before the first
// layer, and m_rowRead stays false, which blocks the print.
void frmForm39::showForm()
{
    const Form515 f = loadForm515(m_prod.dbconnection, m_table, m_challan.challanId());
    m_rowRead = f.ok;
    if (!f.ok) {
        m_prod.er_hnd(QStringLiteral("frmForm39: ") + f.error, Clock::now());
        msgStop(QStringLiteral("The challan could not be read: ") + f.error, formTitle());
        return;
    }
    txtTransMode->setText(m_challan.challanTransport());
    txtVehicleNo->setText(m_challan.challanVehicleNo());
    // Challan 45 of 5 April 2024 gives "DC No:45 Dated: 05/04/2024". A stored text replaces this
    // further down.
    txtdocuNature->setText(QStringLiteral("DC No:") + m_challan.challanNo() + QStringLiteral(" Dated: ")
                           + m_challan.challanDate().toString(QStringLiteral("dd/MM/yyyy")));
    QList<Form515Line> lines;
    for (const handover::ChallanSource::Line& l : m_challan.challanLines())
        lines << Form515Line{l.code, l.qty};
    Form515Proposal proposal;
    QString error;
    // The proposal is worked out for a stored form too: its boxes are overwritten below, but
    // m_proposal keeps the figures for the next save. A failure is only logged, and the form opens
    // without a proposal.
    if (proposeForm515(m_prod.dbconnection, lines, &proposal, &error)) {
        txtGoodsQty->setText(proposal.qty);
        txtGoodsVal->setText(proposal.value);
        m_proposal = proposal;
    } else {
        m_prod.er_hnd(QStringLiteral("frmForm39: ") + error, Clock::now());
    }
    if (f.stored()) {
        txtForm39No->setText(QString::number(f.number));
        cmbGoodsName->setEditText(f.goodsName);
        txtGoodsQty->setText(f.goodsQty);
        txtGoodsVal->setText(f.goodsVal);
        txtPurpose->setText(f.purpose);
        txtdocuNature->setText(f.docuNature);
        txtLRNo->setText(f.lrNo);
        cmdModify->setText(ModifyCaption);
    } else {
        // Clears the name, purpose and LR number but leaves the quantity, value and document text
        // proposed above.
        NextForm515No();
        cmdModify->setText(SaveCaption);
    }
}

// Runs after a save was turned down because the challan had changed. It takes the lines from the
// database rather than from the challan screen, which may still show the old ones, and replaces
// both the boxes and m_proposal, so the next save is compared with fresh figures.
void frmForm39::proposeAgain()
{
    QList<Form515Line> lines;
    Form515Proposal proposal;
    QString error;
    // The second call runs only if the first succeeded, so error holds the message of the one that
    // failed.
    if (!form515Lines(m_prod.dbconnection, m_table, m_challan.challanId(), &lines, &error)
        || !proposeForm515(m_prod.dbconnection, lines, &proposal, &error)) {
        m_prod.er_hnd(QStringLiteral("frmForm39: ") + error, Clock::now());
        msgStop(QStringLiteral("The challan could not be read: ") + error, formTitle());
        // Without fresh figures there is nothing sound to store or print, so the form is treated
        // as unread from here on.
        m_rowRead = false;
        setStoreButton();
        return;
    }
    m_proposal = proposal;
    txtGoodsQty->setText(proposal.qty);
    txtGoodsVal->setText(proposal.value);
    txtGoodsQty->setFocus();
    selectProposal(txtGoodsQty);  // the proposed quantity: what is typed replaces it
}

// Starts a new form with the next free number. A negative result means the number could not be
// read: the box then stays empty and the user can type one.
void frmForm39::NextForm515No()
{
    txtForm39No->clear();
    // Numbers are proposed in today's financial year.
    const int year = clsProd::get_FinYear(Clock::today());
    QString error;
    const int n = nextForm515No(m_prod.dbconnection, year, &error);
    if (n < 0)
        m_prod.er_hnd(QStringLiteral("frmForm39: ") + error, Clock::now());
    else
        txtForm39No->setText(clsProd::finYearDocNo(n, year));
    cmbGoodsName->setEditText(QString());
    txtPurpose->clear();
    txtLRNo->clear();
}

// Always returns false, so a check in cmdModify_Click can show its message, move the focus and
// give up in one statement. The stop flag chooses only the kind of message box.
bool frmForm39::refuse(const QString& text, QWidget* focus, bool stop)
{
    if (stop)
        msgStop(text, formTitle());
    else
        msgInfo(text, formTitle());
    focus->setFocus();
    return false;
}

// Returns true only once the form is stored; every refusal, failure or "No" gives false and leaves
// the boxes open for another try.
bool frmForm39::cmdModify_Click()
{
    if (!storeAllowed())
        return false;
    if (m_prod.Chk_More_Users_In_Screen(m_screenId))
        return false;
    // The box holds either a proposal made by finYearDocNo or the bare number of a stored form;
    // the number is taken from the text in both cases.
    const int n = clsProd::leadingNumber(txtForm39No->text());
    // Duplicates count within the financial year of the challan's own date.
    const int year = clsProd::get_FinYear(m_challan.challanDate());
    QString error;
    const QString taken = form515Duplicate(m_prod.dbconnection, m_table, m_challan.challanId(), n, year, &error);
    // The error is looked at before the answer: after a failed check an empty answer does not mean
    // that the number is free.
    if (!error.isEmpty()) {
        m_prod.er_hnd(QStringLiteral("frmForm39: ") + error, Clock::now());
        msgStop(QStringLiteral("The number could not be checked: ") + error, formTitle());
        return false;
    }
    if (!taken.isEmpty())
        return refuse(taken, txtForm39No, true);
    // Blanks alone count as empty here, but the text is stored as typed, without trimming.
    if (cmbGoodsName->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Goods Name"), cmbGoodsName, false);
    if (txtGoodsQty->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Goods Qty "), txtGoodsQty, false);
    if (txtGoodsVal->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Goods Value"), txtGoodsVal, false);
    if (!msgYesNo(QStringLiteral("Are You Sure To Modify?"), formTitle()))
        return false;
    const Form515Entry entry{n, cmbGoodsName->currentText(), txtGoodsQty->text(), txtGoodsVal->text(),
                             txtPurpose->text(), txtdocuNature->text(), txtLRNo->text()};
    // The same year as in the duplicate check goes along, so that check and save speak of the same
    // financial year. m_proposal tells the save which figures this form was filled in from.
    const Form515Store r = storeForm515(m_prod.dbconnection, m_table, m_challan.challanId(), year, entry,
                                        m_rights == rights::ViewNew, m_proposal);
    // This must come before the plain refusal, because a changed challan also carries its text in
    // refusal. Tested the other way round, the user would be sent to the number box and the old
    // figures would stay.
    if (r.changed) {
        msgStop(r.refusal, formTitle());
        proposeAgain();
        return false;
    }
    if (!r.refusal.isEmpty())
        return refuse(r.refusal, txtForm39No, true);
    if (!r.error.isEmpty()) {
        m_prod.er_hnd(QStringLiteral("frmForm39: ") + r.error, Clock::now());
        msgStop(QStringLiteral("The form was not stored: ") + r.error, formTitle());
        return false;
    }
    msgInfo(QStringLiteral("Records Modified..."), formTitle());
    cmdModify->setText(ModifyCaption);
    setStoreButton();
    loadGoodsNames();
    return true;
}

// With unsaved details, "Yes" stores them and ends there, so printing takes a second click; "No"
// prints the boxes as they stand.
void frmForm39::cmdPrint_Click()
{
    if (!m_rowRead) {
        msgStop(QStringLiteral("The challan could not be read; its Form VAT 515 cannot be printed."), formTitle());
        return;
    }
    if (storing() && msgYesNo(QStringLiteral("Do you want to save changes?"), formTitle())) {
        cmdModify_Click();
        return;
    }
    print();
}

// Gathers the print from the boxes and the challan screen, not from the stored form, so unsaved
// text is printed if the user chose not to save.
void frmForm39::print()
{
    Form515Print p;
    p.subcontractor = m_kind == handover::ChallanKind::SubconDcOut;
    p.partyName = m_challan.challanCustomer();
    p.formNo = txtForm39No->text();
    p.goodsName = cmbGoodsName->currentText();
    p.goodsQty = txtGoodsQty->text();
    p.goodsVal = txtGoodsVal->text();
    p.transport = m_challan.challanTransport();
    p.vehicleNo = m_challan.challanVehicleNo();
    p.lrNo = txtLRNo->text();
    p.purpose = txtPurpose->text();
    p.docuNature = txtdocuNature->text();
    p.challanDate = m_challan.challanDate();
    // Takes off the wait cursor, so it may be used only after that has been set. Unlike refuse it
    // returns nothing, and each caller must return by itself.
    auto printerError = [&](const QString& why) {
        QGuiApplication::restoreOverrideCursor();
        m_prod.er_hnd(QStringLiteral("frmForm39 print: ") + why, Clock::now());
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
    };
    clsExcelPrint xl;
    // Opened before the wait cursor is set, so a failure can simply return with no cursor to put
    // back.
    if (!xl.open_workbook(QLatin1String(Form515Template)))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    if (!readForm515Print(m_prod.dbconnection, p, &error)) {
        printerError(error);
        return;
    }
    try {
        fillForm515(*xl.ActiveWorkbook(), p);
    } catch (const print::PrintError& e) {
        printerError(e.message());
        return;
    }
    // The cursor goes back to normal before the preview opens, as the user works in that window.
    QGuiApplication::restoreOverrideCursor();
    xl.PrintPreview(this);
}

bool frmForm39::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == txtForm39No) {
        // Only digits and backspace are typed into the number.
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        // "7" passes; "A" and "/" are swallowed. Backspace, Enter and Ctrl combinations yield no
        // text or a control character, which is not printable, so they pass. Only typed keys are
        // tested, not text set by the program.
        if (typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit())
            return true;
    }
    if (e->type() == QEvent::KeyPress && enterKey(static_cast<QKeyEvent*>(e))) {
        // A widget outside the list gives -1 and is left to the dialog. Enter in txtGoodsVal,
        // position 3, moves to position 4, txtLRNo; the last entry has no successor.
        const int at = int(m_enterOrder.indexOf(qobject_cast<QWidget*>(watched)));
        if (at >= 0 && at + 1 < m_enterOrder.size()) {
            m_enterOrder[at + 1]->setFocus();
            return true;  // the key itself goes nowhere
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmForm39::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        show_help(QStringLiteral("VivodOvirVat515.htm"));
    QDialog::keyReleaseEvent(e);
}

} // namespace velto
