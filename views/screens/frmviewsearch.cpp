/*
 * Lets the user pick a topic, the fields to show and the fields to search, then runs the query and
 * lists the result in a grid. open creates the single report window and load fills it; choosing a
 * topic loads its fields and replays the stored ticks, which build m_display and m_search.
 * cmdView_Click turns the condition rows into conditions, and BuildAndRunSearch reads the rows,
 * translates ids and adds totals. Events are processed during the read, so m_reading, m_running,
 * m_stop, m_cancel and m_closeWanted decide what Esc and closing may do meanwhile.
 */
#include "views/screens/frmviewsearch.h"

#include "core/admin/screens/mdikvt.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/flexgrid.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgridsource.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/screenbase.h"
#include "views/searchresults.h"
#include "views/searchtables.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace views;

namespace {

// The one open report. The constructor sets it and closeEvent clears it; being a QPointer it also
// turns null when the widget is deleted, so current() cannot return a dangling pointer.
QPointer<frmViewSearch> g_current;

// Lower limit of both date boxes whenever their range is not taken from the data.
const QDate EarliestDate(1990, 1, 1);

// The hourglass for the length of a handler.
class Hourglass {
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one matching restore.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { restore(); }
    // Handlers call this early, before a message box, so that the box does not appear under the
    // wait cursor. m_on makes the later call from the destructor do nothing.
    void restore()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// Single selection only moves the highlight. In the two field lists the choice itself is the check
// state, which loadTopicFields gives to each item; the topic list gets no check boxes.
QListWidget* checkList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

} // namespace

// Builds and connects the controls without reading the database, so load() has to follow before
// the report is of use. activeForm is the object name of the screen that was active when the
// report was opened, or empty.
frmViewSearch::frmViewSearch(const QString& activeForm, QWidget* parent) : QWidget(parent), m_activeForm(activeForm)
{
    setObjectName(QStringLiteral("frmViewSearch"));
    setWindowTitle(QStringLiteral("Search Report"));

    // Left: the topics and the two field lists.
    auto* left = new QVBoxLayout;
    auto* topics = new QGroupBox(QStringLiteral("TOPICS"), this);
    auto* tl = new QVBoxLayout(topics);
    lstTopics = checkList(topics, "lstTopics");
    tl->addWidget(lstTopics);
    fraFields = new QGroupBox(QStringLiteral("SELECT  FIELDS  TO  DISPLAY"), this);
    fraFields->setObjectName(QStringLiteral("fraFields"));
    auto* fl = new QVBoxLayout(fraFields);
    lstFields = checkList(fraFields, "lstFields");
    // Without this policy the list would not emit customContextMenuRequested, which is connected
    // further down to the main window's popup.
    lstFields->setContextMenuPolicy(Qt::CustomContextMenu);
    fl->addWidget(lstFields);
    fraFieldsSrch = new QGroupBox(QStringLiteral("SELECT  FIELDS  TO  SEARCH"), this);
    fraFieldsSrch->setObjectName(QStringLiteral("fraFieldsSrch"));
    auto* sl = new QVBoxLayout(fraFieldsSrch);
    lstFieldsSrch = checkList(fraFieldsSrch, "lstFieldsSrch");
    sl->addWidget(lstFieldsSrch);
    left->addWidget(topics, 3);
    left->addWidget(fraFields, 4);
    left->addWidget(fraFieldsSrch, 4);
    for (QListWidget* l : {lstTopics, lstFields, lstFieldsSrch})
        l->setMinimumWidth(180);

    // Right: date range and AND/OR, the condition rows, View, the grid, the search
    // within the results, the buttons.
    frameDate = new QGroupBox(QStringLiteral("SEARCH  BETWEEN"), this);
    frameDate->setObjectName(QStringLiteral("frameDate"));
    auto* dl = new QGridLayout(frameDate);
    dtpFrom = new QDateEdit(frameDate);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpTo = new QDateEdit(frameDate);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    for (QDateEdit* d : {dtpFrom, dtpTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // Today is the upper limit, so a future date cannot be entered.
        d->setDateRange(EarliestDate, Clock::today());
        // The whole date, not only what the box's smallest size shows ("15/11/202").
        d->setMinimumWidth(d->sizeHint().width());
    }
    chkDateAuto = new QCheckBox(QStringLiteral("Date by Computer"), frameDate);
    chkDateAuto->setObjectName(QStringLiteral("chkDateAuto"));
    lblDays = new QLabel(frameDate);
    lblDays->setObjectName(QStringLiteral("lblDays"));
    dl->addWidget(new QLabel(QStringLiteral("From"), frameDate), 0, 0);
    dl->addWidget(dtpFrom, 0, 1);
    dl->addWidget(new QLabel(QStringLiteral("To"), frameDate), 0, 2);
    dl->addWidget(dtpTo, 0, 3);
    dl->addWidget(chkDateAuto, 1, 1);
    dl->addWidget(lblDays, 1, 2, 1, 2);

    FrameANDOR = new QGroupBox(this);
    FrameANDOR->setObjectName(QStringLiteral("FrameANDOR"));
    auto* al = new QVBoxLayout(FrameANDOR);
    optAND = new QRadioButton(QStringLiteral("Search For ALL Conditions below"), FrameANDOR);
    optAND->setObjectName(QStringLiteral("optAND"));
    optOR = new QRadioButton(QStringLiteral("Search for ANY ONE of the conditions  below"), FrameANDOR);
    optOR->setObjectName(QStringLiteral("optOR"));
    al->addWidget(optAND);
    al->addWidget(optOR);

    FrameSrch = new QGroupBox(this);
    FrameSrch->setObjectName(QStringLiteral("FrameSrch"));
    auto* rl = new QVBoxLayout(FrameSrch);
    rl->setSpacing(2);
    for (int i = 0; i < Rows; ++i) {
        const QString n = QString::number(i + 1);
        rowSrch[i] = new QWidget(FrameSrch);
        auto* h = new QHBoxLayout(rowSrch[i]);
        h->setContentsMargins(0, 0, 0, 0);
        lblSrchTopic[i] = new QLabel(rowSrch[i]);
        lblSrchTopic[i]->setObjectName(QStringLiteral("lblSrchTopic") + n);
        lblSrchTopic[i]->setMinimumWidth(100);
        // The group keeps the four buttons of a row exclusive and reports a click on any of them
        // through one signal.
        auto* group = new QButtonGroup(rowSrch[i]);
        // Pointers to the member pointers, so that the loop below can store each new button in its
        // array. For i = 0 and o = 1 it fills optSrchTypeTWO[0], named "optSrchTypeTWO1".
        QRadioButton** opts[] = {&optSrchTypeONE[i], &optSrchTypeTWO[i], &optSrchTypeTHREE[i], &optSrchTypeFOUR[i]};
        const char* names[] = {"optSrchTypeONE", "optSrchTypeTWO", "optSrchTypeTHREE", "optSrchTypeFOUR"};
        h->addWidget(lblSrchTopic[i]);
        for (int o = 0; o < 4; ++o) {
            *opts[o] = new QRadioButton(rowSrch[i]);
            (*opts[o])->setObjectName(QLatin1String(names[o]) + n);
            // The captions change with the search type; none may be cut.
            (*opts[o])->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
            group->addButton(*opts[o], o);
            h->addWidget(*opts[o]);
        }
        cmbSrchKeyONE[i] = new QComboBox(rowSrch[i]);
        cmbSrchKeyONE[i]->setObjectName(QStringLiteral("cmbSrchKeyONE") + n);
        cmbSrchKeyTWO[i] = new QComboBox(rowSrch[i]);
        cmbSrchKeyTWO[i]->setObjectName(QStringLiteral("cmbSrchKeyTWO") + n);
        for (QComboBox* c : {cmbSrchKeyONE[i], cmbSrchKeyTWO[i]}) {
            // Editable, so a key that is not in the list can be typed; NoInsert keeps Enter from
            // adding the typed text to the list.
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setMinimumContentsLength(10);
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        }
        // Without "between" the first box takes the room of both.
        h->addWidget(cmbSrchKeyONE[i], 1);
        h->addWidget(cmbSrchKeyTWO[i], 1);
        rl->addWidget(rowSrch[i]);
        connect(group, &QButtonGroup::idClicked, this, [this, i](int) { optionClicked(i); });
    }

    cmdView = new QPushButton(QStringLiteral("View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setEditable(false);
    msflex->setFixedRows(1);
    msflex->setFixedCols(0);
    msflex->setMinimumHeight(150);
    // Every column as wide as its longest text (a code, a name, a date): the grid
    // scrolls sideways rather than cut one.
    msflex->setTextsFit(true);

    FrameSrchAgain = new QGroupBox(QStringLiteral("SEARCH FROM RESULTS : (Type your Text in the below box to Search)"), this);
    FrameSrchAgain->setObjectName(QStringLiteral("FrameSrchAgain"));
    auto* gl = new QHBoxLayout(FrameSrchAgain);
    txtsrch = new QLineEdit(FrameSrchAgain);
    txtsrch->setObjectName(QStringLiteral("txtsrch"));
    cmdSrch = new QPushButton(QStringLiteral("Search"), FrameSrchAgain);
    cmdSrch->setObjectName(QStringLiteral("cmdSrch"));
    chkExact = new QCheckBox(QStringLiteral("Find Exact Match"), FrameSrchAgain);
    chkExact->setObjectName(QStringLiteral("chkExact"));
    gl->addWidget(txtsrch, 1);
    gl->addWidget(cmdSrch);
    gl->addWidget(chkExact);

    lblTot = new QLabel(this);
    lblTot->setObjectName(QStringLiteral("lblTot"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(frameDate);
    top->addWidget(FrameANDOR);
    top->addStretch(1);
    right->addLayout(top);
    right->addWidget(FrameSrch);
    auto* viewRow = new QHBoxLayout;
    viewRow->addWidget(cmdView);
    viewRow->addStretch(1);
    right->addLayout(viewRow);
    right->addWidget(msflex, 1);
    right->addWidget(FrameSrchAgain);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblTot, 1);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdExit);
    right->addLayout(bottom);
    // The frames that come and go keep their place, so the grid does not jump.
    for (QWidget* w : {static_cast<QWidget*>(frameDate), static_cast<QWidget*>(FrameANDOR), static_cast<QWidget*>(cmdView),
                       static_cast<QWidget*>(FrameSrchAgain)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    auto* root = new QHBoxLayout(this);
    root->addLayout(left, 0);
    root->addLayout(right, 1);

    // A topic is chosen by selecting it; the list making an entry current when it
    // takes the focus chooses nothing.
    connect(lstTopics, &QListWidget::itemSelectionChanged, this, [this] {
        // The signal also comes when the selection is cleared; the empty list is then ignored and
        // the current topic stays.
        const QList<QListWidgetItem*> chosen = lstTopics->selectedItems();
        if (!chosen.isEmpty())
            chooseTopic(lstTopics->row(chosen.first()));
    });
    connect(lstFields, &QListWidget::itemChanged, this, &frmViewSearch::displayTicked);
    connect(lstFieldsSrch, &QListWidget::itemChanged, this, &frmViewSearch::searchTicked);
    connect(lstFields, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The position is relative to the list's viewport and the menu needs screen coordinates.
        // Without a main window there is no menu.
        if (mdiKVT* main = mdiKVT::instance())
            main->popupSel(this, lstFields->viewport()->mapToGlobal(pos));
    });
    connect(dtpFrom, &QDateEdit::dateChanged, this, &frmViewSearch::showDays);
    connect(dtpTo, &QDateEdit::dateChanged, this, &frmViewSearch::showDays);
    connect(chkDateAuto, &QCheckBox::clicked, this, &frmViewSearch::chkDateAuto_Click);
    connect(cmdView, &QPushButton::clicked, this, &frmViewSearch::cmdView_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    connect(cmdSrch, &QPushButton::clicked, this, &frmViewSearch::cmdSrch_Click);
    connect(txtsrch, &QLineEdit::returnPressed, this, &frmViewSearch::cmdSrch_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmViewSearch::cmdPrint_Click);
    connect(msflex->table(), &QTableWidget::cellDoubleClicked, this, [this](int, int col) { sortByColumn(col); });
    // The sum of a block marked with the mouse; cleared on a new press and when the grid loses the focus.
    msflex->setBlockSumEnabled(true);
    connect(msflex, &FlexGrid::blockSumChanged, this,
            [this](int, int, int, int, const QString& text) { lblTot->setText(text); });
    // Two filters are needed because mouse presses arrive at the viewport while focus changes
    // arrive at the table itself; eventFilter tells the two apart.
    msflex->table()->viewport()->installEventFilter(this);
    msflex->table()->installEventFilter(this);

    // These stay hidden until they have a use: chooseTopic shows the dates for a dated topic, and
    // searchTicked shows the others once search fields are ticked.
    for (QWidget* w : {static_cast<QWidget*>(FrameSrch), static_cast<QWidget*>(FrameANDOR), static_cast<QWidget*>(cmdView),
                       static_cast<QWidget*>(frameDate)})
        w->hide();
    for (QWidget* row : rowSrch)
        row->hide();
    buildGridHeading();
    // Set before load has run. If load fails, open deletes the report and the pointer becomes null
    // again.
    g_current = this;
}

// Ends the log entry of a report that is deleted without having gone through an accepted close.
frmViewSearch::~frmViewSearch()
{
    if (m_registered)
        m_prod.UnRegister_User_Log(m_screenId);
}

frmViewSearch* frmViewSearch::current() { return g_current.data(); }

// Brings the open report to the front, or creates, loads and shows a new one. The main window is
// looked for among the caller's parents first and then through mdiKVT::instance(); without one
// nothing happens.
void frmViewSearch::open(QWidget* caller)
{
    // The right is checked here, not only by the label's visibility.
    if (!session().Is_Srch_Scr_Allowed)
        return;
    mdiKVT* main = nullptr;
    for (QWidget* w = caller; w && !main; w = w->parentWidget())
        main = qobject_cast<mdiKVT*>(w);
    if (!main)
        main = mdiKVT::instance();
    if (!main)
        return;
    // One report at a time: a second request only activates the existing window, with its topic
    // and results untouched.
    if (frmViewSearch* open = current()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
            main->mdiArea()->setActiveSubWindow(sub);
            sub->raise();
        }
        return;
    }
    // Taken before the report joins the MDI area and becomes the active window itself. Its name
    // decides in topicFromActiveForm whether the topic is fixed.
    QWidget* active = main->activeScreen();
    auto* report = new frmViewSearch(active ? active->objectName() : QString());
    if (!report->load()) {
        // The report has no parent yet, so it must be deleted here. Once added below it belongs to
        // its sub-window, which WA_DeleteOnClose deletes on closing.
        delete report;
        return;
    }
    // Never squeezed below what its controls need (the dates and captions would be
    // cut): in a small main window the working area scrolls instead.
    const QSize minimum = report->minimumSizeHint().expandedTo(report->minimumSize());
    QMdiSubWindow* sub = main->mdiArea()->addSubWindow(report);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // At least 980 by 640 and no smaller than the minimum, each side on its own: a hint of 900 by
    // 700 becomes 980 by 700.
    main->fitSubWindow(sub, report->sizeHint().expandedTo(QSize(980, 640)).expandedTo(minimum), minimum);
    sub->move(0, 0);
    sub->show();
    main->mdiArea()->setActiveSubWindow(sub);
    sub->raise();
}

// Returns false only when there is no connection. A failure to read the topics is reported by
// loadTopics and leaves the window open with an empty list.
bool frmViewSearch::load()
{
    if (!m_prod.Get_Connection())
        return false;
    // The same id is used later to end the log entry, so it is kept in m_screenId. toInt gives 0
    // when no number comes back.
    m_screenId = m_prod.Retrieve_Id(QStringLiteral("SELECT SlNo FROM ViewRights WHERE frmname = ?"),
                                    {QStringLiteral("frmViewSearch")})
                     .toInt();
    m_prod.Register_User_Log(m_screenId, 1);
    // Tells closeEvent and the destructor that a log entry is open and has to be ended.
    m_registered = true;
    loadTopics();
    // Must come after loadTopics, since it looks for the topic among the list's entries. It may
    // select one, which loads the fields and restores the stored ticks at once.
    topicFromActiveForm();
    msflex->table()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const QDate today = Clock::today();
    // Thirty days back with both ends counted, so the label reads "31 Day(s) data."
    dtpFrom->setDate(today.addDays(-30));
    dtpTo->setDate(today);
    // Done after the topic was chosen, because restoring its ticks shows the grid; the report
    // opens with the grid empty and hidden.
    msflex->clearData();
    cmdPrint->setEnabled(false);
    FrameSrchAgain->hide();
    msflex->hide();
    showDays();
    return true;
}

void frmViewSearch::closeEvent(QCloseEvent* event)
{
    if (m_reading) {
        // The connection and the grid are in use by the read: it is cancelled, and
        // the window closes once it has ended.
        m_cancel = true;
        m_closeWanted = true;
        event->ignore();
        return;
    }
    // The log entry is ended before the connection is left. Clearing the flag keeps the destructor
    // from ending it a second time.
    if (m_registered) {
        m_prod.UnRegister_User_Log(m_screenId);
        m_registered = false;
    }
    m_prod.Leave_Connection();
    // A closed report is no longer the open one, even before its frame is deleted:
    // the next "Click me for Search Report" opens a new one.
    if (g_current == this)
        g_current = nullptr;
    event->accept();
}

// ---- topics and fields -------------------------------------------------------------------

void frmViewSearch::loadTopics()
{
    QList<TopicEntry> topics;
    QString error;
    if (!views::loadTopics(m_prod.dbconnection, &topics, &error)) {
        m_prod.reportFailure(QStringLiteral("frmViewSearch: ") + error);
        return;
    }
    // Filling the list and resetting its current row must not run chooseTopic, so the list's
    // signals are blocked until the method returns.
    const QSignalBlocker block(lstTopics);
    lstTopics->clear();
    for (const TopicEntry& t : topics) {
        auto* item = new QListWidgetItem(t.name, lstTopics);
        // The main table and the dated flag travel with the entry; chooseTopic reads them back
        // under the same two roles.
        item->setData(Qt::UserRole, t.mainTable);
        item->setData(Qt::UserRole + 1, t.dated);
    }
    lstTopics->setCurrentRow(-1);
    keepEntriesInView(lstTopics);
}

// Lets the calling screen fix the topic. With no calling screen, or one that topicOfForm has no
// topic for, the list stays enabled and the user chooses.
void frmViewSearch::topicFromActiveForm()
{
    if (m_activeForm.isEmpty()) {
        lstTopics->setEnabled(true);
        return;
    }
    const QString topic = topicOfForm(m_activeForm);
    if (topic.isEmpty()) {
        lstTopics->setEnabled(true);
        return;
    }
    // Disabling stops the user, not the code: setCurrentRow below still selects the entry, and the
    // selection signal then runs chooseTopic.
    lstTopics->setEnabled(false);
    for (int r = 0; r < lstTopics->count(); ++r)
        if (lstTopics->item(r)->text().compare(topic, Qt::CaseInsensitive) == 0) {
            lstTopics->setCurrentRow(r);
            return;
        }
}

// Switches the whole report to another topic. The order matters: the old choices are dropped
// first, then the new fields are loaded, and only then can the stored ticks be matched against
// their headings.
void frmViewSearch::chooseTopic(int row)
{
    QListWidgetItem* item = lstTopics->item(row);
    if (!item)
        return;
    Hourglass wait;
    m_topic = item->text();
    m_mainTable = item->data(Qt::UserRole).toString();
    m_dated = item->data(Qt::UserRole + 1).toBool();
    // Rebuilding the lists does not pass through the tick handlers, so fields of the previous
    // topic would stay chosen if they were not cleared here.
    m_display.clear();
    m_search.clear();
    // loadTopicFields brings the grid back through buildGridHeading. The others return when a
    // stored search field is ticked, FrameANDOR only with a second one.
    for (QWidget* w : {static_cast<QWidget*>(FrameSrch), static_cast<QWidget*>(msflex), static_cast<QWidget*>(cmdView),
                       static_cast<QWidget*>(FrameANDOR)})
        w->hide();
    clearAfterChange();
    frameDate->setVisible(m_dated);
    loadTopicFields();
    layoutConditionRows();
    restoreFieldChoice();
}

// Gives both lists the same headings in the same order, all unticked, and leaves the grid with no
// field columns when no display field is chosen.
void frmViewSearch::loadTopicFields()
{
    m_fields.clear();
    QString error;
    if (!views::loadTopicFields(m_prod.dbconnection, m_topic, &m_fields, &error))
        m_prod.reportFailure(QStringLiteral("frmViewSearch: ") + error);
    // setCheckState makes the lists emit itemChanged. The flag makes displayTicked and
    // searchTicked ignore it while the entries are being created.
    m_filling = true;
    for (QListWidget* list : {lstFields, lstFieldsSrch}) {
        list->clear();
        for (const TopicField& f : std::as_const(m_fields))
            (new QListWidgetItem(f.heading, list))->setCheckState(Qt::Unchecked);
    }
    m_filling = false;
    buildGridHeading();
}

void frmViewSearch::restoreFieldChoice()
{
    if (m_topic.isEmpty())
        return;
    FieldChoice choice;
    QString error;
    if (!storedFieldChoice(m_prod.dbconnection, m_topic, &choice, &error)) {
        m_prod.reportFailure(QStringLiteral("frmViewSearch: ") + error);
        return;
    }
    // Each tick goes through the same handling as the user's, so both choices are
    // rebuilt in stored order.
    auto tick = [](QListWidget* list, const QStringList& headings) {
        // The outer loop runs over the stored headings, which is what keeps their order: stored
        // "Name", "Code" gives that order even if the list has "Code" first. A stored heading that
        // is no longer in the list is passed over, and one already ticked is not added again.
        for (const QString& h : headings)
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == h && list->item(i)->checkState() != Qt::Checked)
                    list->item(i)->setCheckState(Qt::Checked);
    };
    tick(lstFields, choice.display);
    tick(lstFieldsSrch, choice.search);
}

// Stores the headings of both choices in the order they were ticked, for restoreFieldChoice to
// replay. A failure is reported here; the result only tells the caller about it.
bool frmViewSearch::saveFieldChoice()
{
    FieldChoice choice{displayChoice(), searchChoice()};
    QString error;
    if (!views::saveFieldChoice(m_prod.dbconnection, m_topic, choice, &error)) {
        m_prod.reportFailure(QStringLiteral("frmViewSearch: the field choice was not stored: ") + error);
        return false;
    }
    return true;
}

// Headings in the order of ticking, which is also the order of the grid's columns.
QStringList frmViewSearch::displayChoice() const
{
    QStringList out;
    for (const TopicField& f : m_display)
        out << f.heading;
    return out;
}

QStringList frmViewSearch::searchChoice() const
{
    QStringList out;
    for (const TopicField& f : m_search)
        out << f.heading;
    return out;
}

// Takes the first field whose heading matches exactly, or null. The pointer leads into m_fields
// and is good only until loadTopicFields fills that list again, so the tick handlers copy the
// field.
const TopicField* frmViewSearch::fieldByHeading(const QString& heading) const
{
    for (const TopicField& f : m_fields)
        if (f.heading == heading)
            return &f;
    return nullptr;
}

// Once the choice changes, the earlier results no longer belong to it; printing and searching
// within them stay off until the next View.
void frmViewSearch::clearAfterChange()
{
    cmdPrint->setEnabled(false);
    FrameSrchAgain->hide();
}

// ---- ticks -----------------------------------------------------------------------------------

void frmViewSearch::displayTicked(QListWidgetItem* item)
{
    if (m_filling || !item)
        return;
    const QString heading = item->text();
    if (item->checkState() == Qt::Checked) {
        // A ticked field is appended, so columns follow the order of ticking and not the list:
        // ticking the third field and then the first puts the third in column 0.
        if (const TopicField* f = fieldByHeading(heading))
            m_display << *f;
    } else {
        for (int i = 0; i < m_display.size(); ++i)
            if (m_display[i].heading == heading) {
                m_display.removeAt(i);
                break;
            }
    }
    clearAfterChange();
    // This empties the grid as well, so any tick drops the results shown and View has to be run
    // again.
    buildGridHeading();
}

void frmViewSearch::searchTicked(QListWidgetItem* item)
{
    if (m_filling || !item)
        return;
    clearAfterChange();
    const QString heading = item->text();
    // Each search field needs a condition row of its own and there are Rows of them. m_search must
    // not grow past that, because its index is used directly on the row arrays. Stored choices
    // come through here too and meet the same limit.
    if (item->checkState() == Qt::Checked && m_search.size() >= Rows) {
        msgStop(QStringLiteral("You are allowed only to select a maximum of FIVE fields to Search!!!"), messageBoxTitle());
        // Taking the tick back emits itemChanged again; the flag keeps that call from being
        // handled as an untick by the user.
        m_filling = true;
        item->setCheckState(Qt::Unchecked);
        m_filling = false;
        return;
    }
    if (item->checkState() == Qt::Checked) {
        if (const TopicField* f = fieldByHeading(heading))
            m_search << *f;
    } else {
        for (int i = 0; i < m_search.size(); ++i)
            if (m_search[i].heading == heading) {
                m_search.removeAt(i);
                break;
            }
    }
    layoutConditionRows();
    buildConditionRows();
    const int n = m_search.size();
    // View needs at least one search field, and the choice between ALL and ANY ONE has a meaning
    // only from two on.
    msflex->setVisible(n > 0);
    FrameSrch->setVisible(n > 0);
    cmdView->setVisible(n > 0);
    FrameANDOR->setVisible(n > 1);
    // Only the first time is a default needed; later the user's last choice stands, even if the
    // frame was hidden in between.
    if (n > 1 && !optAND->isChecked() && !optOR->isChecked())
        optAND->setChecked(true);
}

// Row i belongs to m_search[i], so the first m_search.size() rows are visible and the rest are
// hidden.
void frmViewSearch::layoutConditionRows()
{
    for (int i = 0; i < Rows; ++i)
        rowSrch[i]->setVisible(i < m_search.size());
}

// Sets up every row afresh from m_search. Since a removed field moves the later ones up a row,
// keys and options entered so far are dropped in all rows, not only in the changed one.
void frmViewSearch::buildConditionRows()
{
    for (int i = 0; i < Rows; ++i) {
        cmbSrchKeyONE[i]->clear();
        cmbSrchKeyONE[i]->setEditText(QString());
        cmbSrchKeyTWO[i]->clear();
        cmbSrchKeyTWO[i]->setEditText(QString());
        if (i >= m_search.size())
            continue;
        const TopicField& f = m_search[i];
        lblSrchTopic[i]->setText(f.heading);
        // Kept per row so that the search type is known without going back to the field.
        m_rowType[i] = f.searchType;
        const QStringList captions = optionCaptions(f.searchType);
        QRadioButton* opts[] = {optSrchTypeONE[i], optSrchTypeTWO[i], optSrchTypeTHREE[i], optSrchTypeFOUR[i]};
        // value(o) gives an empty string past the end of the list, so a type with two captions
        // shows two buttons and hides the other two.
        for (int o = 0; o < 4; ++o) {
            opts[o]->setText(captions.value(o));
            opts[o]->setVisible(!captions.value(o).isEmpty());
        }
        optSrchTypeONE[i]->setChecked(true);
        // Checking a button from code does not emit idClicked, so the second box has to be shown
        // or hidden by this direct call.
        optionClicked(i);
        // Fields of these two types get a list of values to pick from; for the others the key is
        // typed.
        if (f.searchType == TypeText || f.searchType == TypeMasterName)
            fillPickList(i);
    }
}

// Offers the values for the field of this row. If they cannot be read, the error is reported and
// the box can still be typed in.
void frmViewSearch::fillPickList(int row)
{
    QStringList values;
    QString error;
    if (!pickListValues(m_prod.dbconnection, m_mainTable, m_fields, m_search[row], &values, &error))
        m_prod.reportFailure(QStringLiteral("frmViewSearch: ") + error);
    cmbSrchKeyONE[row]->addItems(values);
    // Adding entries to an empty combo box makes the first one current. Without this reset that
    // value would count as the key although the user picked nothing.
    cmbSrchKeyONE[row]->setCurrentIndex(-1);
    cmbSrchKeyONE[row]->setEditText(QString());
}

void frmViewSearch::optionClicked(int row)
{
    QRadioButton* opts[] = {optSrchTypeONE[row], optSrchTypeTWO[row], optSrchTypeTHREE[row], optSrchTypeFOUR[row]};
    bool between = false;
    // Goes by the caption and not by the button's position, because the captions differ from one
    // search type to the next.
    for (QRadioButton* o : opts)
        between = between || (o->isChecked() && o->text().compare(QLatin1String("between"), Qt::CaseInsensitive) == 0);
    // The first box covers the second unless "between" is chosen.
    cmbSrchKeyTWO[row]->setVisible(between);
    cmbSrchKeyTWO[row]->setEnabled(between);
}

// Rebuilds the grid for m_display with no data rows: one column per field and one more at the end.
// Called whenever the display choice or the topic's fields change.
void frmViewSearch::buildGridHeading()
{
    msflex->show();
    msflex->clearData();
    const int n = m_display.size();
    // With three display fields, columns 0 to 2 show them and column 3 holds the keys that
    // sortByColumn writes. Each data row therefore needs n + 1 cells.
    msflex->setCols(n + 1);
    QStringList headings;
    for (const TopicField& f : std::as_const(m_display))
        headings << f.heading;
    headings << QString();
    msflex->setHeaders(headings);
    // Each column holds its heading; its texts widen it further as they are read. Nothing
    // here follows the grid's width, which is not yet laid out when the stored choice is
    // restored as the report opens.
    const QFontMetrics heading(msflex->table()->horizontalHeader()->font());
    // A heading 90 pixels wide gives a column of 106; one of 30 would give 46 and is raised to 60.
    for (int c = 0; c < n; ++c)
        msflex->setColWidth(c, std::max(60, heading.horizontalAdvance(headings[c]) + 16));
    // A number field's figures (and their totals) read whole, or as the mark when
    // longer than an amount: never cut to a smaller number. A number field shown as a
    // master's name or code ("3 Bay Store", an all-digit part number) is text: cut at
    // its edge and whole in its tool tip, never the mark.
    // Figures stand to the right, as in every other grid, so that their digits line up;
    // text to the left. A column keeps neither from the field it showed before.
    const LookupGroup group = lookupGroup(m_mainTable);
    QList<int> figures, texts;
    for (int c = 0; c < n; ++c) {
        const int type = m_display[c].searchType;
        // The search type alone does not decide: a number that is shown as text for this table
        // counts as text here.
        const bool figure = (type == TypeNumber || type == TypeAnyNumber)
                            && !showsTextForNumber(group, m_mainTable, m_display[c].heading);
        (figure ? figures : texts) << c;
        msflex->setColAlignment(c, (figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    msflex->setColFigures(texts, FlexGrid::Figure::None);
    msflex->setColFigures(figures, FlexGrid::Figure::Amount);
    // The last column is the sort key of the results; it is never shown.
    msflex->setColWidth(n, 0);
}

// ---- dates --------------------------------------------------------------------------------------

void frmViewSearch::showDays()
{
    // Both ends count, so the 1st to the 3rd is 2 days apart but 3 days of data. The absolute
    // value gives the same count when From lies after To.
    const qint64 days = std::abs(dtpFrom->date().daysTo(dtpTo->date()));
    lblDays->setText(QString::number(days + 1) + QStringLiteral(" Day(s) data."));
}

// Without a topic there is no table to take dates from, so only the day count is refreshed.
void frmViewSearch::chkDateAuto_Click()
{
    if (!m_topic.isEmpty())
        autoDateRange();
    showDays();
}

// Ticked, both boxes are limited to the earliest and latest date found and set to them. Unticked,
// only the limits widen again. A topic with no date source changes nothing; one without data goes
// to resetDateLimits.
void frmViewSearch::autoDateRange()
{
    DateExtremes ex;
    QString error;
    if (!autoDateExtremes(m_prod.dbconnection, m_mainTable, m_topic, &ex, &error)) {
        m_prod.reportFailure(QStringLiteral("frmViewSearch: ") + error);
        return;
    }
    if (ex.kind == DateExtremes::NoSource)
        return;
    if (ex.kind == DateExtremes::NoData) {
        resetDateLimits();
        return;
    }
    if (chkDateAuto->isChecked()) {
        // The limits come first, so that the dates set next lie within them.
        for (QDateEdit* d : {dtpFrom, dtpTo})
            d->setDateRange(ex.earliest, ex.latest);
        dtpFrom->setDate(ex.earliest);
        dtpTo->setDate(ex.latest);
    } else {
        for (QDateEdit* d : {dtpFrom, dtpTo})
            d->setDateRange(EarliestDate, Clock::today());
    }
}

// For a topic without dated records. Ticked, both boxes are held at today, which counts as 1 day;
// unticked, the usual limits return and dates within them stay.
void frmViewSearch::resetDateLimits()
{
    const QDate today = Clock::today();
    for (QDateEdit* d : {dtpFrom, dtpTo}) {
        if (chkDateAuto->isChecked()) {
            d->setDateRange(today, today);
            d->setDate(today);
        } else {
            d->setDateRange(EarliestDate, today);
        }
    }
}

// ---- View -----------------------------------------------------------------------------------------

void frmViewSearch::cmdView_Click()
{
    if (m_reading)
        return;  // the running View ends first
    Hourglass wait;
    // Search fields are not asked for here: with none ticked the conditions list is simply empty.
    if (m_display.isEmpty()) {
        wait.restore();
        msgBox(QStringLiteral("You must select atleast One item to View !!!"), MsgButtons::Ok, MsgIcon::Exclamation,
               messageBoxTitle());
        return;
    }
    // Stored before the conditions are checked, so the choice is kept even if the search is
    // refused. A failed save is reported and the View goes on.
    saveFieldChoice();
    QList<Condition> conditions;
    for (int i = 0; i < m_search.size(); ++i) {
        Condition c;
        c.field = m_search[i];
        const QRadioButton* opts[] = {optSrchTypeONE[i], optSrchTypeTWO[i], optSrchTypeTHREE[i], optSrchTypeFOUR[i]};
        // The option number is the position of the checked button, 0 to 3. buildConditionRows
        // checks the first one, so a row has a choice even if the user clicked none.
        for (int o = 0; o < 4; ++o)
            if (opts[o]->isChecked())
                c.option = o;
        c.first = cmbSrchKeyONE[i]->currentText();
        c.second = cmbSrchKeyTWO[i]->currentText();
        conditions << c;
    }
    // Stops at the refusal and puts the cursor into the first key box of the row it names, so the
    // user can correct that entry.
    if (const auto refusal = ValidateConditions(conditions)) {
        wait.restore();
        msgBox(refusal->message, MsgButtons::Ok, MsgIcon::None, messageBoxTitle());
        cmbSrchKeyONE[refusal->row]->setFocus();
        return;
    }

    if (!BuildAndRunSearch(conditions))
        return;  // closed during the read
    msflex->show();
    // Searching within the results needs rows. Print is enabled even without them, since
    // cmdPrint_Click checks for data itself.
    FrameSrchAgain->setVisible(msflex->dataRowCount() > 0);
    cmdPrint->setEnabled(true);
}

// Reads the result into the grid, then translates ids and adds totals. Returns false only when the
// window was asked to close during the read; a refused query, an error or a stop by the user all
// return true.
bool frmViewSearch::BuildAndRunSearch(const QList<Condition>& conditions)
{
    msflex->clearData();
    // Holds one entry per record, in the order of the grid's rows. TranslateIdColumns pairs the
    // two by row number, so they are emptied and filled together.
    m_parties.clear();
    m_stop = false;
    if (m_topic.isEmpty()) {
        msgStop(QStringLiteral("Please Select a Topic to display"), messageBoxTitle());
        return true;
    }
    if (m_fields.isEmpty()) {
        msgStop(QStringLiteral("No Items in the View List..."), messageBoxTitle());
        return true;
    }
    SearchRequest r;
    r.topic = m_topic;
    r.mainTable = m_mainTable;
    r.topicFields = m_fields;
    r.display = m_display;
    r.conditions = conditions;
    r.anyOne = optOR->isChecked();
    r.from = dtpFrom->date();
    r.to = dtpTo->date();
    const BuiltQuery query = buildSearchQuery(m_prod.dbconnection, r);
    // A query that cannot be built ends here, before any flag is set or control disabled, so there
    // is nothing to undo.
    if (!query.ok()) {
        msgStop(query.error, messageBoxTitle());
        return true;
    }
    // m_reading covers the whole run including translation and totals, and makes closeEvent wait.
    // m_running is shorter: it is on only while Esc may stop the display.
    m_reading = true;
    m_cancel = false;
    setReadingControls(true);
    m_running = true;
    // Installed on the application, so that Esc is noticed whichever control of the report has the
    // focus.
    qApp->installEventFilter(this);
    const SearchRun run = runSearch(
        m_prod.dbconnection, query,
        [this](const QStringList& cells, const QStringList& parties) {
            // The added empty cell is for the hidden sort-key column.
            msflex->addRow(QStringList(cells) << QString());
            m_parties << parties;
        },
        [this] { return goOn(); });
    qApp->removeEventFilter(this);
    m_running = false;
    switch (run.status) {
    case SearchRun::NoRecords:
        msgInfo(QStringLiteral("No Records to Display..."), messageBoxTitle());
        break;
    case SearchRun::Stopped:
        // After a stop the rows read so far are dropped, so a partial result is not taken for a
        // complete one.
        msflex->clearData();
        break;
    case SearchRun::Failed:
        m_prod.reportFailure(QStringLiteral("frmViewSearch: ") + run.error);
        break;
    case SearchRun::Done:
        if (run.more)
            msgInfo(QStringLiteral("Only First 1500 rows is  Displayed... ") + QStringLiteral("\n\n")
                        + QStringLiteral(" Filter the Records using Date "),
                    messageBoxTitle());
        // Ids are translated before the totals row exists, so that row is not sent through the
        // lookup. If the user stops the translation the grid is already empty and no totals are
        // added.
        if (TranslateIdColumns())
            addTotalsRow();
        break;
    }
    // The controls and m_reading must be back to normal before closing: while m_reading is set,
    // closeEvent would refuse again.
    setReadingControls(false);
    m_reading = false;
    if (m_closeWanted) {
        closeAfterRead();
        return false;
    }
    return true;
}

// Called again and again during the read; false ends it. Handling events here is what lets Esc and
// a close request arrive at all. A close request ends the read without a question, while Esc asks
// first and "No" lets it go on.
bool frmViewSearch::goOn()
{
    QApplication::processEvents();
    if (m_cancel)
        return false;
    if (!m_stop)
        return true;
    // Cleared before asking, so that one press of Esc asks one time.
    m_stop = false;
    return !msgYesNo(QStringLiteral("Are You sure to terminate the display?"), messageBoxTitle());
}

// Disables controls that would change the fields, conditions or dates, or start another action,
// while goOn handles events in the middle of a read. Close stays usable and ends the read.
void frmViewSearch::setReadingControls(bool reading)
{
    for (QWidget* w : {static_cast<QWidget*>(cmdView), static_cast<QWidget*>(lstFields), static_cast<QWidget*>(lstFieldsSrch),
                       static_cast<QWidget*>(FrameSrch), static_cast<QWidget*>(FrameANDOR), static_cast<QWidget*>(frameDate),
                       static_cast<QWidget*>(cmdSrch), static_cast<QWidget*>(cmdPrint)})
        w->setEnabled(!reading);
    // The topic list stays as the topic left it (disabled when the calling screen chose it).
    if (reading) {
        // The state is saved here and put back by the call with false, so the two calls must come
        // in pairs, true first.
        m_topicsWereEnabled = lstTopics->isEnabled();
        lstTopics->setEnabled(false);
    } else {
        lstTopics->setEnabled(m_topicsWereEnabled);
    }
}

void frmViewSearch::closeAfterRead()
{
    m_closeWanted = false;
    closeScreenWindow(this);
}

// Replaces ids by names in the grid, using the table's lookup group. Returns false if the user
// ended the display between two columns, with the grid emptied.
bool frmViewSearch::TranslateIdColumns()
{
    const int records = msflex->dataRowCount();
    const int first = msflex->firstDataRow();
    // Ids become names column by column; Esc between columns may end the display.
    const LookupGroup group = lookupGroup(m_mainTable);
    if (group != LookupGroup::None) {
        for (int c = 0; c < m_display.size(); ++c) {
            QStringList cells, parties;
            for (int r = 0; r < records; ++r) {
                cells << msflex->TextMatrix(first + r, c);
                // value() gives an empty string where a record has no such entry, so parties stays
                // as long as cells and both keep the same row order.
                parties << m_parties.value(r).value(c);
            }
            QString error;
            // If a column cannot be translated, the error is reported, its cells stay as read and
            // the next column is tried.
            if (!translateColumn(m_prod.dbconnection, group, m_mainTable, m_display[c].heading, &cells, &error, parties))
                m_prod.reportFailure(QStringLiteral("frmViewSearch: ") + error);
            else
                for (int r = 0; r < records; ++r)
                    msflex->setTextMatrix(first + r, c, cells[r]);
            // Only this group pauses between columns. BuildAndRunSearch has already switched Esc
            // off, so the flag and the filter are set again just around the question.
            if (group == LookupGroup::Full) {
                m_running = true;
                qApp->installEventFilter(this);
                const bool go = goOn();
                qApp->removeEventFilter(this);
                m_running = false;
                if (!go) {
                    msflex->clearData();
                    return false;
                }
            }
        }
    }
    return true;
}

// Hands the texts now in the grid, with one summary flag per column, to totalsRow and appends what
// comes back. An empty answer means no totals row.
void frmViewSearch::addTotalsRow()
{
    const int records = msflex->dataRowCount();
    const int first = msflex->firstDataRow();
    QList<QStringList> rows;
    for (int r = 0; r < records; ++r) {
        QStringList cells;
        for (int c = 0; c < m_display.size(); ++c)
            cells << msflex->TextMatrix(first + r, c);
        rows << cells;
    }
    // Same order as the grid's columns, so index c means the same column in the flags, the totals
    // and the grid.
    QList<bool> summary;
    for (const TopicField& f : std::as_const(m_display))
        summary << f.summary;
    const QStringList totals = totalsRow(rows, summary);
    if (!totals.isEmpty()) {
        const int row = msflex->addRow(QStringList(totals) << QString());
        for (int c = 0; c < totals.size(); ++c)
            if (summary[c]) {
                msflex->setCellBold(row, c, true);
                msflex->setCellFontSize(row, c, 12);
            }
        msflex->setRowHeight(row, 20);  // 300 twips
    }
}

// Sorts by the double-clicked column. The last column is refused along with anything out of range,
// because it holds the sort keys and no field.
void frmViewSearch::sortByColumn(int col)
{
    const int n = m_display.size();
    if (col < 0 || col >= n || !msflex->hasDataRows())
        return;
    // The same column again turns the direction, another one starts ascending: clicking 2, 2, 0
    // gives ascending, descending, ascending.
    m_sortAscending = col == m_sortCol ? !m_sortAscending : true;
    m_sortCol = col;
    const int kind = sortKindOfColumn(m_mainTable, m_display[col].heading);
    // Columns of these two kinds are not sorted by their own text: daySortKeys makes a key for
    // each cell, the keys go into hidden column n, and the rows are sorted by those as numbers.
    if (kind == 0 || kind == 1) {
        QStringList cells;
        for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
            cells << msflex->TextMatrix(r, col);
        const QStringList keys = daySortKeys(cells, kind);
        for (int i = 0; i < keys.size(); ++i)
            msflex->setTextMatrix(msflex->firstDataRow() + i, n, keys[i]);
        // The grid widens columns to fit their texts, so the width is set back to 0 after the keys
        // are written.
        msflex->setColWidth(n, 0);
        msflex->sortRows(n, m_sortAscending, FlexGrid::SortKind::Numeric);
    } else {
        msflex->sortRows(col, m_sortAscending, kind == 2 ? FlexGrid::SortKind::Numeric : FlexGrid::SortKind::Generic);
    }
}

// Narrows the results to the rows that match. The others are removed from the grid, not hidden, so
// a second search works on what the first one left and only a new View brings the rest back.
void frmViewSearch::cmdSrch_Click()
{
    if (txtsrch->text().isEmpty()) {
        msgBox(QStringLiteral("No Search Text !!!"), MsgButtons::Ok, MsgIcon::Exclamation, messageBoxTitle());
        return;
    }
    // With fewer than two rows there is nothing to narrow down.
    if (msflex->dataRowCount() < 2)
        return;
    Hourglass wait;
    const int first = msflex->firstDataRow();
    QList<QStringList> rows;
    for (int r = first; r <= msflex->lastRow(); ++r) {
        QStringList cells;
        // Hidden columns are collected too, so that a position in the row is also the grid's
        // column number; the shown list then tells which of them are visible.
        for (int c = 0; c < msflex->Cols(); ++c)
            cells << msflex->TextMatrix(r, c);
        rows << cells;
    }
    QList<bool> shown;
    for (int c = 0; c < msflex->Cols(); ++c)
        shown << (!msflex->isColHidden(c) && msflex->ColWidth(c) > 0);
    const QList<RowMatch> kept = searchWithinResults(rows, shown, txtsrch->text(), chkExact->isChecked());
    // Bottom up, so the rows still to be removed keep their places.
    QList<int> keep;
    for (const RowMatch& m : kept)
        keep << m.row;
    for (int i = rows.size() - 1; i >= 0; --i)
        if (!keep.contains(i))
            msflex->removeRow(first + i);
    // After the removal the kept rows stand together from the first data row, so match i is at
    // first + i. This needs the matches to come in ascending row order.
    for (int i = 0; i < kept.size(); ++i)
        for (int c : kept[i].matchedCols)
            msflex->setCellBackColor(first + i, c, QColor(192, 255, 223));
}

void frmViewSearch::cmdPrint_Click()
{
    // Printing is given up here if the check for the company row fails.
    if (!requireCompanyRow(m_prod.dbconnection))
        return;
    if (!msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, messageBoxTitle());
        return;
    }
    Hourglass wait;
    clsExcelPrint xl;
    // Prints the grid as it stands, so an earlier sort or a search within the results shows on
    // paper too. The title is made from the topic and the two dates.
    xl.print_preview_XL(FlexGridSource(*msflex), true, printTitle(m_topic, dtpFrom->date(), dtpTo->date()),
                        m_prod.dbconnection);
    if (!xl.PrintPreview(this)) {
        wait.restore();
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, messageBoxTitle());
    }
}

// Does two jobs: catches Esc while m_running is set, and clears the block sum when the grid is
// pressed or loses the focus.
bool frmViewSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (m_running && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The application-wide filter sees keys for other windows as well; only those meant for
        // this report or a control in it count. The key is then used up, and goOn acts on m_stop
        // at its next call.
        if (w && (w == this || isAncestorOf(w))) {
            m_stop = true;
            return true;
        }
    }
    // Only the label is cleared. The event still goes on to the grid, so a press can start marking
    // a new block.
    if ((watched == msflex->table()->viewport() && event->type() == QEvent::MouseButtonPress)
        || (watched == msflex->table() && event->type() == QEvent::FocusOut))
        lblTot->clear();
    return QWidget::eventFilter(watched, event);
}

} // namespace velto
