#pragma once
// The four invoices over the lines of other documents: the tax invoice over sales
// challans, the labour invoice over labour DCs outwards, the sub-contractor's invoice
// over his goods received notes and the supplier's invoice over GRNs. Each bills
// document A (line 1 item X, line 2 item Y, 5 of each) and document B (2 of Y) of
// party 1; the screen lists their lines and the clerk types 100 on X's line and 10 on
// Y's. Then another workstation gives A's line 1 item Z at the same quantity,
// rewrites A's lines in the other order (Y, X), or gives B to party 2. The save must
// refuse as changed meanwhile, so that the screen shows the lines again as they
// stand (B is then no longer among party 1's documents); the clerk's rates stay on
// the lines that kept their item, he types Z's (1000) or the moved ones, and the
// second save stores every rate on its own item's line. Where a document may go
// while the screen shows it (a GRN under a supplier's invoice), another workstation
// deletes B: the refusal names B by the number the screen showed and says so.
#include "meanwhilecase.h"

#include "../labour/outwarddata.h"
#include "../purchase/purchdata.h"
#include "../sales/dcsupport.h"
#include "../subcontract/subcondata.h"
#include "documents/sourcelines.h"
#include "labour/labinvoice.h"
#include "purchase/purchinvoice.h"
#include "sales/dcinv.h"
#include "sales/invoice.h"
#include "subcontract/subconinvoice.h"

#include <QList>
#include <QSqlQuery>
#include <QTest>

namespace velto::test::meanwhile_invoices {

enum class Change { OtherItem, Swapped, OtherParty, Deleted };

// A source line as the screen lists it, with the rate the clerk typed on it.
struct Shown {
    int doc = 0;
    double slNo = 0;
    qint64 item = 0;
    Quantity qty;
    QString rate;
    QString docNo;  // the document's number as listed
};

// The tables of one kind of invoice: its documents (key, party) and their lines.
struct Tables {
    const char* docs;
    const char* key;
    const char* lines;
};

class InvoiceCase : public MeanwhileCase {
public:
    explicit InvoiceCase(Change c) : m_change(c) {}

    void prepare(Fixture& f) override
    {
        seed(f);
        m_chosen = {docA(), docB()};
        m_shown = typed(list(f.open(), m_chosen));
        QCOMPARE(m_shown.size(), 3);
    }

    void changeElsewhere(QSqlDatabase other) override
    {
        switch (m_change) {
        case Change::OtherItem: rewriteA(other, {{itemZ(), 5}, {itemY(), 5}}); break;
        case Change::Swapped: rewriteA(other, {{itemY(), 5}, {itemX(), 5}}); break;
        case Change::OtherParty: giveBToPartyTwo(other); break;
        case Change::Deleted: deleteB(other); break;
        }
    }

    DocOutcome save(Fixture& f) override
    {
        m_outcome = write(f.open());
        return m_outcome;
    }

    // The screen reads the lines again only on a refusal that says they changed; it
    // lists party 1's documents again (B, given away, is no longer among them), keeps
    // the clerk's rate on each line that still holds its item, and the clerk types
    // the rate of its item on the others.
    void readAgain(Fixture& f) override
    {
        QVERIFY2(sourceLinesChanged(m_outcome), qPrintable(m_outcome.text));
        if (m_change == Change::Deleted)
            QCOMPARE(m_outcome.text, deletedText());
        QSqlDatabase db = f.open();
        const QList<int> offered = offeredNow(db);
        QList<int> still;
        for (int doc : m_chosen)
            if (offered.contains(doc))
                still << doc;
        QCOMPARE(still.size(), m_change == Change::OtherParty || m_change == Change::Deleted ? 1 : 2);
        m_chosen = still;
        m_shown = typed(list(db, m_chosen));
    }

    // Every line of the invoiced documents holds its own item's rate, and no other
    // line holds one; the invoice covers just the documents shown.
    void checkStored(Fixture& f) override
    {
        const Tables t = tables_();
        QStringList want;
        for (const Shown& l : m_shown)
            want << QStringLiteral("%1|%2|%3|%4").arg(l.doc).arg(l.slNo).arg(l.item).arg(rateOf(l.item));
        want.sort();
        QStringList got = f.rows(QStringLiteral("SELECT s.%1, s.SlNo, s.ItemId, s.Rate FROM %2 s WHERE s.Rate <> 0")
                                     .arg(QLatin1String(t.key), QLatin1String(t.lines)));
        got.sort();
        QCOMPARE(got, want);
        QStringList docs;
        for (int d : m_chosen)
            docs << QString::number(d);
        docs.sort();
        QStringList invoiced = f.rows(QStringLiteral("SELECT %1 FROM %2 WHERE InvNo IS NOT NULL")
                                          .arg(QLatin1String(t.key), QLatin1String(t.docs)));
        invoiced.sort();
        QCOMPARE(invoiced, docs);
    }

    QStringList tables() const override
    {
        const Tables t = tables_();
        return {QLatin1String(t.docs), QLatin1String(t.lines)};
    }

protected:
    // The parties, the items and documents A and B of party 1.
    virtual void seed(Fixture& f) = 0;
    virtual int docA() const { return 1; }
    virtual int docB() const { return 2; }
    virtual qint64 itemX() const { return 1; }
    virtual qint64 itemY() const { return 2; }
    virtual qint64 itemZ() const = 0;
    virtual Tables tables_() const = 0;
    // The lines of the documents as the screen lists them for a new invoice.
    virtual QList<Shown> list(QSqlDatabase db, const QList<int>& docs) = 0;
    // Party 1's documents the screen offers now.
    virtual QList<int> offeredNow(QSqlDatabase db) = 0;
    // The other workstation's Modify: A's lines written again as (item, quantity).
    virtual void rewriteA(QSqlDatabase other, const QList<QPair<qint64, int>>& lines) = 0;
    virtual void giveBToPartyTwo(QSqlDatabase other) = 0;
    // The other workstation deletes B, and the refusal that names it (kinds with a
    // row of Change::Deleted).
    virtual void deleteB(QSqlDatabase) { QFAIL("no document of this kind is deleted here"); }
    virtual QString deletedText() const { return {}; }
    // The save the screen calls with the lines shown, for party 1.
    virtual DocOutcome write(QSqlDatabase db) = 0;

    QString rateOf(qint64 item) const
    {
        return item == itemX() ? QStringLiteral("100") : item == itemY() ? QStringLiteral("10") : QStringLiteral("1000");
    }
    QList<Shown> typed(QList<Shown> lines) const
    {
        for (Shown& l : lines)
            l.rate = rateOf(l.item);
        return lines;
    }

    Change m_change;
    QList<int> m_chosen;
    QList<Shown> m_shown;
    DocOutcome m_outcome;
};

// ---- the tax invoice over sales challans -------------------------------------------

class TaxInvoiceCase : public InvoiceCase {
public:
    using InvoiceCase::InvoiceCase;

protected:
    void seed(Fixture& f) override
    {
        seedChallanWorld(f);
        f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (4, 'B-400', 'Bush', 'Nos', 7, 0)");
        QSqlDatabase db = f.open();
        QCOMPARE(challan(db, 0, 1, "DC-A", {{itemX(), 5}, {itemY(), 5}}), docA());
        QCOMPARE(challan(db, 0, 1, "DC-B", {{itemY(), 2}}), docB());
    }
    qint64 itemZ() const override { return 4; }
    Tables tables_() const override { return {"DcInv", "DcInvId", "DcInvSub"}; }

    QList<Shown> list(QSqlDatabase db, const QList<int>& docs) override
    {
        bool ok = true;
        QList<Shown> out;
        for (const sales::InvoiceLineRow& l : sales::invoiceLines(db, docs, false, &ok))
            out.append({l.dcInvId, l.slNo, l.itemId, l.qty, QString()});
        if (!ok)
            qWarning("the challans' lines could not be read");
        return out;
    }
    QList<int> offeredNow(QSqlDatabase db) override
    {
        QList<int> ids;
        QSqlQuery q(db);
        q.exec("SELECT DcInvId FROM DcInv WHERE CustId = 1 AND InvNo IS NULL ORDER BY DcNo DESC");
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    void rewriteA(QSqlDatabase other, const QList<QPair<qint64, int>>& lines) override
    {
        QCOMPARE(challan(other, docA(), 1, "DC-A", lines), docA());
    }
    void giveBToPartyTwo(QSqlDatabase other) override { QCOMPARE(challan(other, docB(), 2, "DC-B", {{itemY(), 2}}), docB()); }

    DocOutcome write(QSqlDatabase db) override
    {
        sales::InvoiceHeader h;
        h.invNo = QStringLiteral("1 /26-27");
        h.date = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
        h.custId = 1;
        QList<sales::InvoiceLineRow> lines;
        for (const Shown& s : m_shown) {
            sales::InvoiceLineRow l;
            l.dcInvId = s.doc;
            l.slNo = s.slNo;
            l.itemId = s.item;
            l.qty = s.qty;
            l.rate = parseNumber(s.rate);
            lines << l;
        }
        return sales::saveInvoice(db, h, lines, {}, false, 2);
    }

private:
    // A challan of the customer saved (key 0: a new one) or modified through its own
    // write; its key, 0 when refused.
    static int challan(QSqlDatabase db, int key, qint64 custId, const QString& dcNo, const QList<QPair<qint64, int>>& lines)
    {
        static const QHash<qint64, QString> codes{{1, "P-100"}, {2, "S-200"}, {4, "B-400"}};
        sales::DcData d;
        d.custId = custId;
        d.custName = custId == 1 ? QStringLiteral("Acme Forge") : QStringLiteral("Bharat Gears");
        d.dcNo = dcNo;
        d.date = QDateTime(QDate(2026, 6, 12), QTime(10, 0));
        d.storeId = 1;
        for (int i = 0; i < lines.size(); ++i)
            d.lines << sales::DcLine{double(i + 1), codes.value(lines[i].first), codes.value(lines[i].first),
                                     Decimal(lines[i].second), QString()};
        sales::DcWrite w(d);
        const DocOutcome o = saveDocument(db, w, key == 0, key);
        if (!o.ok())
            qWarning("challan %s: %s", qPrintable(dcNo), qPrintable(o.text));
        return o.ok() ? o.key : 0;
    }
};

// ---- the labour invoice over labour DCs outwards ---------------------------------------

class LabourInvoiceCase : public InvoiceCase {
public:
    using InvoiceCase::InvoiceCase;

protected:
    void seed(Fixture& f) override
    {
        addLabourMasters(f, false);
        f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (4, 'B-400', 'Bush', 'Nos', 7, 0)");
        // What the customers' DCs inwards owe back, for the DCs outwards to draw.
        addInwardDc(f, 1, "", {{1, 100}, {2, 100}, {4, 100}}, 0, 1);
        addInwardDc(f, 2, "", {{2, 100}}, 0, 2);
        QSqlDatabase db = f.open();
        QCOMPARE(dc(db, 0, 1, "1 /26-27", {{itemX(), 5}, {itemY(), 5}}), docA());
        QCOMPARE(dc(db, 0, 1, "2 /26-27", {{itemY(), 2}}), docB());
    }
    qint64 itemZ() const override { return 4; }
    Tables tables_() const override { return {"DcOutgoingInv", "DcId", "DcOutgoingSubInv"}; }

    QList<Shown> list(QSqlDatabase db, const QList<int>& docs) override
    {
        QList<Shown> out;
        LabourInvoices inv(db);
        for (int doc : docs)
            for (const LabourInvoiceRow& l : inv.newLines(doc))
                out.append({l.dcId, double(l.slNo), l.itemId, l.qty, QString()});
        return out;
    }
    QList<int> offeredNow(QSqlDatabase db) override
    {
        QList<int> ids;
        for (const LabourInvoiceDc& d : LabourInvoices(db).openDcs(1))
            ids << d.dcId;
        return ids;
    }
    void rewriteA(QSqlDatabase other, const QList<QPair<qint64, int>>& lines) override
    {
        QCOMPARE(dc(other, docA(), 1, "1 /26-27", lines), docA());
    }
    void giveBToPartyTwo(QSqlDatabase other) override { QCOMPARE(dc(other, docB(), 2, "2 /26-27", {{itemY(), 2}}), docB()); }

    DocOutcome write(QSqlDatabase db) override
    {
        LabourInvoiceEntry e;
        e.custId = 1;
        e.invNo = QStringLiteral("1 /26-27");
        e.invDate = QDateTime(QDate(2026, 7, 20), QTime(11, 0));
        e.otherCharges = QStringLiteral("0");
        for (const Shown& s : m_shown)
            e.lines.append({s.doc, int(s.slNo), s.item, s.qty, s.rate, QStringLiteral("0")});
        return LabourInvoices(db).save(e);
    }

private:
    // A DC outwards of the customer saved (key 0: a new one) or modified through its
    // own write; its key, 0 when refused.
    static int dc(QSqlDatabase db, int key, int custId, const QString& dcNo, const QList<QPair<qint64, int>>& lines)
    {
        static const QHash<qint64, QString> codes{{1, "P-100"}, {2, "S-200"}, {4, "B-400"}};
        QList<OutwardDcLine> out;
        for (int i = 0; i < lines.size(); ++i)
            out << OutwardDcLine{QString::number(i + 1), codes.value(lines[i].first), codes.value(lines[i].first) + " job done",
                                 Decimal(lines[i].second), QString()};
        OutwardDcEntry e = outwardDc(out);
        e.dcId = key;
        e.custId = custId;
        e.custName = custId == 1 ? QStringLiteral("Acme Forge") : QStringLiteral("Bharat Gears");
        e.dcNo = dcNo;
        const DocOutcome o = OutwardDcs(db).save(e, key == 0);
        if (!o.ok())
            qWarning("DC %s: %s", qPrintable(dcNo), qPrintable(o.text));
        return o.ok() ? o.key : 0;
    }
};

// ---- the sub-contractor's invoice over his goods received notes -----------------------

// The notes and their lines written as the goods received note and its store credit
// note write them (a note is modified only with its credit note deleted and made
// again, which writes the accepted quantities anew).
class SubConInvoiceCase : public InvoiceCase {
public:
    using InvoiceCase::InvoiceCase;

protected:
    void seed(Fixture& f) override
    {
        addSubConMasters(f);
        f.exec("INSERT INTO Supplier (SuppId, SuppName, Inactive) VALUES (1, 'Precision Platers', 0), (2, 'Heat Treaters', 0)");
        f.exec("INSERT INTO Misc (RedStkSC, RoffSubCon, SubCon1to1) VALUES (0, 0, 0)");
        f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, PONo, SCNSubConId, StoreAddId, AnyOtherChrg, TotVal, Balance, "
               "Credit, TDS) VALUES (1, 1, 'G-A', ' ', 1, 0, 0, 0, 0, 0, 0), (2, 1, 'G-B', ' ', 2, 0, 0, 0, 0, 0, 0)");
        QSqlDatabase db = f.open();
        writeLines(db, docA(), {{itemX(), 5}, {itemY(), 5}});
        writeLines(db, docB(), {{itemY(), 2}});
    }
    qint64 itemZ() const override { return 3; }
    Tables tables_() const override { return {"DcSubConIncoming", "DcId", "DcSubConIncomingSub"}; }

    QList<Shown> list(QSqlDatabase db, const QList<int>& docs) override
    {
        QList<Shown> out;
        SubConInvoices inv(db);
        for (int doc : docs)
            for (const SubConInvoiceRow& l : inv.newLines(doc))
                out.append({l.dcId, double(l.slNo), l.itemId, l.qty, QString()});
        return out;
    }
    QList<int> offeredNow(QSqlDatabase db) override
    {
        QList<int> ids;
        for (const SubConInvoiceGrn& g : SubConInvoices(db).openGrns(1))
            ids << g.dcId;
        return ids;
    }
    void rewriteA(QSqlDatabase other, const QList<QPair<qint64, int>>& lines) override { writeLines(other, docA(), lines); }
    void giveBToPartyTwo(QSqlDatabase other) override
    {
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("UPDATE DcSubConIncoming SET SuppId = 2 WHERE DcId = %1").arg(docB())));
    }

    DocOutcome write(QSqlDatabase db) override
    {
        SubConInvoiceEntry e;
        e.suppId = 1;
        e.invNo = QStringLiteral("SC-1");
        e.invDate = QDate(2026, 6, 15);
        e.recDate = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
        for (const Shown& s : m_shown)
            e.lines.append({s.doc, int(s.slNo), s.item, s.qty, s.rate, QStringLiteral("0")});
        return SubConInvoices(db).save(e);
    }

private:
    static void writeLines(QSqlDatabase db, int doc, const QList<QPair<qint64, int>>& lines)
    {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM DcSubConIncomingSub WHERE DcId = %1").arg(doc)));
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY(q.exec(QStringLiteral("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty, AccpQty, DcRowRem, Rate, "
                                          "Discount) VALUES (%1, %2, %3, %4, %4, ' ', 0, 0)")
                               .arg(doc)
                               .arg(i + 1)
                               .arg(lines[i].first)
                               .arg(lines[i].second)));
    }
};

// ---- the supplier's invoice over GRNs ---------------------------------------------------

// The GRNs written as the GRN and its store credit note write them (a GRN is modified
// only with its credit note deleted and made again).
class PurchaseInvoiceCase : public InvoiceCase {
public:
    using InvoiceCase::InvoiceCase;

protected:
    void seed(Fixture& f) override
    {
        addPurchaseMasters(f);
        f.exec("INSERT INTO Purchase (PurchId, VendorCode, DcNo, PONo, SCNPurchId, TotVal, Balance) VALUES "
               "(1, 1, 'DC-A', ' ', 1, 0, 0), (2, 1, 'DC-B', ' ', 2, 0, 0)");
        QSqlDatabase db = f.open();
        writeLines(db, docA(), {{itemX(), 5}, {itemY(), 5}});
        writeLines(db, docB(), {{itemY(), 2}});
    }
    qint64 itemZ() const override { return 3; }
    Tables tables_() const override { return {"Purchase", "PurchId", "PurchaseSub"}; }

    QList<Shown> list(QSqlDatabase db, const QList<int>& docs) override
    {
        QList<Shown> out;
        for (int doc : docs)
            for (const PurchInvoiceGridLine& l : drawGrnLines(db, 1, doc))
                out.append({l.purchId, l.slNo, l.itemId, parseNumber(l.qty), QString(), l.dcNo});
        return out;
    }
    QList<int> offeredNow(QSqlDatabase db) override
    {
        QList<int> ids;
        for (const InvoiceableGrn& g : invoiceableGrns(db, 1))
            ids << g.purchId;
        return ids;
    }
    void rewriteA(QSqlDatabase other, const QList<QPair<qint64, int>>& lines) override { writeLines(other, docA(), lines); }
    void giveBToPartyTwo(QSqlDatabase other) override
    {
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("UPDATE Purchase SET VendorCode = 2 WHERE PurchId = %1").arg(docB())));
    }
    // The GRN's own Delete refuses while its store credit note stands, and the note's
    // Delete takes back stock this fixture never booked: the rows go by hand.
    void deleteB(QSqlDatabase other) override
    {
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM PurchaseSub WHERE PurchId = %1").arg(docB())));
        QVERIFY(q.exec(QStringLiteral("DELETE FROM Purchase WHERE PurchId = %1").arg(docB())));
    }
    QString deletedText() const override
    {
        return QStringLiteral("GRN DC-B has been deleted meanwhile on another workstation. The GRNs are shown again as "
                              "they stand now: check the invoice and save it again.");
    }

    DocOutcome write(QSqlDatabase db) override
    {
        PurchInvoiceData d;
        d.vendorCode = 1;
        d.invNo = QStringLiteral("PI-1");
        d.invDate = QDate(2026, 6, 15);
        for (const Shown& s : m_shown) {
            PurchInvoiceSaveLine l;
            l.purchId = s.doc;
            l.slNo = s.slNo;
            l.itemId = s.item;
            l.qty = s.qty;
            l.rate = parseNumber(s.rate);
            l.dcNo = s.docNo;
            d.lines << l;
        }
        return SavePurchaseInvoice(db, d, true);
    }

private:
    static void writeLines(QSqlDatabase db, int doc, const QList<QPair<qint64, int>>& lines)
    {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM PurchaseSub WHERE PurchId = %1").arg(doc)));
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY(q.exec(QStringLiteral("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, Qty, AccpQty, Rate, Discount, Excise, "
                                          "cessOnED, HighCessOnED, Taxes) VALUES (%1, %2, %3, %4, %4, 0, 0, 0, 0, 0, 0)")
                               .arg(doc)
                               .arg(i + 1)
                               .arg(lines[i].first)
                               .arg(lines[i].second)));
    }
};

template <class Case>
QList<MeanwhileRow> rowsOf(const char* invoice, QList<QByteArray>& names, bool deleted = false)
{
    QList<MeanwhileRow> out;
    QList<QPair<const char*, Change>> changes{{"line 1 given another item", Change::OtherItem},
                                              {"two lines swapped", Change::Swapped},
                                              {"the second document given another party", Change::OtherParty}};
    if (deleted)
        changes.append({"the second document deleted", Change::Deleted});
    for (const auto& [what, change] : changes) {
        names << QByteArray(invoice) + ": " + what;
        const Change c = change;
        out.append({names.last().constData(), [c] { return std::make_unique<Case>(c); }});
    }
    return out;
}

inline QList<MeanwhileRow> rows()
{
    static QList<QByteArray> names;  // the rows' names live as long as the program
    static const QList<MeanwhileRow> all = rowsOf<TaxInvoiceCase>("tax invoice", names)
                                           + rowsOf<LabourInvoiceCase>("labour invoice", names)
                                           + rowsOf<SubConInvoiceCase>("sub-contract invoice", names)
                                           + rowsOf<PurchaseInvoiceCase>("purchase invoice", names, true);
    return all;
}

} // namespace velto::test::meanwhile_invoices
