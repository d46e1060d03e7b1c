#pragma once
// frmDCSubConOut: the sub-contract DC outwards. The sub-contractor, the store the
// material is issued from and the sub-contractor's live work order (its entries
// carry the order's POId), our DC number and date, transport details, and a grid
// whose every line pairs the item sent (OUT, with the store's stock of it while
// sub-contract stock is linked) with the item expected back (IN, with its open
// balance once saved). One item list serves both item columns.
//
// A challan from which goods have been received is shown in with-receipts mode:
// its header is locked and only the quantities back (not below what was received)
// and the remarks can change. F5 item master, F9 fill from a bill of materials
// (new challans), F10 cancel or revert, F11 the work order's history, F12 the
// challan's history. The records, checks and writes are SubConDcs'
// (subcontract/dcsubconout.h).
#include "core/ui/handover.h"
#include "documents/screens/dcscreen.h"
#include "subcontract/dcsubconout.h"

class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;

namespace velto {

namespace pairedgrid {
struct Columns;
}

class frmDCSubConOut : public DcScreen,
                       public handover::ItemListOwner,
                       public handover::BomFillTarget,
                       public handover::ChallanSource {
    Q_OBJECT
public:
    enum Column { ColSlNo = 0, ColCodeOut, ColQtyOut, ColCodeIn, ColQtyIn, ColRemarks, ColStock, ColBalance, ColCount };

    explicit frmDCSubConOut(QWidget* parent = nullptr);

    // ---- controls (member and object names as the system names them) ----------------
    QLineEdit* txtDcID = nullptr;
    QComboBox* cmbSupp = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QPlainTextEdit* txtRem = nullptr;
    QLabel* imgCancel = nullptr;
    QLabel* lblAddAssmbly = nullptr;
    ClickableLabel* lblForm39 = nullptr;
    ClickableLabel* lblAnnexureII = nullptr;
    QListWidget* itemList() const { return lstItemName; }

    // ---- state --------------------------------------------------------------------------
    bool stockLinked() const { return m_stockLinked; }
    bool withReceipts() const { return m_withReceipts; }
    bool shownCancelled() const { return m_cancelled; }
    bool shownOrderCancelled() const { return m_orderCancelled; }
    // The challan as the screen holds it, as Save and Modify pass it on.
    SubDcEntry entry() const;
    // The chosen sub-contractor: the entry's id, or the one whose name is typed (0: none).
    int suppId() const;
    // The chosen work order's POId (0: none chosen from the list).
    int workOrderId() const;

    // F10: cancels the shown challan, or reverts a cancelled one.
    void cancelOrRevert();
    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    QString searchTopic() const override { return QStringLiteral("DC-SubContract Out"); }

    // BomFillTarget (F9)
    QString bomFillCaller() const override { return QStringLiteral("FRMDCSUBCONOUT"); }
    int bomStoreId() const override { return int(linesStoreId()); }
    QString bomStoreName() const override;
    int gridRowCount() const override;
    QString gridText(int row, int column) const override;
    int appendGridRow() override;
    void setGridText(int row, int column, const QString& text) override;

    // ChallanSource (the Annexure II and Form VAT 515 popups)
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
    bool refuseDelete() override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    void tellRefusal(const DocOutcome& refusal) override;
    int findDocument(const QString& text) override;
    void onButtonsSet() override;
    void afterWrite(Written what) override;
    void printDocument() override;
    bool functionKey(int key) override;
    bool event(QEvent* e) override;

private:
    // The paired grid's columns: what is sent or issued now, what comes back.
    static const pairedgrid::Columns Cols;

    void buildHeader();
    void setupGrid();
    // The headings of a challan being entered, or of a shown one.
    void setHeadings(bool shown);
    void showRefusal(const SubDcRefusal& r);
    void setColumnShown(int col, bool shown);
    void applyReceiptsMode();
    void refreshOrderLabels();

    // ---- lists --------------------------------------------------------------------------
    void loadSuppliers();
    void loadSupplierWorkOrders();
    void onSupplierChanged();
    void onWorkOrderChosen();
    void onWorkOrderTyped();
    void loadItems();
    void loadItemsSent();

    // ---- grid ---------------------------------------------------------------------------
    void onCellOpening(int row, int col);
    void onGridClicked(int row, int col);
    bool gridKey(class QKeyEvent* e, int row, int col);
    qint64 itemIdOfCode(const QString& code);

    SubConDcs dcs() { return SubConDcs(prod().dbconnection); }

    bool m_stockLinked = false;
    bool m_withReceipts = false;
    bool m_cancelled = false;
    bool m_orderCancelled = false;
    bool m_reloadItems = false;
    bool m_filling = false;  // controls being filled: their change handlers stay quiet
    std::optional<SubDcRecord> m_shown;
    // The sub-contractor the lines go to: the shown challan's, or the one chosen since.
    int m_linesSupp = 0;
    QList<int> m_widths;
    SubDcWriteReport m_report;
};

} // namespace velto
