#pragma once
// Stored documents of many lines, to be shown on their screens by a browse: line 1 of
// each is 123456.78 of item 1 (a bolt of a long name) at 10,00,000.00, every further
// line 4000 of item 2 (a pin) at 1500.00. The bills stand on one challan, DC or GRN of
// their own.
#include "mastersfixture.h"

#include <QStringList>

namespace velto::test::storedlines {

// The items the documents name: item 1 a bolt with a long name, item 2 a pin.
inline void items(MastersFixture& f)
{
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES "
           "(1, 'HX-2045-B', 'Hex bolt M20 x 150 zinc plated, grade 8.8', 'Nos', 5, 0), "
           "(2, 'P-100', 'Pin 10 mm', 'Nos', 5, 0)");
}

// The same over items 1 and 2 of a year that has them already.
inline void itemsRenamed(MastersFixture& f)
{
    f.exec("UPDATE Item SET ItemCode = 'HX-2045-B', ItemName = 'Hex bolt M20 x 150 zinc plated, grade 8.8', "
           "MeasureUnit = 'Nos' WHERE ItemId = 1");
    f.exec("UPDATE Item SET ItemCode = 'P-100', ItemName = 'Pin 10 mm', MeasureUnit = 'Nos' WHERE ItemId = 2");
}

// The lines' rows: `first` for line 1, `other` for each further line, their "%1" the line's
// number.
inline QString lineRows(int lines, const QString& first, const QString& other)
{
    QStringList rows{first};
    for (int line = 2; line <= lines; ++line)
        rows << other.arg(line);
    return rows.join(QStringLiteral(", "));
}

inline void taxInvoice(MastersFixture& f, int lines)
{
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo, InvNo, InvDate, InvDateT, TotVal, Balance) "
           "VALUES (1, ?, 'DC-1', '10/06/2026', '2026-06-10 09:00:00', ' ', '1', '12/06/2026', '2026-06-12 10:00:00', "
           "123462456780, 123462456780)",
           {masters::Customers::Acme});
    f.exec("INSERT INTO ProductS (ProdId, ProdName, ItemId) VALUES (1, 'Hex bolt HX-2045-B, zinc plated', 1), (2, 'Pin', 2)");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ProductId, ItemId, Qty, RejQty, RewQty, Rate, Discount, DcRowRem) VALUES "
           + lineRows(lines, "(1, 1, 1, 1, 123456.78, 0, 0, 1000000, 0, ' ')", "(1, %1, 2, 2, 4000, 0, 0, 1500, 0, ' ')"));
}

inline void labourInvoice(MastersFixture& f, int lines)
{
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT, InvNo, InvDate, InvDateT, TotVal, Balance) "
           "VALUES (1, ?, 'O-1', '10/06/2026', '2026-06-10 09:00:00', '1', '12/06/2026', '2026-06-12 10:00:00', "
           "123462456780, 123462456780)",
           {masters::Customers::Acme});
    f.exec("INSERT INTO ProductL (ProdId, ProdName, ItemId) VALUES (1, 'Zinc plating of HX-2045-B', 1), (2, 'Pin', 2)");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ProductId, ItemId, Qty, RejQty, RewQty, Rate, Discount, DcRowRem) "
           "VALUES " + lineRows(lines, "(1, 1, 1, 1, 123456.78, 0, 0, 1000000, 0, ' ')", "(1, %1, 2, 2, 4000, 0, 0, 1500, 0, ' ')"));
}

inline void subContractorsBill(MastersFixture& f, int lines)
{
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, PONo, SCNSubConId, StoreAddId, AnyOtherChrg, InvNo, "
           "InvDate, InvDateT, TotVal, Balance, Credit, TDS) VALUES (1, ?, 'G-1', ' ', 1, 0, 0, '1', '12/06/2026', "
           "'2026-06-12 10:00:00', 123462456780, 123462456780, 0, 0)",
           {masters::Suppliers::Precision});
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty, AccpQty, DcRowRem, Rate, Discount) VALUES "
           + lineRows(lines, "(1, 1, 1, 123456.78, 123456.78, ' ', 1000000, 0)", "(1, %1, 2, 4000, 4000, ' ', 1500, 0)"));
}

inline void suppliersInvoice(MastersFixture& f, int lines)
{
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, DcNo, PONo, SCNPurchId, InvNo, InvDate, InvDateT, TotVal, Balance) "
           "VALUES (1, ?, 'DC-1', ' ', 1, '1', '12/06/2026', '2026-06-12 10:00:00', 123462456780, 123462456780)",
           {masters::Vendors::Steel});
    f.exec("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, Qty, AccpQty, Rate, Discount, Excise, cessOnED, HighCessOnED, "
           "Taxes) VALUES " + lineRows(lines, "(1, 1, 1, 123456.78, 123456.78, 1000000, 0, 0, 0, 0, 0)",
                                       "(1, %1, 2, 4000, 4000, 1500, 0, 0, 0, 0, 0)"));
}

inline void customerOrder(MastersFixture& f, int lines)
{
    f.exec("INSERT INTO MfgPO (POId, CustId, PONo, PODate, PODateT, IsOpenPO, POTally, cancl, CostCntrId) "
           "VALUES (1, ?, 'KA/PO/1', '10/06/2026', '2026-06-10 00:00:00', 0, 0, 0, ?)",
           {masters::Customers::Acme, masters::CostCentres::General});
    f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, Qty, QtyToSend, Rate, Discount) VALUES "
           + lineRows(lines, "(1, 1, 1, 123456.78, 123456.78, 1000000, 0)", "(1, %1, 2, 4000, 4000, 1500, 0)"));
}

} // namespace velto::test::storedlines
