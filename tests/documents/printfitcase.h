#pragma once
// One print of the fit test: a document filled with the longest values its masters
// and screens take, by the print function its screen calls, and the number of pages
// its layout prints it on. The rows come in lists of their own (printfit_*.h).
#include "core/print/printdoc.h"
#include "printfigures.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace velto::test {

// The texts a print is known to cut at the longest values, and why: its cells and
// text boxes as "Sheet!B5" or "Sheet!txtName". Any other cut fails the row, and so
// does a named one that prints whole once its layout is mended.
struct KnownCuts {
    const char* why = nullptr;
    QStringList texts;
};

struct PrintFitRow {
    const char* name;                        // the row's name, and the file name of its PDF
    std::function<print::Workbook()> print;  // the filled workbook
    int pages;                               // the pages it prints on
    KnownCuts knownCuts = {};
    OtherFigures otherFigures = {};  // figures not measured at the long figures
};

// The long values the prints are filled with: each as long as the master or screen
// that takes it lets it be.
namespace longest {

inline QString upTo(const QString& text, int limit) { return text.left(limit); }

// A party's name at the 49 characters its box takes.
inline QString partyName() { return QStringLiteral("Sri Venkateshwara Precision Engineering Works Ltd"); }
// An address of four long lines, as the address box stores it.
inline QString address()
{
    return QStringLiteral("No. 123/4B, 4th Cross, Peenya 2nd Stage Industrial Area\r\n"
                          "Near Peenya Police Station, Tumkur Road, Yeshwanthpur\r\n"
                          "Bangalore 560058, Karnataka State, India\r\n"
                          "Phone 080-28361234, 28361235, Fax 080-28361236");
}
inline QStringList addressLines() { return address().split(QStringLiteral("\r\n")); }
// The company's heading: its name, full address, phone and e-mail.
inline QString printHead()
{
    return QStringLiteral("VELTO PRECISION FORGINGS PRIVATE LIMITED\r\n"
                          "Plot No. 245-B, 4th Main Road, Peenya Industrial Area, Bangalore - 560 058\r\n"
                          "Ph: 080-28391234, 28395678  Fax: 080-28391235\r\nE-mail: sales@veltoforgings.co.in");
}
// The company's short address, as the small prints head their pages.
inline QString shortAddr()
{
    return QStringLiteral("Sri Venkateshwara Precision Engg. Works\r\nPlot No. 123/4B, 4th Cross\r\n"
                          "Peenya 2nd Stage Industrial Area\r\nBangalore 560058");
}
// A party's TIN, LST and CST numbers at the 34 characters its boxes take.
inline QString partyTin() { return upTo(QStringLiteral("29551234567 dated 01/04/2005 Karnataka"), 34); }
inline QString partyLst() { return upTo(QStringLiteral("29551234569 dated 01/04/2005 Karnataka"), 34); }
inline QString partyCst() { return upTo(QStringLiteral("29551234568 dated 01/04/2005 Karnataka"), 34); }
// A party's excise registration, range, division and commissionerate (25 characters).
inline QString partyExcise() { return upTo(QStringLiteral("Peenya Industrial Range II"), 25); }
// The firm's own tax numbers (25 characters) and its excise registration (24).
inline QString tin() { return upTo(QStringLiteral("29559876543 dated 01/04/2005"), 25); }
inline QString lst() { return upTo(QStringLiteral("29559876544 dated 01/04/2005"), 25); }
inline QString cst() { return upTo(QStringLiteral("29559876545 dated 01/04/2005"), 25); }
inline QString ceRegNo() { return upTo(QStringLiteral("29559876543 dated 01/04/2005"), 24); }
// A vendor code at the 11 characters its box takes.
inline QString partyCode() { return QStringLiteral("VND-2026/78"); }
// An item's code (50 characters) and name (100), as the item master takes them.
inline QString itemCode() { return upTo(QStringLiteral("FC-150-01-REV-C/ASSY-2026/CUSTOMER-DRG-4471-SHEET-2"), 50); }
inline QString itemName()
{
    return upTo(QStringLiteral("Machined flange coupling 150 NB with keyway, hardened and ground, "
                               "zinc plated, as per customer drawing revision C"),
                100);
}
// A remark of a document, longer than a row of the page.
inline QString remark()
{
    return QStringLiteral("Material issued against the internal work order for the second batch; the "
                          "balance to be returned to the main stores after the job with the rejection "
                          "report of the quality department");
}
// A total in crores with paise: its words are the longest the prints show.
inline QString total() { return QStringLiteral("10841645.12"); }
// A party's contact person, as the orders and offers address it.
inline QString person() { return QStringLiteral("Mr. Raghavendra Subramanyam"); }
// A party's contact as the party master takes it (99 characters).
inline QString contact()
{
    return upTo(QStringLiteral("Mr. K. S. Venkataraman, Manager - Purchase and Vendor Development, "
                               "Phone 080-28361234 extension 215"),
                99);
}
// An employee's name (39 characters), PF and ESI numbers.
inline QString staffName() { return upTo(QStringLiteral("Venkatasubramanian Ramachandra Iyengar K S"), 39); }
inline QString pfNo() { return QStringLiteral("KN/12345/678"); }
inline QString esiNo() { return QStringLiteral("53-00-123456-000-0001"); }
// A process's name at the 30 characters the process master takes.
inline QString processName(int i) { return upTo(QStringLiteral("Cylindrical grinding stage %1 fine").arg(i), 30); }

} // namespace longest

} // namespace velto::test
