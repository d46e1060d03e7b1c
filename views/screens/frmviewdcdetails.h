#pragma once
// frmViewDCDetails: what has come back against one job-work challan (F12 on the
// labour DC inwards and the sub-contract DC outwards), read only and modal.
#include "views/screens/historypopup.h"

namespace velto {

class frmViewDCDetails : public HistoryPopup {
    Q_OBJECT
public:
    // topic: "LAB" or "SUBCON"; dcId the challan's DcId.
    frmViewDCDetails(const QString& topic, int dcId, QWidget* parent = nullptr);

    static void showModal(const QString& topic, int dcId, QWidget* caller);
    bool load();
    void cmdPrint_Click();

    QLabel* lblDC = nullptr;
    QLabel* lblDCno = nullptr;
    QLabel* lblDcDate = nullptr;

private:
    QString m_topic;
    int m_dcId;
};

} // namespace velto
