#pragma once
// One print of the fit test: a document filled with the longest values its masters
// and screens take, by the print function its screen calls, and the number of pages
// its layout prints it on. The rows come in lists of their own (printfit_*.h).
#include "core/print/printdoc.h"

#include <QList>
#include <QString>
#include <functional>

namespace velto::test {

struct PrintFitRow {
    const char* name;                        // the row's name, and the file name of its PDF
    std::function<print::Workbook()> print;  // the filled workbook
    int pages;                               // the pages it prints on
};

// The long values the prints are filled with.
namespace longest {

// A party's name at the 49 characters its box takes.
inline QString partyName() { return QStringLiteral("Sri Venkateshwara Precision Engineering Works Ltd"); }
// An address of three long lines and a fourth, as the address box stores it.
inline QString address()
{
    return QStringLiteral("No. 245-B, 4th Main Road, Peenya 2nd Stage\r\n"
                          "Peenya Industrial Area, Tumkur Road\r\n"
                          "Bangalore - 560 058, Karnataka\r\nPh: 080-28391234");
}
// The company's heading: its name, full address, phone and e-mail.
inline QString printHead()
{
    return QStringLiteral("VELTO PRECISION FORGINGS PRIVATE LIMITED\r\n"
                          "Plot No. 245-B, 4th Main Road, Peenya Industrial Area, Bangalore - 560 058\r\n"
                          "Ph: 080-28391234, 28395678  Fax: 080-28391235\r\nE-mail: sales@veltoforgings.co.in");
}
// The tax numbers: 11 digits, as the tax identification and sales-tax numbers are.
inline QString tin() { return QStringLiteral("29551234567"); }
inline QString lst() { return QStringLiteral("29551234567"); }
inline QString cst() { return QStringLiteral("29551234567"); }
// A vendor code at the 11 characters its box takes.
inline QString partyCode() { return QStringLiteral("VND-2026/78"); }
// A long item name and code, as items are named.
inline QString itemName() { return QStringLiteral("Crankshaft Forging, Machined"); }
inline QString itemCode() { return QStringLiteral("CF-2210-00"); }
// A remark line of a document, longer than a row of the page.
inline QString remark()
{
    return QStringLiteral("Material sent for heat treatment and return; please quote our DC number and date on your invoice "
                          "and send back the empty crates with the goods");
}
// A total in crores with paise: its words are the longest the prints show.
inline QString total() { return QStringLiteral("10841645.12"); }
inline QString person() { return QStringLiteral("Mr. Raghavendra Subramanyam"); }

} // namespace longest

} // namespace velto::test
