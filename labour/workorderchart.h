#pragma once
// The follow-up chart of a work order: the customer orders' chart template, with
// the labour caption and its own rows-per-page setting.
#include "documents/followupchart.h"
#include "documents/mfgpo.h"

namespace velto {

inline const QString WorkOrderFollowUpTopic = QStringLiteral("POFolowUp");

// The chart of a stored work order; costCentre is the cost centre's name as shown.
FollowUpChart workOrderFollowUpChart(const MfgPoRecord& order, const QString& costCentre);

} // namespace velto
