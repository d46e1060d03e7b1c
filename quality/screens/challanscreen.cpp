/*
 * Gives the inspection screens their common parts: small controls, column widths, the messages
 * around a save, printing, and the copying of an earlier report's grid. The helpers work on the
 * ScreenBase passed in and reach the database through its prod(). readItemName and fillNewSheet
 * log and show a failed read themselves, so the calling screen only has to test the result and
 * stop. CommonDataLink works in two steps: click fills and shows a list, and choose uses the ids
 * click left in it to load the sheet. makeCommonData has to run before either step.
 */
#include "quality/screens/challanscreen.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/print/printdoc.h"
#include "core/platform/docsave.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/flexgrid.h"
#include "core/ui/screenbase.h"
#include "quality/commonreport.h"
#include "quality/inspectionprint.h"
#include "quality/inspectref.h"
#include "quality/screens/inspectionsheet.h"
#include "quality/sheetrules.h"

#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace velto::quality {

QString messageTitle() { return session().msgtxt; }

bool enterPressed(const QEvent* e)
{
    // The type has to be tested before the cast below, because static_cast does not check that the
    // event really is a key event.
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<const QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

QPushButton* sheetButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(64);
    return b;
}

QLineEdit* shownBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QStringList finalHeadings()
{
    QStringList h{QStringLiteral("SlNo"), QStringLiteral("Desc. "), QStringLiteral("Dimens"), QStringLiteral("Lo Tol"),
                  QStringLiteral("Hi Tol")};
    for (int i = 1; i <= 10; ++i)
        h << QStringLiteral("comp %1").arg(i);
    return h;
}

void fitSheetColumns(FlexGrid* grid, const QStringList& headings)
{
    QFont bold = grid->table()->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    for (int col = 0; col < SheetCols && col < headings.size(); ++col) {
        // Each column has a floor, and 14 pixels are added to the heading's width. In column 2 a
        // heading of 50 pixels gives 64, while one of 30 gives 44 and is raised to 58.
        const int least = col == 0 ? 40 : col == 1 ? 110 : 58;
        grid->setColWidth(col, std::max(least, fm.horizontalAdvance(headings[col]) + 14));
    }
    grid->table()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

// data is a callback so that the reading behind it runs only for a saved report. After Yes the
// method returns whatever came of save, so the user has to print again once the report is stored.
void printReport(ScreenBase* screen, bool saved, const std::function<void()>& save,
                 const std::function<InspectionPrint()>& data)
{
    // The Printer button is off for a view-only user; the handler holds to it too.
    if (screen->rightsValue() <= rights::View)
        return;
    const QString title = messageTitle();
    if (!saved) {
        if (msgYesNo(QStringLiteral("Do you want to save changes?"), title))
            save();
        else
            msgStop(QStringLiteral("You should save the Record First in order to take print..."), title);
        return;
    }
    printInsRpt(screen, data());
}

InspectionPrint printHead(ScreenBase* screen, const QString& number, const QDate& date, const QString& itemCode,
                          const QString& itemName, const QString& remarks)
{
    InspectionPrint p;
    p.shortAddr = screen->prod().Retrieve_Name(QStringLiteral("SELECT PrintShortAddr FROM Misc"));
    p.number = number;
    p.date = date;
    p.itemCode = itemCode;
    p.itemName = itemName;
    p.remarks = remarks;
    return p;
}

void printInsRpt(ScreenBase* screen, const InspectionPrint& p)
{
    clsExcelPrint xl;
    if (!xl.open_workbook(QStringLiteral("\\Xl\\InsRpt.xlt")))
        return;
    // A PrintError ends the print before the preview, so a half-filled sheet is not shown.
    try {
        fillInspectionPrint(xl.ActiveSheet(), p);
    } catch (const print::PrintError& e) {
        screen->errorTail(e.message(), -1);
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    xl.PrintPreview(screen);
}

void showStoredDay(QDateTimeEdit* box, const QDate& day)
{
    if (day.isValid()) {
        // The latest day is raised first because the box does not take a date beyond its maximum.
        // With a maximum of the 10th and a stored day of the 12th, the maximum becomes the 12th; a
        // stored 8th leaves it at the 10th.
        box->setMaximumDate(std::max(day, box->maximumDate()));
        box->setDate(day);
    }
}

void tellNoNumberProposed(ScreenBase* screen, const QString& title)
{
    screen->errorTail(QStringLiteral("The inspection numbers could not be read"), -1);
    msgStop(QStringLiteral("The inspection numbers could not be read; no number is proposed."), title);
}

bool tellNumberTaken(ScreenBase* screen, const std::optional<bool>& taken, const QString& takenText,
                     const QString& title)
{
    // taken has three states, and an empty one must not be dereferenced, hence the test of taken
    // itself first. Only a definite false lets the save go on; an unanswered check stops it just
    // as a taken number does.
    if (taken && !*taken)
        return false;
    if (!taken) {
        screen->errorTail(QStringLiteral("The inspection numbers could not be checked"), -1);
        msgStop(QStringLiteral("The inspection numbers could not be checked; nothing was stored."), title);
    } else {
        msgStop(takenText, title);
    }
    return true;
}

// *name is overwritten even when the read fails, so callers must test the result before using it.
bool readItemName(ScreenBase* screen, qint64 itemId, QString* name)
{
    bool ok = false;
    *name = docsql::scalar(screen->prod().dbconnection, QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"),
                           {itemId}, &ok)
                .toString()
                .trimmed();
    if (!ok) {
        screen->errorTail(QStringLiteral("The item could not be read"), -1);
        msgStop(QStringLiteral("The item could not be read."), messageTitle());
    }
    return ok;
}

bool fillNewSheet(ScreenBase* screen, InspectionSheet& sheet, qint64 itemId)
{
    // The template is read completely before reset clears the sheet; the other order would lose
    // the user's entries on a failed read.
    const InspectTemplate tpl = loadInspectRef(screen->prod().dbconnection, itemId);
    if (!tpl.read) {
        screen->errorTail(QStringLiteral("The item's inspection template could not be read: ") + tpl.error, -1);
        msgStop(QStringLiteral("The item's inspection template could not be read; the sheet is unchanged."), messageTitle());
        return false;
    }
    // A new report starts with empty samples: the template gives only the dimensions.
    sheet.reset();
    sheet.fillTemplate(tpl, false);
    return true;
}

// The sheet is kept by reference and must outlive this object. The ids are kept as callbacks, not
// values, so each click works with the customer and item chosen at that moment.
CommonDataLink::CommonDataLink(ScreenBase* screen, InspectionSheet& sheet, ClickableLabel* link, QListWidget* list,
                               std::function<qint64()> custId, std::function<qint64()> itemId)
    : m_screen(screen), m_sheet(sheet), m_list(list), m_custId(std::move(custId)), m_itemId(std::move(itemId))
{
    list->hide();
    QObject::connect(link, &ClickableLabel::clicked, screen, [this] { click(); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, screen, [this] { choose(); });
}

CommonDataControls::CommonDataControls() = default;

CommonDataControls::~CommonDataControls() = default;

void CommonDataControls::makeCommonData(ScreenBase* screen, InspectionSheet& sheet, std::function<qint64()> custId,
                                        std::function<qint64()> itemId)
{
    lblLoadInsCommon = ClickableLabel::link(screen, "lblLoadInsCommon", QStringLiteral("Load Data"));
    lstInsCommon = new QListWidget(screen);
    lstInsCommon->setObjectName(QStringLiteral("lstInsCommon"));
    lstInsCommon->setMaximumHeight(90);
    m_common = std::make_unique<CommonDataLink>(screen, sheet, lblLoadInsCommon, lstInsCommon, std::move(custId),
                                                std::move(itemId));
}

// m_common is empty until makeCommonData has run, so neither this nor the double-click handler may
// be called earlier.
void CommonDataControls::lblLoadInsCommon_Click() { m_common->click(); }

void CommonDataControls::lstInsCommon_DblClick() { m_common->choose(); }

void CommonDataLink::click()
{
    const qint64 cust = m_custId(), item = m_itemId();
    // One missing id is enough to stop: customer 5 with item 0 gets the message, and a list left
    // open from before is hidden.
    if (cust <= 0 || item <= 0) {
        msgInfo(QStringLiteral("To Use the Existing Inspection reports Data, You should fill the 'Customer Name' and "
                               "'Item Code/Part No.' "),
                messageTitle());
        m_list->hide();
        return;
    }
    bool ok = false;
    const QList<CommonChoice> list = commonReportsFor(m_screen->prod().dbconnection, cust, item, &ok);
    if (!ok) {
        m_screen->errorTail(QStringLiteral("The common reports could not be read"), -1);
        msgStop(QStringLiteral("The common reports could not be read."), messageTitle());
        m_list->hide();
        return;
    }
    if (list.isEmpty()) {
        m_list->hide();
        msgInfo(QStringLiteral("No Inspection Reports exists for Linking !!! check your 'Customer Name' and 'ItemCode/PartNo'"),
                messageTitle());
        return;
    }
    // Old entries go first, since a second click would otherwise append the same reports again.
    m_list->clear();
    for (const CommonChoice& c : list) {
        auto* it = new QListWidgetItem(c.insNo, m_list);
        // choose reads this id back to find the report; the visible text is just the report
        // number.
        it->setData(Qt::UserRole, c.id);
    }
    m_list->show();
    m_list->setFocus();
}

void CommonDataLink::choose()
{
    QListWidgetItem* it = m_list->currentItem();
    m_list->hide();
    if (!it)
        return;
    QString data;
    int rows = 0;
    if (commonReportGrid(m_screen->prod().dbconnection, it->data(Qt::UserRole).toInt(), &data, &rows))
        m_sheet.restore(rows, data);
    else
        m_sheet.reset();
    m_sheet.grid()->setRow(1);
    m_sheet.grid()->setCol(1);
}

} // namespace velto::quality
