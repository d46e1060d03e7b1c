#pragma once
// The keys a clerk types for a new document with paired lines (an item given, an item
// expected back), shared by the keyboard tests and the screen-state sequences, which
// type them on worlds of their own: the names of the world are the arguments, the way
// through the screen is the same. An empty store takes the one the screen proposes.
#include <QString>
#include <QStringList>

namespace velto::test {

// A labour DC inwards: the header by Enter down to the remarks, whose second Enter
// opens the first line; 10 of `in` taken in, 25 of `out` owed back.
inline QString labourDcInKeys(const QString& customer, const QString& order, const QString& in, const QString& out)
{
    return customer + "{Enter}{Enter}C-77{Enter}{Enter}" + order + "{Enter}{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}Plant{Enter}"
           "Ok{Enter}{Enter}" + in + "{Enter}10{Enter}" + out + "{Enter}25{Enter}first";
}

// A sub-contract DC outwards: the header by Enter down to the remarks, whose second
// Enter opens the first line; `qty` of `sent` sent and of `back` expected back; on the
// work order picked by `order` (its number's start) where one is given.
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

// A customer order: its number, the header by Tab and Enter to the value (5% TIN),
// one line of 80 of `item` due on 31/07/2026; the last Up leaves the line.
inline QString customerOrderKeys(const QString& customer, const QString& order, const QString& item)
{
    return customer + "{Enter}" + order + "{Enter}{Tab*3}{Tab*3}{Enter}Urgent{Tab}30 days{Enter}{Ctrl+A}5{Enter}{Enter}" + item
           + "{Enter}{Enter*2}80{Enter}{Enter*2}31/07/2026{Enter}{Up}";
}

// A sales DC against a customer's order: the header by Enter, the store, number and
// date as proposed, 4 of `item` sent.
inline QString salesDcKeys(const QString& customer, const QString& order, const QString& item)
{
    return customer + "{Enter}{Enter}{Enter}{Enter}" + order + "{Enter}{Enter}Road{Enter}KA-01-1234{Enter}Peenya{Enter}Hosur{Enter}"
           "Handle with care{Enter}{Enter}" + item + "{Enter}{Enter}4{Enter}ok";
}

// A labour work order: the header by Enter and Tab, the value's Enter into the first
// line, 50 of `item` at 10 typed through to its discount.
inline QString labourOrderKeys(const QString& customer, const QString& order, const QString& item)
{
    return customer + "{Enter}" + order + "{Enter}{Enter}{Enter}{Enter}Rush{Tab}{Tab}{Tab}{Tab}30 days{Enter}500{Enter}" + item
           + "{Enter}{Enter}{Enter}50{Enter}10{Enter}{Enter}";
}

// A labour DC outwards against the customer's DC `customerDc` of the order: `qty` of
// `item` sent back.
inline QString labourDcOutKeys(const QString& customer, const QString& order, const QString& customerDc, const QString& item,
                               const QString& qty)
{
    return customer + "{Enter}{Enter}{Enter}{Enter}" + order + "{Enter}" + customerDc + "{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}"
           "Plant{Enter}Ok{Enter}{Enter}" + item + "{Enter}{Enter}" + qty + "{Enter}none";
}

// A labour invoice of the first customer whose name starts with A: the DCs chosen in
// the list by `choose`, every charge typed, the remarks' second Enter into the rates
// and `rates` typed there.
inline QString labourInvoiceKeys(const QString& choose, const QString& rates)
{
    return "A{Tab}{Tab}{TabOut}" + choose + "{Tab}5{Tab}{Tab}4{Tab}10{Tab}2{Tab}1{Tab}25{Tab}30 days{Tab}{Tab}Urgent{Enter}{Enter}"
           + rates;
}

// A purchase order: the header by Enter, the quotation Q-12, the category chosen by
// its initial R, 10 of `first` at 80 and 4 of `second` at 250.
inline QString purchaseOrderKeys(const QString& vendor, const QString& first, const QString& second)
{
    return vendor + "|{Enter}|{Enter}|{Enter}|Q-12|{Enter}|{Enter}|{Enter}|{Enter}|{Enter}|{Enter}|Urgent|{Enter}|{Enter}|"
           "{Tab}|{Tab}|R|{Shift+Tab}|{Shift+Tab}|{Enter}|" + first + "|{Enter}|{Enter}|{Enter}|10|{Enter}|80|{Enter}|{Enter}|"
           "{Enter}|" + second + "|{Enter}|{Enter}|{Enter}|4|{Enter}|250|{Enter}|{Enter}";
}

// A purchase GRN against the order picked by `order` (its number's start): the header
// by Enter, a line of `qty` of `item` noted and received, typed with `key` from box to
// box.
inline QString purchaseGrnKeys(const QString& vendor, const QString& order, const QString& item, const QString& qty,
                               const QString& key = QStringLiteral("{Enter}"))
{
    return vendor + "|{Enter}|{Enter}|DC-9|{Enter}|{Enter}|" + order + "|{Enter}|{Enter}|{Enter}|Lorry|{Enter}|KA-01|{Enter}|"
           "Peenya|{Enter}|Works|{Enter}|Regular|{Enter}|Part load|{Enter}|" + item + "|" + key + "|" + key + "|" + qty + "|"
           + key + "|" + qty + "|" + key;
}

// A purchase store credit note of the GRN picked by `grn`: the store as proposed, 4
// accepted and 1 rejected on its first line.
inline QString purchaseCreditNoteKeys(const QString& grn)
{
    return grn + "|{Enter}|{Tab}|{Tab}|{Enter}|{Enter}|Ravi|{Enter}|Checked|{Enter}|4|{Enter}|1|{Enter}|chipped|{Enter}|4|{Enter}";
}

// A supplier's invoice SM/9: the GRNs chosen in the list by `choose`, the charges, and
// a line at each rate of `rates`, its tax typed.
inline QString supplierInvoiceKeys(const QString& vendor, const QString& choose, const QStringList& rates)
{
    QStringList lines;
    for (const QString& rate : rates)
        lines << rate + "|{Enter}|{Enter}|{Enter}|{Enter}|{Enter}|4";
    return vendor + "|{Enter}|{Tab}|{Tab}|SM/9|{Enter}|{Enter}|" + choose
           + "|{Tab}|10|{Enter}|5|{Enter}|2|{Enter}|30 days|{Enter}|{Enter}|{Ctrl+End}|{Enter}|{Enter}|" + lines.join("|{Enter}|");
}

// A sub-contract work order: the header by Enter, quotation Q-5, the value's Enter
// starting the first line, 10 of `item` at 40 typed through to its discount.
inline QString subConOrderKeys(const QString& supplier, const QString& item)
{
    return supplier + "{Enter}{Enter}{Enter}Q-5{Enter}{Enter}{Enter}{Enter}Rush{Tab}{Tab}{Tab}{Tab}Mr Rao{Tab}400{Enter}" + item
           + "{Enter}{Enter}{Enter}10{Enter}40{Enter}{Enter}";
}

// A sub-contract GRN P-9 into the store picked by `store` (its name's start) on the
// supplier's first DC outwards (of the work order picked by `order`, where one is
// given): `qty` of `item` noted and received.
inline QString subConGrnKeys(const QString& supplier, const QString& store, const QString& item, const QString& qty,
                             const QString& order = {})
{
    return supplier + "{Enter}" + store + "{Enter}P-9{Enter}{Enter}" + order + "{Enter}{Down}{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}Plant{Enter}"
           "Ok{Enter}{Enter}" + item + "{Enter}{Enter}" + qty + "{Enter}" + qty;
}

// A store credit note (sub-contract or production) of the document picked by `source`
// into `store`, up to its first line's accepted quantity, where the keys stop.
inline QString sourceCreditNoteKeys(const QString& source, const QString& store)
{
    return source + "{Enter}{Tab}{Tab}{Enter}" + store + "{Enter}Ravi{Enter}checked{Enter}";
}

// A sub-contractor's invoice B-77 of the first supplier whose name starts with P: the
// first GRN chosen, the rate of its line typed (100) and the tax (5).
inline const QString SubConInvoiceKeys =
    QStringLiteral("P{Tab}B-77{Tab}{TabOut}{Space}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}30 days{Tab}{Tab}{TabOut}{Enter}{Enter}100{Enter}5");

// A production return note R-9 into `store` (empty: the one proposed) on internal
// work order `order`: `qty` of `item` back.
inline QString returnNoteKeys(const QString& store, const QString& item, const QString& qty,
                              const QString& order = QStringLiteral("IW-9"))
{
    return "R-9{Enter}{Enter}" + store + "{Enter}" + order + "{Enter}Press shop{Enter}Ok{Enter}{Enter}" + item + "{Enter}{Enter}"
           + qty + "{Enter}first";
}

// A sub-contract GRN against our DC `refDc`: the header by Enter, the remarks' second
// Enter into the first line, `qty` of `item` noted on the challan and received. A
// supplier with open work orders needs one named in `order`.
inline QString subConGrnOnDcKeys(const QString& supplier, const QString& refDc, const QString& item, const QString& qty,
                                 const QString& order = {})
{
    return supplier + "{Enter}{Enter}P-9{Enter}{Enter}" + order + "{Enter}" + refDc + "{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}"
           "Plant{Enter}Ok{Enter}{Enter}" + item + "{Enter}{Enter}" + qty + "{Enter}" + qty;
}

// A store credit note of `source` into the store proposed, `accepted` and `rejected`
// of its first line.
inline QString acceptedOnNoteKeys(const QString& source, const QString& accepted, const QString& rejected)
{
    return sourceCreditNoteKeys(source, {}) + accepted + "{Enter}" + rejected + "{Enter}";
}

// A sub-contractor's invoice `number`: the GRNs chosen in the list by `choose`, every
// charge typed, the remarks' second Enter into the rates and `rates` typed there.
inline QString subConInvoiceKeys(const QString& number, const QString& choose, const QString& rates)
{
    return "P{Tab}" + number + "{Tab}{TabOut}" + choose
           + "{Tab}5{Tab}4{Tab}10{Tab}2{Tab}1{Tab}25{Tab}30 days{Tab}{Tab}{TabOut}Urgent{Enter}{Enter}" + rates;
}

// A production log entry: the date and times by Enter, the names by Enter (each typed
// over what New kept of the run before), the item's Enter into the stoppage minutes,
// the last row's Enter to the quantities, and on by Enter to the log details.
inline QString productionLogKeys(const QString& machine, const QString& staff, const QString& customer, const QString& item)
{
    return "{Enter}{Enter}{Enter}{Ctrl+A}" + machine + "{Enter}{Ctrl+A}" + staff + "{Enter}{Ctrl+A}" + customer + "{Enter}{Ctrl+A}"
           + item + "{Enter}10{Enter}5{Enter}100{Enter}2{Enter}{Enter}Burr{Enter}Minor{Enter}Fine";
}

} // namespace velto::test
