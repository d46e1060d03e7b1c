#pragma once
// The production store credit note screen: the clerk picks a return note of produced
// material that has no note yet, enters per line the accepted and the rejected
// quantity, checks the quantity going into stock and picks the destination store.
// The goods are issued from the return note's provisional lots, so the source store
// is the note's receiving store. The records and postings are the shared store
// credit note engine's (documents/sourcecreditnote.h). No print, no function keys.
#include "core/ui/documentscreen.h"
#include "documents/sourcecreditnote.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;

namespace velto {

class frmProdnStoreCrNote : public DocumentScreen {
    Q_OBJECT
public:
    enum Col { ColSl = 0, ColCode, ColName, ColDn, ColRecd, ColAccp, ColRej, ColRem, ColToStock, ColStk };

    explicit frmProdnStoreCrNote(QWidget* parent = nullptr);
    ~frmProdnStoreCrNote() override;

    QComboBox* cmbProdGRNId = nullptr;
    QLabel* lblPurchGRNDetail = nullptr;
    QLineEdit* txtId = nullptr;
    QDateTimeEdit* dtpSCNProdDate = nullptr;
    QComboBox* cmbSourceStore = nullptr;
    QComboBox* cmbDestStore = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QLineEdit* txtPrepared = nullptr;
    QLineEdit* txtRemAny = nullptr;

    // Loads the return note typed or picked in the list (as Enter there does).
    void LoadReturnIntoScn();
    QString searchTopic() const override { return QStringLiteral("Production-Matl. Return"); }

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
    int returnId() const;
    void showReturnDetail(int id);
    void fillGrid(int id, bool saved);
    void onCellChanged(int row, int col);
    Decimal storeStock(qint64 itemId) const;
    bool refuse(const QString& action, bool grid = false);
    SourceCreditNotes notes() { return SourceCreditNotes(prod().dbconnection, productionCreditNote()); }

    int m_receivingStore = 0;
    // The return note whose lines the grid holds: the list box leaving focus with
    // the same number must not load them again over what was typed.
    int m_loadedReturn = 0;
    bool m_adjusting = false;
    QHash<int, Quantity> m_drawn;  // the shown note's own issue per line
};

} // namespace velto
