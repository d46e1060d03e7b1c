/*
 * Works out a supplier's invoice from plain values: PurchaseInvoiceTotal runs PurchaseLineAmount
 * over the lines, sums their amounts as rounded to paise, then adds insurance and the other
 * charges, which therefore bear no duty or tax.
 */
#include "purchase/purchinvoicecalc.h"

namespace velto {

// Goods of 1000.00 with 2 % packing, 10 % excise, no cesses and 5 % tax: packed 1020, duty 102,
// tax 56.10 on 1122, amount 1178.10.
PurchaseLineFigures PurchaseLineAmount(const PurchaseInvoiceLine& line, Decimal packForwardPercent)
{
    PurchaseLineFigures f;
    f.goods = discountedAmount(line.qty, line.rate, line.discount);
    f.packForward = percentOf(f.goods, packForwardPercent);
    const Decimal packed = f.goods + f.packForward;
    f.duty = percentOf(packed, line.excise);
    f.cessOnDuty = percentOf(f.duty, line.cessOnDuty);
    f.higherCess = percentOf(f.duty, line.higherCess);
    const Decimal beforeTax = packed + f.duty + f.cessOnDuty + f.higherCess;
    f.tax = percentOf(beforeTax, line.tax);
    f.amount = (beforeTax + f.tax).money();
    return f;
}

PurchaseInvoiceFigures PurchaseInvoiceTotal(const PurchaseInvoiceInput& in)
{
    PurchaseInvoiceFigures f;
    for (const PurchaseInvoiceLine& l : in.lines) {
        f.lines.append(PurchaseLineAmount(l, in.packForwardPercent));
        f.lineTotal += f.lines.last().amount;
        f.goods += f.lines.last().goods;
    }
    // Insurance covers the goods alone: before packing, duty and tax.
    f.insurance = percentOf(f.goods, in.insurancePercent);
    f.exact = f.lineTotal + f.insurance + in.otherCharges;
    f.total = in.roundOff ? RupeeRound(f.exact) : f.exact.money();
    f.inRupees = rupeeValue(f.total, in.rateOfTheDay);
    return f;
}

} // namespace velto
