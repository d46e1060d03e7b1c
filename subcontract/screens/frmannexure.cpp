/*
 * Shows, proposes, stores and prints the Annexure II of one challan. The constructor builds the
 * boxes and ends in showAnnexure(), which fills them either from the stored annexure or with a
 * proposal; from then on the boxes are the only working copy, and data() reads them afresh for
 * saving and for printing. The caption of cmdModify doubles as state: "&Save" means that no
 * annexure is stored yet, "&Modify" that one is. chain() fixes the order of the boxes, on which
 * both the Enter key and the field numbers of a refusal depend.
 */
#include "subcontract/screens/frmannexure.h"

#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/sql.h"
#include "core/print/printfill.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "subcontract/annexureprint.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velto {

namespace {

// NoInsert lets the clerk type a text of his own without adding it to the list. Such a text has no
// index, so the value has to be read with currentText().
QComboBox* choiceBox(const char* name)
{
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLineEdit* textBox(const char* name)
{
    auto* t = new QLineEdit;
    t->setObjectName(QLatin1String(name));
    return t;
}

const QString Title = QStringLiteral("Annexure - II");

} // namespace

// prod and dc are kept as references and must outlive the popup. m_db is a copy of the handle that
// still works on the same connection.
frmAnnexure::frmAnnexure(clsProd& prod, handover::ChallanSource& dc, QWidget* parent)
    : QDialog(parent), m_prod(prod), m_db(prod.dbconnection), m_dc(dc)
{
    setObjectName(QStringLiteral("frmAnnexure"));
    setWindowTitle(Title);
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* caption = new QLabel(Title);
    caption->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    outer->addWidget(caption);
    auto* form = new QFormLayout;
    txtAnnexNo = textBox("txtAnnexNo");
    // Nine digits at most keep the number within an int, as 999999999 is below 2147483647, so
    // toInt() in data() cannot overflow. An empty box is allowed and reads as 0.
    txtAnnexNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), txtAnnexNo));
    cmbGoodsDesc = choiceBox("cmbGoodsDesc");
    txtIdMark = textBox("txtIdMark");
    txtQty = textBox("txtQty");
    txtTariff = textBox("txtTariff");
    txtInput = textBox("txtInput");
    txtSno = textBox("txtSno");
    cmbNature = choiceBox("cmbNature");
    txtFactory = textBox("txtFactory");
    // The quantity and the estimated value are figures typed freely ("12 Nos", "4500.00"):
    // clicked, each is taken whole.
    WholeFigureClick::install(txtQty);
    WholeFigureClick::install(txtInput);
    cmbExpected = choiceBox("cmbExpected");
    form->addRow(QStringLiteral("Auto Running Sl.No."), txtAnnexNo);
    form->addRow(QStringLiteral("1.    Description of Goods"), cmbGoodsDesc);
    form->addRow(QStringLiteral("2.    Identification marks and numbers ,if any"), txtIdMark);
    form->addRow(QStringLiteral("3.    Quantity (Nos./Weight/Litre/Meter)"), txtQty);
    form->addRow(QStringLiteral("4.    Tariff Classification"), txtTariff);
    form->addRow(QStringLiteral("5.    Estimated value of inputs/partially processed "), txtInput);
    form->addRow(QStringLiteral("6.    Serial no. of debit entry in PLA/RG23 and Date"), txtSno);
    form->addRow(QStringLiteral("7.    Nature of processing / manufacturing "), cmbNature);
    form->addRow(QStringLiteral("8.    Factory / Place of processing/manufacturing"), txtFactory);
    form->addRow(QStringLiteral("9.    Expected duration of processing / manufacturing"), cmbExpected);
    // chain() hands out the member pointers themselves, so the ten boxes must all exist by now.
    for (QWidget* w : chain())
        w->setMinimumWidth(320);
    outer->addLayout(form);
    auto* buttons = new QHBoxLayout;
    cmdModify = new QPushButton(QStringLiteral("&Save"));
    cmdModify->setObjectName(QStringLiteral("cmdModify"));
    cmdPrint = new QPushButton(QStringLiteral("&Printer"));
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("&Close"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addStretch();
    for (QPushButton* b : {cmdModify, cmdPrint, cmdExit}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    // Close ends the dialog as accepted whether or not anything was stored, so the result code
    // tells the caller nothing about a save.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    watchFields(this, chain());

    // The choices go in before showAnnexure(). Adding items to an empty combo box makes the first
    // one current, which would replace a text already shown.
    Annexures a(m_db);
    cmbGoodsDesc->addItems(a.choices(QStringLiteral("AnnexGoodsDesc")));
    cmbNature->addItems(a.choices(QStringLiteral("AnnexNature")));
    cmbExpected->addItems(a.choices(QStringLiteral("AnnexDuration")));
    showAnnexure();
}

QList<QWidget*> frmAnnexure::chain() const
{
    // The position is also the field number of a refusal, so field 3 means txtQty. A box moved or
    // inserted here has to be matched by the numbers that validate() and save() report.
    return {txtAnnexNo, cmbGoodsDesc, txtIdMark, txtQty, txtTariff, txtInput, txtSno, cmbNature, txtFactory, cmbExpected};
}

// A number outside the list gives a null pointer, which the caller has to test for.
QWidget* frmAnnexure::box(int field) const { return chain().value(field); }

void frmAnnexure::setData(const AnnexureData& d)
{
    // Zero stands for no number and is shown as an empty box; data() turns the empty box back into
    // 0.
    txtAnnexNo->setText(d.annexNo > 0 ? QString::number(d.annexNo) : QString());
    cmbGoodsDesc->setEditText(d.goodsDesc);
    txtIdMark->setText(d.idMark);
    txtQty->setText(d.qty);
    txtTariff->setText(d.tariff);
    txtInput->setText(d.estiVal);
    txtSno->setText(d.debitEntry);
    cmbNature->setEditText(d.nature);
    txtFactory->setText(d.place);
    cmbExpected->setEditText(d.duration);
}

AnnexureData frmAnnexure::data() const
{
    AnnexureData d;
    d.annexNo = txtAnnexNo->text().trimmed().toInt();
    d.goodsDesc = cmbGoodsDesc->currentText();
    d.idMark = txtIdMark->text();
    d.qty = txtQty->text();
    d.tariff = txtTariff->text();
    d.estiVal = txtInput->text();
    d.debitEntry = txtSno->text();
    d.nature = cmbNature->currentText();
    d.place = txtFactory->text();
    d.duration = cmbExpected->currentText();
    return d;
}

// The stored annexure with "&Modify", or a proposal from the challan with "&Save".
void frmAnnexure::showAnnexure()
{
    Annexures a(m_db);
    QString why;
    // There are four outcomes: the read failed (no value), the annexure is stored, the challan is
    // stored without one, or the challan itself is not stored. The existence meant by exists is
    // the challan row's, so the number has to be looked at too.
    const std::optional<Annexures::Stored> s = a.load(m_dc.challanId(), &why);
    if (!s) {
        msgStop(QStringLiteral("The Annexure could not be read.\n") + why, Title);
        // With Save disabled, the empty boxes cannot be written over an annexure that merely
        // failed to load.
        cmdModify->setEnabled(false);
        return;
    }
    if (s->exists && s->data.annexNo > 0) {
        setData(s->data);
        cmdModify->setText(QStringLiteral("&Modify"));
        return;
    }
    cmdModify->setText(QStringLiteral("&Save"));
    // Without a stored challan there is nothing to propose from.
    if (!s->exists)
        return;
    QList<AnnexureSourceLine> lines;
    for (const handover::ChallanSource::Line& l : m_dc.challanLines())
        lines.append({l.code, l.qty});
    AnnexureData d = a.prefill(m_dc.challanCustomer(), m_dc.challanDate(), lines);
    // The proposal exists only in the boxes until cmdModify_Click() stores it, and the clerk may
    // change the number first.
    d.annexNo = a.nextNumber(Clock::today());
    setData(d);
}

void frmAnnexure::cmdModify_Click()
{
    Annexures a(m_db);
    const AnnexureData d = data();
    // Checked before the question is put, so the clerk is not asked to confirm something that is
    // then refused.
    AnnexureRefusal r = a.validate(m_dc.challanId(), m_dc.challanDate(), d);
    if (r.ok() && !msgYesNo(QStringLiteral("Are You Sure To Modify?"), Title))
        return;
    QString why;
    // A failed save reports in one of two ways. If it filled r, the refusal is shown and the box
    // concerned gets the focus; if r is still ok, the failure is a technical one and why is logged
    // and shown.
    if (r.ok() && a.save(m_dc.challanId(), m_dc.challanDate(), d, &r, &why)) {
        msgInfo(QStringLiteral("Records Modified..."), Title);
        cmdModify->setText(QStringLiteral("&Modify"));
        return;
    }
    if (!r.ok()) {
        msgBox(r.text, MsgButtons::Ok, r.icon, Title);
        if (QWidget* w = box(r.field))
            w->setFocus();
        return;
    }
    m_prod.er_hnd(why, Clock::now());
    msgStop(QStringLiteral("The Annexure was not stored.\n") + why, Title);
}

void frmAnnexure::cmdPrint_Click()
{
    // Answering Yes stores the annexure and ends here, so printing takes a second press of the
    // button. Answering No prints the boxes unsaved. The test compares the caption itself, so a
    // changed caption must be changed here as well.
    if (cmdModify->text() == QLatin1String("&Save")) {
        if (msgYesNo(QStringLiteral("Do you want to save changes?"), Title)) {
            cmdModify_Click();
            return;
        }
    }
    if (!requireCompanyRow(m_db))
        return;
    Sql sql(m_db);
    AnnexurePrint p;
    sql.forEach(QStringLiteral("SELECT MyCERegNo, PrintShortAddr, Rng, Divi, commission FROM Misc"), {}, [&](const QSqlQuery& q) {
        p.ceRegNo = q.value(0).toString();
        p.shortAddr = q.value(1).toString();
        p.range = q.value(2);
        p.division = q.value(3);
        p.commissionerate = q.value(4);
    });
    p.data = data();
    p.dcDate = m_dc.challanDate();
    clsExcelPrint xl;
    if (!xl.open_workbook(AnnexureTemplate))
        return;
    // The log receives the detailed message while the clerk sees a general one, and a half-filled
    // workbook does not reach the preview.
    try {
        fillAnnexurePrint(*xl.ActiveWorkbook(), p);
    } catch (const print::PrintError& e) {
        m_prod.er_hnd(e.message(), Clock::now());
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    xl.PrintPreview(this);
}

// Enter moves through the boxes in the form's order (never typed into the quantity).
bool frmAnnexure::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            const QList<QWidget*> order = chain();
            const int at = int(order.indexOf(qobject_cast<QWidget*>(watched)));
            // In the last box Enter is swallowed and the focus stays where it is. The true
            // returned below keeps the key from the box itself.
            if (at >= 0 && at + 1 < order.size())
                order[at + 1]->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmAnnexure::keyPressEvent(QKeyEvent* e)
{
    // Enter is the boxes' own key: it never closes the popup.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void frmAnnexure::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        show_help(QStringLiteral("VivodOvirAnnexII.htm"));
        return;
    }
    QDialog::keyReleaseEvent(e);
}

void frmAnnexure::mousePressEvent(QMouseEvent* e)
{
    // Keeps the distance from the window's corner to the pointer. Pressed at (500, 300) with the
    // window at (420, 260) it is (80, 40); a pointer moved to (510, 300) then puts the window at
    // (430, 260).
    m_dragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(e);
}

void frmAnnexure::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        move(e->globalPosition().toPoint() - m_dragFrom);
    QDialog::mouseMoveEvent(e);
}

} // namespace velto
