#include "core/admin/screens/mdikvt.h"

#include "core/platform/appstate.h"
#include "core/platform/database.h"
#include "core/admin/mainwindowhooks.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/admin/screens/screenregistry.h"
#include "core/ui/flexgrid.h"
#include "core/ui/windowplace.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace velto {

MainWindowHooks& mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

namespace {

mdiKVT* g_instance = nullptr;

// The hourglass for the length of one piece of work.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// Date of a stored date-time ("yyyy-MM-dd HH:mm:ss", a bare date, or a date value).
QDateTime storedDateTime(const QVariant& v)
{
    if (v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt;
}

// The panel's module labels and the menus they pop up.
struct PanelEntry {
    const char* label;
    const char* caption;
    const char* menu;
};
const PanelEntry kPanel[] = {
    {"lblMaster", "                                 Master", "mnuMaster"},
    {"lblProd", "                                 Production ", "mnuProduction"},
    {"lblPlan", "                                 Planning", "mnuPlan"},
    {"lblInventory", "                                 Inventory", "mnuInventory_T"},
    {"lblPurchase", "                                 Purchase", "mnuPurchase"},
    {"lblSales", "                                 Sales / Labour", "mnusales"},
    {"lblSubContract", "                                 Sub Contract", "mnusubcontract"},
    {"lblCash", "                                 Cash Flow", "mnuTransAccounts"},
    {"lblStaffWelf", "                                 Human Resource", "mnuhr"},
    {"lblMaintain", "                                 Maintenance", "mnuMaintain"},
    {"lblInspection", "                                 Inspection", "mnuInspection"},
    {"lblUtilities", "                                 Utilities", "mnuUtil"},
};

bool isPopupCommand(const QString& name)
{
    return name == QLatin1String("mnuFront") || name == QLatin1String("mnuBack")
        || name == QLatin1String("mnuSelAll") || name == QLatin1String("mnuSelNone");
}

// Tells of every mouse press on a widget of the working area, whatever widget takes it
// (with the point pressed, on the screen), and of every key typed.
class PressWatch : public QObject {
public:
    PressWatch(QWidget* area, std::function<void(QPoint)> pressed, std::function<void()> typed)
        : QObject(area), m_area(area), m_pressed(std::move(pressed)), m_typed(std::move(typed))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            if (auto* w = qobject_cast<QWidget*>(watched); w && m_area->isAncestorOf(w))
                m_pressed(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        } else if (e->type() == QEvent::KeyPress) {
            m_typed();
        }
        return false;
    }

private:
    QWidget* m_area;
    std::function<void(QPoint)> m_pressed;
    std::function<void()> m_typed;
};

} // namespace

mdiKVT::mdiKVT(QWidget* parent) : QMainWindow(parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("mdiKVT"));
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    // A screen larger than the working area is scrolled to, never squeezed.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    buildMenus();
    buildPanel();
    row->addWidget(m_panel);
    row->addWidget(m_mdi, 1);
    setCentralWidget(central);
    disableUnavailableCommands();
    // A screen larger than a small main window scrolls in the working area: what the
    // keys reach is brought into sight, so the clerk never types blind.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    m_mdi->viewport()->installEventFilter(this);  // a scroll bar coming narrows the visible part
    // A box clicked stays where the clerk saw it until he types: see keepFocusInSight.
    new PressWatch(m_mdi, [this](QPoint at) {
        m_pressedAt = at;
        m_pressHolds = true;
    }, [this] {
        // The key is on its way to the box: what it types into is shown wholly first.
        m_pressHolds = false;
        if (m_sightHeld)
            showFocus();
    });
    load();
}

mdiKVT::~mdiKVT()
{
    if (g_instance == this)
        g_instance = nullptr;
    session().MainWindowUp = false;
    // The screens are deleted after this, moving the focus as they go: the working
    // area that followed it is gone by then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    followFocus(nullptr);
    m_mdi->viewport()->removeEventFilter(this);
}

mdiKVT* mdiKVT::instance() { return g_instance; }

QString mdiKVT::msgtxt() { return session().msgtxt; }

QAction* mdiKVT::command(const QString& name) const { return m_commands.value(name); }
QMenu* mdiKVT::menu(const QString& name) const { return m_menus.value(name); }
QLabel* mdiKVT::panelLabel(const QString& name) const { return m_labels.value(name); }

// ---- building ---------------------------------------------------------------------

void mdiKVT::buildMenus()
{
    for (const mainwin::MenuNode& top : mainwin::menuTree()) {
        auto* m = new QMenu(top.caption, this);
        m->setObjectName(top.name);
        m->menuAction()->setObjectName(top.name + QStringLiteral("Menu"));
        m->setToolTipsVisible(true);
        m_menus.insert(top.name, m);
        for (const mainwin::MenuNode& child : top.children)
            buildMenu(m, child);
        if (!mainwin::isPopupOnlyMenu(top.name))
            menuBar()->addMenu(m);
    }
    mnuZorder = m_menus.value(QStringLiteral("mnuZorder"));
    mnuSel = m_menus.value(QStringLiteral("mnuSel"));
}

void mdiKVT::buildMenu(QMenu* parentMenu, const mainwin::MenuNode& node)
{
    if (node.isSeparator()) {
        parentMenu->addSeparator();
        return;
    }
    if (node.isMenu()) {
        QMenu* sub = parentMenu->addMenu(node.caption);
        sub->setObjectName(node.name);
        sub->setToolTipsVisible(true);
        m_menus.insert(node.name, sub);
        for (const mainwin::MenuNode& child : node.children)
            buildMenu(sub, child);
        return;
    }
    QAction* a = parentMenu->addAction(node.caption);
    a->setObjectName(node.name);
    m_commands.insert(node.name, a);
    const QString name = node.name;
    connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
}

void mdiKVT::buildPanel()
{
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("picLeft"));
    m_panel->setMinimumWidth(200);
    m_panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_panel->setAutoFillBackground(true);
    m_panel->setStyleSheet(QStringLiteral(
        "QFrame#picLeft { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0b2f5b, stop:1 #1d5a9c); }"
        "QLabel { color: white; padding: 6px 4px; }"
        "QLabel[module=\"true\"]:hover { color: #ffe27a; }"
        "QLabel#lblUser, QLabel#lblLOGtime { font-weight: normal; color: #d9e6f5; padding: 2px 8px; }"));
    auto* col = new QVBoxLayout(m_panel);
    col->setContentsMargins(0, 12, 0, 12);
    col->setSpacing(2);

    // The installation's title heads the panel as well as the window.
    auto* heading = new QLabel(msgtxt(), m_panel);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; padding: 4px 8px 14px 8px;"));
    col->addWidget(heading);

    auto addLabel = [&](const QString& name, const QString& caption) {
        auto* l = new QLabel(caption, m_panel);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setProperty("module", true);
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        m_labels.insert(name, l);
        col->addWidget(l);
        return l;
    };
    for (const PanelEntry& e : kPanel) {
        QLabel* l = addLabel(QString::fromLatin1(e.label), QString::fromLatin1(e.caption));
        m_labelMenus.insert(l, QString::fromLatin1(e.menu));
    }
    col->addSpacing(10);
    addLabel(QStringLiteral("lblExit"), QStringLiteral("                           Exit"));
    col->addStretch(1);

    for (const char* name : {"lblUser", "lblLOGtime"}) {
        auto* l = new QLabel(m_panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        m_labels.insert(l->objectName(), l);
        col->addWidget(l);
    }
}

// Commands whose screen (or work) is not part of the program yet cannot be chosen.
void mdiKVT::disableUnavailableCommands()
{
    const ScreenRegistry& reg = ScreenRegistry::instance();
    for (auto it = m_commands.constBegin(); it != m_commands.constEnd(); ++it) {
        const QString& name = it.key();
        bool available = true;
        if (name == QLatin1String("mnuCompDB"))
            available = bool(mainWindowHooks().manualCompact);
        else if (!isPopupCommand(name))
            available = reg.contains(name);
        if (!available) {
            it.value()->setEnabled(false);
            it.value()->setToolTip(QString::fromLatin1(mainwin::NotAvailableYet));
        }
    }
}

// ---- opening (Load) ------------------------------------------------------------------

void mdiKVT::load()
{
    WaitCursor wait;
    setWindowState(windowState() | Qt::WindowMaximized);
    setWindowTitle(msgtxt());
    Session& s = session();
    s.CorresEnabled = true;

    // Compaction needs the databases free, so it runs before this window connects.
    bool compacted = false;
    if (mainWindowHooks().autoCompact)
        compacted = mainWindowHooks().autoCompact();

    if (!m_prod.Get_Connection())
        return;  // the program has ended
    s.CorresEnabled = rights::value(m_prod.dbconnection, s.CurrentUserId, QStringLiteral("mnuFileCorres")) > 1;

    // The user's screen locks from any workstation are stale once he logs in again.
    m_prod.update_rec(QStringLiteral("DELETE FROM OnlineUsers WHERE UserId=?"), {s.CurrentUserId});

    if (compacted) {
        if (m_prod.chk_rec_exst(QStringLiteral("SELECT 1 FROM Misc")))
            m_prod.update_rec(QStringLiteral("UPDATE Misc SET LastCompactDB=?"),
                              {Clock::today().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
        msgInfo(QString::fromLatin1(mainwin::BackupReminder), msgtxt());
    }

    m_prod.Register_User_Log(-1, 3);

    const QString userName =
        m_prod.Retrieve_Name(QStringLiteral("SELECT UserName FROM user1 WHERE UserId=?"), {s.CurrentUserId});
    m_labels.value(QStringLiteral("lblUser"))->setText(QStringLiteral("User: ") + userName);
    m_labels.value(QStringLiteral("lblLOGtime"))->setText(QStringLiteral("Logged In: ") + s.LoginTimeText);
}

// ---- first activation ------------------------------------------------------------------

bool mdiKVT::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_firstDone && !m_firstScheduled) {
        // Run after the activation has been delivered: the reminders open message boxes.
        m_firstScheduled = true;
        QTimer::singleShot(0, this, &mdiKVT::firstActivation);
    }
    return QMainWindow::event(e);
}

void mdiKVT::firstActivation()
{
    if (m_firstDone)
        return;
    // Marked at once: the message boxes below activate the window again.
    m_firstDone = true;

    // The rights and reminders work through a connection of their own.
    clsProd own;
    auto usesOwn = [](mainwin::StartStep s) {
        using S = mainwin::StartStep;
        return s == S::OrganiserAlarms || s == S::NumberBooks || s == S::SearchRight || s == S::MenuGating
            || s == S::UnreadMessages;
    };
    for (mainwin::StartStep step : mainwin::firstActivationSteps()) {
        if (usesOwn(step) && !own.isOpen()) {
            if (!own.Get_Connection())
                return;  // the program has ended
        } else if (!usesOwn(step) && own.isOpen()) {
            own.Leave_Connection();
        }
        if (!runStartStep(step, own))
            return;
    }
    // The start-up is over: a busy database from now on keeps a screen closed, never
    // the program from going on with what is open and typed.
    session().MainWindowUp = true;
}

bool mdiKVT::runStartStep(mainwin::StartStep step, clsProd& own)
{
    Session& s = session();
    using S = mainwin::StartStep;
    switch (step) {
    case S::MaintenanceReminder:
        if (mainWindowHooks().maintenanceReminder)
            mainWindowHooks().maintenanceReminder();
        return true;
    case S::OrganiserAlarms:
        showOrganiserAlarms(own);
        return true;
    case S::NumberBooks:
        readNumberBooks(own);
        return true;
    case S::SearchRight:
        s.Is_Srch_Scr_Allowed = rights::value(own.dbconnection, s.CurrentUserId, QStringLiteral("mnuViewSrch")) >= 1;
        return true;
    case S::MenuGating:
        return applyMenuGating(own);
    case S::UnreadMessages:
        askUnreadMessages(own);
        return true;
    case S::OpenMessenger:
        if (m_readMessages)
            runCommand(QStringLiteral("mnuMessenger"));
        return true;
    case S::CalibrationDue:
        if (mainWindowHooks().calibrationDueList && anyCalibrationDue()) {
            WaitCursor wait;
            mainWindowHooks().calibrationDueList(this);
        }
        return true;
    case S::ItemEditMethod:
        s.ItemEditMethod = m_prod.Retrieve_Id(QStringLiteral("SELECT EditType FROM Misc")).toInt();
        return true;
    }
    return true;
}

void mdiKVT::readNumberBooks(clsProd& db)
{
    // A year whose company settings were never saved has chosen no number book: its
    // challans and invoices count in the first book of each kind, the one My Company
    // Details proposes, so that a new year's first documents are numbered. A read that
    // failed (shown and logged by clsProd) chose nothing: taking the first book then
    // could number a firm's one book of challans in three.
    auto book = [&db](const QString& sql) {
        const QVariant v = db.Retrieve_Id(sql);
        if (db.lastFailed() || !v.isValid())
            return BookUnread;
        const int chosen = v.toInt();
        return chosen == 0 ? 1 : chosen;
    };
    Session& s = session();
    s.bookType = book(QStringLiteral("SELECT BookType FROM Misc"));
    s.bookTypeINV = book(QStringLiteral("SELECT BookTypeINV FROM Misc"));
}

void mdiKVT::showOrganiserAlarms(clsProd& db)
{
    if (!Database::tableExists(db.dbconnection, QStringLiteral("sch")))
        return;
    db.open_temp_rec(QStringLiteral("SELECT dateT, AlarmB4, Descr FROM sch WHERE UserId=? ORDER BY dateT"),
                     {session().CurrentUserId});
    QList<mainwin::OrganiserNote> due;
    const QDate today = Clock::today();
    if (db.tmp_Rec.isOpen()) {
        for (db.tmp_Rec.MoveFirst(); !db.tmp_Rec.atEnd(); db.tmp_Rec.MoveNext()) {
            const QDateTime when = storedDateTime(db.tmp_Rec.value(0));
            if (mainwin::organiserAlarmDue(today, when.date(), db.tmp_Rec.value(1).toInt()))
                due.append({when, db.tmp_Rec.value(2).toString()});
        }
    }
    db.close_temp_rec();
    if (!due.isEmpty())
        msgInfo(mainwin::organiserMessage(due), msgtxt());
}

bool mdiKVT::applyMenuGating(clsProd& db)
{
    db.open_temp_rec(QStringLiteral("SELECT * FROM UserRights WHERE UserId=?"), {session().CurrentUserId});
    // A failed read counts as no row: nobody gets commands the program could not check.
    const bool hasRow = db.tmp_Rec.isOpen() && !db.tmp_Rec.isEmpty();
    QHash<QString, QVariant> row;
    if (hasRow) {
        db.tmp_Rec.MoveFirst();
        const QStringList fields = db.tmp_Rec.fieldNames();
        for (int i = 0; i < fields.size(); ++i)
            row.insert(fields[i], db.tmp_Rec.value(i));
    }
    db.close_temp_rec();
    if (!hasRow) {
        m_refused = true;
        msgBox(QString::fromLatin1(mainwin::NoRightsRow), MsgButtons::Ok, MsgIcon::Critical, msgtxt());
        endProgram();
        return false;
    }
    // Nothing is enabled again here: a change of rights counts from the next login.
    for (const QString& name : mainwin::commandsToDisable(row))
        if (QAction* a = m_commands.value(name))
            a->setEnabled(false);
    return true;
}

void mdiKVT::askUnreadMessages(clsProd& db)
{
    if (!Database::tableExists(db.dbconnection, QStringLiteral("Messenger")))
        return;
    const int n = db.Retrieve_Id(QStringLiteral("SELECT COUNT(*) FROM Messenger WHERE ToUser=? "
                                                "AND COALESCE(IsRead,0)=0 AND COALESCE(ToUserDel,0)=0"),
                                 {session().CurrentUserId})
                      .toInt();
    if (n > 0)
        m_readMessages = msgYesNo(mainwin::unreadMessagesQuestion(n), msgtxt());
}

bool mdiKVT::anyCalibrationDue()
{
    if (!Database::tableExists(m_prod.dbconnection, QStringLiteral("Calibrate")))
        return false;
    m_prod.open_temp_rec(QStringLiteral("SELECT NextCalibrate FROM Calibrate"));
    bool due = false;
    const QDate today = Clock::today();
    if (m_prod.tmp_Rec.isOpen()) {
        for (m_prod.tmp_Rec.MoveFirst(); !due && !m_prod.tmp_Rec.atEnd(); m_prod.tmp_Rec.MoveNext())
            due = mainwin::calibrationDue(today, storedDateTime(m_prod.tmp_Rec.value(0)).date());
    }
    m_prod.close_temp_rec();
    return due;
}

// ---- commands --------------------------------------------------------------------------

bool mdiKVT::runCommand(const QString& name)
{
    QAction* a = m_commands.value(name);
    // The command's state is the user's right: checked here too, not only in the
    // menu. Until the rights have been applied no command runs.
    if (!a || !a->isEnabled() || !m_firstDone || m_refused)
        return false;
    QWidget* caller = m_popupCaller ? m_popupCaller.data() : activeScreen();
    if (name == QLatin1String("mnuFront") || name == QLatin1String("mnuBack")) {
        SetItemListZOrder(caller, name == QLatin1String("mnuFront") ? 0 : 1);
        return true;
    }
    if (name == QLatin1String("mnuSelAll")) {
        selectAllFields(caller);
        return true;
    }
    if (name == QLatin1String("mnuSelNone")) {
        selectNoFields(caller);
        return true;
    }
    if (name == QLatin1String("mnuCompDB")) {
        runManualCompaction();
        return true;
    }
    return openScreen(name);
}

QWidget* mdiKVT::openedScreen(const QString& command) const { return m_screens.value(command).data(); }

bool mdiKVT::openScreen(const QString& command)
{
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    if (!entry)
        return false;
    WaitCursor wait;

    if (entry->manner == OpenManner::ModalWhereLast) {
        QWidget* w = entry->factory(this);
        if (!w)
            return false;
        if (w->objectName().isEmpty())
            w->setObjectName(entry->formName);
        auto* dlg = qobject_cast<QDialog*>(w);
        if (!dlg) {
            dlg = new QDialog(this);
            auto* lay = new QVBoxLayout(dlg);
            lay->setContentsMargins(0, 0, 0, 0);
            lay->addWidget(w);
            dlg->setWindowTitle(w->windowTitle());
        } else if (dlg->parentWidget() != this) {
            dlg->setParent(this, dlg->windowFlags() | Qt::Dialog);
        }
        if (m_lastPos.contains(command))
            dlg->move(m_lastPos.value(command));
        QPointer<QDialog> guard(dlg);
        m_screens.insert(command, w);
        wait.restore();
        dlg->exec();
        if (guard) {
            m_lastPos.insert(command, guard->pos());
            delete guard.data();
        }
        m_screens.remove(command);
        return true;
    }

    if (entry->manner == OpenManner::OwnWindow) {
        QPointer<QWidget>& own = m_screens[command];
        if (!own) {
            QWidget* w = entry->factory(this);
            if (!w) {
                m_screens.remove(command);
                return false;
            }
            if (w->objectName().isEmpty())
                w->setObjectName(entry->formName);
            // Kept as the main window's child, so it closes with the program.
            if (!w->isWindow())
                w->setWindowFlag(Qt::Window, true);
            w->setAttribute(Qt::WA_DeleteOnClose);
            own = w;
        }
        own->show();
        own->raise();
        own->activateWindow();
        return true;
    }

    QPointer<QWidget>& screen = m_screens[command];
    QMdiSubWindow* sub = screen ? qobject_cast<QMdiSubWindow*>(screen->parentWidget()) : nullptr;
    if (!sub) {
        QWidget* w = entry->factory(this);
        if (!w)
            return false;
        if (w->objectName().isEmpty())
            w->setObjectName(entry->formName);
        // The size a screen asks for (a size set in its constructor, else what its
        // layout needs) is lost when the sub-window takes it in: give it back here,
        // once for every screen.
        // A screen placed without a layout cannot give up any of the size it was made with.
        QSize minimum = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (!w->layout() && w->testAttribute(Qt::WA_Resized))
            minimum = minimum.expandedTo(w->size());
        const QSize wanted = (w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint()).expandedTo(minimum);
        sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        fitSubWindow(sub, wanted, minimum);
        screen = w;
    }
    switch (entry->manner) {
    case OpenManner::Front:
    case OpenManner::FrontThenShow:
    case OpenManner::PlaceShowFront:
        sub->move(0, 0);
        sub->show();
        break;
    case OpenManner::VisibleWhereLast:
    case OpenManner::ModalWhereLast:
    case OpenManner::OwnWindow:
        sub->show();
        break;
    }
    m_mdi->setActiveSubWindow(sub);
    sub->raise();
    return true;
}

void mdiKVT::fitSubWindow(QMdiSubWindow* sub, const QSize& wanted, const QSize& minimum)
{
    // The frame and title bar around the screen, as the sub-window's style draws them.
    sub->ensurePolished();
    const QMargins frame = sub->contentsMargins();
    const int titleBar = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    auto around = [&](const QSize& inner) {
        return QSize(inner.width() + frame.left() + frame.right(), inner.height() + frame.top() + frame.bottom() + titleBar);
    };
    // The screen never shrinks below the size at which its controls fit: in a small
    // main window the working area scrolls instead (neither the user's resizing nor
    // the fit below may squeeze it).
    const QSize outerMin = minimum.isValid() ? around(minimum) : QSize(0, 0);
    sub->setMinimumSize(outerMin);
    if (!wanted.isValid())
        return;
    QSize outer = around(wanted);
    const QSize room = m_mdi->viewport()->size();
    if (room.width() > 100 && room.height() > 100)
        outer = outer.boundedTo(room);
    sub->resize(outer.expandedTo(outerMin));
}

QWidget* mdiKVT::activeScreen() const
{
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    if (!sub && !m_mdi->subWindowList().isEmpty())
        sub = m_mdi->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

void mdiKVT::runManualCompaction()
{
    if (!mainWindowHooks().manualCompact)
        return;
    // The compaction replaces the database files: this window lets go of its
    // connection for the time and takes it again afterwards.
    m_prod.Leave_Connection();
    mainWindowHooks().manualCompact(this);
    m_prod.Get_Connection();
}

// ---- popup menus ---------------------------------------------------------------------

void mdiKVT::popupZorder(QWidget* screen, const QPoint& globalPos)
{
    m_popupCaller = screen;
    mnuZorder->popup(globalPos);
}

void mdiKVT::popupSel(QWidget* screen, const QPoint& globalPos)
{
    m_popupCaller = screen;
    mnuSel->popup(globalPos);
}

void mdiKVT::SetItemListZOrder(QWidget* screen, int position)
{
    if (!screen)
        return;
    const mainwin::ZorderTarget target = mainwin::itemListForZorder(screen->objectName());
    if (target.isEmpty())
        return;
    QWidget* list = screen->findChild<QWidget*>(target.preferred);
    if (!list || list->isHidden())
        list = screen->findChild<QWidget*>(target.fallback);
    if (!list)
        return;
    if (position == 0)
        list->raise();
    else
        list->lower();
}

// The search report's display list is a check list: "Select ALL" ticks every
// unticked entry and "Select NONE" unticks every ticked one, in list order, each
// change reported to the screen as a user's tick would be.
static void tickFields(QWidget* screen, Qt::CheckState state)
{
    auto* list = screen ? screen->findChild<QListWidget*>(QStringLiteral("lstFields")) : nullptr;
    if (!list)
        return;
    for (int i = 0; i < list->count(); ++i)
        if (QListWidgetItem* item = list->item(i); item->checkState() != state)
            item->setCheckState(state);
}

void mdiKVT::selectAllFields(QWidget* screen) { tickFields(screen, Qt::Checked); }

void mdiKVT::selectNoFields(QWidget* screen) { tickFields(screen, Qt::Unchecked); }

// ---- panel -----------------------------------------------------------------------------

void mdiKVT::followFocus(QWidget* now)
{
    for (QWidget* w : {m_followed.data(), static_cast<QWidget*>(m_followedFrame.data())})
        if (w)
            w->removeEventFilter(this);
    disconnect(m_followCurrent);
    m_followed = nullptr;
    m_followedFrame = nullptr;
    if (!now || !m_mdi->viewport()->isAncestorOf(now))
        return;
    m_followed = now;
    // A grid's editor moves from cell to cell with the focus staying in it, and a
    // screen grows when a record shown needs more room.
    now->installEventFilter(this);
    for (QWidget* p = now->parentWidget(); p; p = p->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(p)) {
            m_followedFrame = frame;
            frame->installEventFilter(this);
            break;
        }
    if (auto* view = qobject_cast<QAbstractItemView*>(now); view && view->selectionModel())
        m_followCurrent = connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                                  [this] { keepFocusInSight(); });
    keepFocusInSight();
}

QRect mdiKVT::openCellReach(QWidget* focused) const
{
    for (QWidget* p = focused->parentWidget(); p && p != m_mdi->viewport(); p = p->parentWidget())
        if (auto* grid = qobject_cast<FlexGrid*>(p)) {
            if (grid->editor() != focused)
                return QRect();
            const QRect reach = grid->openCellReach(m_mdi->viewport()->width() - 2 * ShowMargin);
            return reach.isValid() ? QRect(grid->mapTo(m_mdi->viewport(), reach.topLeft()), reach.size()) : QRect();
        }
    return QRect();
}

bool mdiKVT::pressedOnGridOf(QWidget* focused) const
{
    for (QWidget* p = focused->parentWidget(); p && p != m_mdi->viewport(); p = p->parentWidget())
        if (auto* grid = qobject_cast<FlexGrid*>(p))
            return grid->editor() == focused && grid->rect().contains(grid->mapFromGlobal(m_pressedAt));
    return false;
}

void mdiKVT::keepFocusInSight()
{
    // After the event that moved it: the editor is placed and the layout done.
    if (m_sightQueued)
        return;
    m_sightQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_sightQueued = false;
        showFocus();
    }, Qt::QueuedConnection);
}

void mdiKVT::showFocus()
{
    QWidget* f = m_followed;
    if (!f || !f->isVisible() || !m_mdi->viewport()->isAncestorOf(f))
        return;
    // The focus a click gave lies under the clerk's pointer: he sees it. The working
    // area holds still until he types (then, before the key lands, it shows the whole
    // box or cell): a second click of a double-click, and the click he aims next at
    // what he sees, land where he saw it, however long he looks and whatever the click
    // set going (a record shown, a list refilled, a grid's current cell). So does a
    // click on a grid that opens another cell than the one under the pointer (a click
    // on a line's name opening its rate): the line stays where he aimed. A focus the
    // program moves elsewhere is shown at once.
    if (m_pressHolds && (f->rect().contains(f->mapFromGlobal(m_pressedAt)) || pressedOnGridOf(f))) {
        m_sightHeld = true;
        return;
    }
    m_sightHeld = false;
    // The focus may have moved before the area showed the scroll bars a screen just
    // opened or grown asks for: the cell's reach is measured in the viewport it keeps.
    placeScrollBars(m_mdi);
    // The working area works out its scroll range again as it scrolls, and may stop
    // short of the first move: what is left is moved again.
    for (int tries = 0; tries < 3; ++tries) {
        QRect r(f->mapTo(m_mdi->viewport(), QPoint(0, 0)), f->size());
        // A grid with the focus and no cell open: its highlighted cell. Scrolled out of the
        // grid's view by the clerk (the wheel), the lines he scrolled to stand where he
        // reads them: the working area stays.
        if (auto* view = qobject_cast<QAbstractItemView*>(f); view && view->currentIndex().isValid()) {
            const QRect cell = view->visualRect(view->currentIndex()) & view->viewport()->rect();
            if (cell.isValid())
                r = QRect(view->viewport()->mapTo(m_mdi->viewport(), cell.topLeft()), cell.size());
            else if (QRect(view->viewport()->mapTo(m_mdi->viewport(), QPoint(0, 0)), view->viewport()->size())
                         .intersects(m_mdi->viewport()->rect()))
                return;
        }
        // A grid's open cell first, wholly, then what the clerk reads beside it as he
        // types: the cells up to the next one the keys open, or to the line's end.
        if (const QRect reach = openCellReach(f); reach.isValid())
            r = r.united(reach).width() <= m_mdi->viewport()->width() - 2 * ShowMargin ? r.united(reach) : reach;
        const QPoint before(m_mdi->horizontalScrollBar()->value(), m_mdi->verticalScrollBar()->value());
        scrollToShow(m_mdi, r);
        if (before == QPoint(m_mdi->horizontalScrollBar()->value(), m_mdi->verticalScrollBar()->value()))
            break;
    }
}

bool mdiKVT::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_followed && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show))
        keepFocusInSight();
    else if ((watched == m_followedFrame || watched == m_mdi->viewport()) && e->type() == QEvent::Resize)
        keepFocusInSight();
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        auto* me = static_cast<QMouseEvent*>(e);
        if (label && me->button() == Qt::LeftButton && label->rect().contains(me->position().toPoint())) {
            if (label->objectName() == QLatin1String("lblExit"))
                exitLabelClicked();
            else
                panelLabelClicked(label);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void mdiKVT::panelLabelClicked(QLabel* label)
{
    QMenu* m = m_menus.value(m_labelMenus.value(label));
    if (!m)
        return;
    // Beside the label's right edge, at half its height.
    m->popup(label->mapToGlobal(QPoint(label->width() - 7, label->height() / 2)));
}

void mdiKVT::exitLabelClicked()
{
    if (msgBox(QString::fromLatin1(mainwin::ExitQuestion), MsgButtons::YesNo, MsgIcon::Question, msgtxt(),
               MsgAnswer::No) == MsgAnswer::Yes)
        close();
}

// ---- exit ------------------------------------------------------------------------------

void mdiKVT::closeEvent(QCloseEvent* e)
{
    if (exitWork())
        e->accept();
    else
        e->ignore();
}

bool mdiKVT::exitWork()
{
    if (m_exitDone)
        return true;
    // The screens close first, each with its own unload work; one that refuses keeps
    // the program open.
    QList<QPointer<QMdiSubWindow>> subs;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        subs.append(sub);
    m_mdi->closeAllSubWindows();
    if (!m_mdi->subWindowList().isEmpty())
        return false;
    // Closed screens are deleted now rather than later, so that whatever they do
    // when they go (unregistering, closing their connections) is done before the
    // logout and the backup.
    for (const QPointer<QMdiSubWindow>& sub : subs)
        delete sub.data();
    m_exitDone = true;
    const Session& s = session();
    if (m_prod.isOpen()) {
        m_prod.update_rec(QStringLiteral("UPDATE logs SET OutTime=? WHERE id=?"),
                          {Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), s.LoginLogId});
        m_prod.UnRegister_User_Log(-1);
        m_prod.Leave_Connection();
    }
    // The copy is made with every connection of this window closed.
    if (mainWindowHooks().backupYearDatabase)
        mainWindowHooks().backupYearDatabase();
    return true;
}

} // namespace velto
