#pragma once
// The inter-store transfer screen: stock moved from a source store to a destination
// store. The lines show the stock the line may draw from the source store; an issue
// the source cannot cover is refused naming the line. A transfer whose destination
// lots have been drawn cannot be changed or deleted.
#include "core/ui/documentscreen.h"
#include "stock/stockledger.h"

class QComboBox;
class QDateTimeEdit;

namespace velto {

class frmStoreInterTrans : public DocumentScreen {
    Q_OBJECT
public:
    explicit frmStoreInterTrans(QWidget* parent = nullptr);

    QLineEdit* txtId = nullptr;
    QLineEdit* txtISTno = nullptr;
    QDateTimeEdit* dtpISTDate = nullptr;
    QComboBox* cmbSourceStore = nullptr;
    QComboBox* cmbDestStore = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QLineEdit* txtPrepared = nullptr;
    QLineEdit* txtRemAny = nullptr;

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
    bool functionKey(int key) override { return true; }  // the screen has no function keys

private:
    bool drawn();
    stock::LotsState lotsState();
};

} // namespace velto
