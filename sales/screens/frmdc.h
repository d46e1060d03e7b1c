#pragma once
// The manufacturing delivery challan screen: goods sent to a customer against the
// customer's order. The lines draw the order's open quantity and, while sales are
// linked with stock, the issuing store's stock; both limits show beside each line
// (red and bold where they include the challan's own saved quantity). Prints from the
// templates MFGDC (plain) and MfgDcPre (pre-printed stationery).
#include "documents/screens/dcscreen.h"
#include "core/ui/handover.h"
#include "sales/dcinv.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;

namespace velto {

class frmDC : public DcScreen, public handover::ItemListOwner, public handover::ChallanSource {
    Q_OBJECT
public:
    explicit frmDC(QWidget* parent = nullptr);

    QComboBox* cmbCust = nullptr;
    QPlainTextEdit* txtRem = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QLineEdit* txtgirno = nullptr;
    QLineEdit* txtDcInvId = nullptr;
    QCheckBox* chkDCSigned = nullptr;
    QCheckBox* chkPreformat = nullptr;
    QLabel* lblRemHelp = nullptr;
    ClickableLabel* lblForm39 = nullptr;
    ClickableLabel* lblRejRework = nullptr;
    QListWidget* lstProduct = nullptr;  // the particulars texts (the codes are in lstItemName)

    // Grid columns.
    enum { ColSl = 0, ColCode = 1, ColParticulars = 2, ColQty = 3, ColRemarks = 4, ColStock = 5, ColOrder = 6 };

    bool stockLinked() const { return m_stockLinked; }
    bool orderLinked() const { return m_order.has_value(); }
    bool isOpenOrder() const { return m_openOrder; }

    void lblForm39_Click();
    void lblRejRework_Click();

    // ItemListOwner (F5)
    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    // ChallanSource
    int challanId() const override;
    QString challanCustomer() const override;
    QString challanNo() const override;
    QDate challanDate() const override;
    QString challanTransport() const override;
    QString challanVehicleNo() const override;
    QList<Line> challanLines() const override;

protected:
    void onLoad() override;
    void onNewDocument() override;
    void showDocument(const Recordset& row) override;
    bool validateDocument() override;
    bool numberTaken(bool adding) override;
    bool refuseModify() override;
    bool refuseDelete() override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    void printDocument() override;
    int findDocument(const QString& text) override;
    bool linesEditable() override;
    void linesStoreChanged() override;
    void afterWrite(Written what) override;
    void tellRefusal(const DocOutcome& refusal) override;
    bool functionKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    qint64 custId() const;
    bool customerChosen() const;
    bool customerHasOrders() const;
    bool orderChosen() const;
    // A customer clicked in the list: its orders, and its own items in the item list.
    void customerChosenByUser();
    // Enter in the customer box: a customer typed or chosen gets its own items; on to
    // the store.
    AfterEnter customerEntered();
    // The visible items assigned to the customer, or every visible item when none is.
    void loadCustomerItems(qint64 cust);
    // An order picked; true when the user was told to pick one (the focus is then in
    // the order box).
    bool orderChosenByUser();
    void loadOrderList();
    // The order the box names, taken as the one chosen (the order the save checks).
    void checkOrderLink();
    // A shown challan whose order box still holds its own order, as shown.
    bool showsOwnOrder();
    // The item pick list for the customer and order on screen. A new challan of a
    // customer with live orders needs one picked: unless visibleOnly, the user is told
    // so (true) and sent to the order box.
    bool loadItemList(bool visibleOnly);
    void fillParticulars(int row);
    void setHeaderEnabled(bool on);
    bool cashReceived() const;
    bool refuseChange(const QString& action);
    void showPopupLinks(bool on);
    std::optional<Decimal> orderBalance(qint64 itemId);
    // The chosen order is still there (its row, by id).
    bool chosenOrderExists();

    bool m_stockLinked = false;
    // The customer's order found for the number in the order box (the save draws it).
    std::optional<sales::DcOrder> m_order;
    bool m_openOrder = false;
    bool m_orderCancelled = false;
    bool m_linesUnread = false;  // the shown challan's lines could not be read
    bool m_orderTyped = false;   // the order box typed in since its order was shown or chosen
    bool m_showing = false;
    bool m_reloadItems = false;
    bool m_noIssueNoted = false;
    int m_rejectionRight = 0;
    // The challan shown: its customer (also one no longer active) and order, and its
    // saved quantity per item (the order limit adds it back for the same order).
    qint64 m_shownCustId = 0;
    // The customer chosen for a new challan (kept by its id, so that one deleted
    // meanwhile is named by the save rather than taken for none chosen); whether the
    // box was typed in since.
    qint64 m_chosenCustId = 0;
    QString m_chosenCustName;
    bool m_custTyped = false;
    QString m_shownCustName;
    QString m_shownPoNo;
    QHash<qint64, Decimal> m_shownQty;
};

} // namespace velto
