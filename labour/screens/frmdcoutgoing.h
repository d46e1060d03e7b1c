#pragma once
// The labour DC outwards screen: the challan on which processed goods go back to
// the customer. Its lines show three limits: the stock in the chosen store (while
// labour is linked with stock), what the customer's DCs inwards still owe back and
// what the work order still wants; a typed quantity is cut back to the stock and
// the inward balance at once. Saving draws the inward balances, the work order and
// the store's lots in one transaction (labour/dcoutgoing.h).
#include "core/platform/decimal.h"
#include "core/ui/handover.h"
#include "documents/screens/dcscreen.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;

namespace velto {

struct OutwardDcEntry;
struct OutwardDcPrint;

class frmDCOutgoing : public DcScreen, public handover::ChallanSource {
    Q_OBJECT
public:
    explicit frmDCOutgoing(QWidget* parent = nullptr);

    // Grid columns.
    enum { ColSl = 0, ColCode, ColPart, ColQty, ColRem, ColStock, ColInward, ColOrder, ColDcNos, ColDcDates };

    QLineEdit* txtDcID = nullptr;
    QComboBox* cmbCust = nullptr;
    QComboBox* cmbRefDCno = nullptr;
    QDateTimeEdit* dtpRefDcDate = nullptr;
    QLineEdit* txtgirno = nullptr;
    QPlainTextEdit* txtRem = nullptr;
    QCheckBox* chkDCSigned = nullptr;
    QLabel* lblCostCntr = nullptr;
    QLabel* lblRemHelp = nullptr;
    QCheckBox* chkPreformat = nullptr;
    ClickableLabel* lblForm39 = nullptr;
    ClickableLabel* lblRejRework = nullptr;
    ClickableLabel* lblMoreDet = nullptr;
    QListWidget* lstProduct = nullptr;  // the particulars (the base's name list)

    // The entry a save writes and the print's values, from the controls as they stand.
    OutwardDcEntry entry() const;
    OutwardDcPrint printValues();
    bool workOrderLinked() const { return m_link; }
    bool openOrder() const { return m_openOrder; }

    void SetButtonsByRights() override;
    void lblForm39_Click();
    void lblRejRework_Click();
    void lblMoreDet_Click();

    // ChallanSource (the Form VAT 515 popup)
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
    void tellRefusal(const DocOutcome& refusal) override;
    void printDocument() override;
    int findDocument(const QString& text) override;
    bool linesEditable() override;
    void afterWrite(Written what) override;
    bool functionKey(int key) override;

private:
    int custId() const;
    QString poNo() const;
    int chosenOrderId() const;
    void takeOrder(int poId, const QString& poNo);
    bool refPicked() const;
    void loadCustomers(bool withBalance);
    void loadWorkOrders();
    void loadReferenceDcs();
    void loadItemList();
    void loadParticulars();
    void customerChosen();
    void orderChosen();
    void referenceChosen();
    void referenceFocused();
    void emptyGrid();
    void setDisplayHeadings(bool shown);
    void headerEnabled(bool on);
    void refreshCancelNotice();
    bool cashFlow();

    void onCodeChanged(int row);
    void onQtyChanged(int row);
    void onCellOpening(int row, int col);
    Quantity inwardBalance(qint64 item);
    Quantity ownQty(qint64 item, bool forStock) const;
    void setLimit(int row, int col, const Quantity& value, bool own);
    Quantity showLimit(int row, int col, qint64 item, bool ownToo);
    void defaultParticulars(int row, qint64 item);

    bool m_stock = false;
    bool m_link = false;
    bool m_openOrder = false;
    bool m_inCancelled = false;
    bool m_poCancelled = false;
    bool m_adjusting = false;
    bool m_refreshing = false;
    bool m_refChosen = false;  // the reference DC was picked (see refPicked)
    // The work order chosen from the list or shown with the DC: its id and number.
    int m_orderId = 0;
    QString m_orderNo;
    // The DC as shown: whose lines' own quantities the limits add back.
    int m_savedCust = 0;
    // The customer whose DCs inwards (and work order) the lines draw on: the shown
    // DC's, or the one picked since.
    int m_drawCust = 0;
    QString m_savedPo, m_savedRef;
    qint64 m_savedStore = 0;
    QHash<qint64, Decimal> m_savedLines;
};

} // namespace velto
