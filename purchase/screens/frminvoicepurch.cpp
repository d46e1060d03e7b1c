/*
 * Lets a clerk turn one or more of a vendor's goods receipts into the supplier's invoice, and
 * browse, modify or delete the invoices stored. For a new one the path runs from the vendor to its
 * GRN list, from the chosen GRNs to grid lines, and from the lines and charge boxes to the total;
 * typedInvoice() then gathers it for the save. For a stored one showInvoice() fills the same
 * controls and keeps in m_shown what Modify and Delete hand back. The handlers share m_new,
 * m_loading and m_lines, and the last must stay in step with the grid's rows.
 */
#include "purchase/screens/frminvoicepurch.h"

#include "core/admin/misc.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "purchase/purchinvoice.h"
#include "documents/cashflowlock.h"
#include "documents/mfgpodefaults.h"
#include "documents/screens/chargeboxes.h"
#include "documents/screens/sourcelinesgrid.h"
#include "documents/sourcelines.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

namespace {
// The bars split this into the grid's twelve columns, so the order has to match the Col constants
// and the values addGridLine() passes, from PurchId to Amount.
const QString GridFormat = QStringLiteral(" PurchId|DcNo    | SlNo | Particulars                         |  Qty    |   Rate      | Disc% "
                                          "| Excise% |  ED.Cess% |  H.ED.Cess% |Tax%  |Amount    ");
// The Save button's caption doubles as state: cmdSave_Click() adds while it reads SaveCaption and
// modifies otherwise, and SetButtonsByRights() reads it too. Giving the button another text
// changes what a save does.
const QString SaveCaption = QStringLiteral("&Save");
const QString ModifyCaption = QStringLiteral("&Modify");

// Fifteen significant digits write a line number without trailing zeros or binary noise: 1 gives 1
// and 1.1 gives 1.1. onCellOpened() and typedInvoice() turn the text back into a double to name
// the line.
QString slText(double sl) { return QString::number(sl, 'g', 15); }
} // namespace

// The controls have to exist before connectHandlers() uses them. The lists are not read here; that
// waits for onLoad().
frmInvoicePurch::frmInvoicePurch(QWidget* parent)
    : ScreenBase(QStringLiteral("frmInvoicePurch"), QStringLiteral("mnuInvPurchIn"), parent)
{
    setWindowTitle(QStringLiteral("Purchase - Invoice Inwards"));
    buildControls();
    connectHandlers();
}

// Creates and places the controls. This class has connected none of its handlers yet, so setting
// captions, limits and columns here starts no calculation.
void frmInvoicePurch::buildControls()
{
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Invoice Inwards (Supplier's Invoice)"), this);
    auto* g = new QGridLayout(frame);
    outer->addWidget(frame);

    cmbVendor = new QComboBox(frame);
    cmbVendor->setEditable(true);
    // Typed text only searches the list. By Qt's default Enter could add it as a new entry, one
    // with no vendor code behind it.
    cmbVendor->setInsertPolicy(QComboBox::NoInsert);
    cmbVendor->setMinimumWidth(200);
    widthFromLayout(cmbVendor);
    named(cmbVendor, "cmbVendor");
    cmbAltVendor = new QComboBox(frame);
    named(cmbAltVendor, "cmbAltVendor");
    lstDcNo = new QListWidget(frame);
    // One invoice may cover several GRNs; lstDcNo_Click() draws the lines of each row selected
    // here.
    lstDcNo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstDcNo->setToolTip(QStringLiteral("Ctrl + Left  Mouse Button"));
    lstDcNo->setMaximumHeight(86);
    named(lstDcNo, "lstDcNo");
    txtInvNo = new QLineEdit(frame);
    txtInvNo->setMaxLength(50);
    named(txtInvNo, "txtInvNo");
    dtpInvDate = new QDateEdit(frame);
    dtpInvDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpInvDate->setCalendarPopup(true);
    named(dtpInvDate, "dtpInvDate");
    txtPackForwd = new QLineEdit(frame);
    named(txtPackForwd, "txtPackForwd");
    txtInsurance = new QLineEdit(frame);
    named(txtInsurance, "txtInsurance");
    txtOtherChrg = new QLineEdit(frame);
    named(txtOtherChrg, "txtOtherChrg");
    txtTotVal = new QLineEdit(frame);
    named(txtTotVal, "txtTotVal");
    KeyFilterOptions amount;
    // eventFilter() moves the focus on Enter from these boxes, so the key filter is told to leave
    // that key alone.
    amount.enterMovesFocus = false;
    for (QLineEdit* box : {txtPackForwd, txtInsurance, txtOtherChrg, txtTotVal}) {
        DecimalKeyFilter::install(box, amount);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(110);
    }
    for (QLineEdit* box : {txtOtherChrg, txtTotVal})
        keepFigureWhole(box, Figure::Amount);
    optVAT = new QRadioButton(QStringLiteral("VAT"), frame);
    named(optVAT, "optVAT");
    optCST = new QRadioButton(QStringLiteral("CST"), frame);
    named(optCST, "optCST");
    txtPayTerm = new QLineEdit(frame);
    txtPayTerm->setMaxLength(100);
    named(txtPayTerm, "txtPayTerm");
    cmbCurrName = new QComboBox(frame);
    named(cmbCurrName, "cmbCurrName");
    lblTodayVal = new QLabel(frame);
    named(lblTodayVal, "lblTodayVal");
    lblRupees = new QLabel(frame);
    named(lblRupees, "lblRupees");
    txtInvRem = new QPlainTextEdit(frame);
    txtInvRem->setMaximumHeight(46);
    named(txtInvRem, "txtInvRem");
    txtDcInvId = new QLineEdit(frame);
    // Disabled because the program fills it: it holds the PurchId of the last GRN drawn or of the
    // invoice row shown, and the check of the invoice number and invoicePurchId() read it from
    // here.
    txtDcInvId->setEnabled(false);
    txtDcInvId->setMaximumWidth(70);
    named(txtDcInvId, "txtDcInvId");
    dtpRecDate = new QDateTimeEdit(frame);
    // Never shown to the clerk. lstDcNo_Click() puts the receipt time of the last GRN drawn in it,
    // and typedInvoice() passes it on as drawnAt.
    dtpRecDate->setVisible(false);
    named(dtpRecDate, "dtpRecDate");

    auto label = [frame](const QString& text) { return new QLabel(text, frame); };
    auto pair = [frame](QWidget* box, const QString& unit) {
        auto* w = new QWidget(frame);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(box);
        h->addWidget(new QLabel(unit, w));
        h->addStretch();
        return w;
    };
    g->addWidget(label(QStringLiteral("From Vendor")), 0, 0);
    g->addWidget(cmbVendor, 0, 1);
    g->addWidget(label(QStringLiteral("*  From Party Other than Consignee (Vendor)")), 1, 0);
    g->addWidget(cmbAltVendor, 1, 1);
    g->addWidget(label(QStringLiteral("* Packing &  Forwarding @")), 2, 0);
    g->addWidget(pair(txtPackForwd, QStringLiteral(" %")), 2, 1);
    g->addWidget(label(QStringLiteral("* Insurance  @")), 3, 0);
    g->addWidget(pair(txtInsurance, QStringLiteral(" %")), 3, 1);
    g->addWidget(label(QStringLiteral("* Any Other Charges")), 4, 0);
    g->addWidget(pair(txtOtherChrg, QStringLiteral("Rs")), 4, 1);
    g->addWidget(label(QStringLiteral("* Payment Terms")), 5, 0);
    g->addWidget(txtPayTerm, 5, 1);

    auto* numberRow = new QWidget(frame);
    auto* nr = new QHBoxLayout(numberRow);
    nr->setContentsMargins(0, 0, 0, 0);
    nr->addWidget(txtInvNo, 1);
    nr->addWidget(new QLabel(QStringLiteral("Dt."), numberRow));
    nr->addWidget(dtpInvDate);
    nr->addWidget(txtDcInvId);
    g->addWidget(label(QStringLiteral("Invoice No")), 0, 2);
    g->addWidget(numberRow, 0, 3);
    g->addWidget(label(QStringLiteral("DC No")), 1, 2, Qt::AlignTop);
    g->addWidget(lstDcNo, 1, 3, 3, 1);
    auto* taxRow = new QWidget(frame);
    auto* tr = new QHBoxLayout(taxRow);
    tr->setContentsMargins(0, 0, 0, 0);
    tr->addWidget(optVAT);
    tr->addWidget(optCST);
    tr->addSpacing(16);
    tr->addWidget(new QLabel(QStringLiteral("Total Invoice Value"), taxRow));
    tr->addWidget(txtTotVal);
    tr->addWidget(cmbCurrName);
    tr->addStretch();
    g->addWidget(taxRow, 4, 2, 1, 2);
    auto* rateRow = new QWidget(frame);
    auto* rr = new QHBoxLayout(rateRow);
    rr->setContentsMargins(0, 0, 0, 0);
    rr->addWidget(lblTodayVal);
    rr->addWidget(lblRupees);
    rr->addStretch();
    g->addWidget(rateRow, 5, 2, 1, 2);
    g->addWidget(label(QStringLiteral("* Remarks")), 6, 0);
    g->addWidget(txtInvRem, 6, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setFormatString(GridFormat);
    msflex->setHeaderBold(true);
    // Zero width hides the id from the clerk while TextMatrix() can still read it, which
    // gridGrns(), typedInvoice() and the EOU check depend on.
    msflex->setColWidth(ColPurchId, 0);
    msflex->setMergeCols({ColPurchId, ColDcNo, ColSlNo});
    msflex->setClickAppendsFirstRow(false);
    msflex->setNumberColumn(-1);
    // Rows come only from addGridLine(). One appended with the keyboard would have neither a GRN
    // behind it nor an entry in m_lines.
    msflex->keyRules().canAppend = [](int) { return false; };
    msflex->keyRules().isBlankRow = [](int) { return false; };
    msflex->keyRules().rightNeedsText = true;
    // The receipt settles what was delivered and how much, so those cells cannot be typed in;
    // Amount is the result of PurchaseLineAmount().
    for (int c : {int(ColPurchId), int(ColDcNo), int(ColSlNo), int(ColParticulars), int(ColQty), int(ColAmount)})
        msflex->setColDisplayOnly(c, true);
    // Relies on Rate to Tax% standing side by side in the column order. A column put between them
    // would get the decimal filter and the Enter rule as well.
    for (int c = ColRate; c <= ColTax; ++c) {
        msflex->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
        msflex->setColMaxLength(c, 10);
        msflex->setColEnterMove(c, FlexGrid::EnterMove::NextColumnIfFilled);
    }
    for (int c = ColQty; c <= ColAmount; ++c)
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigure(ColQty, FlexGrid::Figure::Quantity);
    msflex->setColFigure(ColRate, FlexGrid::Figure::Rate);
    // The line's discount and its taxes.
    msflex->setColFigures({int(ColDisc), int(ColExcise), int(ColCess), int(ColHCess), int(ColTax)}, FlexGrid::Figure::Percent);
    msflex->setColFigure(ColAmount, FlexGrid::Figure::Amount);
    msflex->setGivingCols({ColParticulars, ColDcNo});
    msflex->editor()->setAlignment(Qt::AlignRight);
    outer->addWidget(msflex, 1);

    auto* linkRow = new QHBoxLayout;
    lblUnitGuide = new ItemGuide(this);
    lblUnitGuide->setObjectName(QStringLiteral("lblUnitGuide"));
    lblUnitGuide->hide();
    keepGuideRoom(lblUnitGuide);
    linkRow->addWidget(new QLabel(QStringLiteral("*   Optional Fields"), this));
    linkRow->addWidget(lblUnitGuide, 1);  // the room between the fields' note and the links
    linkRow->addWidget(new QLabel(QStringLiteral("Post Process-->"), this));
    lblCreditNote = new ClickableLabel(QStringLiteral("<u>Credit Note</u>"), this);
    lblCreditNote->setObjectName(QStringLiteral("lblCreditNote"));
    lblEOU = new ClickableLabel(QStringLiteral("<u>EOU</u>"), this);
    lblEOU->setObjectName(QStringLiteral("lblEOU"));
    for (ClickableLabel* l : {lblCreditNote, lblEOU}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: #1a4fa0;"));
        // Both links work on a stored invoice, so they start hidden; showInvoice() brings them up
        // and cmdNew_Click() hides them again.
        l->hide();
        linkRow->addWidget(l);
    }
    linkRow->addSpacing(12);
    linkRow->addWidget(correspondenceLabel());
    linkRow->addWidget(searchReportLabel());
    outer->addLayout(linkRow);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(cmdNew, "cmdNew", QStringLiteral("&New"));
    button(cmdSave, "cmdSave", SaveCaption);
    button(cmdDelete, "cmdDelete", QStringLiteral("&Delete"));
    button(cmdExit, "cmdExit", QStringLiteral("&Close"));
    buttons->addStretch();
    txtGO = new QLineEdit(this);
    txtGO->setObjectName(QStringLiteral("txtGO"));
    txtGO->setMaximumWidth(120);
    lblGO = new ClickableLabel(QStringLiteral("<u>Search Inv. No.</u>"), this);
    lblGO->setObjectName(QStringLiteral("lblGO"));
    lblGO->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(lblGO);
    buttons->addWidget(txtGO);
    buttons->addStretch();
    button(cmdMoveFirst, "cmdMoveFirst", QStringLiteral("|<<"));
    button(cmdMovePrevious, "cmdMovePrevious", QStringLiteral("<<"));
    button(cmdMoveNext, "cmdMoveNext", QStringLiteral(">>"));
    button(cmdMoveLast, "cmdMoveLast", QStringLiteral(">>|"));
    outer->addLayout(buttons);
}

// The boxes are connected through activated and textEdited, which Qt sends for the user's actions
// but not for changes made by code. Filling them in showInvoice() or lstDcNo_Click() therefore
// starts no recalculation.
void frmInvoicePurch::connectHandlers()
{
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    connect(cmdMoveFirst, &QPushButton::clicked, this, [this] { cmdMoveFirst_Click(); });
    connect(cmdMovePrevious, &QPushButton::clicked, this, [this] { cmdMovePrevious_Click(); });
    connect(cmdMoveNext, &QPushButton::clicked, this, [this] { cmdMoveNext_Click(); });
    connect(cmdMoveLast, &QPushButton::clicked, this, [this] { cmdMoveLast_Click(); });
    connect(cmbVendor, &QComboBox::activated, this, [this] { cmbVendor_Click(); });
    // The chosen GRNs are drawn whenever the choice changes, whether by a click, a
    // Ctrl+click or the keys (arrows, Space, Shift+arrows, Ctrl+Space).
    connect(lstDcNo, &QListWidget::itemSelectionChanged, this, [this] {
        // clearScreen() empties the list with m_loading set, and that must not draw GRNs. A
        // current item is needed because lstDcNo_Click() takes the currency from it.
        if (!m_loading && lstDcNo->currentItem())
            lstDcNo_Click();
    });
    connect(lblGO, &ClickableLabel::clicked, this, [this] { lblGO_Click(); });
    connect(lblCreditNote, &ClickableLabel::clicked, this, [this] { lblCreditNote_Click(); });
    connect(lblEOU, &ClickableLabel::clicked, this, [this] { lblEOU_Click(); });
    connect(cmbCurrName, &QComboBox::activated, this, [this] { ShowInvoiceRupeeValue(); });
    connect(txtPackForwd, &QLineEdit::textEdited, this, [this] {
        // The packing percentage goes into each line's amount, so the rows are worked out before
        // the total. Insurance and other charges are passed to the total alone.
        for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
            PurchaseLineAmount(r);
        PurchaseInvoiceTotal();
    });
    connect(txtInsurance, &QLineEdit::textEdited, this, [this] { PurchaseInvoiceTotal(); });
    connect(txtOtherChrg, &QLineEdit::textEdited, this, [this] { PurchaseInvoiceTotal(); });
    // A typed total moves only the rupee label; Save stores the computed one.
    connect(txtTotVal, &QLineEdit::textEdited, this, [this] { ShowInvoiceRupeeValue(); });
    // The total follows each key as the line's amount does: the clerk checks it against
    // the supplier's paper while typing, and reads the figure Save stores.
    connect(msflex, &FlexGrid::cellChanged, this, [this](int row, int) {
        PurchaseLineAmount(row);
        PurchaseInvoiceTotal();
    });
    connect(msflex, &FlexGrid::cellOpened, this, &frmInvoicePurch::onCellOpened);
    connect(msflex, &FlexGrid::editorHidden, this, [this] {
        // lstDcNo_Click() and showGrnLinesAgain() close the editor with m_loading set, so that no
        // total is worked out from rows about to be replaced.
        if (!m_loading)
            PurchaseInvoiceTotal();
    });
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int col) {
        // A click opens the line's Rate cell unless it fell on Disc%, Excise% or Tax%.
        if (row < msflex->firstDataRow() || !msflex->hasDataRows() || !msflex->isEditable())
            return;
        if (col == ColRate || col == ColDisc || col == ColExcise || col == ColTax)
            return;
        // Queued, so that the Rate cell opens after the grid has finished with the click and
        // control is back in the event loop.
        QMetaObject::invokeMethod(this, [this, row] { msflex->openCell(row, ColRate); }, Qt::QueuedConnection);
    });
    // Tab runs as Enter does: vendor, number, date, the GRNs, the charges, the tax and
    // the currency, payment terms, total, remarks and the lines.
    const std::initializer_list<QWidget*> tabs{cmbVendor, cmbAltVendor, txtInvNo, dtpInvDate, lstDcNo, txtPackForwd,
                                               txtInsurance, txtOtherChrg, optVAT, optCST, cmbCurrName, txtPayTerm,
                                               txtTotVal, txtInvRem, msflex->table()};
    // Stops one short of the end because each step links a widget to the one after it: fifteen
    // widgets make fourteen links.
    for (auto it = tabs.begin(); it + 1 != tabs.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));
    watchFields(this, {txtInvNo, dtpInvDate, txtPackForwd, txtInsurance, txtOtherChrg, txtPayTerm, txtTotVal, txtGO, cmbAltVendor,
                       cmbVendor, txtInvRem});
}

// The remarks end without line breaks.
static QString withoutTrailingBreaks(QString text)
{
    // Only breaks at the very end go: two lines followed by three breaks keep the one between
    // them. A text of nothing but breaks ends up empty, which also ends the loop.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

bool frmInvoicePurch::functionKey(int) { return true; }  // no help page, no function keys

// Sees the events of the watched widgets before they do: true swallows the event, false lets the
// widget act on it too, and whatever is not settled here goes on to ScreenBase. The remarks come
// before the general handling of Enter because there the key normally has to stay a line break.
bool frmInvoicePurch::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && watched == txtTotVal) {
        PurchaseInvoiceTotal();
        return false;  // the box then selects the recomputed total whole
    }
    if (watched == txtInvRem && e->type() == QEvent::FocusOut) {
        const QString text = txtInvRem->toPlainText();
        // setPlainText() throws away the cursor position and the undo history, so the text is
        // written back only when there was something to trim.
        if (withoutTrailingBreaks(text) != text)
            txtInvRem->setPlainText(withoutTrailingBreaks(text));
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter on a line of its own at the end of the remarks goes on into the grid.
        if (watched == txtInvRem && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            const QString text = txtInvRem->toPlainText();
            // The text must already end in a break. After the last word the first Enter therefore
            // adds an empty line, and the second one leaves for the grid and takes that empty line
            // away again.
            if (msflex->hasDataRows() && txtInvRem->textCursor().atEnd() && text.endsWith(QLatin1Char('\n'))) {
                txtInvRem->setPlainText(withoutTrailingBreaks(text));
                // The grid's current row is kept if it is a data row; otherwise the first line is
                // taken.
                const int row = msflex->Row() >= msflex->firstDataRow() && msflex->Row() <= msflex->lastRow()
                                    ? msflex->Row()
                                    : msflex->firstDataRow();
                msflex->clickCell(row, ColRate);
                return true;
            }
            return false;
        }
        if (key == Qt::Key_Delete && watched == cmbAltVendor) {
            // The other party is optional, but a combo box that is not editable offers no way back
            // to no choice. Delete clears it, and typedInvoice() then sends 0.
            cmbAltVendor->setCurrentIndex(-1);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtGO) {
                lblGO_Click();
                return true;
            }
            if (watched == cmbVendor) {
                cmbVendor_Click();
                return true;
            }
            // Each pair names a field and where Enter leads from it; from other charges it goes
            // straight to the payment terms. If the target is disabled the focus stays where it
            // is, and the key is swallowed all the same.
            const QList<QPair<QObject*, QWidget*>> next{{txtInvNo, dtpInvDate},      {dtpInvDate, lstDcNo},
                                                        {txtPackForwd, txtInsurance}, {txtInsurance, txtOtherChrg},
                                                        {txtOtherChrg, txtPayTerm},   {txtPayTerm, txtTotVal},
                                                        {txtTotVal, txtInvRem}};
            for (const auto& [from, to] : next) {
                if (watched == from) {
                    if (to->isEnabled())
                        to->setFocus();
                    return true;
                }
            }
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

// ---- load and lists ------------------------------------------------------------------------------

void frmInvoicePurch::onLoad()
{
    // The order counts: the rounding setting and the currency list must be there before the last
    // invoice is shown, since showInvoice() works out its total with the one and looks up its
    // currency in the other.
    clsProd& p = prod();
    m_crDbNote = rights::value(p.dbconnection, session().CurrentUserId, QStringLiteral("CrDbNote"));
    // Read once as the screen opens. The total shown and the data handed to the save both use this
    // copy, so the two round by the same setting.
    m_roffPurch = CompanySettings::read(p.dbconnection).roffPurch;
    // Rupees are always offered; other currencies once they have a rate.
    QSqlQuery q(p.dbconnection);
    q.prepare(QStringLiteral("SELECT CurrId, CurrName FROM CurrencyType WHERE CurrId IN (SELECT CurrId FROM CurrencyToday) "
                             "OR UPPER(TRIM(CurrName)) = 'RUPEES' ORDER BY CurrName"));
    // Names are listed trimmed, and rupees as RUPEES whatever case or spaces the table has,
    // because showInvoice() falls back on finding that text.
    if (q.exec())
        while (q.next())
            cmbCurrName->addItem(q.value(1).toString().trimmed().toUpper() == QLatin1String("RUPEES") ? QStringLiteral("RUPEES")
                                                                                                        : q.value(1).toString().trimmed(),
                                 q.value(0).toInt());
    // Keeps a new invoice from being dated after today. showInvoice() raises the limit if a stored
    // date lies beyond it.
    dtpInvDate->setMaximumDate(Clock::today());
    dtpRecDate->setMaximumDateTime(Clock::now());
    cmdDelete->setEnabled(false);
    openBrowse(false);
    if (m_browse.isEmpty()) {
        showNoInvoice();
        return;
    }
    // Showing the last invoice reads the vendors; read them here only when it could not.
    m_browse.standAt(m_browse.last());
    if (!showInvoice(m_browse.at(m_browse.position()).purchId))
        loadVendors(false);
}

// No invoice in the list: as the screen opens on a year without one.
void frmInvoicePurch::showNoInvoice()
{
    loadVendors(false);
    // Without a single GRN there is nothing an invoice could be drawn from, so New, Save, Delete
    // and the browse buttons are shut off. If there is one, the screen goes straight to a new
    // invoice.
    if (!prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM Purchase"))) {
        msgWarn(QStringLiteral("You cannot Create INVOICE-Inwards without a GRN-Purchase!!!"), windowTitle());
        for (QPushButton* b : {cmdNew, cmdSave, cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
            b->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    cmdNew_Click();
}

// Every invoice deleted at another workstation: nothing of the invoice shown stays
// (the boxes and labels as built), then what the screen does on a year without one.
void frmInvoicePurch::showListEmptied()
{
    msflex->hideEditor();
    clearScreen();
    restoreNewDocumentState();
    // Cleared here because cmdNew_Click() may turn the request down for lack of rights; the screen
    // then holds neither a new invoice nor a stored one.
    m_new = false;
    m_shown = {};
    dtpInvDate->setMaximumDate(Clock::today());
    dtpRecDate->setMaximumDateTime(Clock::now());
    showNoInvoice();
}

// A new invoice is offered only vendors with a GRN that has no invoice number yet, other uses
// those with any GRN; inactive vendors are left out of both. Clearing the box would lose the name
// in it, so the text is put back with the index at -1, and vendorCode() can still find the vendor
// by that text.
void frmInvoicePurch::loadVendors(bool uninvoicedOnly)
{
    const QString keep = cmbVendor->currentText();
    // The flag is set to false at the end whatever it was before, so this must not be called in
    // the middle of another loading stretch. showInvoice() calls it before setting the flag
    // itself.
    m_loading = true;
    cmbVendor->clear();
    // Read and added in one insert: the busy year's vendors are several hundred. Each
    // vendor looks up its own GRNs by the vendor index rather than listing every GRN.
    load_combo(prod(), cmbVendor,
               uninvoicedOnly ? QStringLiteral("SELECT VendorCode, COALESCE(TRIM(VendorName), '') FROM Vendor v WHERE EXISTS "
                                               "(SELECT 1 FROM Purchase p WHERE p.VendorCode = v.VendorCode AND p.InvNo IS NULL) "
                                               "AND COALESCE(Inactive, 0) = 0 ORDER BY VendorName")
                              : QStringLiteral("SELECT VendorCode, COALESCE(TRIM(VendorName), '') FROM Vendor v WHERE EXISTS "
                                               "(SELECT 1 FROM Purchase p WHERE p.VendorCode = v.VendorCode) "
                                               "AND COALESCE(Inactive, 0) = 0 ORDER BY VendorName"));
    cmbVendor->setCurrentIndex(-1);
    cmbVendor->setEditText(keep);
    m_loading = false;
}

// Goes by the text, not the current index, so a name typed by hand counts as well. The whole name
// has to match, in any case of letters; 0 means that no listed vendor has it.
int frmInvoicePurch::vendorCode() const
{
    const int i = cmbVendor->findText(cmbVendor->currentText().trimmed(), Qt::MatchFixedString);
    return i >= 0 ? cmbVendor->itemData(i).toInt() : 0;
}

void frmInvoicePurch::fillVendorLists(int vendor)
{
    cmbAltVendor->clear();
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT AltVendorCode, AltVendorName FROM VendorIndirect WHERE VendorCode = ? ORDER BY AltVendorName"));
    q.addBindValue(vendor);
    if (q.exec())
        while (q.next())
            cmbAltVendor->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    // addItem() makes the first entry of an empty combo box current, so the choice is taken back.
    // showInvoice() sets the stored party after this call.
    cmbAltVendor->setCurrentIndex(-1);
    listGrns(vendor);
}

// Each row shows the DC number and carries the GRN's PurchId as its data; the lines, the remarks
// and the receipt time are all fetched by that id.
void frmInvoicePurch::listGrns(int vendor)
{
    lstDcNo->clear();
    for (const InvoiceableGrn& g : invoiceableGrns(prod().dbconnection, vendor)) {
        auto* item = new QListWidgetItem(g.dcNo, lstDcNo);
        item->setData(Qt::UserRole, g.purchId);
    }
}

// Leaves the vendor, the invoice date, m_new and m_shown alone, so callers reset those they need
// to. Like loadVendors() it ends with m_loading false, and a caller that goes on loading must set
// the flag afterwards.
void frmInvoicePurch::clearScreen()
{
    m_loading = true;
    txtInvNo->clear();
    lstDcNo->clear();
    cmbAltVendor->clear();
    cmbCurrName->setCurrentIndex(-1);
    lblTodayVal->clear();
    lblRupees->clear();
    lblUnitGuide->hide();
    txtPackForwd->clear();
    txtInsurance->clear();
    txtOtherChrg->clear();
    // Qt does not let code uncheck the chosen button of an exclusive group. Exclusivity is lifted
    // for a moment so that neither VAT nor CST stays on.
    optVAT->setAutoExclusive(false);
    optCST->setAutoExclusive(false);
    optVAT->setChecked(false);
    optCST->setChecked(false);
    optVAT->setAutoExclusive(true);
    optCST->setAutoExclusive(true);
    txtPayTerm->clear();
    txtTotVal->clear();
    txtInvRem->clear();
    txtDcInvId->clear();
    emptyGrid();
    m_loading = false;
}

// Grid and m_lines are emptied together, because data row n belongs to entry n. A leftover entry
// would put the wrong item on each line drawn after it.
void frmInvoicePurch::emptyGrid()
{
    msflex->clearData();
    m_lines.clear();
}

// Locked for a stored invoice, which is known by its vendor and number: typedInvoice() takes both
// from m_shown then, and the GRNs it covers cannot be exchanged.
void frmInvoicePurch::setHeaderLocked(bool locked)
{
    for (QWidget* w : {static_cast<QWidget*>(cmbVendor), static_cast<QWidget*>(txtInvNo), static_cast<QWidget*>(dtpInvDate),
                       static_cast<QWidget*>(lstDcNo)})
        w->setEnabled(!locked);
}

// ---- rights and buttons ------------------------------------------------------------------------

void frmInvoicePurch::SetButtonsByRights()
{
    // With ViewNew a user may save only while the caption is that of a new invoice; ViewNewModify
    // adds changing, All adds deleting, and any other value leaves the three buttons off. While a
    // new invoice is open New and Delete are off whatever the rights. Caption and m_new must
    // therefore be set before the call.
    const int r = rightsValue();
    const bool saveCaption = cmdSave->text() == SaveCaption;
    bool n = false, s = false, d = false;
    if (r == rights::ViewNew) {
        n = true;
        s = saveCaption;
    } else if (r == rights::ViewNewModify) {
        n = s = true;
    } else if (r == rights::All) {
        n = s = d = true;
    }
    if (m_new)
        n = d = false;
    cmdNew->setEnabled(n);
    cmdSave->setEnabled(s);
    cmdDelete->setEnabled(d);
}

// Asked by the handlers besides the state of the buttons, since cmdNew_Click() is also run from
// code, without a press of the button.
bool frmInvoicePurch::rightsAllow(bool adding) const
{
    const int r = rightsValue();
    return adding ? (r == rights::ViewNew || r == rights::ViewNewModify || r == rights::All)
                  : (r == rights::ViewNewModify || r == rights::All);
}

// ---- browsing and showing ------------------------------------------------------------------------

bool frmInvoicePurch::readBrowse(QList<BrowseRow>* out, QString* error)
{
    QSqlQuery q(prod().dbconnection);
    // Each Purchase row with an invoice number is a row of the list, so an invoice over three GRNs
    // appears three times. The order by number leaves out invoices numbered nil in any case of
    // letters; the order by PurchId keeps them.
    q.prepare(m_browseByNumber ? QStringLiteral("SELECT PurchId, VendorCode, InvNo FROM Purchase WHERE InvNo IS NOT NULL "
                                                "AND lower(trim(InvNo)) <> 'nil' ORDER BY InvNo, PurchId")
                               : QStringLiteral("SELECT PurchId, VendorCode, InvNo FROM Purchase WHERE InvNo IS NOT NULL ORDER BY PurchId"));
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next())
        out->append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed()});
    return true;
}

void frmInvoicePurch::openBrowse(bool afterSave)
{
    // Set before the read because readBrowse() picks its query by it. It stays set, so the browse
    // buttons go on in the same order until the list is opened anew.
    m_browseByNumber = afterSave;
    m_browse.standAt(-1);
    if (!m_browse.read())
        errorTail(QStringLiteral("The invoices could not be read"), -1);
}

void frmInvoicePurch::moveTo(int pos)
{
    // A position outside the list, as an empty list gives, changes nothing and leaves the screen
    // as it is.
    if (pos < 0 || pos >= m_browse.size())
        return;
    m_browse.standAt(pos);
    showInvoice(m_browse.at(pos).purchId);
}

// The browse buttons read the invoices again (in the order last read) when pressed:
// another workstation may have stored or deleted invoices since. Next and Previous
// go to another invoice, wrapping.
void frmInvoicePurch::browse(BrowseMove move)
{
    // Three outcomes are told apart: a failed read, a list that has become empty, given as a
    // negative index, and a row to show.
    const auto step = m_browse.move(move);
    if (step.failed)
        prod().reportReadFailure(step.error);  // the invoice shown stays
    else if (step.index < 0)
        showListEmptied();
    else
        moveTo(step.index);
}

void frmInvoicePurch::cmdMoveFirst_Click() { browse(BrowseMove::First); }
void frmInvoicePurch::cmdMoveLast_Click() { browse(BrowseMove::Last); }
void frmInvoicePurch::cmdMoveNext_Click() { browse(BrowseMove::Next); }
void frmInvoicePurch::cmdMovePrevious_Click() { browse(BrowseMove::Previous); }

// Fills the screen from a stored invoice. If the header cannot be read it returns false before a
// control is touched. Vendor list and clearScreen() come before m_loading is set because both end
// by clearing the flag; from then on it holds until the last line is in.
bool frmInvoicePurch::showInvoice(int purchId)
{
    clsProd& p = prod();
    PurchInvoiceHeader h;
    // The invoice's stamps before what is shown of it (its header read again after
    // them): one changed meanwhile is refused at Modify and Delete, never taken as the
    // one shown.
    bool ok = true;
    ShownInvoice shown;
    if (readPurchaseInvoiceHeader(p.dbconnection, purchId, &h))
        shown = shownPurchaseInvoice(p.dbconnection, h.vendorCode, h.invNo, &ok);
    if (!readPurchaseInvoiceHeader(p.dbconnection, purchId, &h)) {
        errorTail(QStringLiteral("The invoice could not be read"), -1);
        return false;
    }
    m_new = false;
    msflex->hideEditor();
    loadVendors(false);
    setHeaderLocked(true);
    clearScreen();
    m_loading = true;
    const int vi = cmbVendor->findData(h.vendorCode);
    cmbVendor->setCurrentIndex(vi);
    // An inactive vendor is not in the list, so its name is fetched and put in as plain text.
    // vendorCode() gives 0 for such a name, which is why work on a stored invoice goes by
    // m_shown.partyId.
    if (vi < 0)
        cmbVendor->setEditText(p.Retrieve_Name(QStringLiteral("SELECT VendorName FROM Vendor WHERE VendorCode = ?"), {h.vendorCode}).trimmed());
    fillVendorLists(h.vendorCode);
    cmbAltVendor->setCurrentIndex(cmbAltVendor->findData(h.altVendorCode));
    txtInvNo->setText(h.invNo);
    txtPackForwd->setText(h.packForwd.toPlainString());
    txtInsurance->setText(h.insurance.toPlainString());
    txtOtherChrg->setText(h.otherCharges.toPlainString());
    (h.vat ? optVAT : optCST)->setChecked(true);
    // An invoice stored without a currency is shown in rupees, found by id or, failing that, by
    // name. A stored currency that is no longer listed leaves the box without a choice, and
    // checkBeforeWrite() then asks for one.
    const int curr = h.currId > 0 ? h.currId : rupeesCurrencyId(p.dbconnection);
    int ci = cmbCurrName->findData(curr);
    if (ci < 0 && h.currId <= 0)
        ci = cmbCurrName->findText(QStringLiteral("RUPEES"), Qt::MatchFixedString);
    cmbCurrName->setCurrentIndex(ci);
    // The date box cuts a date to its maximum, so the limit is raised first. Otherwise an invoice
    // dated two days past the limit would show the limit's date instead of its own.
    dtpInvDate->setMaximumDate(std::max(dtpInvDate->maximumDate(), h.invDate));
    dtpInvDate->setDate(h.invDate);
    txtPayTerm->setText(h.payTerm);
    txtInvRem->setPlainText(h.remark);
    txtDcInvId->setText(QString::number(purchId));
    m_shown = shown;
    // The vendor and number shown name the invoice even where its GRNs could not be read.
    m_shown.partyId = h.vendorCode;
    m_shown.invNo = h.invNo;
    const QList<PurchInvoiceGridLine> lines = savedInvoiceLines(p.dbconnection, h.vendorCode, h.invNo, &ok);
    for (const PurchInvoiceGridLine& l : lines)
        addGridLine(l);
    // The total shown is what the lines and boxes give, as Save would store it, not
    // the figure stored: a bill an earlier release stored with a charge below 0
    // states its total as its boxes give it. Its value in rupees at the rate stored
    // with it; nothing for rupees.
    const Money total = lines.isEmpty() ? h.total : typedFigures().total;
    // Written directly and not through PurchaseInvoiceTotal(), which would go on to value the
    // invoice at the currency's present rate.
    txtTotVal->setText(total.isValid() ? total.toString(2) : QString());
    if (!PoDefaults::isRupees(cmbCurrName->currentText())) {
        // With a total of 100.00 and a stored rate of 83.5 the labels read Rs. 83.50 and 8350.00.
        const Decimal rupees = total * h.todayVal;
        lblTodayVal->setText(QStringLiteral("Rs. ") + h.todayVal.toString(2));
        lblRupees->setText(QStringLiteral(" VALUE IN RUPEES: ") + (rupees.isValid() ? rupees.toString(2) : QString()));
    }
    m_loading = false;
    // Changed before SetButtonsByRights() reads it; with the old caption a user who may only add
    // would keep Save enabled on a stored invoice.
    cmdSave->setText(ModifyCaption);
    lblEOU->show();
    lblCreditNote->show();
    cmdNew->setEnabled(true);
    SetButtonsByRights();
    refreshCorrespondenceLabel(true);
    // A failed read and an invoice without lines get different messages. In both cases the header
    // stays on the screen and the result is true, as false tells onLoad() that nothing was shown
    // and the vendors are still to be read.
    if (!ok)
        errorTail(QStringLiteral("The invoice's lines could not be read"), -1);
    else if (lines.isEmpty())
        msgStop(QStringLiteral("Details Not found."), windowTitle());
    return true;
}

// Adds the line to m_lines and to the grid in one go, which keeps entry and row in step. The
// amount is left empty and worked out from the row, so the packing percentage must be in its box
// before the first line is added.
void frmInvoicePurch::addGridLine(const PurchInvoiceGridLine& l)
{
    m_lines << l;
    const int r = msflex->addRow({QString::number(l.purchId), l.dcNo, slText(l.slNo), l.particulars, l.qty, l.rate, l.discount,
                                  l.excise, l.cess, l.higherCess, l.tax, QString()});
    PurchaseLineAmount(r);
}

// ---- figures -------------------------------------------------------------------------------------

void frmInvoicePurch::PurchaseLineAmount(int row)
{
    // Cell changes pass their row on unchecked, so a row outside the data is dropped here.
    if (row < msflex->firstDataRow() || row > msflex->lastRow())
        return;
    const PurchaseInvoiceLine line{msflex->decimalAt(row, ColQty),     msflex->decimalAt(row, ColRate),
                                   msflex->decimalAt(row, ColDisc),    msflex->decimalAt(row, ColExcise),
                                   msflex->decimalAt(row, ColCess),    msflex->decimalAt(row, ColHCess),
                                   msflex->decimalAt(row, ColTax)};
    // The velto:: prefix is needed because the method hides the free function of the same name. An
    // amount that cannot be worked out leaves the cell empty.
    const PurchaseLineFigures f = velto::PurchaseLineAmount(line, parseNumber(txtPackForwd->text()));
    msflex->setTextMatrix(row, ColAmount, f.amount.isValid() ? f.amount.toString(2) : QString());
}

// Works from the text in the grid and the boxes and changes neither, so showInvoice() can take the
// total without touching the rupee labels. The seven figures of a line must stay in this order:
// quantity, rate, discount, excise, cess, higher cess, tax.
PurchaseInvoiceFigures frmInvoicePurch::typedFigures() const
{
    PurchaseInvoiceInput in;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        in.lines.append({msflex->decimalAt(r, ColQty), msflex->decimalAt(r, ColRate), msflex->decimalAt(r, ColDisc),
                         msflex->decimalAt(r, ColExcise), msflex->decimalAt(r, ColCess), msflex->decimalAt(r, ColHCess),
                         msflex->decimalAt(r, ColTax)});
    in.packForwardPercent = parseNumber(txtPackForwd->text());
    in.insurancePercent = parseNumber(txtInsurance->text());
    in.otherCharges = parseNumber(txtOtherChrg->text());
    in.roundOff = m_roffPurch;
    return velto::PurchaseInvoiceTotal(in);
}

// Overwrites whatever the total box holds, a figure typed by hand included, and then brings the
// rupee value into line. A total that cannot be worked out empties the box.
void frmInvoicePurch::PurchaseInvoiceTotal()
{
    const PurchaseInvoiceFigures f = typedFigures();
    txtTotVal->setText(f.total.isValid() ? f.total.toString(2) : QString());
    ShowInvoiceRupeeValue();
}

// Goes by the total as it stands in the box, typed or computed. Rupees, no currency chosen and a
// currency without a rate all leave the two labels empty. For a total of 250.00 at a rate of 80
// they read Rs. 80.00 and 20000.00.
void frmInvoicePurch::ShowInvoiceRupeeValue()
{
    const QString name = cmbCurrName->currentText().trimmed();
    if (cmbCurrName->currentIndex() < 0 || PoDefaults::isRupees(name)) {
        lblTodayVal->clear();
        lblRupees->clear();
        return;
    }
    const std::optional<Decimal> rate = purchaseInvoiceTodayVal(prod().dbconnection, cmbCurrName->currentData().toInt());
    if (!rate) {
        lblTodayVal->clear();
        lblRupees->clear();
        return;
    }
    lblTodayVal->setText(QStringLiteral("Rs. ") + rate->toString(2));
    const Decimal value = parseNumber(txtTotVal->text()) * *rate;
    lblRupees->setText(QStringLiteral(" VALUE IN RUPEES: ") + (value.isValid() ? value.toString(2) : QString()));
}

// Shows the item's code and unit beside the grid while its rate or discount is typed; opening
// another column leaves the guide as it was. The line is looked up by GRN and line number
// together, because an invoice may hold lines of several GRNs.
void frmInvoicePurch::onCellOpened(int row, int col)
{
    if (col != ColRate && col != ColDisc)
        return;
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT i.ItemCode, i.MeasureUnit FROM PurchaseSub s JOIN Item i ON i.ItemId = s.ItemId "
                             "WHERE s.PurchId = ? AND s.SlNo = ?"));
    q.addBindValue(msflex->TextMatrix(row, ColPurchId).toInt());
    q.addBindValue(msflex->TextMatrix(row, ColSlNo).toDouble());
    if (q.exec() && q.next()) {
        lblUnitGuide->setItem(q.value(0).toString(), q.value(1).toString());
        lblUnitGuide->show();
    } else {
        lblUnitGuide->hide();
    }
}

// ---- New, vendor and GRNs ---------------------------------------------------------------------------

bool frmInvoicePurch::cmdNew_Click()
{
    // Returns false with the screen untouched if the rights or the disabled button forbid a new
    // invoice.
    if (!rightsAllow(true) || !cmdNew->isEnabled())
        return false;
    // Mode and caption are settled before SetButtonsByRights(), which reads both.
    m_new = true;
    m_browse.standAt(-1);
    restoreNewDocumentState();
    // Emptied before the vendors are read, as loadVendors() puts back the text it finds.
    cmbVendor->setEditText(QString());
    loadVendors(true);
    cmdSave->setText(SaveCaption);
    lblEOU->hide();
    lblCreditNote->hide();
    SetButtonsByRights();
    clearScreen();
    cmbVendor->setCurrentIndex(-1);
    m_shown = {};
    refreshCorrespondenceLabel(false);
    // An invoice shown earlier may have raised the limit to its own date; a new one goes back to
    // today at the latest.
    dtpInvDate->setMaximumDate(Clock::today());
    dtpInvDate->setDate(Clock::today());
    dtpRecDate->setMaximumDateTime(Clock::now());
    cmbVendor->setFocus();
    return true;
}

// Choosing a vendor drops what was entered so far, since the lines, charges and other party belong
// to the vendor before. Then the lists of the chosen one are filled.
void frmInvoicePurch::cmbVendor_Click()
{
    if (m_loading || !cmbVendor->isEnabled())
        return;
    const int vendor = vendorCode();
    if (vendor <= 0) {
        msgStop(QStringLiteral("select a vendor First ....."), windowTitle());
        return;
    }
    // Selecting by code replaces a name typed in other letters with the listed one and gives the
    // box a proper index.
    cmbVendor->setCurrentIndex(cmbVendor->findData(vendor));
    clearScreen();
    fillVendorLists(vendor);
}

// Builds the grid anew from all the GRNs selected, not just the one clicked. Each change of the
// selection therefore discards the rates typed on the lines, and the charges, tax, payment terms
// and date go back to their starting values.
void frmInvoicePurch::lstDcNo_Click()
{
    if (!lstDcNo->isEnabled())
        return;
    QListWidgetItem* current = lstDcNo->currentItem();
    if (!current) {
        msgInfo(QStringLiteral("Select  DC(s) from the List!"), windowTitle());
        return;
    }
    const int vendor = vendorCode();
    QSqlDatabase db = prod().dbconnection;
    // Keeps the handlers quiet while boxes and rows are replaced. The total is worked out once,
    // after the flag is cleared and all the lines are in.
    m_loading = true;
    msflex->hideEditor();
    emptyGrid();
    // The charges of the vendor's latest invoice; the date back to today.
    const PurchInvoiceHeaderDefaults h = purchaseInvoiceHeaderDefaults(db, vendor);
    txtPackForwd->setText(h.packForwd);
    txtInsurance->setText(h.insurance);
    txtOtherChrg->setText(h.otherCharges);
    // The default may be neither VAT nor CST, and then both buttons have to go off, which needs
    // the same lifting of exclusivity as in clearScreen().
    optVAT->setAutoExclusive(false);
    optCST->setAutoExclusive(false);
    optVAT->setChecked(h.tax == PurchInvoiceHeaderDefaults::Tax::Vat);
    optCST->setChecked(h.tax == PurchInvoiceHeaderDefaults::Tax::Cst);
    optVAT->setAutoExclusive(true);
    optCST->setAutoExclusive(true);
    txtPayTerm->clear();
    dtpInvDate->setDate(Clock::today());
    // The list's current row alone decides the currency for the whole invoice.
    cmbCurrName->setCurrentIndex(cmbCurrName->findData(DefaultPurchaseInvoiceCurrency(db, vendor, current->data(Qt::UserRole).toInt())));
    bool ok = true;
    // Goes through the list from the top. The lines of the selected GRNs add up in the grid, while
    // remarks, receipt time and id are overwritten on each pass: with GRNs 11 and 14 selected in
    // that order, txtDcInvId ends as 14 and the remarks are those of 14.
    for (int i = 0; i < lstDcNo->count(); ++i) {
        QListWidgetItem* item = lstDcNo->item(i);
        if (!item->isSelected())
            continue;
        const int grn = item->data(Qt::UserRole).toInt();
        txtInvRem->setPlainText(prod().Retrieve_Name(QStringLiteral("SELECT Remark FROM Purchase WHERE PurchId = ?"), {grn}).trimmed());
        const QVariant rec = prod().Retrieve_Id(QStringLiteral("SELECT recdate FROM Purchase WHERE PurchId = ?"), {grn});
        // The pattern takes exactly 19 characters, so fractions of a second are cut off first. A
        // value in another form, a date without a time for one, does not parse, and the present
        // moment is used instead.
        const QDateTime when = QDateTime::fromString(rec.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        dtpRecDate->setDateTime(when.isValid() ? when : Clock::now());
        for (const PurchInvoiceGridLine& l : drawGrnLines(db, vendor, grn, &ok))
            addGridLine(l);
        txtDcInvId->setText(QString::number(grn));
    }
    m_loading = false;
    if (!ok)
        errorTail(QStringLiteral("The GRN's lines could not be read"), -1);
    PurchaseInvoiceTotal();
}

// A save refused because a GRN changed meanwhile: for a new invoice the vendor's GRNs
// listed again (one given to another vendor or invoiced meanwhile is gone, the others
// stay chosen), and the lines of the chosen GRNs, or of the shown invoice, as they
// stand now; the figures typed on each line that still holds its item kept, the
// total worked out again and the editor on the first line that changed.
void frmInvoicePurch::showGrnLinesAgain()
{
    const sourcegrid::Columns cols{ColPurchId, ColSlNo, ColQty, {ColRate, ColDisc, ColExcise, ColCess, ColHCess, ColTax}};
    // Looks into m_lines at the time of each call, so the same function gives the old items while
    // the typed figures are collected and the new ones once the grid is refilled.
    const sourcegrid::ItemOf itemOf = [this](int row) { return m_lines.value(row - msflex->firstDataRow()).itemId; };
    // Must come before emptyGrid(), which wipes the cells and the items these figures are matched
    // by.
    const sourcegrid::TypedLines before = sourcegrid::typedLines(*msflex, cols, itemOf);
    QSqlDatabase db = prod().dbconnection;
    bool ok = true;
    QList<PurchInvoiceGridLine> lines;
    if (m_new) {
        const int vendor = vendorCode();
        const QList<int> chosen = sourcegrid::listAgain(*lstDcNo, [&] { listGrns(vendor); });
        for (int grn : chosen)
            lines += drawGrnLines(db, vendor, grn, &ok);
        // The last chosen GRN gives the id, as in lstDcNo_Click(); if none is left the box is
        // emptied.
        txtDcInvId->setText(chosen.isEmpty() ? QString() : QString::number(chosen.last()));
    } else {
        lines = savedInvoiceLines(db, m_shown.partyId, m_shown.invNo, &ok);
    }
    // Checked before the grid is cleared, so after a failed read the old rows and the figures
    // typed on them are still there.
    if (!ok) {
        errorTail(QStringLiteral("The GRN's lines could not be read"), -1);
        return;
    }
    m_loading = true;
    msflex->hideEditor();
    emptyGrid();
    for (const PurchInvoiceGridLine& l : lines)
        addGridLine(l);
    const int changed = sourcegrid::keepTyped(*msflex, cols, itemOf, before, [this](int row) { PurchaseLineAmount(row); });
    m_loading = false;
    PurchaseInvoiceTotal();
    // A negative row means that no line changed, and then no cell is opened.
    if (changed >= 0)
        msflex->openCell(changed, ColRate);
}

// ---- Save, Modify and Delete ------------------------------------------------------------------------

QList<int> frmInvoicePurch::gridGrns() const
{
    // Gives each GRN once, in the order of its first row: rows of GRN 7, 7, 9 and 7 give 7 and 9.
    // Rows without a usable id are passed over.
    QList<int> ids;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const int id = msflex->TextMatrix(r, ColPurchId).toInt();
        if (id > 0 && !ids.contains(id))
            ids << id;
    }
    return ids;
}

// Goes through the checks in turn, tells the clerk about the first that fails and, where it can,
// puts the cursor on the spot; true means all passed. It reads the total box and the cells as they
// are, so the editor must be closed and the total worked out beforehand, as cmdSave_Click() does.
bool frmInvoicePurch::checkBeforeWrite(bool adding)
{
    const QString t = windowTitle();
    QSqlDatabase db = prod().dbconnection;
    // Money paid against any GRN of the invoice (for a new one: its uninvoiced GRNs pass).
    QList<int> covered = gridGrns();
    // A stored invoice may cover a GRN that has no line in the grid, so the ids kept when it was
    // shown are added to those found there.
    if (!adding)
        for (int id : m_shown.ids)
            if (!covered.contains(id))
                covered << id;
    if (CashFlowLock(db, GrnRows, covered)) {
        msgStop(PurchInvCashFlowText, t);
        return false;
    }
    if ((adding ? vendorCode() : m_shown.partyId) <= 0) {
        msgStop(QStringLiteral("Select a vendor Name....."), t);
        return false;
    }
    if (txtInvNo->text().trimmed().isEmpty()) {
        msgStop(QStringLiteral("Enter the Invoice Number ....."), t);
        txtInvNo->setFocus();
        return false;
    }
    if (adding && !lstDcNo->currentItem()) {
        msgStop(QStringLiteral("Select atleast One DC..... "), t);
        return false;
    }
    if (cmbCurrName->findText(cmbCurrName->currentText(), Qt::MatchFixedString) < 0 || cmbCurrName->currentIndex() < 0) {
        msgBox(QStringLiteral("Please Select an existing Currency Name...."), MsgButtons::Ok, MsgIcon::Question, t);
        return false;
    }
    // Before the total: a charge below 0 may be what brings it to 0.
    if (const std::optional<DocOutcome> charge = purchaseChargeBelowZero(typedInvoice(adding))) {
        msgStop(charge->text, t);
        focusCharge(*charge);
        return false;
    }
    const Decimal total = parseNumber(txtTotVal->text());
    if (!total.isValid() || total.isZero()) {
        msgStop(PurchInvValueText, t);
        txtTotVal->setFocus();
        return false;
    }
    if (!msflex->hasDataRows()) {
        msgStop(PurchInvNoLinesText, t);
        lstDcNo->setFocus();
        return false;
    }
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const Decimal rate = msflex->decimalAt(r, ColRate);
        if (!rate.isValid() || rate.isZero()) {
            msgStop(PurchInvRateText, t);
            msflex->openCell(r, ColRate);
            return false;
        }
    }
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        if (!discountInRange(msflex->decimalAt(r, ColDisc))) {
            msgStop(DiscountRangeText, t);
            msflex->openCell(r, ColDisc);
            return false;
        }
    }
    if (adding) {
        bool ok = true;
        // Only a new invoice is checked, since the number of a stored one is locked. A true result
        // stops the save either way, and ok tells a number already taken from numbers that could
        // not be read.
        if (CheckPurchaseInvoiceNo(db, vendorCode(), txtInvNo->text(), txtDcInvId->text().toInt(), &ok)) {
            msgStop(ok ? PurchInvNoTakenText : QStringLiteral("The vendor's invoice numbers could not be read."), t);
            txtInvNo->setFocus();
            return false;
        }
    }
    return true;
}

// Stores the invoice and returns true only when that went through. The open cell is closed and the
// total worked out first, so a total typed by hand is replaced before the checks look at it.
bool frmInvoicePurch::cmdSave_Click()
{
    const bool adding = cmdSave->text() == SaveCaption;
    if (!cmdSave->isEnabled() || !rightsAllow(adding))
        return false;
    msflex->hideEditor();
    PurchaseInvoiceTotal();
    if (lockRefuses())
        return false;
    if (!checkBeforeWrite(adding))
        return false;
    if (!msgYesNo(adding ? QStringLiteral("Are You Sure To Save?") : QStringLiteral("Are You Sure To Modify?"), windowTitle()))
        return false;

    const DocOutcome o = SavePurchaseInvoice(prod().dbconnection, typedInvoice(adding), adding);
    if (o.refusedToUser()) {
        msgStop(o.text, windowTitle());
        if (o.field == QLatin1String("number") && txtInvNo->isEnabled())
            txtInvNo->setFocus();
        else if (sourceLinesChanged(o))
            showGrnLinesAgain();
        else if (!focusCharge(o) && o.line >= 0)
            msflex->openCell(msflex->firstDataRow() + o.line, o.field == QLatin1String("discount") ? ColDisc : ColRate);
        return false;
    }
    // For any other failure the screen keeps all that was typed, so the save can be tried again.
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop((adding ? QStringLiteral("The invoice was not saved.") : QStringLiteral("The invoice was not modified."))
                    + QStringLiteral("\n") + o.text,
                windowTitle());
        return false;
    }
    msgInfo(QStringLiteral("Record Stored successfully ."), windowTitle());
    // Back to browsing, on the invoice just stored.
    openBrowse(true);
    // The last row stands in if the stored invoice is not in the list. That happens with one
    // numbered nil, which the order by number leaves out.
    int pos = m_browse.last();
    for (int i = 0; i < m_browse.size(); ++i)
        if (m_browse.at(i).purchId == o.key)
            pos = i;
    moveTo(pos);
    return true;
}

// Collects the form for the save and for the check on charges. On Modify the vendor and number
// come from m_shown, not from the boxes, and m_shown goes along as own so that the invoice can be
// compared with what was on the screen.
PurchInvoiceData frmInvoicePurch::typedInvoice(bool adding) const
{
    PurchInvoiceData d;
    d.vendorCode = adding ? vendorCode() : m_shown.partyId;
    d.altVendorCode = cmbAltVendor->currentIndex() >= 0 ? cmbAltVendor->currentData().toInt() : 0;
    d.invNo = adding ? txtInvNo->text() : m_shown.invNo;
    d.invDate = dtpInvDate->date();
    chargeboxes::read(*this, d, purchaseInvoiceCharges());
    d.payTerm = txtPayTerm->text();
    d.vat = optVAT->isChecked();
    d.currId = cmbCurrName->currentData().toInt();
    d.remark = txtInvRem->toPlainText();
    d.roundOff = m_roffPurch;
    d.drawnAt = dtpRecDate->dateTime();
    if (!adding)
        d.own = m_shown;
    // Grid row r belongs to entry r - firstDataRow() of m_lines, and value() gives a default line
    // for an index past its end. The lines keep the grid's order, so a line number in a refusal
    // leads back to the same row.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        PurchInvoiceSaveLine l;
        l.purchId = msflex->TextMatrix(r, ColPurchId).toInt();
        l.dcNo = msflex->TextMatrix(r, ColDcNo).trimmed();
        l.slNo = msflex->TextMatrix(r, ColSlNo).toDouble();
        // The line as the clerk saw it: its item and its accepted quantity shown.
        l.itemId = m_lines.value(r - msflex->firstDataRow()).itemId;
        l.qty = parseNumber(msflex->TextMatrix(r, ColQty));
        l.rate = msflex->decimalAt(r, ColRate);
        l.discount = msflex->decimalAt(r, ColDisc);
        chargeboxes::readLine(*msflex, r, l, purchaseLineTaxes());
        d.lines << l;
    }
    return d;
}

// Returns false when the refusal names no tax column or charge box that can be found;
// cmdSave_Click() then opens the line's discount or rate cell instead.
bool frmInvoicePurch::focusCharge(const DocOutcome& refusal)
{
    // A line's duty or tax in its cell, the column its list heads it by.
    if (refusal.line >= 0) {
        const int col = chargeboxes::column(*msflex, chargeBoxName(purchaseLineTaxes(), refusal.field));
        if (col < 0)
            return false;
        msflex->openCell(msflex->firstDataRow() + refusal.line, col);
        return true;
    }
    QLineEdit* box = chargeboxes::box(*this, purchaseInvoiceCharges(), refusal.field);
    if (box)
        box->setFocus();
    return box != nullptr;
}

// Works only on a stored invoice and only with full rights; true means it was deleted.
bool frmInvoicePurch::cmdDelete_Click()
{
    if (m_new || !cmdDelete->isEnabled() || rightsValue() != rights::All || m_shown.invNo.isEmpty())
        return false;
    msflex->hideEditor();
    if (lockRefuses())
        return false;
    QSqlDatabase db = prod().dbconnection;
    // Every GRN of the invoice is checked, whichever of its rows is shown.
    const QString refusal = purchaseInvoiceDeleteRefusal(db, m_shown.ids);
    // Asked before the confirmation, so the clerk is not made to confirm a deletion that cannot go
    // ahead.
    if (!refusal.isEmpty()) {
        msgStop(refusal, windowTitle());
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To DELETE this INVOICE ? "), windowTitle()))
        return false;
    const DocOutcome o = DeletePurchaseInvoice(db, m_shown);
    if (o.refusedToUser()) {
        msgStop(o.text, windowTitle());
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The invoice was not deleted.\n") + o.text, windowTitle());
        return false;
    }
    clearScreen();
    // From here on nothing of the deleted invoice may be handed on: Delete, Credit Note and EOU
    // all do nothing while the number in m_shown is empty.
    m_shown = {};
    openBrowse(false);
    if (m_browse.isEmpty()) {
        // Enabled first because cmdNew_Click() does nothing while its button is off.
        cmdNew->setEnabled(true);
        cmdNew_Click();
    } else {
        moveTo(m_browse.last());
    }
    msgBox(QStringLiteral("Records Deleted"), MsgButtons::Ok, MsgIcon::None, windowTitle());
    return true;
}

// ---- search and popups -----------------------------------------------------------------------------

void frmInvoicePurch::lblGO_Click()
{
    // Searches within the vendor named in the box. The name is taken before the list is read
    // again, and it is looked up in the Vendor table and not in the list, so an invoice of an
    // inactive vendor is found too.
    const QString vendorName = cmbVendor->currentText().trimmed();
    const QString no = txtGO->text().trimmed();
    loadVendors(false);
    const int vendor = prod()
                           .Retrieve_Id(QStringLiteral("SELECT VendorCode FROM Vendor WHERE VendorName = ? ORDER BY VendorCode"),
                                        {vendorName})
                           .toInt();
    // Upper and lower case count as the same, as do spaces around the stored number. For an
    // invoice over several GRNs the lowest PurchId comes first. An empty number or an unknown
    // vendor skips the query and ends in the message below.
    const int purchId =
        no.isEmpty() || vendor <= 0
            ? 0
            : prod()
                  .Retrieve_Id(QStringLiteral("SELECT PurchId FROM Purchase WHERE VendorCode = ? AND trim(InvNo) = ? COLLATE NOCASE "
                                              "ORDER BY PurchId"),
                               {vendor, no})
                  .toInt();
    if (purchId <= 0) {
        cmbVendor->setEditText(vendorName);
        msgInfo(QStringLiteral(" NO Inv No.(Inwards) exists with this No.\nSelect the correct vendor name matching the Inv no. to "
                               "display the expected Data..."),
                windowTitle());
        return;
    }
    // Shown as browsing shows it; the browse position stays.
    showInvoice(purchId);
}

void frmInvoicePurch::lblCreditNote_Click()
{
    // Only a saved invoice takes a credit note.
    if (m_new || m_shown.invNo.isEmpty())
        return;
    // The link shows whatever the user's rights; the right read in onLoad() is tested only at the
    // click.
    if (m_crDbNote == 0) {
        msgStop(QStringLiteral("You don't have rights to enter this Credit Note!!! Contact your Administrator!!!"), windowTitle());
        return;
    }
    // The opener is set from outside this class. As long as none is set a click does nothing.
    if (handover::purchaseCreditNoteOpener())
        handover::purchaseCreditNoteOpener()(*this, this);
}

void frmInvoicePurch::lblEOU_Click()
{
    if (m_new || m_shown.invNo.isEmpty())
        return;
    // Comparing neighbours is enough, since rows of more than one GRN must differ somewhere from
    // one row to the next: 7, 7, 9 is stopped at the third row. A single line passes.
    for (int r = msflex->firstDataRow() + 1; r <= msflex->lastRow(); ++r) {
        if (msflex->TextMatrix(r, ColPurchId) != msflex->TextMatrix(r - 1, ColPurchId)) {
            msgStop(QStringLiteral("Since More than one GRN involved in this Invoice, you cannot add EOU Details to this Invoice !!!"),
                    windowTitle());
            return;
        }
    }
    if (handover::invoiceEouOpener())
        handover::invoiceEouOpener()(*this, 1, this);
}

// Gives 0 while the box is empty, as it is before a GRN is chosen for a new invoice.
int frmInvoicePurch::invoicePurchId() const { return txtDcInvId->text().toInt(); }
// For a stored invoice the code kept in m_shown is used, because the list may not hold its vendor
// any more.
int frmInvoicePurch::invoiceVendorCode() const { return m_new ? vendorCode() : m_shown.partyId; }
QString frmInvoicePurch::invoiceVendorName() const { return cmbVendor->currentText().trimmed(); }
QString frmInvoicePurch::invoiceNo() const { return txtInvNo->text().trimmed(); }
QDate frmInvoicePurch::invoiceDate() const { return dtpInvDate->date(); }

// One entry for each grid row in the grid's order, with line number, particulars and quantity as
// the text shown and the GRN's id as a number. Without lines the list is empty.
QList<handover::PurchaseInvoiceSource::Line> frmInvoicePurch::invoiceLines() const
{
    QList<Line> out;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        out.append({msflex->TextMatrix(r, ColPurchId).toInt(), msflex->TextMatrix(r, ColSlNo),
                    msflex->TextMatrix(r, ColParticulars), msflex->TextMatrix(r, ColQty)});
    return out;
}

// Empty for a new invoice, whose number is not stored yet and can still be changed.
QString frmInvoicePurch::correspondenceKey() const { return m_new ? QString() : m_shown.invNo; }

} // namespace velto
