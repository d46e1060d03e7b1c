#include "subcontract/screens/frminvoicesc.h"

#include "core/admin/misc.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/sql.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/keyfilter.h"
#include "documents/screens/jobinvoiceform.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {

namespace {

const QString SaveCaption = QStringLiteral("&Save");
const QString ModifyCaption = QStringLiteral("&Modify");

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

} // namespace

frmInvoiceSC::frmInvoiceSC(QWidget* parent)
    : ScreenBase(QStringLiteral("frmInvoiceSC"), QStringLiteral("mnuInvSubConIn"), parent)
{
    setWindowTitle(QStringLiteral("SUB CONTRACT Invoice (Inwards)"));
    setHelpPage(QStringLiteral("TransSubConInv.htm"));
    jobinvoice::Frame frame = jobinvoice::buildFrame(*this, QStringLiteral("SUB CONTRACT Invoice (Inwards)"));

    // Sub-contractor, notes and remarks.
    auto* supp = new QGroupBox(QStringLiteral("Select Sub-Contractor && GRN No."), frame.group);
    auto* cg = new QGridLayout(supp);
    cmbSupp = new QComboBox(supp);
    cmbSupp->setObjectName(QStringLiteral("cmbSupp"));
    cmbSupp->setMinimumWidth(160);
    const jobinvoice::NoteControls notes = jobinvoice::buildNoteControls(*supp, this, 50);
    lstDcNo = notes.list;
    txtDcInvId = notes.dcId;
    txtInvRem = notes.remark;
    dtpRecDate = new QDateTimeEdit(supp);
    dtpRecDate->setObjectName(QStringLiteral("dtpRecDate"));
    dtpRecDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm AP"));
    dtpRecDate->setCalendarPopup(true);
    cg->addWidget(caption(QStringLiteral("Sub-Contractor"), supp), 0, 0);
    cg->addWidget(cmbSupp, 0, 1, 1, 3);
    cg->addWidget(caption(QStringLiteral("GRN No"), supp), 1, 0, Qt::AlignTop);
    cg->addWidget(lstDcNo, 1, 1, 1, 3);
    cg->addWidget(notes.hint, 2, 1, 1, 3);
    cg->addWidget(caption(QStringLiteral("Received On"), supp), 3, 0);
    cg->addWidget(dtpRecDate, 3, 1);
    cg->addWidget(caption(QStringLiteral("Dc Id"), supp), 3, 2, Qt::AlignRight);
    cg->addWidget(txtDcInvId, 3, 3);
    cg->addWidget(caption(QStringLiteral("* Note:  (Remarks)"), supp), 4, 0, 1, 4);
    cg->addWidget(txtInvRem, 5, 0, 1, 4);
    cg->setColumnStretch(1, 1);
    frame.top->addWidget(supp, 1);

    buildHeader();
    frame.top->addWidget(findChild<QGroupBox*>(QStringLiteral("fraTax")), 1);
    buildGrid();
    lblUnitGuide = jobinvoice::addGridAndGuide(frame, msflex);
    buildButtons(frame.body);

    connect(cmbSupp, &QComboBox::activated, this, [this] { supplierChosen(); });
    connect(lstDcNo, &QListWidget::itemSelectionChanged, this, [this] { grnChoiceChanged(); });
    jobinvoice::watchBoxes(*this,
                           {txtInvNo, dtpInvDate, dtpRecDate, txtPackForwd, txtVAT, txtServTax, txtCessOnServTax,
                            txtHighCessOnServTax, txtOtherChrg, txtPayTerm, txtTotVal, txtInvRem, txtGO},
                           msflex, [this] { computeTotal(); });

    // Tab runs as Enter does: the sub-contractor, the number and date, the notes, the
    // charges down to the total, then the day the notes came, the remarks and the
    // lines. The remarks pass Tab on rather than type it.
    const QList<QWidget*> tabs{cmbSupp,    txtInvNo,         dtpInvDate,           lstDcNo,      txtPackForwd,
                               txtVAT,     txtServTax,       txtCessOnServTax,     txtHighCessOnServTax,
                               txtOtherChrg, txtPayTerm, txtTotVal, dtpRecDate, txtInvRem, msflex->table()};
    for (qsizetype i = 1; i < tabs.size(); ++i)
        QWidget::setTabOrder(tabs[i - 1], tabs[i]);
}

void frmInvoiceSC::buildHeader()
{
    const jobinvoice::TaxHeader h =
        jobinvoice::buildTaxHeader(*this, QStringLiteral("Invoice No. && Tax Details"), 45, [this](QGroupBox* tax) { dtpInvDate = jobinvoice::invoiceDateBox<QDateEdit>(tax, QStringLiteral("dd/MM/yyyy")); });
    QGroupBox* tax = h.box;
    QGridLayout* g = h.grid;
    jobinvoice::takeTaxHeader(*this, h);
    txtTotVal->setToolTip(QStringLiteral("Double Click this Box for Total Invoice Value"));

    // Two pairs of caption and box a row, the unit in the caption, so that the
    // header fits beside the note list in the smallest main window.
    auto pair = [&](int row, int col, const QString& text, QWidget* box) {
        g->addWidget(caption(text, tax), row, col, col == 0 ? Qt::AlignLeft : Qt::AlignRight);
        g->addWidget(box, row, col + 1);
    };
    g->addWidget(caption(QStringLiteral("Invoice No"), tax), 0, 0);
    auto* noAndDate = new QHBoxLayout;
    noAndDate->addWidget(txtInvNo, 1);
    noAndDate->addWidget(caption(QStringLiteral("Date"), tax));
    noAndDate->addWidget(dtpInvDate);
    g->addLayout(noAndDate, 0, 1, 1, 3);
    pair(1, 0, QStringLiteral("* P & F %"), txtPackForwd);
    pair(1, 2, QStringLiteral("* VAT %"), txtVAT);
    pair(2, 0, QStringLiteral("* Serv. Tax %"), txtServTax);
    pair(2, 2, QStringLiteral("* Cess on ST %"), txtCessOnServTax);
    pair(3, 0, QStringLiteral("* Higher Ed. %"), txtHighCessOnServTax);
    // The rupee boxes, wide enough for a whole amount, take rows of their own across
    // the percent columns, which stay narrow.
    g->addWidget(caption(QStringLiteral("* Other Chrg. Rs."), tax), 4, 0);
    g->addWidget(txtOtherChrg, 4, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(caption(QStringLiteral("Payment Terms"), tax), 5, 0);
    g->addWidget(txtPayTerm, 5, 1, 1, 3);
    g->addWidget(caption(QStringLiteral("Total Value Rs."), tax), 6, 0);
    g->addWidget(txtTotVal, 6, 1, 1, 3, Qt::AlignLeft);
    auto* dbl = caption(QStringLiteral("(For Total Invoice Value, Double Click the above box )"), tax);
    dbl->setStyleSheet(QStringLiteral("font-size: 8pt"));
    dbl->setWordWrap(true);
    g->addWidget(dbl, 7, 0, 1, 4);
    g->addWidget(caption(QStringLiteral("*   Optional Fields"), tax), 8, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    for (QLineEdit* box : {txtPackForwd, txtVAT, txtServTax, txtCessOnServTax, txtHighCessOnServTax, txtOtherChrg})
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (!m_filling)
                computeTotal();
        });
}

void frmInvoiceSC::buildGrid()
{
    msflex = jobinvoice::buildScreenGrid(this, QStringLiteral(
        "DcId|          DcNo          | SlNo |      Particulars                                                   |     Qty    |     Rate        |  Disc% |  Amount     "),
        [this](int row) {
            // The total follows each typed rate and discount, so that the screen shows
            // what Save stores while the clerk is still in the lines.
            lineAmount(row);
            computeTotal();
        },
        [this](int row) { showUnitGuide(row); });
}

void frmInvoiceSC::buildButtons(QBoxLayout* into)
{
    const jobinvoice::Commands c = jobinvoice::buildCommands(*this, into, SaveCaption, nullptr, [this](QHBoxLayout* browse) {
        lblCreditNote = new ClickableLabel(QStringLiteral("<u>Credit Note</u>"), this);
        lblCreditNote->setObjectName(QStringLiteral("lblCreditNote"));
        browse->addWidget(lblCreditNote);
    });
    jobinvoice::takeCommands(this, c);

    connect(lblCreditNote, &ClickableLabel::clicked, this, [this] { lblCreditNote_Click(); });
}

// ---- state ---------------------------------------------------------------------------

int frmInvoiceSC::suppId() const { return cmbSupp->currentIndex() >= 0 ? cmbSupp->currentData().toInt() : 0; }
QString frmInvoiceSC::title() const { return session().msgtxt; }
bool frmInvoiceSC::isModifyMode() const { return cmdSave->text() == ModifyCaption; }

void frmInvoiceSC::setMode(bool modify) { cmdSave->setText(modify ? ModifyCaption : SaveCaption); }

void frmInvoiceSC::listsLocked(bool locked)
{
    cmbSupp->setEnabled(!locked);
    txtInvNo->setEnabled(!locked);
    dtpInvDate->setEnabled(!locked);
    lstDcNo->setEnabled(!locked);
}

// The correspondence of an invoice is filed under its number with the sub-contractor.
QString frmInvoiceSC::correspondenceKey() const { return isModifyMode() ? txtInvNo->text().trimmed() : QString(); }

void frmInvoiceSC::SetButtonsByRights()
{
    switch (rightsValue()) {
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
        cmdDelete->setEnabled(isModifyMode());
        break;
    default:
        cmdNew->setEnabled(false);
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
        break;
    }
    refreshCorrespondenceLabel(isModifyMode());
}

// ---- load ----------------------------------------------------------------------------

void frmInvoiceSC::onLoad()
{
    const CompanySettings misc = CompanySettings::read(prod().dbconnection);
    m_creditRight = rights::value(prod().dbconnection, session().CurrentUserId, QStringLiteral("CrDbNote")) != 0;
    m_oneGrn = misc.subCon1to1;
    session().SubConOneGrnPerInvoice = m_oneGrn;
    m_roundOff = misc.roffSubCon;
    fillSuppliers(false);
    resetDateLimits();
    dtpInvDate->setDate(Clock::today());
    dtpRecDate->setDateTime(Clock::now());
    cmdDelete->setEnabled(false);

    reloadBrowse(false);
    if (!m_browse.isEmpty())
        showBrowseRow(m_browse.last());
    else
        showNoInvoice();
}

// No invoice in the list: as the screen opens on a year without one.
void frmInvoiceSC::showNoInvoice()
{
    SubConInvoices inv(prod().dbconnection);
    if (!inv.anyGrn()) {
        msgBox(QStringLiteral("You cannot Create INVOICE-Inwards without a DC-Inwards!!!"), MsgButtons::Ok, MsgIcon::Exclamation,
               title());
        for (QPushButton* b : {cmdNew, cmdSave, cmdDelete, cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
            b->setEnabled(false);
    } else if (inv.anyNumberedGrn()) {
        // Only "Nil" invoices: New is offered, nothing is shown to save.
        cmdNew->setEnabled(rightsValue() >= rights::ViewNew);
        SetButtonsByRights();
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
    } else {
        cmdNew_Click();
    }
}

// Every invoice deleted at another workstation: nothing of the invoice shown stays
// (the boxes and labels as built), then what the screen does on a year without one.
void frmInvoiceSC::showListEmptied()
{
    clearScreen();
    restoreNewDocumentState();
    setMode(false);
    lblCreditNote->setVisible(false);
    refreshCorrespondenceLabel(false);
    fillSuppliers(false);
    resetDateLimits();
    dtpInvDate->setDate(Clock::today());
    dtpRecDate->setDateTime(Clock::now());
    showNoInvoice();
}

// The invoice date may not be later than today, the receipt not later than now.
void frmInvoiceSC::resetDateLimits()
{
    dtpInvDate->setMaximumDate(Clock::today());
    dtpRecDate->setMaximumDateTime(Clock::now());
}

void frmInvoiceSC::fillSuppliers(bool withUninvoiced)
{
    const QSignalBlocker block(cmbSupp);
    cmbSupp->clear();
    bool ok = true;
    for (const SubConInvoiceParty& p : SubConInvoices(prod().dbconnection).suppliers(withUninvoiced, &ok))
        cmbSupp->addItem(p.second, p.first);
    if (!ok)
        errorTail(QStringLiteral("The sub-contractors could not be read."));
    cmbSupp->setCurrentIndex(-1);
}

// An invoice of a sub-contractor marked inactive since is still shown under his name.
void frmInvoiceSC::selectSupplier(int id)
{
    const QSignalBlocker block(cmbSupp);
    int i = cmbSupp->findData(id);
    if (i < 0) {
        const QString name = Sql(prod().dbconnection).scalar(QStringLiteral("SELECT SuppName FROM Supplier WHERE SuppId = ?"), {id}).toString();
        cmbSupp->addItem(name.trimmed(), id);
        i = cmbSupp->count() - 1;
    }
    cmbSupp->setCurrentIndex(i);
    supplierChosen();
}

bool frmInvoiceSC::readBrowseRows(QList<SubConInvoiceBrowseRow>* out, QString* error)
{
    bool ok = false;
    *out = SubConInvoices(prod().dbconnection).browseList(m_browseByNumber, &ok);
    if (!ok)
        *error = QStringLiteral("The invoices could not be read.");
    return ok;
}

void frmInvoiceSC::reloadBrowse(bool byNumber)
{
    m_browseByNumber = byNumber;
    if (!m_browse.read())
        errorTail(QStringLiteral("The invoices could not be read."));
}

// ---- New -----------------------------------------------------------------------------

void frmInvoiceSC::clearScreen()
{
    m_filling = true;
    jobinvoice::clearHeader(*this);
    emptyGrid();
    m_shown = {};
    m_filling = false;
}

// The guide names a line's item: with the lines gone it names none, as the screen
// opened (an invoice shown after Save is shown as browsing shows it).
void frmInvoiceSC::emptyGrid()
{
    jobinvoice::emptyLines(*msflex, m_rows);
    lblUnitGuide->setWhole(ItemGuide::emptyCaption());
}

void frmInvoiceSC::cmdNew_Click()
{
    if (rightsValue() < rights::ViewNew)
        return;
    restoreNewDocumentState();
    fillSuppliers(true);
    setMode(false);
    cmdNew->setEnabled(false);
    cmdDelete->setEnabled(false);
    lblCreditNote->setVisible(false);
    clearScreen();
    resetDateLimits();
    dtpInvDate->setDate(Clock::today());
    dtpRecDate->setDateTime(Clock::now());
    SetButtonsByRights();
    cmbSupp->setFocus();
}

void frmInvoiceSC::supplierChosen()
{
    if (suppId() == 0) {
        msgBox(QStringLiteral("select a supplier First ....."), MsgButtons::Ok, MsgIcon::Critical, title());
        return;
    }
    clearScreen();
    const QSignalBlocker block(lstDcNo);
    listOpenGrns();
}

// The sub-contractor's notes offered to a new invoice.
void frmInvoiceSC::listOpenGrns()
{
    lstDcNo->clear();
    bool ok = true;
    for (const SubConInvoiceGrn& g : SubConInvoices(prod().dbconnection).openGrns(suppId(), &ok)) {
        auto* it = new QListWidgetItem(g.dcNo, lstDcNo);
        it->setData(Qt::UserRole, g.dcId);
    }
    if (!ok)
        errorTail(QStringLiteral("The goods received notes could not be read."));
}

void frmInvoiceSC::grnChoiceChanged()
{
    const QList<int> chosen = jobinvoice::chosenNotes(*lstDcNo, m_oneGrn);
    emptyGrid();
    SubConInvoices inv(prod().dbconnection);
    for (int dcId : chosen) {
        showHeader(dcId);
        QString error;
        const QList<SubConInvoiceRow> rows = inv.newLines(dcId, &error);
        if (rows.isEmpty())
            jobinvoice::tellNoLines(*this, error, title());
        addLines(rows);
    }
    msflex->hideEditor();
}

// ---- showing -------------------------------------------------------------------------

void frmInvoiceSC::showHeader(int dcId)
{
    QString error;
    const std::optional<SubConInvoiceHeader> h = SubConInvoices(prod().dbconnection).header(dcId, &error);
    if (!h) {
        if (!error.isEmpty())
            errorTail(error);
        return;
    }
    m_filling = true;
    jobinvoice::showHeaderValues(*this, *h);
    setMode(h->invoiced);
    // A saved invoice shows its own dates, whatever today's limits.
    dtpInvDate->setMaximumDate(QDate(9999, 12, 31));
    dtpRecDate->setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    dtpInvDate->setDate(h->invDate.isValid() ? h->invDate : Clock::today());
    dtpRecDate->setDateTime(h->recDate.isValid() ? h->recDate : Clock::now());
    m_filling = false;
    lblCreditNote->setVisible(true);
    SetButtonsByRights();
    if (!h->invoiced) {
        cmdNew->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
}

void frmInvoiceSC::addLines(const QList<SubConInvoiceRow>& rows)
{
    jobinvoice::appendLines(*msflex, m_rows, rows, [](const SubConInvoiceRow& l) {
        return QStringList{QString::number(l.dcId), l.dcNo, QString::number(l.slNo), l.particulars, l.qty.money().toString(2), l.rate, l.discount,
                           QString()};
    });
}

void frmInvoiceSC::showBrowseRow(int pos)
{
    if (pos < 0 || pos >= m_browse.size())
        return;
    m_browse.standAt(pos);
    const SubConInvoiceBrowseRow b = m_browse.at(pos);
    SubConInvoices inv(prod().dbconnection);
    // The invoice's stamps before what is shown of it: one changed meanwhile is
    // refused at Modify and Delete, never taken as the one shown.
    QString error;
    const ShownInvoice shown = inv.shownInvoice(b.dcId, &error);
    listsLocked(true);
    fillSuppliers(false);
    msflex->hideEditor();
    selectSupplier(b.suppId);
    cmdNew->setEnabled(rightsValue() >= rights::ViewNew);
    showHeader(b.dcId);
    m_shown = shown;
    m_noValueShown = false;
    const QList<SubConInvoiceRow> rows = inv.invoiceLines(m_shown.ids, false, &error);
    if (!error.isEmpty()) {
        // A read that failed is never "nothing stored": nothing may be written from it.
        errorTail(error);
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    if (rows.isEmpty())
        msgBox(QStringLiteral("Details Not found."), MsgButtons::Ok, MsgIcon::Critical, title());
    addLines(rows);
    // The total shown is what the lines and boxes give, as Save would store it, not
    // the figure stored: a bill an earlier release stored with a charge below 0
    // states its total as its boxes give it.
    if (!rows.isEmpty())
        computeTotal();
}

// The browse buttons read the invoices again (in the order last read) when pressed:
// another workstation may have saved or deleted invoices since.
void frmInvoiceSC::browse(BrowseMove move)
{
    const auto step = m_browse.move(move);
    if (step.failed)
        prod().reportReadFailure(step.error);  // the invoice shown stays
    else if (step.index < 0)
        showListEmptied();
    else
        showBrowseRow(step.index);
}

void frmInvoiceSC::cmdMoveFirst_Click() { browse(BrowseMove::First); }
void frmInvoiceSC::cmdMovePrevious_Click() { browse(BrowseMove::Previous); }
void frmInvoiceSC::cmdMoveNext_Click() { browse(BrowseMove::Next); }
void frmInvoiceSC::cmdMoveLast_Click() { browse(BrowseMove::Last); }

void frmInvoiceSC::lblGO_Click()
{
    msflex->hideEditor();
    SubConInvoices inv(prod().dbconnection);
    const int supp = suppId();
    QString error;
    const QList<int> ids = supp > 0 ? inv.searchByNumber(supp, txtGO->text(), &error) : QList<int>();
    if (!error.isEmpty())
        errorTail(error);
    if (ids.isEmpty()) {
        msgBox(QStringLiteral(" NO Inv No.(Inwards) exists with this No.\nSelect the correct vendor name matching the Inv no. "
                              "to display the expected Data..."),
               MsgButtons::Ok, MsgIcon::Information, title());
        return;
    }
    ShownInvoice shown;
    readShownInvoice(prod().dbconnection, SubConGrnRows, ids.first(), ids, &shown, &error);
    fillSuppliers(false);
    selectSupplier(supp);
    showHeader(ids.first());
    emptyGrid();
    txtDcInvId->setText(QString::number(ids.first()));
    m_shown = shown;
    m_noValueShown = true;
    const QList<SubConInvoiceRow> rows = inv.invoiceLines(ids, true, &error);
    if (!error.isEmpty()) {
        errorTail(error);
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    if (rows.isEmpty())
        msgBox(QStringLiteral("Details Not found."), MsgButtons::Ok, MsgIcon::Critical, title());
    addLines(rows);
    if (!rows.isEmpty())
        computeTotal();
    cmdNew->setEnabled(rightsValue() >= rights::ViewNew);
}

} // namespace velto
