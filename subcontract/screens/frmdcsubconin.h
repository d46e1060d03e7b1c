#pragma once
// frmDCSubConIn: the sub-contract goods received note. The sub-contractor (on New
// only those still holding goods on open DCs outwards), the receiving store, his
// delivery note, our work order and our reference DC, transport, remarks, and a grid
// of the items received with two limit columns: "Qty. LeftWithSupplier" (what the
// open DCs outwards in the chosen scope still expect back; a received quantity
// never exceeds it) and "PO Bal.Qty" (the order's open quantity, information only).
// On a shown note an edit brings the note's own stored quantity into the limits and
// marks them red: Modify tests those lines against them.
//
// A note that a store credit note, an invoice or a payment rests on cannot change,
// nor one that names a cancelled DC or order. The records, draws and writes are
// SubConGrns' (subcontract/subcongrn.h).
#include "core/ui/handover.h"
#include "documents/screens/dcscreen.h"
#include "subcontract/subcongrn.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;

namespace velto {

class frmDCSubConIn : public DcScreen, public handover::ItemListOwner {
    Q_OBJECT
public:
    enum Column { ColSlNo = 0, ColCode, ColName, ColDn, ColRecd, ColRej, ColLeft, ColPoBal, ColCount };

    explicit frmDCSubConIn(QWidget* parent = nullptr);

    // ---- controls (member and object names as the system names them) ----------------
    QLineEdit* txtDcID = nullptr;
    QDateTimeEdit* dtpGRNdate = nullptr;
    QComboBox* cmbSupp = nullptr;
    QLabel* lblCostCntr = nullptr;
    QComboBox* cmbRefDCno = nullptr;
    QDateTimeEdit* dtpRefDcDate = nullptr;
    QPlainTextEdit* txtRem = nullptr;
    QCheckBox* chkDCSigned = nullptr;
    ClickableLabel* lblMoreDet = nullptr;

    // ---- state --------------------------------------------------------------------------
    // The chosen sub-contractor (0: none chosen from the list nor the shown one).
    int suppId() const;
    // The chosen work order's POId (the work-order flag; 0: none).
    int workOrderId() const;
    // The chosen reference DC's id (0: none).
    qint64 refDcId() const;
    bool openOrderChosen() const;
    bool shownDcCancelled() const { return m_dcCancelled; }
    bool shownOrderCancelled() const { return m_orderCancelled; }
    // The note as the screen holds it, as Save and Modify pass it on.
    SubGrnEntry entry() const;

    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    QString searchTopic() const override { return QStringLiteral("GRN / SCN (SubContract)"); }
    QString correspondenceKey() const override;

    // "Click me  for  DC No. Details".
    void lblMoreDet_Click();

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
    int findDocument(const QString& text) override;
    bool linesEditable() override;
    void linesStoreChanged() override;
    void onButtonsSet() override;
    void afterWrite(Written what) override;
    void printDocument() override;
    bool functionKey(int key) override;

private:
    void buildHeader();
    void setupGrid();
    void lockHeader(bool locked);
    // The dates a new note starts from: today, none later.
    void newNoteDates();
    // The last note deleted: the screen as it opens on a year without one.
    void showEmptied();
    bool changeRefused(const QString& action);
    void sourceRefused(const DocOutcome& refusal);

    // ---- lists --------------------------------------------------------------------------
    void loadSuppliers(bool withOpenDcsOnly);
    void LoadWorkOrderList();
    void LoadRefDcList();
    void LoadGrnItemList();
    void onSupplierChanged();
    void onWorkOrderChosen();
    void onRefDcChanged(bool picked);
    void refreshOrderLabels();
    void showRefDcCostCentre();

    // ---- grid ---------------------------------------------------------------------------
    // The note's own stored quantity of an item, while the note shown is still the
    // one stored (same sub-contractor, order and reference DC) and an edit brought it in.
    Quantity ownQuantity(qint64 itemId) const;
    void refreshPoBalance(int row);
    void onCellChanged(int row, int col);
    bool ValidateGrnLines();
    qint64 itemIdOfRow(int row);

    SubConGrns grns() const;

    bool m_reloadItems = false;
    bool m_filling = false;
    bool m_ownOn = false;        // edits bring the shown note's own quantities into the limits
    bool m_idFree = false;       // the table was empty at New: the number may be typed
    bool m_dcCancelled = false;
    bool m_orderCancelled = false;
    bool m_paid = false;
    int m_shownPoId = 0;         // the shown note's order, by its number and date
    int m_linesSupp = 0;         // whose DCs the lines draw on: the shown note's, or the one chosen since
    std::optional<SubGrnRecord> m_shown;
};

} // namespace velto
