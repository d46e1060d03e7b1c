#pragma once
// The three kinds of challan that can share one number book (BookType 3): the
// manufacturing challan (DcInv), the labour DC outwards (DcOutgoingInv) and the
// sub-contract DC outwards (DcSubConOutgoing). Each one's number check asks the
// others through this one function, so the tables, keys and the financial-year
// window are written down once.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

enum class ChallanTable { SalesChallan, LabourDcOut, SubContractDcOut };

// Whether a challan of that table carries the number in the financial year of
// `date` (1 April up to, not including, the next 1 April), leaving out the
// challan with key excludeId (0: none). "3" and "3 /26-27" are one number there.
// nullopt when the query failed: the caller refuses.
std::optional<bool> challanNumberTaken(const QSqlDatabase& db, ChallanTable table, const QString& dcNo, const QDate& date,
                                       qint64 excludeId = 0);

} // namespace velto
