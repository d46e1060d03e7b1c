// A line's discount prints as stored: 2.5 % shows "2.50%" beside the amount it was
// worked out with, on the tax invoice, the purchase order, the labour invoice and the
// sub-contract work order, plain and pre-printed; a whole 10 % shows "10.00%".
#include "../sales/printheading.h"
#include "core/platform/textnumber.h"
#include "labour/labinvoiceprint.h"
#include "printcheck.h"
#include "purchase/purchorderprint.h"
#include "sales/invoiceprint.h"
#include "subcontract/workorderprint.h"

#include <QtTest>

using namespace velto;

namespace {

// The workbook of one print with one line of 4 at 100 less `disc` %, and the cells
// of the line's discount and amount.
struct Filled {
    print::Workbook wb;
    // Cell addresses on the workbook's first sheet. They belong to the template each builder
    // picks, so moving a column in a template means changing them here.
    QString discCell, amountCell;
};

// Fills the tax invoice. `pre` sets the flag on the print data and also picks the template; both
// layouts are read at the same two cells.
Filled taxInvoice(bool pre, const QString& disc)
{
    sales::InvoicePrint p;
    p.preFormat = pre;
    test::fillPrintHeading(p);
    p.invNo = "5 /26-27";
    p.invDate = QDate(2026, 6, 20);
    p.lines.append({"DC1:11/06/2026", "DC1", QDate(2026, 6, 11), "Pin", "", "Nos", "PO1", QDate(2026, 6, 10)});
    // The numeric side of the line appended just above, as quantity, rate and discount; the two
    // lists hold one entry each for the same line.
    p.input.lines.append({parseNumber("4"), parseNumber("100"), parseNumber(disc)});
    Filled f{test::templateBook(pre ? "\\Xl\\MFGINVPRE.xlt" : "\\Xl\\mfgINV.xlt"), "G19", "H19"};
    sales::fillInvoicePrint(f.wb, p, 10);
    return f;
}

// The one line both orders print. It carries the discount as text and no amount, so the amount
// compared later has to come from the fill.
QList<orderprint::Line> orderLine(const QString& disc)
{
    return {{"1", "P-1", "Pin", "4", "Nos", "100", disc, "30/06/2026"}};
}

// The unnamed flag is ignored; it is there so that the signature fits the function table in the
// test.
Filled purchaseOrder(bool, const QString& disc)
{
    PurchaseOrderPrint po;
    po.printHead = "VELTO FORGINGS\r\nPune";
    po.vendorName = "Steel Co";
    po.poNo = "PO-1";
    po.poDate = "20/06/2026";
    po.currName = "RUPEES";
    po.currSub = "PAISE";
    // Not compared: the test reads only the line's two cells, so this total stays the same for
    // both discounts.
    po.value = Money(parseNumber("390"));
    po.lines = orderLine(disc);
    Filled f{test::templateBook(PurchaseOrderTemplate), "F17", "G17"};
    fillPurchaseOrder(f.wb, po);
    return f;
}

Filled workOrder(bool, const QString& disc)
{
    WorkOrderPrint wo;
    wo.printHead = "VELTO FORGINGS\r\nPune";
    wo.suppName = "Shaper Works";
    wo.woNo = "WO-1";
    wo.woDate = QDate(2026, 6, 20);
    wo.value = "390.00";
    wo.lines = orderLine(disc);
    Filled f{test::templateBook(WorkOrderTemplate), "F17", "G17"};
    fillWorkOrder(f.wb, wo);
    return f;
}

Filled labourInvoice(bool pre, const QString& disc)
{
    LabourInvoicePrint p;
    p.printHead = "VELTO FORGINGS\r\nPune";
    p.custName = "Acme Forge";
    p.invNo = "7 /26-27";
    p.invDate = QDateTime(QDate(2026, 7, 20), QTime(11, 0));
    // The amount goes in ready-made as text here: 400 * (100 - 2.5) / 100 gives "390.00", and a
    // discount of 10 gives "360.00".
    const QString amount = QString::number(400 * (100 - disc.toDouble()) / 100, 'f', 2);
    p.lines.append({1, "11:02/07/2026", "Pin", "4", "Nos", "100", disc, amount, 0});
    p.input.lines.append({parseNumber("4"), parseNumber("100"), parseNumber(disc)});
    Filled f{test::templateBook(pre ? "\\Xl\\LABINVPRE.xlt" : "\\Xl\\LABINV.xlt"), "F19", "G19"};
    fillLabourInvoicePrint(f.wb, p, 10, pre);
    return f;
}

} // namespace

class TstDiscountPrint : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this first and calls discountAsStored once per row. Four kinds with two
    // layouts, less the two pre-printed orders, make six prints; two discounts each make 12 rows.
    void discountAsStored_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pre");
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("amount");
        const char* names[] = {"tax invoice", "purchase order", "work order", "labour invoice"};
        for (int k = 0; k < 4; ++k)
            for (bool pre : {false, true}) {
                if (pre && (k == 1 || k == 2))
                    continue;  // the orders have no pre-printed layout
                // The row name also ends up in the PDF's file name, so it must differ for each row
                // or one page would overwrite another.
                const QString name = QString::fromLatin1(names[k]) + (pre ? " pre-printed" : "");
                QTest::newRow(qPrintable(name + " 2.5")) << k << pre << "2.5" << "2.50%" << 390.0;
                QTest::newRow(qPrintable(name + " 10")) << k << pre << "10" << "10.00%" << 360.0;
            }
    }

    void discountAsStored()
    {
        QFETCH(int, kind);
        QFETCH(bool, pre);
        QFETCH(QString, disc);
        QFETCH(QString, shown);
        QFETCH(double, amount);
        // Indexed by the row's `kind`, so the order must match `names` in the data function.
        Filled (*const kinds[])(bool, const QString&) = {taxInvoice, purchaseOrder, workOrder, labourInvoice};
        const Filled f = kinds[kind](pre, disc);
        const print::Sheet& s = *f.wb.sheet(0);
        // Compared as text, because the two decimals and the percent sign are what is being
        // checked; a numeric comparison would let "2.5%" pass.
        QCOMPARE(s.text(f.discCell), shown);
        // The amount beside it is the one worked out with the stored discount.
        QCOMPARE(parseNumber(s.text(f.amountCell).remove(QLatin1Char(','))), parseNumber(QString::number(amount)));
        // The page, for a look.
        test::savePrintPdf(f.wb, QStringLiteral("discount-%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')), 1);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstDiscountPrint)
#include "tst_discountprint.moc"
