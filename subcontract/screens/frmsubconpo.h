#pragma once
// frmSubConPO: work orders to sub-contractors, on the order screen's machinery
// (documents/screens/orderscreen.h): the sub-contractor with its items, address,
// tax numbers and last terms, the quotation reference, the rate proposed for an
// item, the Work Order Value, the terms and the work order print.
//
// The records, checks and writes are SubConWorkOrders' (subcontract/workorders.h):
// the screen asks before a write and tells after it, never while the transaction
// is open.
#include "documents/screens/orderscreen.h"
#include "documents/screens/partypanel.h"
#include "subcontract/workorders.h"

#include <memory>

class QTextEdit;

namespace velto {

class frmSubConPO : public OrderScreen {
    Q_OBJECT
public:
    explicit frmSubConPO(QWidget* parent = nullptr);
    ~frmSubConPO() override;
    static QString formName() { return QStringLiteral("frmSubConPO"); }

    QComboBox* cmbSupp = nullptr;
    QTextEdit* rtbAddr = nullptr;
    QLineEdit* txtCST = nullptr;
    QLineEdit* txtKST = nullptr;
    QLineEdit* txtPrefix = nullptr;
    QComboBox* cmbKindAttn = nullptr;
    QLineEdit* txtRefQuoteNo = nullptr;
    QDateEdit* dtpRefQuoteDate = nullptr;
    QPlainTextEdit* rtbTerms = nullptr;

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
    void onLoad() override;
    bool showOrder(int poId) override;
    void clearOrderScreen() override;
    void reloadLists() override;
    void loadPartyItems() override;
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
    void showSupplierDetails();
    void loadKindAttn();
    // An existing item code fills the name and unit; withRate also proposes the rate.
    void fillItem(int row, bool withRate);
    // The chosen sub-contractor (a listed, active one); 0 for none.
    int resolvedSupplier() const;
    // The sub-contractor named in the box, listed or not (its details and items).
    int namedSupplier() const;
    SubConWorkOrders orders() { return SubConWorkOrders(prod().dbconnection); }

    std::unique_ptr<PartyPanel> m_supplier;
};

} // namespace velto
