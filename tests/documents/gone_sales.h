#pragma once
// The sales saves (and the enquiry, which shares the quotation's code) whose master
// or order another workstation deletes after the screen read it: the quotation's
// customer, the enquiry's vendor, the invoice's currency, and the customer order a
// challan was about to draw (also cancelled rather than deleted).
#include "gonecase.h"

#include "../sales/dcsupport.h"
#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "core/platform/textnumber.h"
#include "documents/mfgpo.h"
#include "documents/orderrecords.h"
#include "masters/parties/accountmasters.h"
#include "masters/parties/parties.h"
#include "offerfixture.h"
#include "purchase/enquiry.h"
#include "sales/dcinv.h"
#include "sales/invoice.h"
#include "sales/quote.h"

#include <QList>
#include <QSqlQuery>
#include <QTest>

namespace velto::test::gone_sales {

// The other workstation's master screen deletes the row through its own Delete.
inline void deleteMaster(QSqlDatabase other, const MasterDecl& decl, int key)
{
    clsProd p;
    p.dbconnection = other;
    const MasterOutcome o = MasterTable(p, decl).remove(key);
    p.dbconnection = QSqlDatabase();
    QVERIFY2(o.done(), qPrintable(o.text));
}

// ---- quotation and enquiry -----------------------------------------------------------------

// A new offer to a party the screen listed, one line of P-001, checked by the
// screen's own checks before the other workstation deletes the party.
class OfferPartyGone : public GoneCase {
public:
    OfferPartyGone(const offer::OfferKind& kind, PartyKind party, int partyId, QString partyName, QString noun)
        : m_kind(kind), m_party(party), m_partyId(partyId), m_partyName(std::move(partyName)), m_noun(std::move(noun))
    {
    }
    void prepare(Fixture& f) override
    {
        offerdata::seed(f);
        m_doc.partyId = m_partyId;
        m_doc.partyName = m_partyName;
        m_doc.number = QStringLiteral("1");
        m_doc.date = QDate(2026, 6, 1);
        m_doc.refDate = m_doc.date;
        m_doc.body = QStringLiteral("Prices ex-works.");
        m_doc.lines = {{QStringLiteral("1"), offerdata::code(1), offerdata::name(1), QStringLiteral("Nos"),
                        QStringLiteral("5"), QStringLiteral("10")}};
        m_doc.total = QStringLiteral("50.00");
        const offer::Refusal r = offer::OfferBook(m_kind, f.open()).validate(m_doc);
        QVERIFY2(r.ok(), qPrintable(r.text));
    }
    void deleteElsewhere(QSqlDatabase other) override { deleteMaster(other, partyDecl(m_party), m_partyId); }
    DocOutcome save(Fixture& f) override
    {
        const offer::Outcome o = offer::OfferBook(m_kind, f.open()).save(m_doc, true);
        if (o.status == offer::Outcome::Status::Refused) {
            if (o.refusal.field != offer::Field::Party)
                return DocOutcome::failed(QStringLiteral("refused, the focus not on the party: ") + o.refusal.text);
            return DocOutcome::refused(o.refusal.text);
        }
        return o.done() ? DocOutcome::done(o.id) : DocOutcome::failed(o.error);
    }
    QStringList tables() const override
    {
        return {QString::fromLatin1(m_kind.table), QString::fromLatin1(m_kind.subTable), QStringLiteral("Measurement")};
    }
    QString refusal() const override
    {
        return QStringLiteral("The %1 %2 no longer exists: another workstation may have deleted it. Nothing was saved.")
            .arg(m_noun, m_partyName);
    }

private:
    const offer::OfferKind& m_kind;
    PartyKind m_party;
    int m_partyId;
    QString m_partyName, m_noun;
    offer::OfferDoc m_doc;
};

// ---- the challan and its invoice -------------------------------------------------------------

// Customer 1 (Acme Forge), items P-100 and S-200, store 1 MAIN, and customer 1's
// order PO-1 of 10/06/2026 for 10 P-100.
inline void seedChallans(Fixture& f)
{
    seedChallanWorld(f);
    addCustomerOrder(f, 1, 1, QStringLiteral("PO-1"), {{1, 10}});
}

inline sales::DcData challan(const QString& dcNo)
{
    sales::DcData d;
    d.custId = 1;
    d.custName = QStringLiteral("Acme Forge");
    d.dcNo = dcNo;
    d.date = QDateTime(QDate(2026, 6, 20), QTime(10, 30));
    d.storeId = 1;
    d.lines = {{1, QStringLiteral("P-100"), QStringLiteral("P-100  Pin 10mm"), Decimal(3), QString()}};
    return d;
}

inline const QStringList challanTables{"DcInv", "DcInvSub", "ProductS", "MfgPO", "MfgPOsub", "MfgPOTrack", "StoreIss",
                                       "StoreIssSub"};

// A challan on PO-1, which the screen found and showed the balance of: a new one, or
// challan 1 drawing 3 from it shown for a Modify. The other workstation's order screen
// deletes the order (only while nothing draws on it), or cancels it with F10.
class ChallanOrderGone : public GoneCase {
public:
    enum class Elsewhere { Deleted, Cancelled };
    ChallanOrderGone(Elsewhere elsewhere, bool modify) : m_elsewhere(elsewhere), m_modify(modify) {}
    void prepare(Fixture& f) override
    {
        seedChallans(f);
        m_dc = challan(QStringLiteral("1"));
        m_dc.poNo = QStringLiteral("PO-1");
        m_dc.shownOrder = sales::customerOrder(f.open(), m_dc.custId, m_dc.poNo, true);
        QVERIFY(m_dc.shownOrder);
        m_dc.poDate = m_dc.shownOrder->date;
        if (!m_modify)
            return;
        sales::DcWrite w(m_dc);
        const DocOutcome saved = saveDocument(f.open(), w, true, 0);
        QVERIFY2(saved.ok(), qPrintable(saved.text));
        m_key = saved.key;
        // Shown again: the order as the screen reads it for a saved challan; one more
        // piece typed on its line.
        m_dc.shownOrder = sales::customerOrder(f.open(), m_dc.custId, m_dc.poNo, false);
        QVERIFY(m_dc.shownOrder && !m_dc.shownOrder->cancelled);
        m_dc.lines[0].qty = Decimal(4);
    }
    void deleteElsewhere(QSqlDatabase other) override
    {
        QString why;
        if (m_elsewhere == Elsewhere::Cancelled)
            QVERIFY2(CustomerOrders(other).setCancelled(1, true, &why), qPrintable(why));
        else
            QCOMPARE(int(CustomerOrders(other).remove(1, &why)), int(OrderFamily::DeleteOutcome::Deleted));
    }
    DocOutcome save(Fixture& f) override
    {
        sales::DcWrite w(m_dc);
        return saveDocument(f.open(), w, !m_modify, m_key);
    }
    QStringList tables() const override { return challanTables; }
    QString refusal() const override
    {
        return m_elsewhere == Elsewhere::Cancelled ? orders::orderCancelledText(OrderKind::Customer, m_dc.poNo)
                                                   : orders::orderGoneText(OrderKind::Customer, m_dc.poNo);
    }

private:
    Elsewhere m_elsewhere;
    bool m_modify;
    int m_key = 0;
    sales::DcData m_dc;
};

// A new invoice in US dollars on challan 1; the other workstation deletes the day's
// rates of the dollar and then the currency.
class InvoiceCurrencyGone : public GoneCase {
public:
    void prepare(Fixture& f) override
    {
        seedChallans(f);
        sales::DcWrite w(challan(QStringLiteral("1")));
        const DocOutcome dc = saveDocument(f.open(), w, true, 0);
        QVERIFY2(dc.ok(), qPrintable(dc.text));
        bool ok = false;
        m_lines = sales::invoiceLines(f.open(), {dc.key}, false, &ok);
        QVERIFY(ok);
        for (sales::InvoiceLineRow& l : m_lines)
            l.rate = Decimal(20);
        m_header.invNo = QStringLiteral("INV-1");
        m_header.date = QDateTime(QDate(2026, 6, 22), QTime(0, 0));
        m_header.custId = 1;
        m_header.currId = 2;
        m_header.currName = QStringLiteral("US DOLLAR");
        m_header.todayVal = parseNumber(QStringLiteral("45.5"));
    }
    void deleteElsewhere(QSqlDatabase other) override
    {
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM CurrencyToday WHERE CurrId = 2")));
        deleteMaster(other, accountmasters::currencyDecl(), 2);
    }
    DocOutcome save(Fixture& f) override { return sales::saveInvoice(f.open(), m_header, m_lines, {}, false, 1); }
    QStringList tables() const override { return {"DcInv", "DcInvSub"}; }
    QString refusal() const override
    {
        return QStringLiteral("The currency US DOLLAR no longer exists: another workstation may have deleted it. Nothing was saved.");
    }

private:
    sales::InvoiceHeader m_header;
    QList<sales::InvoiceLineRow> m_lines;
};

inline QList<GoneRow> rows()
{
    return {
        {"quotation: customer", [] {
             return std::make_unique<OfferPartyGone>(offer::quoteKind(), PartyKind::Customer, offerdata::Customers::Acme,
                                                     offerdata::AcmeName, QStringLiteral("customer"));
         }},
        {"enquiry: vendor", [] {
             return std::make_unique<OfferPartyGone>(offer::enquiryKind(), PartyKind::Vendor, offerdata::Vendors::Steel,
                                                     offerdata::SteelName, QStringLiteral("vendor"));
         }},
        {"sales DC: customer order", [] {
             return std::make_unique<ChallanOrderGone>(ChallanOrderGone::Elsewhere::Deleted, false);
         }},
        {"sales DC: customer order cancelled", [] {
             return std::make_unique<ChallanOrderGone>(ChallanOrderGone::Elsewhere::Cancelled, false);
         }},
        {"sales DC modified: customer order cancelled", [] {
             return std::make_unique<ChallanOrderGone>(ChallanOrderGone::Elsewhere::Cancelled, true);
         }},
        {"sales invoice: currency", [] { return std::make_unique<InvoiceCurrencyGone>(); }},
    };
}

} // namespace velto::test::gone_sales
