#include "documents/jobinvoicecalc.h"

namespace velto {

JobInvoiceFigures ComputeJobInvoiceTotal(const JobInvoiceInput& in)
{
    JobInvoiceFigures f;
    for (const JobInvoiceLine& l : in.lines) {
        f.lineAmounts.append(discountedAmount(l.qty, l.rate, l.discount));
        f.goods += f.lineAmounts.last();
    }
    // A percent stored below 0 counts as shown, so the total agrees with the boxes
    // until the save refuses it.
    f.packForward = !in.packForwardPercent.isZero() ? percentOf(f.goods, in.packForwardPercent)
                                                    : Decimal(in.packForwardRupees);
    const Decimal packed = f.goods + f.packForward;
    f.vat = percentOf(packed, in.vat);
    f.serviceTax = percentOf(packed + f.vat, in.serviceTax);
    f.cess = percentOf(f.serviceTax, in.cess);
    // The higher-education cess is worked from the amount before VAT.
    f.higherCess = percentOf(percentOf(packed, in.serviceTax), in.higherCess);
    f.exact = packed + f.vat + f.serviceTax + f.cess + f.higherCess + in.otherCharges;
    f.total = in.roundOff ? RupeeRound(f.exact) : f.exact.money();
    f.roundOff = in.roundOff ? (f.total - f.exact).money() : Money();
    f.words = invoiceAmountWords(f.total);
    return f;
}

} // namespace velto
