/*
 * Builds the controls of a job-work invoice screen and answers the events they raise. The builders
 * give their widgets Qt parents, which own them, and hand back plain pointers in small structs
 * that the screen copies into its own members. The screen is then the event filter of the boxes
 * given to watchBoxes, and passes what it catches to enterMoves and watchEvents. The remaining
 * functions read the chosen notes, ask before a write and open popups. No state is held here
 * between calls, so everything a function needs comes in through its arguments.
 */
#include "documents/screens/jobinvoiceform.h"

#include "core/ui/prodwidgets.h"

#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/screenbase.h"
#include "documents/screens/jobinvoicegrid.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace velto::jobinvoice {

QLineEdit* numberBox(const QString& name, QWidget* parent, int minWidth)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(minWidth);
    box->setMaximumWidth(100);
    KeyFilterOptions o;
    o.enterMovesFocus = false;  // Enter follows the screen's own order
    DecimalKeyFilter::install(box, o);
    return box;
}

Frame buildFrame(QWidget& screen, const QString& title)
{
    // The layout is set on the screen itself, so the screen must not have a layout already.
    auto* outer = new QVBoxLayout(&screen);
    Frame f;
    f.group = new QGroupBox(title, &screen);
    outer->addWidget(f.group);
    f.body = new QVBoxLayout(f.group);
    f.top = new QHBoxLayout;
    f.body->addLayout(f.top);
    return f;
}

TaxHeader buildTaxHeader(QWidget& screen, const QString& title, int boxWidth,
                         const std::function<void(QGroupBox* box)>& makeDate)
{
    TaxHeader h;
    h.box = new QGroupBox(title, &screen);
    h.box->setObjectName(QStringLiteral("fraTax"));
    h.grid = new QGridLayout(h.box);
    h.number = new QLineEdit(h.box);
    h.number->setObjectName(QStringLiteral("txtInvNo"));
    makeDate(h.box);
    h.packForward = numberBox(QStringLiteral("txtPackForwd"), h.box, boxWidth);
    h.vat = numberBox(QStringLiteral("txtVAT"), h.box, boxWidth);
    h.serviceTax = numberBox(QStringLiteral("txtServTax"), h.box, boxWidth);
    h.cess = numberBox(QStringLiteral("txtCessOnServTax"), h.box, boxWidth);
    h.higherCess = numberBox(QStringLiteral("txtHighCessOnServTax"), h.box, boxWidth);
    h.otherCharges = numberBox(QStringLiteral("txtOtherChrg"), h.box, boxWidth);
    h.total = numberBox(QStringLiteral("txtTotVal"), h.box, boxWidth);
    // Widens the total past the limit of 100 that numberBox gives every figure box.
    h.total->setMaximumWidth(120);
    for (QLineEdit* box : {h.otherCharges, h.total})
        keepFigureWhole(box, Figure::Amount);
    h.payTerm = new QLineEdit(h.box);
    h.payTerm->setObjectName(QStringLiteral("txtPayTerm"));
    return h;
}

// The filter only delivers events to the screen, whose own eventFilter has to act on them. The
// total hangs on the application's focus signal instead, since the focus inside the grid sits on
// child widgets such as the cell editor.
void watchBoxes(QWidget& screen, const QList<QWidget*>& boxes, FlexGrid* grid, const std::function<void()>& computeTotal)
{
    for (QWidget* w : boxes)
        w->installEventFilter(&screen);
    QObject::connect(qApp, &QApplication::focusChanged, &screen, [grid, computeTotal](QWidget* old, QWidget* now) {
        // Moving between two children of the grid does not count as leaving. A null `now`, when no
        // widget of the application takes the focus, does count. The grid is not its own ancestor,
        // so focus passing from the editor to the grid widget itself also runs the total.
        if (old && grid->isAncestorOf(old) && !(now && grid->isAncestorOf(now)))
            computeTotal();
    });
}

NoteControls buildNoteControls(QWidget& box, QObject* watcher, int idWidth)
{
    NoteControls c;
    c.list = new QListWidget(&box);
    c.list->setObjectName(QStringLiteral("lstDcNo"));
    c.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.list->setToolTip(QStringLiteral("Ctrl + Left  Mouse Button"));
    c.list->setMaximumHeight(90);
    // Mouse events of an item view arrive at its viewport, not at the list, so the filter goes
    // there; watchEvents compares with the same viewport.
    c.list->viewport()->installEventFilter(watcher);
    c.dcId = new QLineEdit(&box);
    c.dcId->setObjectName(QStringLiteral("txtDcInvId"));
    c.dcId->setEnabled(false);
    c.dcId->setMaximumWidth(idWidth);
    keepFiguresInView(c.dcId, 5);
    c.remark = new QPlainTextEdit(&box);
    c.remark->setObjectName(QStringLiteral("txtInvRem"));
    c.remark->setMaximumHeight(48);
    c.hint = new QLabel(QStringLiteral("Ctrl + Left  Mouse Button"), &box);
    c.hint->setStyleSheet(QStringLiteral("color: #7a0000"));
    return c;
}

ItemGuide* addGridAndGuide(Frame& frame, FlexGrid* grid)
{
    // The stretch of 1 gives the grid the spare height, while the guide keeps its own.
    frame.body->addWidget(grid, 1);
    auto* guide = new ItemGuide(ItemGuide::emptyCaption(), frame.group);
    guide->setObjectName(QStringLiteral("lblUnitGuide"));
    keepGuideRoom(guide);
    frame.body->addWidget(guide);
    return guide;
}

Commands buildCommands(ScreenBase& screen, QBoxLayout* into, const QString& saveCaption, const RowExtras& rowExtras,
                       const RowExtras& browseExtras)
{
    Commands c;
    auto* row = new QHBoxLayout;
    into->addLayout(row);
    // Buttons are created and added to the row in the same step, so the order of these calls sets
    // both the place on the screen and Qt's default tab order. This is why the extras are called
    // in the middle of the sequence; an empty function adds nothing.
    auto button = [&screen, row](const char* name, const QString& text) {
        auto* b = new QPushButton(text, &screen);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    c.cmdNew = button("cmdNew", QStringLiteral("&New"));
    c.cmdSave = button("cmdSave", saveCaption);
    c.cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
    if (rowExtras)
        rowExtras(row);
    // The stretch pushes the correspondence label and Close to the right edge.
    row->addStretch();
    row->addWidget(screen.correspondenceLabel());
    c.cmdExit = button("cmdExit", QStringLiteral("&Close"));

    auto* browse = new QHBoxLayout;
    into->addLayout(browse);
    auto nav = [&screen, browse](const char* name, const QString& text) {
        auto* b = new QPushButton(text, &screen);
        b->setObjectName(QLatin1String(name));
        b->setMaximumWidth(44);
        browse->addWidget(b);
        return b;
    };
    c.cmdMoveFirst = nav("cmdMoveFirst", QStringLiteral("|<<"));
    c.cmdMovePrevious = nav("cmdMovePrevious", QStringLiteral("<<"));
    c.cmdMoveNext = nav("cmdMoveNext", QStringLiteral(">>"));
    c.cmdMoveLast = nav("cmdMoveLast", QStringLiteral(">>|"));
    browse->addSpacing(20);
    c.lblGO = new ClickableLabel(QStringLiteral("<u>Search Inv. No.</u>"), &screen);
    c.lblGO->setObjectName(QStringLiteral("lblGO"));
    c.txtGO = new QLineEdit(&screen);
    c.txtGO->setObjectName(QStringLiteral("txtGO"));
    c.txtGO->setMaximumWidth(140);
    browse->addWidget(c.lblGO);
    browse->addWidget(c.txtGO);
    browse->addStretch();
    if (browseExtras)
        browseExtras(browse);
    browse->addSpacing(20);
    browse->addWidget(screen.searchReportLabel());
    return c;
}

// Does not look at the event itself, so the caller must call it only for an Enter key. False means
// that no move was found and the key is left to the watched control.
bool enterMoves(const EnterMoves& m, QObject* watched)
{
    if (watched == m.search) {
        m.searchClick();
        return true;
    }
    if (watched == m.remark)
        return remarkEnter(*m.remark, *m.grid);
    QWidget* next = nullptr;
    if (watched == m.number)
        next = m.date;
    else if (watched == m.date)
        next = m.notes->isEnabled() ? m.notes : nullptr;
    else if (const int i = int(m.order.indexOf(static_cast<QWidget*>(watched))); i >= 0 && i + 1 < m.order.size())
        next = m.order[i + 1];
    if (next)
        next->setFocus();
    return next != nullptr;
}

// Returns nothing, so these reactions never consume the event; the screen's filter decides that.
void watchEvents(const WatchedEvents& w, QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && watched == w.total)
        w.computeTotal();
    // The test is whether the list has a current entry, not where the click fell. A press on an
    // entry makes it current before the release arrives, so choosing a note brings no message.
    if (e->type() == QEvent::MouseButtonRelease && watched == w.notes->viewport() && w.notes->isEnabled()
        && !w.notes->currentItem())
        msgBox(QStringLiteral("Select  DC(s) from the List!"), MsgButtons::Ok, MsgIcon::Information, w.title);
    if (e->type() == QEvent::FocusOut && watched == w.remark)
        remarkOneLine(*w.remark);
}

// Walks the rows by index, because the order of QListWidget's selectedItems is not one to rely on.
// With rows 1, 3 and 4 selected and oneOnly set, rows 3 and 4 are deselected and only the id of
// row 1 is returned. No selection gives an empty list.
QList<int> chosenNotes(QListWidget& list, bool oneOnly)
{
    QList<int> chosen;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            chosen << i;
    if (oneOnly && chosen.size() > 1) {
        // Without the blocker each deselection would signal a changed selection, and a screen
        // listening to it could be called again in the middle of this loop.
        const QSignalBlocker block(&list);
        for (int i = 1; i < chosen.size(); ++i)
            list.item(chosen[i])->setSelected(false);
        chosen = {chosen.first()};
    }
    QList<int> ids;
    for (int i : chosen)
        ids << list.item(i)->data(Qt::UserRole).toInt();
    return ids;
}

void tellNoLines(ScreenBase& screen, const QString& error, const QString& title)
{
    // An empty error means the read worked but found no lines; the user gets the same message in
    // both cases.
    if (!error.isEmpty())
        screen.errorTail(error);
    msgBox(QStringLiteral("Details Not found."), MsgButtons::Ok, MsgIcon::Critical, title);
}

bool confirmWrite(bool modify, const QString& title)
{
    return msgYesNo(QStringLiteral("Are You Sure To ") + (modify ? QStringLiteral("Modify") : QStringLiteral("Save")) + QLatin1Char('?'),
                    title);
}

bool confirmDelete(const QString& title)
{
    // Only an explicit Yes gives true; any other answer leaves the invoice alone.
    return msgBox(QStringLiteral("Are You Sure To DELETE this INVOICE ? "), MsgButtons::YesNo, MsgIcon::Question, title,
                  MsgAnswer::No)
           == MsgAnswer::Yes;
}

void openPopup(QObject& screen, const std::function<void()>& open)
{
    // The popup runs its own event loop until it is closed: the first turn of that
    // loop means it is built and shown, and the wait is over. A popup that does not
    // open returns at once; the cursor is then restored here, once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The flag is shared because the timer's copy of endWait can outlive this call: if open()
    // returns at once, the timer fires later and must find the wait already ended. Override
    // cursors are stacked in Qt, so a second restore could remove a cursor set by someone else.
    auto waiting = std::make_shared<bool>(true);
    auto endWait = [waiting] {
        if (*waiting) {
            *waiting = false;
            QApplication::restoreOverrideCursor();
        }
    };
    // Must be queued before open(), which blocks until the popup closes.
    QTimer::singleShot(0, &screen, endWait);
    open();
    endWait();
}

} // namespace velto::jobinvoice
