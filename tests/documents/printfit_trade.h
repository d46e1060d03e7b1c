/*
 * Builds filled workbooks in memory and lists them as cases for a layout check. rows() is the
 * entry point: each row holds a name, a lambda that calls a builder, a page count and, where
 * needed, cuts or figures to allow for. A builder first completes a plain data struct, then opens
 * the template with templateBook, lets the document's fill function write into that book, and
 * returns it. The builders keep no state between calls, so a row can run alone or in any order.
 * Line texts come from nameOf and codeOf, so the line number decides how long they are.
 */
#pragma once
// The trade documents' prints for the fit test: invoices, challans, offers, orders,
// goods received notes, the export papers, the proforma invoice and the Annexure II,
// each filled through the print function its screen calls with the longest values.
#include "printcheck.h"
#include "printfitcase.h"

#include "core/platform/textnumber.h"
#include "documents/grnprint.h"
#include "documents/offerdoc.h"
#include "documents/offerprint.h"
#include "excise/eouorderprint.h"
#include "labour/dcoutgoingprint.h"
#include "labour/labinvoiceprint.h"
#include "purchase/enquiry.h"
#include "purchase/purchorderprint.h"
#include "sales/dcprint.h"
#include "sales/exportprint.h"
#include "sales/invoiceprint.h"
#include "sales/quote.h"
#include "subcontract/annexureprint.h"
#include "subcontract/dcsubconoutprint.h"
#include "subcontract/workorderprint.h"

namespace velto::test::printfit_trade {

namespace lv = velto::test::longest;

// A line's item: the first three lines name the item with the longest code and name
// the master takes; the further lines of a full page an item as most are named, for
// a page of long names only cannot hold the lines its layout gives it.
inline QString nameOf(int line) { return line <= 3 ? lv::itemName() : QStringLiteral("Crankshaft Forging, Machined"); }
inline QString codeOf(int line) { return line <= 3 ? lv::itemCode() : QStringLiteral("CF-2210-00"); }


// The tax invoice: three lines whose total comes to 1,08,41,645.12 with P&F and VAT.
inline print::Workbook taxInvoice(bool preFormat, int lines = 3)
{
    sales::InvoicePrint p;
    // The same flag goes into the data and picks the template below. The two must agree, because
    // the fill is told through p.preFormat which of the two layouts it is writing on.
    p.preFormat = preFormat;
    p.printHead = lv::printHead();
    p.ourTin = lv::tin();
    p.ourKst = lv::lst();
    p.ourCst = lv::cst();
    p.custName = lv::partyName();
    p.custAddr = lv::address();
    p.vendorCode = lv::partyCode();
    p.partyTin = lv::partyTin();
    p.partyKst = lv::partyLst();
    p.partyCst = lv::partyCst();
    p.invNo = QStringLiteral("1234 /26-27");
    p.invDate = QDate(2026, 12, 28);
    p.payTerm = QStringLiteral("45 days from the date of invoice");
    p.remarks = lv::remark();
    for (int i = 1; i <= lines; ++i) {
        p.lines.append({QStringLiteral("12%1:2%1/12/2026").arg(i), QStringLiteral("12%1").arg(i),
                        QDate(2026, 12, 20 + i), nameOf(i), QStringLiteral("GIR-4567"), QStringLiteral("Nos"),
                        QStringLiteral("PO-0456/26-27"), QDate(2026, 11, 15)});
        p.input.lines.append({parseNumber("1250.000"), parseNumber("2556.87"), parseNumber(i == 1 ? "2.5" : "0")});
    }
    // The first two are percentages as plain numbers (2 means 2 %), the next two are amounts. All
    // four are non-zero, so that none of these charges is left out of the figures under test.
    p.input.packForwardPercent = parseNumber("2");
    p.input.vat = parseNumber("12.5");
    p.input.otherCharges = parseNumber("1234.56");
    p.input.surcharge = parseNumber("987.65");
    print::Workbook wb = templateBook(preFormat ? "\\Xl\\MFGINVPRE.xlt" : "\\Xl\\mfgINV.xlt");
    // The 10 agrees with the line counts in rows(): a tax invoice of 10 lines is expected on one
    // page and one of 15 lines on two. A change here has to be matched by the page counts there.
    sales::fillInvoicePrint(wb, p, 10);
    return wb;
}

// Fills the delivery challan on plain paper or on the pre-printed form. As in taxInvoice,
// preFormat is both a field of the data and the choice of template, and everything in p is set
// before the fill reads it.
inline print::Workbook challan(bool preFormat, int lines = 3)
{
    sales::DcPrint p;
    p.preFormat = preFormat;
    p.printHead = lv::printHead();
    p.ourTin = lv::tin();
    p.ourKst = lv::lst();
    p.ourCst = lv::cst();
    p.custName = lv::partyName();
    p.custAddr = lv::address();
    p.vendorCode = lv::partyCode();
    p.partyTin = lv::partyTin();
    p.partyKst = lv::partyLst();
    p.partyCst = lv::partyCst();
    p.dcNo = QStringLiteral("1234 /26-27");
    p.dcDate = QDateTime(QDate(2026, 12, 28), QTime(10, 30));
    p.poNo = QStringLiteral("PO-0456/26-27");
    p.poDate = QDate(2026, 11, 15);
    p.transport = QStringLiteral("Lakshmi Roadways");
    p.vehicleNo = QStringLiteral("KA-02-AB-1234");
    // Three copies of the longest remark joined by line breaks, so the remark is tested for its
    // height as well as its width. preDcCuts names three remark cells for the pre-printed form;
    // changing the number of copies here would call for a look at that list.
    p.remark = lv::remark() + QStringLiteral("\r\n") + lv::remark() + QStringLiteral("\r\n") + lv::remark();
    for (int i = 1; i <= lines; ++i)
        p.lines.append({QString::number(i), nameOf(i), parseNumber("12345.678"), QStringLiteral("Nos"),
                        QStringLiteral("Returnable")});
    print::Workbook wb = templateBook(preFormat ? "\\Xl\\MfgDcPre.xlt" : "\\Xl\\MFGDC.xlt");
    // A full page is 12 lines here, which is why the full-page rows for this challan ask for
    // exactly 12 and still expect one page.
    sales::fillDcPrint(wb, p, 12);
    return wb;
}

// A quotation or an enquiry of three lines totalling 1,08,41,645.12.
inline print::Workbook offerPrint(const offer::OfferKind& kind, int lines = 3)
{
    // Quotation and enquiry share this data completely. Only the kind passed in tells them apart,
    // so a value added here reaches both prints.
    offer::OfferDoc d;
    d.partyId = 1;
    d.partyName = lv::partyName();
    d.kindAttn = lv::person();
    d.prefix = QStringLiteral("VPF/QTN/");
    d.number = QStringLiteral("1234");
    d.date = QDate(2026, 12, 28);
    d.refNo = QStringLiteral("ENQ-0456/26-27");
    d.refDate = QDate(2026, 12, 1);
    d.testCert = true;
    d.remark = lv::remark();
    d.body = QStringLiteral("1. Prices are ex-works Bangalore, packing and forwarding extra at 2 %\r\n"
                            "2. Taxes as applicable at the time of despatch\r\n"
                            "3. Delivery within six weeks from the receipt of your order");
    // A fixed text, not a sum of the lines: it stays the same whether the caller asks for 3, 9 or
    // 23 lines. The total's cell is thus tested with its longest value at every line count.
    d.total = lv::total();
    for (int i = 1; i <= lines; ++i)
        d.lines.append({QString::number(i), codeOf(i), nameOf(i), QStringLiteral("Nos"),
                        QStringLiteral("1250"), QStringLiteral("2891.11")});
    // The context holds what the document itself does not: the firm's own registration numbers,
    // the print heading, and the party's address and code. They are set directly, as the longest
    // values, instead of being looked up.
    offer::PrintContext ctx;
    ctx.printHead = lv::printHead();
    ctx.myVATRegNo = lv::tin();
    ctx.myKST = lv::lst();
    ctx.myCST = lv::cst();
    ctx.myCERegNo = lv::ceRegNo();
    ctx.rng = lv::partyExcise();
    ctx.divi = lv::partyExcise();
    ctx.commission = lv::partyExcise();
    ctx.partyAddr = lv::address();
    ctx.partyCode = lv::partyCode();
    // The template name comes from the same kind that is handed to the fill, so the book opened
    // and the layout written cannot drift apart.
    print::Workbook wb = templateBook(QString::fromLatin1(kind.printTemplate));
    offer::fillPrint(wb, kind, d, ctx);
    return wb;
}

// Always three lines, with no line-count parameter, yet rows() expects two pages from it where the
// other three-line prints expect one. Quantity, rate and the figure after it go in as texts, and
// unlike offerPrint no total is set here.
inline print::Workbook proforma()
{
    excise::ProformaPrintData d;
    d.in.custName = lv::partyName();
    d.in.orderNo = QStringLiteral("PO-0456/26-27");
    d.in.profInvNo = QStringLiteral("PI-1234/26-27");
    d.in.orderDate = QDate(2026, 11, 15);
    d.in.profInvDate = QDate(2026, 12, 28);
    for (int i = 1; i <= 3; ++i)
        d.in.lines.append({QString::number(i), codeOf(i), nameOf(i), QStringLiteral("1250"),
                           QStringLiteral("2891.11"), QStringLiteral("0"), QStringLiteral("Nos")});
    d.printHead = lv::printHead();
    d.printShortAddr = QStringLiteral("VELTO PRECISION FORGINGS PRIVATE LIMITED\r\nPeenya Industrial Area, Bangalore");
    d.ceRegNo = lv::ceRegNo();
    d.kst = lv::lst();
    d.cst = lv::cst();
    d.vat = lv::tin();
    // The same longest text serves all three fields, so each of their places on the paper is tried
    // at full length.
    d.rng = lv::partyExcise();
    d.divi = lv::partyExcise();
    d.commission = lv::partyExcise();
    d.custAddr = lv::address();
    d.tariffSubHead = QStringLiteral("7326 90 99");
    d.currName = QStringLiteral("RUPEES");
    d.currSub = QStringLiteral("PAISE");
    print::Workbook wb = templateBook("\\Xl\\ProfInvMfg.xlt");
    excise::fillProforma(wb, d);
    return wb;
}

// One set of data for the three export papers. It is rebuilt at every call, so each paper starts
// from the same values whatever was filled before it.
inline sales::ExportPrintData exportData()
{
    sales::ExportPrintData d;
    d.in.custId = 1;
    d.in.custName = lv::partyName();
    d.in.altCustId = 4;
    d.in.total = lv::total();
    d.in.invNoDt = QStringLiteral("EX-1234   28-12-2026");
    // Matched to the fields by position alone: entry k goes to p.text[k]. The order must follow
    // the export field indexes, and the list must have at least ExportFieldCount entries, since
    // the loop below runs to that count and not to the length of this array.
    const char* texts[] = {"India", "Germany", "By Road", "Bangalore",
                           "MV Maersk V.226W", "Chennai Port, India", "Hamburg, Germany", "Stuttgart, Germany"};
    for (int k = 0; k < sales::ExportFieldCount; ++k)
        d.in.p.text[k] = QLatin1String(texts[k]);
    d.in.p.gross = QStringLiteral("12345.678");
    d.in.p.nett = QStringLiteral("11234.567");
    // Two lines parted by a bare line feed, where the remarks and terms in the other builders use
    // carriage return and line feed.
    d.in.p.pkgDet = QStringLiteral("12 wooden cases of 1.2 x 0.8 x 0.9 m\nMarked VPF/HAMBURG/1-12");
    d.custAddr = lv::address();
    d.consignee[0] = QStringLiteral("Schwarzwald Maschinenbau und Antriebstechnik GmbH");
    d.consignee[1] = QStringLiteral("Industriestrasse 245, Gewerbegebiet Nord");
    d.consignee[2] = QStringLiteral("Halle 7, Tor 3, Postfach 12 34 56");
    d.consignee[3] = QStringLiteral("Stuttgart  Germany");
    d.areNo = QStringLiteral("ARE-0456");
    d.orderRefs = QStringLiteral("PO-0456/26-27 Dt. 15/11/2026");
    d.currency = {true, QStringLiteral("RUPEES"), QStringLiteral("PAISE"), QStringLiteral("Rs.")};
    for (int i = 1; i <= 3; ++i) {
        sales::ExportPrintLine l;
        // The amount is given as text and must be kept in step by hand with the quantity and rate
        // before it: 1250 x 2891.11 = 3613887.50.
        l.in = {11, QString::number(i), nameOf(i), QStringLiteral("1250"), QStringLiteral("2891.11"),
                QStringLiteral("3613887.50")};
        l.poNo = QStringLiteral("PO-0456/26-27");
        l.unit = QStringLiteral("Nos");
        l.rowRem = QStringLiteral("Case 1 to 4");
        // The line is stored twice: with its order number, unit and remark in d.lines, and its
        // plain input part in d.in.lines. Both appends belong in the same pass, so that the two
        // lists keep the same length and order.
        d.lines.append(l);
        d.in.lines.append(l.in);
    }
    return d;
}

// Takes the fill as a function pointer, so the three papers differ only in the template and
// function named in rows(). The caller must pair them correctly; nothing here checks that the
// function belongs to the template.
inline print::Workbook exportPaper(const char* tpl, void (*fill)(print::Workbook&, const sales::ExportPrintData&))
{
    print::Workbook wb = templateBook(QString::fromLatin1(tpl));
    fill(wb, exportData());
    return wb;
}

inline QList<orderprint::Line> orderLines(int n)
{
    QList<orderprint::Line> lines;
    for (int i = 1; i <= n; ++i)
        lines.append({QString::number(i), codeOf(i), nameOf(i), QStringLiteral("1250.000"), QStringLiteral("Nos"),
                      QStringLiteral("2891.11"), QStringLiteral("2.5"), QStringLiteral("28/02/2027")});
    return lines;
}

inline print::Workbook purchaseOrder(int lines = 3)
{
    PurchaseOrderPrint po;
    po.printHead = lv::printHead();
    po.myVat = lv::tin();
    po.myKst = lv::lst();
    po.myCst = lv::cst();
    po.myCe = lv::ceRegNo();
    po.vendorName = lv::partyName();
    po.vendorAddr = lv::address();
    po.kindAttn = lv::person();
    po.poNo = QStringLiteral("PO-1234/26-27");
    po.poDate = QStringLiteral("28/12/2026");
    po.costCentre = QStringLiteral("Forge Shop");
    po.quoteNo = QStringLiteral("QTN-0456/26-27");
    po.quoteDate = QStringLiteral("01/12/2026");
    po.prNo = QStringLiteral("PR/2026-27/0789");
    po.prDate = QStringLiteral("25/11/2026");
    po.currName = QStringLiteral("RUPEES");
    po.currSub = QStringLiteral("PAISE");
    po.symbol = QStringLiteral("Rs.");
    // The order's value is the longest total turned into a number. It is not worked out from the
    // lines, so it is the same for 3, 8 and 21 lines.
    po.value = parseNumber(lv::total());
    po.testCert = true;
    po.terms = QStringLiteral("1. Delivery within six weeks from the date of this order\r\n"
                              "2. Payment 45 days from the receipt of material\r\n3. Test certificate with every lot");
    po.lines = orderLines(lines);
    print::Workbook wb = templateBook(PurchaseOrderTemplate);
    fillPurchaseOrder(wb, po);
    return wb;
}

// Close to purchaseOrder and with the same lines, but the value goes in as text, without
// parseNumber, and the dates as QDate where the purchase order takes ready-made texts.
inline print::Workbook workOrder(int lines = 3)
{
    WorkOrderPrint wo;
    wo.printHead = lv::printHead();
    wo.myCe = lv::ceRegNo();
    wo.myVat = lv::tin();
    wo.myKst = lv::lst();
    wo.myCst = lv::cst();
    wo.suppName = lv::partyName();
    wo.suppAddr = lv::address();
    wo.suppVat = lv::partyTin();
    wo.suppCst = lv::partyCst();
    wo.kindAttn = lv::person();
    wo.woNo = QStringLiteral("WO-1234/26-27");
    wo.woDate = QDate(2026, 12, 28);
    wo.costCentre = QStringLiteral("Forge Shop");
    wo.quoteNo = QStringLiteral("QTN-0456/26-27");
    wo.quoteDate = QDate(2026, 12, 1);
    wo.value = lv::total();
    wo.terms = QStringLiteral("1. Return within 15 days\r\n2. Plating as per drawing\r\n3. Rejections at your cost");
    wo.lines = orderLines(lines);
    print::Workbook wb = templateBook(WorkOrderTemplate);
    fillWorkOrder(wb, wo);
    return wb;
}

// A vendor's GRN, or a sub-contractor's (dates as texts, amounts unrounded).
inline print::Workbook grn(bool supplier, int lines = 3)
{
    GrnPrintData d;
    d.printHead = lv::printHead();
    d.grnType = QStringLiteral("Against Purchase Order");
    d.vendorName = lv::partyName();
    d.vendorAddr = lv::address();
    d.grnNo = QStringLiteral("1234 /26-27");
    d.grnDate = QDate(2026, 12, 28);
    d.costCentre = QStringLiteral("Forge Shop");
    d.poNo = QStringLiteral("PO-1234/26-27");
    d.poDate = QDate(2026, 11, 15);
    d.dcNo = QStringLiteral("DC-0456/26-27");
    d.dcDate = QDate(2026, 12, 27);
    // Only the sub-contractor's note gets this reference number; the vendor's note leaves it
    // empty. The date on the next line is set for both.
    d.refDcNo = supplier ? QStringLiteral("1234 /26-27") : QString();
    d.refDcDate = QDate(2026, 12, 1);
    d.transport = QStringLiteral("Lakshmi Roadways");
    d.vehicleNo = QStringLiteral("KA-02-AB-1234");
    d.remark = lv::remark();
    // One flag drives both switches, the reference number above and the template below, so the two
    // kinds of note cannot be mixed by setting one of them alone.
    d.datesAsText = supplier;
    d.exactAmounts = supplier;
    for (int i = 1; i <= lines; ++i)
        d.lines.append({QString::number(i), codeOf(i), nameOf(i), QStringLiteral("Nos"), parseNumber("1250"),
                        parseNumber("1250"), QStringLiteral("1250.000"), parseNumber("2891.11")});
    print::Workbook wb = templateBook(supplier ? "\\Xl\\GRNSupplier.xlt" : "\\Xl\\GRNVendor.xlt");
    // 15 lines fill one page of either note: rows() expects one page for 15 lines and two for 20.
    fillGrnPrint(wb, d, 15);
    return wb;
}

// Kept apart from labourInvoiceBook so that labourInvoiceLongFigures can take the usual data and
// change the figures before the book is filled.
inline LabourInvoicePrint labourInvoiceData(int lines)
{
    LabourInvoicePrint p;
    p.printHead = lv::printHead();
    p.myVat = lv::tin();
    p.myKst = lv::lst();
    p.myCst = lv::cst();
    p.custAddr = lv::address();
    p.vendCode = lv::partyCode();
    p.partyVat = lv::partyTin();
    p.partyKst = lv::partyLst();
    p.partyCst = lv::partyCst();
    p.poRef = QStringLiteral("WO-0456/26-27");
    p.poDate = QDate(2026, 11, 15);
    p.custDcRef = QStringLiteral("DC-0456/26-27");
    p.custDcDate = QDate(2026, 12, 1);
    p.ourDc = QStringLiteral("1234 /26-27 Dt. 20/12/2026");
    p.custName = lv::partyName();
    p.invNo = QStringLiteral("1234 /26-27");
    p.invDate = QDateTime(QDate(2026, 12, 28), QTime(11, 0));
    p.payTerm = QStringLiteral("45 days from the date of invoice");
    p.remark = lv::remark();
    for (int i = 1; i <= lines; ++i) {
        p.lines.append({1, QStringLiteral("1234 /26-27:20/12/2026"), nameOf(i), QStringLiteral("1250.000"),
                        QStringLiteral("Nos"), QStringLiteral("2556.87"), i == 1 ? QStringLiteral("2.5") : QStringLiteral("0"),
                        i == 1 ? QStringLiteral("3116185.31") : QStringLiteral("3196087.50"), 4567});
        // The same quantity, rate and discount once more, as numbers. A change to one list has to
        // be made in the other, or the line texts and the figures worked out from p.input would
        // tell different stories.
        p.input.lines.append({parseNumber("1250.000"), parseNumber("2556.87"), parseNumber(i == 1 ? "2.5" : "0")});
    }
    p.input.packForwardPercent = parseNumber("2");
    p.input.vat = parseNumber("12.5");
    p.input.otherCharges = parseNumber("1234.56");
    return p;
}

// preFormat is used twice, for the template and as an argument of the fill, because
// LabourInvoicePrint is not given the flag here as the tax invoice's data is.
inline print::Workbook labourInvoiceBook(const LabourInvoicePrint& p, bool preFormat)
{
    print::Workbook wb = templateBook(preFormat ? "\\Xl\\LABINVPRE.xlt" : "\\Xl\\LABINV.xlt");
    fillLabourInvoicePrint(wb, p, 10, preFormat);
    return wb;
}

inline print::Workbook labourInvoice(bool preFormat, int lines = 3) { return labourInvoiceBook(labourInvoiceData(lines), preFormat); }

// The labour invoice whose figures the customer read cut: 40 Nos at 2,75,000.55 and
// 123456.78 Nos at 1,000.00, VAT at 5 %.
inline print::Workbook labourInvoiceLongFigures(bool preFormat)
{
    // Exactly two lines are asked for, as both are overwritten by index below. The heading, party
    // and dates stay as in the ordinary labour invoice.
    LabourInvoicePrint p = labourInvoiceData(2);
    // nameOf(4) is the ordinary short name, so this case tests the width of the figures and not
    // the wrapping of names. It is also why its pre-printed row in rows() needs no preInvoiceCuts.
    for (LabourInvoicePrint::Line& l : p.lines)
        l.particulars = nameOf(4);
    p.lines[0].qty = QStringLiteral("40.00");
    p.lines[0].rate = QStringLiteral("275000.55");
    p.lines[0].discount = QStringLiteral("0");
    p.lines[0].amount = QStringLiteral("11000022.00");
    p.lines[1].qty = QStringLiteral("123456.78");
    p.lines[1].rate = QStringLiteral("1000.00");
    p.lines[1].amount = QStringLiteral("123456780.00");
    // Replaces the whole list, since the numbers from labourInvoiceData belong to the old texts.
    // Each entry repeats its line's quantity and rate, with an empty Decimal where the text says
    // 0.
    p.input.lines = {{parseNumber("40"), parseNumber("275000.55"), Decimal()},
                     {parseNumber("123456.78"), parseNumber("1000"), Decimal()}};
    // Clears the charges set by labourInvoiceData, so that only the lines and the VAT count. The
    // two lines add up to 134456802.00, and 5 % of that is 6722840.10.
    p.input.packForwardPercent = Decimal();
    p.input.otherCharges = Decimal();
    p.input.vat = parseNumber("5");
    return labourInvoiceBook(p, preFormat);
}

// The labour counterpart of challan, with the same three-fold remark and 12 lines to a page. Here
// the quantities are texts, and the form is chosen by an argument of the fill instead of a field.
inline print::Workbook labourDc(bool preFormat, int lines = 3)
{
    OutwardDcPrint p;
    p.printHead = lv::printHead();
    p.custName = lv::partyName();
    p.custAddr = lv::address();
    p.vendCode = lv::partyCode();
    p.dcNo = QStringLiteral("1234 /26-27");
    p.dcDate = QDateTime(QDate(2026, 12, 28), QTime(10, 30));
    p.poNo = QStringLiteral("WO-0456/26-27");
    p.poDate = QDate(2026, 11, 15);
    // Set together with the order's number and date above; refDcKnown below goes with the other
    // reference in the same way.
    p.orderKnown = true;
    p.refDcNo = QStringLiteral("DC-0456/26-27");
    p.refDcDate = QDate(2026, 12, 1);
    p.refDcKnown = true;
    p.transport = QStringLiteral("Lakshmi Roadways");
    p.vehicleNo = QStringLiteral("KA-02-AB-1234");
    p.remark = lv::remark() + QStringLiteral("\r\n") + lv::remark() + QStringLiteral("\r\n") + lv::remark();
    p.myVat = lv::tin();
    p.myKst = lv::lst();
    p.myCst = lv::cst();
    p.partyVat = lv::partyTin();
    p.partyKst = lv::partyLst();
    p.partyCst = lv::partyCst();
    for (int i = 1; i <= lines; ++i)
        p.lines.append({QString::number(i), nameOf(i), QStringLiteral("12345.678"), QStringLiteral("Nos"),
                        QStringLiteral("Returnable"), QStringLiteral("DC-0456"),
                        QStringLiteral("01/12/26")});
    print::Workbook wb = templateBook(preFormat ? "\\Xl\\labdcPre.xlt" : "\\Xl\\labdc.xlt");
    fillOutwardDcPrint(wb, p, 12, preFormat);
    return wb;
}

inline print::Workbook subConDc(int lines = 3)
{
    SubConDcPrint p;
    p.printHead = lv::printHead();
    p.myVat = lv::tin();
    p.myKst = lv::lst();
    p.myCst = lv::cst();
    p.suppName = lv::partyName();
    p.suppAddr = lv::address();
    p.suppCode = lv::partyCode();
    p.suppVat = lv::partyTin();
    p.suppKst = lv::partyLst();
    p.suppCst = lv::partyCst();
    p.dcNo = QStringLiteral("1234 /26-27");
    p.dcDate = QDate(2026, 12, 28);
    p.poNo = QStringLiteral("WO-1234/26-27");
    p.poDate = QDate(2026, 11, 15);
    p.transport = QStringLiteral("Lakshmi Roadways");
    p.vehicleNo = QStringLiteral("KA-02-AB-1234");
    p.remark = lv::remark() + QStringLiteral("\r\n") + lv::remark() + QStringLiteral("\r\n") + lv::remark();
    // Each line names an item twice, each time with code, name, unit and quantity. Both halves get
    // the same texts, so on the first three lines the two name columns are at their longest side
    // by side.
    for (int i = 1; i <= lines; ++i)
        p.lines.append({QString::number(i), codeOf(i), nameOf(i), QStringLiteral("Nos"), QStringLiteral("1250.000"),
                        codeOf(i), nameOf(i), QStringLiteral("Nos"), QStringLiteral("1250.000")});
    print::Workbook wb = templateBook(SubConDcTemplate);
    fillSubConDcPrint(wb, p, 12);
    return wb;
}

// A form for a single consignment, so it has no list of lines and no line count. Its long texts
// are descriptions written out here, apart from the goods' name, the firm's registration number
// and the three excise offices.
inline print::Workbook annexure()
{
    AnnexurePrint p;
    p.ceRegNo = lv::ceRegNo();
    p.shortAddr = QStringLiteral("VELTO PRECISION FORGINGS PRIVATE LIMITED\r\nPeenya Industrial Area, Bangalore - 560 058");
    p.range = lv::partyExcise();
    p.division = lv::partyExcise();
    p.commissionerate = lv::partyExcise();
    p.data.annexNo = 1234;
    p.data.goodsDesc = lv::itemName();
    p.data.idMark = QStringLiteral("Heat number and part number punched on each piece");
    p.data.qty = QStringLiteral("12345.678 Nos");
    p.data.tariff = QStringLiteral("7326 90 99");
    p.data.estiVal = QStringLiteral("Rs. 1,08,41,645.12");
    p.data.debitEntry = QStringLiteral("RG 23A Part II Entry No. 1234 dated 28/12/2026");
    p.data.nature = QStringLiteral("Heat treatment (hardening and tempering) and shot blasting");
    p.data.place = QStringLiteral("Sri Venkateshwara Heat Treaters, Peenya 2nd Stage, Bangalore");
    p.data.duration = QStringLiteral("Within 180 days from the date of removal");
    p.dcDate = QDate(2026, 12, 28);
    print::Workbook wb = templateBook(AnnexureTemplate);
    fillAnnexurePrint(wb, p);
    return wb;
}

// Pre-printed stationery: the form's rows and boxes stand where the paper has them
// and do not grow; a long text fits inside its row or box in a smaller font, down to
// 7 points, wrapping where the place holds the lines. What still does not fit the
// form's fixed rows at 7 points, in the cells the longest values fill (the first
// three lines' and the remark's):
inline KnownCuts preInvoiceCuts()
{
    // The three cells belong to the first three lines, the ones nameOf gives the longest name.
    // Lines from 4 on are short, so the 15-line invoice uses this same list. A change to nameOf's
    // limit of 3 would change which cells belong here.
    return {"pre-printed form: the longest item name with its GIR number needs three lines at 7 pt in the "
            "form's particulars column, whose fixed row holds two",
            {"template!C19", "template!C20", "template!C21"}};
}
inline KnownCuts preDcCuts()
{
    return {"pre-printed form: a long remark line at 7 pt passes the end of the form's rows 40, 32 and 33, "
            "which hold one line",
            {"template!B40", "template!B32", "template!B33"}};
}
inline KnownCuts preLabDcCuts()
{
    return {"pre-printed form: the longest item name needs two lines at 7 pt in the form's fixed row, which "
            "holds one, and a long remark line at 7 pt passes the end of its row",
            {"template!B19", "template!B20", "template!B21", "template!B40", "template!B41", "template!B42"}};
}

// A rate per unit is not an amount of the document: its longest is a lakh and more,
// as a job charged at 2,75,000.55 a piece.
inline OtherFigures rates(const char* column)
{
    // The column letter is the caller's, since the rate stands in a different column on each
    // paper; the export invoice passes I.
    return {"a rate per unit", {QString::fromLatin1(column)}, QStringLiteral("1,23,456.79")};
}
// The goods received notes' rate column, 7 wide, holds a rate below a crore (a
// machine bought on a GRN) in 6 pt.
inline OtherFigures grnRates()
{
    return {"a rate per unit, below a crore in the note's narrow column", {QStringLiteral("K")},
            QStringLiteral("99,99,999.99")};
}

// Every builder call is wrapped in a lambda, so making this list opens no template; a book is
// built only when its row is run. The lambda also settles the builder's arguments, the form and
// the line count. An empty pair of braces before rates or grnRates holds the place of the known
// cuts, which come first.
inline QList<PrintFitRow> rows()
{
    return {
        {"fit-mfgINV", [] { return taxInvoice(false); }, 1},
        {"fit-MFGINVPRE", [] { return taxInvoice(true); }, 1, preInvoiceCuts()},
        {"fit-MFGDC", [] { return challan(false); }, 1},
        {"fit-MfgDcPre", [] { return challan(true); }, 1, preDcCuts()},
        {"fit-quote", [] { return offerPrint(offer::quoteKind()); }, 1},
        {"fit-Enquiry", [] { return offerPrint(offer::enquiryKind()); }, 1},
        {"fit-ProfInvMfg", [] { return proforma(); }, 2},
        {"fit-ExportInv", [] { return exportPaper(sales::ExportInvTemplate, sales::fillExportInvoice); }, 1, {}, rates("I")},
        {"fit-PackingList", [] { return exportPaper(sales::PackingListTemplate, sales::fillPackingList); }, 1},
        {"fit-ShippingBill", [] { return exportPaper(sales::ShippingBillTemplate, sales::fillShippingBill); }, 1},
        {"fit-PurchPo", [] { return purchaseOrder(); }, 1},
        {"fit-GRNSupplier", [] { return grn(true); }, 1, {}, grnRates()},
        {"fit-GRNVendor", [] { return grn(false); }, 1, {}, grnRates()},
        {"fit-LABINV", [] { return labourInvoice(false); }, 1},
        {"fit-LABINVPRE", [] { return labourInvoice(true); }, 1, preInvoiceCuts()},
        {"fit-LABINVPRE-long-figures", [] { return labourInvoiceLongFigures(true); }, 1},
        {"fit-LABINV-long-figures", [] { return labourInvoiceLongFigures(false); }, 1},
        {"fit-labdc", [] { return labourDc(false); }, 1},
        {"fit-labdcPre", [] { return labourDc(true); }, 1, preLabDcCuts()},
        {"fit-woPo", [] { return workOrder(); }, 1},
        {"fit-subcondc_out", [] { return subConDc(); }, 1},
        {"fit-annex", [] { return annexure(); }, 1},
        // Full pages: every line row taken, the first three lines with the longest
        // names (a page of them only cannot hold its lines), their rows grown.
        {"fit-MFGDC-12-lines", [] { return challan(false, 12); }, 1},
        {"fit-MfgDcPre-12-lines", [] { return challan(true, 12); }, 1, preDcCuts()},
        {"fit-GRNSupplier-15-lines", [] { return grn(true, 15); }, 1, {}, grnRates()},
        {"fit-GRNVendor-15-lines", [] { return grn(false, 15); }, 1, {}, grnRates()},
        {"fit-labdc-12-lines", [] { return labourDc(false, 12); }, 1},
        {"fit-labdcPre-12-lines", [] { return labourDc(true, 12); }, 1, preLabDcCuts()},
        {"fit-subcondc_out-12-lines", [] { return subConDc(12); }, 1},
        {"fit-mfgINV-10-lines", [] { return taxInvoice(false, 10); }, 1},
        {"fit-LABINV-10-lines", [] { return labourInvoice(false, 10); }, 1},
        {"fit-quote-9-lines", [] { return offerPrint(offer::quoteKind(), 9); }, 1},
        {"fit-PurchPo-8-lines", [] { return purchaseOrder(8); }, 1},
        {"fit-woPo-8-lines", [] { return workOrder(8); }, 1},
        // Several sheets: each page of a sheet copied from the first.
        {"fit-mfgINV-15-lines", [] { return taxInvoice(false, 15); }, 2},
        {"fit-MFGINVPRE-15-lines", [] { return taxInvoice(true, 15); }, 2, preInvoiceCuts()},
        {"fit-Enquiry-23-lines", [] { return offerPrint(offer::enquiryKind(), 23); }, 2},
        {"fit-PurchPo-21-lines", [] { return purchaseOrder(21); }, 2},
        {"fit-GRNVendor-20-lines", [] { return grn(false, 20); }, 2, {}, grnRates()},
    };
}

} // namespace velto::test::printfit_trade
