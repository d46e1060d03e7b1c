#pragma once
// The print of an offer document (quotation or enquiry) on its template: the firm's
// heading and the party on the template sheet before it is copied, so every page
// carries them; 14 lines a sheet and 9 on the last, where the total, its amount in
// words and up to eleven lines of the covering text stand; "Page j of n" when there
// are several sheets. The sheet count follows the layout alone, never a
// rows-per-page setting, so no line can land in a row the layout hides.
#include "documents/offerdoc.h"

#include <QStringList>
#include <QVariant>

namespace velto::offer {

// What the print reads from the database: the firm's settings and the party.
struct PrintContext {
    QString printHead;
    QString myVATRegNo, myKST, myCST, myCERegNo, rng, divi, commission;
    QString partyAddr;
    QVariant partyCode;  // null when the party's code is null
};

// Lines of the layout: rows 23 to 36 on every sheet but the last, rows 23 to 31 on
// the last one (rows 32 to 36 are hidden there, 43 to 53 carry the total and terms).
constexpr int FirstLineRow = 23;
constexpr int LinesPerSheet = 14;
constexpr int LinesOnLastSheet = 9;
// Sheets for n lines: 1 up to 9 lines, else 1 + ceil((n - 9) / 14).
int sheetsFor(int lines);

// Reads the firm's settings and the party. False with *error when a read fails, and
// with *noCompanyRow when the firm's settings row is missing (the print must refuse).
bool readPrintContext(QSqlDatabase db, const OfferKind& kind, int partyId, PrintContext* ctx, QString* error,
                      bool* noCompanyRow);

// Lines of a stored multi-line text, whatever its line ends.
QStringList textLines(const QString& text);
// The heading or address line i (from 0) as the layout prints it: the first line
// trimmed as the whole text was, the others as they are; empty past the end.
QString lineOf(const QString& text, int i);
// The total's text in words, in capitals: "RUPEES ." and the rupees, " AND PAISE "
// and the paise when there are any, " ONLY".
QString amountInWords(const QString& totalText);

// Fills a workbook made from the kind's template. Throws print::PrintError when the
// template lacks its sheet "template".
void fillPrint(print::Workbook& wb, const OfferKind& kind, const OfferDoc& doc, const PrintContext& ctx);

} // namespace velto::offer
