#pragma once
// The keys a clerk types for a new document with paired lines (an item given, an item
// expected back), shared by the keyboard tests and the screen-state sequences, which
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
// Enter opens the first line; `qty` of `sent` sent and of `back` expected back.
inline QString subConDcOutKeys(const QString& supplier, const QString& sent, const QString& back, const QString& qty,
                               const QString& store = {})
{
    return supplier + "{Enter}" + store + "{Enter}{Enter}{Enter}{Enter}{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}Plant{Enter}"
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

} // namespace velto::test
