// A sub-contract store credit note of 50 lines on a goods received note with its
// provisional lots, saved, modified and deleted through the shared engine, beside the
// same SQL work done directly with prepared statements in one transaction. Target:
// the engine within 2 times of the direct work.
//
// Each iteration runs inside one transaction rolled back outside the timing, so
// every iteration starts from the same lots.
#include "testsupport.h"
#include "bench/stockbench.h"

#include "documents/sourcecreditnote.h"
#include "stock/stockledger.h"

using namespace velto;
using namespace velto::bench;

namespace {

constexpr const char* NotWritten = "the note was not written";
// Item ids, GRN line numbers and lot line numbers all run from 1 to this count, which is why
// Direct can pass one index for both line and item.
constexpr int Items = 50;

// GRN 1 of sub-contractor 1: 100 of each of items 1..50 received into store 2 as its
// provisional lots; store 1 takes the accepted goods.
struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        exec(db, "INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'Main', 1, 1), (2, 'Receive', 1, 1)");
        exec(db, "INSERT INTO Misc (PrintHead, RedStkSC) VALUES ('ACME', 1)");
        exec(db, "INSERT INTO Supplier (SuppId, SuppName, Inactive) VALUES (1, 'Platers', 0)");
        // SCNSubConId 0 marks a GRN that has no credit note yet; the free query in Direct accepts
        // that or the note's own number.
        exec(db, "INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, tmpStoreId, tmpStoreAddId, SCNSubConId, CostCntrId) "
                 "VALUES (1, 1, 'G-1', 2, 0, 0, 0)");
        QSqlQuery item = prepared(db, "INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (?, ?, ?, 'Nos', 2, 0)");
        QSqlQuery line = prepared(db, "INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty, RejQty, AccpQty) VALUES (1, ?, ?, 100, 0, 0)");
        QList<stock::StockLine> lots;
        for (int i = 1; i <= Items; ++i) {
            run(item, {i, QString("IT%1").arg(i), QString("Item %1").arg(i)});
            run(line, {i, i});
            // 100 of each item, the same quantity as on the GRN's line, so a note of 90 accepted
            // and 10 rejected uses up a lot exactly.
            lots.append({double(i), i, QString(), Quantity(100), std::nullopt});
        }
        const auto r = stock::StockLedger(db).PostStockReceipt({stock::StockDoc::SubContractGrn, 1}, true, {2, 0, "Platers", " "}, lots);
        // The commit is tried only if the receipt was posted. Either failure ends the program, as
        // there would be no lots to measure with.
        if (!r.ok() || !tx.commit())
            qFatal("bench set-up: %s", qPrintable(r.error + tx.error()));
    }
};

Env& env() { return SharedEnv<Env>::get(); }

// The note on the GRN as its screen shows it (its party, each line's item and
// quantity received).
SourceCreditNoteData note(const NoteSource& shown, int accepted, int rejected)
{
    SourceCreditNoteData d;
    d.sourceId = 1;
    d.date = QDateTime(QDate(2026, 7, 1), QTime(10, 0));
    d.destStoreId = 1;
    d.prepBy = "QC";
    d.party = shown.party;
    // Item and received quantity are carried over from the source as read, so the note agrees with
    // the GRN it was made from. The accepted quantity is given twice for each line.
    for (const NoteSourceLine& l : shown.lines)
        d.lines.append({l.slNo, Quantity(accepted), Quantity(rejected), "ok", Quantity(accepted), l.itemId, l.received});
    return d;
}

// The same work in plain SQL: the note's columns on the GRN's rows, the issue from the
// provisional lots with both traces, the receipt of the accepted goods, and the undo.
class Direct {
public:
    // The statements are prepared once and reused. Most have DcId = 1 written into their SQL, so
    // this class works on the one GRN that Env creates and on no other.
    explicit Direct(QSqlDatabase db)
        : stock(db, 11, 2, "QC"), maxNo(prepared(db, "SELECT COALESCE(MAX(SCNSubConId), 0) + 1 FROM DcSubConIncoming")),
          free(prepared(db, "SELECT tmpStoreAddId FROM DcSubConIncoming WHERE DcId = 1 AND COALESCE(SCNSubConId, 0) IN (0, ?) "
                            "AND InvNo IS NULL")),
          drawn(prepared(db, "SELECT 1 FROM StoreAddSub WHERE Id = ? AND ABS(BalQty - Qty) > 0.0005")),
          header(prepared(db, "UPDATE DcSubConIncoming SET SCNSubConId = ?, SCNSubConDate = '2026-07-01 10:00:00', PrepBy = 'QC', "
                              "RemAny = ' ', StoreId = 1 WHERE DcId = 1")),
          line(prepared(db, "UPDATE DcSubConIncomingSub SET AccpQty = ?, RejQty = ?, RejRowRem = 'ok ' WHERE DcId = 1 AND SlNo = ?")),
          addCounter(prepared(db, "INSERT INTO AutoCITS (TopicTS) VALUES (11)")),
          receipt(prepared(db, "INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) VALUES (?, '2026-07-01 10:00:00', "
                               "11, 0, 1, 'QC', ' ')")),
          newLot(prepared(db, "INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (?, ?, ?, ?, ?, 2)")),
          links(prepared(db, "UPDATE DcSubConIncoming SET StoreIssId = ?, StoreAddId = ? WHERE DcId = 1")),
          readLinks(prepared(db, "SELECT StoreIssId, StoreAddId FROM DcSubConIncoming WHERE DcId = 1")),
          dropLots(prepared(db, "DELETE FROM StoreAddSub WHERE Id = ?")),
          dropReceipt(prepared(db, "DELETE FROM StoreAdd WHERE Id = ?")),
          clearLines(prepared(db, "UPDATE DcSubConIncomingSub SET AccpQty = 0, RejQty = 0, RejRowRem = ' ' WHERE DcId = 1")),
          clearHeader(prepared(db, "UPDATE DcSubConIncoming SET SCNSubConId = 0, PrepBy = ' ', RemAny = ' ', StoreId = 0 WHERE DcId = 1"))
    {
    }

    // A note has no row of its own: its number is written into the GRN's header, and is 1 when no
    // GRN has one. The check with 0 must come before that write, since afterwards the GRN would no
    // longer match as free.
    int save(int accepted, int rejected)
    {
        const int no = firstValue(maxNo).toInt();
        const qint64 source = check(0);
        run(header, {no});
        post(source, accepted, rejected);
        return no;
    }
    // The earlier issue and receipt are undone first, because a save of 90 + 10 has emptied the
    // lots that the new 80 + 5 is drawn from.
    void modify(int no, int accepted, int rejected)
    {
        const qint64 source = check(no);
        undo();
        run(header, {no});
        post(source, accepted, rejected);
    }
    // Clears the note's columns and does not delete the row, which belongs to the GRN.
    void remove(int no)
    {
        check(no);
        undo();
        run(clearHeader);
    }

private:
    // Returns the id of the GRN's provisional lots, which post draws from. The GRN qualifies only
    // while it has no invoice number and carries either no note or the note given. The drawn query
    // looks at the lots of accepted goods for any already used, but its answer does not change the
    // flow.
    qint64 check(int no)
    {
        const qint64 source = firstValue(free, {no}).toLongLong();
        run(readLinks);
        readLinks.next();
        const qint64 added = readLinks.value(1).toLongLong();
        readLinks.finish();
        run(drawn, {added});
        drawn.next();
        drawn.finish();
        return source;
    }

    // Moves the goods in two steps: an issue of everything inspected from the provisional lots,
    // then a receipt of the accepted part into store 1.
    void post(qint64 source, int accepted, int rejected)
    {
        const qint64 iss = stock.open();
        for (int i = 1; i <= Items; ++i) {
            run(line, {accepted, rejected, i});
            // Accepted and rejected goods both leave the provisional lot: 90 + 10 empties it, 80 +
            // 5 leaves 15. Only the accepted 90 or 80 comes back as a new lot below.
            stock.drawFrom(iss, i, i, source, accepted + rejected);
        }
        // The receipt takes its id from this counter row, so the key is read before the receipt
        // and its lots are written.
        run(addCounter);
        const qint64 add = addCounter.lastInsertId().toLongLong();
        run(receipt, {add});
        for (int i = 1; i <= Items; ++i)
            run(newLot, {add, i, i, accepted, accepted});
        // Both ids go on the GRN once the issue and receipt exist; undo starts from these two
        // values.
        run(links, {iss, add});
    }

    // Reads both links first, then reverses the issue, deletes the receipt with its lots and
    // zeroes the lines' accepted and rejected quantities. The header keeps the note's number,
    // which modify writes again and remove clears.
    void undo()
    {
        run(readLinks);
        readLinks.next();
        const qint64 iss = readLinks.value(0).toLongLong(), add = readLinks.value(1).toLongLong();
        readLinks.finish();
        stock.undo(iss);
        run(dropLots, {add});
        run(dropReceipt, {add});
        run(clearLines);
    }

    // Handles the issue side, opening it, drawing from lots and undoing it; the receipt side is
    // done by the statements below.
    DirectIssue stock;
    QSqlQuery maxNo, free, drawn, header, line, addCounter, receipt, newLot, links, readLinks, dropLots, dropReceipt, clearLines,
        clearHeader;
};

// The GRN is read and both notes are built once, outside the repeated work, so only save, modify
// and remove are repeated. The change is made from the same source as the first note.
void BM_SubConScn50Lines_Domain(benchmark::State& s)
{
    Env& e = env();
    const NoteSource shown = SourceCreditNotes(e.db, subContractCreditNote()).source(1);
    const SourceCreditNoteData first = note(shown, 90, 10), changed = note(shown, 80, 5);
    rolledBackThenChecked(s, e.db, NotWritten, [&] {
        SourceCreditNotes notes(e.db, subContractCreditNote());
        const DocOutcome saved = notes.save(first, true, 0);
        if (!saved.ok()) {
            qWarning("%s", qPrintable(saved.text));
            return false;
        }
        return notes.save(changed, false, saved.key).ok() && notes.remove(saved.key).ok();
    });
}

void BM_SubConScn50Lines_Direct(benchmark::State& s)
{
    Env& e = env();
    Direct direct(e.db);
    // The steps are written out here because each takes two quantities, accepted and rejected.
    // They must stay equal to the 90, 10 and 80, 5 of the domain benchmark.
    rolledBack(s, e.db, NotWritten, [&] {
        const int no = direct.save(90, 10);
        direct.modify(no, 80, 5);
        direct.remove(no);
        return true;
    });
}

} // namespace

BENCHMARK(BM_SubConScn50Lines_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubConScn50Lines_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
