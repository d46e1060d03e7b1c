/*
 * Works out an invoice twice from one InvoiceInput: once for the total that is stored, once for
 * the figures on paper. Both add up the discounted lines, then packing and forwarding, then at
 * most one sales tax, then the untaxed surcharge and other charges. They share chargedTax and
 * packForwardOn, so the choice of tax and the packing rule stay the same in both; a change to
 * either rule belongs in those helpers.
 */
#include "sales/invoicecalc.h"

namespace velto {

namespace {

// An invalid rate counts as not set; a negative one counts as set, since only zero is ruled out.
bool isSet(Decimal rate) { return rate.isValid() && !rate.isZero(); }

SalesTax chargedTax(const InvoiceInput& in)
{
    if (isSet(in.cst)) return SalesTax::Cst;
    if (isSet(in.lst)) return SalesTax::Lst;
    if (isSet(in.vat)) return SalesTax::Vat;
    return SalesTax::None;
}

// A percent above 0 wins over the rupees: goods of 1000 with 2 percent and Rs. 50 both typed give
// 20, not 50.
Decimal packForwardOn(Decimal goods, const InvoiceInput& in)
{
    return in.packForwardPercent > Decimal() ? percentOf(goods, in.packForwardPercent) : in.packForwardRupees;
}

} // namespace

InvoiceFigures ComputeInvoiceTotal(const InvoiceInput& in)
{
    InvoiceFigures f;
    for (const InvoiceLine& l : in.lines) {
        f.lineAmounts.append(discountedAmount(l.qty, l.rate, l.discount));
        f.goods += f.lineAmounts.last();
    }
    f.tax = chargedTax(in);
    Decimal t = f.goods;

    // Goods of 1000 with packing of 2 percent, excise of 10, cesses of 2 and 1 and VAT of 4:
    // packing 20, duty 102, cesses 2 (from 2.04) and 1 (from 1.02), so t is 1125, the VAT 45 and t
    // ends at 1170.
    if (isSet(in.excise)) {
        // Every figure added to an excise invoice is whole rupees.
        f.packForward = RupeeRound(packForwardOn(t, in));
        t += f.packForward;
        const Decimal exactDuty = percentOf(t, in.excise);
        f.duty = RupeeRound(exactDuty);
        f.cessOnDuty = RupeeRound(percentOf(f.duty, in.cessOnDuty));
        // The higher-education cess is worked on the duty before it was rounded.
        f.higherCess = RupeeRound(percentOf(exactDuty, in.higherCess));
        t += f.duty + f.cessOnDuty + f.higherCess;
        switch (f.tax) {
        case SalesTax::Cst: f.taxAmount = RupeeRound(percentOf(t, in.cst)); break;
        // The LST goes into t by itself, and its cess is taken on the LST alone; taxAmount then
        // holds just the cess.
        case SalesTax::Lst:
            f.lstAmount = RupeeRound(percentOf(t, in.lst));
            t += f.lstAmount;
            f.taxAmount = RupeeRound(percentOf(f.lstAmount, in.cessOnLst));
            break;
        case SalesTax::Vat: f.taxAmount = RupeeRound(percentOf(t, in.vat)); break;
        case SalesTax::None: break;
        }
        t += f.taxAmount;
    } else {
        f.packForward = packForwardOn(t, in);
        t += f.packForward;
        switch (f.tax) {
        case SalesTax::Cst: f.taxAmount = percentOf(t, in.cst); break;
        case SalesTax::Lst:
            f.lstAmount = percentOf(t, in.lst);
            t += f.lstAmount;
            f.taxAmount = percentOf(f.lstAmount, in.cessOnLst);
            break;
        case SalesTax::Vat: f.taxAmount = percentOf(t, in.vat); break;
        case SalesTax::None: break;
        }
        t += f.taxAmount;
    }

    f.exact = t + in.surcharge + in.otherCharges;
    f.total = in.roundOff ? RupeeRound(f.exact) : f.exact.money();
    // Signed: an exact 1234.60 gives a total of 1235 and 0.40 here, while 1234.30 gives 1234 and
    // -0.30.
    f.roundOff = in.roundOff ? (f.total - f.exact).money() : Money();
    f.inRupees = rupeeValue(f.total, in.rateOfTheDay);
    return f;
}

InvoicePrintFigures invoicePrintFigures(const InvoiceInput& in)
{
    InvoicePrintFigures p;
    for (const InvoiceLine& l : in.lines)
        p.goods += discountedAmount(l.qty, l.rate, l.discount);
    p.packForward = packForwardOn(p.goods, in);
    const Decimal t = p.goods + p.packForward;
    // The print charges the tax the total charges: LST, when that is the one, is
    // not printed, and a VAT rate standing beside a CST rate is not charged.
    switch (chargedTax(in)) {
    case SalesTax::Cst: p.cstAmount = percentOf(t, in.cst); break;
    case SalesTax::Vat: p.vatAmount = percentOf(t, in.vat); break;
    case SalesTax::Lst:
    case SalesTax::None: break;
    }
    p.exact = t + p.vatAmount + p.cstAmount + in.surcharge + in.otherCharges;
    p.total = in.roundOff ? RupeeRound(p.exact) : p.exact.money();
    p.roundOff = in.roundOff ? (p.total - p.exact).money() : Money();
    p.words = invoiceAmountWords(p.total);
    return p;
}

} // namespace velto
