#pragma once
// Bills of materials (AssmblyDef): reading a bill, the checks of a bill before it is
// written, the replace-all write, the deep copy of an assembly into new items, and
// the test that no bill contains itself at any depth (the requirement analyses walk
// these bills level by level and would never end). No widgets.
#include "core/platform/decimal.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velto {

class clsProd;

namespace items {

// One row of a bill as shown: the component and its quantity per assembly.
struct BomRow {
    int itemId = 0;
    QString code, name, unit;
    Decimal qty;
    double slNo = 0;
    bool obsolete = false;
};

// One row of a bill as typed: the cells of the grid.
struct BomLine {
    QString slNo, code, qty;
};

// A refusal of a bill: the message and the line (0-based) and column it names.
struct BomRefusal {
    enum Column { None, Code, Qty };
    QString text;
    int line = -1;
    Column column = None;
    bool duplicate = false;  // the same item in two rows (the program's own title)
    bool ok() const { return text.isEmpty(); }
};

// Whether the category's name makes an item an assembly (it contains "ASSEMBLY").
QString assemblyListSql();  // (ItemId, ItemCode) of every assembly, hidden ones too
bool isAssembly(clsProd& p, int itemId);

// The rows of a bill in serial-number order; *failed when the query failed (it is
// reported: shown and logged).
QList<BomRow> billRows(clsProd& p, int assemblyId, bool* failed = nullptr);

// A bill's graph, component lists per assembly, read whole; false after a reported
// failure.
using BomGraph = QHash<int, QList<int>>;
bool readBomGraph(clsProd& p, BomGraph* graph);
// With the bills in `replaced` standing in for the stored ones: the first assembly
// of `replaced` whose bill reaches itself, through any number of levels (0: none).
// *via gets the component of that bill through which it does. The bills are tried
// in `order` first, then by id, so the answer does not depend on hashing.
int firstSelfContaining(const BomGraph& stored, const BomGraph& replaced, int* via = nullptr,
                        const QList<int>& order = {});

// The row checks of a bill before it is written: no item in two rows (codes
// compared by the item they name, so letter case and blanks do not hide a
// repeat), every code an item, never the
// assembly itself (by id), every quantity a number above 0, and no component whose
// own bill contains the assembly at some depth. *ids gets the component ids.
BomRefusal checkBill(clsProd& p, int assemblyId, const QList<BomLine>& lines, QList<int>* ids = nullptr);

// Replaces the assembly's bill with these lines (quantities to three places) in one
// transaction, checking the lines again under the write lock. Empty when written;
// else the refusal (refused true) or the reason of a failure.
struct BomWrite {
    QString text;
    bool refused = false;
    int line = -1;
    int newItemId = 0;  // copy: the new assembly
    // Upload: the codes of components whose stored bills were kept: the sheet's
    // numbered rows with no rows under them, then the former components that other
    // bills still use, which keptInUse names again.
    QStringList keptBills;
    QStringList keptInUse;
    bool ok() const { return text.isEmpty(); }
};
BomWrite saveBill(clsProd& p, int assemblyId, const QList<BomLine>& lines, bool obsolete);

// The code of a copy: the code followed by "(Copy)", once more for as long as any
// item has that code (trimmed, ignoring case). Reads inside the caller's transaction.
QString nextCopyCode(clsProd& p, const QString& code, bool* failed = nullptr);

// Deep copy in one transaction: a new assembly item of the assembly's category whose
// bill is these lines; every sub-assembly among them is copied too (a new item and a
// copy of its own bill), one level down. The new assembly's id in newItemId.
BomWrite copyAssembly(clsProd& p, int assemblyId, const QList<BomLine>& lines, bool obsolete);

// The sentence refusing a bill that would contain itself.
QString selfContainingText(const QString& componentCode, const QString& assemblyCode);

} // namespace items
} // namespace velto
