#include "quality/screens/challanscreen.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/screenbase.h"
#include "quality/inspectionprint.h"
#include "quality/sheetrules.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace velto::quality {

QString messageTitle() { return session().msgtxt; }

bool enterPressed(const QEvent* e)
{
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
        const int least = col == 0 ? 40 : col == 1 ? 110 : 58;
        grid->setColWidth(col, std::max(least, fm.horizontalAdvance(headings[col]) + 14));
    }
    grid->table()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void printReport(ScreenBase* screen, bool saved, const std::function<void()>& save,
                 const std::function<InspectionPrint()>& data)
{
    const QString title = messageTitle();
    if (!saved) {
        if (msgYesNo(QStringLiteral("Do you want to save changes?"), title))
            save();
        else
            msgStop(QStringLiteral("You should save the Record First in order to take print..."), title);
        return;
    }
    const InspectionPrint p = data();
    clsExcelPrint xl;
    if (!xl.open_workbook(QStringLiteral("\\Xl\\InsRpt.xlt")))
        return;
    try {
        fillInspectionPrint(xl.ActiveSheet(), p);
    } catch (const print::PrintError& e) {
        screen->errorTail(e.message(), -1);
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    xl.PrintPreview(screen);
}

} // namespace velto::quality
