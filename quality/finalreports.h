#pragma once
// Look-ups of the challan-bound inspection reports. A report belongs to its
// challan and item: a random-sample report to the kind of challan (sales 0,
// labour 1), its number and the item, since sales and labour challans are numbered
// apart; a sub-contract report to the challan number, the sub-contractor and the
// item, since sub-contractors' challan numbers are unique only per sub-contractor.
// Each look-up tells a failed read apart from "no report" (-1 against 0).
#include <QSqlDatabase>
#include <QList>
#include <QString>
#include <optional>

namespace velto::quality {

// The random-sample report of a challan's item; 0 for none, -1 when the read failed.
int findRandomReport(const QSqlDatabase& db, int dcType, const QString& dcNo, qint64 itemId);

// The sub-contract report of a receipt's item; 0 for none, -1 when the read failed.
int findSubContractReport(const QSqlDatabase& db, const QString& dcNo, qint64 suppId, qint64 itemId);

// The individual-sample sheet of an item whose ten pieces (slno to slno + 9) hold
// the serial number n; the lowest Id when several do. 0 for none, -1 on failure.
int findSheetBySerial(const QSqlDatabase& db, qint64 itemId, double serial);
// Every such sheet, by Id; *ok false when the read failed.
QList<int> sheetsBySerial(const QSqlDatabase& db, qint64 itemId, double serial, bool* ok);

// The sub-contract reports' running number (it does not restart with the
// financial year): the leading number of the latest report's (largest Id) InsNo
// plus one, 1 on an empty table. nullopt when the table cannot be read.
std::optional<int> proposedSubContractNo(const QSqlDatabase& db);
// Whether another sub-contract report has the number (trimmed, any letter case);
// nullopt when the check could not run.
std::optional<bool> subContractNoTaken(const QSqlDatabase& db, const QString& insNo, int exceptId);

// A rejected quantity is a whole number from 0 up to the challan quantity.
bool rejectedQtyValid(double rejected, double challanQty);

} // namespace velto::quality
