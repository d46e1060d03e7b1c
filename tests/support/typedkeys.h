#pragma once
// The keys a clerk types for a new document, shared by the keyboard tests and the screen-state sequences, which
// type them on worlds of their own: the names of the world are the arguments, the way
// through the screen is the same. An empty store takes the one the screen proposes.
#include <QString>

namespace velto::test {

// A labour DC inwards: the header by Enter down to the remarks, whose second Enter
// opens the first line; 10 of `in` taken in, 25 of `out` owed back.
inline QString labourDcInKeys(const QString& customer, const QString& order, const QString& in, const QString& out)
{
    return customer + "{Enter}{Enter}C-77{Enter}{Enter}" + order + "{Enter}{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}Plant{Enter}"
           "Ok{Enter}{Enter}" + in + "{Enter}10{Enter}" + out + "{Enter}25{Enter}first";
}

// A sub-contract DC outwards: the header by Enter down to the remarks, whose second
// Enter opens the first line; `qty` of `sent` sent and of `back` expected back. A
// supplier with open work orders needs one named in `order`.
inline QString subConDcOutKeys(const QString& supplier, const QString& sent, const QString& back, const QString& qty,
                               const QString& store = {}, const QString& order = {})
{
    return supplier + "{Enter}" + store + "{Enter}{Enter}{Enter}" + order + "{Enter}{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}Plant{Enter}"
           "Ok{Enter}{Enter}" + sent + "{Enter}" + qty + "{Enter}" + back + "{Enter}" + qty + "{Enter}first";
}

// An internal work order: the header by Enter down to the remarks, whose second Enter
// opens the first line; 10 of `issued` issued, 20 of `back` expected back. A year with
// cost centres shows their box after To Whom, left as proposed.
inline QString iwoKeys(const QString& issued, const QString& back, const QString& store = {}, bool costCentres = false)
{
    return "IW-9{Enter}{Enter}" + store + "{Enter}Shop{Enter}" + (costCentres ? "{Enter}" : "") + "{Enter}Ok{Enter}{Enter}"
           + issued + "{Enter}10{Enter}" + back + "{Enter}20{Enter}first";
}

// A labour work order: the header by Enter, the value's Enter into the first line, a
// line of `item` typed through to its discount.
inline QString labourOrderKeys(const QString& customer, const QString& item)
{
    return customer + "{Enter}WO-9{Enter}{Enter}{Enter}{Enter}Rush{Tab}{Tab}{Tab}{Tab}30 days{Enter}500{Enter}" + item
           + "{Enter}{Enter}{Enter}50{Enter}10{Enter}{Enter}";
}

// A labour DC outwards against the inward DC's balance: the header by Enter, the
// order's Enter to the customer's DC and on, a line of `qty` of `item`.
inline QString labourDcOutKeys(const QString& customer, const QString& order, const QString& item, const QString& qty)
{
    return customer + "{Enter}{Enter}{Enter}{Enter}" + order + "{Enter}D-7{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}Plant{Enter}"
           "Ok{Enter}{Enter}" + item + "{Enter}{Enter}" + qty + "{Enter}none";
}

// A labour invoice: the DCs chosen in the list by `choose`, every charge typed, the
// remarks' second Enter into the rates and `rates` typed there.
inline QString labourInvoiceKeys(const QString& choose, const QString& rates)
{
    return "A{Tab}{Tab}{TabOut}" + choose + "{Tab}5{Tab}{Tab}4{Tab}10{Tab}2{Tab}1{Tab}25{Tab}30 days{Tab}{Tab}"
                                            "Urgent{Enter}{Enter}" + rates;
}

// A sub-contract work order: the header by Enter, the value's Enter starting the first
// line, a line of `item` typed through to its discount.
inline QString subConOrderKeys(const QString& supplier, const QString& item)
{
    return supplier + "{Enter}{Enter}{Enter}Q-5{Enter}{Enter}{Enter}{Enter}Rush{Tab}{Tab}{Tab}{Tab}Mr Rao{Tab}400{Enter}" + item
           + "{Enter}{Enter}{Enter}10{Enter}40{Enter}{Enter}";
}

// A sub-contract GRN against our DC `refDc`: the header by Enter, the remarks' second
// Enter into the first line, `qty` of `item` noted on the challan and received. A
// supplier with open work orders needs one named in `order`.
inline QString subConGrnKeys(const QString& supplier, const QString& refDc, const QString& item, const QString& qty,
                             const QString& order = {})
{
    return supplier + "{Enter}{Enter}P-9{Enter}{Enter}" + order + "{Enter}" + refDc + "{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}"
           "Plant{Enter}Ok{Enter}{Enter}" + item + "{Enter}{Enter}" + qty + "{Enter}" + qty;
}

// A store credit note (sub-contract or production) of the source document `source`:
// its number typed into the box and Enter, Tab to the date, the Enter moves to the
// remarks and from there into the lines, `accepted` and `rejected` of line 1.
inline QString sourceCreditNoteKeys(const QString& source, const QString& accepted, const QString& rejected)
{
    return source + "{Enter}{Tab}{Tab}{Enter}{Enter}Ravi{Enter}checked{Enter}" + accepted + "{Enter}" + rejected + "{Enter}";
}

// A sub-contractor's invoice `number`: the GRNs chosen in the list by `choose`, every
// charge typed, the remarks' second Enter into the rates and `rates` typed there.
inline QString subConInvoiceKeys(const QString& number, const QString& choose, const QString& rates)
{
    return "P{Tab}" + number + "{Tab}{TabOut}" + choose
           + "{Tab}5{Tab}4{Tab}10{Tab}2{Tab}1{Tab}25{Tab}30 days{Tab}{Tab}{TabOut}Urgent{Enter}{Enter}" + rates;
}

// A return note against internal work order `order`: the header by Enter, the
// remarks' second Enter into the first line, 10 of `item` returned.
inline QString returnNoteKeys(const QString& order, const QString& item)
{
    return "R-9{Enter}{Enter}{Enter}" + order + "{Enter}Press shop{Enter}Ok{Enter}{Enter}" + item + "{Enter}{Enter}10{Enter}first";
}

// A production log entry: the date and times by Enter, the names by Enter (each typed
// over what New kept of the run before), the item's Enter into the stoppage minutes,
// the last row's Enter to the quantities, and on by Enter to the log details.
inline QString productionLogKeys(const QString& machine, const QString& staff, const QString& customer, const QString& item)
{
    return "{Enter}{Enter}{Enter}{Ctrl+A}" + machine + "{Enter}{Ctrl+A}" + staff + "{Enter}{Ctrl+A}" + customer + "{Enter}{Ctrl+A}"
           + item
           + "{Enter}10{Enter}5{Enter}100{Enter}2{Enter}{Enter}Burr{Enter}Minor{Enter}Fine";
}

} // namespace velto::test
