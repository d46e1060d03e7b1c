#pragma once
// Documents that open a two-way exchange of material (a labour DC inwards, a
// sub-contract DC outwards, an internal work order) store each grid line n as up to
// two rows: the material that moves now at SlNo n, and the goods still owed at
// n + 0.01, its balance row, which later documents draw down. Serial numbers are
// stored doubles, so the line and the side are always read with a tolerance and a
// balance row is matched by a range, never by "=" on the stored value.
#include "core/platform/decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <cmath>
#include <optional>

namespace velto::pairedrows {

inline constexpr double BalanceOffset = 0.01;
// Half the distance between the two rows of a line: any stored serial closer than
// this to n + 0.01 is that line's balance row.
inline constexpr double Tolerance = 0.004;

inline int lineOf(double slNo) { return int(std::floor(slNo + 0.005)); }
inline bool isBalanceRow(double slNo) { return std::fabs(slNo - lineOf(slNo) - BalanceOffset) < Tolerance; }
inline double balanceSlNo(int line) { return line + BalanceOffset; }

// The SQL condition that picks one line's balance row; bind balanceSlNo(line).
inline const char* balanceRowMatch() { return "ABS(SlNo - ?) < 0.004"; }

// How a DC inwards or outwards travels, its store and cost centre, and its state,
// as stored in its header row.
struct Carriage {
    QString transport, vehicleNo, transFrom, transTo, remark;
    int costCntrId = 0;
    int storeId = 0;
    bool tallied = false;
    bool cancelled = false;
};

// A quantity cell as the DC screens take it: a number of at most three places, not
// negative; blank is 0. False: not a quantity.
bool entryQuantity(const QString& text, Quantity* q);

// The quantity expected back that a line proposes from what it sends: the quantity
// sent divided by the item back's weight (CompMaster.Weight, pieces per unit sent).
// Only into a blank or 0 cell (a quantity already there, typed or stored, stands),
// and only for an item back with a weight above 0; nullopt otherwise, leaving the
// cell as it is.
std::optional<Quantity> proposedQtyBack(const QSqlDatabase& db, const QString& codeBack, const QString& qtySent,
                                        const QString& qtyBack);

} // namespace velto::pairedrows
