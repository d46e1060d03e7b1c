#pragma once
// The production capacity sheet: per item and period, how many machines each
// process needs for the scheduled quantity and what is left over. A sheet is kept
// whole as the clip text of its data rows (PlanProdCapa); nothing else reads it.
// The formulas work on the sheet's cells through CapacityCells, so the screen's
// grid and a test's table run the same code. No widgets.
#include "core/platform/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velto {

class clsProd;

namespace planning {

// The sheet's columns: A start date, B end date, C days, D item code, E quantity
// scheduled, F quantity a day, G process, H pieces a day, I machines, J difference,
// K extra machine-days.
enum CapacityCol { CapA = 0, CapB, CapC, CapD, CapE, CapF, CapG, CapH, CapI, CapJ, CapK, CapacityCols };

// The data rows of a sheet, counted from 0.
class CapacityCells {
public:
    virtual ~CapacityCells() = default;
    virtual int rowCount() const = 0;
    virtual QString text(int row, int col) const = 0;
    virtual void setText(int row, int col, const QString& text) = 0;
};

// Plain rows of texts (tests, and the sheet as stored).
class CapacityRows : public CapacityCells {
public:
    QList<QStringList> rows;
    int rowCount() const override { return int(rows.size()); }
    QString text(int row, int col) const override { return rows.value(row).value(col); }
    void setText(int row, int col, const QString& text) override;
};

// ---- the formulas (ties round to even) -----------------------------------------------
// C = B - A + 1 of two "dd/MM/yyyy" dates; nullopt when either is not a date or A
// is later than B.
std::optional<int> plannedDays(const QString& a, const QString& b);
// F = E / C*, to 4 places.
Decimal qtyPerDay(const Decimal& e, const Decimal& cStar);
// I = F* / H, to `places` places (1 after a change of A, B, C or E; 0 after H).
Decimal machinesNeeded(const Decimal& fStar, const Decimal& h, int places);
// H = F* / I, whole.
Decimal pcsPerDay(const Decimal& fStar, const Decimal& i);
// J = E* - I x H x C*, whole.
Decimal difference(const Decimal& eStar, const Decimal& i, const Decimal& h, const Decimal& cStar);
// K = J / H, whole.
Decimal extraDays(const Decimal& j, const Decimal& h);

// A cell's number (blank or not a number: 0).
Decimal capValue(const CapacityCells& s, int row, int col);

// The values of the row or, when it has none, of the nearest row above it.
std::optional<Decimal> cStar(const CapacityCells& s, int row);  // first C > 0, whole
std::optional<Decimal> eStar(const CapacityCells& s, int row);  // first E not 0, whole
std::optional<Decimal> fStar(const CapacityCells& s, int row);  // first F not 0
QString itemAbove(const CapacityCells& s, int row);             // first D not blank

// C of the row from its dates (blank when they are not a valid period).
void calcDays(CapacityCells& s, int row);
// F of the row from its own E; blank when E is zero or there is no C*. formatted:
// "0.0000" (after a key in A, B, C or E), else the plain number.
void calcPerDay(CapacityCells& s, int row, bool formatted);
// CalcCapacityRow: with H above zero, I to one place, then J and K; else I, J and K
// blank. Nothing without a C*.
void calcCapacityRow(CapacityCells& s, int row);
// After a key in H: with H above zero, I whole, then J and K; H zero blanks I, J, K.
void afterPcsTyped(CapacityCells& s, int row);
// After a key in I: with I above zero, H = F* / I whole, then J and K; I zero
// blanks H, J and K (and I too when H was zero).
void afterMachinesTyped(CapacityCells& s, int row);

// The date test of the row checks: A and B valid with A not later than B, or both
// blank with a C* above.
bool datesPass(const CapacityCells& s, int row);
// The item test: D blank or an item code, the row not having an E while D is
// blank, and some item above.
bool itemPasses(const CapacityCells& s, int row, const std::function<bool(const QString&)>& isItem);

// CheckCapacityRow: the first failing check for a cell in `col`, in order, with the
// column the editor goes to; an empty message when all pass.
struct RowCheck {
    QString message;
    int col = -1;
};
RowCheck checkCapacityRow(const CapacityCells& s, int row, int col, const std::function<bool(const QString&)>& isItem,
                          const std::function<bool(const QString&)>& isProcess);

// A row whose eleven cells are all blank or zero (refused by Save).
bool isEmptyCapacityRow(const CapacityCells& s, int row);

// Tabs, carriage returns and line feeds separate the cells of a stored clip text, so
// no cell may hold one.
QString clipSafe(const QString& text);

// ---- the stored sheets ------------------------------------------------------------------
struct CapacityPlan {
    int id = 0;
    QString details;
    int flexRows = 2;
};
struct CapacityWrite {
    bool ok = false;
    int id = 0;
    QString error;
    bool reported = false;
};
// The sheets' ids in order; nullopt after a reported failure.
std::optional<QList<int>> capacityPlanIds(clsProd& p);
// nullopt after a reported failure; id 0 when the sheet is not there.
std::optional<CapacityPlan> readCapacityPlan(clsProd& p, int id);
// A new sheet (its id taken in the transaction) or a stored one replaced whole
// (modify: it must still be there), in one transaction.
CapacityWrite saveCapacityPlan(clsProd& p, const CapacityPlan& plan, bool modify);
CapacityWrite deleteCapacityPlan(clsProd& p, int id);

} // namespace planning
} // namespace velto
