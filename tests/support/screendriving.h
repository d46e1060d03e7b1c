#pragma once
// What screen tests share to open and drive a screen: the screen opened at a size
// that shows its controls, an entry of a list picked as the user picks it, and (in
// drive) the buttons, boxes and grid cells of a document screen worked as the user
// works them.
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <QtGlobal>
#include <memory>

namespace velto::test {

// The screen shown at width x height and loaded; the test ends with `failure` when it
// did not open.
template <class Screen>
std::unique_ptr<Screen> openScreen(int width, int height, const char* failure)
{
    auto w = std::make_unique<Screen>();
    w->resize(width, height);
    w->show();
    if (!w->load())
        qFatal("%s", failure);
    return w;
}

// A screen opened as its menu command opens it: shown, then loaded. A screen that does
// not open fails the test with the failure given (the test goes on, so that what it
// checks next shows what the screen did).
template <class Screen>
std::unique_ptr<Screen> shownAndLoaded(std::unique_ptr<Screen> w, const char* failure)
{
    w->show();
    if (!w->load())
        QTest::qFail(failure, __FILE__, __LINE__);
    return w;
}

// A picture of the widget as it stands, saved to build/screenshots/<fileName> for a
// look; false when it could not be written.
inline bool savedPicture(QWidget* w, const QString& fileName)
{
    return w->grab().save(printsFolder() + QLatin1Char('/') + fileName);
}

// A test's screen: shown at width x height and loaded, the test ending with `failure`
// when it did not open; reached through -> and *.
template <class Screen>
struct ShownScreen {
    std::unique_ptr<Screen> w;
    ShownScreen(int width, int height, const char* failure) : w(openScreen<Screen>(width, height, failure)) {}
    Screen* operator->() { return w.get(); }
    Screen& operator*() { return *w; }
};

// A test's screen w shown at width x height and loaded, with the events of its
// opening run; ok tells whether it opened.
template <class Screen>
struct LoadedScreen {
    LoadedScreen(int width, int height)
    {
        w.resize(width, height);
        w.show();
        ok = w.load();
        QCoreApplication::processEvents();
    }
    Screen w;
    bool ok = false;
};

// The entry of this text chosen in the box as a click does (the box's activated
// signal follows); the test fails naming the text when the box has none.
inline void pickEntry(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// The entry of this text clicked as the user clicks it: the box's list opened by a
// click on its arrow, then a click on the entry where the list shows it. The test
// fails naming the text when the box has none or its list did not open.
inline void clickEntry(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.subControls = QStyle::SC_All;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView* list = box->view();
    QVERIFY2(QTest::qWaitForWindowExposed(list->window()), "the box's list did not open");
    // A release soon after the list opened is taken as the end of the opening click.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const QRect entry = list->visualRect(box->model()->index(i, box->modelColumn()));
    QVERIFY2(list->viewport()->rect().contains(entry.center()), "the entry is not in sight in the list");
    QTest::mouseMove(list->viewport(), entry.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QVERIFY2(!list->window()->isVisible(), "the box's list stayed open");
}

// Opens the cell of the screen's line grid (lines(), msflex) and types over its text.
template <class Screen>
void typeOverCell(Screen& w, int row, int col, const QString& text)
{
    w.lines().placeEditor(row, col);
    w.msflex->editor()->selectAll();
    QTest::keyClicks(w.msflex->editor(), text);
}

// The point of a date box's text (in the text's own coordinates) where a click puts
// the caret before character `caret`: the middle of the points that put it there; a
// null point when none does.
inline QPoint dateCaretPoint(QDateTimeEdit* box, int caret)
{
    auto* text = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    const int y = text->height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < text->width(); ++x) {
        if (text->cursorPositionAt(QPoint(x, y)) == caret) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return first < 0 ? QPoint() : QPoint((first + last) / 2, y);
}

// The point of a date box, in the box, over the middle of one part of its date (between
// the two digits of the day of "16/12/2026"); a null point when the box shows no such part.
inline QPoint datePartPoint(QDateTimeEdit* box, QDateTimeEdit::Section part)
{
    auto* text = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    int from = 0;
    for (int i = 0; i < box->sectionCount(); ++i) {
        const QString shown = box->sectionText(box->sectionAt(i));
        const int at = text->text().indexOf(shown, from);
        if (at < 0)
            return {};
        if (box->sectionAt(i) == part) {
            const QPoint p = dateCaretPoint(box, at + shown.size() / 2);
            return p.isNull() ? p : text->mapTo(box, p);
        }
        from = at + shown.size();
    }
    return {};
}

// A click on one part of the date in the box the user sees.
inline void clickDatePart(QDateTimeEdit* box, QDateTimeEdit::Section part)
{
    const QPoint at = datePartPoint(box, part);
    QVERIFY2(!at.isNull(), "the date box shows no such part");
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
}

// The point of a box, in the box, on the left half of its character `at` as it shows
// now; a null point when the character does not show.
inline QPoint characterPoint(QLineEdit* box, int at)
{
    box->repaint();  // the box lays its text out (an alignment's scroll) as it paints
    const int y = box->height() / 2;
    int x = 0;
    while (x < box->width() && box->cursorPositionAt(QPoint(x, y)) <= at)
        ++x;
    if (x >= box->width() || x == 0)
        return QPoint();
    return QPoint(x - 1, y);
}

// A double-click of the left button on the box's character `at`, sent through its
// window as the mouse sends it (press, release, double-click, release).
inline void doubleClickOnCharacter(QLineEdit* box, int at)
{
    const QPoint p = characterPoint(box, at);
    QVERIFY2(!p.isNull(), "the box does not show the character");
    QTest::mouseDClick(box->window()->windowHandle(), Qt::LeftButton, {}, box->mapTo(box->window(), p));
}

// A click of the middle button on the box's character `at`, sent through its window
// (what it pastes is setMiddleClickText's, core/ui/keyfilter.h).
inline void middleClickOnCharacter(QLineEdit* box, int at)
{
    const QPoint p = characterPoint(box, at);
    QVERIFY2(!p.isNull(), "the box does not show the character");
    QTest::mouseClick(box->window()->windowHandle(), Qt::MiddleButton, {}, box->mapTo(box->window(), p));
}

// What the mouse makes of 40.00 in a box that shows a figure, as a clerk finds it: a
// double-click on its whole part and on its decimals with 3.5 typed, a middle click
// inside it pasting 1 and pasting a name. Each fault found is told; none when the box
// took the figure whole (3.5, 1, and 40.00 kept).
inline QStringList wholeFigureFaults(QLineEdit* box)
{
    QStringList faults;
    auto reads = [&](const QString& how, const QString& want) {
        if (box->text() != want)
            faults << QStringLiteral("%1: %2 reads %3, not %4").arg(box->objectName(), how, box->text(), want);
    };
    for (const int at : {0, 4}) {
        box->setText(QStringLiteral("40.00"));
        doubleClickOnCharacter(box, at);
        QTest::keyClicks(box, QStringLiteral("3.5"));
        reads(QStringLiteral("double-clicked at %1 and 3.5 typed").arg(at), QStringLiteral("3.5"));
    }
    for (const auto& [pasted, want] : {std::pair{QStringLiteral("1"), QStringLiteral("1")},
                                       {QStringLiteral("Peenya"), QStringLiteral("40.00")}}) {
        box->setText(QStringLiteral("40.00"));
        setMiddleClickText(pasted);
        middleClickOnCharacter(box, 1);
        setMiddleClickText(std::nullopt);
        reads(QStringLiteral("middle-clicked with \"%1\"").arg(pasted), want);
    }
    return faults;
}

// Every data row of the grid, cells joined by '|', a line each.
inline QString gridRows(const FlexGrid& grid)
{
    QString out;
    for (int r = grid.firstDataRow(); r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    return out;
}

// What the tests of the screens with a line grid (msflex) use to drive it as the
// user does: a test file takes them with `using namespace velto::test::drive;`.
namespace drive {

inline void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
inline void settle() { QCoreApplication::processEvents(); }
inline void choose(QComboBox* box, const QString& text) { pickEntry(box, text); }

// The messages shown so far forgotten, the next question answered Yes, and the
// button clicked.
template <class Fix>
void clickAnsweringYes(Fix& f, QPushButton* b)
{
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(b);
}

// The field given the focus, its window active, as a click or Tab into it gives it;
// false (the test failing) when the focus did not get there.
inline bool focusOn(QWidget* field)
{
    field->window()->activateWindow();
    if (QTest::qWaitForWindowActive(field->window())) {
        field->setFocus(Qt::TabFocusReason);
        if (field->hasFocus())
            return true;
    }
    QTest::qFail("the field did not take the focus", __FILE__, __LINE__);
    return false;
}

// A click of the left button on a widget where the user sees it (its middle, or `at`
// in it), its window active first, sent through the window: it lands on the widget under
// the pointer there (the text inside a box, not the box around it) and gives the focus
// as a click does.
inline void clickOn(QWidget* w, QPoint at = QPoint())
{
    QWidget* window = w->window();
    window->activateWindow();
    QVERIFY2(QTest::qWaitForWindowActive(window), "the window did not become active");
    const QPoint p = w->mapTo(window, at.isNull() ? w->rect().center() : at);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p);
}

// The field before `field` in its window's tab order (the one Tab leaves for it):
// visible, enabled and taking Tab; nullptr when there is none.
inline QWidget* fieldBefore(QWidget* field)
{
    for (QWidget* w = field->previousInFocusChain(); w && w != field; w = w->previousInFocusChain())
        if (w->window() == field->window() && !w->focusProxy() && w->isVisibleTo(w->window()) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

// Keys where the user's keys go: to the widget that has the focus (for an editable
// box, the box itself, not the line edit inside it).
inline void typeHere(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
inline void pressHere(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

// Tab pressed in the focused field until the focus leaves it, as the user tabs out of
// it (a date box takes one Tab for each part of its date).
inline void tabOut()
{
    QWidget* from = QApplication::focusWidget();
    for (int i = 0; i < 8 && from && QApplication::focusWidget() == from; ++i)
        pressHere(Qt::Key_Tab);
}

// Text typed into a field after it took the focus, and Enter.
inline void typeAndEnter(QWidget* field, const QString& text)
{
    if (!focusOn(field))
        return;
    typeHere(text);
    pressHere(Qt::Key_Return);
}

// The grid's cell editor, a key pressed in it and text typed into it.
template <class Screen>
QLineEdit* ed(Screen& w)
{
    return w.msflex->editor();
}
template <class Screen>
void key(Screen& w, Qt::Key k)
{
    QTest::keyClick(ed(w), k);
}
template <class Screen>
void type(Screen& w, const QString& text)
{
    QTest::keyClicks(ed(w), text);
}
template <class Screen>
void typeCell(Screen& w, int row, int col, const QString& text)
{
    typeOverCell(w, row, col, text);
}

// A click on the line grid's cell where the user sees it (rows counted with the
// heading); on a grid without lines, a click into its empty area, which starts line 1.
template <class Screen>
void clickGridCell(Screen& w, int row, int col)
{
    QWidget* port = w.msflex->table()->viewport();
    if (!w.msflex->hasDataRows()) {
        QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(5, 5));
        return;
    }
    const QRect cell = w.msflex->cellRect(row, col);
    QVERIFY2(cell.isValid() && port->rect().contains(cell.center()), "the cell is not in sight");
    QTest::mouseClick(port, Qt::LeftButton, {}, cell.center());
}

// The texts of a box's or a list's entries, in their order.
inline QStringList listed(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}
inline QStringList listed(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The line grid's column headings, in their order.
template <class Screen>
QStringList headings(Screen& w)
{
    QStringList out;
    for (int c = 0; c < w.msflex->Cols(); ++c)
        out << w.msflex->TextMatrix(0, c);
    return out;
}

// A printer button that is there, enabled, and prints nothing: a click asks nothing
// (an unscripted question fails the test) and leaves a document being entered as it was.
template <class Fix, class Screen>
void printerDoesNothing(Fix& f, Screen& w)
{
    QVERIFY(w.cmdPrint->isVisible() && w.cmdPrint->isEnabled());
    QCOMPARE(w.cmdPrint->text(), QStringLiteral("&Printer"));
    f.messages.clear();
    click(w.cmdPrint);
    settle();
    QVERIFY(f.messages.shown().isEmpty());
    QVERIFY(w.isNewState());
}

// The screen shown at the size the grid tests use, and loaded; false when it did
// not open.
template <class Screen>
bool showLoaded(Screen& w, int width = 1200, int height = 760)
{
    w.resize(width, height);
    w.show();
    return w.load();
}

} // namespace drive

} // namespace velto::test
