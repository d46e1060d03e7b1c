#pragma once
// frmPurchasePO: purchase orders to vendors, on the screen of the orders placed
// (documents/screens/vendororderscreen.h): the vendor with its items and last terms, the
// quotation and requisition references, the stock column in the ordering unit,
// the rate proposed for an item, the currency and its rupee value, the terms,
// the export-unit papers and the order print.
//
// The records, checks and writes are PurchaseOrders' (purchase/purchorder.h): the
// screen asks before a write and tells after it, never while the transaction is open.
#include "purchase/purchorder.h"
#include "documents/screens/vendororderscreen.h"

namespace velto {

class frmPurchasePO : public VendorOrderScreen, public handover::EouOrderSource {
    Q_OBJECT
public:
    // Grid columns; other screens read columns 0 to 5 by position.
    enum Column { ColSlNo = 0, ColCode, ColName, ColUnit, ColQty, ColRate, ColDisc, ColDue, ColStock, ColCount };

    explicit frmPurchasePO(QWidget* parent = nullptr);
    ~frmPurchasePO() override;
    static QString formName() { return QStringLiteral("frmPurchasePO"); }

    QComboBox* cmbVendor = nullptr;
    QLineEdit* txtPRNO = nullptr;
    QDateEdit* dtpPRDate = nullptr;
    QCheckBox* chkTestCert = nullptr;
    QCheckBox* chkReTrkRej = nullptr;
    ClickableLabel* lblEOU = nullptr;

    bool poHasReceipts() const { return m_hasDraws; }
    PurchPoEntry entry() const;

    int orderId() const override { return shownId(); }
    QDate orderDate() const override { return OrderScreen::orderDate(); }
    int orderPartyId() const override { return 0; }
    QString partyName() const override;
    int partyId() const override { return correspondenceNameId(); }
    QString orderNo() const override;
    QString currencyName() const override;
    int currencyId() const override;
    QList<Line> orderLines() const override;

public slots:
    void cmdNew_Click() override;
    void cmdPrint_Click() override;
    void cmbVendor_Click();
    void lblGO_Click() override;

protected:
    void onLoad() override;
    bool showOrder(int poId) override;
    void clearOrderScreen() override;
    PoRefusal validateShown(PoWrite mode, bool knownDraws) override;
    CustomerOrders::SaveResult saveShown(PoWrite mode, bool knownDraws) override;
    bool readHasDraws(int poId, bool* ok) override;
    DeleteOutcome removeOrder(int poId, QString* why) override;
    void cellTyped(int row, int col) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    // The vendor's details, items, terms and currency; the Kind Attn list only when asked.
    void takeVendor(bool withKindAttn);
    // Enter in a header control: true when the key was taken.
    bool headerEnter(QObject* watched);
    void fillItem(int row);
    // The vendor named in the box, listed or not.
    int resolvedVendor() const { return namedParty(); }
    int chosenParty() const override { return resolvedVendor(); }
    PurchaseOrders orders() { return PurchaseOrders(prod().dbconnection); }
};

} // namespace velto
