#pragma once
// frmMfgPO: customer purchase orders inwards, on the order screen's machinery
// (sales/screens/orderscreen.h): the customer with its address and tax numbers,
// the rate, currency and tax it proposes, the follow-up chart, rejection
// re-tracking and the export-unit papers.
//
// The records, checks and writes are CustomerOrders' (sales/mfgpo.h): the screen
// asks before a write and tells after it, never while the transaction is open.
#include "documents/screens/customerorderscreen.h"

namespace velto {

class frmMfgPO : public CustomerOrderScreen, public handover::EouOrderSource {
    Q_OBJECT
public:
    enum Column { ColSlNo = 0, ColCode, ColName, ColUnit, ColQty, ColRate, ColDisc, ColDue, ColCount };

    explicit frmMfgPO(QWidget* parent = nullptr);
    ~frmMfgPO() override;

    static QString formName() { return QStringLiteral("frmMfgPO"); }

    QCheckBox* chkReTrkRej = nullptr;
    QLineEdit* txtTINperc = nullptr;
    QLineEdit* txtCSTperc = nullptr;
    ClickableLabel* lblEOU = nullptr;

    // The order as the screen holds it, as Save and Modify pass it on.
    MfgPoEntry entry() const override;

    // ---- hand-over interfaces --------------------------------------------------------------
    int orderId() const override { return shownId(); }
    QDate orderDate() const override { return OrderScreen::orderDate(); }
    QString partyName() const override;
    int partyId() const override { return correspondenceNameId(); }
    QString orderNo() const override;
    QString currencyName() const override;
    int currencyId() const override;
    QList<Line> orderLines() const override;

public slots:
    void lblEOU_Click();

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void customerChosen() override;
    void showOrderExtras(const MfgPoRecord& rec) override;
    void clearOrderScreen() override;
    void newOrderExtras() override;
    Decimal taxPercent(bool cst) const override;
    bool deleteRefusedBeyondDraws(int poId, bool* ok) override;

private:
    void buildControls();
};

} // namespace velto
