#pragma once
// The general store credit note screen: goods taken into a store without a source
// document, each line a new lot at the item master's rate. A note whose lots have
// been drawn cannot be changed or deleted. F5 opens the item master; the item
// lists are read again when the screen is next activated.
#include "core/ui/documentscreen.h"
#include "stock/stockledger.h"
#include "core/ui/handover.h"

class QComboBox;
class QDateTimeEdit;

namespace velto {

class frmSCNGen : public DocumentScreen, public handover::ItemListOwner {
    Q_OBJECT
public:
    explicit frmSCNGen(QWidget* parent = nullptr);

    QLineEdit* txtId = nullptr;
    QLineEdit* txtSCNGenNo = nullptr;
    QDateTimeEdit* dtpSCNGenDate = nullptr;
    QComboBox* cmbStore = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QLineEdit* txtPrepared = nullptr;
    QLineEdit* txtRemAny = nullptr;

    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    bool reloadPending() const { return m_reloadItems; }

protected:
    void onNewDocument() override;
    void showDocument(const Recordset& row) override;
    bool validateDocument() override;
    bool numberTaken(bool adding) override;
    bool refuseModify() override;
    bool refuseDelete() override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    int findDocument(const QString& text) override;
    bool linesEditable() override;
    bool functionKey(int key) override;
    bool event(QEvent* e) override;

private:
    bool drawn();
    stock::LotsState lotsState();
    void reloadItemsIfAsked();
    bool m_reloadItems = false;
};

} // namespace velto
