#pragma once
// frmViewPODetails: the history of one order (F11 on the order and document
// screens), read only and modal over its caller.
#include "views/screens/historypopup.h"

namespace velto {

class frmViewPODetails : public HistoryPopup {
    Q_OBJECT
public:
    // topic: "MFG", "PURCH", "LAB" or "SUBCON"; orderId the order's POId.
    frmViewPODetails(const QString& topic, int orderId, QWidget* parent = nullptr);

    static void showModal(const QString& topic, int orderId, QWidget* caller);
    // Reads the history; false without a connection.
    bool load();
    void cmdPrint_Click();

    QLabel* lblFrom = nullptr;
    QLabel* lblTo = nullptr;
    QLabel* lblValue = nullptr;

private:
    QString m_topic;
    int m_orderId;
};

} // namespace velto
