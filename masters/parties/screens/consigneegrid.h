#pragma once
// The consignee addresses of the customer and vendor screens: a grid of numbered
// rows edited through its floating box. Rows are added at the end (Down or Enter
// on a last row that has a name) and removed only from the end (Up on a last row
// without a name and address), so each consignee keeps its number.
#include "core/ui/flexgrid.h"
#include "masters/parties/consignees.h"

namespace velto {

class ConsigneeGrid : public FlexGrid {
    Q_OBJECT
public:
    // tip: the grid's tool tip ("Enter Party's Details  - if  Other than this ...").
    ConsigneeGrid(const QString& tip, QWidget* parent = nullptr);

    void setConsignees(const QList<Consignee>& rows);
    QList<Consignee> consignees() const;

    // The checks before the party is saved: no two rows with the same name, every
    // row with a name. False after telling the user and placing the editor on the
    // cell to mend.
    bool check();
};

} // namespace velto
