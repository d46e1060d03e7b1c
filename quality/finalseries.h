#pragma once
// The number series of the final inspections: the random-sample reports
// (Inspection.InsNo by InsDate) and the individual-sample sheets
// (InspectionInde.SheetNo by SheetDate) count in one series per financial year
// (1 April to 31 March).
//
// A proposal is one above the highest leading number used in the year in either
// table, so a number typed out of order is never proposed again; it reads
// "n /yy-yy", or the bare "n" while the screen's own table has no report yet. In
// the duplicate check a bare "n" and "n /yy-yy" of the year are one number.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto::quality {

enum class FinalTable { Random, Individual };

// The number New proposes for a report dated `today`; nullopt when a table could
// not be read (nothing is proposed then).
std::optional<QString> proposedFinalNo(const QSqlDatabase& db, FinalTable own, const QDate& today);

// Whether the number is in use in the financial year of the report's date: by
// another row of the own table (Id other than exceptId) or by any row of the other
// table. nullopt when a table could not be read (the caller refuses the number).
std::optional<bool> finalNoTaken(const QSqlDatabase& db, FinalTable own, const QString& number, const QDate& reportDate,
                                 int exceptId);

} // namespace velto::quality
