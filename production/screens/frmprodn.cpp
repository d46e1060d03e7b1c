/*
 * Enters, shows, changes and deletes the production runs of one day. Opening the screen or
 * changing the date reads the day's run numbers into m_runs, then shows the first run or, on an
 * empty day, starts a new one where the rights allow it. m_entering, m_slNo and m_typesRead decide
 * which commands may act: a new entry, a shown run, and stoppage rows to work with. Changed times,
 * items, minutes and quantities pass through computeTargets and computeWorkEfficiency into boxes
 * and labels, and entry() reads those same widgets back for validation and saving. While a stored
 * run is being put on the screen, m_showing keeps its times and names from setting off a
 * recalculation.
 */
#include "production/screens/frmprodn.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "production/prodtargets.h"
#include "production/screens/frmprodnmore.h"
#include "production/screens/prodntimehelp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velto {

namespace {

QString logTitle() { return session().msgtxt; }

// Text that is no number counts as 0, so half-typed boxes can go straight into the sums: "12.5"
// gives 12.5 and "abc" gives 0.
Decimal logValue(const QString& text)
{
    const Decimal d = parseNumber(text.trimmed());
    return d.isValid() ? d : Decimal();
}

QPushButton* logButton(QWidget* parent, const char* name, const QString& caption, QBoxLayout* row)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

QLineEdit* logBox(QWidget* parent, const char* name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

bool isEnterKey(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// A produced quantity as shown: one decimal, unless it holds more places, so an
// unchanged Modify writes back what was stored.
QString producedText(const Decimal& v) { return v.rounded(1) == v ? v.toString(1) : v.toPlainString(); }

// The positions must agree with the order of the headings in LoadStoppageTypes; entry, display and
// calculation all address the grid through them.
constexpr int ColSlNo = 0, ColType = 1, ColMinutes = 2;

} // namespace

// One function object shared by all instances of the screen and handed out by reference, so that
// it can be assigned from outside. It starts empty, and the Update Daily link tests it before the
// call and opens frmProdnMore itself when nothing is set.
std::function<void(QWidget*, const QDate&)>& frmProdn::headsOpener()
{
    static std::function<void(QWidget*, const QDate&)> f;
    return f;
}

// Works like headsOpener: when it is set, saveRun calls it in place of the ProdnTimeHelp dialog
// after a refusal for overlapping times.
std::function<void(QWidget*, const QDate&, const QString&)>& frmProdn::timePopup()
{
    static std::function<void(QWidget*, const QDate&, const QString&)> f;
    return f;
}

// Builds the widgets and nothing more; the database is first read in onLoad.
frmProdn::frmProdn(QWidget* parent) : ScreenBase(QStringLiteral("frmProdn"), QStringLiteral("mnuProductionLog"), parent)
{
    setWindowTitle(QStringLiteral("Production Log"));
    setHelpPage(QStringLiteral("TransProdLog.htm"));
    buildLayout();
}

// Creates the widgets first and connects nearly all of them at the end, so values set while
// building run no handler. The shift buttons are connected as they are made, which does no harm:
// clicked is not sent when code checks a button.
void frmProdn::buildLayout()
{
    // The upper part holds the run's date, times and names beside the operators'
    // list of F5; the grid, figures, texts and buttons run the whole width below.
    auto* whole = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    whole->addLayout(top);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);

    auto* dateRow = new QHBoxLayout;
    left->addLayout(dateRow);
    dtpLog = new QDateEdit(this);
    dtpLog->setObjectName(QStringLiteral("dtpLog"));
    dtpLog->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpLog->setCalendarPopup(true);
    dateRow->addWidget(new QLabel(QStringLiteral("Date"), this));
    dateRow->addWidget(dtpLog);
    dateRow->addStretch();

    auto* when = new QHBoxLayout;
    left->addLayout(when);
    auto* shifts = new QGroupBox(QStringLiteral("Select a Shift"), this);
    auto* sh = new QGridLayout(shifts);
    auto* group = new QButtonGroup(this);
    int n = 0;
    // Takes the member pointer by reference to fill it, but the shift is captured by value since
    // the handler outlives this call. Three buttons go to a row: the fifth has n = 4 and lands in
    // row 1, column 1.
    const auto option = [&](QRadioButton*& o, const char* name, const QString& caption, Shift s) {
        o = new QRadioButton(caption, shifts);
        o->setObjectName(QLatin1String(name));
        group->addButton(o);
        sh->addWidget(o, n / 3, n % 3);
        ++n;
        connect(o, &QRadioButton::clicked, this, [this, s] { pickShift(s); });
    };
    option(optA, "optA", QStringLiteral("Shift  A"), Shift::A);
    option(optB, "optB", QStringLiteral("Shift  B"), Shift::B);
    option(optC, "optC", QStringLiteral("Shift  C"), Shift::C);
    option(OptD, "OptD", QStringLiteral("Shift  Day"), Shift::Day);
    option(optN, "optN", QStringLiteral("Shift  Night"), Shift::Night);
    when->addWidget(shifts);

    auto* between = new QGroupBox(QStringLiteral("Log Time between"), this);
    auto* bt = new QGridLayout(between);
    // The pickers show just the time but hold a date too, which is why they are set again whenever
    // the log's day changes.
    const auto picker = [&](const char* name) {
        auto* p = new QDateTimeEdit(between);
        p->setObjectName(QLatin1String(name));
        p->setDisplayFormat(QStringLiteral("hh:mm AP"));
        return p;
    };
    dtpFrom = picker("dtpFrom");
    dtpTo = picker("dtpTo");
    bt->addWidget(dtpFrom, 0, 0);
    bt->addWidget(new QLabel(QStringLiteral("and"), between), 0, 1);
    bt->addWidget(dtpTo, 0, 2);
    lblHrs = new QLabel(QStringLiteral("24.00 Hour(s)"), between);
    lblHrs->setObjectName(QStringLiteral("lblHrs"));
    bt->addWidget(lblHrs, 1, 0, 1, 3);
    when->addWidget(between);
    when->addStretch();

    auto* names = new QGridLayout;
    left->addLayout(names);
    txtMach = logBox(this, "txtMach");
    txtOper = logBox(this, "txtOper");
    txtCust = logBox(this, "txtCust");
    txtItem = logBox(this, "txtItem");
    const QList<QPair<QString, QLineEdit*>> boxes{{QStringLiteral("Machine"), txtMach},
                                                  {QStringLiteral("Operator"), txtOper},
                                                  {QStringLiteral("Customer"), txtCust},
                                                  {QStringLiteral("Item"), txtItem}};
    for (int i = 0; i < boxes.size(); ++i) {
        names->addWidget(new QLabel(boxes[i].first, this), i, 0);
        names->addWidget(boxes[i].second, i, 1);
    }
    lstView = new QListWidget(this);
    lstView->setObjectName(QStringLiteral("lstView"));
    lstView->setMinimumHeight(90);
    names->addWidget(lstView, 0, 2, 4, 1);
    lblCycleTime = new QLabel(prodcalc::cycleTimeText(Decimal()), this);
    lblCycleTime->setObjectName(QStringLiteral("lblCycleTime"));
    names->addWidget(lblCycleTime, 4, 1, 1, 2);
    names->setColumnStretch(1, 1);
    names->setColumnStretch(2, 1);

    auto* middle = new QHBoxLayout;
    whole->addLayout(middle, 1);
    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->editor()->setObjectName(QStringLiteral("txtEdit"));
    msflex->setMinimumHeight(150);
    middle->addWidget(msflex, 1);

    auto* figures = new QGridLayout;
    middle->addLayout(figures);
    txtFullTargQty = logBox(this, "txtFullTargQty");
    txtTargQty = logBox(this, "txtTargQty");
    txtQty = logBox(this, "txtQty");
    txtRejQty = logBox(this, "txtRejQty");
    txtMachIdleTime = logBox(this, "txtMachIdleTime");
    lblWorkEff = new QLabel(QStringLiteral(" %"), this);
    lblWorkEff->setObjectName(QStringLiteral("lblWorkEff"));
    lblBonusEff = new QLabel(QStringLiteral(" %"), this);
    lblBonusEff->setObjectName(QStringLiteral("lblBonusEff"));
    const QList<QPair<QString, QWidget*>> figureRows{{QStringLiteral("Total Stoppage (Min.)"), txtMachIdleTime},
                                                     {QStringLiteral("Full Target"), txtFullTargQty},
                                                     {QStringLiteral("Target"), txtTargQty},
                                                     {QStringLiteral("Qty Produced"), txtQty},
                                                     {QStringLiteral("Rejected Qty"), txtRejQty},
                                                     {QStringLiteral("Work Efficiency"), lblWorkEff},
                                                     {QStringLiteral("Bonus Efficiency"), lblBonusEff}};
    for (int i = 0; i < figureRows.size(); ++i) {
        figures->addWidget(new QLabel(figureRows[i].first, this), i, 0);
        figures->addWidget(figureRows[i].second, i, 1);
        // The two efficiency rows hold labels, for which the cast gives null, so width and
        // alignment are set on the edit boxes alone.
        if (auto* b = qobject_cast<QLineEdit*>(figureRows[i].second)) {
            b->setMaximumWidth(110);
            b->setAlignment(Qt::AlignRight);
        }
    }
    for (QLineEdit* b : {txtFullTargQty, txtTargQty, txtQty, txtRejQty})
        keepFigureWhole(b, Figure::Quantity);
    figures->setRowStretch(figureRows.size(), 1);

    auto* texts = new QGridLayout;
    whole->addLayout(texts);
    cmbRejReason = new QComboBox(this);
    cmbRejReason->setObjectName(QStringLiteral("cmbRejReason"));
    cmbRejReason->setEditable(true);
    cmbCategory = new QComboBox(this);
    cmbCategory->setObjectName(QStringLiteral("cmbCategory"));
    cmbCategory->setEditable(true);
    rtbRem = new QTextEdit(this);
    rtbRem->setObjectName(QStringLiteral("rtbRem"));
    rtbRem->setAcceptRichText(false);
    rtbRem->setMaximumHeight(60);
    texts->addWidget(new QLabel(QStringLiteral("* Reasons For Rejection"), this), 0, 0);
    texts->addWidget(cmbRejReason, 0, 1);
    texts->addWidget(new QLabel(QStringLiteral("*  Rejection Category"), this), 1, 0);
    texts->addWidget(cmbCategory, 1, 1);
    texts->addWidget(new QLabel(QStringLiteral("*  Log  Details"), this), 2, 0, Qt::AlignTop);
    texts->addWidget(rtbRem, 2, 1);
    texts->setColumnStretch(1, 1);

    auto* browse = new QHBoxLayout;
    whole->addLayout(browse);
    cmdMoveFirst = logButton(this, "cmdMoveFirst", QStringLiteral("|<<"), browse);
    cmdMovePrevious = logButton(this, "cmdMovePrevious", QStringLiteral("<<"), browse);
    cmdMoveNext = logButton(this, "cmdMoveNext", QStringLiteral(">>"), browse);
    cmdMoveLast = logButton(this, "cmdMoveLast", QStringLiteral(">>|"), browse);
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        b->setMaximumWidth(48);
    browse->addStretch();
    cmdNew = logButton(this, "cmdNew", QStringLiteral("&New"), browse);
    cmdSave = logButton(this, "cmdSave", QStringLiteral("&Save"), browse);
    cmdModify = logButton(this, "cmdModify", QStringLiteral("&Modify"), browse);
    cmdDelete = logButton(this, "cmdDelete", QStringLiteral("&Delete"), browse);
    cmdExit = logButton(this, "cmdExit", QStringLiteral("&Close "), browse);
    // From the log details Tab goes on to the commands, as Enter there goes to Save.
    const QList<QWidget*> tabs{rtbRem, cmdNew, cmdSave, cmdModify, cmdDelete, cmdExit};
    for (qsizetype i = 1; i < tabs.size(); ++i)
        QWidget::setTabOrder(tabs[i - 1], tabs[i]);

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    auto* f5 = new QLabel(QStringLiteral("Press F5 to View/Close the Operators -- LOG NOT ENTERED"), this);
    f5->setWordWrap(true);
    f5->setFixedWidth(170);
    right->addWidget(f5);
    lstPndgStaff = new QListWidget(this);
    lstPndgStaff->setObjectName(QStringLiteral("lstPndgStaff"));
    lstPndgStaff->setFixedWidth(170);
    right->addWidget(lstPndgStaff, 1);
    lblUpdateEff_Boss = ClickableLabel::link(this, "lblUpdateEff_Boss", QStringLiteral("Update Daily"));
    dateRow->addWidget(lblUpdateEff_Boss);
    // Set before the list is first hidden, so the columns beside it do not shift when F5 shows it.
    keepPlaceWhenHidden({lstPndgStaff});
    lstPndgStaff->hide();

    // Behaviour.
    connect(dtpLog, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // Date changes before the screen has loaded are passed over; onLoad makes the first read
        // itself.
        if (isLoaded())
            setLogDate(d);
    });
    connect(dtpFrom, &QDateTimeEdit::dateTimeChanged, this, [this] { refreshHours(); });
    connect(dtpTo, &QDateTimeEdit::dateTimeChanged, this, [this] { refreshHours(); });
    for (QLineEdit* b : {txtMach, txtOper, txtCust, txtItem}) {
        b->installEventFilter(this);
        // textEdited comes from the user's typing alone, and the list is filled then if it still
        // belongs to another box. textChanged below also follows setText, so a name taken by Enter
        // or a double click is matched like a typed one.
        connect(b, &QLineEdit::textEdited, this, [this, b] {
            if (m_listBox != b)
                fillList(b);
        });
        connect(b, &QLineEdit::textChanged, this, [this, b] { MatchTypedListEntry(b); });
    }
    connect(lstView, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        if (!m_listBox)
            return;
        // In the item box this sets off itemDecision through textChanged, so a double click also
        // brings the cycle time and the targets.
        m_listBox->setText(it->text());
        m_listBox->setFocus();
    });
    KeyFilterOptions decimal;
    // Enter is left to this screen's own order in enterKey.
    decimal.enterMovesFocus = false;
    KeyFilterOptions digits = decimal;
    // Rejected pieces are typed as whole numbers, while the produced quantity and the minutes may
    // have a decimal point.
    digits.allowPoint = false;
    DecimalKeyFilter::install(txtQty, decimal);
    DecimalKeyFilter::install(txtRejQty, digits);
    DecimalKeyFilter::install(txtMachIdleTime, decimal);
    for (QWidget* w : {static_cast<QWidget*>(dtpLog), static_cast<QWidget*>(dtpFrom), static_cast<QWidget*>(dtpTo),
                       static_cast<QWidget*>(txtQty), static_cast<QWidget*>(txtRejQty), static_cast<QWidget*>(txtMachIdleTime),
                       static_cast<QWidget*>(txtTargQty), static_cast<QWidget*>(txtFullTargQty),
                       static_cast<QWidget*>(cmbRejReason), static_cast<QWidget*>(cmbCategory), static_cast<QWidget*>(rtbRem)})
        w->installEventFilter(this);
    // textEdited and not textChanged: the quantities of a stored run, put in by code, are not
    // checked again, and quantityChanged can reset a box without calling itself.
    connect(txtQty, &QLineEdit::textEdited, this, [this] { quantityChanged(); });
    connect(txtRejQty, &QLineEdit::textEdited, this, [this] { quantityChanged(); });
    // Sent for a choice made by the user, not for text set by code, so showing a run does not pull
    // the focus into the remarks.
    connect(cmbCategory, QOverload<int>::of(&QComboBox::activated), this, [this] { rtbRem->setFocus(); });

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    // The numbers 0 to 3 index the table of moves in move(), in the order of the four buttons.
    connect(cmdMoveFirst, &QPushButton::clicked, this, [this] { move(0); });
    connect(cmdMovePrevious, &QPushButton::clicked, this, [this] { move(1); });
    connect(cmdMoveNext, &QPushButton::clicked, this, [this] { move(2); });
    connect(cmdMoveLast, &QPushButton::clicked, this, [this] { move(3); });
    connect(lblUpdateEff_Boss, &ClickableLabel::clicked, this, [this] {
        if (headsOpener())
            headsOpener()(this, dtpLog->date());
        else
            frmProdnMore::showModal(this, dtpLog->date());
    });
}

// Prepares the screen once for today. The order counts: the stoppage rows must be there before
// ShowDayOrNew, since showing a run writes its minutes into them and the buttons depend on whether
// the types were read.
void frmProdn::onLoad()
{
    const QDate today = Clock::today();
    // Signals are held back so that setting the limit and the date does not start setLogDate; the
    // day is read once, at the end. Days after today cannot be picked.
    dtpLog->blockSignals(true);
    dtpLog->setMaximumDate(today);
    dtpLog->setDate(today);
    dtpLog->blockSignals(false);
    dtpFrom->setDateTime(QDateTime(today, QTime(0, 0)));
    dtpTo->setDateTime(QDateTime(today, QTime(0, 0)));
    cmdSave->setEnabled(false);
    LoadStoppageTypes();
    LoadRejectionCategories();
    ShowDayOrNew();
}

// Takes the screen as it stands, mostly as the text shown, so validation and storing work on one
// and the same snapshot. Targets and efficiencies come from their boxes and labels and are not
// calculated again here.
ProdRunEntry frmProdn::entry() const
{
    ProdRunEntry e;
    e.day = dtpLog->date();
    e.from = dtpFrom->time();
    e.to = dtpTo->time();
    e.machine = txtMach->text();
    e.operatorName = txtOper->text();
    e.customer = txtCust->text();
    e.item = txtItem->text();
    e.fullTarget = txtFullTargQty->text();
    e.target = txtTargQty->text();
    e.qty = txtQty->text();
    e.rejQty = txtRejQty->text();
    e.idle = txtMachIdleTime->text();
    e.workEff = lblWorkEff->text();
    e.bonusEff = lblBonusEff->text();
    e.rejReason = cmbRejReason->currentText();
    e.category = cmbCategory->currentText();
    e.remarks = rtbRem->toPlainText();
    // Rows without minutes go along too, each under its type's serial, so the list has one entry
    // for each row of the grid.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        e.stoppage.append({msflex->TextMatrix(r, ColSlNo).toInt(), msflex->TextMatrix(r, ColMinutes)});
    return e;
}

// Sets up the stoppage grid and fills it with one row for each stored type. Meant to run once,
// from onLoad: it also connects the grid's signals, and a second run would make each handler act
// twice.
void frmProdn::LoadStoppageTypes()
{
    msflex->setFixedRows(1);
    msflex->setFixedCols(0);
    // Column 0 carries the type's stored serial, by which minutes and percentages are matched, so
    // it must not be replaced by running row numbers.
    msflex->setNumberColumn(-1);
    msflex->setCols(3);
    msflex->setFormatString(QStringLiteral("Sl. No.|   Production Stoppage Type| Minutes Stopped"));
    msflex->setHeaderBold(true);
    msflex->setRowHeight(0, 40);
    msflex->setColWidth(ColType, 200);
    msflex->setColWidth(ColMinutes, 130);
    msflex->setColDisplayOnly(ColSlNo, true);
    msflex->setColDisplayOnly(ColType, true);
    msflex->setColMaxLength(ColMinutes, 5);
    msflex->setColKeyFilter(ColMinutes, FlexGrid::KeyFilter::Decimal);
    msflex->setColAlignment(ColMinutes, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigure(ColMinutes, QStringLiteral("99999"));  // the five characters the cell takes
    msflex->setColEnterMove(ColMinutes, FlexGrid::EnterMove::NextRow);
    msflex->setClickAppendsFirstRow(false);
    // The rows are the stored types and nothing else: the clerk can neither add one nor have one
    // treated as blank.
    msflex->keyRules().canAppend = [](int) { return false; };
    msflex->keyRules().isBlankRow = [](int) { return false; };
    // Enter on the last row leaves the grid for the produced quantity, as there is no next row.
    // Returning true marks the key as used; on the other rows the grid's own rule moves down.
    msflex->setKeyHook([this](QKeyEvent* e, int row, int) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && row == msflex->lastRow()) {
            msflex->hideEditor();
            txtQty->setFocus();
            return true;
        }
        return false;
    });
    // The other two columns are display only, so a click anywhere in a row opens its minutes.
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int) {
        if (row >= msflex->firstDataRow())
            msflex->openCell(row, ColMinutes);
    });
    connect(msflex, &FlexGrid::cellChanged, this, [this](int, int col) {
        if (col == ColMinutes)
            stoppageChanged();
    });
    msflex->clearData();
    QString error;
    const std::optional<QList<StoppageType>> types = ProductionSettings(prod().dbconnection).stoppageTypes(&error);
    // An empty list that was read still allows saving; a failed read keeps Save, Modify and Delete
    // off through m_typesRead.
    m_typesRead = bool(types);
    if (!types) {
        // Without its rows a save would store the run with no stoppage at all.
        errorTail(error, -1);
        msgStop(QStringLiteral("The stoppage types could not be read; runs cannot be saved now.\n") + error, logTitle());
        return;
    }
    // Kept beyond this call: computeTargets falls back on these percentages when a later read
    // fails.
    m_types = *types;
    for (const StoppageType& t : m_types)
        msflex->addRow({QString::number(t.slNo), t.name, QString()});
}

// Runs again after a save or a delete. clear() also empties the edit line of the box, so the typed
// text is set aside and put back, whether or not the read brings a list.
void frmProdn::LoadRejectionCategories()
{
    const QString typed = cmbCategory->currentText();
    cmbCategory->clear();
    if (const auto list = ProductionLog(prod().dbconnection).categories())
        cmbCategory->addItems(*list);
    cmbCategory->setCurrentText(typed);
}

// Puts the buttons in the state of a screen that shows a run or nothing. It also ends an entry
// under way, since Save is turned on by cmdNew_Click alone. m_slNo must be set before the call:
// with 0, Modify and Delete are turned off whatever the rights say.
void frmProdn::setButtonsByRights()
{
    m_entering = false;
    applyRightsToButtons(cmdNew, cmdSave, cmdModify, cmdDelete);
    cmdSave->setEnabled(false);
    if (m_slNo == 0 || !m_typesRead) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
}

// After a failed read it stops at once, leaving the buttons as LoadDayProductionLogs set them; a
// day that could not be read must not be taken for an empty one.
void frmProdn::ShowDayOrNew()
{
    cmdSave->setEnabled(false);
    if (!LoadDayProductionLogs())
        return;
    if (m_runs.isEmpty())
        cmdNew_Click();
    else
        move(0);
}

// Writes to out only after a read that worked, so a failure leaves the given list untouched. A day
// without runs is a success with an empty list.
bool frmProdn::readRuns(QList<int>* out, QString* error)
{
    const std::optional<QList<int>> runs = ProductionLog(prod().dbconnection).runsOf(dtpLog->date(), error);
    if (runs)
        *out = *runs;
    return runs.has_value();
}

// Reads the day's run numbers again. On failure no run counts as shown and a new one cannot be
// started.
bool frmProdn::LoadDayProductionLogs()
{
    if (!m_runs.read()) {
        errorTail(QStringLiteral("The runs of the date could not be read"), -1);
        msgStop(QStringLiteral("The production log of the date could not be read."), logTitle());
        m_slNo = 0;
        setButtonsByRights();
        // Must follow setButtonsByRights, which sets New according to the rights.
        cmdNew->setEnabled(false);
        return false;
    }
    return true;
}

// For another day it just sets the date: dateChanged then calls it again with the dates equal, and
// that second pass does the work. The day is thus loaded once, whether the date was picked by the
// user or set by code.
void frmProdn::setLogDate(const QDate& day)
{
    if (dtpLog->date() != day) {
        dtpLog->setDate(day);  // comes back here through dateChanged
        return;
    }
    setButtonsByRights();
    dtpFrom->setDateTime(QDateTime(day, QTime(0, 0)));
    dtpTo->setDateTime(QDateTime(day, QTime(0, 0)));
    ShowDayOrNew();
}

// Starts a new run where the rights are above 2; otherwise it clears the boxes and goes back to
// the day's last run.
void frmProdn::cmdNew_Click()
{
    const QDate day = dtpLog->date();
    // A warning that stops nothing. With today the 10th, the 9th opens quietly and the 8th brings
    // the message.
    if (day < Clock::today().addDays(-1))
        msgInfo(QStringLiteral("!!! You are trying to edit the Older data... !!!\n\nDated : ") + day.toString(QStringLiteral("dd/MM/yyyy")),
                logTitle());
    if (rightsValue() > 2) {
        m_entering = true;
        m_slNo = 0;
        cmdNew->setEnabled(false);
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
        // Without the stoppage types the boxes can be filled, but Save stays off.
        cmdSave->setEnabled(m_typesRead);
        ClearProductionLogEntry();
        // A new run starts at its day, as on a screen just opened: never on Close,
        // where the New button handed the focus on as it went off.
        dtpLog->setFocus();
        return;
    }
    ClearProductionLogEntry();
    if (LoadDayProductionLogs())
        move(3);
}

// Empties what differs from run to run. Machine, customer, item, the times and the cycle time stay
// as they are and carry over into the next entry.
void frmProdn::ClearProductionLogEntry()
{
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        msflex->setTextMatrix(r, ColMinutes, QString());
    msflex->hideEditor();
    for (QLineEdit* b : {txtOper, txtTargQty, txtFullTargQty, txtQty, txtRejQty, txtMachIdleTime})
        b->clear();
    cmbRejReason->setCurrentText(QString());
    cmbCategory->setCurrentText(QString());
    rtbRem->clear();
    lblWorkEff->setText(QStringLiteral(" %"));
    lblBonusEff->setText(QStringLiteral(" %"));
}

void frmProdn::pickShift(Shift s)
{
    if (!cmdSave->isEnabled())
        return;  // only a run being entered takes a shift
    // Both ends get the log's date even for a shift that would end on the next one; entry() and
    // the calculations use only the times of the pickers.
    const auto w = ShiftWindow(s);
    dtpFrom->setDateTime(QDateTime(dtpLog->date(), w.first));
    dtpTo->setDateTime(QDateTime(dtpLog->date(), w.second));
    // Called directly as well, because a picker already holding the shift's time sends no signal.
    refreshHours();
}

void frmProdn::refreshHours()
{
    lblHrs->setText(prodcalc::hoursText(prodcalc::CalcShiftHours(dtpFrom->time(), dtpTo->time())));
    // The targets follow the window once an item's cycle time is known; a shown run
    // keeps its stored figures until an input changes.
    if (!m_showing && m_cycleTime > Decimal() && (m_entering || m_slNo != 0))
        computeTargets();
}

// Makes b the owner of the list and reads its names afresh. MatchTypedListEntry, the double click
// and Enter all go by m_listBox, so owner and contents must change together.
void frmProdn::fillList(QLineEdit* b)
{
    m_listBox = b;
    lstView->clear();
    lstView->raise();
    lstView->show();
    QString sql;
    if (b == txtMach)
        sql = QStringLiteral("SELECT MachName FROM Machine ORDER BY MachName");
    else if (b == txtOper)
        sql = QStringLiteral("SELECT StaffName FROM staff WHERE StatusC = 1 ORDER BY StaffName");
    else if (b == txtCust)
        sql = QStringLiteral("SELECT CustName FROM Customer WHERE Inactive = 0 ORDER BY CustName");
    else
        sql = QStringLiteral("SELECT ItemCode FROM Item WHERE CycleTime > 0 AND Hide = 0 ORDER BY ItemCode");
    // Names are trimmed as they go in, because itemDecision compares the typed code with the whole
    // entry. A failed read is logged without a message, and typing goes on without the list's
    // help.
    Sql q(prod().dbconnection);
    if (!q.forEach(sql, {}, [&](const QSqlQuery& r) { lstView->addItem(r.value(0).toString().trimmed()); }))
        errorTail(q.error(), -1);
}

void frmProdn::MatchTypedListEntry(QLineEdit* changed)
{
    Q_UNUSED(changed);
    // While a stored run is being shown its names are set by code; matching them would run
    // itemDecision and write over the stored figures.
    if (m_showing || !m_listBox)
        return;
    const QString text = m_listBox->text();
    if (!text.trimmed().isEmpty()) {
        // The old selection is dropped first, so text that matches nothing leaves no entry
        // selected and Enter keeps what was typed.
        lstView->setCurrentRow(-1);
        // The first entry beginning with the text wins, whatever the case: with Abel, Baker and
        // Bates in the list, "ba" selects Baker.
        for (int i = 0; i < lstView->count(); ++i)
            if (lstView->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
                lstView->setCurrentRow(i);
                lstView->scrollToItem(lstView->item(i));
                break;
            }
    }
    if (m_listBox == txtItem)
        itemDecision();
}

// Sorts the typed code into three cases. A whole match with the selected entry fetches the cycle
// time and works out the targets. The beginning of some code, or an empty box, sets the bonus to 0
// and refreshes the work efficiency. Other text clears the targets and leaves both efficiencies as
// shown. With AB1 and AB2 listed, "AB" is a beginning and "ab1" a match.
void frmProdn::itemDecision()
{
    const QString text = txtItem->text();
    QListWidgetItem* sel = lstView->currentItem();
    if (sel && lstView->currentRow() >= 0 && sel->text().compare(text, Qt::CaseInsensitive) == 0 && !text.isEmpty()) {
        // A cycle time that cannot be read counts as 0, the same as having none.
        m_cycleTime = ProductionLog(prod().dbconnection).cycleTime(text).value_or(Decimal());
        computeTargets();
        return;
    }
    m_cycleTime = Decimal();
    txtTargQty->setText(QStringLiteral("0"));
    lblCycleTime->setText(prodcalc::cycleTimeText(Decimal()));
    txtFullTargQty->clear();
    bool prefix = text.isEmpty();
    for (int i = 0; !prefix && i < lstView->count(); ++i)
        prefix = lstView->item(i)->text().startsWith(text, Qt::CaseInsensitive);
    if (prefix) {
        lblBonusEff->setText(QStringLiteral("0.00 %"));
        // The full target was cleared above, so this works with 0 for it.
        computeWorkEfficiency();
    }
}

void frmProdn::computeTargets()
{
    // The percentages as stored now, by each row's serial: another workstation may
    // have changed the types in the production settings since the log opened, and a
    // type no longer stored credits nothing. A read that fails is logged and the
    // percentages last read stand.
    QString error;
    if (const std::optional<QList<StoppageType>> types = ProductionSettings(prod().dbconnection).stoppageTypes(&error))
        m_types = *types;
    else
        errorTail(error, -1);
    // Looked up by serial and not by row position, as the types just read may differ in number or
    // order from the rows laid out when the screen opened.
    QHash<int, Decimal> percents;
    for (const StoppageType& t : m_types)
        percents.insert(t.slNo, t.percent);
    QList<prodcalc::StoppageRow> rows;
    // A serial missing from the table gives 0 percent, while its minutes still go into the
    // calculation.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        rows.append({logValue(msflex->TextMatrix(r, ColMinutes)), percents.value(msflex->TextMatrix(r, ColSlNo).toInt())});
    const prodcalc::Targets t = prodcalc::CalcProductionTargets(prodcalc::availableMinutes(dtpFrom->time(), dtpTo->time()),
                                                               m_cycleTime, logValue(txtMachIdleTime->text()), rows);
    lblCycleTime->setText(prodcalc::cycleTimeText(m_cycleTime));
    txtFullTargQty->setText(t.fullText);
    txtTargQty->setText(t.targetText);
    lblBonusEff->setText(t.bonusText);
    // Comes after the full target is written, because it reads that figure back from the box.
    computeWorkEfficiency();
    lstView->hide();
}

void frmProdn::computeWorkEfficiency()
{
    lblWorkEff->setText(
        prodcalc::CalcWorkEfficiency(logValue(txtQty->text()), logValue(txtRejQty->text()), logValue(txtFullTargQty->text())).text);
}

// Adds up the minutes of the rows into the total stoppage and brings the targets up to date. Rows
// of 10 and 12.5 minutes show as 22.50.
void frmProdn::stoppageChanged()
{
    Decimal sum;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        sum += logValue(msflex->TextMatrix(r, ColMinutes));
    // Written before the targets are worked out, since computeTargets takes the total from this
    // box.
    txtMachIdleTime->setText(sum.toString(2));
    // Fetched again by the code in the box. If it is unknown or cannot be read the result is 0,
    // and the targets stay as they are.
    m_cycleTime = ProductionLog(prod().dbconnection).cycleTime(txtItem->text()).value_or(Decimal());
    if (m_cycleTime > Decimal())
        computeTargets();
    const int a = prodcalc::availableMinutes(dtpFrom->time(), dtpTo->time());
    // Informs without refusing or changing the minutes. For a window of 480 minutes and stoppages
    // of 500, the message names 480 minutes, 8 hours and 500.00.
    if (sum > Decimal(a)) {
        msgInfo(QStringLiteral("Total Available Time is ") + QString::number(a) + QStringLiteral(" Minutes (")
                    + (Decimal(a) / Decimal(60)).rounded(0).toPlainString() + QStringLiteral(" Hours)...  \n")
                    + QStringLiteral("But you typed Total Stoppage Time as  ") + sum.toString(2) + QStringLiteral(" Minutes !!!"),
                logTitle());
    }
}

// Keeps the rejected quantity from passing the produced one: with 100 produced, 120 rejected
// brings the message and is set back to 0. The efficiency follows afterwards, so it already uses
// the corrected figure.
void frmProdn::quantityChanged()
{
    if (logValue(txtRejQty->text()) > logValue(txtQty->text())) {
        msgStop(QStringLiteral("Rejected Quantity should be lesser or equal to Produced Qty."), logTitle());
        txtRejQty->setText(QStringLiteral("0"));
    }
    computeWorkEfficiency();
}

// The browse buttons read the date's runs again when pressed: another workstation
// may have logged or deleted runs since. A read that fails is told and logged, and
// the run shown stays.
void frmProdn::move(int where)
{
    // The order must match the numbers given by the browse buttons. Values outside 0 to 3 are
    // brought to the nearest end, so 7 would act as Last.
    static constexpr BrowseMove moves[] = {BrowseMove::First, BrowseMove::Previous, BrowseMove::Next, BrowseMove::Last};
    const auto step = m_runs.move(moves[qBound(0, where, 3)]);
    if (step.failed) {
        prod().reportReadFailure(QStringLiteral("The runs of the date could not be read: ") + step.error);
        return;
    }
    if (step.index >= 0) {
        // Ends an entry under way before a stored run takes its place; ShowProductionLog sets the
        // buttons again once the run's number is known.
        setButtonsByRights();
        ShowProductionLog();
        return;
    }
    // No run of the date left (deleted at another workstation): as the date opens on
    // none, a new run where the rights allow one, else nothing of the run shown stays.
    m_slNo = 0;
    // This test keeps the two methods from calling each other in a circle: cmdNew_Click turns to
    // move() only with rights of 2 or less, and here it is called only above 2.
    if (rightsValue() > 2) {
        cmdNew_Click();
        return;
    }
    ClearProductionLogEntry();
    setButtonsByRights();
}

// Puts the run at the current position of m_runs on the screen, with its stored figures and not
// newly calculated ones. Without a position it does nothing.
void frmProdn::ShowProductionLog()
{
    const int pos = m_runs.position();
    if (pos < 0)
        return;
    msflex->hideEditor();
    QString error;
    const std::optional<ProdRun> run = ProductionLog(prod().dbconnection).load(m_runs.at(pos), &error);
    if (!run) {
        // Never shown with empty minutes a Modify would write back as 0.
        errorTail(error, -1);
        msgStop(QStringLiteral("The run could not be read: ") + error, logTitle());
        m_slNo = 0;
        setButtonsByRights();
        return;
    }
    // Must stand before the first box is filled and be taken back at the end: in between,
    // refreshHours and MatchTypedListEntry do not recalculate. A return added between the two
    // would leave the screen without its calculations.
    m_showing = true;
    m_slNo = run->slNo;
    txtMach->setText(run->machine);
    txtOper->setText(run->operatorName);
    dtpFrom->setDateTime(run->from);
    dtpTo->setDateTime(run->to);
    // The order must follow the numeric values of Shift, as the loop below compares the shift with
    // the index.
    QRadioButton* const options[] = {optA, optB, optC, OptD, optN};
    const Shift s = shiftOf(run->from.time(), run->to.time());
    for (int i = 0; i < 5; ++i) {
        options[i]->setAutoExclusive(false);
        options[i]->setChecked(int(s) == i);
        options[i]->setAutoExclusive(true);
    }
    txtCust->setText(run->customer);
    txtItem->setText(run->item);
    txtTargQty->setText(run->target.toString(1));
    txtFullTargQty->setText(run->fullTarget.toString(1));
    txtQty->setText(producedText(run->qty));
    txtRejQty->setText(run->rejQty.toPlainString());
    txtMachIdleTime->setText(run->idle.toPlainString());
    lblWorkEff->setText(run->workEff.toString(2) + QStringLiteral(" %"));
    lblBonusEff->setText(run->bonusEff.toString(2) + QStringLiteral(" %"));
    m_cycleTime = run->cycleTime;
    lblCycleTime->setText(QStringLiteral("Cycle Time in Minutes: ") + run->cycleTime.toPlainString());
    cmbRejReason->setCurrentText(run->rejReason);
    rtbRem->setPlainText(run->remarks);
    cmbCategory->setCurrentText(run->category);
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        // Minutes are found by the type's serial. A type the run holds nothing for gives 0 and is
        // shown as an empty cell, as is a stored 0.
        const Decimal m = run->stoppage.value(msflex->TextMatrix(r, ColSlNo).toInt());
        msflex->setTextMatrix(r, ColMinutes, m > Decimal() ? m.toString(2) : QString());
    }
    lblHrs->setText(prodcalc::hoursText(prodcalc::CalcShiftHours(run->from.time(), run->to.time())));
    lstView->hide();
    m_showing = false;
    // Comes after m_slNo is set, so Modify and Delete can follow the rights for this run.
    setButtonsByRights();
}

// Stores the screen as a new run or over the one shown, and gives true only when the store worked.
bool frmProdn::saveRun(bool modify)
{
    const int r = rightsValue();
    // Modify takes rights of exactly 7 or 12 and a shown run. A new run needs just the entry mode,
    // which cmdNew_Click gives only to rights above 2.
    if (modify ? !(r == 7 || r == 12) || m_slNo == 0 : !m_entering)
        return false;
    if (!m_typesRead || lockRefuses())
        return false;
    ProductionLog log(prod().dbconnection);
    const ProdRunEntry e = entry();
    // The number 0 stands for a new run here and in the save below; a change passes the number of
    // the run shown.
    const ProdLogRefusal refusal = log.ValidateProductionLog(e, modify ? m_slNo : 0);
    if (!refusal.ok()) {
        msgStop(refusal.text, logTitle());
        // An overlap is answered by showing the times logged for that machine and day; afterwards
        // the focus goes to the start time, ready for correction.
        if (refusal.overlap) {
            if (timePopup())
                timePopup()(this, e.day, e.machine);
            else {
                ProdnTimeHelp popup(prod().dbconnection, e.day, e.machine, this);
                popup.exec();
            }
            dtpFrom->setFocus();
        } else if (QWidget* w = findChild<QWidget*>(refusal.field)) {
            // The refusal gives a widget's object name, so the names set in buildLayout must stay
            // in step with those ProductionLog reports.
            w->setFocus();
        }
        return false;
    }
    const DocOutcome o = log.save(e, modify ? m_slNo : 0);
    if (!o.ok()) {
        // The store can still refuse after the validation passed. Such a refusal is shown in its
        // own words and not logged; other failures are logged too.
        if (o.refusedToUser()) {
            msgStop(o.text, logTitle());
            if (QWidget* w = o.field.isEmpty() ? nullptr : findChild<QWidget*>(o.field))
                w->setFocus();
        } else {
            errorTail(o.text, -1);
            msgStop(QStringLiteral("The run was not saved: ") + o.text, logTitle());
        }
        return false;
    }
    msgInfo(modify ? QStringLiteral("Records Modified....") : QStringLiteral("Record succussfully Saved!!!"), logTitle());
    LoadRejectionCategories();
    // A new run changes the day's list, so it is read again and its last run shown. After a change
    // the same run simply stays on the screen.
    if (!modify) {
        m_slNo = o.key;
        if (LoadDayProductionLogs())
            move(3);
    }
    // Ends the entry, so pressing Save twice does not store the run a second time.
    setButtonsByRights();
    return true;
}

bool frmProdn::cmdDelete_Click()
{
    // Deleting takes rights of exactly 12 and a shown run. The lock is asked last, when the first
    // two tests have passed.
    if (rightsValue() != 12 || m_slNo == 0 || lockRefuses())
        return false;
    if (!msgYesNo(QStringLiteral("Are You sure to Delete this Record ?"), logTitle()))
        return false;
    const DocOutcome o = ProductionLog(prod().dbconnection).remove(m_slNo);
    if (!o.ok()) {
        if (!o.refusedToUser())
            errorTail(o.text, -1);
        msgStop(o.refusedToUser() ? o.text : QStringLiteral("The run was not deleted: ") + o.text, logTitle());
        return false;
    }
    msgInfo(QStringLiteral("Records Deleted ."), logTitle());
    // The run is gone, so its number must not stay behind for a Modify or a second Delete.
    m_slNo = 0;
    setButtonsByRights();
    // Still true: the run was deleted, even though the day could not be read again.
    if (!LoadDayProductionLogs())
        return true;
    ClearProductionLogEntry();
    // Carries on as when a date is opened: the first run left, or a new entry on an empty day.
    if (m_runs.isEmpty())
        cmdNew_Click();
    else
        move(0);
    LoadRejectionCategories();
    return true;
}

// F5 opens and closes the list of operators still without a log on the shown date, reading it
// afresh at each opening. It returns true even when the read fails, as the key was used; other
// keys go to the base class.
bool frmProdn::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        if (lstPndgStaff->isVisible()) {
            lstPndgStaff->hide();
            return true;
        }
        lstPndgStaff->clear();
        const auto names = ProductionLog(prod().dbconnection).pendingOperators(dtpLog->date());
        if (!names) {
            errorTail(QStringLiteral("The operators could not be read"), -1);
            msgStop(QStringLiteral("The operators could not be read."), logTitle());
            return true;
        }
        lstPndgStaff->addItems(*names);
        lstPndgStaff->show();
        return true;
    }
    return ScreenBase::functionKey(key);
}

// Decides where Enter leads and returns true when the key is used up. The way runs from the date
// through the two times, machine, operator, customer and item into the stoppage grid, whose key
// hook leads on to the produced quantity. From there it goes over rejected quantity, total
// stoppage, reason, category and remarks to Save or Modify.
bool frmProdn::enterKey(QObject* w)
{
    QWidget* next = nullptr;
    if (w == dtpLog)
        next = dtpFrom;
    else if (w == dtpFrom)
        next = dtpTo;
    else if (w == dtpTo)
        next = txtMach;
    else if (w == txtMach || w == txtOper || w == txtCust || w == txtItem) {
        auto* b = static_cast<QLineEdit*>(w);
        // Enter completes the text with the selected entry, but only if the list belongs to this
        // box; names filled for another box are not taken. With nothing selected the typed text
        // stays.
        if (m_listBox == b && lstView->currentItem() && lstView->currentRow() >= 0)
            b->setText(lstView->currentItem()->text());
        if (b == txtItem) {
            if (msflex->hasDataRows())
                msflex->openCell(msflex->firstDataRow(), ColMinutes);
            return true;
        }
        next = b == txtMach ? txtOper : b == txtOper ? static_cast<QWidget*>(txtCust) : txtItem;
    } else if (w == txtQty)
        next = txtRejQty;
    else if (w == txtRejQty)
        next = txtMachIdleTime;
    else if (w == txtMachIdleTime)
        next = cmbRejReason;
    else if (w == txtTargQty || w == txtFullTargQty)
        next = txtQty;
    else if (w == cmbRejReason)
        next = cmbCategory;
    else if (w == cmbCategory)
        next = rtbRem;
    else if (w == rtbRem) {
        // The first Enter after some text puts in a line break; the second finds the text ending
        // in one and moves on to the button that is on.
        if (!rtbRem->toPlainText().endsWith(QLatin1Char('\n')))
            return false;  // the box takes the line break
        next = cmdSave->isEnabled() ? cmdSave : cmdModify->isEnabled() ? cmdModify : nullptr;
        if (!next)
            return false;
    }
    if (!next)
        return false;
    next->setFocus();
    return true;
}

bool frmProdn::eventFilter(QObject* watched, QEvent* e)
{
    // Focus is watched here and not used up: the event still goes on to the base class. Entering a
    // name box hands it the list, while the boxes named below put the list away.
    if (e->type() == QEvent::FocusIn) {
        if (watched == txtMach || watched == txtOper || watched == txtCust || watched == txtItem)
            fillList(static_cast<QLineEdit*>(watched));
        else if (watched == dtpFrom || watched == dtpTo || watched == txtQty || watched == rtbRem)
            lstView->hide();
    }
    // Enter is held back only where enterKey made use of it; otherwise the widget gets it, as the
    // remarks do for a line break.
    if (isEnterKey(e) && enterKey(watched))
        return true;
    // The test looks at the text before the key is added: with 25 characters a 26th still goes in,
    // and from then on printable keys are dropped.
    if (watched == txtItem && e->type() == QEvent::KeyPress && txtItem->text().size() > 25) {
        // A code longer than any the item master keeps: only Enter (and Backspace, to
        // shorten it) still act.
        const auto* k = static_cast<QKeyEvent*>(e);
        // Keys that carry no text, such as the arrows, pass, and so do control characters, which
        // are not printable.
        if (!k->text().isEmpty() && k->text() != QStringLiteral("\b") && k->text().at(0).isPrint())
            return true;
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
