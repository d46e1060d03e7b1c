#pragma once
// frmSubConPO: work orders to sub-contractors, on the screen of the orders placed
// (documents/screens/vendororderscreen.h): the sub-contractor with its items,
// address, tax numbers and last terms, the quotation reference, the rate proposed
// for an item, the Work Order Value, the terms and the work order print.
//
// The records, checks and writes are SubConWorkOrders' (subcontract/workorders.h):
// the screen asks before a write and tells after it, never while the transaction
// is open.
#include "documents/screens/vendororderscreen.h"
#include "subcontract/workorders.h"

namespace velto {

class frmSubConPO : public VendorOrderScreen {
    Q_OBJECT
public:
    explicit frmSubConPO(QWidget* parent = nullptr);
    ~frmSubConPO() override;
    static QString formName() { return QStringLiteral("frmSubConPO"); }

    QComboBox* cmbSupp = nullptr;

    bool poHasReceipts() const { return m_hasDraws; }
    SubConPoEntry entry() const;
    QString partyName() const;
    QString searchTopic() const override { return QStringLiteral("PO - Sub Contract"); }
    // The number change finds the sub-contractor on the order's own row.
    int orderPartyId() const override { return 0; }

public slots:
    void cmdNew_Click() override;
    void cmdPrint_Click() override;
    void cmbSupp_Click();
    void lblGO_Click() override;

protected:
    bool showOrder(int poId) override;
    void clearOrderScreen() override;
    PoRefusal validateShown(PoWrite mode, bool knownDraws) override;
    CustomerOrders::SaveResult saveShown(PoWrite mode, bool knownDraws) override;
    bool readHasDraws(int poId, bool* ok) override;
    bool deleteRefusedBeyondDraws(int poId, bool* ok) override;
    DeleteOutcome removeOrder(int poId, QString* why) override;
    bool orderExists(int poId) override;
    void cellTyped(int row, int col) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    // The sub-contractor's details, items and terms; the Kind Attn. list only when asked.
    void takeSupplier(bool withKindAttn);
    bool headerEnter(QObject* watched);
    // An existing item code fills the name and unit; withRate also proposes the rate.
    void fillItem(int row, bool withRate);
    // The chosen sub-contractor (a listed, active one); 0 for none.
    int resolvedSupplier() const;
    int chosenParty() const override { return resolvedSupplier(); }
    SubConWorkOrders orders() { return SubConWorkOrders(prod().dbconnection); }
};

} // namespace velto
