/*
 * Builds the labour invoice screen and moves it between two states: a new invoice made up from a
 * customer's DCs, and a saved one shown for change. Choosing a customer lists the open DCs,
 * choosing DCs fills the boxes and the grid, and browsing or searching by number fills the same
 * controls from a saved invoice. The caption on the Save button holds the state, so the mode must
 * be set before the rights are applied to the buttons. The grid and m_rows are emptied and filled
 * together, and m_shown keeps the stamps of the saved invoice on view.
 */
#include "labour/screens/frminvoicel.h"

#include "core/admin/misc.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "documents/billrows.h"
#include "documents/cashflowlock.h"
#include "documents/screens/jobinvoiceform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {

namespace {

// These captions double as the mode flag: isModifyMode() compares the button's text with
// ModifyCaption, so a caption set by any other text would read as a new invoice.
const QString SaveCaption = QStringLiteral("&Save");
const QString ModifyCaption = QStringLiteral("&Modify");

QLineEdit* numberBox(const QString& name, QWidget* parent) { return jobinvoice::numberBox(name, parent, 70); }

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

} // namespace

// The build order matters: buildHeader() makes the tax box that is then looked up by name, and
// buildGrid() makes msflex before it is laid out with its guide. The boxes are watched, and put in
// Tab order, once the build steps are through, because both lists take the member pointers as they
// stand at that moment.
frmInvoiceL::frmInvoiceL(QWidget* parent) : ScreenBase(QStringLiteral("frmInvoiceL"), QStringLiteral("mnuLabInv"), parent)
{
    setWindowTitle(QStringLiteral("LABOUR - Invoice"));
    setHelpPage(QStringLiteral("TransLabourInv.htm"));
    jobinvoice::Frame frame = jobinvoice::buildFrame(*this, QStringLiteral("LABOUR - Invoice"));
    auto* v = frame.body;

    // Customer, DCs and remarks.
    auto* cust = new QGroupBox(QStringLiteral("Select Customer && D.C. No."), frame.group);
    auto* cg = new QGridLayout(cust);
    cmbCust = new QComboBox(cust);
    cmbCust->setObjectName(QStringLiteral("cmbCust"));
    cmbCust->setMinimumWidth(240);
    widthFromLayout(cmbCust);
    const jobinvoice::NoteControls notes = jobinvoice::buildNoteControls(*cust, this, 70);
    lstDcNo = notes.list;
    txtDcInvId = notes.dcId;
    txtInvRem = notes.remark;
    cg->addWidget(caption(QStringLiteral("To  Customer"), cust), 0, 0);
    cg->addWidget(cmbCust, 0, 1, 1, 3);
    cg->addWidget(caption(QStringLiteral("DC No"), cust), 1, 0, Qt::AlignTop);
    cg->addWidget(lstDcNo, 1, 1);
    cg->addWidget(notes.hint, 2, 1);
    cg->addWidget(caption(QStringLiteral("Dc Id"), cust), 1, 2, Qt::AlignTop | Qt::AlignRight);
    cg->addWidget(txtDcInvId, 1, 3, Qt::AlignTop);
    cg->addWidget(caption(QStringLiteral("* Note:  (Remarks)"), cust), 3, 0, Qt::AlignTop);
    cg->addWidget(txtInvRem, 3, 1, 1, 3);
    frame.top->addWidget(cust, 1);

    buildHeader();
    // The tax box is found by its object name, so renaming "fraTax" where it is built would leave
    // nothing to add here.
    frame.top->addWidget(findChild<QGroupBox*>(QStringLiteral("fraTax")), 1);
    buildGrid();
    lblUnitGuide = jobinvoice::addGridAndGuide(frame, msflex);
    buildButtons(v);

    // QComboBox emits activated for the user's own choice and not when code sets the index, which
    // is why selectCustomer() calls customerChosen() itself.
    connect(cmbCust, &QComboBox::activated, this, [this] { customerChosen(); });
    // This signal also comes when the list is cleared by code while something is selected, so
    // customerChosen() blocks the list's signals while refilling it.
    connect(lstDcNo, &QListWidget::itemSelectionChanged, this, [this] { dcChoiceChanged(); });
    jobinvoice::watchBoxes(*this,
                           {txtInvNo, dtpInvDate, txtPackForwd, txtPFRs, txtVAT, txtServTax, txtCessOnServTax,
                            txtHighCessOnServTax, txtOtherChrg, txtPayTerm, txtTotVal, txtInvRem, txtGO},
                           msflex, [this] { computeTotal(); });

    // Tab runs as Enter does: the customer, the number and date, the DCs, the charges
    // down to the remarks, then the lines.
    const QList<QWidget*> tabs{cmbCust,    txtInvNo,         dtpInvDate,           lstDcNo,      txtPackForwd,
                               txtPFRs,    txtVAT,           txtServTax,           txtCessOnServTax,
                               txtHighCessOnServTax, txtOtherChrg, txtPayTerm, txtTotVal, txtInvRem, msflex->table()};
    // Each step links a widget to the one before it, hence the start at 1: the first links cmbCust
    // to txtInvNo, and the 15 widgets give 14 links ending at the grid's table.
    for (qsizetype i = 1; i < tabs.size(); ++i)
        QWidget::setTabOrder(tabs[i - 1], tabs[i]);
}

// The shared builder makes the tax box and its common controls; this method adds the date box and
// the rupee box, then places them row by row on the builder's grid.
void frmInvoiceL::buildHeader()
{
    const jobinvoice::TaxHeader h =
        jobinvoice::buildTaxHeader(*this, QStringLiteral("Auto Running No. && Tax Details"), 70, [this](QGroupBox* tax) {
            // The callback gets the tax box as parent, so the date box is built inside it. The
            // format carries a time as well, since the invoice date is compared with the present
            // moment and not just the day.
            dtpInvDate = jobinvoice::invoiceDateBox<QDateTimeEdit>(tax, QStringLiteral("dd/MM/yyyy hh:mm AP"));
        });
    QGroupBox* tax = h.box;
    QGridLayout* g = h.grid;
    // The controls become this screen's members here, which has to come before the lines below
    // that place and connect them.
    jobinvoice::takeTaxHeader(*this, h);
    // The P&F in rupees stands beside the percent, and follows it on Tab.
    txtPFRs = numberBox(QStringLiteral("txtPFRs"), tax);
    keepFigureWhole(txtPFRs, Figure::Amount);
    QWidget::setTabOrder(txtPackForwd, txtPFRs);

    // r counts the layout rows: the invoice number is on row 0 and the total on row 5, so the two
    // notes at r + 1 and r + 2 fall on rows 6 and 7. A row put in between moves them down by
    // itself.
    int r = 0;
    g->addWidget(caption(QStringLiteral("Invoice No"), tax), r, 0);
    g->addWidget(txtInvNo, r, 1);
    g->addWidget(dtpInvDate, r, 2, 1, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("* P & F @"), tax), r, 0);
    g->addWidget(txtPackForwd, r, 1);
    g->addWidget(caption(QStringLiteral(" %"), tax), r, 2);
    g->addWidget(caption(QStringLiteral("IN Rs"), tax), r, 3, Qt::AlignRight);
    g->addWidget(txtPFRs, r, 4);
    ++r;
    g->addWidget(caption(QStringLiteral("*  KVAT"), tax), r, 0);
    g->addWidget(txtVAT, r, 1);
    g->addWidget(caption(QStringLiteral(" %"), tax), r, 2);
    g->addWidget(caption(QStringLiteral("*  Service Tax"), tax), r, 3, Qt::AlignRight);
    g->addWidget(txtServTax, r, 4);
    g->addWidget(caption(QStringLiteral(" %"), tax), r, 5);
    ++r;
    g->addWidget(caption(QStringLiteral("* CESS on ST"), tax), r, 0);
    g->addWidget(txtCessOnServTax, r, 1);
    g->addWidget(caption(QStringLiteral(" %"), tax), r, 2);
    g->addWidget(caption(QStringLiteral("* Higher Ed."), tax), r, 3, Qt::AlignRight);
    g->addWidget(txtHighCessOnServTax, r, 4);
    g->addWidget(caption(QStringLiteral(" %"), tax), r, 5);
    ++r;
    g->addWidget(caption(QStringLiteral("* Other Charges"), tax), r, 0);
    g->addWidget(txtOtherChrg, r, 1);
    g->addWidget(caption(QStringLiteral("In Rs."), tax), r, 2);
    g->addWidget(caption(QStringLiteral("Payment Terms"), tax), r, 3, Qt::AlignRight);
    g->addWidget(txtPayTerm, r, 4, 1, 2);
    ++r;
    g->addWidget(caption(QStringLiteral("Total Invoice Value"), tax), r, 0);
    g->addWidget(txtTotVal, r, 1);
    g->addWidget(caption(QStringLiteral("(In  Rs)"), tax), r, 2);
    auto* dbl = caption(QStringLiteral("(For Total Invoice Value, Double Click the above box )"), tax);
    dbl->setStyleSheet(QStringLiteral("font-size: 8pt"));
    g->addWidget(dbl, r + 1, 0, 1, 6);
    g->addWidget(caption(QStringLiteral("*   Optional Fields"), tax), r + 2, 0, 1, 3);
    g->setColumnStretch(4, 1);

    // textEdited comes from typing and not from setText(), so filling the boxes from a saved
    // invoice does not run chargeEdited(). The total box is left out, as it is no charge.
    for (QLineEdit* box : {txtPackForwd, txtPFRs, txtVAT, txtServTax, txtCessOnServTax, txtHighCessOnServTax, txtOtherChrg})
        connect(box, &QLineEdit::textEdited, this, [this, box] { chargeEdited(box); });
}

void frmInvoiceL::buildGrid()
{
    // The bars split the heading into eight columns, DcId at 0 to Amount at 7. addLines() hands
    // over its cells in this same order, so a column added or moved here must be changed there
    // too.
    msflex = jobinvoice::buildScreenGrid(this, QStringLiteral(
        "DcId|               DcNo              | SlNo |      Particulars                                                                  |     Qty    |     Rate        |  Disc % |  Amount     "),
        [this](int row) {
            // The total follows each typed rate and discount, so that the screen shows
            // what Save stores while the clerk is still in the lines.
            lineAmount(row);
            computeTotal();
        },
        [this](int row) { showUnitGuide(row); });
}

// The shared builder lays out the common buttons and calls the two callbacks for what this screen
// adds: printing beside the commands, and the two post-process links beside the browse buttons.
void frmInvoiceL::buildButtons(QBoxLayout* into)
{
    const jobinvoice::Commands c = jobinvoice::buildCommands(
        *this, into, SaveCaption,
        [this](QHBoxLayout* row) {
            cmdPrint = new QPushButton(QStringLiteral("Labour Invoice &Printer"), this);
            cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
            row->addWidget(cmdPrint);
            chkPreformat = new QCheckBox(QStringLiteral("Preformat"), this);
            chkPreformat->setObjectName(QStringLiteral("chkPreformat"));
            row->addWidget(chkPreformat);
        },
        [this](QHBoxLayout* browse) {
            browse->addWidget(caption(QStringLiteral("Post Proces--->"), this));
            lblExciseInv = new ClickableLabel(QStringLiteral("<u>Exc. Invoice Printer</u>"), this);
            lblExciseInv->setObjectName(QStringLiteral("lblExciseInv"));
            lblDebitNote = new ClickableLabel(QStringLiteral("<u>Debit Note</u>"), this);
            lblDebitNote->setObjectName(QStringLiteral("lblDebitNote"));
            browse->addWidget(lblExciseInv);
            browse->addWidget(lblDebitNote);
        });
    jobinvoice::takeCommands(this, c);
    // The minimum is the button's own size hint, so a narrow window cannot cut its caption short.
    cmdPrint->setMinimumWidth(cmdPrint->sizeHint().width());

    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(lblExciseInv, &ClickableLabel::clicked, this, [this] { lblExciseInv_Click(); });
    connect(lblDebitNote, &ClickableLabel::clicked, this, [this] { lblDebitNote_Click(); });
}

// ---- state ---------------------------------------------------------------------------

int frmInvoiceL::custId() const { return cmbCust->currentIndex() >= 0 ? cmbCust->currentData().toInt() : 0; }
QString frmInvoiceL::title() const { return session().msgtxt; }
bool frmInvoiceL::isModifyMode() const { return cmdSave->text() == ModifyCaption; }

// Changes the caption alone. The buttons follow only when SetButtonsByRights() runs afterwards.
void frmInvoiceL::setMode(bool modify) { cmdSave->setText(modify ? ModifyCaption : SaveCaption); }

// Locked while a saved invoice is shown, so that its customer and DCs cannot be changed under it.
void frmInvoiceL::listsLocked(bool locked)
{
    cmbCust->setEnabled(!locked);
    lstDcNo->setEnabled(!locked);
}

// Empty for a new invoice, whose number is so far just a proposal in the box.
QString frmInvoiceL::correspondenceKey() const { return isModifyMode() ? txtInvNo->text().trimmed() : QString(); }

// Works from the user's right and the current mode, so setMode() must come first. A user with
// ViewNew, for instance, has Save enabled on a new invoice and loses it once a saved one is shown.
// A right outside the listed cases leaves Save and Delete as the caller set them.
void frmInvoiceL::SetButtonsByRights()
{
    cmdPrint->setEnabled(true);
    switch (rightsValue()) {
    case rights::None:
    case rights::View:
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
        cmdPrint->setEnabled(false);
        break;
    case rights::ViewNew:
        cmdSave->setEnabled(!isModifyMode());
        cmdDelete->setEnabled(false);
        break;
    case rights::ViewNewModify:
        cmdSave->setEnabled(true);
        cmdDelete->setEnabled(false);
        break;
    case rights::All:
        cmdSave->setEnabled(true);
        // Only a saved invoice has anything to delete.
        cmdDelete->setEnabled(isModifyMode());
        break;
    default:
        break;
    }
    // Reads the Save button after the switch has settled it: the label is on only for a saved
    // invoice that this user may modify.
    refreshCorrespondenceLabel(isModifyMode() && cmdSave->isEnabled());
}

// ---- load ----------------------------------------------------------------------------

void frmInvoiceL::onLoad()
{
    // The settings are read before an invoice is shown, because choosing DCs already depends on
    // m_oneDc.
    const CompanySettings misc = CompanySettings::read(prod().dbconnection);
    chkPreformat->setChecked(misc.lbrPreFormat);
    // Any value other than 0 counts as having the right.
    m_debitRight = rights::value(prod().dbconnection, session().CurrentUserId, QStringLiteral("CrDbNote")) != 0;
    m_oneDc = misc.labour1to1;
    session().LabourOneDcPerInvoice = m_oneDc;
    m_roundOff = misc.roffLabour;
    dtpInvDate->setDateTime(Clock::now());
    resetDateMaximum();
    cmdDelete->setEnabled(false);

    reloadBrowse();
    // Showing the last invoice and starting a new one each list their own customers;
    // a thousand customers are read once.
    if (!m_browse.isEmpty()) {
        // An invoice is shown through a DC's id, so one in the list means a DC exists and the
        // question need not be put to the database.
        m_anyDc = true;
        showBrowseRow(m_browse.last());
    } else {
        showNoInvoice();
    }
}

// No invoice in the list: as the screen opens on a year without one, also once the
// last one was deleted.
void frmInvoiceL::showNoInvoice()
{
    // There are three ways out. Without any DC the user is told so and the command and browse
    // buttons go dead; if anyNumberedDc() holds, the screen waits for New; otherwise a new invoice
    // is started at once.
    LabourInvoices inv(prod().dbconnection);
    m_anyDc = inv.anyDc();
    if (!m_anyDc) {
        fillCustomers(false);
        msgBox(QStringLiteral("You cannot Create INVOICE without a DC-Outgoing!!!"), MsgButtons::Ok, MsgIcon::Exclamation, title());
        for (QPushButton* b : {cmdNew, cmdSave, cmdDelete, cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
            b->setEnabled(false);
    } else if (inv.anyNumberedDc()) {
        fillCustomers(false);
        cmdNew->setEnabled(true);
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
    } else {
        cmdNew_Click();
    }
}

// Every invoice deleted, here or at another workstation: nothing of the invoice shown
// stays (the boxes and labels as built), then what the screen does on a year without
// an invoice.
void frmInvoiceL::showListEmptied()
{
    // The mode and labels are reset here because showNoInvoice() does so only when it goes on to
    // cmdNew_Click(); its other two ways would leave the deleted invoice's Modify caption
    // standing.
    clearScreen();
    restoreNewDocumentState();
    m_newMode = false;
    setMode(false);
    lblDebitNote->setVisible(false);
    refreshCorrespondenceLabel(false);
    dtpInvDate->setDateTime(Clock::now());
    resetDateMaximum();
    showNoInvoice();
}

// The limit is the moment of the call, so a later date cannot be entered. It does not move with
// the clock and has to be set again for each new invoice.
void frmInvoiceL::resetDateMaximum() { dtpInvDate->setMaximumDateTime(Clock::now()); }

// A new invoice passes true for the customers with open DCs. Showing a saved one passes false, as
// its customer may have none left open. No customer is selected afterwards.
void frmInvoiceL::fillCustomers(bool withOpenDcs)
{
    const QSignalBlocker block(cmbCust);
    load_combo(prod(), cmbCust, LabourInvoices::customerListSql(withOpenDcs));
    cmbCust->setCurrentIndex(-1);
}

// Selects by id as if the user had picked the customer, with the grid emptied and the DCs listed.
// An id not in the list gives index -1, and customerChosen() then asks for a customer, so the
// right list must be loaded first.
void frmInvoiceL::selectCustomer(int id)
{
    const QSignalBlocker block(cmbCust);
    cmbCust->setCurrentIndex(cmbCust->findData(id));
    customerChosen();
}

bool frmInvoiceL::readBrowseRows(QList<LabourInvoiceBrowseRow>* out, QString* error)
{
    // The flag keeps a failed read apart from a year without invoices, since both could give an
    // empty list.
    bool ok = false;
    *out = LabourInvoices(prod().dbconnection).browseList(&ok);
    if (!ok)
        *error = QStringLiteral("The invoices could not be read.");
    return ok;
}

void frmInvoiceL::reloadBrowse()
{
    if (!m_browse.read())
        errorTail(QStringLiteral("The invoices could not be read."));
}

// ---- New -----------------------------------------------------------------------------

void frmInvoiceL::clearScreen()
{
    // m_filling is up while code, not the clerk, changes the boxes. It must be lowered again
    // before the method ends.
    m_filling = true;
    jobinvoice::clearHeader(*this);
    txtPFRs->clear();
    emptyGrid();
    // Drops the stamps of the invoice shown before, so that they cannot be taken for those of the
    // next one.
    m_shown = {};
    m_filling = false;
}

// The guide names a line's item: with the lines gone it names none, as the screen
// opened (an invoice shown after Save is shown as browsing shows it).
void frmInvoiceL::emptyGrid()
{
    // The grid and m_rows are emptied in one call, because a grid row and its entry in m_rows must
    // stay at the same index.
    jobinvoice::emptyLines(*msflex, m_rows);
    lblUnitGuide->setWhole(ItemGuide::emptyCaption());
}

// The customers are reloaded for a new invoice and the mode is set before the screen is cleared
// and numbered. The cursor ends on the customer, as the DC list depends on that choice.
void frmInvoiceL::cmdNew_Click()
{
    restoreNewDocumentState();
    m_newMode = true;
    fillCustomers(true);
    cmdNew->setEnabled(false);
    setMode(false);
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(false);
    lblDebitNote->setVisible(false);
    clearScreen();
    txtInvNo->setText(LabourInvoices::proposedNumber(prod()));
    dtpInvDate->setDateTime(Clock::now());
    resetDateMaximum();
    // Comes last because it may take back the Save enabled above: a user who may only view has it
    // disabled again here.
    SetButtonsByRights();
    cmbCust->setFocus();
}

void frmInvoiceL::customerChosen()
{
    if (custId() == 0) {
        msgBox(QStringLiteral("select a customer First ....."), MsgButtons::Ok, MsgIcon::Critical, title());
        return;
    }
    emptyGrid();
    // Clearing the list could otherwise fire itemSelectionChanged and run dcChoiceChanged() in the
    // middle of the refill. The blocker holds until the method returns, so it covers listOpenDcs()
    // as well.
    const QSignalBlocker block(lstDcNo);
    listOpenDcs();
}

// The customer's DCs offered to a new invoice.
void frmInvoiceL::listOpenDcs()
{
    lstDcNo->clear();
    for (const LabourInvoiceDc& dc : LabourInvoices(prod().dbconnection).openDcs(custId())) {
        auto* it = new QListWidgetItem(dc.dcNo, lstDcNo);
        // The row shows the DC's number, while its id travels in UserRole for the later reads.
        it->setData(Qt::UserRole, dc.dcId);
    }
}

void frmInvoiceL::dcChoiceChanged()
{
    // The grid is rebuilt from the whole selection at each change, not added to. With DCs 11 and
    // 12 chosen, it holds the lines of 11 and then of 12, and the boxes show the header of 12, the
    // last one read. With none chosen it stays empty.
    const QList<int> chosen = jobinvoice::chosenNotes(*lstDcNo, m_oneDc);
    emptyGrid();
    LabourInvoices inv(prod().dbconnection);
    for (int dcId : chosen) {
        showHeader(dcId);
        QString error;
        const QList<LabourInvoiceRow> rows = inv.newLines(dcId, &error);
        // A DC without lines is reported and adds nothing, and the loop goes on with the next one.
        if (rows.isEmpty())
            jobinvoice::tellNoLines(*this, error, title());
        addLines(rows);
    }
    // showHeader() may have put in another date and lifted the limit, so both are set back to the
    // present for the new invoice.
    dtpInvDate->setDateTime(Clock::now());
    resetDateMaximum();
}

// ---- showing -------------------------------------------------------------------------

void frmInvoiceL::showHeader(int dcId)
{
    QString error;
    // Without a header the screen stays as it is; a message appears only if the read failed, not
    // if the DC has no row.
    const std::optional<LabourInvoiceHeader> h = LabourInvoices(prod().dbconnection).header(dcId, &error);
    if (!h) {
        if (!error.isEmpty())
            errorTail(error);
        return;
    }
    m_filling = true;
    jobinvoice::showHeaderValues(*this, *h);
    // The mode comes from the record: an invoiced DC puts the screen in modify mode, any other
    // leaves it on a new invoice. SetButtonsByRights() below relies on this.
    setMode(h->invoiced);
    txtPFRs->setText(h->packForwardRupees);
    // The date box cuts a value down to its maximum, so the limit is lifted before the stored date
    // goes in. With the maximum at 10:00, an invoice saved at 10:05 elsewhere would otherwise show
    // 10:00.
    dtpInvDate->setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59)));
    dtpInvDate->setDateTime(h->invDate.isValid() ? h->invDate : Clock::now());
    m_filling = false;
    cmdDelete->setEnabled(h->invoiced);
    lblDebitNote->setVisible(true);
    SetButtonsByRights();
}

// Adds below the lines already there, so the caller empties the grid first. The eight cells follow
// the heading in buildGrid(), and the amount starts out empty.
void frmInvoiceL::addLines(const QList<LabourInvoiceRow>& rows)
{
    jobinvoice::appendLines(*msflex, m_rows, rows, [](const LabourInvoiceRow& l) {
        return QStringList{QString::number(l.dcId), l.dcLabel, QString::number(l.slNo), l.particulars, l.qty.toPlainString(), l.rate, l.discount,
                           QString()};
    });
}

void frmInvoiceL::showInvoiceOf(int dcId)
{
    listsLocked(true);
    m_newMode = false;
    fillCustomers(false);
    // An open cell editor is closed before the lines under it are replaced.
    msflex->hideEditor();
    cmdNew->setEnabled(true);
    LabourInvoices inv(prod().dbconnection);
    // The invoice's stamps before what is shown of it: one changed meanwhile is
    // refused at Modify and Delete, never taken as the one shown.
    QString error;
    const ShownInvoice shown = inv.shownInvoice(dcId, &error);
    if (!error.isEmpty())
        errorTail(error);  // Modify and Delete refuse the invoice whose rows are unread
    const std::optional<LabourInvoiceHeader> h = inv.header(dcId);
    if (!h)
        return;
    // For a customer found in the list this also empties the grid, so the lines added below do not
    // follow those of the invoice shown before.
    selectCustomer(h->custId);
    showHeader(dcId);
    m_shown = shown;
    // Reads the lines for the ids kept in m_shown and not just for dcId, because one invoice can
    // cover several DCs.
    const QList<LabourInvoiceRow> rows = inv.invoiceLines(m_shown.ids, &error);
    if (rows.isEmpty())
        msgBox(QStringLiteral("Details Not found."), MsgButtons::Ok, MsgIcon::Critical, title());
    addLines(rows);
    // The total shown is what the lines and boxes give, as Save would store it, not
    // the figure stored: a bill an earlier release stored with a charge below 0
    // states its total as its boxes give it.
    if (!rows.isEmpty())
        computeTotal();
}

void frmInvoiceL::showBrowseRow(int pos)
{
    // A position outside the list is ignored, and the invoice on view stays.
    if (pos < 0 || pos >= m_browse.size())
        return;
    m_browse.standAt(pos);
    showInvoiceOf(m_browse.at(pos).dcId);
}

// The browse buttons read the invoices again when pressed: another workstation may
// have saved or deleted invoices since.
void frmInvoiceL::browse(BrowseMove move)
{
    // A failed read is tested before the index, so that an unread list is not mistaken for an
    // emptied one and the screen cleared.
    const auto step = m_browse.move(move);
    if (step.failed)
        prod().reportReadFailure(step.error);  // the invoice shown stays
    else if (step.index < 0)
        showListEmptied();
    else
        showBrowseRow(step.index);
}

void frmInvoiceL::cmdMoveFirst_Click() { browse(BrowseMove::First); }
void frmInvoiceL::cmdMovePrevious_Click() { browse(BrowseMove::Previous); }
void frmInvoiceL::cmdMoveNext_Click() { browse(BrowseMove::Next); }
void frmInvoiceL::cmdMoveLast_Click() { browse(BrowseMove::Last); }

// Finds an invoice by the number typed and shows it much as browsing does, but leaves the position
// in m_browse alone. If nothing is found, the screen is left as it was.
void frmInvoiceL::lblGO_Click()
{
    msflex->hideEditor();
    LabourInvoices inv(prod().dbconnection);
    const QList<int> ids = inv.searchByNumber(txtGO->text());
    if (ids.isEmpty()) {
        msgBox(QStringLiteral(" NO Inv No. exists with this No."), MsgButtons::Ok, MsgIcon::Information, title());
        return;
    }
    const bool wasNew = m_newMode;
    // While a new invoice is being made, the box lists only customers with open DCs, so the full
    // list is loaded before the found invoice's customer is selected.
    fillCustomers(false);
    ShownInvoice shown;
    QString error;
    if (!readShownInvoice(prod().dbconnection, LabourDcRows, ids.last(), ids, &shown, &error))
        errorTail(error);  // Modify and Delete refuse the invoice whose rows are unread
    // The ids are the DCs behind the number: the header comes from the first, the DC id box shows
    // the last, and the lines are read for the whole list.
    const std::optional<LabourInvoiceHeader> h = inv.header(ids.first());
    if (!h)
        return;
    selectCustomer(h->custId);
    showHeader(ids.first());
    emptyGrid();
    txtDcInvId->setText(QString::number(ids.last()));
    m_shown = shown;
    const QList<LabourInvoiceRow> rows = inv.invoiceLines(ids);
    addLines(rows);
    if (!rows.isEmpty())
        computeTotal();
    // Leaving a new invoice this way has to enable New again and lock the customer and DC lists,
    // as showInvoiceOf() does when browsing.
    if (wasNew) {
        cmdNew->setEnabled(true);
        listsLocked(true);
    }
}

} // namespace velto
