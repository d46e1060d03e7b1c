#pragma once
// Customers' work orders for labour (LabPO, lines in LabPOsub): the order machinery
// of the customer orders, on the labour kind's tables and rules.
#include "documents/mfgpo.h"

namespace velto {

class WorkOrders : public CustomerOrders {
public:
    explicit WorkOrders(QSqlDatabase db) : CustomerOrders(std::move(db), OrderKind::Labour) {}
};

} // namespace velto
