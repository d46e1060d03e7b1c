/*
 * Shows one year of one machine's production plan as week rows of seven days and lets the planner
 * paint items onto it. Two grids of equal shape work as layers: msflex holds the colour value of a
 * day as its text, the hidden msflexBk holds the item id of the same cell, and painting, shifting,
 * loading and saving treat the two together. The legend grid links items to colours and supplies
 * the current brush, m_colour and m_item. Choosing a year or machine first rebuilds the grids and
 * then loads the stored chart, whose outcome decides what the Save button offers.
 */
#include "planning/screens/frmplany.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace planning;

namespace {

// Grid columns of the chart: week number, date, seven day columns 2 to 8, then the month. A day
// index d from 0 to 6 is therefore column 2 + d.
constexpr int ColWeek = 0, ColDate = 1, ColFirstDay = 2, ColLastDay = 8, ColMonth = 9, ChartCols = 10;
constexpr int LegCode = 0, LegSwatch = 1, LegItem = 2;

QString chartTitle() { return session().msgtxt; }

// Red is taken from the lowest byte, green from the next and blue from the third: 255 gives pure
// red, 65280 (255 * 256) pure green and 16777215 white.
QColor chartColour(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

int chartValue(const QColor& c) { return colourValue(c.red(), c.green(), c.blue()); }

} // namespace

frmPlanY::frmPlanY(QWidget* parent) : ScreenBase(QStringLiteral("frmPlanY"), QStringLiteral("mnuPlanChart"), parent)
{
    setWindowTitle(QStringLiteral("Production  Plan"));
    setHelpPage(QStringLiteral("DodavEdovChart.htm"));
    auto btn = [this](const char* name, const QString& caption, int width = 70) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setMinimumWidth(width);
        return b;
    };

    auto* chartFrame = new QGroupBox(QStringLiteral("Production  Plan"), this);
    auto* cl = new QVBoxLayout(chartFrame);
    msflex = new FlexGrid(chartFrame);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setEditable(false);
    msflex->setMinimumWidth(520);
    cl->addWidget(msflex);
    msflexBk = new FlexGrid(this);
    msflexBk->setObjectName(QStringLiteral("msflexBk"));
    msflexBk->setEditable(false);
    msflexBk->hide();

    cmbYear = new QComboBox(this);
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    cmbMachine = new QComboBox(this);
    cmbMachine->setObjectName(QStringLiteral("cmbMachine"));
    cmbMachine->setMinimumWidth(160);

    frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    lstItems = new QListWidget(frame1);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    // Every item of the master: laid out a batch at a time, so the screen shows
    // before ten thousand entries are measured.
    lstItems->setLayoutMode(QListView::Batched);
    msflexcolors = new FlexGrid(frame1);
    msflexcolors->setObjectName(QStringLiteral("msflexcolors"));
    msflexcolors->setEditable(false);
    f1->addWidget(new QLabel(QStringLiteral("Select a Items To Schedule"), frame1));
    f1->addWidget(lstItems, 1);
    f1->addWidget(new QLabel(QStringLiteral("Choose Color To Schedule"), frame1));
    f1->addWidget(msflexcolors, 1);

    auto* shift = new QGroupBox(QStringLiteral("Shift Schedules"), this);
    auto* sl = new QGridLayout(shift);
    txtSftRo = new QLineEdit(shift);
    txtSftRo->setObjectName(QStringLiteral("txtSftRo"));
    txtSftWk = new QLineEdit(shift);
    txtSftWk->setObjectName(QStringLiteral("txtSftWk"));
    for (QLineEdit* b : {txtSftRo, txtSftWk}) {
        b->setMaximumWidth(50);
        DecimalKeyFilter::install(b, KeyFilterOptions{false, false, QString(), false});
        b->installEventFilter(this);
    }
    lblUp = new QLabel(QStringLiteral("\u25B2 Up"), shift);
    lblUp->setObjectName(QStringLiteral("lblUp"));
    lblDown = new QLabel(QStringLiteral("\u25BC Down"), shift);
    lblDown->setObjectName(QStringLiteral("lblDown"));
    // A QLabel has no clicked signal, so eventFilter turns a mouse release on either label into a
    // click.
    for (QLabel* l : {lblUp, lblDown}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setContentsMargins(4, 2, 4, 2);
        l->installEventFilter(this);
    }
    cmdShiftGo = btn("cmdShiftGo", QStringLiteral("&Go"), 50);
    auto* roLabel = new QLabel(QStringLiteral("From Which 'Week' you want to shift schedules"), shift);
    roLabel->setWordWrap(true);
    sl->addWidget(roLabel, 0, 0);
    sl->addWidget(txtSftRo, 0, 1);
    sl->addWidget(new QLabel(QStringLiteral("By how many weeks"), shift), 1, 0);
    sl->addWidget(txtSftWk, 1, 1);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(lblUp);
    arrows->addWidget(lblDown);
    arrows->addStretch();
    arrows->addWidget(cmdShiftGo);
    sl->addLayout(arrows, 2, 0, 1, 2);
    sl->setColumnStretch(0, 1);

    cmdSave = btn("cmdSave", QStringLiteral("&Save"));
    cmdPrint = btn("cmdPrint", QStringLiteral("&Printer"));
    cmdExit = btn("cmdExit", QStringLiteral("&Close"));

    auto* side = new QVBoxLayout;
    auto* picks = new QGridLayout;
    picks->addWidget(new QLabel(QStringLiteral("Planning Year"), this), 0, 0);
    picks->addWidget(cmbYear, 0, 1);
    picks->addWidget(new QLabel(QStringLiteral("Select a Machine"), this), 1, 0);
    picks->addWidget(cmbMachine, 1, 1);
    side->addLayout(picks);
    side->addWidget(frame1, 1);
    side->addWidget(shift);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    side->addLayout(buttons);

    auto* root = new QHBoxLayout(this);
    root->addWidget(chartFrame, 3);
    root->addLayout(side, 1);

    // The default picker returns 0 for a cancelled dialog. Black also has the value 0, so choosing
    // it has the same effect as cancelling.
    m_pickColour = [this](int current) {
        const QColor c = QColorDialog::getColor(chartColour(current), this);
        return c.isValid() ? chartValue(c) : 0;
    };
    m_random = [] { return QRandomGenerator::global()->generateDouble(); };

    frame1->setEnabled(false);
    // Down is the starting direction. It is recorded in the frames of the two labels, so one of
    // them has to be marked before shiftingDown is asked.
    setArrow(lblDown, lblUp);
    // Mouse presses on a table's cells arrive at its viewport, not at the table widget itself, so
    // the filter goes there.
    msflex->table()->viewport()->installEventFilter(this);
    connect(msflex, &FlexGrid::selectionReleased, this,
            [this](int r1, int r2, int c1, int c2) { paintBlock(r1, r2, c1, c2); });
    connect(msflexcolors, &FlexGrid::clicked, this, [this](int row, int) { legend_Click(row); });
    connect(msflexcolors->table(), &QTableWidget::cellDoubleClicked, this, [this](int row, int) { legend_DblClick(row); });
    msflexcolors->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(msflexcolors->table(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = msflexcolors->table()->rowAt(at.y());
        if (row >= 0)
            legend_RightClick(row);
    });
    connect(lstItems, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { lstItems_DblClick(lstItems->row(it)); });
    // activated is sent for a choice made by the user, not for setCurrentIndex, so filling and
    // presetting the boxes in onLoad loads no chart.
    connect(cmbYear, &QComboBox::activated, this, [this] { cmbYear_Click(); });
    connect(cmbMachine, &QComboBox::activated, this, [this] { cmbMachine_Click(); });
    connect(cmdShiftGo, &QPushButton::clicked, this, [this] { cmdShiftGo_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });

    // The first entry added to an empty combo box becomes the current one, so the grid built next
    // is that of 1980 until onLoad picks the year of the clock.
    for (int y = 1980; y <= 2030; ++y)
        cmbYear->addItem(QString::number(y));
    BuildPlanChartGrid();
}

frmPlanY::~frmPlanY()
{
    // The child grids outlive this destructor's body and are deleted by the QWidget base. Their
    // signals must not reach lambdas that use members already gone.
    msflex->disconnect(this);
    msflexcolors->disconnect(this);
}

void frmPlanY::onLoad()
{
    cmbYear->setCurrentIndex(cmbYear->findText(QString::number(Clock::today().year())));
    QList<clsProd::ListRow> rows;
    prod().listRows(QStringLiteral("SELECT MachId, MachName FROM Machine ORDER BY MachId"), {}, true, &rows);
    for (const auto& r : rows)
        cmbMachine->addItem(r.text.trimmed(), r.data);
    cmbMachine->setCurrentIndex(-1);
    prod().listRows(QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE COALESCE(Hide, 0) = 0 ORDER BY ItemCode"), {}, true,
                    &rows);
    for (auto& r : rows)
        r.text = r.text.trimmed();
    add_list_rows(lstItems, rows);
    BuildPlanChartGrid();
    setButtonsByRights();
}

int frmPlanY::year() const { return cmbYear->currentIndex() < 0 ? -1 : cmbYear->currentText().toInt(); }

int frmPlanY::machineId() const { return cmbMachine->currentIndex() < 0 ? -1 : cmbMachine->currentData().toInt(); }

int frmPlanY::backgroundValue() const { return colourValue(255, 255, 255); }

// ---- the grids --------------------------------------------------------------------------

void frmPlanY::BuildPlanChartGrid()
{
    // Empties both layers and the legend, so anything not saved is gone after this call. Loading
    // relies on it, because LoadPlanChart writes nothing to the grids for a machine without a
    // stored chart.
    m_building = true;
    const int y = year() > 0 ? year() : Clock::today().year();
    const QStringList days = weekdayHeadings(y);
    for (FlexGrid* g : {msflex, msflexBk}) {
        g->clearData();
        g->setFixedRows(1);
        g->setCols(ChartCols);
        g->setFixedCols(2);
        QStringList heads{QStringLiteral("Week"), QStringLiteral("Date")};
        heads << days << QStringLiteral("Month");
        g->setHeaders(heads);
        for (int w = 0; w < ChartWeeks; ++w)
            g->addRow();
        g->setColWidth(ColWeek, 44);
        g->setColWidth(ColDate, 84);
        for (int c = ColFirstDay; c <= ColLastDay; ++c)
            g->setColWidth(c, 46);
        g->setColWidth(ColMonth, 54);
        g->setColAlignment(ColMonth, Qt::AlignCenter);
        g->setColAlignment(ColWeek, Qt::AlignCenter);
    }
    msflex->table()->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    msflex->setMergeCols({ColMonth}, false);
    const QColor fixed = palette().color(QPalette::Button);
    for (int r = 1; r <= ChartWeeks; ++r) {
        msflex->setCellBackColor(r, ColMonth, fixed);
        msflex->setCellBold(r, ColMonth, true);
        msflex->setCellFontSize(r, ColMonth, 10);
    }
    writeWeeks();

    msflexcolors->clearData();
    // Without fixed rows the legend's row 0 is an ordinary row, and the eraser takes it. Loops
    // over real items start at row 1 for that reason.
    msflexcolors->setFixedRows(0);
    msflexcolors->setCols(3);
    msflexcolors->setColWidth(LegCode, 2310 / 15);
    msflexcolors->setColWidth(LegSwatch, 750 / 15);
    // Zero width keeps the item id out of sight while it stays readable through TextMatrix.
    msflexcolors->setColWidth(LegItem, 0);
    // The eraser is a legend entry with item 0 and the white background colour, so erasing is
    // plain painting with a different brush.
    addLegendRow(QStringLiteral("ERASER"), 0, backgroundValue());
    m_building = false;
}

void frmPlanY::writeWeeks()
{
    const int y = year() > 0 ? year() : Clock::today().year();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (FlexGrid* g : {msflex, msflexBk})
        for (int w = 1; w <= ChartWeeks; ++w) {
            // A week is labelled with the month of this date alone, so one dated 29-01 reads Jan
            // although it runs on into February.
            const QDate d = weekStart(y, w);
            g->setTextMatrix(w, ColWeek, QString::number(w));
            g->setTextMatrix(w, ColDate, d.toString(QStringLiteral("dd-MM-yyyy")));
            g->setTextMatrix(w, ColMonth, english.toString(d, QStringLiteral("MMM")));
        }
}

int frmPlanY::addLegendRow(const QString& code, int itemId, int colour)
{
    // The colour number is stored as text and also used for the cell's ground and letters, which
    // makes the text vanish into the swatch.
    const int r = msflexcolors->addRow({code, QString::number(colour), QString::number(itemId)});
    msflexcolors->setCellBackColor(r, LegSwatch, chartColour(colour));
    msflexcolors->setCellForeColor(r, LegSwatch, chartColour(colour));
    return r;
}

ChartLayer frmPlanY::layer(const FlexGrid* g) const
{
    // Layer indexes start at 0 and leave out headings, week and date: l[0][0] is grid row 1,
    // column 2, and l[51][6] is row 52, column 8.
    ChartLayer l = emptyLayer();
    for (int w = 0; w < ChartWeeks; ++w)
        for (int d = 0; d < ChartDays; ++d)
            l[w][d] = g->TextMatrix(w + 1, ColFirstDay + d);
    return l;
}

void frmPlanY::setLayer(FlexGrid* g, const ChartLayer& l)
{
    // Writes texts and leaves cell colours alone, so on the visible chart repaintFromTexts has to
    // follow.
    for (int w = 0; w < ChartWeeks; ++w)
        for (int d = 0; d < ChartDays; ++d)
            g->setTextMatrix(w + 1, ColFirstDay + d, l[w][d]);
}

void frmPlanY::paintCell(int row, int col, int colour)
{
    // Touches the visible chart and not the item layer. A caller that changes the item of a cell
    // must write msflexBk too, as paintBlock does. The text set here is what gets saved, shifted
    // and printed.
    msflex->setCellBackColor(row, col, chartColour(colour));
    msflex->setCellForeColor(row, col, chartColour(colour));
    msflex->setTextMatrix(row, col, QString::number(colour));
}

// Every chart cell painted in the colour its text names (a cell without text keeps
// the chart's own colours).
void frmPlanY::repaintFromTexts()
{
    // Run after setLayer, when the texts are new but the cells still wear the colours from before.
    // An invalid QColor takes a cell's own colour away.
    for (int r = 1; r <= ChartWeeks; ++r)
        for (int c = ColFirstDay; c <= ColLastDay; ++c) {
            const QString t = msflex->TextMatrix(r, c);
            if (t.isEmpty()) {
                msflex->setCellBackColor(r, c, QColor());
                msflex->setCellForeColor(r, c, QColor());
            } else {
                paintCell(r, c, t.toInt());
            }
        }
}

QList<int> frmPlanY::swatches() const
{
    QList<int> out;
    for (int r = 0; r < msflexcolors->Rows(); ++r)
        out << msflexcolors->TextMatrix(r, LegSwatch).toInt();
    return out;
}

bool frmPlanY::isPainted(int itemId) const
{
    const QString id = QString::number(itemId);
    for (int r = 1; r <= ChartWeeks; ++r)
        for (int c = ColFirstDay; c <= ColLastDay; ++c)
            if (msflexBk->TextMatrix(r, c) == id)
                return true;
    return false;
}

// ---- year, machine, loading ------------------------------------------------------------

void frmPlanY::cmbYear_Click()
{
    // The order matters: the build clears the old chart and legend, and loading then appends
    // legend rows. Loading alone would add them below those of the previous year.
    BuildPlanChartGrid();
    LoadPlanChart();
}

void frmPlanY::cmbMachine_Click()
{
    frame1->setEnabled(machineId() >= 0);
    BuildPlanChartGrid();
    LoadPlanChart();
}

void frmPlanY::LoadPlanChart()
{
    if (year() < 0 || machineId() < 0)
        return;
    m_readFailed = false;
    // The caption doubles as state: &Save marks a chart not yet stored, &Modify one read from the
    // database. setButtonsByRights and cmdSave_Click compare against it, so a changed text has to
    // be changed there too.
    cmdSave->setText(QStringLiteral("&Save"));
    // Three outcomes follow: no value when the read failed, a value with exists false when nothing
    // is stored for this year and machine, and a stored chart.
    const auto stored = readPlanChart(prod(), year(), machineId());
    if (!stored) {
        m_readFailed = true;  // told and logged by the read
    } else if (stored->exists) {
        const auto layers = splitPlanData(stored->planData);
        if (!layers) {
            // The flag keeps Save disabled. The grid is empty at this point, and storing it would
            // wipe out a chart that exists but could not be read.
            m_readFailed = true;
            const QString why = QStringLiteral("The plan chart of %1 for %2 cannot be read: its stored weeks are not whole.")
                                    .arg(cmbMachine->currentText())
                                    .arg(year());
            errorTail(why);
            msgStop(why, chartTitle());
        } else {
            // Items go to the hidden layer and colours to the visible one; cmdSave_Click hands the
            // two layers to joinPlanData in the same order.
            setLayer(msflexBk, layers->items);
            setLayer(msflex, layers->colours);
            repaintFromTexts();
            for (const LegendEntry& e : stored->legend)
                addLegendRow(e.code, e.itemId, e.colour);
            cmdSave->setText(QStringLiteral("&Modify"));
        }
    }
    setButtonsByRights();
}

void frmPlanY::setButtonsByRights()
{
    // Below 2 neither button works. From there on printing is allowed and a new chart can be
    // saved, while changing a stored one takes more than ViewNew.
    if (rightsValue() < 2) {
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
        return;
    }
    cmdPrint->setEnabled(true);
    const bool modify = cmdSave->text() == QLatin1String("&Modify");
    cmdSave->setEnabled(!m_readFailed && (!modify || rightsValue() > rights::ViewNew));
}

// ---- legend -----------------------------------------------------------------------------

void frmPlanY::lstItems_DblClick(int index)
{
    if (index < 0 || index >= lstItems->count() || !frame1->isEnabled())
        return;
    const QString code = lstItems->item(index)->text();
    for (int r = 1; r < msflexcolors->Rows(); ++r)
        if (msflexcolors->TextMatrix(r, LegCode) == code)
            return;
    const int colour = drawLegendColour(m_random, swatches(), backgroundValue());
    const int itemId = lstItems->item(index)->data(Qt::UserRole).toInt();
    addLegendRow(code, itemId, colour);
    m_colour = colour;
    m_item = itemId;
}

void frmPlanY::legend_Click(int row)
{
    if (row < 0 || row >= msflexcolors->Rows())
        return;
    m_colour = msflexcolors->TextMatrix(row, LegSwatch).toInt();
    m_item = row == 0 ? 0 : msflexcolors->TextMatrix(row, LegItem).toInt();
}

void frmPlanY::legend_RightClick(int row)
{
    if (row < 1 || row >= msflexcolors->Rows())
        return;
    // A refused colour is passed back as the picker's starting point. The asking goes on until a
    // free colour is chosen or the picker returns 0, which leaves the entry unchanged.
    int colour = m_pickColour(msflexcolors->TextMatrix(row, LegSwatch).toInt());
    // A colour another entry (or this one) has, or the background, is asked again.
    while (colour != 0 && (colour == backgroundValue() || swatches().contains(colour)))
        colour = m_pickColour(colour);
    if (colour == 0)
        return;
    m_colour = colour;
    msflexcolors->setTextMatrix(row, LegSwatch, QString::number(colour));
    msflexcolors->setCellBackColor(row, LegSwatch, chartColour(colour));
    msflexcolors->setCellForeColor(row, LegSwatch, chartColour(colour));
    // Cells to recolour are found by item id in the hidden layer. Their item does not change, so
    // msflexBk needs no writing here.
    const QString id = msflexcolors->TextMatrix(row, LegItem);
    for (int r = 1; r <= ChartWeeks; ++r)
        for (int c = ColFirstDay; c <= ColLastDay; ++c)
            if (msflexBk->TextMatrix(r, c) == id)
                paintCell(r, c, colour);
}

void frmPlanY::legend_DblClick(int row)
{
    if (row < 1 || row >= msflexcolors->Rows())
        return;
    const QString code = msflexcolors->TextMatrix(row, LegCode);
    if (isPainted(msflexcolors->TextMatrix(row, LegItem).toInt())) {
        msgInfo(QStringLiteral("You can't Remove the item '%1', Since this Item has some plan. ").arg(code), chartTitle());
        return;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete ?"), chartTitle()))
        return;
    msflexcolors->removeRow(row);
    msgInfo(QStringLiteral("Records Deleted ."), chartTitle());
}

// ---- painting ---------------------------------------------------------------------------

void frmPlanY::paintBlock(int row1, int row2, int col1, int col2)
{
    // Set by eventFilter at the mouse press, so a drag that began in the month column paints
    // nothing even if it ended over days.
    if (m_pressInMonth)
        return;
    // Clamping drops headings, week, date and month from the block: rows 0 to 3 and columns 0 to 9
    // become rows 1 to 3 and columns 2 to 8. A block of just columns 0 and 1 ends as 2 to 1, and
    // the inner loop does not run.
    col2 = std::min(col2, ColLastDay);
    col1 = std::max(col1, ColFirstDay);
    row1 = std::max(row1, 1);
    row2 = std::min(row2, ChartWeeks);
    // The eraser's colour is the chart's background; its cells keep item 0.
    const int colour = m_colour;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            // Erasing writes 16777215 as text and 0 as item, so an erased cell is not blank like
            // one that was never painted.
            paintCell(r, c, colour);
            msflexBk->setTextMatrix(r, c, QString::number(m_item));
        }
    msflex->table()->clearSelection();
}

bool frmPlanY::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == msflex->table()->viewport() && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        m_pressInMonth = msflex->table()->columnAt(m->position().toPoint().x()) == ColMonth;
        if (!m_pressInMonth) {
            QPalette p = msflex->table()->palette();
            // The selection is drawn in the brush colour, so the drag previews the result. The
            // press itself is passed on, as the table still has to select.
            p.setColor(QPalette::Highlight, chartColour(m_colour));
            msflex->table()->setPalette(p);
        }
    } else if (e->type() == QEvent::MouseButtonRelease && (watched == lblUp || watched == lblDown)) {
        if (watched == lblUp)
            lblUp_Click();
        else
            lblDown_Click();
        return true;
    } else if (e->type() == QEvent::KeyPress && (watched == txtSftRo || watched == txtSftWk)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (watched == txtSftRo)
                txtSftWk->setFocus();
            else
                cmdShiftGo->setFocus();
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

// ---- shifting ---------------------------------------------------------------------------

void frmPlanY::setArrow(QLabel* on, QLabel* off)
{
    on->setFrameStyle(QFrame::Box | QFrame::Plain);
    off->setFrameStyle(QFrame::NoFrame);
    on->setStyleSheet(QStringLiteral("color: palette(highlight);"));
    off->setStyleSheet(QString());
}

void frmPlanY::lblUp_Click() { setArrow(lblUp, lblDown); }
void frmPlanY::lblDown_Click() { setArrow(lblDown, lblUp); }
bool frmPlanY::shiftingDown() const { return lblDown->frameStyle() != QFrame::NoFrame; }

void frmPlanY::cmdShiftGo_Click()
{
    if (machineId() < 0)
        return;
    if (txtSftRo->text().isEmpty() || txtSftWk->text().isEmpty()) {
        msgInfo(QStringLiteral("For Shifting Schedules, 'From Week' and 'How many Weeks' Values are required!!!"), chartTitle());
        return;
    }
    const int from = txtSftRo->text().toInt(), weeks = txtSftWk->text().toInt();
    const bool down = shiftingDown();
    // Checks run before the question: both fields filled, then the rules of shiftRefusal. An empty
    // refusal text means the shift is allowed.
    if (const QString no = shiftRefusal(from, weeks, down); !no.isEmpty()) {
        msgInfo(no, chartTitle());
        return;
    }
    if (!msgYesNo(shiftQuestion(from, weeks, down), chartTitle()))
        return;
    ShiftPlanWeeks(from, weeks, down);
}

void frmPlanY::ShiftPlanWeeks(int fromWeek, int weeks, bool down)
{
    // The chart and its item layer move together; nothing is stored until Save.
    setLayer(msflexBk, shiftLayer(layer(msflexBk), fromWeek, weeks, down));
    // The same three arguments for both layers keep each colour above its item id. A difference
    // here would save days whose colour and item disagree.
    setLayer(msflex, shiftLayer(layer(msflex), fromWeek, weeks, down));
    repaintFromTexts();
    writeWeeks();
    // With the fields empty, a second press of Go is stopped by the check for missing values
    // instead of shifting again.
    txtSftRo->clear();
    txtSftWk->clear();
}

// ---- save and print ---------------------------------------------------------------------

void frmPlanY::cmdSave_Click()
{
    const bool modify = cmdSave->text() == QLatin1String("&Modify");
    // The button's state is tested again because cmdPrint_Click calls this directly, and a direct
    // call does not depend on the button being enabled.
    if (!cmdSave->isEnabled() || m_readFailed || rightsValue() < rights::ViewNew || (modify && rightsValue() <= rights::ViewNew))
        return;
    if (lockRefuses())
        return;
    // One row means just the eraser. An item in the legend is enough to pass, painted or not.
    if (msflexcolors->Rows() <= 1 || machineId() < 0 || !frame1->isEnabled()) {
        msgInfo(QStringLiteral("Save not allowed. You have not planned Anything"), chartTitle());
        return;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Save Your Editing ?"), chartTitle()))
        return;
    QList<LegendEntry> legend;
    for (int r = 1; r < msflexcolors->Rows(); ++r)
        legend << LegendEntry{msflexcolors->TextMatrix(r, LegItem).toInt(), msflexcolors->TextMatrix(r, LegSwatch).toInt(),
                              msflexcolors->TextMatrix(r, LegCode).trimmed()};
    const ChartWrite w =
        savePlanChart(prod(), year(), machineId(), joinPlanData(layer(msflexBk), layer(msflex)), legend, cmbMachine->currentText());
    if (!w.ok) {
        if (!w.reported)
            msgStop(w.error, chartTitle());
        return;
    }
    msgInfo(QStringLiteral("Records Stored."), chartTitle());
}

void frmPlanY::cmdPrint_Click()
{
    if (rightsValue() < 2)
        return;
    // The question comes whenever Save is enabled, whether or not anything changed. A Yes saves
    // and ends here; printing takes another press answered with No.
    if (cmdSave->isEnabled() && msgYesNo(QStringLiteral("Do you want to save changes?"), chartTitle())) {
        cmdSave_Click();
        return;
    }
    if (msflexcolors->Rows() <= 1 || machineId() < 0) {
        msgWarn(QStringLiteral("No data to Print..."), chartTitle());
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor gives the cursor back on each way out, including the early returns below.
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    print::Sheet* s = m_chartPrint.open_workbook_temp(QStringLiteral("\\Xl\\chart.xlt"));
    if (!s)
        return;
    try {
        // The chart from A9: headings, weeks, dates, the painted days filled in their
        // colour (their text is the colour's value) and the months.
        for (int r = 0; r <= ChartWeeks; ++r)
            for (int c = 0; c < ChartCols; ++c) {
                // Grid row r goes to sheet row 9 + r and column c to sheet column 1 + c: headings
                // land in row 9, week 1 in row 10, week 52 in row 61, and the first day in sheet
                // column C.
                const QString t = msflex->TextMatrix(r, c);
                if (t.isEmpty())
                    continue;
                const bool day = r > 0 && c >= ColFirstDay && c <= ColLastDay;
                if (day) {
                    s->setNumber(9 + r, 1 + c, t.toInt());
                    s->setFill(print::Range(9 + r, 1 + c, 9 + r, 1 + c), chartColour(t.toInt()));
                    s->setFontColor(print::Range(9 + r, 1 + c, 9 + r, 1 + c), chartColour(t.toInt()));
                } else {
                    s->setText(9 + r, 1 + c, t);
                }
            }
        const int items = msflexcolors->Rows() - 1;
        for (int i = 0; i < items; ++i) {
            const int colour = msflexcolors->TextMatrix(i + 1, LegSwatch).toInt();
            s->setText(10 + i, 12, msflexcolors->TextMatrix(i + 1, LegCode));
            // A long item code wraps, its row growing.
            s->setWrap(print::Range(10 + i, 12, 10 + i, 12));
            s->setAlignment(print::Range(10 + i, 12, 10 + i, 12), print::HAlign::Left, print::VAlign::Top);
            s->setNumber(10 + i, 13, colour);
            s->setFill(print::Range(10 + i, 13, 10 + i, 13), chartColour(colour));
            s->setFontColor(print::Range(10 + i, 13, 10 + i, 13), chartColour(colour));
        }
        // The sheet row of the last legend entry: three items fill rows 10 to 12, and 9 + 3 is 12.
        s->setNumber(10, 14, 9 + items);
        s->setText(QStringLiteral("C7"), cmbMachine->currentText());
        s->setText(QStringLiteral("C8"), QString::number(year()));
        // The template sheet is counted as well, so with it and one chart the name becomes Chart
        // 1.
        s->setName(QStringLiteral("Chart %1").arg(m_chartPrint.ActiveWorkbook()->sheetCount() - 1));
    } catch (const print::PrintError& e) {
        msgWarn(QStringLiteral("Printer Error !!!"), chartTitle());
        errorTail(e.message());
        return;
    }
    // The preview shows the charts printed so far, not the empty sheet they are
    // copied from; that sheet goes back for the next print.
    print::Workbook* wb = m_chartPrint.ActiveWorkbook();
    const int t = wb->indexOf(QStringLiteral("TEMPLATE"));
    // A copy by value, because deleteSheet takes the original out of the workbook. It has to be
    // made before the deletion.
    const print::Sheet tpl = *wb->sheet(t);
    wb->deleteSheet(t);
    wb->setActive(wb->sheetCount() - 1);
    m_chartPrint.PrintPreview(this);
    wb->appendSheet(tpl);
}

} // namespace velto
