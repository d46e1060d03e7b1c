#pragma once
// The technical data of one manufactured part (CompMaster): its raw material and
// weight per piece, size, other details, customer, and its process flow chart
// (ProcessFlowChart), written together in one transaction. No widgets.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QList>
#include <QString>

namespace velto {

class clsProd;

namespace items {

// One operation of the flow as shown or typed: process name, tool and fixture
// codes, cycle time and remarks.
struct FlowStep {
    QString process, tool, fixture, cycleTime, remarks;
};

struct CompData {
    int itemId = 0;
    int rmId = 0;    // raw material (category 1)
    int custId = 0;  // 0: none
    QString size, otherDet;
    QString weight;  // as typed or as stored
    QString itemCode, rmCode, custName;  // the part, its raw material and customer as shown
    QList<FlowStep> flow;
};

// The fixture and gauge items: their categories are named by these names.
QString fixtureCategoryFilter();  // SQL: CategoryCode IN (...)

// Reads the part's data; false when it has no CompMaster row or a read failed. A
// failed read is reported and sets *failed: the part's rows are then unknown, not
// missing.
bool loadCompData(clsProd& p, int itemId, CompData* out, bool* failed = nullptr);

// The row checks of the flow, in the screen's order: the first failing row's
// message and the column (1 process, 2 tool, 3 fixture) it names; then the first
// pair of rows with the same process. Empty when the flow may be saved.
struct FlowRefusal {
    QString text;
    int row = 0;  // 1-based
    int column = 0;
    bool duplicate = false;
    bool ok() const { return text.isEmpty(); }
};
FlowRefusal checkFlow(clsProd& p, const QList<FlowStep>& flow);

// The field of a refusal about a column of a flow row (1 process, 2 tool, 3 fixture,
// 4 cycle time), and back (0 for a field of the part itself).
QString flowField(int column);
int flowColumn(const QString& field);

// Writes the part's row and replaces its flow in one transaction. Refused without
// a weight or raw material, when another workstation deleted meanwhile the part
// (field "item"), its raw material ("rawMaterial"), its customer ("customer"), or a
// process, tool or fixture of the flow (its field, line: the row, 0-based), and when
// a row's check fails again there; failed when the database fails. Nothing is
// written unless done.
DocOutcome saveCompData(clsProd& p, const CompData& data);

} // namespace items
} // namespace velto
