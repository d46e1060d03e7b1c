/*
 * Writes its rows through seed into a Fixture the caller owns, and shares the constants and text
 * helpers with the tests, which can build the values they expect from code and name. The keys are
 * fixed, so seed should run once per database, before the code under test reads these tables.
 */
#pragma once
// A small data set for the quotation and enquiry tests: the firm's settings row,
// three customers (the third inactive), two vendors, a few units and thirty items
// P-001 .. P-030 (ItemId 1 .. 30, rate 10 x the number, unit Nos).
#include "testsupport.h"

namespace velto::test::offerdata {

struct Customers {
    static constexpr int Acme = 1, Bharat = 2, Deccan = 3;
};
struct Vendors {
    static constexpr int Steel = 1, Alloy = 2;
};
inline const QString AcmeName = QStringLiteral("Acme Engineering");
inline const QString BharatName = QStringLiteral("Bharat Forge & Co");
inline const QString DeccanName = QStringLiteral("Deccan Castings");
inline const QString SteelName = QStringLiteral("Steel Traders");
inline const QString AlloyName = QStringLiteral("Alloy Mart");
inline const QString PrintHead =
    QStringLiteral("KAVERI PRECISION WORKS\r\n12, Industrial Estate\r\nPeenya, Bengaluru 560058\r\nPh: 080-2839 1234");

// Pads to three digits, so 7 gives P-007 and text order matches number order up to 999.
inline QString code(int n) { return QStringLiteral("P-%1").arg(n, 3, 10, QLatin1Char('0')); }
// Not padded, so sorted as text Component 10 comes before Component 2, unlike the codes.
inline QString name(int n) { return QStringLiteral("Component %1").arg(n); }

// Opens its own transaction, and SQLite does not nest BEGIN, so the caller must not have one open.
// With withMisc false the settings row stays as it was.
inline void seed(Fixture& f, bool withMisc = true)
{
    f.exec(QStringLiteral("BEGIN"));  // one write instead of forty
    if (withMisc) {
        f.exec(QStringLiteral("DELETE FROM Misc"));
        // The DELETE above leaves this as the single settings row. PrefixQuote has a space on
        // either side and equals QT/ only once trimmed; PrefixEnq has none.
        f.exec(QStringLiteral("INSERT INTO Misc (PrintHead, MyVATRegNo, MyKST, MyCST, MyCERegNo, Rng, Divi, commission, "
                              "PrefixQuote, PrefixEnq) VALUES (?,?,?,?,?,?,?,?,?,?)"),
               {PrintHead, QStringLiteral("29AAB1234C"), QStringLiteral("KST-778"), QStringLiteral("CST-991"),
                QStringLiteral("CE-REG-12"), QStringLiteral("Range II"), QStringLiteral("Div 4"),
                QStringLiteral("Bangalore-I"), QStringLiteral(" QT/ "), QStringLiteral("ENQ/")});
    }
    const QString cust = QStringLiteral(
        "INSERT INTO Customer (CustId, CustName, CustAddr, vendcode, contact, Inactive) VALUES (?,?,?,?,?,?)");
    f.exec(cust, {Customers::Acme, AcmeName, QStringLiteral("Plot 7, Phase II\r\nHosur Road\r\nBengaluru 560100"),
                  QStringLiteral("V-4711"), QStringLiteral("Mr. Rao"), 0});
    // Here vendcode is a null QVariant, while the next customer has a null QString.
    f.exec(cust, {Customers::Bharat, BharatName, QStringLiteral("Survey 21\r\nPune 411018"), QVariant(), QString(), 0});
    f.exec(cust, {Customers::Deccan, DeccanName, QStringLiteral("Hyderabad"), QString(), QString(), 1});
    const QString vend = QStringLiteral(
        "INSERT INTO Vendor (VendorCode, VendorName, VendorAddr, custcode, contact, Inactive) VALUES (?,?,?,?,?,?)");
    f.exec(vend, {Vendors::Steel, SteelName, QStringLiteral("45, Metal Market\r\nChennai 600001"),
                  QStringLiteral("C-0042"), QStringLiteral("Mr. Iyer"), 0});
    f.exec(vend, {Vendors::Alloy, AlloyName, QStringLiteral("Mumbai"), QString(), QString(), 0});
    // OR IGNORE keeps a unit that already exists instead of failing on its key.
    for (const char* u : {"Nos", "Kg", "Mtr"})
        f.exec(QStringLiteral("INSERT OR IGNORE INTO Measurement (MeasureCode, MeasureName) VALUES (?, ?)"),
               {QString::fromLatin1(u), QString::fromLatin1(u)});
    for (int n = 1; n <= 30; ++n)
        f.exec(QStringLiteral("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (?,?,?,?,?,0)"),
               {n, code(n), name(n), QStringLiteral("Nos"), 10.0 * n});
    // Without this the rows would be rolled back when the connection closes.
    f.exec(QStringLiteral("COMMIT"));
}

} // namespace velto::test::offerdata
