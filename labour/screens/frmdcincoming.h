#pragma once
// frmDCIncoming: the customer's DC inwards for job work. The customer, the store
// that takes the material in and the customer's work order (found by number and
// customer), the customer's DC number and dates, transport details, and a grid
// whose every line pairs the material received (item and quantity IN) with the
// finished item owed back (item and quantity OUT), with the balance still to
// return. One item list serves both item columns.
//
// A DC from which goods have already been returned is shown in with-returns mode:
// its header is locked and only the quantities OUT (not below what was returned)
// and the remarks can change. F5 item master, F10 cancel or revert, F11 the work
// order's history, F12 the DC's history. The records, checks and writes are
// InwardDcs' (labour/dcincoming.h).
#include "documents/screens/dcscreen.h"
#include "core/ui/handover.h"
#include "labour/dcincoming.h"

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QPlainTextEdit;

namespace velto {

namespace pairedgrid {
struct Columns;
}

class frmDCIncoming : public DcScreen, public handover::ItemListOwner {
    Q_OBJECT
public:
    enum Column { ColSlNo = 0, ColCodeIn, ColQtyIn, ColCodeOut, ColQtyOut, ColRemarks, ColBalance, ColCount };

    explicit frmDCIncoming(QWidget* parent = nullptr);

    // ---- controls (member and object names as the system names them) ----------------
    QLineEdit* txtDcID = nullptr;
    QDateTimeEdit* dtpRecDate = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QComboBox* cmbCust = nullptr;
    QPlainTextEdit* txtRem = nullptr;
    QLabel* imgCancel = nullptr;
    // The one item list of both item columns (codes, ItemId as data).
    QListWidget* itemList() const { return lstItemName; }

    // ---- state --------------------------------------------------------------------------
    bool withReturns() const { return m_withReturns; }
    bool stockLinked() const { return m_stockLinked; }
    bool shownCancelled() const { return m_cancelled; }
    // The DC as the screen holds it, as Save and Modify pass it on.
    DcInEntry entry() const;
    // The chosen customer: the entry's id, or the customer whose name is typed (0: none).
    int custId() const;

    // F10: cancels the shown DC, or reverts a cancelled one.
    void cancelOrRevert();
    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }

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
    bool functionKey(int key) override;
    bool event(QEvent* e) override;

private:
    // The paired grid's columns: what is received now, what goes back.
    static const pairedgrid::Columns Cols;

    void buildHeader();
    void setupGrid();
    void showRefusal(const DcInRefusal& r);
    void setBalanceColumnShown(bool shown);
    void applyReturnsMode();
    void refreshOrderLabels();

    // ---- lists --------------------------------------------------------------------------
    void loadCustomers();
    void loadCustomerWorkOrders();
    void onCustomerChanged();
    void onWorkOrderClick();
    void onWorkOrderTyped();
    int workOrderId(bool openOnly) const;
    void loadCustomerItems();
    void loadOutItems();

    // ---- grid ---------------------------------------------------------------------------
    void onCellOpening(int row, int col);
    void onGridClicked(int row, int col);
    bool gridKey(class QKeyEvent* e, int row, int col);
    bool completeEnough(int row) const;
    bool blankLine(int row) const;

    InwardDcs dcs() { return InwardDcs(prod().dbconnection); }

    bool m_stockLinked = false;
    bool m_withReturns = false;
    bool m_cancelled = false;
    bool m_orderCancelled = false;
    bool m_reloadItems = false;
    bool m_filling = false;  // controls being filled: their change handlers stay quiet
    // The customer whose goods the lines are: the shown DC's, or the one chosen since.
    int m_linesCust = 0;
    int m_balanceWidth = 110;
    InwardDcWrite::Report m_report;
};

} // namespace velto
