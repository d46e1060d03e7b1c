#pragma once
// The supplier's invoice figures from its accepted lines and its charges: every
// line's amount and the total that Save stores as TotVal and Balance. Pure functions
// of plain values; no database. The line amounts are never stored: they are worked
// out again from the stored rates whenever the invoice is shown.
#include "core/platform/invoicemath.h"

#include <QList>

namespace velto {

struct PurchaseInvoiceLine {
    Quantity qty;                // the accepted quantity, to two decimals
    Money rate;
    Decimal discount;            // percent of quantity x rate
    Decimal excise;              // percent
    Decimal cessOnDuty;          // percent of the duty
    Decimal higherCess;          // percent of the duty
    Decimal tax;                 // VAT or CST percent
};

struct PurchaseLineFigures {
    Money goods;                 // quantity x rate less the discount, to paise
    Decimal packForward;         // on the goods value
    Decimal duty;                // on goods and packing
    Decimal cessOnDuty;
    Decimal higherCess;
    Decimal tax;                 // on goods, packing, duty and cesses
    Money amount;                // the line's amount, to paise
};

// A line's amount, in five steps: goods value; packing and forwarding (the invoice's
// one percentage) on it; the duty on both; its two cesses on the duty; the tax on all.
PurchaseLineFigures PurchaseLineAmount(const PurchaseInvoiceLine& line, Decimal packForwardPercent);

struct PurchaseInvoiceInput {
    QList<PurchaseInvoiceLine> lines;
    Decimal packForwardPercent;
    Decimal insurancePercent;    // of the goods values alone
    Money otherCharges;          // added last, untaxed
    bool roundOff = false;       // the firm rounds purchase invoices to whole rupees
    Decimal rateOfTheDay = 1;    // rupees per unit of the invoice's currency
};

struct PurchaseInvoiceFigures {
    QList<PurchaseLineFigures> lines;
    Money lineTotal;             // the sum of the line amounts
    Money goods;                 // the sum of the goods values
    Decimal insurance;
    Decimal exact;               // the total before it is shown
    Money total;                 // TotVal and Balance: whole rupees with round-off, else to paise
    RupeeValue inRupees;         // TodayVal and the total's value in rupees
    bool isValid() const { return total.isValid() && inRupees.rupees.isValid(); }
    QString refusal() const { return Decimal::firstRefusal({total, inRupees.rupees}); }
};

PurchaseInvoiceFigures PurchaseInvoiceTotal(const PurchaseInvoiceInput& in);

} // namespace velto
