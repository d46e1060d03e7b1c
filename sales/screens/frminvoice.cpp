/*
 * Bills a customer's delivery challans as one tax invoice, and browses, changes, deletes and
 * prints the invoices stored. Choosing a customer lists the DcInv rows without an InvNo; the
 * challans picked there fill the grid with lines, proposed rates and default taxes. Edits in the
 * charge boxes pass through interlock, edits in the grid through rowAmount, and both end in
 * ComputeInvoiceTotal. A save reads boxes and grid back into a header and lines, then reads the
 * stored list again and shows the result. m_new and m_shown tell a new invoice from a stored one,
 * m_filling silences the handlers while code fills the controls, and m_lineItems keeps the item of
 * each line.
 */
#include "sales/screens/frminvoice.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "documents/sourcelines.h"
#include "documents/billrows.h"
#include "documents/cashflowlock.h"
#include "documents/screens/chargeboxes.h"
#include "documents/screens/sourcelinesgrid.h"
#include "sales/invoiceprint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace velto {

using namespace sales;

namespace {

// A field's leading number: "12.5 %" reads 12.5, text without a number 0.
Decimal leading(const QString& text)
{
    // Takes digits and at most one point from the start: "1.2.3" reads 1.2, since the second point
    // ends the scan. A minus sign ends it at once, so "-5" leaves nothing to parse and reads 0.
    // Where the sign has to survive, figureOf is the one to use.
    const QString t = text.trimmed();
    int end = 0;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (t[end] == QLatin1Char('.') && !point))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    const Decimal d = parseNumber(t.left(end));
    return d.isValid() ? d : Decimal();
}

// A discount, charge or tax rate: the whole figure with its sign, so one an earlier
// release or another program stored below 0 reads as it is shown and is refused, not
// taken as its digits or as 0 (an unchanged Modify would raise the total without a
// word). A text that is no number (the save refuses it first) reads as its leading
// number.
Decimal figureOf(const QString& text)
{
    // The whole text is tried first and only a failed parse falls back: "-5" comes back as -5,
    // while "5 abc" comes back as 5. checkFigures therefore has to refuse text that is no number
    // before it compares these figures.
    const Decimal d = parseNumber(text);
    return d.isValid() ? d : leading(text);
}

// A zero is shown as an empty box, so a charge of 0 and a charge not entered look the same; read
// back through figureOf, the empty box gives 0 again.
QString shown(Decimal d) { return d.isZero() ? QString() : d.toPlainString(); }

// The object name is more than a label: typedTaxes finds the charge boxes by it, through the names
// listed in chargeFields().
QLineEdit* numberBox(QWidget* parent, const char* name, int width = 52)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(width);
    b->setAlignment(Qt::AlignRight);
    DecimalKeyFilter::install(b);
    return b;
}

// Takes in each customer with a challan, billed or open, so the customer of a stored invoice can
// be found in the list. A new invoice uses the narrower list in cmdNew_Click.
const QString AllCustomers =
    QStringLiteral("SELECT CustId, CustName FROM Customer WHERE CustId IN (SELECT DISTINCT CustId FROM DcInv) ORDER BY CustName");

} // namespace

frmInvoice::frmInvoice(QWidget* parent) : ScreenBase(QStringLiteral("frmInvoice"), QStringLiteral("mnuMfgInvoice"), parent)
{
    setWindowTitle(QStringLiteral("SALES - Tax Invoice"));
    setHelpPage(QStringLiteral("TransMfgInv.htm"));
    // The controls must exist before connectFields attaches to their signals and before the tab
    // list below copies their pointers.
    buildControls();
    connectFields();
    // Tab runs through the boxes in the order Enter moves through them: the number,
    // date and challans, the charges, terms, remarks and total; the grid after the
    // total (Enter in the total opens it), not between the charges.
    const QList<QWidget*> tabs{cmbCust,     txtInvNo,  dtpInvDate, lstDcNo,    cmbAltCust, txtPackForwd, txtPackForwardInRs,
                               txtExcise,   txtCessED, txtHighCessED, txtCST,  optCST,     txtKST,       optKST,
                               txtCess,     txtSurchrg, txtVAT,    optFormH,   txtOtherChrg, txtPayTerm, txtInvRem,
                               txtTotVal,   cmbCurrName, msflex->table()};
    // Each call links one neighbouring pair, so the 24 widgets take 23 calls; the bound i + 1
    // keeps the last call inside the list.
    for (int i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs[i], tabs[i + 1]);
}

// Lays the screen out from top to bottom: header and taxes side by side, the grid, the foot, the
// links and the buttons. An object name changed here must be changed in chargeFields() too:
// typedTaxes reads a charge whose box it cannot find as the default Decimal, without a message.
void frmInvoice::buildControls()
{
    auto* frame = new QGroupBox(QStringLiteral("SALES - Tax Invoice"), this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    auto* v = new QVBoxLayout(frame);

    // Customer, challans, number and date.
    auto* top = new QGridLayout;
    cmbCust = new QComboBox(frame);
    cmbCust->setObjectName(QStringLiteral("cmbCust"));
    cmbCust->setMinimumWidth(200);
    widthFromLayout(cmbCust);
    lstDcNo = new QListWidget(frame);
    lstDcNo->setObjectName(QStringLiteral("lstDcNo"));
    // Extended selection lets Ctrl + click put several challans on one invoice. Where the Misc
    // setting allows one challan per invoice, dcListClicked cuts the selection back afterwards.
    lstDcNo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstDcNo->setMaximumHeight(80);
    cmbAltCust = new QComboBox(frame);
    cmbAltCust->setObjectName(QStringLiteral("cmbAltCust"));
    txtInvNo = new QLineEdit(frame);
    txtInvNo->setObjectName(QStringLiteral("txtInvNo"));
    dtpInvDate = new QDateTimeEdit(frame);
    dtpInvDate->setObjectName(QStringLiteral("dtpInvDate"));
    dtpInvDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm AP"));
    dtpInvDate->setCalendarPopup(true);
    txtDcInvId = new QLineEdit(frame);
    txtDcInvId->setObjectName(QStringLiteral("txtDcInvId"));
    // Filled by code only: it holds the row id of the last challan on the invoice, which
    // shownRowId reads back out of the box for the popups.
    txtDcInvId->setEnabled(false);
    txtDcInvId->setMaximumWidth(70);
    top->addWidget(new QLabel(QStringLiteral("Customer"), frame), 0, 0);
    top->addWidget(cmbCust, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("DC No(s)"), frame), 1, 0, Qt::AlignTop);
    top->addWidget(lstDcNo, 1, 1);
    auto* hint = new QLabel(QStringLiteral("Ctrl + Left  Mouse Button"), frame);
    hint->setStyleSheet(QStringLiteral("color: gray;"));
    top->addWidget(hint, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("* To Party Other than Consignee (Customer)"), frame), 3, 0, 1, 2);
    top->addWidget(cmbAltCust, 4, 1);
    top->addWidget(new QLabel(QStringLiteral("Invoice No"), frame), 0, 2);
    top->addWidget(txtInvNo, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("Date"), frame), 1, 2, Qt::AlignTop);
    top->addWidget(dtpInvDate, 1, 3, Qt::AlignTop);
    top->addWidget(txtDcInvId, 2, 3);

    // Taxes and charges.
    auto* tax = new QGridLayout;
    txtPackForwd = numberBox(frame, "txtPackForwd");
    txtPackForwardInRs = numberBox(frame, "txtPackForwardInRs", 80);
    txtExcise = numberBox(frame, "txtExcise");
    txtCessED = numberBox(frame, "txtCessED");
    txtHighCessED = numberBox(frame, "txtHighCessED");
    txtCST = new QLineEdit(frame);
    txtCST->setObjectName(QStringLiteral("txtCST"));
    txtCST->setFixedWidth(52);
    txtCST->setAlignment(Qt::AlignRight);
    WholeFigureClick::install(txtCST);  // the keys stay free: the save refuses what is no number
    optCST = new QCheckBox(QStringLiteral("Form 'C'"), frame);
    optCST->setObjectName(QStringLiteral("optCST"));
    txtKST = numberBox(frame, "txtKST");
    optKST = new QCheckBox(QStringLiteral("Form 37"), frame);
    optKST->setObjectName(QStringLiteral("optKST"));
    txtCess = numberBox(frame, "txtCess");
    txtSurchrg = numberBox(frame, "txtSurchrg", 80);
    txtVAT = numberBox(frame, "txtVAT");
    optFormH = new QCheckBox(QStringLiteral("Form 'H' No Taxes"), frame);
    optFormH->setObjectName(QStringLiteral("optFormH"));
    int r = 0;
    // Adds one line of the tax grid and moves r, captured by reference, to the next. The second
    // widget goes to column 3 even when the text between is empty, so the right-hand widgets stay
    // in one column.
    auto row = [&](const QString& caption, QWidget* a, const QString& mid = QString(), QWidget* b = nullptr,
                   const QString& after = QString()) {
        tax->addWidget(new QLabel(caption, frame), r, 0);
        tax->addWidget(a, r, 1);
        if (!mid.isEmpty())
            tax->addWidget(new QLabel(mid, frame), r, 2);
        if (b)
            tax->addWidget(b, r, 3);
        if (!after.isEmpty())
            tax->addWidget(new QLabel(after, frame), r, 4);
        ++r;
    };
    row(QStringLiteral("* P &  F @"), txtPackForwd, QStringLiteral("% (OR)"), txtPackForwardInRs, QStringLiteral("(In  Rs)"));
    row(QStringLiteral("Exc Duty @"), txtExcise, QStringLiteral("%  Cess On ED"), txtCessED, QStringLiteral("%"));
    row(QStringLiteral("* Higher Ed."), txtHighCessED, QStringLiteral("% On ED"));
    row(QStringLiteral("* CST @"), txtCST, QStringLiteral("%"), optCST);
    row(QStringLiteral("* LST @"), txtKST, QStringLiteral("%"), optKST);
    row(QStringLiteral("*Cess"), txtCess, QStringLiteral("% On LST"));
    row(QStringLiteral("* SurCharge"), txtSurchrg);
    row(QStringLiteral("* VAT @"), txtVAT, QStringLiteral("%"), optFormH);

    auto* head = new QHBoxLayout;
    head->addLayout(top, 1);
    head->addSpacing(6);
    head->addLayout(tax, 0);
    v->addLayout(head);

    // The lines.
    msflex = new FlexGrid(frame);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setCols(ColCount);
    msflex->setFixedRows(1);
    msflex->setHeaders({QStringLiteral("DcInvId"), QStringLiteral("DcNo"), QStringLiteral("SlNo"), QStringLiteral("Particulars"),
                        QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Discount"), QStringLiteral("Amount")});
    msflex->setHeaderBold(true);
    // Only rate and discount can be typed. The other columns come from the challan or are worked
    // out, and DcInvId with SlNo is the key by which the line's item is found again.
    for (int c : {int(ColDcInvId), int(ColDcNo), int(ColSlNo), int(ColParticulars), int(ColQty), int(ColAmount)})
        msflex->setColDisplayOnly(c, true);
    for (int c : {int(ColRate), int(ColDiscount)}) {
        msflex->setColMaxLength(c, 10);
        msflex->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
    }
    msflex->setColEnterMove(ColRate, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColDiscount, FlexGrid::EnterMove::NextRow);
    for (int c : {int(ColQty), int(ColRate), int(ColDiscount), int(ColAmount)})
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigure(ColQty, FlexGrid::Figure::Quantity);
    msflex->setColFigure(ColRate, FlexGrid::Figure::Rate);
    msflex->setColFigure(ColDiscount, FlexGrid::Figure::Percent);
    msflex->setColFigure(ColAmount, FlexGrid::Figure::Amount);
    msflex->setGivingCols({ColParticulars, ColDcNo});
    // Lines come from challans and from nowhere else: a row typed by hand would have no challan id
    // and no serial number to be saved under. No row counts as blank either, so a line without a
    // rate is still a line.
    msflex->keyRules().canAppend = [](int) { return false; };
    msflex->keyRules().upRemovesOnlyRow = false;
    msflex->keyRules().isBlankRow = [](int) { return false; };
    // Enter on an empty discount (but the last line's) means no discount.
    msflex->setKeyHook([this](QKeyEvent* k, int row, int col) {
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && col == ColDiscount && row < msflex->lastRow()
            && msflex->editor()->text().trimmed().isEmpty())
            msflex->editor()->setText(QStringLiteral("0"));
        return false;
    });
    msflex->setMergeCols({ColDcInvId, ColDcNo, ColSlNo});
    msflex->setEditable(true);
    // The user scrolling the grid (bar or wheel) takes the editor away; the grid's own
    // moves (keys, a refused rate) scroll without a user action and keep it.
    for (QScrollBar* bar : {msflex->table()->verticalScrollBar(), msflex->table()->horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, msflex, [this] { msflex->hideEditor(); });
    // Wheel events reach the table's viewport, not the table, so the filter that closes the editor
    // on scrolling has to sit there.
    msflex->table()->viewport()->installEventFilter(this);
    // DcInvId and DcNo have width 0: unseen, yet read by the lookups and by gridLines. The loop
    // runs to ColCount over this array, so a new column needs its width added here as well as its
    // header above.
    const int widths[] = {0, 0, 50, 380, 90, 100, 80, 120};
    for (int c = 0; c < ColCount; ++c)
        msflex->setColWidth(c, widths[c]);
    v->addWidget(msflex, 1);
    lblUnitGuide = new ItemGuide(frame);
    lblUnitGuide->setObjectName(QStringLiteral("lblUnitGuide"));
    lblUnitGuide->hide();
    keepGuideRoom(lblUnitGuide);
    v->addWidget(lblUnitGuide);
    // The guide's room comes out of the grid's, so the screen stands as tall as it did
    // without it and its links stay in sight at 1024 x 700.
    msflex->setMinimumHeight(200 - lblUnitGuide->height() - v->spacing());

    // Charges, terms, total and currency.
    auto* foot = new QGridLayout;
    txtOtherChrg = numberBox(frame, "txtOtherChrg", 90);
    txtPayTerm = new QLineEdit(frame);
    txtPayTerm->setObjectName(QStringLiteral("txtPayTerm"));
    txtInvRem = new QPlainTextEdit(frame);
    txtInvRem->setObjectName(QStringLiteral("txtInvRem"));
    txtInvRem->setTabChangesFocus(true);  // Tab goes on to the next box, never typed
    txtInvRem->setMaximumHeight(48);
    txtTotVal = numberBox(frame, "txtTotVal", 120);
    for (QLineEdit* box : {txtPackForwardInRs, txtSurchrg, txtOtherChrg, txtTotVal})
        keepFigureWhole(box, Figure::Amount);
    cmbCurrName = new QComboBox(frame);
    cmbCurrName->setObjectName(QStringLiteral("cmbCurrName"));
    lblTodayVal = new QLabel(frame);
    lblTodayVal->setObjectName(QStringLiteral("lblTodayVal"));
    lblRupees = new QLabel(frame);
    lblRupees->setObjectName(QStringLiteral("lblRupees"));
    foot->addWidget(new QLabel(QStringLiteral("* Other Charges"), frame), 0, 0);
    foot->addWidget(txtOtherChrg, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("In Rs."), frame), 0, 2);
    foot->addWidget(new QLabel(QStringLiteral("* Payment Terms"), frame), 1, 0);
    foot->addWidget(txtPayTerm, 1, 1, 1, 2);
    foot->addWidget(new QLabel(QStringLiteral("* Remarks"), frame), 2, 0, Qt::AlignTop);
    foot->addWidget(txtInvRem, 2, 1, 1, 2);
    foot->addWidget(new QLabel(QStringLiteral("Total Invoice Value"), frame), 0, 4);
    foot->addWidget(txtTotVal, 0, 5);
    foot->addWidget(new QLabel(QStringLiteral("(In  Rs)"), frame), 0, 6);
    foot->addWidget(cmbCurrName, 1, 5);
    foot->addWidget(lblTodayVal, 1, 6);
    foot->addWidget(lblRupees, 2, 4, 1, 3, Qt::AlignTop);
    foot->setColumnStretch(3, 1);
    v->addLayout(foot);

    // Links and prints.
    auto* links = new QHBoxLayout;
    txtGO = new QLineEdit(frame);
    txtGO->setObjectName(QStringLiteral("txtGO"));
    txtGO->setMaximumWidth(110);
    lblGO = ClickableLabel::link(frame, "lblGO", QStringLiteral("Search Inv. No."));
    chkPreformat = new QCheckBox(QStringLiteral("Pre-Format"), frame);
    chkPreformat->setObjectName(QStringLiteral("chkPreformat"));
    cmdPrint = new QPushButton(QStringLiteral("Tax Invoice &Printer"), frame);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    lblExciseInv = ClickableLabel::link(frame, "lblExciseInv", QStringLiteral("Exc. Invoice Printer"));
    lblExportInv = ClickableLabel::link(frame, "lblExportInv", QStringLiteral("Exp. Invoice Printer"));
    lblEOU = ClickableLabel::link(frame, "lblEOU", QStringLiteral("EOU"));
    lblDebitNote = ClickableLabel::link(frame, "lblDebitNote", QStringLiteral("Debit Note"));
    links->addWidget(lblGO);
    links->addWidget(txtGO);
    links->addSpacing(16);
    links->addWidget(chkPreformat);
    links->addWidget(cmdPrint);
    links->addWidget(lblExciseInv);
    links->addWidget(lblExportInv);
    links->addWidget(lblEOU);
    links->addWidget(lblDebitNote);
    links->addStretch();
    v->addLayout(links);

    auto* buttons = new QHBoxLayout;
    // Creates a button and puts it in the row at once, so the order of the calls is the order on
    // the screen. Auto-default is off because Enter moves between the fields here and, in a
    // dialog, would otherwise press a button.
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, frame);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    cmdMoveFirst = button("cmdMoveFirst", QStringLiteral("|<<"));
    cmdMovePrevious = button("cmdMovePrevious", QStringLiteral("<<"));
    cmdMoveNext = button("cmdMoveNext", QStringLiteral(">>"));
    cmdMoveLast = button("cmdMoveLast", QStringLiteral(">>|"));
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        b->setMaximumWidth(56);
    buttons->addSpacing(12);
    buttons->addWidget(searchReportLabel());
    buttons->addWidget(correspondenceLabel());
    buttons->addStretch();
    cmdNew = button("cmdNew", QStringLiteral("&New"));
    cmdSave = button("cmdSave", QStringLiteral("&Save"));
    cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
    cmdExit = button("cmdExit", QStringLiteral("&Close"));
    v->addLayout(buttons);
}

// Combo and list signals fire for changes made by code as well as by the clerk, so the customer,
// challan and currency handlers test m_filling first. Code that refills one of these controls sets
// the flag before it and puts it back afterwards; without that, showing a stored invoice would run
// customerChosen and empty the grid.
void frmInvoice::connectFields()
{
    connect(cmdNew, &QPushButton::clicked, this, &frmInvoice::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmInvoice::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmInvoice::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmInvoice::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ScreenBase::closeScreen);
    connect(cmdMoveFirst, &QPushButton::clicked, this, &frmInvoice::cmdMoveFirst_Click);
    connect(cmdMovePrevious, &QPushButton::clicked, this, &frmInvoice::cmdMovePrevious_Click);
    connect(cmdMoveNext, &QPushButton::clicked, this, &frmInvoice::cmdMoveNext_Click);
    connect(cmdMoveLast, &QPushButton::clicked, this, &frmInvoice::cmdMoveLast_Click);
    connect(lblGO, &ClickableLabel::clicked, this, &frmInvoice::lblGO_Click);
    connect(txtGO, &QLineEdit::returnPressed, this, &frmInvoice::lblGO_Click);
    connect(lblExciseInv, &ClickableLabel::clicked, this, &frmInvoice::lblExciseInv_Click);
    connect(lblExportInv, &ClickableLabel::clicked, this, &frmInvoice::lblExportInv_Click);
    connect(lblEOU, &ClickableLabel::clicked, this, &frmInvoice::lblEOU_Click);
    connect(lblDebitNote, &ClickableLabel::clicked, this, &frmInvoice::lblDebitNote_Click);
    connect(cmbCust, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            customerChosen();
    });
    connect(lstDcNo, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            dcListClicked();
    });
    connect(cmbCurrName, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            ShowCurrencyValue();
    });
    // Opening a cell looks up the item of its line by challan id and serial number, one query for
    // each cell opened. A failed query is treated like a line not found: the guide is cleared and
    // hidden.
    connect(msflex, &FlexGrid::cellOpened, this, [this](int row, int) {
        QSqlQuery q(prod().dbconnection);
        q.prepare(QStringLiteral("SELECT i.ItemCode, i.MeasureUnit FROM DcInvSub s JOIN Item i ON i.ItemId = s.ItemId "
                                 "WHERE s.DcInvId = ? AND s.SlNo = ?"));
        q.addBindValue(msflex->TextMatrix(row, ColDcInvId).toInt());
        q.addBindValue(msflex->TextMatrix(row, ColSlNo).toDouble());
        const bool found = q.exec() && q.next();
        if (found)
            lblUnitGuide->setItem(q.value(0).toString(), q.value(1).toString());
        else
            lblUnitGuide->clear();
        lblUnitGuide->setVisible(found);
    });
    // The guide speaks of the open cell only: it goes with the editor, also when a
    // command the clerk clicks (Save, Delete) closes the cell and then refuses.
    connect(msflex, &FlexGrid::editorHidden, this, [this] {
        lblUnitGuide->clear();
        lblUnitGuide->hide();
    });
    // The invoice total is worked out from quantity, rate and discount, not from the Amount cells.
    // rowAmount only keeps the shown amount, which invoiceLines hands to the popups, in step with
    // the edit.
    connect(msflex, &FlexGrid::cellChanged, this, [this](int row, int) {
        rowAmount(row);
        ComputeInvoiceTotal();
    });
    for (QLineEdit* b : {txtPackForwd, txtPackForwardInRs, txtExcise, txtCessED, txtHighCessED, txtCST, txtKST, txtCess,
                         txtSurchrg, txtVAT, txtOtherChrg}) {
        b->installEventFilter(this);
        // textEdited reports typing only, not setText, so the boxes that interlock clears do not
        // call it again.
        connect(b, &QLineEdit::textEdited, this, [this, b] { interlock(b); });
    }
    // clicked is not emitted by setChecked, so interlock can take ticks away without running
    // itself once more.
    for (QCheckBox* c : {optCST, optKST, optFormH})
        connect(c, &QCheckBox::clicked, this, [this, c] { interlock(c); });
    cmbAltCust->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtInvNo, dtpInvDate, txtPayTerm, txtInvRem, txtTotVal})
        w->installEventFilter(this);
}

// Where Enter moves the focus from a header field: the next field of its chain that
// takes the focus now (a switched-off field is passed over); nullptr off the chains.
QWidget* frmInvoice::nextOnEnter(QObject* from) const
{
    // The order in a list is the order Enter follows. The first chain ends at the challan list,
    // which is switched off while a stored invoice is shown: Enter in the date then finds no next
    // field, nullptr comes back and eventFilter lets the key go on.
    const QList<QList<QWidget*>> chains{
        {txtInvNo, dtpInvDate, lstDcNo},
        {txtPackForwd, txtExcise, txtCessED, txtHighCessED, txtKST, txtCess, txtSurchrg, txtVAT, txtOtherChrg,
         txtPayTerm, txtInvRem},
        {txtPackForwardInRs, txtExcise},
    };
    for (const QList<QWidget*>& chain : chains) {
        // The pointer is compared, not followed, so the cast does no harm for a watched object
        // that is in none of the chains.
        const qsizetype at = chain.indexOf(static_cast<QWidget*>(from));
        if (at < 0)
            continue;
        for (qsizetype i = at + 1; i < chain.size(); ++i)
            if (chain[i]->isEnabled() && chain[i]->isVisible())
                return chain[i];
        // Reached when excise itself cannot take the focus. The main chain is searched before this
        // one and holds txtExcise, so the inner call goes on from there and cannot return to this
        // branch.
        if (chain == chains[2]) // P&F in rupees joins the main chain at excise
            return nextOnEnter(txtExcise);
        return nullptr;
    }
    return nullptr;
}

// The remarks keep the line breaks typed inside them, never those at their end.
void frmInvoice::stripRemarkBreaks()
{
    // The text is set only when something was cut, because setPlainText moves the cursor to the
    // start and drops the undo history.
    const QString text = txtInvRem->toPlainText();
    const QString stripped = clsProd::remove_all_vbcrlf(text);
    if (stripped != text)
        txtInvRem->setPlainText(stripped);
}

// ---- load and browse ------------------------------------------------------------------

void frmInvoice::onLoad()
{
    // With no row in Misc, or a failed read, the pre-format tick and the two settings keep the
    // values they had; the screen still opens.
    QSqlQuery q(prod().dbconnection);
    if (q.exec(QStringLiteral("SELECT MfgPreFormat, Sales1to1, RoffSales FROM Misc")) && q.next()) {
        chkPreformat->setChecked(q.value(0).toBool());
        m_oneDcPerInvoice = q.value(1).toBool();
        m_roundOff = q.value(2).toBool();
    }
    // The debit note has a right of its own, apart from this screen's. It is read once here, so a
    // right changed meanwhile counts from the next load.
    m_debitRight = rights::value(prod().dbconnection, session().CurrentUserId, QStringLiteral("CrDbNote"));
    // The currencies must be listed before the invoices are opened: showCurrency picks from this
    // list and would find neither the invoice's currency nor RUPEES in an empty one.
    loadCurrencies();
    msflex->clearData();
    msflex->hideEditor();
    // The limit is moved before the value: the editor holds its value within the range, so a limit
    // left from earlier would cut the present time back to it. It also keeps the clerk from dating
    // an invoice later than now.
    dtpInvDate->setMaximumDateTime(Clock::now());
    dtpInvDate->setDateTime(Clock::now());
    // This may already start a new invoice, through showNoInvoice and cmdNew_Click. m_new tells
    // the lines below that the customers are loaded then and must not be replaced by the full
    // list.
    OpenInvoiceBrowse();
    // Showing the last invoice and starting a new one each list their own customers;
    // a thousand customers are read once.
    if (cmdMoveLast->isEnabled() && !m_browse.isEmpty())
        showInvoice(m_browse.last());
    else if (!m_new)
        loadCustomers(AllCustomers);
    // An invoice shown opens with its total and its value in rupees at its own rate
    // (showStored); the boxes of a new one get theirs.
    if (!isStoredShown())
        ComputeInvoiceTotal();
}

void frmInvoice::loadCustomers(const QString& sql)
{
    // The earlier value is kept and put back, not set to false, because a caller may itself be
    // filling the screen. No customer is chosen afterwards; the caller picks one.
    const bool was = m_filling;
    m_filling = true;
    load_combo(prod(), cmbCust, sql);
    cmbCust->setCurrentIndex(-1);
    m_filling = was;
}

// *out is assigned even when the read fails, so the caller must go by the return value and not by
// the length of the list. *error is written on failure only.
bool frmInvoice::readBrowse(QList<InvoiceKey>* out, QString* error)
{
    bool ok = true;
    *out = storedInvoices(prod().dbconnection, &ok);
    if (!ok)
        *error = QStringLiteral("The stored invoices could not be read.");
    return ok;
}

void frmInvoice::OpenInvoiceBrowse()
{
    if (!m_browse.read()) {
        // Nothing is offered for saving over rows that were not read.
        errorTail(QStringLiteral("The stored invoices could not be read."));
        msgBox(QStringLiteral("The stored invoices could not be read."), MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
        // onLoad takes a switched-off cmdMoveLast as the sign that there is no list to show from,
        // so the browse buttons have to go off here together with the others.
        for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast, cmdNew, cmdSave, cmdDelete})
            b->setEnabled(false);
        return;
    }
    // An empty list keeps the buttons: the invoices another workstation stores over the
    // challans are reached by them.
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        b->setEnabled(true);
    if (m_browse.isEmpty())
        showNoInvoice();
}

// No invoice in the list: as the screen opens on a year without one.
void frmInvoice::showNoInvoice()
{
    // Three cases meet here. Without a single challan there is nothing to bill, and New, Save and
    // browsing go off. Where some challan carries an invoice number although the list is empty,
    // New is offered and Save stays off. Where all challans are open, a new invoice is started at
    // once.
    if (!prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM DcInv"))) {
        msgBox(QStringLiteral("You cannot Create INVOICE without a DC!!!"), MsgButtons::Ok, MsgIcon::Exclamation, messageBoxTitle());
        for (QPushButton* b : {cmdNew, cmdSave, cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
            b->setEnabled(false);
    } else if (prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM DcInv WHERE InvNo IS NOT NULL"))) {
        offerNew();
        cmdSave->setEnabled(false);
    } else {
        cmdNew_Click();
    }
}

void frmInvoice::offerNew()
{
    // As the rights value sets it on every screen; a value they do not know leaves it on.
    cmdNew->setEnabled(true);
    applyRightsToButtons(cmdNew, nullptr, nullptr, nullptr);
}

// An index outside the list is ignored and the screen stays as it is. The full customer list is
// loaded before showStored, which looks the invoice's customer up in it. Customer and challan list
// are switched off because a stored invoice keeps both.
void frmInvoice::showInvoice(int index)
{
    if (index < 0 || index >= m_browse.size())
        return;
    m_browse.standAt(index);
    cmbCust->setEnabled(false);
    lstDcNo->setEnabled(false);
    m_new = false;
    loadCustomers(AllCustomers);
    msflex->hideEditor();
    offerNew();
    showStored(m_browse.at(index));
}

// Reads the invoice before it touches a control: when it is gone or cannot be read, false comes
// back and the screen still shows what it did. Only a failed read is reported; an invoice that no
// longer exists is passed over without a word.
bool frmInvoice::showStored(const InvoiceKey& key)
{
    bool failed = false;
    const std::optional<StoredInvoice> inv = loadInvoice(prod().dbconnection, key, &failed);
    if (!inv) {
        if (failed)
            errorTail(QStringLiteral("The invoice %1 could not be read.").arg(key.invNo));
        return false;
    }
    const int custId = key.custId;
    // Stays on until the last line is in the grid. Setting the customer would otherwise run
    // customerChosen, which clears the lines and refills the challan list.
    m_filling = true;
    ClearInvoiceScreen();
    cmbCust->setCurrentIndex(Get_ListIndex_From_ItemData(cmbCust, custId));
    // After a search the list holds active customers only, so the customer of the invoice may have
    // no entry in it; the name is then read straight from Customer.
    if (cmbCust->currentIndex() < 0)
        cmbCust->setEditText(prod().Retrieve_Name(QStringLiteral("SELECT CustName FROM Customer WHERE CustId = ?"), {custId}));
    load_list(prod(), lstDcNo, QStringLiteral("SELECT DcInvId, DcNo FROM DcInv WHERE CustId = ? AND InvNo IS NULL ORDER BY DcNo DESC"),
              {custId});
    loadConsignees(custId, inv->header.altCustId);
    m_shown = inv->shown();
    // The last of the invoice's challans stands for the whole invoice in this box. last() needs a
    // list that is not empty, so an invoice loaded here must have at least one challan.
    txtDcInvId->setText(QString::number(inv->dcInvIds.last()));
    txtInvNo->setText(inv->header.invNo);
    // An invoice stored without a valid date is shown with the present time, and a Modify would
    // store that.
    const QDateTime date = inv->header.date.isValid() ? inv->header.date : Clock::now();
    // The limit is raised to the invoice's own date when that lies after this machine's clock.
    // With the limit at now, the editor would cut the date back and the next Modify would store
    // the changed one.
    dtpInvDate->setMaximumDateTime(qMax(Clock::now(), date));
    dtpInvDate->setDateTime(date);
    showTaxes(inv->header.taxes);
    txtOtherChrg->setText(inv->header.taxes.otherChrg.toPlainString());
    txtPayTerm->setText(inv->header.payTerm);
    txtInvRem->setPlainText(inv->header.remarks);
    showCurrency(inv->header.currId);
    appendLines(inv->lines);
    m_filling = false;
    // Must come before SetButtonsByRights below, which tells a stored invoice from a new one by
    // this caption.
    setSaveCaption(true);
    // The total shown is what the lines and boxes give, as Save would store it, not
    // the figure stored: a bill an earlier release stored with a charge below 0
    // states its total as its boxes give it. Its value in rupees at the rate stored
    // with it. For an invoice this program saved the two are the same.
    const QList<InvoiceLineRow> lines = gridLines();
    const InvoiceFigures f =
        velto::ComputeInvoiceTotal(invoiceInput(typedTaxes(), lines, m_roundOff, inv->header.todayVal));
    // Without lines there is nothing to work out, so the stored total is shown instead.
    const Money total = lines.isEmpty() ? inv->totVal : f.total;
    txtTotVal->setText(total.isValid() ? total.toString(2) : QString());
    lblDebitNote->show();
    lblEOU->show();
    // The rupee value is written here and not by ShowCurrencyValue, because that reads the latest
    // rate of the currency while this invoice is to be shown at the rate stored with it. For
    // rupees both labels stay empty, as ClearInvoiceScreen left them.
    if (!rupeesChosen()) {
        const RupeeValue v = rupeeValue(total, inv->header.todayVal);
        lblTodayVal->setText(QStringLiteral("Rs. ") + v.todayVal.toString(2));
        lblRupees->setText(QStringLiteral(" VALUE IN RUPEES: ") + (v.rupees.isValid() ? v.rupees.toString(2) : QString()));
    }
    SetButtonsByRights();
    return true;
}

// The browse buttons read the invoices again when pressed: another workstation may
// have stored or deleted invoices since.
void frmInvoice::browse(BrowseMove move)
{
    const auto step = m_browse.move(move);
    if (step.failed)
        prod().reportReadFailure(step.error);  // the invoice shown stays
    else if (step.index < 0)
        showListEmptied();
    else
        showInvoice(step.index);
}

// Every invoice deleted at another workstation: nothing of the invoice shown stays
// (the boxes and labels as built), then what the screen does on a year without one.
void frmInvoice::showListEmptied()
{
    msflex->hideEditor();
    ClearInvoiceScreen();
    restoreNewDocumentState();
    // Set to false before showNoInvoice, which may start a new invoice and set it again. The test
    // after that call depends on this: when a new invoice was started, its own customer list is
    // already loaded.
    m_new = false;
    m_shown = {};
    lblEOU->hide();
    lblDebitNote->hide();
    dtpInvDate->setMaximumDateTime(Clock::now());
    dtpInvDate->setDateTime(Clock::now());
    showNoInvoice();
    if (!m_new)
        loadCustomers(AllCustomers);
    ComputeInvoiceTotal();
}

void frmInvoice::cmdMoveFirst_Click() { browse(BrowseMove::First); }
void frmInvoice::cmdMoveLast_Click() { browse(BrowseMove::Last); }
void frmInvoice::cmdMoveNext_Click() { browse(BrowseMove::Next); }
void frmInvoice::cmdMovePrevious_Click() { browse(BrowseMove::Previous); }

void frmInvoice::lblGO_Click()
{
    msflex->hideEditor();
    // The number is looked up before any box is changed, so a search that finds nothing leaves the
    // invoice on the screen.
    const std::optional<InvoiceKey> key = findInvoice(prod().dbconnection, txtGO->text());
    if (!key) {
        msgBox(QStringLiteral(" NO Inv No. exists with this No."), MsgButtons::Ok, MsgIcon::Information, messageBoxTitle());
        return;
    }
    loadCustomers(QStringLiteral("SELECT CustId, CustName FROM Customer WHERE CustId IN (SELECT DISTINCT CustId FROM DcInv) "
                                 "AND Inactive = 0 ORDER BY CustName"));
    m_new = false;
    showStored(*key);
}

// ---- new invoice, customer and challans ---------------------------------------------------

void frmInvoice::cmdNew_Click()
{
    // Returns only when a new invoice is already open, so a second press cannot wipe what was
    // typed. A call from showNoInvoice goes through even with the button off, because m_new is
    // false then.
    if (!cmdNew->isEnabled() && m_new)
        return;
    restoreNewDocumentState();
    m_new = true;
    // Only customers with at least one open challan are offered, since the others have nothing
    // left to bill.
    loadCustomers(QStringLiteral("SELECT CustId, CustName FROM Customer WHERE CustId IN "
                                 "(SELECT DISTINCT CustId FROM DcInv WHERE InvNo IS NULL) ORDER BY CustName"));
    cmdNew->setEnabled(false);
    // The caption is set before SetButtonsByRights runs further down: with "&Modify" left
    // standing, a user with right 3 would find Save switched off on a new invoice.
    setSaveCaption(false);
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(false);
    lblEOU->hide();
    lblDebitNote->hide();
    // Emptying the list and the currency box can raise their signals, and none of that is a choice
    // of the clerk's.
    m_filling = true;
    ClearInvoiceScreen();
    m_filling = false;
    // The ids of the invoice shown before must go: CheckDuplicateInvoiceNo counts them as this
    // invoice's own challans, and saveInvoice is given them as the invoice being changed.
    m_shown = {};
    // The number is a proposal and stays open to change; it is checked when the invoice is saved.
    // When none can be given (0 or less) the box stays empty, and ValidateInvoice asks for one.
    const int n = prod().get_new_Invoiceno_AutoReset(QStringLiteral("DCINV"));
    txtInvNo->setText(n > 0 ? clsProd::finYearDocNo(n, clsProd::get_FinYear(Clock::today())) : QString());
    dtpInvDate->setMaximumDateTime(Clock::now());
    dtpInvDate->setDateTime(Clock::now());
    SetButtonsByRights();
    cmbCust->setFocus();
}

// Runs when the clerk picks another customer. The lines on the grid belong to the previous
// customer's challans, so they are dropped before the new customer's challans and consignees are
// listed.
void frmInvoice::customerChosen()
{
    const int cust = cmbCust->currentIndex() >= 0 ? cmbCust->currentData().toInt() : 0;
    if (cust <= 0) {
        msgBox(QStringLiteral("select a customer First ....."), MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
        return;
    }
    msflex->clearData();
    msflex->hideEditor();
    // The lists are filled with the flag on, so that no signal from them is taken for a choice and
    // dcListClicked does not ask for a challan.
    m_filling = true;
    listOpenChallans(cust);
    loadConsignees(cust, 0);
    m_filling = false;
}

// The customer's challans offered to a new invoice.
void frmInvoice::listOpenChallans(int custId)
{
    load_list(prod(), lstDcNo, QStringLiteral("SELECT DcInvId, DcNo FROM DcInv WHERE CustId = ? AND InvNo IS NULL ORDER BY DcNo DESC"),
              {custId});
}

// An altCustId of 0 or less leaves no consignee chosen, which typedHeader turns back into 0. So
// "no consignee" goes from the stored row to the screen and back unchanged.
void frmInvoice::loadConsignees(int custId, int altCustId)
{
    load_combo(prod(), cmbAltCust,
               QStringLiteral("SELECT AltCustId, AltCustName FROM CustomerIndirect WHERE CustId = ? ORDER BY AltCustName"), {custId});
    cmbAltCust->setCurrentIndex(altCustId > 0 ? Get_ListIndex_From_ItemData(cmbAltCust, altCustId) : -1);
}

void frmInvoice::dcListClicked()
{
    if (lstDcNo->selectedItems().isEmpty()) {
        msgBox(QStringLiteral("Select  DC(s) from the List!"), MsgButtons::Ok, MsgIcon::Information, messageBoxTitle());
        return;
    }
    // Of several challans selected, the topmost in the list stays, not the one clicked last: with
    // rows 2 and 5 selected, row 2 is kept.
    if (m_oneDcPerInvoice && lstDcNo->selectedItems().size() > 1) {
        m_filling = true;
        bool first = true;
        for (int i = 0; i < lstDcNo->count(); ++i) {
            QListWidgetItem* it = lstDcNo->item(i);
            if (it->isSelected()) {
                // The first selected row met keeps its mark and turns the flag off, so the rows
                // after it lose theirs. Each change raises the selection signal, which m_filling
                // mutes; FillFromSelectedDCs then runs once, below.
                it->setSelected(first);
                first = false;
            }
        }
        m_filling = false;
    }
    FillFromSelectedDCs();
}

// The ids come in list order, not in the order of the clicks. That decides which challan is last,
// and FillFromSelectedDCs takes the order and the default taxes from that one: with the first and
// third rows selected, it is the third.
QList<int> frmInvoice::selectedChallans() const
{
    QList<int> ids;
    for (int i = 0; i < lstDcNo->count(); ++i)
        if (lstDcNo->item(i)->isSelected())
            ids << lstDcNo->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// Gives the lines of the chosen challans with the rates to propose. Each line's rate and discount
// come through the challan's own purchase order when the customer has that order, and otherwise
// without an order. *ok speaks of reading the lines, not of the lookups for the rates.
QList<InvoiceLineRow> frmInvoice::proposedLines(const QList<int>& ids, bool* ok)
{
    const int cust = cmbCust->currentData().toInt();
    QList<InvoiceLineRow> lines = sales::invoiceLines(prod().dbconnection, ids, false, ok);
    for (InvoiceLineRow& l : lines) {
        const QString poNo = prod().Retrieve_Name(QStringLiteral("SELECT PONo FROM DcInv WHERE DcInvId = ?"), {l.dcInvId}).trimmed();
        // Anything but a plain yes, a failed lookup included, counts as no order, so the rate is
        // then sought without one.
        const bool order = !poNo.isEmpty() && prod().IsAvailPO(cust, poNo, QStringLiteral("MfgPO")) == Found::Yes;
        const RowRate rr = DefaultRowRate(prod().dbconnection, cust, order ? poNo : QString(), l.itemId);
        l.rate = rr.rate;
        l.discount = rr.discount;
    }
    return lines;
}

void frmInvoice::FillFromSelectedDCs()
{
    const int cust = cmbCust->currentData().toInt();
    const QList<int> ids = selectedChallans();
    m_filling = true;
    msflex->clearData();
    bool ok = true;
    const QList<InvoiceLineRow> lines = proposedLines(ids, &ok);
    // Said only when the read itself succeeded, so that a failed read is not given out as a
    // challan without lines.
    if (ok && lines.isEmpty() && !ids.isEmpty())
        msgBox(QStringLiteral("Details Not found."), MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
    appendLines(lines);
    // Each change of the selection on a new invoice proposes taxes, currency and date afresh from
    // the last chosen challan; what was typed in those boxes before is replaced.
    if (!ids.isEmpty() && m_new) {
        const int last = ids.last();
        txtDcInvId->setText(QString::number(last));
        const QString poNo = prod().Retrieve_Name(QStringLiteral("SELECT PONo FROM DcInv WHERE DcInvId = ?"), {last}).trimmed();
        const bool order = !poNo.isEmpty() && prod().IsAvailPO(cust, poNo, QStringLiteral("MfgPO")) == Found::Yes;
        ClearTaxFields();
        showTaxes(invoiceDefaults(prod().dbconnection, cust, order ? poNo : QString()));
        txtOtherChrg->setText(QStringLiteral("0"));
        showCurrency(defaultCurrency(prod().dbconnection, cust, last));
        lblDebitNote->show();
        dtpInvDate->setMaximumDateTime(Clock::now());
        dtpInvDate->setDateTime(Clock::now());
    }
    m_filling = false;
    msflex->hideEditor();
    // The total is worked out once, after the lines and the taxes are both in place.
    ComputeInvoiceTotal();
    SetButtonsByRights();
}

namespace {
// Challan 12 with serial number 3 gives "12:3". The SlNo cell is written with the same
// QString::number, so a key rebuilt from the cells matches the one appendLines stored.
QString lineKey(int dcInvId, double slNo) { return QString::number(dcInvId) + QLatin1Char(':') + QString::number(slNo); }
// Tells the shared grid code which columns make up the line's key, which one holds the quantity,
// and which two the clerk types in and must not lose.
const sourcegrid::Columns BilledCols{frmInvoice::ColDcInvId, frmInvoice::ColSlNo, frmInvoice::ColQty,
                                     {frmInvoice::ColRate, frmInvoice::ColDiscount}};
} // namespace

// A save refused because a chosen challan changed meanwhile: for a new invoice the
// customer's challans listed again (one given to another customer or invoiced
// meanwhile is gone, the others stay chosen); the challans' lines as they stand now
// (a new line with its proposed or stored rate), the rates and discounts typed on
// each line that still holds its item kept, the total worked out again and the
// editor on the first line that changed.
void frmInvoice::showChallanLinesAgain()
{
    // Reads m_lineItems at the moment it is called. The same function therefore gives the old
    // items while the typed lines are noted down and the new ones once the grid has been filled
    // again.
    const sourcegrid::ItemOf itemOf = [this](int row) {
        return m_lineItems.value(lineKey(msflex->TextMatrix(row, ColDcInvId).toInt(), msflex->TextMatrix(row, ColSlNo).toDouble()));
    };
    // Has to be taken before the grid and m_lineItems are cleared below: afterwards neither the
    // typed figures nor the items they belonged to are left.
    const sourcegrid::TypedLines before = sourcegrid::typedLines(*msflex, BilledCols, itemOf);
    bool ok = true;
    QList<int> chosen;
    if (m_new) {
        const int cust = cmbCust->currentData().toInt();
        chosen = sourcegrid::listAgain(*lstDcNo, [&] { listOpenChallans(cust); });
        txtDcInvId->setText(chosen.isEmpty() ? QString() : QString::number(chosen.last()));
    }
    // A new invoice gets proposed rates for the challans still chosen; a stored one gets the lines
    // of its own challans, taken from m_shown and not from the list.
    const QList<InvoiceLineRow> lines =
        m_new ? proposedLines(chosen, &ok) : sales::invoiceLines(prod().dbconnection, m_shown.ids, true, &ok);
    // The grid has not been touched up to here, so after a failed read the lines and the typed
    // rates still stand.
    if (!ok) {
        errorTail(QStringLiteral("The lines of the chosen DCs could not be read again."));
        return;
    }
    m_filling = true;
    msflex->clearData();
    m_lineItems.clear();
    appendLines(lines);
    m_filling = false;
    // Puts the typed rates and discounts back on the lines that still hold their item and has
    // rowAmount work out the amounts. The result is the row for the editor, or a value below 0
    // when no line changed.
    const int changed = sourcegrid::keepTyped(*msflex, BilledCols, itemOf, before, [this](int row) { rowAmount(row); });
    ComputeInvoiceTotal();
    if (changed >= 0)
        msflex->openCell(changed, ColRate);
}

// Adds to what the grid holds without clearing it, so callers empty it first. gridLines reads
// these cells back, so what is saved is what the cells say: a quantity of 2.5 is written, and read
// again, as "2.50".
void frmInvoice::appendLines(const QList<InvoiceLineRow>& lines)
{
    for (const InvoiceLineRow& l : lines) {
        // The grid has no column for the item; the print needs it for the unit.
        m_lineItems.insert(lineKey(l.dcInvId, l.slNo), l.itemId);
        // A line without a rate gets empty rate and discount cells, not zeros; rowAmount then
        // leaves its amount empty, and ValidateInvoice stops at it until a rate is entered.
        const bool rated = !l.rate.isZero();
        const int r = msflex->addRow({QString::number(l.dcInvId), l.dcText, QString::number(l.slNo), l.particulars,
                                      l.qty.toString(2), rated ? l.rate.toPlainString() : QString(),
                                      rated ? l.discount.toPlainString() : QString(), QString()});
        rowAmount(r);
    }
}

// An empty rate gives an empty amount, while a typed 0 gives 0.00. The discount is read with its
// sign, so a stored figure below 0 shows its effect in the amount until checkFigures refuses it.
void frmInvoice::rowAmount(int row)
{
    const Decimal rate = leading(msflex->TextMatrix(row, ColRate));
    if (msflex->TextMatrix(row, ColRate).trimmed().isEmpty()) {
        msflex->setTextMatrix(row, ColAmount, QString());
        return;
    }
    const Money amt = discountedAmount(leading(msflex->TextMatrix(row, ColQty)), rate, figureOf(msflex->TextMatrix(row, ColDiscount)));
    msflex->setTextMatrix(row, ColAmount, amt.toString(2));
}

// ---- fields ------------------------------------------------------------------------------

void frmInvoice::ClearTaxFields()
{
    for (QLineEdit* b : {txtPackForwd, txtExcise, txtCST, txtKST, txtCess, txtSurchrg, txtVAT, txtCessED, txtHighCessED})
        b->clear();
    optCST->setChecked(false);
    optKST->setChecked(false);
}

// Empties the boxes and the grid but not the customer, the date, m_new or m_shown; each caller
// sets those to suit what it shows next.
void frmInvoice::ClearInvoiceScreen()
{
    // The item guide speaks of the line whose cell is open: with none open it is hidden,
    // on a new invoice as on a shown one.
    lblUnitGuide->clear();
    lblUnitGuide->hide();
    txtDcInvId->clear();
    txtInvNo->clear();
    lstDcNo->clear();
    cmbAltCust->clear();
    ClearTaxFields();
    // A stored invoice's P&F amount and Form H belong to it alone: never carried into
    // the next invoice.
    txtPackForwardInRs->clear();
    optFormH->setChecked(false);
    txtPayTerm->clear();
    txtTotVal->clear();
    txtInvRem->clear();
    txtOtherChrg->clear();
    cmbCurrName->setCurrentIndex(-1);
    lblTodayVal->clear();
    lblRupees->clear();
    msflex->clearData();
    msflex->hideEditor();
    m_lineItems.clear();
}

// setText and setChecked do not run interlock, so a stored set of taxes is shown as it was stored,
// without one box clearing another.
void frmInvoice::showTaxes(const InvoiceTaxes& t)
{
    txtPackForwd->setText(shown(t.packForwd));
    // The percentage goes first: with 2 % stored next to an amount of 50, the box for rupees stays
    // empty and only the 2 is shown.
    txtPackForwardInRs->setText(t.packForwd > Decimal() ? QString() : shown(t.packForwdAmt));
    txtExcise->setText(shown(t.excise));
    txtCessED->setText(shown(t.cessOnED));
    txtHighCessED->setText(shown(t.highCessOnED));
    txtCST->setText(shown(t.cst));
    txtKST->setText(shown(t.kst));
    txtCess->setText(shown(t.cessOnKst));
    txtSurchrg->setText(shown(t.surcharge));
    txtVAT->setText(shown(t.vat));
    optCST->setChecked(t.formC);
    optKST->setChecked(t.form37);
    optFormH->setChecked(t.formH);
}

// Only currencies with an entry in CurrencyToday are offered. Nothing is chosen at the end, so
// callers choose one or ask for one.
void frmInvoice::loadCurrencies()
{
    const bool was = m_filling;
    m_filling = true;
    load_combo(prod(), cmbCurrName,
               QStringLiteral("SELECT CurrId, CurrName FROM CurrencyType WHERE CurrId IN (SELECT CurrId FROM CurrencyToday) "
                              "ORDER BY CurrName"));
    // RUPEES must be there whatever the tables hold, because showCurrency falls back on it. When
    // it is added here its id is 0, the same id typedHeader gives for rupees.
    if (cmbCurrName->findText(QStringLiteral("RUPEES"), Qt::MatchFixedString) < 0)
        cmbCurrName->insertItem(0, QStringLiteral("RUPEES"), 0);
    cmbCurrName->setCurrentIndex(-1);
    m_filling = was;
}

// An id of 0 and an id that is not in the list both end at RUPEES. The signal is muted, so the
// rate and rupee labels are left for the caller to set.
void frmInvoice::showCurrency(int currId)
{
    const bool was = m_filling;
    m_filling = true;
    int i = currId > 0 ? Get_ListIndex_From_ItemData(cmbCurrName, currId) : -1;
    if (i < 0)
        i = cmbCurrName->findText(QStringLiteral("RUPEES"), Qt::MatchFixedString);
    cmbCurrName->setCurrentIndex(i);
    m_filling = was;
}

// Goes by the name and not by the id, since the RUPEES entry may come from the currency table with
// an id of its own or from loadCurrencies with 0.
bool frmInvoice::rupeesChosen() const
{
    return cmbCurrName->currentText().trimmed().toUpper() == QLatin1String("RUPEES");
}

// The rate is taken from the label itself: "Rs. 83.50" without its first three characters reads
// 83.50. A change to the prefix written in ShowCurrencyValue or showStored must be made here too.
// Rupees, or no currency, count as 1.
Decimal frmInvoice::rateOfTheDay() const
{
    if (rupeesChosen() || cmbCurrName->currentIndex() < 0)
        return Decimal(1);
    return leading(lblTodayVal->text().mid(3));
}

// Takes the latest entry of the currency, the one with the highest Id. The total comes from the
// box, so the box must hold the new total before this is called, as ComputeInvoiceTotal sees to.
void frmInvoice::ShowCurrencyValue()
{
    if (cmbCurrName->currentIndex() < 0)
        return;
    if (rupeesChosen()) {
        lblTodayVal->clear();
        lblRupees->clear();
        return;
    }
    const int id = cmbCurrName->currentData().toInt();
    const Decimal rate = Decimal::fromVariant(prod().Retrieve_Id(
        QStringLiteral("SELECT CurrValueInRs FROM CurrencyToday WHERE CurrId = ? AND Id = (SELECT MAX(Id) FROM CurrencyToday "
                       "WHERE CurrId = ?)"),
        {id, id}));
    const RupeeValue v = rupeeValue(leading(txtTotVal->text()), rate);
    lblTodayVal->setText(QStringLiteral("Rs. ") + v.todayVal.toString(2));
    lblRupees->setText(QStringLiteral(" VALUE IN RUPEES: ") + v.rupees.toString(2));
}

// Keeps the charges that exclude each other apart as the clerk types, then works the total out
// again. A CST rate clears LST, cess, surcharge, VAT and the ticks for Form 37 and Form H; a VAT
// rate clears CST, LST, surcharge, cess and all three ticks. With CST at 2, typing 12.5 in VAT
// leaves the CST box empty.
void frmInvoice::interlock(QObject* field)
{
    if (m_filling)
        return;
    // Packing and forwarding is either a percentage or an amount in rupees: typing in one sets the
    // other to 0, so the two cannot both be charged.
    if (field == txtPackForwd)
        txtPackForwardInRs->setText(QStringLiteral("0"));
    else if (field == txtPackForwardInRs)
        txtPackForwd->setText(QStringLiteral("0"));
    if (field == txtCST) {
        for (QLineEdit* b : {txtKST, txtCess, txtSurchrg, txtVAT})
            b->clear();
        optKST->setChecked(false);
        optFormH->setChecked(false);
    } else if (field == txtVAT) {
        for (QLineEdit* b : {txtCST, txtKST, txtSurchrg, txtCess})
            b->clear();
        for (QCheckBox* c : {optCST, optKST, optFormH})
            c->setChecked(false);
    } else if (field == optFormH && optFormH->isChecked()) {
        for (QLineEdit* b : {txtCST, txtKST, txtSurchrg, txtCess, txtVAT})
            b->clear();
        optCST->setChecked(false);
        optKST->setChecked(false);
    } else if (field == optCST && optCST->isChecked() && figureOf(txtCST->text()).isZero()) {
        // Form C goes with a CST rate: ticked while the box holds none, the tick is taken back at
        // once. The same rule holds for Form 37 and LST below.
        optCST->setChecked(false);
    } else if (field == optKST && optKST->isChecked() && figureOf(txtKST->text()).isZero()) {
        optKST->setChecked(false);
    }
    // Any sales tax typed ends Form H: the rates shown, the rates stored and the total
    // must agree, and Form H stores no sales tax.
    if (field == txtPackForwardInRs || field == txtSurchrg || field == txtCess || field == txtKST)
        optFormH->setChecked(false);
    ComputeInvoiceTotal();
}

// Answers whether a figure may be entered in the box now; true means that the clerk was told and
// the key or paste is to be dropped. The focus goes to the box that has to be filled first: excise
// for the two cess rates on it, LST for its own cess. With CST entered there is no cess at all,
// and the focus moves on to the payment terms.
bool frmInvoice::cessRefused(QObject* field)
{
    if ((field == txtCessED || field == txtHighCessED) && figureOf(txtExcise->text()).isZero()) {
        msgBox(field == txtCessED
                   ? QStringLiteral("Excise must be entered...   in order to have Cess on Excise !")
                   : QStringLiteral("Excise must be entered...   in order to have Higher Educational Cess on Excise !"),
               MsgButtons::Ok, MsgIcon::Information, messageBoxTitle());
        txtExcise->setFocus();
        return true;
    }
    if (field != txtCess)
        return false;
    if (!figureOf(txtCST->text()).isZero()) {
        msgBox(QStringLiteral("No cess allowed for CST !"), MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
        txtPayTerm->setFocus();
        return true;
    }
    if (figureOf(txtKST->text()).isZero()) {
        msgBox(QStringLiteral("LST must be entered...   in order to have Cess on LST !"), MsgButtons::Ok,
               MsgIcon::Information, messageBoxTitle());
        txtKST->setFocus();
        return true;
    }
    return false;
}

// Returning true swallows the event. What is not handled here goes to ScreenBase, so a branch that
// only adds something, such as closing the editor, must not return.
bool frmInvoice::eventFilter(QObject* watched, QEvent* e)
{
    // A middle click pastes a figure as the keys type one: the cess boxes refuse it alike.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton
        && (watched == txtCessED || watched == txtHighCessED || watched == txtCess) && cessRefused(watched))
        return true;
    // A double click on the total works it out again from the lines and boxes; the box
    // then selects the figure whole.
    if (e->type() == QEvent::MouseButtonDblClick && watched == txtTotVal)
        ComputeInvoiceTotal();
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only keys that put a printable character in the box count as typing. Backspace and
        // Delete are let through, so a cess figure already there can still be removed when its
        // excise or LST is gone.
        const bool typing = !k->text().isEmpty() && k->text().at(0).isPrint();
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter in the remarks is not typed: it leaves them for the total.
        if (watched == txtInvRem && enter) {
            stripRemarkBreaks();
            txtTotVal->setFocus();
            return true;
        }
        // Enter in the total with lines on the grid acts as a click on the grid.
        if (watched == txtTotVal && enter) {
            // Enter is swallowed in the total even when there is no line to open, so it does
            // nothing else there.
            if (msflex->lastRow() >= 1 && msflex->isEditable()) {
                msflex->setFocus();
                msflex->openCell(1, ColRate);
            }
            return true;
        }
        if (enter) {
            // Without a next field to go to, the key is not swallowed and the checks below and the
            // base class still see it.
            if (QWidget* next = nextOnEnter(watched)) {
                next->setFocus();
                return true;
            }
        }
        if (watched == cmbAltCust && k->key() == Qt::Key_Delete) {
            // Delete is the way back to no consignee: index -1 is saved as 0.
            cmbAltCust->setCurrentIndex(-1);
            return true;
        }
        if (typing && cessRefused(watched))
            return true;
    }
    if (e->type() == QEvent::FocusOut && watched == txtInvRem)
        stripRemarkBreaks();
    // The event is not swallowed, so the grid still scrolls once the editor is closed.
    if (e->type() == QEvent::Wheel && watched == msflex->table()->viewport())
        msflex->hideEditor();
    return ScreenBase::eventFilter(watched, e);
}

// ---- the total -----------------------------------------------------------------------------

QList<InvoiceLineRow> frmInvoice::gridLines() const
{
    // Gives one entry for each grid row, in grid order. cmdSave_Click depends on this when it
    // turns the line number of a refusal back into a row, so a row must not be skipped here.
    QList<InvoiceLineRow> lines;
    if (!msflex->hasDataRows())
        return lines;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        InvoiceLineRow l;
        l.dcInvId = msflex->TextMatrix(r, ColDcInvId).toInt();
        l.dcText = msflex->TextMatrix(r, ColDcNo);
        l.slNo = msflex->TextMatrix(r, ColSlNo).toDouble();
        // The item is not in the grid; it is looked up in m_lineItems, and a line unknown there
        // gets 0.
        l.itemId = m_lineItems.value(lineKey(l.dcInvId, l.slNo));
        l.particulars = msflex->TextMatrix(r, ColParticulars);
        l.qty = leading(msflex->TextMatrix(r, ColQty));
        l.rate = leading(msflex->TextMatrix(r, ColRate));
        l.discount = figureOf(msflex->TextMatrix(r, ColDiscount));
        lines << l;
    }
    return lines;
}

InvoiceTaxes frmInvoice::typedTaxes() const
{
    InvoiceTaxes t;
    // chargeFields() pairs each box name with the member of InvoiceTaxes it fills, so a further
    // charge is added in that table and not here. Only the three form ticks are read by hand.
    for (const InvoiceCharge& c : chargeFields()) {
        const QLineEdit* box = findChild<QLineEdit*>(QLatin1String(c.box));
        t.*c.value = box ? figureOf(box->text()) : Decimal();
    }
    t.formC = optCST->isChecked();
    t.form37 = optKST->isChecked();
    t.formH = optFormH->isChecked();
    return t;
}

// Gathers what Save stores from the boxes as they stand. The rate comes from the rupee label, so
// the currency labels must be up to date; cmdSave_Click runs ComputeInvoiceTotal before it for
// this reason too.
InvoiceHeader frmInvoice::typedHeader() const
{
    InvoiceHeader h;
    h.invNo = txtInvNo->text().trimmed();
    h.date = dtpInvDate->dateTime();
    h.custId = cmbCust->currentData().toInt();
    h.altCustId = cmbAltCust->currentIndex() >= 0 ? cmbAltCust->currentData().toInt() : 0;
    h.taxes = typedTaxes();
    h.payTerm = txtPayTerm->text();
    QString rem = txtInvRem->toPlainText();
    // The box itself is stripped only on Enter or when it loses the focus, and a save may come
    // before either, so the text taken here is cut as well.
    while (rem.endsWith(QLatin1Char('\n')) || rem.endsWith(QLatin1Char('\r')))
        rem.chop(1);
    h.remarks = rem;
    h.currId = rupeesChosen() ? 0 : cmbCurrName->currentData().toInt();
    h.currName = cmbCurrName->currentText().trimmed();
    h.todayVal = rateOfTheDay();
    return h;
}

// Overwrites the total box, also a figure typed in it. The free function of the same name needs
// its velto:: prefix, as the member would be found first. The figures are worked out at rate 1,
// and ShowCurrencyValue adds the value in rupees from the box just filled.
void frmInvoice::ComputeInvoiceTotal()
{
    const InvoiceFigures f =
        velto::ComputeInvoiceTotal(invoiceInput(typedTaxes(), gridLines(), m_roundOff, Decimal(1)));
    // Figures that give no valid total leave the box empty, which ValidateInvoice reads as 0 and
    // refuses.
    txtTotVal->setText(f.isValid() ? f.total.toString(2) : QString());
    ShowCurrencyValue();
}

// ---- save and delete ----------------------------------------------------------------------

bool frmInvoice::isStoredShown() const { return !m_new && !m_shown.ids.isEmpty(); }

// The caption serves as state: SetButtonsByRights looks for "&Modify" and askSaveFirst for
// "&Save". A change of either text has to be made in those places too.
void frmInvoice::setSaveCaption(bool modify) { cmdSave->setText(modify ? QStringLiteral("&Modify") : QStringLiteral("&Save")); }

// Returns true when the invoice may be changed. A check that could not be made refuses just like a
// receipt found; its reason goes to the error log as well.
bool frmInvoice::CheckNoReceiptsYet(const QString& text)
{
    QString why;
    if (!CashFlowLock(prod().dbconnection, SalesChallanRows, m_shown.ids, &why))
        return true;
    if (!why.isEmpty())
        errorTail(why);
    msgBox(text, MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
    return false;
}

// Stops at the first thing wrong, tells the clerk and puts the focus there. It expects the total
// box to be freshly worked out, as cmdSave_Click has done just before.
bool frmInvoice::ValidateInvoice()
{
    auto refuse = [&](const QString& text, QWidget* focus, MsgIcon icon = MsgIcon::Critical) {
        msgBox(text, MsgButtons::Ok, icon, messageBoxTitle());
        if (focus && focus->isEnabled())
            focus->setFocus();
        return false;
    };
    if (cmbCust->currentIndex() < 0)
        return refuse(QStringLiteral("Select a customer Name....."), cmbCust);
    if (txtInvNo->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Enter the Invoice Number ....."), txtInvNo);
    if (cmbCurrName->currentIndex() < 0)
        return refuse(QStringLiteral("Please Select an existing Currency Name...."), cmbCurrName, MsgIcon::Question);
    // A stored invoice keeps its challans (the list is closed while it is shown).
    if (m_new && lstDcNo->selectedItems().isEmpty())
        return refuse(QStringLiteral("Select atleast a DC..... "), lstDcNo);
    // Before the total: a charge below 0, or a discount above 100 %, may be what
    // brings it to 0.
    if (!checkFigures())
        return false;
    if (leading(txtTotVal->text()).isZero())
        return refuse(QStringLiteral("Enter a Valid  Invoice Value ....."), txtTotVal);
    if (!msflex->hasDataRows())
        return refuse(QStringLiteral("Select a DcNo to have the invoice particulars....."), lstDcNo);
    // An empty rate and a rate of 0 both read as 0, so each line must carry a rate before the
    // invoice can be stored; the editor opens on the first line that does not.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        if (leading(msflex->TextMatrix(r, ColRate)).isZero()) {
            msgBox(QStringLiteral("Enter the Valid Rate ....."), MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
            msflex->openCell(r, ColRate);
            return false;
        }
    }
    return true;
}

// Shared by Save, the tax invoice print and the excise and export popups, so all of them refuse
// the same figures. Text that is no number is refused before the comparisons: figureOf would read
// "5x" as 5, and chargeBelowZero would then judge a figure the box does not state. An empty grid
// passes here and is refused elsewhere.
bool frmInvoice::checkFigures()
{
    auto refuse = [&](const QString& text, QLineEdit* box) {
        msgBox(text, MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
        if (box && box->isEnabled())
            box->setFocus();
        return false;
    };
    // A box or a cell holding text that is not a number (set by a program: the keys
    // let none in, but for CST's) is refused, never taken as the number it starts with.
    for (const InvoiceCharge& c : chargeFields()) {
        QLineEdit* box = chargeBox(QLatin1String(c.field));
        if (const QString no = numberRefusal(QLatin1String(c.label), box ? box->text() : QString()); !no.isEmpty())
            return refuse(no, box);
    }
    if (const std::optional<DocOutcome> charge = chargeBelowZero(typedTaxes()))
        return refuse(charge->text, chargeBox(charge->field));
    if (!msflex->hasDataRows())
        return true;
    auto refuseCell = [&](const QString& text, int row, int col) {
        msgBox(text, MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
        msflex->openCell(row, col);
        return false;
    };
    // All cells are checked for being numbers before any discount is measured against its range,
    // for the same reason as with the charges. The row number in the message counts the lines from
    // 1, because the header is row 0.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        for (const auto& [col, label] : {std::pair{int(ColQty), QStringLiteral("Qty")}, {int(ColRate), QStringLiteral("Rate")},
                                          {int(ColDiscount), QStringLiteral("Discount")}})
            if (const QString no = numberRefusal(QStringLiteral("In Row: %1 , %2").arg(r).arg(label), msflex->TextMatrix(r, col));
                !no.isEmpty())
                return refuseCell(no, r, col);
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        if (!discountInRange(figureOf(msflex->TextMatrix(r, ColDiscount))))
            return refuseCell(DiscountRangeText, r, ColDiscount);
    return true;
}

// Finds the box for the field name a refusal carries. For a name that is not a charge
// cmdSave_Click counts on a null pointer, as its chain of cases goes on from there.
QLineEdit* frmInvoice::chargeBox(const QString& field) const
{
    return chargeboxes::box(*this, chargeFields(), field);
}

bool frmInvoice::CheckDuplicateInvoiceNo()
{
    // Collects the challans that belong to this invoice, so that its own number on them is not
    // taken for a second use. Modifying an invoice on challans 7 and 8 gives {7, 8}; for a new
    // invoice the ids come from the grid alone. A challan with several lines is added once.
    QList<int> own = m_shown.ids;
    for (const InvoiceLineRow& l : gridLines())
        if (!own.contains(l.dcInvId))
            own << l.dcInvId;
    QString why;
    const InvoiceNoUse use = invoiceNumberUse(prod().dbconnection, SalesChallanRows, own, txtInvNo->text(),
                                              dtpInvDate->date(), session().bookTypeINV, &why);
    QString text;
    // Only Free lets the save go on. A lookup that failed or could not read the other book refuses
    // as well, since a number that was not checked may be in use.
    switch (use) {
    case InvoiceNoUse::Free: return true;
    case InvoiceNoUse::OwnTable:
        // A challan another workstation added to the invoice shown carries its number:
        // the invoice changed, the number is not another's.
        text = !m_new && refuseUnlessAsShown(prod().dbconnection, SalesChallanRows, m_shown, ChangedElsewhereModifyText)
                   ? ChangedElsewhereModifyText
                   : DuplicateInvoiceText;
        break;
    case InvoiceNoUse::OtherTable: text = DuplicateLabourInvoiceText; break;
    case InvoiceNoUse::Failed:
        errorTail(why);
        text = QStringLiteral("The invoice number could not be checked.");
        break;
    case InvoiceNoUse::BookUnread: text = bookUnreadText(QStringLiteral("The invoice number cannot be checked")); break;
    }
    msgBox(text, MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
    txtInvNo->setFocus();
    return false;
}

// The order of the steps matters: rights first, then the total, the lock, the receipts, the
// figures and the number. The question comes only when nothing stands against saving, so the clerk
// is not asked about a save that is then refused.
void frmInvoice::cmdSave_Click()
{
    if (!cmdSave->isEnabled())
        return;
    const bool modify = !m_new;
    // Repeats what SetButtonsByRights shows on the buttons: 0 and 1 store nothing, and 3 stores
    // new invoices but changes none.
    if (rightsValue() <= 1 || (modify && rightsValue() == 3))
        return;
    // Replaces a total typed by hand and brings the currency rate up to date before the checks
    // below and typedHeader read them.
    ComputeInvoiceTotal();
    if (lockRefuses())
        return;
    // Asked only for a change: a new invoice has no stored rows yet that a receipt could refer to.
    if (modify && !CheckNoReceiptsYet(CashFlowModifyText))
        return;
    if (!ValidateInvoice() || !CheckDuplicateInvoiceNo())
        return;
    if (!msgYesNo(modify ? QStringLiteral("Are You Sure To Modify?") : QStringLiteral("Are You Sure To Save?"), messageBoxTitle()))
        return;
    const InvoiceHeader h = typedHeader();
    const DocOutcome o = saveInvoice(prod().dbconnection, h, gridLines(), m_shown, m_roundOff, session().bookTypeINV);
    if (!o.ok()) {
        // A refusal carries a text for the clerk and often the field it concerns, which the
        // branches below turn into a focus. Any other failure goes to the error log, and the clerk
        // is told only that nothing was saved.
        if (o.refusedToUser()) {
            msgBox(o.text, MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
            if (o.field == QLatin1String("number")) {
                txtInvNo->setFocus();
            } else if (o.field == QLatin1String("currency")) {
                // The currency is gone: the list shows those left, and the clerk chooses again.
                loadCurrencies();
                // loadCurrencies leaves no currency chosen and mutes the signal, so the old rate
                // and rupee value would otherwise remain beside an empty box.
                lblTodayVal->clear();
                lblRupees->clear();
                cmbCurrName->setFocus();
            } else if (QLineEdit* charge = chargeBox(o.field)) {
                charge->setFocus();
            } else if (sourceLinesChanged(o)) {
                showChallanLinesAgain();
            } else if (o.line >= 0 && msflex->hasDataRows() && msflex->firstDataRow() + o.line <= msflex->lastRow()) {
                msflex->openCell(msflex->firstDataRow() + o.line,
                                 o.field == QLatin1String("discount") ? ColDiscount : ColRate);
            }
        } else {
            errorTail(o.text);
            msgBox(QStringLiteral("The invoice was not saved."), MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
        }
        return;
    }
    m_new = false;
    msgBox(QStringLiteral("Record Stored successfully ."), MsgButtons::Ok, MsgIcon::Information, messageBoxTitle());
    cmbCust->setEnabled(false);
    lstDcNo->setEnabled(false);
    // The list is read again so that it holds the invoice just stored, with its number, customer
    // and date as saved; only then can it be found by its key below.
    OpenInvoiceBrowse();
    // Show the invoice just stored.
    const InvoiceKey saved{h.invNo, h.custId, h.date.date()};
    m_browse.standOn(saved);
    // Shows the invoice from the database and not from the boxes, which also renews m_shown for
    // the next Modify or Delete.
    showInvoice(m_browse.position());
}

// Needs right 12 and a stored invoice on the screen. The figures are not validated, since what
// stands in the boxes plays no part in a deletion; the lock and the receipts are checked as for a
// change.
void frmInvoice::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || rightsValue() != 12 || !isStoredShown())
        return;
    if (lockRefuses())
        return;
    if (!CheckNoReceiptsYet(CashFlowDeleteText))
        return;
    if (!msgYesNo(QStringLiteral("Are You Sure To DELETE this INVOICE ? "), messageBoxTitle()))
        return;
    const DocOutcome o = deleteInvoice(prod().dbconnection, m_shown);
    if (!o.ok()) {
        if (o.refusedToUser()) {
            msgBox(o.text, MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
        } else {
            errorTail(o.text);
            msgBox(QStringLiteral("The invoice was not deleted."), MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
        }
        return;
    }
    ClearInvoiceScreen();
    // Dropped before the list is read again: whatever OpenInvoiceBrowse does next, isStoredShown
    // must not go on answering for an invoice that no longer exists.
    m_shown = {};
    OpenInvoiceBrowse();
    if (!m_browse.isEmpty())
        showInvoice(m_browse.last());
    else
        ComputeInvoiceTotal();  // the totals of the new invoice, as the screen opens on one
    msgBox(QStringLiteral("Records Deleted"), MsgButtons::Ok, MsgIcon::None, QString());
}

// Call it after setSaveCaption, whose text decides whether a stored invoice is shown. Rights 0 and
// 1 leave neither saving, deleting nor printing; 3 saves new invoices only; 7 also modifies; 12
// also deletes, and that only on a stored invoice. Any other value leaves Save and Delete as they
// were.
void frmInvoice::SetButtonsByRights()
{
    // The print controls are switched on first, because the case for 0 and 1 is the only one that
    // touches them and could not undo an earlier state.
    cmdPrint->setEnabled(true);
    lblExciseInv->setEnabled(true);
    lblExportInv->setEnabled(true);
    const bool modify = cmdSave->text() == QLatin1String("&Modify");
    switch (rightsValue()) {
    case 0:
    case 1:
        for (QWidget* w : {static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdPrint),
                           static_cast<QWidget*>(lblExciseInv), static_cast<QWidget*>(lblExportInv)})
            w->setEnabled(false);
        break;
    case 3:
        cmdSave->setEnabled(!modify);
        cmdDelete->setEnabled(false);
        break;
    case 7:
        cmdSave->setEnabled(true);
        cmdDelete->setEnabled(false);
        break;
    case 12:
        cmdSave->setEnabled(true);
        cmdDelete->setEnabled(modify);
        break;
    default: break;
    }
    refreshCorrespondenceLabel(modify);
}

// ---- print --------------------------------------------------------------------------------

void frmInvoice::cmdPrint_Click()
{
    if (!cmdPrint->isEnabled())
        return;
    // A bill Save refuses is not printed either, nor offered a save first: the paper
    // would state a total the invoice can never store.
    if (!checkFigures() || askSaveFirst())
        return;
    // A row in Misc stands for the company details on the paper; without one the print stops
    // before any template is opened.
    if (!prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM Misc"))) {
        msgBox(QStringLiteral("You have to enter your Company Details First in order to take Print Outs!!!\n\n"
                              " GoTo :  Master -->My Company Details "),
               MsgButtons::Ok, MsgIcon::Critical, messageBoxTitle());
        return;
    }
    if (!msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    const std::optional<int> perPage = requireRowsPerPage(prod(), QStringLiteral("MFGINV"));
    if (!perPage)
        return;
    // The paper is made from the grid and the boxes, not from the stored rows, so changes not yet
    // saved are printed as shown.
    const QList<InvoiceLineRow> lines = gridLines();
    InvoicePrint p;
    QString why;
    // The texts are read before the workbook is opened, so a failed read does not leave a
    // half-filled one behind.
    if (!readInvoicePrintTexts(prod().dbconnection, customerId(), lines, &p, &why)) {
        errorTail(why, -1);
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    p.preFormat = chkPreformat->isChecked();
    p.custName = cmbCust->currentText();
    p.invNo = txtInvNo->text().trimmed();
    p.invDate = dtpInvDate->date();
    p.payTerm = txtPayTerm->text();
    p.remarks = txtInvRem->toPlainText();
    p.formC = optCST->isChecked();
    p.formH = optFormH->isChecked();
    // For rupees both currency names stay empty; they are filled only when the invoice is in
    // another currency.
    if (!rupeesChosen() && cmbCurrName->currentIndex() >= 0) {
        p.currName = cmbCurrName->currentText().trimmed();
        p.currSub = prod().Retrieve_Name(QStringLiteral("SELECT CurrSub FROM CurrencyType WHERE CurrId = ?"),
                                         {cmbCurrName->currentData()}).trimmed();
    }
    // The same input as in ComputeInvoiceTotal, rate 1 included, so the paper and the total box
    // are worked out from the same figures.
    p.input = invoiceInput(typedTaxes(), lines, m_roundOff, Decimal(1));
    clsExcelPrint xl;
    if (!xl.open_workbook(p.preFormat ? QStringLiteral("\\Xl\\MFGINVPRE.xlt") : QStringLiteral("\\Xl\\mfgINV.xlt")))
        return;
    // A fault while filling the sheet must be caught here: the handler is called from a Qt signal,
    // and an exception must not pass through the event loop.
    try {
        fillInvoicePrint(*xl.ActiveWorkbook(), p, *perPage);
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    xl.PrintPreview(this);
}

// ---- popups --------------------------------------------------------------------------------

// An invoice not saved yet is offered a save before a print command. Yes saves, and
// the command ends there; No goes on with the command over what the screen shows.
bool frmInvoice::askSaveFirst()
{
    // True means that the print command ends, not that the save succeeded: a save refused by
    // ValidateInvoice ends it too, and the clerk presses print again. A stored invoice, whose
    // caption is "&Modify", is not asked about.
    if (cmdSave->text() != QLatin1String("&Save")
        || !msgYesNo(QStringLiteral("Do you want to save changes?"), messageBoxTitle()))
        return false;
    cmdSave_Click();
    return true;
}

void frmInvoice::lblExciseInv_Click()
{
    // The popup prints: a view-only user's label is off, and the handler holds to it.
    if (rightsValue() <= rights::View)
        return;
    // The excise invoice prints this bill's charges: refused as its own print is.
    if (!checkFigures())
        return;
    // Declined, the popup opens all the same, and refuses to store or print anything
    // until the invoice is saved.
    if (askSaveFirst())
        return;
    // Both session values are set before the popup is opened, and the row id among them is that of
    // the invoice's last challan.
    session().ExcisePrintSource = QStringLiteral("1");
    session().CallerDocId = shownRowId();
    // The opener is registered elsewhere and may be unset; the click then does nothing.
    if (auto& open = handover::exciseInvoicePrintOpener())
        open(*this, 1, this);
}

void frmInvoice::lblExportInv_Click()
{
    if (rightsValue() <= rights::View)
        return;
    // The export invoice prints the total the boxes give: refused as the tax invoice's
    // print is.
    if (!checkFigures())
        return;
    if (askSaveFirst())
        return;
    // The export particulars are written on the challan rows the invoice covers, so those rows
    // must carry the invoice already. Declining the save above therefore ends here with the
    // message.
    if (!isStoredShown()) {
        msgBox(QStringLiteral("You have save the record first, to prepare Export Invoice!!!"), MsgButtons::Ok,
               MsgIcon::Critical, messageBoxTitle());
        return;
    }
    if (auto& open = handover::exportPapersOpener())
        open(*this, this);
}

// Compares the order number of each challan with the first one's. Orders A, A and B bring one
// question, and No ends the command; with A on all of them the popup opens without a question.
void frmInvoice::lblEOU_Click()
{
    if (!isStoredShown())
        return;
    QStringList orders;
    for (int id : m_shown.ids)
        orders << prod().Retrieve_Name(QStringLiteral("SELECT PONo FROM DcInv WHERE DcInvId = ?"), {id}).trimmed();
    if (!orders.isEmpty() && !orders.first().isEmpty()) {
        for (const QString& o : orders) {
            if (o != orders.first()) {
                if (!msgYesNo(QStringLiteral("Since More than one P.O. involved in this Invoice, Proforma Invoice is different "
                                             "for each P.O. !!!!\n It is advisable not to proceed further...\n\n Anyhow you "
                                             "want to proceed with adding EOU Details to this Invoice !!!"),
                              messageBoxTitle()))
                    return;
                // One Yes is enough: the loop ends here, so further differing orders do not ask
                // again.
                break;
            }
        }
    }
    if (auto& open = handover::eouInvoiceDocsOpener())
        open(*this, 2, this);
}

void frmInvoice::lblDebitNote_Click()
{
    // The right was read in onLoad, and 0 means none. The label stays visible, so the clerk is
    // told why nothing opens.
    if (m_debitRight == 0) {
        msgBox(QStringLiteral("You don't have rights to enter this Debit Note!!! Contact your Administrator!!!"), MsgButtons::Ok,
               MsgIcon::Critical, messageBoxTitle());
        return;
    }
    if (auto& open = handover::debitNoteOpener())
        open(QStringLiteral("MFG"), *this, this);
}

// ---- ExportInvoiceSource --------------------------------------------------------------------

QString frmInvoice::correspondenceKey() const { return isStoredShown() ? m_shown.invNo : QString(); }

// This and the readers after it give the popups what the boxes show now, not what m_shown holds,
// so changes not yet saved are included.
QString frmInvoice::invoiceNo() const { return txtInvNo->text().trimmed(); }
QDate frmInvoice::invoiceDate() const { return dtpInvDate->date(); }
int frmInvoice::customerId() const { return cmbCust->currentData().toInt(); }
QString frmInvoice::customerName() const { return cmbCust->currentText(); }
int frmInvoice::altCustomerId() const { return cmbAltCust->currentIndex() >= 0 ? cmbAltCust->currentData().toInt() : 0; }
QString frmInvoice::totalValue() const { return txtTotVal->text(); }

// Hands the cells on as text, exactly as shown. The entries are filled by position, and the amount
// comes before the discount here while the grid has them the other way round, so the two must not
// be swapped to match the grid.
QList<handover::ExportInvoiceSource::Line> frmInvoice::invoiceLines() const
{
    QList<Line> out;
    if (!msflex->hasDataRows())
        return out;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        out.append({msflex->TextMatrix(r, ColDcInvId).toInt(), msflex->TextMatrix(r, ColSlNo), msflex->TextMatrix(r, ColParticulars),
                    msflex->TextMatrix(r, ColQty), msflex->TextMatrix(r, ColRate), msflex->TextMatrix(r, ColAmount),
                    msflex->TextMatrix(r, ColDiscount)});
    return out;
}

// Reads 0 when the box is empty, that is, before a challan has been chosen on a new invoice.
int frmInvoice::shownRowId() const { return txtDcInvId->text().trimmed().toInt(); }

// Gives the charges as typed, unparsed, so an empty box arrives as empty text and the receiver
// decides how to read it. Of the three ticks, Form H and Form C are handed on.
handover::ExportInvoiceSource::Charges frmInvoice::invoiceCharges() const
{
    Charges c;
    c.packForward = txtPackForwd->text();
    c.packForwardRupees = txtPackForwardInRs->text();
    c.excise = txtExcise->text();
    c.cessED = txtCessED->text();
    c.highCessED = txtHighCessED->text();
    c.vat = txtVAT->text();
    c.cst = txtCST->text();
    c.kst = txtKST->text();
    c.cess = txtCess->text();
    c.surcharge = txtSurchrg->text();
    c.otherCharges = txtOtherChrg->text();
    c.payTerm = txtPayTerm->text();
    c.formH = optFormH->isChecked();
    c.formC = optCST->isChecked();
    return c;
}

} // namespace velto
