/*
 * Builds the table of test cases in which a store credit note or a rejection is saved on source
 * lines that changed after they were read. rows() pairs each document class with each Change, and
 * every row holds a factory for a fresh case. A case expects prepare first, then changeElsewhere,
 * a save that is refused, readAgain, a second save, and checkStored last. The lines read (m_shown)
 * and the outcomes (m_outcomes) carry the state between these steps. CreditNoteCase and
 * RejectionCase hold the steps, while their subclasses supply the source document, its change and
 * its tables.
 */
#pragma once
// The store credit notes (on a GRN, a sub-contract GRN and a production return note)
// and the rejections (on a sales challan and a labour DC outwards) against another
// workstation that modifies the source after the clerk read it: line 1 given another
// item of the same quantity, the two lines saved again the other way round, the
// source given another party. The clerk types different figures for each item; they
// must land on the line of the item they were typed for.
#include "core/platform/textnumber.h"
#include "documents/sourcecreditnote.h"
#include "labour/dcoutgoing.h"
#include "meanwhilecase.h"
#include "production/returnnotes.h"
#include "purchase/grn.h"
#include "purchase/purchscn.h"
#include "sales/dcinv.h"
#include "sales/rejection.h"
#include "subcontract/subcongrn.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QTest>
#include <tuple>

namespace velto::test::meanwhile_notes {

// Item and Swap leave the party alone and Party leaves the lines alone, so a case differs from
// what was read in one respect at a time.
enum class Change { Item, Swap, Party };

// Items X-1, Y-2 and Z-3; a source holds X and Y, 10 of each, on lines 1 and 2.
inline const QStringList Codes{QStringLiteral("X-1"), QStringLiteral("Y-2"), QStringLiteral("Z-3")};

// Two of every party, stores RECEIVING (1) and MAIN (2), the items, and what the
// sources draw on: sub-contract DCs outwards owing the items back, work orders
// expecting them back, labour DCs inwards owing them.
inline void addWorld(Fixture& f)
{
    // ItemId is the index in Codes plus one: Codes[2], Z-3, is item 3. noteFigures and
    // rejectionFigures look their figures up by these ids, so renumbering an item here means
    // changing both of their tables.
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, Rate, Hide) "
           "VALUES (1, 'X-1', 'Item X', 1, 'Nos', 'Nos', 1, 5, 0), (2, 'Y-2', 'Item Y', 1, 'Nos', 'Nos', 1, 7, 0), "
           "(3, 'Z-3', 'Item Z', 1, 'Nos', 'Nos', 1, 9, 0)");
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'RECEIVING', 1, 1), (2, 'MAIN', 1, 1)");
    f.exec("INSERT INTO Vendor (VendorCode, VendorName) VALUES (1, 'Steel Mart'), (2, 'Tool House')");
    f.exec("INSERT INTO Supplier (SuppId, SuppName) VALUES (1, 'Precision Platers'), (2, 'Heat Treaters')");
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme Forge'), (2, 'Bharat Gears')");
    f.exec("INSERT INTO Misc (RedStkSC, RedStkIWO, RedStkM, RedStkL) VALUES (1, 1, 0, 0)");
    for (int supp : {1, 2}) {
        f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, DcDateT, PONo, cancl, DcTally, CostCntrId) "
               "VALUES (?, ?, ?, '01/06/2026', '2026-06-01 09:00:00', ' ', 0, 0, 0)",
               {supp, supp, QString::number(supp)});
        for (int item : {1, 2, 3})
            f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (?, ?, ?, 100, 100)",
                   {supp, item + 0.01, item});
    }
    // The id of a work order is also its day in June: 5 is IW-5 of 05/06/2026. returnNote builds
    // its reference text and date from the id alone, so id, number and date have to stay in step
    // here.
    for (auto [id, no, day] : {std::tuple{5, "IW-5", "2026-06-05 00:00:00"}, {6, "IW-6", "2026-06-06 00:00:00"}}) {
        f.exec("INSERT INTO ProdnIWOiss (DcId, DcNo, DcDateT, CostCntrId, DcTally, cancl, StoreIssId) VALUES (?, ?, ?, 0, 0, 0, 0)",
               {id, no, day});
        for (int item : {1, 2, 3})
            f.exec("INSERT INTO ProdnIWOissSub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (?, ?, ?, 100, 100)", {id, item + 0.01, item});
    }
    // One DC inwards for each customer, with DcId equal to CustId and 100 of each item open, so
    // that labourDc can draw 10 a line whichever customer or items a change gives it.
    for (int cust : {1, 2}) {
        f.exec("INSERT INTO DcIncoming (DcId, CustId, CostCntrId, DcTally, cancl, StoreAddId, DcNo, DcDate, DcDateT, PONo, StoreId, "
               "NoOfItems) VALUES (?, ?, 0, 0, 0, 0, ?, '01/06/2026', '2026-06-01 00:00:00', ' ', 2, 3)",
               {cust, cust, QStringLiteral("D-%1").arg(cust)});
        for (int item : {1, 2, 3})
            f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, QtyIN, Qty, BalQty, DcRowRem) VALUES (?, ?, ?, 0, 100, 100, ' ')",
                   {cust, double(item), item});
    }
}

// The codes of the source's lines after the change: line 1 given Z, or the lines
// the other way round; a change of party keeps them.
inline QStringList linesAfter(Change c)
{
    if (c == Change::Item)
        return {Codes[2], Codes[1]};
    // Both items are still there in equal quantities, each on the other's line. Figures kept by
    // line number instead of by item would now put the 7 and 3 typed for X-1 on Y-2.
    if (c == Change::Swap)
        return {Codes[1], Codes[0]};
    return {Codes[0], Codes[1]};
}

// "item:first/second" for each line in SlNo order, from a query of ItemId and two figures.
inline QStringList figuresByLine(Fixture& f, const QString& sql)
{
    // A query that fails gives an empty list, which then differs from the two lines the callers
    // expect. Both figures go through Decimal so that they are compared in the same plain text
    // form as the expected ones, not in whatever form the driver returns.
    QStringList out;
    QSqlQuery q(f.open());
    q.exec(sql);
    while (q.next())
        out << QStringLiteral("%1:%2/%3")
                   .arg(q.value(0).toInt())
                   .arg(Decimal::fromVariant(q.value(1)).toPlainString(), Decimal::fromVariant(q.value(2)).toPlainString());
    return out;
}

// The first save was refused as one on lines changed meanwhile, which the screen
// answers by showing them again.
inline void refusedAsChanged(const QList<DocOutcome>& outcomes)
{
    // The first outcome is the one to look at, since a later save is meant to succeed. QVERIFY
    // returns from this helper alone: a failure is recorded, but the calling checkStored goes on
    // to its own comparisons.
    QVERIFY(!outcomes.isEmpty());
    QVERIFY2(sourceLinesChanged(outcomes.first()), qPrintable(outcomes.first().text));
    QVERIFY2(outcomes.first().text.contains(QLatin1String("has been changed meanwhile.")), qPrintable(outcomes.first().text));
}

// ---- the store credit notes --------------------------------------------------------------

// What the clerk types for each item: accepted and rejected of 10 received.
inline QPair<Quantity, Quantity> noteFigures(qint64 itemId)
{
    // Each pair adds up to the 10 received (7 + 3, 9 + 1, 6 + 4) and no two are alike, so a figure
    // that lands on another item's line shows up in the comparison. An item outside the table gets
    // 1 and 0.
    static const QHash<qint64, QPair<const char*, const char*>> typed{{1, {"7", "3"}}, {2, {"9", "1"}}, {3, {"6", "4"}}};
    const auto t = typed.value(itemId, {"1", "0"});
    return {parseNumber(t.first).qty(), parseNumber(t.second).qty()};
}

inline QStringList expectedNoteFigures(const QList<qint64>& items)
{
    QStringList out;
    for (qint64 item : items) {
        const auto [acc, rej] = noteFigures(item);
        out << QStringLiteral("%1:%2/%3").arg(item).arg(acc.toPlainString(), rej.toPlainString());
    }
    return out;
}

// The steps shared by the store credit notes. A subclass names its kind, makes the source and
// changes it over the other connection; it replaces saveNote where the document has a save of its
// own.
class CreditNoteCase : public MeanwhileCase {
public:
    explicit CreditNoteCase(Change c) : m_change(c) {}

    void prepare(Fixture& f) override
    {
        addWorld(f);
        // makeSource needs the parties, items and open balances from addWorld, and readAgain needs
        // the id it returns. The check on the id stops the preparation here when the source got no
        // key.
        m_sourceId = makeSource(f);
        QVERIFY(m_sourceId > 0);
        readAgain(f);
    }
    void readAgain(Fixture& f) override
    {
        // Has to run between the two saves: without it the second save would send the same stale
        // lines as the first. Whatever the change, the source still has two lines.
        m_shown = SourceCreditNotes(f.open(), kind()).source(m_sourceId);
        QVERIFY(m_shown.ok);
        QCOMPARE(m_shown.lines.size(), 2);
    }
    DocOutcome save(Fixture& f) override
    {
        // A new note into MAIN. Figures are looked up by item, and the item, received quantity and
        // party go along as they were shown. With Change::Party the party is the only one of these
        // that differs from the stored source, so it cannot be left out.
        SourceCreditNoteData d;
        d.sourceId = m_sourceId;
        d.date = QDateTime(QDate(2026, 6, 21), QTime(10, 0));
        d.destStoreId = 2;
        d.prepBy = QStringLiteral("Stores");
        d.party = m_shown.party;
        for (const NoteSourceLine& l : m_shown.lines) {
            const auto [acc, rej] = noteFigures(l.itemId);
            // In order: line number, accepted, rejected, remark, quantity to stock, item and
            // received. The whole accepted quantity goes to stock, which the check on StoreAddSub
            // in checkStored relies on.
            d.lines.append({l.slNo, acc, rej, QString(), acc, l.itemId, l.received});
        }
        m_outcomes << saveNote(f.open(), d);
        return m_outcomes.last();
    }
    void checkStored(Fixture& f) override
    {
        refusedAsChanged(m_outcomes);
        // m_shown is by now the source as read again, so the items come in their changed order: 2
        // and 1 when the lines were swapped.
        QList<qint64> items;
        for (const NoteSourceLine& l : m_shown.lines)
            items << l.itemId;
        // The accepted and rejected figures are looked for on the source's own lines, in the table
        // and key column its kind names. The first arg call fills %1 and %2 together and the
        // second one fills %3.
        const QString lines = QLatin1String(kind().linesTable), key = QLatin1String(kind().sourceKey);
        QCOMPARE(figuresByLine(f, QStringLiteral("SELECT ItemId, AccpQty, RejQty FROM %1 WHERE %2 = %3 ORDER BY SlNo")
                                      .arg(lines, key)
                                      .arg(m_sourceId)),
                 expectedNoteFigures(items));
        // The accepted quantity of each item booked into MAIN.
        QStringList booked, expected;
        // The sources receive into store 1, so the filter on store 2 leaves the note's own
        // booking. With the lines swapped it must read "2:9", "1:7"; a rejected quantity booked
        // here as well would break the comparison.
        QSqlQuery q(f.open());
        q.exec(QStringLiteral("SELECT s.ItemId, s.Qty FROM StoreAddSub s JOIN StoreAdd a ON a.Id = s.Id WHERE a.StoreId = 2 "
                              "ORDER BY s.SlNo"));
        while (q.next())
            booked << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(Decimal::fromVariant(q.value(1)).toPlainString());
        for (qint64 item : items)
            expected << QStringLiteral("%1:%2").arg(item).arg(noteFigures(item).first.toPlainString());
        QCOMPARE(booked, expected);
    }
    QStringList tables() const override
    {
        return {QLatin1String(kind().sourceTable), QLatin1String(kind().linesTable), "StoreIss", "StoreIssSub", "StoreAdd",
                "StoreAddSub", "AutoCITI", "AutoCITS", "KeyMarks"};
    }

protected:
    virtual const SourceCreditNoteKind& kind() const = 0;
    virtual int makeSource(Fixture& f) = 0;
    // Passing true with id 0 makes a new note. Both saves of a case are new ones, because the
    // first is refused and leaves no note to modify.
    virtual DocOutcome saveNote(QSqlDatabase db, const SourceCreditNoteData& d)
    {
        return SourceCreditNotes(db, kind()).save(d, true, 0);
    }

    Change m_change;
    int m_sourceId = 0;
    // The source as last read: its state before the change until readAgain runs. It feeds both
    // what save sends and what checkStored expects.
    NoteSource m_shown;
    // One entry for each save, in the order they were made; refusedAsChanged depends on the
    // refused one being first.
    QList<DocOutcome> m_outcomes;
};

// GRN of Steel Mart into RECEIVING, without an order.
inline GrnData grn(const QStringList& codes, int vendor)
{
    // Dates and DC number are the same on every call, so saving over the first GRN changes just
    // the vendor or the lines. The vendor name has to agree with the row addWorld stores for that
    // code.
    GrnData d;
    d.grnDate = QDateTime(QDate(2026, 6, 20), QTime(10, 30));
    d.vendorCode = vendor;
    d.vendorName = vendor == 1 ? QStringLiteral("Steel Mart") : QStringLiteral("Tool House");
    d.storeId = 1;
    d.dcNo = QStringLiteral("DC-77");
    d.dcDate = QDate(2026, 6, 19);
    for (int i = 0; i < codes.size(); ++i)
        d.lines.append({double(i + 1), codes[i], parseNumber("10").qty(), parseNumber("10").qty(), Quantity()});
    return d;
}

class PurchaseNoteCase final : public CreditNoteCase {
public:
    using CreditNoteCase::CreditNoteCase;
    void changeElsewhere(QSqlDatabase other) override
    {
        // Passing false with m_sourceId saves over the GRN that makeSource entered. A new GRN
        // would leave the one already read as it was, and the save under test would have nothing
        // to refuse.
        const DocOutcome o = SaveGrn(other, grn(linesAfter(m_change), m_change == Change::Party ? 2 : 1), false, m_sourceId);
        QVERIFY2(o.ok(), qPrintable(o.text));
    }
    QStringList tables() const override
    {
        return CreditNoteCase::tables() << "PurchPO" << "PurchPOsub" << "PurchPOTrack";
    }

protected:
    const SourceCreditNoteKind& kind() const override { return purchaseCreditNote(); }
    int makeSource(Fixture& f) override
    {
        // QVERIFY expands to a bare return and cannot be used in a function that returns a value.
        // The text is printed as a warning instead, and prepare checks the key.
        const DocOutcome o = SaveGrn(f.open(), grn({Codes[0], Codes[1]}, 1), true, 0);
        if (!o.ok())
            qWarning("%s", qPrintable(o.text));
        return o.key;
    }
    // The purchase note's own save, as its screen calls it.
    DocOutcome saveNote(QSqlDatabase db, const SourceCreditNoteData& d) override
    {
        // saveScn takes a type of its own, so the data is copied over by position. The party goes
        // in last as the vendor code, and each line takes along its item and received quantity; a
        // value dropped in this copying would not reach the purchase save at all.
        ScnData s{d.sourceId, d.date, d.destStoreId, d.costCentreId, d.prepBy, d.remark, {}, d.party.toLongLong()};
        for (const SourceCreditNoteLine& l : d.lines)
            s.lines.append({l.slNo, QString(), l.accepted, l.rejected, l.remark, l.toStock, l.itemId, l.received});
        return saveScn(db, s, true, 0);
    }
};

// The sub-contractor's GRN of 10 of each item, drawn from his DC outwards.
inline SubGrnEntry subConGrn(const QStringList& codes, int supp)
{
    SubGrnEntry e;
    e.suppId = supp;
    e.suppName = supp == 1 ? QStringLiteral("Precision Platers") : QStringLiteral("Heat Treaters");
    e.storeId = 1;
    e.grnDate = QDateTime(QDate(2026, 6, 20), QTime(11, 0));
    e.dcNo = QStringLiteral("P-1");
    e.dcDate = QDateTime(QDate(2026, 6, 19), QTime(9, 0));
    e.refDcDate = QDateTime(QDate(2026, 6, 18), QTime(8, 0));
    // Quantities are text here and the lines carry no number, so their order in codes is what sets
    // their order on the GRN. Change::Swap relies on that.
    for (const QString& c : codes)
        e.lines.append({c, QStringLiteral("10"), QStringLiteral("10"), QString()});
    return e;
}

class SubContractNoteCase final : public CreditNoteCase {
public:
    using CreditNoteCase::CreditNoteCase;
    void changeElsewhere(QSqlDatabase other) override
    {
        const DocOutcome o = SubConGrns(other).save(subConGrn(linesAfter(m_change), m_change == Change::Party ? 2 : 1), false, m_sourceId);
        QVERIFY2(o.ok(), qPrintable(o.text));
    }

protected:
    const SourceCreditNoteKind& kind() const override { return subContractCreditNote(); }
    int makeSource(Fixture& f) override
    {
        const DocOutcome o = SubConGrns(f.open()).save(subConGrn({Codes[0], Codes[1]}, 1), true);
        if (!o.ok())
            qWarning("%s", qPrintable(o.text));
        return o.key;
    }
};

// Return note R-1 into RECEIVING of 10 of each item, drawn from work order IW-5 (or IW-6).
inline ReturnNoteEntry returnNote(const QStringList& codes, int workOrder, int dcId = 0)
{
    // A dcId of 0 stands for a new note. A change hands the stored id over inside the entry, where
    // SaveGrn and SubConGrns take it as an argument of the save.
    ReturnNoteEntry e;
    e.dcId = dcId;
    e.dcNo = QStringLiteral("R-1");
    e.dcDate = QDateTime(QDate(2026, 6, 12), QTime(9, 0));
    e.storeId = 1;
    e.workOrderId = workOrder;
    e.refText = QStringLiteral("IW-%1").arg(workOrder);
    // Work order 5 gives 05/06/2026 and 6 gives 06/06/2026, matching addWorld; another id would
    // need a row there. The note's own date, 12/06/2026, lies after both.
    e.refDate = QDateTime(QDate(2026, 6, workOrder), QTime(0, 0));
    e.fromWhom = QStringLiteral("Press shop");
    for (const QString& c : codes)
        e.lines.append({c, QStringLiteral("Finished ") + c, QStringLiteral("10"), QStringLiteral("0"), QString(), std::nullopt});
    return e;
}

class ProductionNoteCase final : public CreditNoteCase {
public:
    using CreditNoteCase::CreditNoteCase;
    void changeElsewhere(QSqlDatabase other) override
    {
        // A return note is tied to a work order rather than to a vendor or customer, so its change
        // of party is a move from work order 5 to 6.
        const DocOutcome o =
            ReturnNotes(other).save(returnNote(linesAfter(m_change), m_change == Change::Party ? 6 : 5, m_sourceId), false, true);
        QVERIFY2(o.ok(), qPrintable(o.text));
    }
protected:
    const SourceCreditNoteKind& kind() const override { return productionCreditNote(); }
    int makeSource(Fixture& f) override
    {
        const DocOutcome o = ReturnNotes(f.open()).save(returnNote({Codes[0], Codes[1]}, 5), true, true);
        if (!o.ok())
            qWarning("%s", qPrintable(o.text));
        return o.key;
    }
};

// ---- the rejections ----------------------------------------------------------------------

// What the clerk types for each item: rejected and rework of 10 delivered.
inline QPair<Quantity, Quantity> rejectionFigures(qint64 itemId)
{
    // The pairs stay within the 10 delivered (3, 3 and 5 in all) and differ from each other, so a
    // figure on the wrong item's line is seen. An item outside the table gets 0 and 0.
    static const QHash<qint64, QPair<const char*, const char*>> typed{{1, {"2", "1"}}, {2, {"3", "0"}}, {3, {"1", "4"}}};
    const auto t = typed.value(itemId, {"0", "0"});
    return {parseNumber(t.first).qty(), parseNumber(t.second).qty()};
}

// The steps shared by the rejections. Unlike CreditNoteCase it checks no stock booking: the
// figures on the lines of the challan or DC itself are the whole result it compares.
class RejectionCase : public MeanwhileCase {
public:
    explicit RejectionCase(Change c) : m_change(c) {}

    void prepare(Fixture& f) override
    {
        addWorld(f);
        m_docId = makeSource(f);
        QVERIFY(m_docId > 0);
        readAgain(f);
    }
    void readAgain(Fixture& f) override
    {
        m_shown = sales::loadRejections(f.open(), area(), m_docId);
        QVERIFY(m_shown.ok);
        QCOMPARE(m_shown.lines.size(), 2);
    }
    DocOutcome save(Fixture& f) override
    {
        // Works on a copy, so m_shown keeps the lines as they were read. The rest of each line
        // goes back as shown, with the two figures filled in by item. The customer shown is sent
        // too, since a change of party leaves the lines alike.
        QList<sales::RejectionLine> lines = m_shown.lines;
        for (sales::RejectionLine& l : lines)
            std::tie(l.rej, l.rew) = rejectionFigures(l.itemId);
        const sales::RejectionSaveResult r =
            sales::saveRejections(f.open(), area(), m_docId, m_shown.custId, lines, QStringLiteral("returned"), false);
        // Turns the result into the type that refusedAsChanged inspects. A refusal text marks a
        // refusal, and "lines" carries sourceChanged over into the outcome; without either a text
        // or ok the save counts as failed.
        m_outcomes << (r.ok                  ? DocOutcome::done(int(m_docId))
                       : !r.refusal.isEmpty() ? DocOutcome::refused(r.refusal, -1, r.sourceChanged ? "lines" : "")
                                              : DocOutcome::failed(r.error));
        return m_outcomes.last();
    }
    void checkStored(Fixture& f) override
    {
        refusedAsChanged(m_outcomes);
        QStringList expected;
        for (const sales::RejectionLine& l : m_shown.lines) {
            const auto [rej, rew] = rejectionFigures(l.itemId);
            expected << QStringLiteral("%1:%2/%3").arg(l.itemId).arg(rej.toPlainString(), rew.toPlainString());
        }
        QCOMPARE(figuresByLine(f, QStringLiteral("SELECT ItemId, RejQty, RewQty FROM %1 WHERE %2 = %3 ORDER BY SlNo")
                                      .arg(linesTable(), keyColumn())
                                      .arg(m_docId)),
                 expected);
    }

protected:
    virtual sales::RejectionArea area() const = 0;
    virtual qint64 makeSource(Fixture& f) = 0;
    virtual QString linesTable() const = 0;
    virtual QString keyColumn() const = 0;

    Change m_change;
    qint64 m_docId = 0;
    sales::RejectionDoc m_shown;
    QList<DocOutcome> m_outcomes;
};

// Challan 1 of Acme Forge from MAIN, 10 of each item, no order, stock not linked.
inline sales::DcData challan(const QStringList& codes, int cust)
{
    sales::DcData d;
    d.custId = cust;
    d.custName = cust == 1 ? QStringLiteral("Acme Forge") : QStringLiteral("Bharat Gears");
    d.dcNo = QStringLiteral("1");
    d.date = QDateTime(QDate(2026, 6, 20), QTime(10, 30));
    d.storeId = 2;
    for (int i = 0; i < codes.size(); ++i)
        d.lines.append({double(i + 1), codes[i], QStringLiteral("Part ") + codes[i], parseNumber("10"), QString()});
    return d;
}

class ChallanRejectionCase final : public RejectionCase {
public:
    using RejectionCase::RejectionCase;
    void changeElsewhere(QSqlDatabase other) override
    {
        sales::DcWrite w(challan(linesAfter(m_change), m_change == Change::Party ? 2 : 1));
        const DocOutcome o = saveDocument(other, w, false, int(m_docId));
        QVERIFY2(o.ok(), qPrintable(o.text));
    }
    QStringList tables() const override { return {"DcInv", "DcInvSub", "MfgPO", "MfgPOsub", "MfgPOTrack"}; }

protected:
    sales::RejectionArea area() const override { return sales::RejectionArea::Mfg; }
    QString linesTable() const override { return QStringLiteral("DcInvSub"); }
    QString keyColumn() const override { return QStringLiteral("DcInvId"); }
    qint64 makeSource(Fixture& f) override
    {
        sales::DcWrite w(challan({Codes[0], Codes[1]}, 1));
        const DocOutcome o = saveDocument(f.open(), w, true, 0);
        if (!o.ok())
            qWarning("%s", qPrintable(o.text));
        return o.key;
    }
};

// Labour DC outwards 1 to Acme Forge returning 10 of each item from its DCs inwards.
inline OutwardDcEntry labourDc(const QStringList& codes, int cust, int dcId = 0)
{
    // As with returnNote, the entry itself says which DC is saved: 0 for a new one, the stored id
    // for a change. The line numbers are text here, unlike those of a challan.
    OutwardDcEntry e;
    e.dcId = dcId;
    e.custId = cust;
    e.custName = cust == 1 ? QStringLiteral("Acme Forge") : QStringLiteral("Bharat Gears");
    e.dcNo = QStringLiteral("1 /26-27");
    e.dcDate = QDateTime(QDate(2026, 7, 1), QTime(10, 15));
    e.poDate = QDate(2026, 7, 1);
    e.refDcDate = QDate(2026, 7, 1);
    e.storeId = 1;
    for (int i = 0; i < codes.size(); ++i)
        e.lines.append({QString::number(i + 1), codes[i], codes[i] + QStringLiteral("  job done"), parseNumber("10"), QString()});
    return e;
}

class LabourRejectionCase final : public RejectionCase {
public:
    using RejectionCase::RejectionCase;
    void changeElsewhere(QSqlDatabase other) override
    {
        const DocOutcome o =
            OutwardDcs(other).save(labourDc(linesAfter(m_change), m_change == Change::Party ? 2 : 1, int(m_docId)), false);
        QVERIFY2(o.ok(), qPrintable(o.text));
    }
    QStringList tables() const override { return {"DcOutgoingInv", "DcOutgoingSubInv"}; }

protected:
    sales::RejectionArea area() const override { return sales::RejectionArea::Lab; }
    QString linesTable() const override { return QStringLiteral("DcOutgoingSubInv"); }
    QString keyColumn() const override { return QStringLiteral("DcId"); }
    qint64 makeSource(Fixture& f) override
    {
        const DocOutcome o = OutwardDcs(f.open()).save(labourDc({Codes[0], Codes[1]}, 1), true);
        if (!o.ok())
            qWarning("%s", qPrintable(o.text));
        return o.key;
    }
};

// Adds one row for each Change. names is static inside a template function, so each Case has a
// list of its own. Growing the list moves the QByteArray objects but not the characters they point
// to, so pointers handed out earlier stay valid.
template <class Case>
void addRows(QList<MeanwhileRow>& rows, const char* document)
{
    static const QList<QPair<Change, const char*>> changes{
        {Change::Item, "line 1 given another item"}, {Change::Swap, "lines swapped"}, {Change::Party, "another party"}};
    for (const auto& [change, what] : changes) {
        // The row names live as long as the program: the table is read once per run.
        static QList<QByteArray> names;
        names << QByteArray(document) + ": " + what;
        // A C++17 lambda cannot capture a structured binding, hence the copy. It is captured by
        // value because the factory is called after this loop has ended.
        const Change c = change;
        rows.append({names.last().constData(), [c] { return std::make_unique<Case>(c); }});
    }
}

// Gives 15 rows, five documents by three changes, with names such as "purchase store credit note:
// lines swapped". No case is built until the factory of its row is called.
inline QList<MeanwhileRow> rows()
{
    QList<MeanwhileRow> out;
    addRows<PurchaseNoteCase>(out, "purchase store credit note");
    addRows<SubContractNoteCase>(out, "sub-contract store credit note");
    addRows<ProductionNoteCase>(out, "production store credit note");
    addRows<ChallanRejectionCase>(out, "rejections on a sales challan");
    addRows<LabourRejectionCase>(out, "rejections on a labour DC outwards");
    return out;
}

} // namespace velto::test::meanwhile_notes
