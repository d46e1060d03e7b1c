/*
 * Drives an order screen: browsing stored orders, entering, modifying, cancelling, deleting and
 * printing them, and keeping the value box in step with the grid. A browse step goes through
 * moveTo to showPo, which fills the controls under m_loading, finds out whether the order has
 * draws and locks its saved lines; setPoButtons must follow to set the buttons. Save and Modify
 * share saveOrModify, which validates, asks, writes and shows the order again. The flags
 * m_newOrder, m_hasDraws, m_cancelled and m_unread are shared by these paths and decide what may
 * be edited or pressed. The constructor makes the common controls; addCurrency and the party box
 * have to be in place before connectOrderHandlers wires them.
 */
#include "documents/screens/orderscreen.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/itemmasterkey.h"
#include "core/ui/prodwidgets.h"
#include "documents/mfgpodefaults.h"
#include "documents/orderdraw.h"
#include "documents/orderrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace velto {

namespace {

// Written in front of the rate in lblTodayVal and looked for again by showRupeeValue, which cuts
// it off to get the rate back. Both uses must keep the same text.
const QString RsPrefix = QStringLiteral("Rs. ");
const QString RupeeCaption = QStringLiteral(" VALUE IN RUPEES: ");

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter; both count.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// One reading of figures for the whole screen: grid cells, the id box, the value box and the rate
// label all go through it.
Decimal cellNumber(const QString& text) { return CustomerOrders::entryNumber(text); }

} // namespace

// ---- control makers -----------------------------------------------------------------------

namespace orderui {

// Auto-default is switched off because inside a dialog Qt would let Enter in a field press such a
// button, while these screens use Enter to walk the fields.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A maxLength of 0 or less leaves Qt's own limit in place.
QLineEdit* box(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// Without a name the label gets no object name, as for the plain reminder texts.
QLabel* label(QWidget* parent, const QString& text, const char* name)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Sets no bounds; where a date may not lie in the future, setBoundedDate or clearSharedFields sets
// the maximum.
QDateEdit* dateBox(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// The box takes typed text, but NoInsert keeps that text out of the list. A typed name therefore
// need not match the current index, which is why comboId and costCentreOf look the text up.
QComboBox* combo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QCheckBox* tick(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

ClickableLabel* link(QWidget* parent, const QString& text, const char* name)
{
    return ClickableLabel::link(parent, name, text);
}

// Shows a date and allows nothing later than today, except that a stored later date stays allowed.
// With today 10/03, a date of 15/03 gives maximum 15/03 and shows 15/03; a date of 01/03 gives
// maximum 10/03 and shows 01/03; an invalid date shows today. The maximum is set first, since
// QDateEdit would otherwise pull a later date back to the old maximum.
void setBoundedDate(QDateEdit* d, const QDate& date)
{
    const QDate today = Clock::today();
    d->setMaximumDate(std::max(today, date.isValid() ? date : today));
    d->setDate(date.isValid() ? date : today);
}

// An invalid date becomes an empty text.
QString dmy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The type is tested before the cast, so any event of a filter can be passed in.
bool enterPressed(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Answers true even when the next control is disabled: the key is used up and the focus stays
// where it is.
bool enterInto(QWidget* next)
{
    if (next->isEnabled())
        next->setFocus();
    return true;
}

// Each pair reads "from this control to that one" and the first match wins. Null means the control
// is not part of the walk and the caller handles the key itself.
QWidget* nextOnEnter(const QObject* watched, std::initializer_list<std::pair<const QObject*, QWidget*>> walk)
{
    for (const auto& [from, to] : walk)
        if (from == watched)
            return to;
    return nullptr;
}

} // namespace orderui

using namespace orderui;

// ---- building ------------------------------------------------------------------------------

namespace {

// Fills in only the texts the configuration left empty. Purchase and subcontract orders are drawn
// by goods coming in, so they speak of receipts and "received"; the other kinds speak of
// deliveries and "sent". With orderWord "Work Order" the stale text of a subcontract order reads
// "Goods have been received against this work order ...".
OrderScreenConfig withKindTexts(OrderScreenConfig c)
{
    const bool placed = c.kind == OrderKind::Purchase || c.kind == OrderKind::SubContract;
    if (c.drawsWord.isEmpty())
        c.drawsWord = placed ? QStringLiteral("receipts") : QStringLiteral("deliveries");
    if (c.staleText.isEmpty())
        c.staleText = QStringLiteral("Goods have been %1 against this %2 from another workstation since it was shown, so it "
                                     "was not modified.\nThe order is shown again as it is now: make your changes once more.")
                          .arg(placed ? QStringLiteral("received") : QStringLiteral("sent"), c.orderWord.toLower());
    return c;
}

} // namespace

// Makes the controls but puts none of them in a layout; commandRow places the buttons and the
// search box. The currency controls are not made here and stay null unless addCurrency is called.
OrderScreen::OrderScreen(const OrderScreenConfig& config, QWidget* parent)
    : ScreenBase(config.formName, config.rightsColumn, parent), m_config(withKindTexts(config))
{
    setHelpPage(config.helpPage);
    setWindowTitle(config.caption);
    txtId = box(this, "txtId");
    txtId->setReadOnly(true);
    txtId->setMaximumWidth(80);
    txtPOno = box(this, "txtPOno", 50);
    keepFiguresInView(txtPOno, 8);
    dtpPODate = dateBox(this, "dtpPODate");
    dtpValidFrom = dateBox(this, "dtpValidFrom");
    dtpValidTo = dateBox(this, "dtpValidTo");
    chkIsOpenPO = tick(this, "chkIsOpenPO", QStringLiteral("Open PO"));
    chkIsSchPO = tick(this, "chkIsSchPO", QStringLiteral("Scheduled PO"));
    cmbCostCntr = combo(this, "cmbCostCntr");
    txtRem = new QPlainTextEdit(this);
    txtRem->setObjectName(QStringLiteral("txtRem"));
    txtRem->setTabChangesFocus(true);  // Tab goes on to the next box, never typed
    txtVal = box(this, "txtVal", 15);
    txtVal->setMaximumWidth(130);
    txtVal->setAlignment(Qt::AlignRight);
    keepFigureWhole(txtVal, Figure::Amount);
    txtVal->setToolTip(QStringLiteral("Double Click the box to obtain value from the system"));
    imgCancel = label(this, QStringLiteral("CANCELLED"), "imgCancel");
    imgCancel->setStyleSheet(QStringLiteral("color: #c00000; border: 2px solid #c00000; font-weight: bold; padding: 2px 8px;"));
    imgCancel->hide();

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setMinimumHeight(190);
    // Both lists start hidden and serve the grid: setupOrderGrid ties this one to the code column
    // and lstMeasure to the unit column.
    lstItemCode = new QListWidget(this);
    lstItemCode->setObjectName(QStringLiteral("lstItemCode"));
    lstItemCode->setContextMenuPolicy(Qt::CustomContextMenu);
    lstItemCode->hide();
    lstMeasure = new QListWidget(this);
    lstMeasure->setObjectName(QStringLiteral("lstMeasure"));
    lstMeasure->setToolTip(QStringLiteral("Double Click to Select a Measurement Unit"));
    lstMeasure->hide();

    txtGO = box(this, "txtGO", 50);
    txtGO->setMaximumWidth(130);
    // The order number boxes keep a number with its year in view however narrow the window.
    keepFiguresInView(txtGO, 8);
    lblGO = link(this, QStringLiteral("GO"), "lblGO");
    cmdNew = button(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdModify = button(this, "cmdModify", QStringLiteral("&Modify"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdPrint = button(this, "cmdPrint", QStringLiteral("&Print"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&Close"));
    cmdMoveFirst = button(this, "cmdMoveFirst", QStringLiteral("|<<"));
    cmdMovePrevious = button(this, "cmdMovePrevious", QStringLiteral("<<"));
    cmdMoveNext = button(this, "cmdMoveNext", QStringLiteral(">>"));
    cmdMoveLast = button(this, "cmdMoveLast", QStringLiteral(">>|"));
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        b->setMaximumWidth(44);
}

OrderScreen::~OrderScreen() = default;

QLineEdit* OrderScreen::txtEdit() const { return msflex->editor(); }

// Read from the session at each call, so a message box carries the text current at that moment.
QString OrderScreen::title() const { return session().msgtxt; }

// Called only for a screen with a currency. The other methods take a null cmbCurrName as "no
// currency here", and the two labels are made together with it, so that one test covers them as
// well. It has to run before connectOrderHandlers, or choosing a currency would not refresh the
// rupee value.
void OrderScreen::addCurrency(QWidget* parent)
{
    cmbCurrName = combo(parent, "cmbCurrName");
    lblTodayVal = label(parent, QString(), "lblTodayVal");
    lblRupees = label(parent, QString(), "lblRupees");
}

// Gives the grid its columns, limits and key rules. There may be fewer widths than headings: the
// columns without one keep the width they have. Headings beyond the due date become display-only
// columns, so a screen can add its own figures there.
void OrderScreen::setupOrderGrid(const QStringList& headings, const QList<int>& widths)
{
    const int cols = int(headings.size());
    msflex->setCols(cols);
    msflex->setFixedCols(1);
    msflex->setNumberColumn(ColSlNo);
    msflex->setHeaders(headings);
    msflex->setHeaderBold(true);
    msflex->table()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    msflex->table()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < cols && c < widths.size(); ++c)
        msflex->setColWidth(c, widths[c]);
    msflex->table()->horizontalHeader()->setStretchLastSection(true);
    // A shown order's quantities as stored; the item's name and code give up width.
    msflex->setColFigure(ColQty, FlexGrid::Figure::StoredQuantity);
    msflex->setColFigure(ColRate, FlexGrid::Figure::Rate);
    msflex->setColFigure(ColDisc, FlexGrid::Figure::Percent);
    msflex->setGivingCols({ColName, ColCode});
    for (int c : {ColCode, ColName})
        msflex->setColMaxLength(c, 100);
    msflex->setColMaxLength(ColUnit, 5);
    for (int c : {ColQty, ColRate, ColDisc, ColDue})
        msflex->setColMaxLength(c, 10);
    for (int c : {ColQty, ColRate, ColDisc}) {
        msflex->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Columns after the due date are shown, never edited.
    for (int c = ColDue + 1; c < cols; ++c) {
        msflex->setColDisplayOnly(c, true);
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    msflex->setColPickList(ColCode, lstItemCode, ColQty);
    // A code tabbed over is completed as Enter completes it, and brings its name.
    msflex->setColTabTakesPick(ColCode);
    msflex->setKeepInViewColumn(ColCode);
    msflex->setColPickList(ColUnit, lstMeasure, ColQty);
    for (int c : {ColCode, ColName, ColUnit, ColQty})
        msflex->setColEnterMove(c, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColRate, FlexGrid::EnterMove::NextColumn);
    msflex->setColEnterMove(ColDisc, FlexGrid::EnterMove::NextColumn);
    msflex->setColEnterMove(ColDue, FlexGrid::EnterMove::NextRow);
    FlexGrid::KeyRules& rules = msflex->keyRules();
    rules.wrapLeft = true;
    rules.wrapRight = true;
    rules.rightNeedsText = true;
    rules.upRemovesOnlyRow = false;
    rules.canAppend = [this](int row) { return rowComplete(row); };
    // A zero rate and a zero discount count as blank, because gridKey itself writes 0 into an
    // empty discount. Quantity and due date are not looked at, so a row holding nothing but those
    // is still blank.
    rules.isBlankRow = [this](int row) {
        return msflex->TextMatrix(row, ColCode).trimmed().isEmpty() && msflex->TextMatrix(row, ColName).trimmed().isEmpty()
               && msflex->TextMatrix(row, ColUnit).trimmed().isEmpty() && cellNumber(msflex->TextMatrix(row, ColRate)).isZero()
               && cellNumber(msflex->TextMatrix(row, ColDisc)).isZero();
    };
    // gridKey runs with the key before the grid's own rules take effect and answers true when it
    // has dealt with it.
    msflex->setKeyHook([this](QKeyEvent* e, int row, int col) { return gridKey(e, row, col); });
    // Off until an entry begins: beginNewOrder turns it on, setPoButtons turns it off again and a
    // click on the grid sets it to follow the Save button.
    msflex->setClickAppendsFirstRow(false);
    txtEdit()->setFont(msflex->table()->font());
    txtEdit()->setAlignment(Qt::AlignRight);
}

// The row is returned without a parent; the caller adds it to a layout, which then owns it.
QHBoxLayout* OrderScreen::commandRow(const QString& searchLabel)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        row->addWidget(b);
    row->addSpacing(16);
    auto* lblSearch = label(this, searchLabel, "lblSearch");
    row->addWidget(lblSearch);
    row->addWidget(txtGO);
    row->addWidget(lblGO);
    row->addStretch();
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete, cmdPrint, cmdExit}) {
        b->setMinimumWidth(76);
        row->addWidget(b);
    }
    return row;
}

// The reminders fill two rows of two columns: index 0 goes to row 0 column 0, 1 to row 0 column 1,
// 2 to row 1 column 0 and 3 to row 1 column 1. The links share column 2, which takes all the spare
// width.
QGridLayout* OrderScreen::noteRow(const QList<QWidget*>& links)
{
    auto* notes = new QGridLayout;
    notes->setHorizontalSpacing(24);
    notes->setVerticalSpacing(0);
    const QStringList reminders{QStringLiteral("Press  F5 Key  ---> Item Master"), QStringLiteral("Press  F10 Key  ---> Cancel PO"),
                                QStringLiteral("Press  F11 Key  ---> PO Details"),
                                QStringLiteral("Press  F12 Key  ---> Change PO No.")};
    for (int i = 0; i < reminders.size(); ++i) {
        auto* l = label(this, reminders[i]);
        l->setStyleSheet(QStringLiteral("color: #555555;"));
        notes->addWidget(l, i / 2, i % 2);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* w : links) {
        row->addWidget(w);
        row->addSpacing(12);
    }
    row->addWidget(correspondenceLabel());
    row->addSpacing(12);
    row->addWidget(searchReportLabel());
    notes->addLayout(row, 0, 2);
    auto* optional = label(this, QStringLiteral("*   Optional Fields"));
    optional->setStyleSheet(QStringLiteral("color: #555555;"));
    notes->addWidget(optional, 1, 2, Qt::AlignRight);
    notes->setColumnStretch(2, 1);
    return notes;
}

// To be called once, after the controls exist and m_party is set. A second call would connect each
// handler twice, and a party box set later would be missing from the watched header.
void OrderScreen::connectOrderHandlers()
{
    connect(cmdNew, &QPushButton::clicked, this, &OrderScreen::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &OrderScreen::cmdSave_Click);
    connect(cmdModify, &QPushButton::clicked, this, &OrderScreen::cmdModify_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &OrderScreen::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &OrderScreen::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ScreenBase::closeScreen);
    connect(cmdMoveFirst, &QPushButton::clicked, this, &OrderScreen::cmdMoveFirst_Click);
    connect(cmdMovePrevious, &QPushButton::clicked, this, &OrderScreen::cmdMovePrevious_Click);
    connect(cmdMoveNext, &QPushButton::clicked, this, &OrderScreen::cmdMoveNext_Click);
    connect(cmdMoveLast, &QPushButton::clicked, this, &OrderScreen::cmdMoveLast_Click);
    connect(lblGO, &ClickableLabel::clicked, this, &OrderScreen::lblGO_Click);
    // activated is emitted for a choice made by the user and not when code sets the index, so
    // loading an order does not replace its stored rate with the latest one.
    if (cmbCurrName)
        connect(cmbCurrName, &QComboBox::activated, this, [this] { showPoCurrencyValue(); });

    // The two order types exclude each other.
    connect(chkIsOpenPO, &QCheckBox::clicked, this, [this](bool on) {
        // The box just ticked wins and the other is cleared. clicked is used rather than toggled,
        // so clearing the other box from code does not set off its handler in turn.
        if (on && chkIsSchPO->isChecked()) {
            msgInfo(QStringLiteral("Generally Scheduled PO cannot be a Open PO. Check the PO Type !!!"), title());
            chkIsSchPO->setChecked(false);
        }
    });
    connect(chkIsSchPO, &QCheckBox::clicked, this, [this](bool on) {
        if (on && chkIsOpenPO->isChecked()) {
            msgInfo(QStringLiteral("Generally Open PO cannot be a Scheduled PO.  Check the PO Type !!!"), title());
            chkIsOpenPO->setChecked(false);
        }
    });
    // textEdited reports typing only. When computeValue sets the text it refreshes the rupee
    // labels itself.
    connect(txtVal, &QLineEdit::textEdited, this, [this] { showRupeeValue(); });
    // The order date gives the validity its start.
    connect(dtpPODate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // Skipped while an order is loaded, as its stored start date would be overwritten, and
        // while the start date is locked. The start is capped at its own maximum: with a maximum
        // of 10/03, an order date of 12/03 gives a start of 10/03.
        if (!m_loading && dtpValidFrom->isEnabled())
            dtpValidFrom->setDate(std::min(d, dtpValidFrom->maximumDate()));
    });

    connect(msflex, &FlexGrid::cellOpening, this, [this](int row, int col) { cellOpening(row, col); });
    connect(msflex, &FlexGrid::cellChanged, this, [this](int row, int col) {
        // Filling the grid from a stored order changes cells too; recomputing then would replace
        // the stored value in the box.
        if (m_loading)
            return;
        // The value box follows the lines as they are typed, never blank or stale: also
        // when a cell typed elsewhere on the line (a new item) proposes its rate and
        // discount.
        auto figures = [this, row] {
            return QStringList{msflex->TextMatrix(row, ColQty), msflex->TextMatrix(row, ColRate),
                               msflex->TextMatrix(row, ColDisc)};
        };
        // The figures are read before cellTyped runs, because it may write to other cells of the
        // row. With a quantity of 5 and no rate, a new code that brings a rate changes the list,
        // and the value is recomputed although col is the code column.
        const QStringList before = figures();
        cellTyped(row, col);
        if (col == ColQty || col == ColRate || col == ColDisc || figures() != before)
            computeValue();
    });
    connect(msflex, &FlexGrid::rowRemoved, this, [this] {
        if (!m_loading)
            computeValue();
    });
    connect(msflex, &FlexGrid::clicked, this, &OrderScreen::onGridClicked);
    connect(lstItemCode, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("&Bring to Front"), lstItemCode, &QWidget::raise);
        menu.addAction(QStringLiteral("&Send to Back"), lstItemCode, &QWidget::lower);
        menu.exec(lstItemCode->mapToGlobal(at));
    });

    // The value follows the grid when the focus leaves it; the item list is read
    // again when the screen is next used after F5.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The signal covers the whole application, so moves before the screen is loaded, or to no
        // widget at all, are dropped here and the rest are tested against this screen.
        if (!isLoaded() || !now)
            return;
        // isAncestorOf does not count the widget itself, hence the extra comparison with msflex.
        // Going from a cell to one of the pick lists still counts as being in the grid, so opening
        // a list does not recompute.
        const bool wasInGrid = old && (old == msflex || msflex->isAncestorOf(old));
        const bool nowInGrid = now == msflex || msflex->isAncestorOf(now) || now == lstItemCode || now == lstMeasure;
        if (wasInGrid && !nowInGrid && (now == this || isAncestorOf(now)))
            computeValue();
        // The reload waits until the focus is on this screen but outside the grid, so the item
        // list is not refilled under a cell being edited. Until then the flag stays set.
        if (m_reloadItems && (now == this || isAncestorOf(now)) && !nowInGrid) {
            m_reloadItems = false;
            loadPartyItems();
        }
    });

    QList<QWidget*> header{txtVal, txtRem, txtPOno, dtpPODate, dtpValidFrom, dtpValidTo, cmbCostCntr, txtGO};
    // Not every screen has a party box.
    if (m_party)
        header << m_party;
    watchHeader(header);
}

// Puts controls under eventFilter, which acts only on what is in m_header; a control with the
// filter installed but not entered there would pass straight to ScreenBase. Null entries are
// skipped, so a caller can list optional controls.
void OrderScreen::watchHeader(const QList<QWidget*>& controls)
{
    for (QWidget* w : controls) {
        if (!w)
            continue;
        m_header.insert(w);
        w->installEventFilter(this);
    }
}

// ---- browsing and showing --------------------------------------------------------------------

void OrderScreen::openBrowse()
{
    // The screen opens on the last order of the set.
    reloadBrowse();
    if (m_browse.isEmpty()) {
        showNothingStored();
        return;
    }
    moveTo(m_browse.last());
}

// Nothing stored: said, then a new order (Save off where the rights allow no new one).
void OrderScreen::showNothingStored()
{
    msgBox(QStringLiteral("No records to Display !"), MsgButtons::Ok, MsgIcon::Exclamation, title());
    // beginNewOrder turns away while New is disabled, so the button is enabled before the click is
    // made from code.
    cmdNew->setEnabled(true);
    cmdNew_Click();
    if (rightsValue() < rights::ViewNew)
        setPoButtons();
}

// Goes by the ok flag and not by the list: an empty list with a true answer means there are no
// orders, while false means the read failed and error is set.
bool OrderScreen::readOrderIds(QList<int>* out, QString* error)
{
    bool ok = false;
    *out = orders::orderIds(prod().dbconnection, m_config.kind, &ok);
    if (!ok)
        *error = QStringLiteral("The orders could not be read.");
    return ok;
}

// A failed read is reported through errorTail and does not stop the caller, which goes on with
// whatever m_browse holds.
void OrderScreen::reloadBrowse()
{
    if (!m_browse.read())
        errorTail(QStringLiteral("The orders could not be read."));
}

// Shows the order at a place in the browse set. The index is clamped, so a place that has vanished
// leads to the nearest end: after position 4 of five orders, with one deleted since, four remain
// and position 3 is shown. With an empty set only the buttons are set and the fields are left
// alone, so a caller that wants them blank clears them first.
void OrderScreen::moveTo(int index)
{
    hidePoGridEditors();
    if (m_browse.isEmpty()) {
        setPoButtons();
        return;
    }
    m_browse.standAt(std::clamp(index, 0, m_browse.size() - 1));
    showPo(m_browse.at(m_browse.position()));
    setPoButtons();
}

// The browse buttons read the orders again when pressed: another workstation may
// have saved or deleted orders since.
void OrderScreen::browse(BrowseMove move)
{
    const auto step = m_browse.move(move);
    if (step.failed) {
        prod().reportReadFailure(step.error);  // the order shown stays
        return;
    }
    if (step.index < 0) {
        // Every order deleted at another workstation: none of the one shown stays.
        hidePoGridEditors();
        m_cancelled = false;
        restoreNewDocumentState();
        m_loading = true;
        clearOrderScreen();
        m_loading = false;
        showNothingStored();
        return;
    }
    moveTo(step.index);
}

void OrderScreen::cmdMoveFirst_Click() { browse(BrowseMove::First); }
void OrderScreen::cmdMoveLast_Click() { browse(BrowseMove::Last); }
void OrderScreen::cmdMovePrevious_Click() { browse(BrowseMove::Previous); }
void OrderScreen::cmdMoveNext_Click() { browse(BrowseMove::Next); }

// Loads one order into the controls. Callers run setPoButtons afterwards, since the flags set here
// take effect on the buttons only there. m_loading stays up during the fill, to keep the change
// handlers from recomputing the value or moving the validity date.
void OrderScreen::showPo(int poId)
{
    m_loading = true;
    m_newOrder = false;
    msflex->clearData();
    // Closed cost centres are listed too, so that an older order can still show its own.
    loadCostCentres(false);
    // Emptied before the fill, or serial numbers of the previous order would mark lines of this
    // one as saved.
    m_savedSlNos.clear();
    const bool shown = showOrder(poId);
    m_loading = false;
    // With this set, setPoButtons keeps Modify and Delete off, so an order that was only partly
    // read cannot be written back.
    m_unread = !shown;
    if (!shown)
        return;
    // An order a document's draw log names keeps the rules of a drawn one, also
    // when every quantity went back: that document's undo needs its lines. A log
    // that cannot be read locks as much (the save checks again).
    if (!m_hasDraws) {
        bool ok = false;
        m_hasDraws = OrderDraw(prod().dbconnection, m_config.kind).named(poId, &ok) || !ok;
    }
    msflex->hideEditor();
    // For an order with draws this closes the whole header, validity and value included;
    // refreshDraws opens those again on a click on the grid.
    enablePoHeaderFields(!m_hasDraws);
    lockSavedLines();
}

void OrderScreen::showSearchResult(int poId)
{
    // The browse set keeps its position.
    hidePoGridEditors();
    showPo(poId);
    setPoButtons();
}

// Resets the shared controls to a blank order dated today. The callers' m_loading guard matters
// here: setting the dates and clearing the grid emit change signals.
void OrderScreen::clearSharedFields()
{
    for (QLineEdit* e : {txtId, txtPOno, txtGO})
        e->clear();
    txtVal->setText(poValueText(Money()));  // the value of no lines
    txtRem->clear();
    QList<QComboBox*> boxes{cmbCostCntr};
    if (m_party)
        boxes << m_party;
    if (cmbCurrName)
        boxes << cmbCurrName;
    for (QComboBox* c : boxes) {
        c->setCurrentIndex(-1);
        // When the index is already -1 the call above changes nothing, and text typed by hand
        // would stay in the box.
        c->setEditText(QString());
    }
    if (lblTodayVal) {
        lblTodayVal->clear();
        lblRupees->clear();
    }
    chkIsOpenPO->setChecked(false);
    chkIsSchPO->setChecked(false);
    const QDate today = Clock::today();
    // An order shown earlier may have left a later maximum behind, so it goes back to today before
    // the dates are set. The end of the validity has no such limit, as it normally lies ahead.
    for (QDateEdit* d : {dtpPODate, dtpValidFrom})
        d->setMaximumDate(today);
    for (QDateEdit* d : {dtpPODate, dtpValidFrom, dtpValidTo})
        d->setDate(today);
    imgCancel->hide();
    msflex->clearData();
    hidePoGridEditors();
    m_savedSlNos.clear();
}

// Puts the screen in the state of a stored order being shown: Save off, m_newOrder down, the rest
// by rights. Calling it during an entry therefore ends that entry.
void OrderScreen::setPoButtons()
{
    cmdSave->setEnabled(false);
    applyRightsToButtons(cmdNew, nullptr, cmdModify, cmdDelete);
    // Comes after the rights are applied, so it overrides them: a cancelled or unread order can be
    // neither modified nor deleted, whatever the user may do otherwise.
    if (m_cancelled || m_unread) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    imgCancel->setVisible(m_cancelled);
    m_newOrder = false;
    msflex->setClickAppendsFirstRow(false);
    afterButtons();
    refreshCorrespondenceLabel(cmdModify->isEnabled());
}

// Opens or closes the header as one block; the party box is skipped on a screen without one.
void OrderScreen::enablePoHeaderFields(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_party, txtPOno, dtpPODate, dtpValidFrom, dtpValidTo, txtVal})
        if (w)
            w->setEnabled(enabled);
}

// On a saved line of an order with draws the columns before the quantity are locked, so its item
// stays what the draws were made against while quantity, rate and discount remain open. -1 lifts
// the lock, as for lines added since the last save. It has to run again whenever m_hasDraws or
// m_savedSlNos changes.
void OrderScreen::lockSavedLines()
{
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        msflex->setRowLockedBefore(r, m_hasDraws && isSavedLine(r) ? int(ColQty) : -1);
}

// Asks again whether the order has draws and adjusts the locks. Unlike showPo, it opens the
// validity dates and the value even with draws; party, number and order date stay closed. A failed
// read leaves m_hasDraws as it was known. A new order, or no order, is left untouched.
void OrderScreen::refreshDraws()
{
    const int id = shownId();
    if (m_newOrder || id <= 0)
        return;
    bool ok = false;
    const bool draws = readHasDraws(id, &ok);
    if (ok)
        m_hasDraws = draws;
    for (QWidget* w : std::initializer_list<QWidget*>{dtpValidFrom, dtpValidTo, txtVal})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_party, txtPOno, dtpPODate})
        if (w)
            w->setEnabled(!m_hasDraws);
    lockSavedLines();
}

void OrderScreen::hidePoGridEditors() { msflex->hideEditor(); }

// A new order is offered open cost centres only. The selection is dropped after loading, so the
// first centre is not taken as chosen.
void OrderScreen::loadCostCentres(bool openOnly)
{
    load_combo(prod(), cmbCostCntr,
               openOnly ? QStringLiteral("SELECT Id, CostCntr FROM CostCenter WHERE IsClosed = 0 ORDER BY CostCntr")
                        : QStringLiteral("SELECT Id, CostCntr FROM CostCenter ORDER BY CostCntr"));
    cmbCostCntr->setCurrentIndex(-1);
}

void OrderScreen::loadMeasures()
{
    load_list1(prod(), lstMeasure, QStringLiteral("SELECT MeasureCode FROM Measurement ORDER BY MeasureCode"));
}

// Switches to a blank entry and answers true when it is ready. False means no entry was begun: New
// was disabled, or the rights are too low, in which case setPoButtons takes back the flag and the
// buttons set just before.
bool OrderScreen::beginNewOrder()
{
    if (!cmdNew->isEnabled())
        return false;
    m_newOrder = true;
    m_hasDraws = false;
    m_cancelled = false;
    m_unread = false;
    cmdNew->setEnabled(false);
    cmdModify->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(true);
    if (rightsValue() < 2) {
        setPoButtons();
        return false;
    }
    restoreNewDocumentState();
    // Clearing changes dates and cells; with the handlers muted this recomputes nothing.
    m_loading = true;
    clearOrderScreen();
    m_loading = false;
    loadCostCentres(true);
    refreshCorrespondenceLabel(false);
    msflex->setClickAppendsFirstRow(true);
    return true;
}

// ---- the order as shown ------------------------------------------------------------------------

int OrderScreen::shownId() const { return int(cellNumber(txtId->text()).toDouble()); }
QDate OrderScreen::orderDate() const { return dtpPODate->date(); }
// A new order's id is only a proposal: its files wait under no key until it is saved.
QString OrderScreen::correspondenceKey() const { return m_newOrder ? QString() : txtId->text().trimmed(); }

// Counts only a party that is the current entry of the list; otherwise the answer is 0, with no
// lookup by name as in comboId.
int OrderScreen::correspondenceNameId() const
{
    return m_party && m_party->currentIndex() >= 0 ? itemData(m_party, m_party->currentIndex()) : 0;
}

void OrderScreen::setOrderNumberAndDate(const QString& number, const QDate& date)
{
    txtPOno->setText(number.trimmed());
    setBoundedDate(dtpPODate, date);
}

void OrderScreen::costCentreOf(bool* valid, int* id) const
{
    // A blank cost centre is valid with id 0, while an unknown name is invalid, also with id 0, so
    // callers must look at valid and not only at the id. MatchFixedString ignores case: "stores"
    // finds "Stores".
    const QString cc = cmbCostCntr->currentText().trimmed();
    const int index = cc.isEmpty() ? -1 : cmbCostCntr->findText(cc, Qt::MatchFixedString);
    *valid = cc.isEmpty() || index >= 0;
    *id = index >= 0 ? itemData(cmbCostCntr, index) : 0;
}

// Hands over the cells as text, unparsed and in row order, incomplete rows included. Entry 0 is
// the first data row, the same counting showRefusal uses for a refused line.
QList<MfgPoEntryLine> OrderScreen::entryLines() const
{
    QList<MfgPoEntryLine> lines;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        lines.append({msflex->TextMatrix(r, ColSlNo), msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColName),
                      msflex->TextMatrix(r, ColUnit), msflex->TextMatrix(r, ColQty), msflex->TextMatrix(r, ColRate),
                      msflex->TextMatrix(r, ColDisc), msflex->TextMatrix(r, ColDue)});
    return lines;
}

// Goes by the text in the box, not by its current index, because the box can be typed into. The
// match ignores case and a blank box gives 0. The cast is there because the lookup runs through
// the non-const prod().
int OrderScreen::comboId(QComboBox* box, const QString& lookupSql) const
{
    const QString name = box->currentText().trimmed();
    if (name.isEmpty())
        return 0;
    const int index = box->findText(name, Qt::MatchFixedString);
    if (index >= 0)
        return itemData(box, index);
    // An entry no longer listed (a party made inactive) still owns its orders.
    return const_cast<OrderScreen*>(this)->prod().Retrieve_Id(lookupSql, {name}).toInt();
}

// 0 stands for no currency, on a screen without the box as well as for a blank one.
int OrderScreen::resolvedCurrId() const
{
    return cmbCurrName ? comboId(cmbCurrName, QStringLiteral("SELECT CurrId FROM CurrencyType WHERE CurrName = ?")) : 0;
}

// ---- the grid ------------------------------------------------------------------------------------

bool OrderScreen::isSavedLine(int row) const
{
    // A line is recognised by its serial number, not by its row. With 1, 2 and 3 saved, a line
    // numbered 4 is new and stays fully editable even when the order has draws.
    return !m_newOrder && m_savedSlNos.contains(int(cellNumber(msflex->TextMatrix(row, ColSlNo)).toDouble()));
}

// The quantity is not required here; code, name, unit and a rate other than zero are. The grid
// asks this before it appends another row.
bool OrderScreen::rowComplete(int row) const
{
    return !msflex->TextMatrix(row, ColCode).trimmed().isEmpty() && !msflex->TextMatrix(row, ColName).trimmed().isEmpty()
           && !msflex->TextMatrix(row, ColUnit).trimmed().isEmpty() && !cellNumber(msflex->TextMatrix(row, ColRate)).isZero();
}

// Besides clicks on the grid, Enter in the value box comes through here. For a stored order this
// is the moment the locks are brought up to date.
void OrderScreen::onGridClicked(int row, int col)
{
    msflex->setClickAppendsFirstRow(cmdSave->isEnabled());
    if (m_newOrder)
        return;
    // Deliveries or receipts may have been made since the order was shown.
    refreshDraws();
    // A click on a locked cell of a saved line is led to its quantity. The zero timer lets the
    // grid finish its own handling of the click first, and since rows may be gone by then, the row
    // is tested again before the cell is opened.
    if (m_hasDraws && row >= msflex->firstDataRow() && row <= msflex->lastRow() && isSavedLine(row) && col < ColQty)
        QTimer::singleShot(0, this, [this, row] {
            if (row <= msflex->lastRow())
                msflex->openCell(row, ColQty);
        });
}

void OrderScreen::cellOpening(int row, int col)
{
    // Opening the name of a line with a code refills the name and unit from the master.
    if (col != ColName)
        return;
    const QString code = msflex->TextMatrix(row, ColCode).trimmed();
    if (code.isEmpty())
        return;
    // A code the master does not know leaves the name and unit as they were typed.
    if (const auto item = PoDefaults(prod().dbconnection).itemByCode(code)) {
        msflex->setTextMatrix(row, ColName, item->name);
        msflex->setTextMatrix(row, ColUnit, item->unit);
    }
}

// The screens' own key rules on top of the grid's: Enter on a zero rate stays,
// Enter on a blank discount writes 0, and on a saved line of an order with
// draws the Qty column is as far left as the keys go.
bool OrderScreen::gridKey(QKeyEvent* e, int row, int col)
{
    QLineEdit* edit = txtEdit();
    const bool lockedRow = msflex->rowLockedBefore(row) == ColQty;
    if (isEnter(e)) {
        // The editor is read rather than the cell, as the typed text may not have reached the cell
        // yet. True swallows the key, so the user stays on the rate until it is not zero.
        if (col == ColRate && cellNumber(edit->text()).isZero())
            return true;
        if (col == ColDisc && edit->text().trimmed().isEmpty())
            edit->setText(QStringLiteral("0"));
        // False lets the grid carry on with Enter, now with the 0 in the discount.
        return false;
    }
    switch (e->key()) {
    case Qt::Key_Left: {
        // Left is stopped only where it would leave the cell: in an empty editor, or with the
        // cursor at 0 and nothing selected. Inside the text it moves the cursor as usual, and with
        // Shift it still changes the selection.
        const bool atStart = edit->text().isEmpty() || (!edit->hasSelectedText() && edit->cursorPosition() == 0);
        return lockedRow && col == ColQty && atStart && !(e->modifiers() & Qt::ShiftModifier);
    }
    case Qt::Key_Up: {
        if (row <= msflex->firstDataRow() || col >= ColQty || msflex->rowLockedBefore(row - 1) != ColQty)
            return false;
        // Up from a new row's code, name or unit onto a saved line lands on its Qty.
        const bool remove = row == msflex->lastRow() && msflex->keyRules().isBlankRow(row);
        // Whether the row is blank was settled before this move, and the cell above is opened
        // before the blank row is removed, so the editor no longer stands on the row that goes.
        msflex->openCell(row - 1, ColQty);
        if (remove)
            msflex->removeRow(row);
        return true;
    }
    default:
        return false;
    }
}

// ---- values ---------------------------------------------------------------------------------------

void OrderScreen::txtVal_DblClick() { computeValue(); }

// No tax unless a screen says otherwise: both percentages that computeValue passes on are zero.
Decimal OrderScreen::taxPercent(bool) const { return Decimal(); }

// Works the order value out from quantity, rate and discount of all the rows and writes it over
// whatever stood in the box. When poValue gives no result the box is left blank rather than
// showing an old figure.
void OrderScreen::computeValue()
{
    QList<PoValueLine> lines;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        lines.append({cellNumber(msflex->TextMatrix(r, ColQty)), cellNumber(msflex->TextMatrix(r, ColRate)),
                      cellNumber(msflex->TextMatrix(r, ColDisc))});
    const std::optional<Money> value = poValue(lines, taxPercent(false), taxPercent(true));
    txtVal->setText(value ? poValueText(*value) : QString());
    // Setting the text from code does not emit textEdited, so the rupee labels are refreshed by
    // hand.
    showPoCurrencyValue();
}

std::optional<Decimal> OrderScreen::currencyRate() { return PoDefaults(prod().dbconnection).latestRate(resolvedCurrId()); }

// Takes the latest rate and then derives the rupee value from it. Without a currency name the
// labels stay as they are; with rupees, or with no rate found, both are cleared.
void OrderScreen::showPoCurrencyValue()
{
    if (!cmbCurrName)
        return;
    const QString name = cmbCurrName->currentText().trimmed();
    if (name.isEmpty())
        return;
    const std::optional<Decimal> rate = PoDefaults::isRupees(name) ? std::nullopt : currencyRate();
    if (!rate) {
        lblTodayVal->clear();
        lblRupees->clear();
        return;
    }
    lblTodayVal->setText(RsPrefix + rate->toString(2));
    showRupeeValue();
}

// Multiplies the value box by the rate as lblTodayVal shows it, so typing a value needs no
// database read per key. With "Rs. 83.50" shown and 1000 in the box the product is 83500.00. A
// label without the prefix holds no rate, and the rupee label is cleared.
void OrderScreen::showRupeeValue()
{
    if (!cmbCurrName)
        return;
    const QString shown = lblTodayVal->text();
    if (!shown.startsWith(RsPrefix) || PoDefaults::isRupees(cmbCurrName->currentText())) {
        lblRupees->clear();
        return;
    }
    const Decimal rate = cellNumber(shown.mid(RsPrefix.size()));
    lblRupees->setText(RupeeCaption + (cellNumber(txtVal->text()) * rate).toString(2));
}

// Needs the currency controls to exist, so it is for screens that called addCurrency. The rupee
// figure comes from todayVal itself and not from the two decimals on the label.
void OrderScreen::showStoredCurrencyValue(const Money& value, const Decimal& todayVal)
{
    // A shown order shows the rate stored with it; a recompute takes the latest.
    const QString name = cmbCurrName->currentText().trimmed();
    if (!name.isEmpty() && !PoDefaults::isRupees(name)) {
        lblTodayVal->setText(RsPrefix + todayVal.toString(2));
        lblRupees->setText(RupeeCaption + (value * todayVal).toString(2));
    } else {
        lblTodayVal->clear();
        lblRupees->clear();
    }
}

// ---- Save, Modify, Delete, cancel --------------------------------------------------------------------

void OrderScreen::cmdSave_Click()
{
    // Button and rights are tested again because the method is also called from code, as by
    // readyToPrint.
    if (!cmdSave->isEnabled() || rightsValue() < rights::ViewNew)
        return;
    // A value typed by hand is replaced by the computed one here.
    computeValue();
    if (lockRefuses())
        return;
    saveOrModify(PoWrite::New);
}

void OrderScreen::cmdModify_Click()
{
    if (!cmdModify->isEnabled() || rightsValue() < rights::ViewNewModify)
        return;
    // A work order's value is computed again before Modify as before Save; the
    // other orders keep a value typed by hand until Save.
    if (m_config.kind == OrderKind::Labour || m_config.kind == OrderKind::SubContract)
        computeValue();
    if (lockRefuses())
        return;
    if (m_browse.isEmpty() || shownId() <= 0)
        return;
    saveOrModify(PoWrite::Modify);
}

// The common path of both writes; true only when the order was written. The blank rows go before
// validation, so an empty last line is neither refused nor stored. A refusal or a No to the
// question leaves the entry on screen for the user to go on with.
bool OrderScreen::saveOrModify(PoWrite mode)
{
    const bool adding = mode == PoWrite::New;
    // A line started by Enter (or Down) and left empty is not a line of the order.
    msflex->removeTrailingBlankRows();
    isvalid_CostCenter(cmbCostCntr);
    // The draw state the user has been working with, handed to the check and to the write; a new
    // order has none.
    const bool known = adding ? false : m_hasDraws;
    const PoRefusal refusal = validateShown(mode, known);
    if (!refusal.ok()) {
        showRefusal(refusal);
        return false;
    }
    if (!msgYesNo(adding ? QStringLiteral("Are You Sure To Save ?") : QStringLiteral("Are You Sure To Modify?"), title()))
        return false;
    const CustomerOrders::SaveResult r = saveShown(mode, known);
    switch (r.outcome) {
    case CustomerOrders::SaveResult::Outcome::Saved:
        break;
    case CustomerOrders::SaveResult::Outcome::Refused:
        showRefusal(r.refusal);
        return false;
    case CustomerOrders::SaveResult::Outcome::Stale:
        msgInfo(m_config.staleText, title());
        // Shows the order as stored, which drops the changes typed on the screen, as the message
        // has just said.
        showPo(shownId());
        setPoButtons();
        return false;
    case CustomerOrders::SaveResult::Outcome::Failed:
        showWriteFailure(adding ? QStringLiteral("Record Not Saved .") : QStringLiteral("Record Not Modified."), r.error);
        return false;
    }
    setPoButtons();
    if (adding) {
        msgInfo(m_config.savedText, title());
        reloadLists();
        // The new id is in the browse set only after it is read again, so this has to come before
        // standOn.
        reloadBrowse();
        m_browse.standOn(r.poId);
        showPo(r.poId);
        enablePoHeaderFields(false);  // until a click on the grid
    } else {
        msgInfo(QStringLiteral("Record Modified."), title());
        showPo(r.poId);
    }
    hidePoGridEditors();
    setPoButtons();
    return true;
}

// Tells the reason, then takes the user to the control at fault. Controls a screen may lack are
// tested for null, and a disabled value box is passed over.
void OrderScreen::showRefusal(const PoRefusal& r)
{
    msgBox(r.text, MsgButtons::Ok, r.icon, r.appTitle ? appTitle() : title());
    using F = PoRefusal::Focus;
    switch (r.focus) {
    case F::None: break;
    case F::OpenPo: chkIsOpenPO->setFocus(); break;
    case F::Customer:
    case F::Vendor:
        if (m_party)
            m_party->setFocus();
        break;
    case F::PoNo: txtPOno->setFocus(); break;
    case F::PoDate: dtpPODate->setFocus(); break;
    case F::CostCentre: cmbCostCntr->setFocus(); break;
    case F::Currency:
        if (cmbCurrName)
            cmbCurrName->setFocus();
        break;
    case F::ReTrkRej:
        if (m_reTrkRej)
            m_reTrkRej->setFocus();
        break;
    case F::Value:
        if (txtVal->isEnabled())
            txtVal->setFocus();
        break;
    case F::Grid: {
        if (r.line < 0)
            break;
        const int row = msflex->firstDataRow() + r.line;
        if (row > msflex->lastRow())
            break;
        // The refusal's field number is used as the grid column, so the two numberings have to
        // stay in step.
        const int col = int(r.field);
        if (!r.resetCell.isEmpty())
            msflex->setTextMatrix(row, col, r.resetCell);
        // A locked cell cannot be opened, so the line's quantity is opened instead.
        msflex->openCell(row, msflex->isCellEditable(row, col) ? col : int(ColQty));
        break;
    }
    }
}

void OrderScreen::showWriteFailure(const QString& what, const QString& why)
{
    errorTail(why);
    msgStop(what + QStringLiteral("\n") + why, title());
}

// The answer for a screen with no further reason against deleting: nothing refuses, and ok says
// the question was answered.
bool OrderScreen::deleteRefusedBeyondDraws(int, bool* ok)
{
    *ok = true;
    return false;
}

// Goes through the reasons against deleting before it asks the user. Each check runs only if the
// one before succeeded and found nothing, and a failed read ends in "not deleted", never in a
// delete on incomplete knowledge.
void OrderScreen::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || rightsValue() < rights::All)
        return;
    if (lockRefuses())
        return;
    const int id = shownId();
    if (id <= 0 || m_newOrder)
        return;
    // Deleted on another workstation a moment before: said so, and the orders
    // shown as they are now.
    QString readError;
    // No answer and no error text means the order is gone. With an error text it is only
    // unreadable, and the checks below go on.
    if (!orders::orderCancelled(prod().dbconnection, m_config.kind, id, &readError) && readError.isEmpty()) {
        refuseDeleteGone();
        return;
    }
    const QString refused = QStringLiteral("You cannot delete this %1 , since some transactions has been made already...")
                                .arg(m_config.orderWord);
    bool ok = false;
    bool drawn = readHasDraws(id, &ok);
    // A document that drew the order names it in the draw log even after giving
    // every quantity back; its undo needs the order's lines.
    if (ok && !drawn)
        drawn = OrderDraw(prod().dbconnection, m_config.kind).named(id, &ok);
    if (ok && !drawn)
        drawn = deleteRefusedBeyondDraws(id, &ok);
    if (!ok) {
        showWriteFailure(QStringLiteral("Record Not Deleted."),
                         QStringLiteral("The %1 of the order could not be read.").arg(m_config.drawsWord));
        return;
    }
    if (drawn) {
        msgStop(refused, title());
        return;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete ?"), title()))
        return;
    QString why;
    // The delete can still be refused or find nothing, as another workstation may have acted while
    // the question stood open.
    switch (removeOrder(id, &why)) {
    case DeleteOutcome::Refused:
        msgStop(refused, title());
        return;
    case DeleteOutcome::Gone:
        refuseDeleteGone();
        return;
    case DeleteOutcome::Failed:
        showWriteFailure(QStringLiteral("Record Not Deleted."), why);
        return;
    case DeleteOutcome::Deleted:
        break;
    }
    reloadBrowse();
    // With no orders left moveTo only sets the buttons, and a flag still up from the deleted order
    // would show CANCELLED on an empty screen.
    m_cancelled = false;
    m_loading = true;
    clearOrderScreen();
    m_loading = false;
    msgInfo(m_config.deletedText, title());
    moveTo(0);
}

void OrderScreen::refuseDeleteGone()
{
    msgStop(orders::orderDeleteGoneText(m_config.kind, txtPOno->text()), title());
    // Read before the reload, which may change it; moveTo clamps it if the set has become shorter.
    const int at = m_browse.position();  // the order now at its place is shown
    reloadBrowse();
    m_cancelled = false;
    m_loading = true;
    clearOrderScreen();
    m_loading = false;
    moveTo(at);
}

// One key works both ways: m_cancelled decides whether the order is cancelled or restored, and the
// same flag picks the question. The flag changes only after the write has succeeded.
void OrderScreen::cancelOrRevert()
{
    // Rights above 3 (7 or 12), checked here and not only by the key.
    if (rightsValue() <= rights::ViewNew)
        return;
    if (lockRefuses())
        return;
    const int id = shownId();
    if (id <= 0 || m_newOrder)
        return;
    const bool revert = m_cancelled;
    if (!msgYesNo(revert ? QStringLiteral("Are You sure to Revert this Cancelled %1?").arg(m_config.orderWord)
                         : QStringLiteral("Are You sure to Cancel this %1?").arg(m_config.orderWord),
                  title()))
        return;
    QString why;
    if (!orders::setCancelled(prod().dbconnection, m_config.kind, id, !revert, &why)) {
        // Deleted by another workstation a moment before: refused as gone, as Delete
        // refuses it, not a fault.
        const quint64 failuresBefore = prod().failures();
        // The check answers false for a missing order and for a failed read alike. An unchanged
        // failure count tells the two apart: only then is the order taken as gone.
        const bool there = prod().chk_rec_exst(
            QStringLiteral("SELECT 1 FROM %1 WHERE POId = ?").arg(QLatin1String(orderTables(m_config.kind).orders)), {id});
        if (!there && prod().failures() == failuresBefore) {
            refuseDeleteGone();
            return;
        }
        showWriteFailure(QStringLiteral("Record Not Modified."), why);
        return;
    }
    m_cancelled = !revert;
    setPoButtons();
}

// ---- keys -------------------------------------------------------------------------------------------------

bool OrderScreen::orderExists(int poId) { return poId > 0; }

// The keys handled here count as used even when nothing opens, for example F11 on a new order, so
// they do not go on to ScreenBase.
bool OrderScreen::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        openItemMasterForF5(prod().dbconnection, *this, this);
        return true;
    case Qt::Key_F10:
        cancelOrRevert();
        return true;
    case Qt::Key_F11: {
        const int id = shownId();
        if (id > 0 && !m_newOrder && orderExists(id)) {
            // The session is given the topic and id before the opener runs, and it keeps them even
            // when no opener is set.
            session().PoViewTopic = m_config.topic;
            session().PoViewId = id;
            if (auto& open = handover::orderHistoryOpener())
                open(m_config.topic, id, this);
        }
        return true;
    }
    case Qt::Key_F12:
        // Goes by the Modify button, which is off during an entry, for a cancelled or unread order
        // and without the rights.
        if (cmdModify->isEnabled()) {
            session().PoNoChangeTopic = m_config.topic;
            if (auto& open = handover::orderNumberChangeOpener())
                open(*this, this);
        }
        return true;
    default:
        return ScreenBase::functionKey(key);
    }
}

bool OrderScreen::eventFilter(QObject* watched, QEvent* e)
{
    // The header controls; what a screen watches for its own ends passes by.
    if (!m_header.contains(watched))
        return ScreenBase::eventFilter(watched, e);
    // Moving to a header control closes the open grid editor, which would otherwise stay over its
    // cell.
    if (e->type() == QEvent::FocusIn) {
        hidePoGridEditors();
    } else if (e->type() == QEvent::MouseButtonDblClick && watched == txtVal) {
        txtVal_DblClick();
        return false;  // the box then selects the recomputed value whole
    } else if (e->type() == QEvent::FocusOut && watched == txtRem) {
        const QString trimmed = clsProd::remove_all_vbcrlf(txtRem->toPlainText());
        // Set only when something was trimmed, because setPlainText also resets the cursor and the
        // undo history.
        if (trimmed != txtRem->toPlainText())
            txtRem->setPlainText(trimmed);
    } else if (e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
        if (watched == txtPOno) {
            dtpPODate->setFocus();
            return true;
        }
        if (watched == dtpValidTo) {
            txtRem->setFocus();
            return true;
        }
        if (watched == txtVal) {
            // As a click on the grid.
            const int row = msflex->hasDataRows() ? msflex->firstDataRow() : 0;
            // Called ahead of clickCell so that the draws are read and the locks set before the
            // cell is opened. Row 0 stands for a grid without data rows.
            onGridClicked(row, ColCode);
            msflex->clickCell(row, ColCode);
            return true;
        }
        if (watched == txtGO) {
            lblGO_Click();
            return true;
        }
        if (watched == txtRem) {
            // Enter at the very end of a remark that already ends with a line break is swallowed.
            const QString t = txtRem->toPlainText();
            if (txtRem->textCursor().atEnd() && t.endsWith(QLatin1Char('\n')))
                return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

// ---- print and delete ----------------------------------------------------------------------------

bool OrderScreen::readyToPrint()
{
    // A Yes saves and ends the print request whatever the save's outcome; the user presses Print
    // again. A No goes on with what the screen shows.
    if (cmdSave->isEnabled()
        && msgBox(QStringLiteral("Do you want to save changes?"), MsgButtons::YesNo, MsgIcon::None, title()) == MsgAnswer::Yes) {
        cmdSave_Click();
        return false;
    }
    if (!msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return false;
    }
    return true;
}

// Opens the template, lets fill write the order into it and shows the preview. Override cursors
// stack in Qt, so each way out restores the one set here, and does so before a message or the
// preview needs a normal pointer.
void OrderScreen::runPrint(const QString& templateFile, const std::function<void(print::Workbook&)>& fill)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    clsExcelPrint xl;
    if (!xl.open_workbook(templateFile)) {
        QGuiApplication::restoreOverrideCursor();
        return;  // the print service told the user
    }
    try {
        fill(*xl.ActiveWorkbook());
    } catch (const print::PrintError& e) {
        QGuiApplication::restoreOverrideCursor();
        errorTail(e.message());
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    xl.PrintPreview(this);
}

// Takes a temporary OrderFamily, deletes through it and translates its outcome into the screen's
// own. HasDeliveries becomes Refused, which cmdDelete_Click words as transactions already made;
// Failed drops out of the switch to the last line, with the reason in why.
OrderScreen::DeleteOutcome OrderScreen::removeFrom(OrderFamily&& orders, int poId, QString* why)
{
    switch (orders.remove(poId, why)) {
    case OrderFamily::DeleteOutcome::Deleted: return DeleteOutcome::Deleted;
    case OrderFamily::DeleteOutcome::HasDeliveries: return DeleteOutcome::Refused;
    case OrderFamily::DeleteOutcome::Gone: return DeleteOutcome::Gone;
    case OrderFamily::DeleteOutcome::Failed: break;
    }
    return DeleteOutcome::Failed;
}

} // namespace velto
