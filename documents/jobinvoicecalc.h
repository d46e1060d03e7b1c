#pragma once
// The figures of a job-work invoice (the labour invoice and the sub-contractor's
// invoice) from its lines and charges: the total that Save stores as TotVal and
// Balance, and the amounts its print shows. Pure functions of plain values; no
// database. The line amounts are taken to paise; nothing else is rounded before the
// total, which is rounded to whole rupees when the firm rounds that kind of invoice,
// else to paise.
#include "core/platform/invoicemath.h"

#include <QList>

namespace velto {

struct JobInvoiceLine {
    Quantity qty;                // as billed (invoicedQty)
    Money rate;
    Decimal discount;            // percent of quantity x rate
};

struct JobInvoiceInput {
    QList<JobInvoiceLine> lines;
    Decimal packForwardPercent;  // of the goods value; counts when not 0 (the save refuses one below 0)
    Money packForwardRupees;     // counts when the percent does not
    Decimal vat;                 // percent
    Decimal serviceTax;          // percent
    Decimal cess;                // percent of the service tax
    Decimal higherCess;          // percent of the service tax on goods and packing
    Money otherCharges;          // rupees, added last and untaxed
    bool roundOff = false;
};

struct JobInvoiceFigures {
    QList<Money> lineAmounts;    // as the grid shows them, to paise
    Money goods;                 // their sum
    Decimal packForward;
    Decimal vat;                 // on goods and packing
    Decimal serviceTax;          // on goods, packing and VAT
    Decimal cess;                // on that service tax
    Decimal higherCess;          // on the service tax of goods and packing alone
    Decimal exact;               // the total before it is shown
    Money total;                 // TotVal and Balance
    Money roundOff;              // total - exact with round-off (negative when rounded down), else 0
    QString words;               // invoiceAmountWords(total)
    bool isValid() const { return total.isValid(); }
    QString refusal() const { return total.refusal(); }
};

JobInvoiceFigures ComputeJobInvoiceTotal(const JobInvoiceInput& in);

} // namespace velto
