/*
 * Fills two read-only grids over one held connection: the workstations, and the latest
 * registration of each user on each of them. The caller runs load() after construction; only when
 * it returns true is the screen registered, and unload() then undoes that from closeEvent or the
 * destructor, whichever comes first. The online grid and m_online are filled in one pass, so a
 * double-clicked row index also finds the ids that the dialog needs. A release made in that dialog
 * comes back as a signal that reads the online grid again.
 */
#include "core/admin/screens/frmviewimpsys.h"

#include "core/platform/appstate.h"
#include "core/admin/screens/frmviewuserscreens.h"
#include "core/platform/rights.h"
#include "core/ui/screenbase.h"
#include "core/ui/windowplace.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

namespace {

// Both the widget's object name and the key looked up in ViewRights.frmname, so changing it also
// changes which screen id load() finds.
const QString FormName = QStringLiteral("frmViewImpSys");

// The old screens measured in twips, 15 to a pixel.
constexpr int twips(int t) { return t / 15; }

QTableWidget* makeGrid(QWidget* parent, const QString& name, const QStringList& titles)
{
    auto* g = new QTableWidget(0, titles.size(), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(titles);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Cells beyond the last column are dropped, and columns without a cell keep a null item, which
// readers of the grid must allow for.
void addRow(QTableWidget* g, const QStringList& cells)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < cells.size() && c < g->columnCount(); ++c)
        g->setItem(r, c, new QTableWidgetItem(cells[c]));
}

} // namespace

// Tries the stored format, then ISO, and hands back the trimmed text itself when neither fits, so
// an unreadable moment still shows as stored and a null one shows as empty.
QString frmViewImpSys::momentText(const QVariant& stored)
{
    const QString text = stored.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid())
        return text;
    // The AP part turns hh into a 12-hour value: "2026-06-15 14:05:00" becomes "15/06/2026
    // 02:05:00 PM". The C locale keeps the result the same whatever the workstation's regional
    // settings.
    return QLocale::c().toString(dt, QStringLiteral("dd/MM/yyyy hh:mm:ss AP"));
}

frmViewImpSys::frmViewImpSys(QWidget* parent) : QWidget(parent)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("User Status"));

    fraSystems = new QGroupBox(QStringLiteral("IMPLEMENTED SYSEMS"), this);
    fraSystems->setObjectName(QStringLiteral("fraSystems"));
    msflex = makeGrid(fraSystems, QStringLiteral("msflex"),
                      {QStringLiteral("Sl No"), QStringLiteral("Imp. Date"), QStringLiteral("System Name"),
                       QStringLiteral("System IP")});
    auto* fl = new QVBoxLayout(fraSystems);
    fl->addWidget(msflex);

    lblOnline = new QLabel(QStringLiteral("ONLINE USERS"), this);
    lblOnline->setObjectName(QStringLiteral("lblOnline"));
    msflexOnline = makeGrid(this, QStringLiteral("msflexOnline"),
                            {QStringLiteral("Sl No"), QStringLiteral("Date"), QStringLiteral("User Name"),
                             QStringLiteral("System Name"), QStringLiteral("System Ip Address")});

    cmdOk = new QPushButton(QStringLiteral("&Close"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(fraSystems);
    lay->addWidget(lblOnline);
    lay->addWidget(msflexOnline);
    lay->addWidget(cmdOk, 0, Qt::AlignRight);
    resize(680, 520);

    connect(cmdOk, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    // Double-clicks on the title row reach the header, not the cells, and open nothing.
    connect(msflexOnline, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openUserScreens(row); });
}

// Covers a screen deleted without a close event; after a normal close m_loaded is already false
// and nothing happens twice.
frmViewImpSys::~frmViewImpSys() { unload(); }

bool frmViewImpSys::load()
{
    if (!m_prod.Get_Connection())
        return false;
    // The menu is disabled for a user without the right; the screen checks it as well.
    if (rights::value(m_prod.dbconnection, session().CurrentUserId, QStringLiteral("mnuUserStatus")) < rights::View) {
        // Given up here by hand, because m_loaded is still false and unload() would skip it.
        m_prod.Leave_Connection();
        return false;
    }
    // Kept in a member because unload() must unregister under the same id.
    m_screenId = m_prod.Retrieve_Id(QStringLiteral("SELECT SlNo FROM ViewRights WHERE frmname = ?"), {FormName}).toInt();
    m_prod.Register_User_Log(m_screenId, rights::View);
    // Set as soon as the registration is made, so that unload() takes it back however the filling
    // below turns out.
    m_loaded = true;
    fillSystems();
    Refresh_Data();
    return true;
}

void frmViewImpSys::fillSystems()
{
    msflex->setRowCount(0);
    m_prod.open_temp_rec(QStringLiteral("SELECT SysId, SysDateT, SysName, SysIP FROM ImpSystems ORDER BY SysId"));
    Recordset& rs = m_prod.tmp_Rec;
    if (!rs.isOpen())
        return;
    // The first column shows the stored SysId, not a running number as in the online grid, so gaps
    // in the ids show.
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
        addRow(msflex, {rs.value(0).toString(), momentText(rs.value(1)), rs.value(2).toString(), rs.value(3).toString()});
    m_prod.close_temp_rec();
}

void frmViewImpSys::Refresh_Data()
{
    // Grid and ids are emptied together before the early returns, so that a missing connection or
    // a failed read leaves both empty rather than out of step.
    msflexOnline->setRowCount(0);
    m_online.clear();
    if (!m_prod.isOpen())
        return;
    // The latest registration of each workstation and user.
    m_prod.open_temp_rec(QStringLiteral(
        "SELECT o.DateT, u.UserName, s.SysName, s.SysIP, o.UserId, o.SysId FROM OnlineUsers o "
        "LEFT JOIN user1 u ON u.UserId = o.UserId LEFT JOIN ImpSystems s ON s.SysId = o.SysId "
        "WHERE o.Id IN (SELECT MAX(Id) FROM OnlineUsers GROUP BY SysId, UserId) ORDER BY o.Id"));
    Recordset& rs = m_prod.tmp_Rec;
    if (!rs.isOpen())
        return;
    int n = 0;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
        addRow(msflexOnline, {QString::number(++n), momentText(rs.value(0)), rs.value(1).toString(),
                              rs.value(2).toString(), rs.value(3).toString()});
        // Appended once per grid row, in the same order: m_online[r] belongs to row r. Sorting or
        // filtering the grid alone would make a double-click open another user.
        m_online.append({rs.value(4).toInt(), rs.value(5).toInt()});
    }
    m_prod.close_temp_rec();
}

int frmViewImpSys::onlineUserId(int row) const { return row >= 0 && row < m_online.size() ? m_online[row].userId : 0; }
int frmViewImpSys::onlineSysId(int row) const { return row >= 0 && row < m_online.size() ? m_online[row].sysId : 0; }

void frmViewImpSys::openUserScreens(int row)
{
    if (row < 0 || row >= m_online.size())
        return;
    auto text = [this, row](int col) {
        const QTableWidgetItem* item = msflexOnline->item(row, col);
        return item ? item->text() : QString();
    };
    // Columns 2, 3 and 4 hold user name, system name and IP address. Texts and ids are taken
    // before the dialog runs, since a release rebuilds the rows and row may then mean someone
    // else.
    frmViewUserScreens dlg(m_online[row].userId, m_online[row].sysId, text(2), text(3), text(4), this);
    const QRect cell = msflexOnline->visualItemRect(msflexOnline->item(row, 0));
    // Adds up offsets into this screen's coordinates: grid, then viewport below the header, then
    // cell. With the grid at 300, the viewport at 24 and the cell at 30, top is 300 + 24 + 30 + 59
    // = 413.
    const int top = msflexOnline->y() + msflexOnline->viewport()->y() + cell.top() + twips(885);
    placeAt(&dlg, this, QPoint(twips(2715), top));
    connect(&dlg, &frmViewUserScreens::released, this, &frmViewImpSys::Refresh_Data);
    dlg.exec();
}

void frmViewImpSys::closeEvent(QCloseEvent* event)
{
    unload();
    QWidget::closeEvent(event);
}

void frmViewImpSys::unload()
{
    if (!m_loaded)
        return;
    // Cleared first, so a second call finds nothing left to undo.
    m_loaded = false;
    m_prod.UnRegister_User_Log(m_screenId);
    m_prod.Leave_Connection();
}

} // namespace velto
