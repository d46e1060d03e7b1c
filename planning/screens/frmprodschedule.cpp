/*
 * Edits one month's production schedule in a grid where an item takes three rows: its target and
 * daily plan, then two locked rows of delivered quantities, from sales challans and from labour
 * DCs. Picking a year and month leads to PickScheduleMonth, which shows the stored schedule or
 * starts a new entry. The grid's shape follows the month through m_days, so the boxes have to be
 * set before BuildScheduleGrid runs. Clicks are routed to item rows, and saving validates the
 * grid, turns it into a Schedule and reads the browse list again. m_shownId names the stored
 * record, with 0 for a new entry.
 */
#include "planning/screens/frmprodschedule.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace planning;

namespace {

const QColor MfgRowColour(0xE0, 0xE0, 0xE0);
const QColor LabRowColour(0xC0, 0xC0, 0xC0);
const QString MfgRowText = QStringLiteral("Acheived Qty - Mfg");
const QString LabRowText = QStringLiteral("Acheived Qty - Lab");

QString schTitle() { return session().msgtxt; }

// A total as the grid shows it: two places, blank when zero.
QString totalText(const Decimal& d) { return d.isZero() ? QString() : d.toString(2); }

// The longest figures the grid shows: a day's quantity of the eight characters its
// cell takes, and a month's sum (31 such days, in the totals' two places) in the
// target column (the delivered rows' totals) and the total column.
const QString LongestDay = QStringLiteral("99999999");
const QString LongestMonth = QStringLiteral("3099999969.00");

// Blank or unreadable text counts as zero, which lets sums run over cells not yet filled.
Decimal schValue(const QString& text)
{
    const Decimal d = parseNumber(text);
    return d.isValid() ? d : Decimal();
}

} // namespace

frmProdSchedule::frmProdSchedule(QWidget* parent)
    : PlanBrowseScreen(QStringLiteral("frmProdSchedule"), QStringLiteral("mnuProdSchd"), parent)
{
    setWindowTitle(QStringLiteral("Production Schedule"));

    cmbYears = new QComboBox(this);
    cmbYears->setObjectName(QStringLiteral("cmbYears"));
    cmbYears->setMinimumWidth(80);
    cmbMonths = new QComboBox(this);
    cmbMonths->setObjectName(QStringLiteral("cmbMonths"));
    cmbMonths->setMinimumWidth(110);
    txtId = new QLineEdit(this);
    txtId->setObjectName(QStringLiteral("txtId"));
    txtId->setReadOnly(true);
    txtId->setMaximumWidth(70);
    auto* lblId = new QLabel(QStringLiteral("SchId"), this);
    lblId->setObjectName(QStringLiteral("lblId"));

    chkLockCOLS = new QCheckBox(QStringLiteral("Lock first  2 columns"), this);
    chkLockCOLS->setObjectName(QStringLiteral("chkLockCOLS"));
    chkDistinct = new QCheckBox(QStringLiteral("Distinct View"), this);
    chkDistinct->setObjectName(QStringLiteral("chkDistinct"));
    auto* view = new QGroupBox(QStringLiteral("To View Data"), this);
    auto* vl = new QHBoxLayout(view);
    vl->addWidget(chkLockCOLS);
    vl->addWidget(chkDistinct);

    auto* legend = new QGroupBox(QStringLiteral("Legends"), this);
    auto* ll = new QHBoxLayout(legend);
    auto swatch = [&](const QString& text, const QColor& colour) {
        auto* l = new QLabel(text, legend);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, colour);
        l->setPalette(p);
        l->setContentsMargins(6, 2, 6, 2);
        ll->addWidget(l);
    };
    swatch(QStringLiteral("Target Qty"), palette().color(QPalette::Base));
    swatch(QStringLiteral("Achieve Qty - Mfg"), MfgRowColour);
    swatch(QStringLiteral("Achieve Qty - Lab"), LabRowColour);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Year"), this));
    head->addWidget(cmbYears);
    head->addWidget(new QLabel(QStringLiteral("Month"), this));
    head->addWidget(cmbMonths);
    head->addSpacing(12);
    head->addWidget(lblId);
    head->addWidget(txtId);
    head->addStretch();
    head->addWidget(view);

    auto* frame = new QGroupBox(QStringLiteral("Select Item && Type Quatity"), this);
    auto* fl = new QVBoxLayout(frame);
    msflex = new FlexGrid(frame);
    msflex->setObjectName(QStringLiteral("msflex"));
    fl->addWidget(msflex, 1);
    lblUnitGuide = new ItemGuide(ItemGuide::emptyCaption(), frame);
    lblUnitGuide->setObjectName(QStringLiteral("lblUnitGuide"));
    auto* below = new QHBoxLayout;
    below->addWidget(lblUnitGuide, 1);
    below->addWidget(legend);
    fl->addLayout(below);
    keepGuideRoom(lblUnitGuide);
    // The list is a child of the screen and in no layout, so it can float over the grid;
    // PlaceScheduleEditor raises it.
    lstItemCode = new QListWidget(this);
    lstItemCode->setObjectName(QStringLiteral("lstItemCode"));
    lstItemCode->setToolTip(QStringLiteral("Double Click to Select an Item/Component"));
    lstItemCode->resize(220, 160);
    lstItemCode->hide();
    handover::offerZorderMenu(this, lstItemCode);

    QHBoxLayout* buttons = addCommandButtons();

    auto* root = new QVBoxLayout(this);
    root->addLayout(head);
    root->addWidget(frame, 1);
    root->addLayout(buttons);

    // A single first row would not do here, because an item needs three. msflex_Click adds the
    // whole group itself.
    msflex->setClickAppendsFirstRow(false);
    msflex->setNumberColumn(-1);
    msflex->setKeyHook([this](QKeyEvent* k, int row, int col) { return scheduleKey(k, row, col); });
    msflex->setOpenGate([this] { return monthPicked(); });
    // The grid handles the click first (opening or hiding its box); the schedule's
    // own placement follows it.
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int col) { msflex_Click(row, col); }, Qt::QueuedConnection);
    // A grid reached by Tab starts its first group on Enter or Down, as a click does.
    msflex->table()->installEventFilter(this);
    connect(msflex, &FlexGrid::cellOpened, this, [this](int row, int col) {
        if (col != 0)
            showUnit(row);
    });
    // A changed code fetches the deliveries of the new item, a changed day renews the plan total,
    // and the target in column 1 feeds neither. With 31 days the day columns are 2 to 32.
    connect(msflex, &FlexGrid::cellChanged, this, [this](int row, int col) {
        if (!isItemRow(row))
            return;
        if (col == 0)
            LoadAchieved(row);
        else if (col >= 2 && col <= m_days + 1)
            planTotal(row);
    });
    connect(msflex, &FlexGrid::picked, this, [this](int row, int col, const QString&) {
        if (col == 0 && isItemRow(row)) {
            LoadAchieved(row);
            showUnit(row);
        }
    });

    connect(cmbYears, &QComboBox::currentIndexChanged, this, [this] {
        // m_showing is set while ShowSchedule puts a record's year and month into the boxes.
        // Reacting then would load the schedule a second time from within the first.
        if (m_showing || !isLoaded())
            return;
        // The rebuild that follows sets the frozen columns to 0, and the tick has to match.
        chkLockCOLS->setChecked(false);
        PickScheduleMonth();
    });
    connect(cmbMonths, &QComboBox::currentIndexChanged, this, [this] {
        if (m_showing || !isLoaded())
            return;
        chkLockCOLS->setChecked(false);
        PickScheduleMonth();
    });
    connect(chkLockCOLS, &QCheckBox::toggled, this, [this](bool on) {
        // With no month chosen the grid has two columns, and freezing both would leave none to
        // scroll. Unticking calls this slot again with on false, which sets the frozen columns to
        // 0.
        if (on && msflex->Cols() < 3) {
            chkLockCOLS->setChecked(false);
            return;
        }
        msflex->setFrozenCols(on ? 2 : 0);
    });
    connect(chkDistinct, &QCheckBox::toggled, this, [this] { applyDistinct(); });
}

// Closing moves the focus and the boxes' signals would reach a screen being torn down.
frmProdSchedule::~frmProdSchedule()
{
    cmbYears->disconnect(this);
    cmbMonths->disconnect(this);
    msflex->disconnect(this);
}

void frmProdSchedule::onLoad()
{
    const int now = Clock::today().year();
    for (int y = 2000; y <= now + 3; ++y)
        cmbYears->addItem(QString::number(y));
    QList<clsProd::ListRow> months;
    prod().listRows(QStringLiteral("SELECT MonthId, MonthName FROM Month1 ORDER BY MonthId"), {}, true, &months);
    for (const auto& m : months)
        cmbMonths->addItem(m.text.trimmed(), m.data);
    {
        // Filling the boxes selected their first entries. The choice is cleared with signals
        // blocked, so no month is picked on the way.
        const QSignalBlocker b1(cmbYears), b2(cmbMonths);
        cmbYears->setCurrentIndex(-1);
        cmbMonths->setCurrentIndex(-1);
    }
    fillItemList();
    BuildScheduleGrid();
    if (!readBrowse())
        return;
    if (m_ids.isEmpty())
        showNothingStored();
    else
        cmdMoveLast_Click();
}

// No schedule stored: a new one (which a user without the right to add cannot save).
void frmProdSchedule::showNothingStored()
{
    msgWarn(QStringLiteral("No Records to Display..."), schTitle());
    cmdNew_Click();
}

void frmProdSchedule::fillItemList()
{
    // Every item of the master: read when the code cell first opens or a code is
    // looked up, not when the screen opens.
    defer_list(lstItemCode, [this] {
        QList<clsProd::ListRow> items;
        prod().listRows(QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE COALESCE(Hide, 0) = 0 ORDER BY ItemCode"), {},
                        true, &items);
        for (auto& r : items)
            r.text = r.text.trimmed();
        add_list_rows(lstItemCode, items);
    });
    m_reloadItems = false;
}

bool frmProdSchedule::functionKey(int key)
{
    // F5 in the code cell opens the item master, as the validation message says.
    if (key == Qt::Key_F5 && msflex->isEditorVisible() && msflex->Col() == 0) {
        if (auto& open = handover::itemMasterOpener())
            open(*this, this);
        return true;
    }
    return ScreenBase::functionKey(key);
}

int frmProdSchedule::year() const { return cmbYears->currentIndex() < 0 ? -1 : cmbYears->currentText().toInt(); }

int frmProdSchedule::month() const { return cmbMonths->currentIndex() < 0 ? -1 : cmbMonths->currentData().toInt(); }

// An item takes three rows, so six data rows are two groups. Code that adds or removes rows has to
// do so in threes, or the row arithmetic elsewhere goes wrong.
int frmProdSchedule::groups() const { return msflex->dataRowCount() / 3; }

// ---- the grid -----------------------------------------------------------------------

void frmProdSchedule::BuildScheduleGrid()
{
    msflex->hideEditor();
    lstItemCode->hide();
    msflex->clearData();
    msflex->setFrozenCols(0);
    m_days = (year() > 0 && month() > 0) ? daysInMonth(year(), month()) : 0;
    // Column 0 is the code, 1 the target, day d is column d + 1 and the plan total is column
    // m_days + 2. For 31 days that makes 34 columns, with days in 2 to 32 and the total in 33.
    // Without a month just code and target remain.
    const int cols = m_days > 0 ? m_days + 3 : 2;
    msflex->setCols(cols);
    QStringList fmt{QStringLiteral("<   Component Name     "), QStringLiteral(">  Target Qty  ")};
    for (int d = 1; d <= m_days; ++d)
        fmt << QStringLiteral(">  %1  ").arg(d);
    if (m_days > 0)
        fmt << QStringLiteral(">   Total Plan Qty   ");
    msflex->setFormatString(fmt.join(QLatin1Char('|')));
    msflex->setHeaderBold(true);
    msflex->table()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    msflex->setMergeCols({1}, false);
    msflex->setColMaxLength(0, 100);
    msflex->setColPickList(0, lstItemCode, 1);
    for (int c = 1; c < cols; ++c) {
        msflex->setColMaxLength(c, 8);
        msflex->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
    }
    if (m_days > 0)
        msflex->setColDisplayOnly(m_days + 2, true);
    // Each figure reads whole, or as the mark when longer still: never cut, "40..." for
    // 4000 reading as a smaller number. The days' columns widen for it and the grid
    // scrolls sideways through the month.
    QList<int> dayCols;
    for (int c = 2; c <= m_days + 1; ++c)
        dayCols << c;
    msflex->setColFigures(dayCols, LongestDay);
    msflex->setColFigures(m_days > 0 ? QList<int>{1, m_days + 2} : QList<int>{1}, LongestMonth);
}

// Returns the item row. styleGroup comes last because it writes to the two rows below it, which
// must exist by then.
int frmProdSchedule::addGroup()
{
    const int r = msflex->addRow();
    msflex->addRow({MfgRowText});
    msflex->addRow({LabRowText});
    styleGroup(r);
    return r;
}

void frmProdSchedule::styleGroup(int itemRow)
{
    const int cols = msflex->Cols();
    for (int i = 1; i <= 2; ++i) {
        const int r = itemRow + i;
        msflex->setTextMatrix(r, 0, i == 1 ? MfgRowText : LabRowText);
        for (int c = 0; c < cols; ++c)
            msflex->setCellBackColor(r, c, i == 1 ? MfgRowColour : LabRowColour);
        // Locking up to cols covers the full row: delivered figures come from the database and are
        // not edited.
        msflex->setRowLockedBefore(r, cols);
        // New groups follow the Distinct View tick, as applyDistinct runs just when the box is
        // toggled.
        msflex->setRowHeight(r, chkDistinct->isChecked() ? 0 : msflex->table()->verticalHeader()->defaultSectionSize());
    }
}

void frmProdSchedule::removeGroup(int itemRow)
{
    // From the bottom up, because removing a row moves the ones below it and would shift the
    // remaining indexes.
    for (int i = 2; i >= 0; --i)
        msflex->removeRow(itemRow + i);
}

void frmProdSchedule::applyDistinct()
{
    msflex->hideEditor();
    lstItemCode->hide();
    const int height = chkDistinct->isChecked() ? 0 : msflex->table()->verticalHeader()->defaultSectionSize();
    for (int r = 1; r < msflex->Rows(); ++r)
        if (!isItemRow(r))
            msflex->setRowHeight(r, height);
}

void frmProdSchedule::planTotal(int itemRow)
{
    if (m_days <= 0)
        return;
    Decimal sum;
    // Days of 100 and 250 give 350.00 in the total column; a sum of zero leaves it blank.
    for (int c = 2; c <= m_days + 1; ++c)
        sum += schValue(msflex->TextMatrix(itemRow, c));
    msflex->setTextMatrix(itemRow, m_days + 2, totalText(sum));
}

void frmProdSchedule::writeDelivered(int row, const Delivered& d)
{
    // Blanked first, since byDay may lack days that the row still shows for an earlier item.
    for (int c = 2; c <= m_days + 1; ++c)
        msflex->setTextMatrix(row, c, QString());
    // Day 5 goes to column 6. Days outside the month are passed over, though the total written
    // below is the one supplied with the figures, not a sum of the cells.
    for (auto it = d.byDay.cbegin(); it != d.byDay.cend(); ++it)
        if (it.key() >= 1 && it.key() <= m_days)
            msflex->setTextMatrix(row, it.key() + 1, it.value().toPlainString());
    msflex->setTextMatrix(row, m_days + 2, totalText(d.total));
}

void frmProdSchedule::LoadAchieved(int itemRow)
{
    // Leaves when there is no month or the two delivered rows are not there yet, as the steps
    // below write to itemRow + 1 and itemRow + 2.
    if (m_days <= 0 || itemRow + 2 >= msflex->Rows())
        return;
    // Both loads have to come before the total, which is read back from the last column they fill.
    LoadAchievedMfg(itemRow);
    LoadAchievedLabour(itemRow);
    ShowAchievedTotal(itemRow);
}

void frmProdSchedule::LoadAchievedMfg(int itemRow) { loadDelivered(itemRow, 1, DeliverySource::SalesChallans); }

void frmProdSchedule::LoadAchievedLabour(int itemRow) { loadDelivered(itemRow, 2, DeliverySource::LabourDcs); }

void frmProdSchedule::loadDelivered(int itemRow, int offset, DeliverySource source)
{
    // An unknown code is item 0, whose deliveries are none: the row goes blank.
    const int id = itemIdOf(msflex->TextMatrix(itemRow, 0));
    const auto d = deliveredInMonth(prod(), source, id, year(), month());
    writeDelivered(itemRow + offset, d ? *d : Delivered());
}

void frmProdSchedule::ShowAchievedTotal(int itemRow)
{
    const int last = m_days + 2;
    const Decimal sum = schValue(msflex->TextMatrix(itemRow + 1, last)) + schValue(msflex->TextMatrix(itemRow + 2, last));
    // Totals of 120.00 and 30.00 give 150.00 in the target column. Both rows get the same text,
    // and column 1 is the one BuildScheduleGrid sets to merge.
    msflex->setTextMatrix(itemRow + 1, 1, totalText(sum));
    msflex->setTextMatrix(itemRow + 2, 1, totalText(sum));
}

// Answers 0 for a blank code and for one the table lacks, as an empty result converts to 0.
// ValidateScheduleGrid takes 0 as unknown.
int frmProdSchedule::itemIdOf(const QString& code)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return 0;
    return prod().Retrieve_Name(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {c}).toInt();
}

void frmProdSchedule::showUnit(int row)
{
    // Steps back to the item row of the group: row 6 gives 6 - 5 % 3, which is 4.
    const int itemRow = row - (row - 1) % 3;
    const QString code = msflex->TextMatrix(itemRow, 0).trimmed();
    // The list is filled on demand, and searching it before that would find nothing.
    ensure_list(lstItemCode);
    const auto found = lstItemCode->findItems(code, Qt::MatchFixedString);
    if (code.isEmpty() || found.isEmpty()) {
        lblUnitGuide->hide();
        return;
    }
    const QString unit = prod()
                             .Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemId = ?"),
                                            {found.first()->data(Qt::UserRole)})
                             .trimmed();
    lblUnitGuide->setItem(code, unit);
    lblUnitGuide->show();
}

bool frmProdSchedule::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == msflex->table() && e->type() == QEvent::KeyPress && !msflex->hasDataRows()) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            if (msflex->mayOpen())
                msflex_Click(1, 0);
            return true;
        }
    }
    return PlanBrowseScreen::eventFilter(watched, e);
}

// Warns as well as answers, and stops at the first thing missing. The constructor hands it to the
// grid as the gate for opening cells.
bool frmProdSchedule::monthPicked()
{
    if (year() < 0) {
        msgWarn(QStringLiteral("Please Select a Year"), schTitle());
        return false;
    }
    if (month() < 0) {
        msgWarn(QStringLiteral("Please Select a Month"), schTitle());
        return false;
    }
    return true;
}

void frmProdSchedule::msflex_Click(int row, int col)
{
    msflex->hideEditor();
    // On an empty grid the clicked cell does not matter: the first group is added and its code
    // cell opened.
    if (!msflex->hasDataRows()) {
        PlaceScheduleEditor(addGroup(), 0);
        return;
    }
    // A click on the total goes to the last day, since the total cannot be edited. One on a
    // delivered row goes to its item row, for example from row 5 to row 4.
    if (col == m_days + 2)
        col = m_days + 1;
    col = std::clamp(col, 0, m_days + 1);
    if (row < 1)
        row = 1;
    row -= (row - 1) % 3;
    PlaceScheduleEditor(row, col);
}

void frmProdSchedule::PlaceScheduleEditor(int row, int col)
{
    if (m_reloadItems)
        fillItemList();
    lstItemCode->raise();
    msflex->openCell(row, col);
    if (col != 0)
        lstItemCode->hide();
}

void frmProdSchedule::takeListEntry(int row)
{
    const auto sel = lstItemCode->selectedItems();
    if (sel.isEmpty())
        return;
    msflex->setTextMatrix(row, 0, sel.first()->text());
    LoadAchieved(row);
    PlaceScheduleEditor(row, 1);
}

bool frmProdSchedule::scheduleKey(QKeyEvent* k, int row, int col)
{
    // True means the key is used up, false leaves it to the grid or the edit box. Other rows are
    // not handled, since the delivered rows are locked.
    if (!isItemRow(row))
        return false;
    QLineEdit* box = msflex->editor();
    const int lastDay = m_days + 1;
    // With two groups Rows() is 7, so row 4 is the last: 4 + 3 reaches 7.
    const bool lastGroup = row + 3 >= msflex->Rows();
    const bool codeBlank = msflex->TextMatrix(row, 0).trimmed().isEmpty();
    const bool targetZero = schValue(msflex->TextMatrix(row, 1)).isZero();
    const bool listShown = col == 0 && msflex->isPickListShown();
    switch (k->key()) {
    case Qt::Key_Down:
        if (listShown && msflex->itemEditMethod() == 1)
            return false;  // the grid moves the list's selection
        // Down goes to the code of the next item. Past the last one a new group is added if code
        // and target are filled, so blank groups do not pile up.
        if (!lastGroup)
            PlaceScheduleEditor(row + 3, 0);
        else if (!codeBlank && !targetZero)
            PlaceScheduleEditor(addGroup(), 0);
        return true;
    case Qt::Key_Up:
        if (row >= 4) {
            // Going up from an unfilled last group removes it, as an empty code would fail
            // validation on saving. Groups above keep their row numbers, so row - 3 stays right.
            if (lastGroup && codeBlank && targetZero) {
                msflex->hideEditor();
                removeGroup(row);
            }
            PlaceScheduleEditor(row - 3, col);
        }
        return true;
    case Qt::Key_Left:
        // Left leaves the cell when the box is empty or the cursor stands before the first
        // character with nothing selected; otherwise the key stays with the box to move its
        // cursor.
        if (!(box->text().isEmpty() || (!box->hasSelectedText() && box->cursorPosition() == 0)))
            return false;
        if (col > 0)
            PlaceScheduleEditor(row, col - 1);
        else if (row >= 4)
            PlaceScheduleEditor(row - 3, lastDay);
        return true;
    case Qt::Key_Right:
        if (!(box->text().isEmpty() || (!box->hasSelectedText() && box->cursorPosition() == box->text().size())))
            return false;
        // From the last day Right moves on to the next item's target, skipping its code, and stays
        // put in the last group.
        if (col < lastDay)
            PlaceScheduleEditor(row, col + 1);
        else if (!lastGroup)
            PlaceScheduleEditor(row + 3, 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (col == 0) {
            if (!codeBlank && !lstItemCode->selectedItems().isEmpty())
                takeListEntry(row);
        } else if (col == 1) {
            if (!targetZero && m_days > 0)
                PlaceScheduleEditor(row, 2);
        } else if (col < lastDay) {
            PlaceScheduleEditor(row, col + 1);
        } else if (!targetZero) {
            if (!lastGroup)
                PlaceScheduleEditor(row + 3, 1);
            else if (!codeBlank)
                PlaceScheduleEditor(addGroup(), 0);
        }
        return true;
    default:
        return false;
    }
}

// ---- showing ------------------------------------------------------------------------

void frmProdSchedule::PickScheduleMonth()
{
    m_readFailed = false;
    if (year() < 0 || month() < 0) {
        BuildScheduleGrid();
        startOfEntry();
        return;
    }
    const auto s = scheduleOf(prod(), year(), month());
    if (!s) {
        // Told and logged by the read; nothing half-read may be stored over it.
        BuildScheduleGrid();
        m_shownId = 0;
        m_readFailed = true;
        setButtonsByRights();
        return;
    }
    if (s->id != 0) {
        ShowSchedule(s->id);
        return;
    }
    BuildScheduleGrid();
    startOfEntry();
}

void frmProdSchedule::startOfEntry()
{
    // A new entry has no stored record, so New, Modify and Delete are switched off and just Save
    // is left.
    m_shownId = 0;
    for (QPushButton* b : {cmdNew, cmdModify, cmdDelete})
        b->setEnabled(false);
    cmdSave->setEnabled(!m_readFailed && rightsValue() >= 2);
    if (rightsValue() < 2)
        setButtonsByRights();
    // The next number is shown for information: fromGrid takes m_shownId, which is 0 here, not
    // this text. An empty table gives 0 + 1, so 1.
    txtId->setText(QString::number(
        prod().Retrieve_Name(QStringLiteral("SELECT COALESCE(MAX(SchId), 0) + 1 FROM ProdSchd")).toInt()));
}

void frmProdSchedule::ShowSchedule(int id)
{
    msflex->hideEditor();
    // No value means the read failed; id 0 means the record is gone, and the grid then keeps what
    // it showed.
    const auto s = readSchedule(prod(), id);
    if (s && s->id == 0) {
        msgInfo(QStringLiteral("This schedule no longer exists (it was deleted on another workstation)."), schTitle());
        return;
    }
    m_showing = true;
    chkDistinct->setChecked(false);
    if (s) {
        txtId->setText(QString::number(s->id));
        cmbYears->setCurrentIndex(cmbYears->findText(QString::number(s->year)));
        // The index counts from 0, so month 3 is entry 2. This relies on the list holding months 1
        // to 12 in order, as the query sorts them.
        cmbMonths->setCurrentIndex(s->month - 1);
    }
    m_showing = false;
    BuildScheduleGrid();
    m_readFailed = !s;
    m_shownId = s ? s->id : 0;
    if (s)
        LoadScheduleLines(*s);
    setButtonsByRights();
}

void frmProdSchedule::LoadScheduleLines(const Schedule& s)
{
    QList<int> ids;
    for (const ScheduleLine& l : s.lines)
        ids << l.itemId;
    // What was delivered of all the schedule's items: one read for each kind.
    const auto mfg = deliveredInMonth(prod(), DeliverySource::SalesChallans, ids, year(), month());
    const auto lab = deliveredInMonth(prod(), DeliverySource::LabourDcs, ids, year(), month());
    for (const ScheduleLine& l : s.lines) {
        const int r = addGroup();
        msflex->setTextMatrix(
            r, 0, prod().Retrieve_Name(QStringLiteral("SELECT ItemCode FROM Item WHERE ItemId = ?"), {l.itemId}).trimmed());
        if (!l.target.isZero())
            msflex->setTextMatrix(r, 1, l.target.toPlainString());
        for (int d = 0; d < l.days.size() && d < m_days; ++d)
            if (!l.days[d].isZero())
                msflex->setTextMatrix(r, d + 2, l.days[d].toPlainString());
        // An item without deliveries has no entry in the result, and value() then gives an empty
        // Delivered. A failed read shows the same blank row.
        writeDelivered(r + 1, mfg ? mfg->value(l.itemId) : Delivered());
        writeDelivered(r + 2, lab ? lab->value(l.itemId) : Delivered());
        ShowAchievedTotal(r);
        planTotal(r);
    }
}

void frmProdSchedule::setButtonsByRights()
{
    // The base class sets the buttons first; in the other order it could switch Save on again
    // after a failed read.
    PlanBrowseScreen::setButtonsByRights();
    if (m_readFailed)
        cmdSave->setEnabled(false);
}

std::optional<QList<int>> frmProdSchedule::storedIds()
{
    const int now = Clock::today().year();
    QList<clsProd::ListRow> rows;
    // SchId is selected twice because listRows fills a text and a number for each row. No value
    // stands for a failed read, an empty list for no schedules within 20 years of today.
    if (!prod().listRows(QStringLiteral("SELECT SchId, SchId FROM ProdSchd WHERE SchYear BETWEEN ? AND ? ORDER BY SchId"),
                         {now - 20, now + 20}, true, &rows))
        return std::nullopt;
    QList<int> ids;
    for (const auto& r : rows)
        ids << r.data;
    return ids;
}

bool frmProdSchedule::readBrowse()
{
    if (!m_ids.read()) {
        m_readFailed = true;
        setButtonsByRights();
        return false;
    }
    return true;
}

void frmProdSchedule::leaveGrid()
{
    msflex->hideEditor();
    lstItemCode->hide();
}

// ---- commands -----------------------------------------------------------------------

void frmProdSchedule::cmdNew_Click()
{
    msflex->hideEditor();
    lstItemCode->hide();
    m_readFailed = false;
    // Both boxes are cleared with signals blocked, so PickScheduleMonth runs once below and not
    // for each change. With no month it leads to an empty grid and a new entry.
    const QSignalBlocker b1(cmbYears), b2(cmbMonths);
    cmbYears->setCurrentIndex(-1);
    cmbMonths->setCurrentIndex(-1);
    PickScheduleMonth();
    chkDistinct->setChecked(true);
}

bool frmProdSchedule::ValidateScheduleGrid()
{
    if (groups() == 0) {
        msgInfo(QStringLiteral("Please Enter the ItemName/Item details by clicking the grid heading..."), schTitle());
        return false;
    }
    // Steps from item row to item row: 1, 4, 7 and so on. The first problem ends the check; a
    // missing or unknown code and a zero target also open the cell concerned.
    for (int r = 1; r < msflex->Rows(); r += 3) {
        const QString code = msflex->TextMatrix(r, 0).trimmed();
        if (code.isEmpty()) {
            msgStop(QStringLiteral("Enter Valid Component "), schTitle());
            PlaceScheduleEditor(r, 0);
            return false;
        }
        if (itemIdOf(code) == 0) {
            msgInfo(QStringLiteral("Part No. does not exist ... Press F5 Key to Add New Items!!!"), schTitle());
            PlaceScheduleEditor(r, 0);
            return false;
        }
        if (schValue(msflex->TextMatrix(r, 1)).isZero()) {
            msgStop(QStringLiteral("Total Qty Should be greater than Zero"), schTitle());
            PlaceScheduleEditor(r, 1);
            return false;
        }
        // Comparing with later rows is enough, as earlier pairs were compared in earlier rounds.
        // The numbers in the message are grid rows, so the first and third items read 1 and 7.
        for (int later = r + 3; later < msflex->Rows(); later += 3)
            if (msflex->TextMatrix(later, 0).trimmed().compare(code, Qt::CaseInsensitive) == 0) {
                msgStop(QStringLiteral("Duplication of  Part No./ Items is not allowed. SEE ROWS: %1 and  %2").arg(r).arg(later),
                        appTitle());
                return false;
            }
    }
    return msflex->checkNumbers(schTitle());
}

Schedule frmProdSchedule::fromGrid() const
{
    Schedule s;
    s.id = m_shownId;
    s.year = year();
    s.month = month();
    for (int r = 1; r < msflex->Rows(); r += 3) {
        ScheduleLine l;
        // itemIdOf is not const, hence the cast. It queries the database for each line, so codes
        // are turned into ids at the moment of saving.
        l.itemId = const_cast<frmProdSchedule*>(this)->itemIdOf(msflex->TextMatrix(r, 0));
        l.target = msflex->decimalAt(r, 1);
        // Adds one quantity for each day of the month in order, so days[0] is the 1st, matching
        // how LoadScheduleLines reads them.
        for (int c = 2; c <= m_days + 1; ++c)
            l.days << msflex->decimalAt(r, c);
        s.lines << l;
    }
    return s;
}

void frmProdSchedule::cmdSave_Click()
{
    if (rightsValue() < rights::ViewNew || !cmdSave->isEnabled() || m_readFailed)
        return;
    saveShown(false);
}

void frmProdSchedule::cmdModify_Click()
{
    if (!modifyAllowed())
        return;
    saveShown(true);
}

void frmProdSchedule::saveShown(bool modify)
{
    if (lockRefuses())
        return;
    msflex->hideEditor();
    if (year() < 0) {
        msgStop(QStringLiteral("Please Select a Year"), schTitle());
        return;
    }
    if (month() < 0) {
        msgStop(QStringLiteral("Please Select a Month"), schTitle());
        return;
    }
    if (!ValidateScheduleGrid())
        return;
    if (!msgYesNo(modify ? QStringLiteral("Are You Sure To Modify?") : QStringLiteral("Are You Sure To Save?"), schTitle()))
        return;
    const ScheduleWrite w = saveSchedule(prod(), fromGrid(), modify);
    if (!w.ok) {
        if (!w.reported)
            msgStop(w.error, schTitle());
        // Another workstation stored this month meanwhile: show its schedule.
        if (!modify)
            PickScheduleMonth();
        return;
    }
    msgInfo(QStringLiteral("Record Saved Successfully!!!"), schTitle());
    // The list is read again so that a new id can be in it before cmdMoveLast_Click moves to the
    // last record.
    if (readBrowse()) {
        if (m_ids.isEmpty())
            cmdNew_Click();
        else
            cmdMoveLast_Click();
    }
}

void frmProdSchedule::cmdDelete_Click()
{
    if (!deleteAllowed())
        return;
    msflex->hideEditor();
    if (!msgYesNo(QStringLiteral("Are You sure to Delete this Record ?"), schTitle()))
        return;
    const ScheduleWrite w = deleteSchedule(prod(), m_shownId);
    if (!w.ok) {
        if (!w.reported)
            msgStop(w.error, schTitle());
        return;
    }
    msgInfo(QStringLiteral("Records Deleted Successfully!!!"), schTitle());
    // Reset before the list is read, so that a failed read does not leave the deleted id as the
    // record on show.
    m_shownId = 0;
    if (!readBrowse())
        return;
    if (m_ids.isEmpty())
        showNothingStored();
    else
        cmdMoveLast_Click();
}

void frmProdSchedule::cmdPrint_Click()
{
    if (rightsValue() <= rights::View)
        return;
    msflex->hideEditor();
    // While Save is enabled nothing is printed: Yes saves the entry and ends this call, and No is
    // answered with the message that saving comes first.
    if (cmdSave->isEnabled()) {
        if (msgYesNo(QStringLiteral("Do you want to save changes?"), schTitle())) {
            cmdSave_Click();
            return;
        }
        if (cmdSave->isEnabled()) {
            msgStop(QStringLiteral("You should save the Record First in order to take print..."), schTitle());
            return;
        }
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each return, also when the workbook does not open or a PrintError is
    // caught.
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    clsExcelPrint xl;
    if (!xl.open_workbook(QStringLiteral("\\XL\\ProdSched.xlt")))
        return;
    try {
        print::Sheet& s = xl.ActiveSheet();
        // The whole grid from A4, the delivered rows too even while they are hidden.
        const int top = 4, rows = msflex->Rows(), cols = msflex->Cols();
        // Grid row r becomes sheet row 4 + r and column c sheet column 1 + c, so the headings are
        // in row 4 and the first item in row 5.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                putGridText(s, top + r, 1 + c, msflex->TextMatrix(r, c));
        s.setBorders(print::Range(top, 1, top + rows - 1, cols), print::EdgeAll, print::BorderStyle::Thin);
        fitColumns(*xl.ActiveWorkbook(), s, 1, 1, top, false);
        fitColumns(*xl.ActiveWorkbook(), s, cols, cols, top, false);
        s.setText(QStringLiteral("B2"), QString::number(year()));
        s.setText(QStringLiteral("B3"), cmbMonths->currentText());
    } catch (const print::PrintError& e) {
        msgWarn(QStringLiteral("Printer Error !!!"), schTitle());
        errorTail(e.message());
        return;
    }
    xl.PrintPreview(this);
}

} // namespace velto
