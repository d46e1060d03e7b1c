#pragma once
// The purchase store credit note screen: the clerk picks a goods received note that
// has neither a note nor an invoice, enters per line the accepted and the rejected
// quantity, checks the quantity going into stock and picks the destination store.
// The goods are issued from the GRN's own provisional lots, so the source store is
// the GRN's receiving store and cannot be changed; a saved note stays with its GRN.
// The note prints nothing and answers no function key.
#include "core/ui/documentscreen.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;

namespace velto {

class frmPurchStoreCrNote : public DocumentScreen {
    Q_OBJECT
public:
    enum Col { ColSl = 0, ColCode, ColName, ColDn, ColRecd, ColAccp, ColRej, ColRem, ColToStock, ColStk };

    explicit frmPurchStoreCrNote(QWidget* parent = nullptr);

    QComboBox* cmbPurchGRNId = nullptr;
    QLabel* lblPurchGRNDetail = nullptr;
    QLineEdit* txtId = nullptr;
    QDateTimeEdit* dtpSCNPurchDate = nullptr;
    QComboBox* cmbSourceStore = nullptr;
    QComboBox* cmbDestStore = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QLineEdit* txtPrepared = nullptr;
    QLineEdit* txtRemAny = nullptr;

    // Loads the GRN typed or picked in the GRN list (as Enter there does).
    void LoadGrnForScn();

protected:
    void onNewDocument() override;
    void showDocument(const Recordset& row) override;
    bool validateDocument() override;
    bool refuseModify() override;
    bool refuseDelete() override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    DocOutcome writeDocument(bool adding, int key) override;
    DocOutcome removeDocument(int key) override;
    int findDocument(const QString& text) override;
    bool linesEditable() override;
    bool functionKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int grnId() const;
    void showGrnDetail(int grn);
    void FillScnGrid(int grn, bool saved);
    bool CheckScnEntry();
    void onCellChanged(int row, int col);
    void recomputeToStock(int row);
    Decimal storeStock(qint64 itemId) const;
    bool refuse(const QString& action);

    int m_receivingStore = 0;
    // The GRN whose lines the grid holds: the list box leaving focus with the same
    // number must not load them again over what was typed.
    int m_loadedGrn = 0;
    bool m_adjusting = false;
};

} // namespace velto
