#pragma once
// What the order tests of every kind do alike: save a new order through its checks,
// and draw quantities from it as a delivering or receiving document of its kind does.
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "documents/orderdraw.h"
#include "documents/orderfamily.h"
#include "testsupport.h"

#include <QTest>

namespace velto::test {

// The new order's id; 0 (with the refusal or error as a warning) when refused.
template <class Orders, class Entry>
int saveNewOrder(Fixture& f, const Entry& e)
{
    Orders orders(f.open());
    const PoRefusal refusal = orders.validate(e, PoWrite::New, false);
    if (!refusal.ok())
        qWarning("%s", qPrintable(refusal.text));
    const auto r = orders.save(e, PoWrite::New, false);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error + r.refusal.text));
    return r.poId;
}

// A document (id doc) that drew qty of the item from the order, with the tally settled.
inline void drawOrder(Fixture& f, OrderKind kind, int poId, int doc, int itemId, const char* qty)
{
    QSqlDatabase db = f.open();
    Tx tx(db);
    OrderDraw draw(db, kind);
    QVERIFY(draw.draw(poId, doc, itemId, parseNumber(qty)).ok);
    QVERIFY(draw.settleTally(poId));
    QVERIFY(tx.commit());
}

} // namespace velto::test
