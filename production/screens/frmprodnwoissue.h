#pragma once
// frmProdnWOIssue: the internal work order cum material issue. The issuing store,
// to whom the material goes, the cost centre, an optional customer and customer
// order, and a grid whose every line pairs the item issued (OUT, with the stock the
// store holds of it) with the item expected back (IN, with its open balance once
// saved). One item list serves both item columns.
//
// An order from which a return note has drawn is frozen: the grid does not open and
// Modify and Delete are refused. F5 item master, F9 fill from a bill of materials
// (new orders only), F10 cancel or revert. The records, checks and writes are
// InternalWorkOrders' (production/internalworkorders.h).
#include "core/ui/documentscreen.h"
#include "core/ui/handover.h"
#include "production/internalworkorders.h"

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QPlainTextEdit;

namespace velto {

namespace pairedgrid {
struct Columns;
}

class frmProdnWOIssue : public DocumentScreen, public handover::ItemListOwner, public handover::BomFillTarget {
    Q_OBJECT
public:
    enum Column { ColSlNo = 0, ColCodeOut, ColQtyOut, ColCodeIn, ColQtyIn, ColRemarks, ColStock, ColBalance, ColCount };

    explicit frmProdnWOIssue(QWidget* parent = nullptr);

    // ---- controls (member and object names as the system names them) ----------------
    QLineEdit* txtDcID = nullptr;
    QLineEdit* txtDCNo = nullptr;
    QDateTimeEdit* dtpDCDate = nullptr;
    QComboBox* cmbStore = nullptr;
    QComboBox* cmbToWhom = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QPlainTextEdit* txtRem = nullptr;
    QComboBox* cmbCust = nullptr;
    QComboBox* cmbPONo = nullptr;
    QDateEdit* dtpPOdate = nullptr;
    QLabel* lblAddAssmbly = nullptr;
    QLabel* imgCancel = nullptr;
    QListWidget* itemList() const { return lstItemName; }

    // ---- state --------------------------------------------------------------------------
    bool stockLinked() const { return m_stockLinked; }
    bool shownCancelled() const { return m_cancelled; }
    bool shownWithReturns() const { return m_withReturns; }
    // The work order as the screen holds it, as Save and Modify pass it on.
    IwoEntry entry() const;
    // The customer the box shows: the chosen entry, else the shown order's stored
    // customer while the box still shows his name, else a customer of that name.
    int custId() const;

    // F10: cancels the shown order, or reverts a cancelled one.
    void cancelOrRevert();
    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    QString searchTopic() const override { return QStringLiteral("Production-Internal WO"); }

    // BomFillTarget (F9)
    QString bomFillCaller() const override { return QStringLiteral("FRMPRODNWOISSUE"); }
    int bomStoreId() const override { return int(linesStoreId()); }
    QString bomStoreName() const override;
    int gridRowCount() const override;
    QString gridText(int row, int column) const override;
    int appendGridRow() override;
    void setGridText(int row, int column, const QString& text) override;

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
    void showRefusal(const IwoRefusal& r);
    void setColumnShown(int col, bool shown);
    void loadCustomers();
    void loadCustomerOrders();
    void onCustomerPicked();
    void loadItems();
    void onCellOpening(int row, int col);
    bool gridKey(class QKeyEvent* e, int row, int col);
    qint64 itemIdOfCodeCached(const QString& code);

    InternalWorkOrders orders() { return InternalWorkOrders(prod().dbconnection); }

    bool m_stockLinked = false;
    bool m_withReturns = false;
    bool m_cancelled = false;
    bool m_reloadItems = false;
    bool m_filling = false;
    int m_shownCustId = 0;
    QString m_shownCustName;
    std::optional<IwoRecord> m_shown;
    QList<int> m_widths;
    QHash<QString, qint64> m_itemIds;
    IwoWrite::Report m_report;
};

} // namespace velto
