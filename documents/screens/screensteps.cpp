/*
 * Carries out steps shared by document screens, working on the screen, grid or list box handed in.
 * Failed checks end in a message and an empty or false result, so a caller only has to stop. What
 * outlasts a call sits elsewhere: the fill's caller in the session, the reload mark in the
 * caller's own flag.
 */
#include "documents/screens/screensteps.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/documentscreen.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "core/ui/prodwidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>

namespace velto::screensteps {

std::optional<int> printRowsPerPage(ScreenBase& screen, const FlexGrid& grid, const QString& topic, int maxRows,
                                    const QString& tooMany)
{
    if (!grid.hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return std::nullopt;
    }
    const std::optional<int> perPage = requireRowsPerPage(screen.prod(), topic);
    if (!perPage)
        return std::nullopt;
    // A count equal to maxRows passes; with 40 set and room for 30, the message gets 40 for %1 and
    // 30 for %2.
    if (*perPage > maxRows) {
        msgStop(tooMany.arg(*perPage).arg(maxRows), session().msgtxt);
        return std::nullopt;
    }
    return perPage;
}

void previewPrint(ScreenBase& screen, const QString& templ, const std::function<void(print::Workbook&)>& fill)
{
    clsExcelPrint xl;
    if (!xl.open_workbook(templ))
        return;
    try {
        fill(*xl.ActiveWorkbook());
    } catch (const print::PrintError& e) {
        // Returning here keeps a half-filled workbook from being previewed; exceptions other than
        // PrintError pass on to the caller.
        screen.errorTail(e.message(), -1);
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    xl.PrintPreview(&screen);
}

void openBomFill(DocumentScreen& screen, handover::BomFillTarget& target)
{
    if (screen.rightsValue() <= rights::View || !screen.isNewState() || !screen.cmdSave->isEnabled())
        return;
    if (!screen.prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM AssmblyDef WHERE IsObsolete = 0"))) {
        msgStop(QStringLiteral("No Bill of Materials Defined so Far..."), session().msgtxt);
        return;
    }
    // Set before the opener runs, so the caller is already known when the fill opens.
    session().BomFillCaller = target.bomFillCaller();
    if (auto& open = handover::bomFillOpener())
        open(target, &screen);
}

bool reloadDue(QEvent* e, bool& pending)
{
    // Other events leave the mark standing, so it waits for the activation.
    if (e->type() != QEvent::WindowActivate || !pending)
        return false;
    pending = false;
    return true;
}

bool readForShowing(ScreenBase& screen, bool read, const QString& why, const QString& couldNotRead)
{
    if (read)
        return true;
    screen.errorTail(why, -1);
    msgStop(couldNotRead + why, session().msgtxt);
    return false;
}

int chosenId(const QComboBox* box, int knownId, const QString& knownName)
{
    const QString typed = box->currentText().trimmed();
    if (typed.isEmpty())
        return 0;
    // Typing can leave the old index in place, so the text decides: with "Bolt" (id 7) chosen,
    // "bolt" gives 7, while "Bol" falls through to the known name.
    if (box->currentIndex() >= 0 && box->itemText(box->currentIndex()).compare(typed, Qt::CaseInsensitive) == 0)
        return box->currentData().toInt();
    if (knownId > 0 && typed.compare(knownName.trimmed(), Qt::CaseInsensitive) == 0)
        return knownId;
    return 0;
}

void fillChoosingNone(ScreenBase& screen, QComboBox* box, const QString& sql)
{
    const QSignalBlocker quiet(box);
    load_combo(screen.prod(), box, sql);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

void refillKeepingText(QComboBox* box, const std::function<void()>& fill)
{
    // Taken before clear() empties the box, and put back after the index is reset, since changing
    // the index rewrites the text.
    const QString typed = box->currentText();
    const QSignalBlocker quiet(box);
    box->clear();
    fill();
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

} // namespace velto::screensteps
