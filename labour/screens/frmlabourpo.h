#pragma once
// frmLabourPO: customers' work orders for labour, on the customer orders' screen
// (sales/screens/customerorderscreen.h) without taxes, currency or rejection
// re-tracking: the customer's items, the rate proposal, the follow-up chart, and
// a work order that a DC inwards names cannot be deleted.
//
// The records, checks and writes are WorkOrders' (labour/workorders.h).
#include "documents/screens/customerorderscreen.h"

namespace velto {

class frmLabourPO : public CustomerOrderScreen {
    Q_OBJECT
public:
    enum Column { ColSlNo = 0, ColCode, ColName, ColUnit, ColQty, ColRate, ColDisc, ColDue, ColCount };

    explicit frmLabourPO(QWidget* parent = nullptr);
    ~frmLabourPO() override;
    static QString formName() { return QStringLiteral("frmLabourPO"); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void onLoad() override;
    void cellOpening(int row, int col) override;
    bool deleteRefusedBeyondDraws(int poId, bool* ok) override;

private:
    void buildControls();
};

} // namespace velto
