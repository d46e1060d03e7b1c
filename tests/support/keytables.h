#pragma once
// Screens typed as a clerk types them, as data rows of QTest functions over several
// screens. A table of moves: the screen (a short name the test opens it by), the
// control the focus is given to (a box, or a grid cell opened as a click opens it),
// the key pressed there and where the focus must go (named as focusedName names it).
// A table of documents: the keys that type one from the screen's first focus, and
// what to compare after Save: the controls and grid columns the screen showed, and
// the queries that read the same from the stored rows.
#include "keyboardmoves.h"

#include "core/ui/flexgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <initializer_list>
#include <utility>

namespace velto::test {

inline const char* keyName(int key)
{
    switch (key) {
    case Qt::Key_Tab: return "Tab";
    case Qt::Key_Backtab: return "Shift+Tab";
    case Qt::Key_Down: return "Down";
    case Qt::Key_Up: return "Up";
    case Qt::Key_Right: return "Right";
    case Qt::Key_Left: return "Left";
    default: return "Enter";
    }
}

inline void moveColumns()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
}

inline void moveRow(const char* screen, const char* from, int key, const char* to)
{
    QTest::addRow("%s: %s %s", screen, from, keyName(key))
        << QString::fromLatin1(screen) << QString::fromLatin1(from) << key << QString::fromLatin1(to);
}

// A grid's cell named as focusedName names an open editor ("msflex[2,5]") opened as a
// click on it opens it; false (the test failing) when the click opened no editor there.
inline bool clickOpenCell(QWidget& screen, const QString& cell)
{
    static const QRegularExpression named(QStringLiteral("^(\\w+)\\[(\\d+),(\\d+)\\]$"));
    const auto m = named.match(cell);
    auto* grid = m.hasMatch() ? screen.findChild<FlexGrid*>(m.captured(1)) : nullptr;
    if (!grid) {
        QTest::qFail(qPrintable(QStringLiteral("no grid cell %1").arg(cell)), __FILE__, __LINE__);
        return false;
    }
    screen.window()->activateWindow();
    QWidget* port = grid->table()->viewport();
    const QRect r = grid->cellRect(m.captured(2).toInt(), m.captured(3).toInt());
    QTest::mouseClick(port, Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
    if (focusedName() != cell) {
        QTest::qFail(qPrintable(QStringLiteral("a click on %1 opened '%2'").arg(cell, focusedName())), __FILE__, __LINE__);
        return false;
    }
    return true;
}

// The row's move played on the screen the test opened for it; a move from a grid cell
// starts with a click on the cell.
inline void playMoveRow(QWidget& screen)
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    if (!from.contains(QLatin1Char('['))) {
        checkMoves(screen, {KeyMove{from, key, to}});
        return;
    }
    if (!clickOpenCell(screen, from))
        return;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCoreApplication::processEvents();
    if (focusedName() != to)
        QTest::qFail(qPrintable(QStringLiteral("%1, key %2: the focus went to '%3', not '%4'").arg(from).arg(key, 0, 16)
                                    .arg(focusedName(), to)),
                     __FILE__, __LINE__);
}


// A document screen shown at the size the clerk's window gives it, its data loaded,
// and given a new document when it shows its last one, as New does.
template <class Screen>
void showAsNew(Screen& w)
{
    w.resize(1200, 760);
    w.show();
    if (!w.load())
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    QCoreApplication::processEvents();
    if (auto* cmdNew = w.template findChild<QPushButton*>(QStringLiteral("cmdNew")); cmdNew && cmdNew->isEnabled())
        QTest::mouseClick(cmdNew, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// A move row of a screen's lines is named "<screen> lines": the screen's name is left
// in `screen`, and true said for such a row.
inline bool linesRow(QString& screen)
{
    const bool lines = screen.endsWith(QLatin1String(" lines"));
    if (lines)
        screen.chop(6);
    return lines;
}

// The row's move played on a screen first brought to it by a clerk's keys (a line
// typed and the next begun, documents chosen).
inline void playMoveRowAfter(QWidget& screen, const QString& keys)
{
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    playKeys(keys);
    playMoveRow(screen);
}

// The screens (by form name) given store 1 as the store they open on.
inline void mapToStoreOne(Fixture& f, std::initializer_list<const char*> forms)
{
    for (const char* form : forms) {
        f.exec("DELETE FROM StoreMAP WHERE frmname = ?", {QString::fromLatin1(form)});
        f.exec("INSERT INTO StoreMAP (frmname, StoreId) VALUES (?, 1)", {QString::fromLatin1(form)});
    }
}

// A stored dd/MM/yyyy text as yyyy-MM-dd, in SQL.
inline QString dmyToIso(const QString& column)
{
    return QStringLiteral("substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || '-' || substr(%1, 1, 2)").arg(column);
}

// What a control shows, as a value to compare with a stored column: a date as
// yyyy-MM-dd (with the time, yyyy-MM-dd HH:mm, when the box shows one), a tick box
// as 1 or 0.
inline QString shownValue(QWidget* w)
{
    if (auto* d = qobject_cast<QDateTimeEdit*>(w))
        return d->displayFormat().contains(QLatin1Char('h'), Qt::CaseInsensitive)
                   ? d->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                   : d->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* t = qobject_cast<QLineEdit*>(w))
        return t->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* l = qobject_cast<QAbstractButton*>(w))
        return l->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QStringLiteral("?");
}

// The named controls' values as one row, cells joined by '|'.
inline QString shownRow(QWidget& screen, const QStringList& names)
{
    QStringList cells;
    for (const QString& n : names) {
        auto* w = screen.findChild<QWidget*>(n);
        cells << (w ? shownValue(w) : QStringLiteral("no control ") + n);
    }
    return cells.join(QLatin1Char('|'));
}

// The grid's lines in the given columns, a row each.
inline QStringList shownLines(const FlexGrid& grid, const QList<int>& cols)
{
    QStringList out;
    for (int r = grid.firstDataRow(); r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c : cols)
            cells << grid.TextMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Rows compared cell by cell: figures by value (10 = 10.00), texts trimmed, a stored
// date-time by as much of it as the screen shows. The first difference fails the
// test, naming the row and both values.
inline bool sameRows(const QStringList& shown, const QStringList& stored, const char* what)
{
    auto sameCell = [](QString a, QString b) {
        a = a.trimmed();
        b = b.trimmed();
        if (a.isEmpty() && (b == QLatin1String("0") || b == QLatin1String("NULL")))
            return true;  // a figure box left empty holds nothing
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return qAbs(x - y) < 1e-6;
        if (a.size() >= 10 && b.startsWith(a) && a.at(4) == QLatin1Char('-'))
            return true;  // a date (and time) the screen shows to the minute
        return a == b;
    };
    if (shown.size() != stored.size()) {
        QTest::qFail(qPrintable(QStringLiteral("%1: %2 rows shown, %3 stored\nshown: %4\nstored: %5")
                                    .arg(QLatin1String(what)).arg(shown.size()).arg(stored.size())
                                    .arg(shown.join(" / "), stored.join(" / "))),
                     __FILE__, __LINE__);
        return false;
    }
    for (int r = 0; r < shown.size(); ++r) {
        const QStringList a = shown[r].split(QLatin1Char('|')), b = stored[r].split(QLatin1Char('|'));
        bool same = a.size() == b.size();
        for (int c = 0; same && c < a.size(); ++c)
            same = sameCell(a[c], b[c]);
        if (!same) {
            QTest::qFail(qPrintable(QStringLiteral("%1, row %2: shown '%3', stored '%4'").arg(QLatin1String(what)).arg(r + 1)
                                        .arg(shown[r], stored[r])),
                         __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}


// The columns of a table of documents typed by keys alone.
inline void typedDocumentColumns()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("header");      // the controls showing the document's head
    QTest::addColumn<QString>("storedHeader");    // the same, stored (one row)
    QTest::addColumn<QList<int>>("lineColumns");  // the grid's columns showing each line
    QTest::addColumn<QString>("storedLines");     // the same, stored (a row a line)
}

// One document of a kind typed by keys alone, as a row of typedDocumentColumns after its
// screen: the keys, the boxes showing its head and the query of its stored head, the
// grid's columns showing each line and the query of its stored lines. A test file
// names each kind's once, for every table that types one.
struct TypedDocument {
    QString keys;
    QStringList header;
    QString storedHeader;
    QList<int> lineColumns;
    QString storedLines;
};

inline QTestData& operator<<(QTestData& row, const TypedDocument& d)
{
    return row << d.keys << d.header << d.storedHeader << d.lineColumns << d.storedLines;
}

// The document typed on the screen from its first focus, saved by Alt+S with every
// question answered Yes, and the stored rows compared with what the screen showed
// when Save was pressed (the button takes the focus at once and clicks a moment
// later).
template <class Fix>
void typeSaveAndCompare(Fix& f, QWidget& screen, const TypedDocument& d)
{
    const QString& keys = d.keys;
    const QStringList& header = d.header;
    const QString& storedHeader = d.storedHeader;
    const QList<int>& lineColumns = d.lineColumns;
    const QString& storedLines = d.storedLines;
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    playKeys(keys);
    if (QTest::currentTestFailed())
        return;
    f.messages.clear();
    f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    // Nothing runs between the key and the look at the screen, so Save has not run yet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    const QString shownHead = shownRow(screen, header);
    auto* grid = screen.findChild<FlexGrid*>(QStringLiteral("msflex"));
    const QStringList shownGrid = grid ? shownLines(*grid, lineColumns) : QStringList();
    // The click comes a moment later; every Save asks or tells something.
    QTRY_VERIFY_WITH_TIMEOUT(!f.messages.shown().isEmpty(), 10000);
    QTest::qWait(50);
    const QStringList storedHead = f.rows(storedHeader);
    QVERIFY2(!storedHead.isEmpty(), qPrintable(QStringLiteral("nothing stored; the screen said: ") + f.messages.lastText()));
    QVERIFY(sameRows({shownHead}, storedHead, "the head"));
    if (!storedLines.isEmpty())
        QVERIFY(sameRows(shownGrid, f.rows(storedLines), "the lines"));
}

// The same for the test row's document (a row of typedDocumentColumns).
template <class Fix>
void typeSaveAndCompare(Fix& f, QWidget& screen)
{
    QFETCH(QString, keys);
    QFETCH(QStringList, header);
    QFETCH(QString, storedHeader);
    QFETCH(QList<int>, lineColumns);
    QFETCH(QString, storedLines);
    typeSaveAndCompare(f, screen, TypedDocument{keys, header, storedHeader, lineColumns, storedLines});
}

// The columns of a table of documents typed after New over a locked one: the box the
// focus is given to as the screen opens (none: where it opens) and the keys typed
// there to show the locked document (every question answered Yes), the boxes that
// document locks (names joined by ',') and the open box New is pressed from; then the columns of
// typedDocumentColumns for the new document.
inline void lockedDocumentColumns()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QString>("focus");
    typedDocumentColumns();
}

// The row's locked document brought on screen by its keys, New pressed by Alt+N on
// the focused box (as the keyboard sends it), the locked box open again, and the new
// document typed from where New put the focus, saved and compared (typeSaveAndCompare).
template <class Fix>
void newOverLockedThenTypeAndSave(Fix& f, QWidget& screen)
{
    QFETCH(QString, from);
    QFETCH(QString, before);
    QFETCH(QString, locked);
    QFETCH(QString, focus);
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    if (!from.isEmpty())
        QVERIFY(focusNamed(screen, from));
    f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    QVERIFY(playKeys(before));
    QList<QWidget*> boxes;
    for (const QString& name : locked.split(QLatin1Char(','))) {
        auto* box = screen.findChild<QWidget*>(name);
        QVERIFY2(box, qPrintable(QStringLiteral("no box ") + name));
        QVERIFY2(!box->isEnabled(), qPrintable(name + QStringLiteral(" is not locked on the shown document")));
        boxes << box;
    }
    QVERIFY(focusNamed(screen, focus));
    f.messages.clear();
    QVERIFY(playKeys(QStringLiteral("{Alt+N}")));
    for (QWidget* box : std::as_const(boxes))
        QVERIFY2(box->isEnabled(), qPrintable(QStringLiteral("New left %1 locked; the screen said: %2")
                                                  .arg(box->objectName(), f.messages.lastText())));
    typeSaveAndCompare(f, screen);
}

} // namespace velto::test
