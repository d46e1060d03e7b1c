#pragma once
// What the order screens' tests drive alike: messages that fail a question the test
// did not script, a click, typing into a cell of the order's grid, an order saved
// through its records, and a draw of an order by a document saved elsewhere.
#include "core/platform/messages.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "documents/orderdraw.h"
#include "documents/orderfamily.h"
#include "screendriving.h"
#include "testsupport.h"

#include <QDebug>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace velto::test {

// Every question must be scripted: one without an answer fails the test, as a
// fixture's own messages do.
class StrictMessages : public ScriptedMessages {
public:
    StrictMessages() { failTestOnViolation(*this); }
};

using drive::click;

// Types into the grid's box at (row, col), as the user does after opening the cell.
template <class Screen>
void typeCell(Screen& w, int row, int col, const QString& text)
{
    w.msflex->openCell(row, col);
    w.txtEdit()->clear();
    QTest::keyClicks(w.txtEdit(), text);
}

// The new order saved through its records (no checks first); its id, 0 (with why
// as a warning) when the save did not write it.
template <class Orders, class Entry>
int savedOrder(Fixture& f, const Entry& e)
{
    const auto r = Orders(f.open()).save(e, PoWrite::New, false);
    if (!r.ok())
        qWarning() << r.error << r.refusal.text;
    return r.ok() ? r.poId : 0;
}

// A document (id doc) saved elsewhere drew qty of the item from the order; the
// order's tally is left as it was.
inline void drawnElsewhere(Fixture& f, OrderKind kind, int poId, int doc, int itemId, const char* qty)
{
    QSqlDatabase db = f.open();
    Tx tx(db);
    QVERIFY(OrderDraw(db, kind).draw(poId, doc, itemId, parseNumber(qty)).ok);
    QVERIFY(tx.commit());
}

} // namespace velto::test
