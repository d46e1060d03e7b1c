#pragma once
// The excise tests' data: the company row with its excise details, customers with a
// consignee, items with tariff sub-heads, a sales invoice "INV-7" over two challans
// (11 and 12, whose lines share SlNo 1 with different items) and a labour invoice
// "LI-3" on DC 21; fake invoice screens of both kinds reading from plain values.
#include "core/platform/appstate.h"
#include "core/print/printdoc.h"
#include "core/print/printrender.h"
#include "core/print/printtemplate.h"
#include "core/ui/handover.h"
#include "testsupport.h"
#include "printcheck.h"
#include "shownasread.h"

#include <QtTest>

namespace velto::test::excisedata {

using velto::test::templateBook;

inline void seed(Fixture& f)
{
    f.exec("INSERT INTO Misc (PrintHead, PrintShortAddr, Rng, Divi, Commission, MyCERegNo, MyVATRegNo, MyCST, MyKST, "
           "AcctCircle, InvoicePrintHeader) VALUES ('Velto Tools Pvt Ltd\r\nPlot 9, Peenya\r\nBangalore 560058', "
           "'Velto Tools\r\nPlot 9, Peenya\r\nBangalore\r\nKarnataka', 'R-II', 'Div-3', 'Bangalore-I', 'ECC-99', 'TIN-99', "
           "'CST-99', 'KST-99', 'LVO-20', '1|3')");
    f.exec("INSERT INTO Customer (CustId, CustName, CustAddr, vendcode, CERegNo, RNG, Divi, Commission, VATRegNo, CSTNo, "
           "Inactive) VALUES (1, 'Acme Forge', 'Plot 4\r\nPeenya\r\nBangalore\r\nKA', 'V-17', 'CE-1', 'R-1', 'D-1', 'C-1', "
           "'VAT-1', 'CST-1', 0), (2, 'Bharat Gears', 'Hosur', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0)");
    f.exec("INSERT INTO CustomerIndirect (CustId, AltCustId, AltCustName, AltCustAddr1, AltCustAddr2, City, Country, "
           "VATRegNo, CERegNo) VALUES (1, 4, 'Acme Stores', 'Gate 2', 'Yard 3', 'Mysore', 'India', 'VAT-4', 'CE-4')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, TariffSubHead, Hide) VALUES "
           "(1, 'P-100', 'Pin 10mm', 'Nos', 12.5, '7318.15', 0), (2, 'S-200', 'Shaft', 'Kg', 100, '8483.10', 0), "
           "(3, 'N-300', 'Nut', 'Nos', NULL, '7318.16', 0)");
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, Transport, VehicleNo, "
           "AltCustId, InvNo, InvDateT) VALUES "
           "(11, 1, 'DC-11', '01/06/2026', '2026-06-01 09:00:00', 'PO-1', '25/05/2026', '2026-05-25 00:00:00', 'Lorry', "
           "'KA-01-1', 4, 'INV-7', '2026-06-10 00:00:00'), "
           "(12, 1, 'DC-12', '02/06/2026', '2026-06-02 09:00:00', 'PO-1', '25/05/2026', '2026-05-25 00:00:00', 'Van', "
           "'KA-01-2', 4, 'INV-7', '2026-06-10 00:00:00'), "
           "(13, 2, 'DC-13', '03/06/2026', '2026-06-03 09:00:00', '-', NULL, NULL, ' ', ' ', NULL, NULL, NULL)");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (11, 1, 1, 10), (11, 2, 2, 5), (12, 1, 2, 3)");
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT, PONo, Transport, VehicleNo, InvNo, InvDateT) "
           "VALUES (21, 1, 'LDC-21', '05/06/2026', '2026-06-05 09:00:00', 'WO-1', 'Tempo', 'KA-05-5', 'LI-3', "
           "'2026-06-12 00:00:00')");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty) VALUES (21, 1, 3, 100)");
}

// The fixture with the excise tests' invoices and masters stored (seed).
struct SeededFixture : Fixture {
    SeededFixture() { seed(*this); }
};

// The sales invoice screen as the popups read it.
class FakeSalesInvoice : public handover::ExportInvoiceSource {
public:
    QString invoiceNo() const override { return QStringLiteral("INV-7"); }
    QDate invoiceDate() const override { return QDate(2026, 6, 10); }
    QList<int> invoiceRowIds() const override { return rows; }
    int customerId() const override { return 1; }
    QString customerName() const override { return customer; }
    int altCustomerId() const override { return altCust; }
    QString totalValue() const override { return QString(); }
    int shownRowId() const override { return shown; }
    QList<Line> invoiceLines() const override { return lines; }
    Charges invoiceCharges() const override { return charges; }
    ShownInvoice shownInvoice() const override { return read.get(shown, rows); }

    ShownAsRead read{SalesChallanRows};
    QList<int> rows{11, 12};
    int shown = 12;
    int altCust = 4;
    QString customer = QStringLiteral("Acme Forge");
    QList<Line> lines{{11, "1", "Pin 10mm", "10", "50", "100.00", "0"},
                      {11, "2", "Shaft", "5", "100", "450.00", "10"},
                      {12, "1", "Shaft", "3", "150", "450.00", "0"}};
    Charges charges{"", "", "16", "2", "1", "12.5", "", "", "", "", "", "30 days"};
};

// The labour invoice screen as the popups read it.
class FakeLabourInvoice : public handover::LabourInvoiceSource {
public:
    int invoiceDcId() const override { return 21; }
    QString invoiceNo() const override { return QStringLiteral("LI-3"); }
    QDate invoiceDate() const override { return QDate(2026, 6, 12); }
    QString invoiceCustomer() const override { return QStringLiteral("Acme Forge"); }
    Charges invoiceCharges() const override { return charges; }
    QList<Line> invoiceLines() const override { return {{"1", "Nut plating", "100", "2", "0", "200.00", 21}}; }
    ShownInvoice shownInvoice() const override { return read.get(21, {21}); }

    ShownAsRead read{LabourDcRows};

    Charges charges{"", "", "4", "10", "2", "1", "", ""};
};

// A cell as one text: numbers in their shortest form, dates as dd/MM/yyyy.
inline QString cell(const print::Sheet& s, const QString& a1)
{
    const QVariant v = s.value(a1);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return Decimal::fromVariant(v).toPlainString();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// Renders a filled print to build/screenshots/<name>.pdf and its first page to
// <name>.png, to look at.
inline void saveRendered(const print::Workbook& wb, const QString& name)
{
    const print::PageRenderer r(wb);
    savePrintPdf(r, name + QStringLiteral(".pdf"));
    savePrintPage(r, 0, 110, name + QStringLiteral(".png"));
}

} // namespace velto::test::excisedata
