#pragma once
// What the inventory screen tests share: a screen opened at a size that shows its
// grid, an entry of a list chosen by its text, an item line typed into the grid,
// stock issued the way the issue note writes it, the stock of an item in a store,
// and the ledger's invariants checked after a write.
#include "screendriving.h"
#include "stocksupport.h"

#include "stock/issuenote.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace velto::test {

inline void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// Types a line from its code cell into the grid's editor: code, Enter, Enter (past
// the name), quantity.
inline void typeCodeAndQty(QLineEdit* editor, const QString& code, const QString& qty)
{
    QTest::keyClicks(editor, code);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, qty);
}

// An issue note of `number` drawing `lines` from the store, written through its
// domain class at `when`; false when it was not written.
inline bool issueStock(QSqlDatabase db, qint64 store, const QList<stock::DocLine>& lines, const QString& number,
                       const QDateTime& when)
{
    stock::IssueNoteData d;
    d.issueNo = number;
    d.date = when;
    d.storeId = store;
    d.lines = lines;
    stock::IssueNoteWrite write(d);
    return saveDocument(db, write, true, 0).ok();
}

inline Decimal stockOf(QSqlDatabase db, qint64 item, qint64 store)
{
    stock::StockLedger l(db);
    return l.StoreStockOfItem(item, store).value_or(Decimal());
}

inline void checkLedger(QSqlDatabase db)
{
    const stock::StockCheckReport r = stock::checkStockLedger(db);
    QVERIFY2(r.ok(), qPrintable(r.problems.join(QLatin1Char('\n'))));
}

} // namespace velto::test
