#pragma once
// The tax invoice's figures from its lines and its charge and tax fields: the total
// the screen shows and Save stores as TotVal and Balance, and the figures its print
// shows. Pure functions of plain values; no database.
//
// With an excise duty the duty, its cesses, the packing and forwarding and the sales
// tax are each rounded to whole rupees (RupeeRound) where they are added; without it
// nothing is rounded before the total. Only one sales tax is charged, the first that
// holds a rate of CST, LST (with its cess), VAT.
#include "core/platform/invoicemath.h"

#include <QList>

namespace velto {

struct InvoiceLine {
    Quantity qty;          // as billed (invoicedQty)
    Money rate;
    Decimal discount;      // percent of quantity x rate
};

struct InvoiceInput {
    QList<InvoiceLine> lines;
    Decimal packForwardPercent;  // of the line total; counts when above 0
    Money packForwardRupees;     // counts when the percent does not
    Decimal excise;              // percent
    Decimal cessOnDuty;          // percent of the duty
    Decimal higherCess;          // percent of the duty
    Decimal cst;                 // percent
    Decimal lst;                 // percent
    Decimal cessOnLst;           // percent of the LST amount
    Decimal vat;                 // percent
    Money surcharge;             // rupees, after the tax and untaxed
    Money otherCharges;          // rupees, likewise
    bool roundOff = false;       // the firm rounds sales invoices to whole rupees
    Decimal rateOfTheDay = 1;    // rupees per unit of the invoice's currency
};

enum class SalesTax { None, Cst, Lst, Vat };

struct InvoiceFigures {
    QList<Money> lineAmounts;    // as the grid shows them, to paise
    Money goods;                 // their sum
    Decimal packForward;
    Decimal duty;                // excise duty and its two cesses (0 without excise)
    Decimal cessOnDuty;
    Decimal higherCess;
    SalesTax tax = SalesTax::None;
    Decimal lstAmount;           // the LST (with SalesTax::Lst)
    Decimal taxAmount;           // the CST or VAT, or the cess on the LST
    Decimal exact;               // the total before it is shown
    Money total;                 // TotVal and Balance: whole rupees with round-off, else to paise
    Money roundOff;              // total - exact with round-off, else 0
    RupeeValue inRupees;         // TodayVal and the total's value in rupees
    // Valid unless a figure left the decimal range; then this says why.
    bool isValid() const { return total.isValid() && inRupees.rupees.isValid(); }
    QString refusal() const { return Decimal::firstRefusal({total, inRupees.rupees}); }
};

InvoiceFigures ComputeInvoiceTotal(const InvoiceInput& in);

// What the invoice print shows: packing and forwarding, the one sales tax (VAT or
// CST, the same one the total charges), surcharge and other charges on the line
// total, and the rounding. Excise, its cesses, LST and its cess are not printed, so
// with any of them the printed total differs from TotVal.
struct InvoicePrintFigures {
    Money goods;
    Decimal packForward;
    Decimal vatAmount;           // 0 when the CST is charged
    Decimal cstAmount;           // 0 when the VAT is charged
    Decimal exact;
    Money total;                 // the printed total
    Money roundOff;              // with round-off: total - exact (positive for a half or more)
    QString words;               // invoiceAmountWords(total)
};

InvoicePrintFigures invoicePrintFigures(const InvoiceInput& in);

} // namespace velto
