#pragma once
// A customer, a vendor and the firm's settings row, for the export-unit details and
// papers. The clock stands at 15/06/2026 (financial year 2026-27).
#include "testsupport.h"

namespace velto::test::eou {

constexpr int Customer = 7;
constexpr int Vendor = 4;
inline const QString CustomerName = QStringLiteral("Nippon Exports");
inline const QString VendorName = QStringLiteral("Kaveri Castings");

inline void seedParties(Fixture& f)
{
    f.exec("INSERT INTO Customer (CustId, CustName, CustAddr) VALUES (?, ?, ?)",
           {Customer, CustomerName, QStringLiteral("Plot 4, EPZ\r\nChennai")});
    f.exec("INSERT INTO Vendor (VendorCode, VendorName, VendorAddr) VALUES (?, ?, ?)",
           {Vendor, VendorName, QStringLiteral("12 Foundry Road\r\nCoimbatore")});
    f.exec("INSERT INTO Misc (PrintHead, PrintShortAddr, MyCERegNo, Rng, Divi, commission, MyKST, MyCST, MyVATRegNo) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {QStringLiteral("VELTO TOOLS PVT LTD\r\n 14 Industrial Estate\r\n Peenya\r\n Bangalore 560058"),
            QStringLiteral("Velto Tools\r\n14 Industrial Estate\r\nPeenya\r\nBangalore"), QStringLiteral("AAACV1234E"),
            QStringLiteral("Peenya II"), QStringLiteral("Bangalore-III"), QStringLiteral("Bangalore-I"),
            QStringLiteral("KST-11"), QStringLiteral("CST-22"), QStringLiteral("TIN-33")});
}

// The fixture of a party's export-unit details: the customer, the vendor and the firm's row stored.
struct PartiesFixture : Fixture {
    PartiesFixture() { seedParties(*this); }
};

} // namespace velto::test::eou

#include "core/ui/handover.h"

namespace velto::test::eou {

constexpr int CustomerOrder = 21;
constexpr int PurchaseOrder = 31;

// An order as its screen shows it to the papers popup, of the party seedOrders gives it.
class FakeOrder : public handover::EouOrderSource {
public:
    explicit FakeOrder(int id) : id(id), partyKey(id == PurchaseOrder ? Vendor : Customer) {}
    int orderId() const override { return id; }
    QString partyName() const override { return party; }
    int partyId() const override { return partyKey; }
    QString orderNo() const override { return QStringLiteral("PO-77"); }
    QDate orderDate() const override { return QDate(2026, 5, 20); }
    QString currencyName() const override { return currency; }
    int currencyId() const override { return currId; }
    QList<Line> orderLines() const override { return lines; }

    int id;
    QString party;
    int partyKey;
    QString currency = QStringLiteral("Rupees");
    int currId = 1;
    QList<Line> lines;
};

// n order lines: quantity 2, rate 100, discount 10 (amount 180 each).
inline QList<handover::EouOrderSource::Line> orderLines(int n)
{
    QList<handover::EouOrderSource::Line> lines;
    for (int i = 1; i <= n; ++i)
        lines.append({QString::number(i), QStringLiteral("P-%1").arg(i), QStringLiteral("Flange %1").arg(i),
                      QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("Nos")});
    return lines;
}

// A customer's order and a purchase order of this year, and the user's full rights on both.
inline void seedOrders(Fixture& f)
{
    f.exec("INSERT INTO MfgPO (POId, PONo, PODateT, CustId) VALUES (?, 'PO-77', '2026-05-20 00:00:00', ?)",
           {CustomerOrder, Customer});
    f.exec("INSERT INTO PurchPO (POId, PONo, PODateT, VendorCode) VALUES (?, 'V-5', '2026-05-22 00:00:00', ?)",
           {PurchaseOrder, Vendor});
    f.exec("UPDATE UserRights SET mnuPurchPOout = 12, mnuMfgPOin = 12");
}

// The fixture of the papers against orders: both parties and both orders stored.
struct OrdersFixture : Fixture {
    OrdersFixture()
    {
        seedParties(*this);
        seedOrders(*this);
    }
};

} // namespace velto::test::eou
