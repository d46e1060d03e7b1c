#pragma once
// frmMfgPO: customer purchase orders inwards. One order with its lines on a grid
// edited through a floating box with the item and unit pick lists; the rate,
// currency and tax it proposes; the order value and its rupee value; browsing and
// search by order number; F5 item master, F10 cancel or revert, F11 order history,
// F12 order-number change; the follow-up chart print.
//
// The records, checks and writes are CustomerOrders' (sales/mfgpo.h): the screen
// asks before a write and tells after it, never while the transaction is open.
#include "core/ui/handover.h"
#include "core/ui/screenbase.h"
#include "sales/mfgpo.h"

#include <QSet>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace velto {

class FlexGrid;

class frmMfgPO : public ScreenBase,
                 public handover::ItemListOwner,
                 public handover::OrderNumberChangeCaller,
                 public handover::EouOrderSource {
    Q_OBJECT
public:
    // Grid columns.
    enum Column { ColSlNo = 0, ColCode, ColName, ColUnit, ColQty, ColRate, ColDisc, ColDue, ColCount };

    explicit frmMfgPO(QWidget* parent = nullptr);
    ~frmMfgPO() override;

    static QString formName() { return QStringLiteral("frmMfgPO"); }

    // ---- controls (member and object names as the system names them) ----------------
    QLineEdit* txtId = nullptr;
    QComboBox* cmbCust = nullptr;
    QTextEdit* rtbAddr = nullptr;
    QLineEdit* txtCST = nullptr;
    QLineEdit* txtTinNo = nullptr;
    QLineEdit* txtPOno = nullptr;
    QDateEdit* dtpPODate = nullptr;
    QDateEdit* dtpValidFrom = nullptr;
    QDateEdit* dtpValidTo = nullptr;
    QCheckBox* chkIsOpenPO = nullptr;
    QCheckBox* chkIsSchPO = nullptr;
    QCheckBox* chkReTrkRej = nullptr;
    QCheckBox* chkFollowup = nullptr;
    QLineEdit* txtFollowUpNo = nullptr;
    QLabel* lblFollowUpDate = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QPlainTextEdit* txtRem = nullptr;
    QLineEdit* txtPayTerm = nullptr;
    QLineEdit* txtTINperc = nullptr;
    QLineEdit* txtCSTperc = nullptr;
    QComboBox* cmbCurrName = nullptr;
    QLabel* lblTodayVal = nullptr;
    QLabel* lblRupees = nullptr;
    QLineEdit* txtVal = nullptr;
    QGroupBox* fraItems = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItemCode = nullptr;
    QListWidget* lstMeasure = nullptr;
    QLineEdit* txtGO = nullptr;
    ClickableLabel* lblGO = nullptr;
    QLabel* imgCancel = nullptr;
    ClickableLabel* lblEOU = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    // The grid's floating edit box.
    QLineEdit* txtEdit() const;

    // ---- state --------------------------------------------------------------------------
    bool newOrderMode() const { return m_newOrder; }
    bool poHasDeliveries() const { return m_hasDeliveries; }
    bool shownPoCancelled() const { return m_cancelled; }
    // The id of the order on screen (0 when none).
    int shownId() const;
    // The order as the screen holds it, as Save and Modify pass it on.
    MfgPoEntry entry() const;

    // ---- hand-over interfaces --------------------------------------------------------------
    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    QString orderTopic() const override { return QStringLiteral("MFG"); }
    int orderId() const override { return shownId(); }
    int orderPartyId() const override;
    QDate orderDate() const override;
    void setOrderNumberAndDate(const QString& orderNo, const QDate& date) override;
    QString partyName() const override;
    QString orderNo() const override;
    QString currencyName() const override;
    QList<Line> orderLines() const override;
    QString correspondenceKey() const override;

public slots:
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void cmbCust_Click();
    void lblGO_Click();
    void lblEOU_Click();
    void txtVal_DblClick();
    // F10: cancels the shown order, or reverts a cancelled one.
    void cancelOrRevert();

protected:
    void onLoad() override;
    bool functionKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void setupGrid();
    void connectHandlers();

    // ---- showing ---------------------------------------------------------------------------
    void reloadBrowse();
    void showPo(int poId);
    void moveTo(int index);
    void clearPoScreen();
    void setPoButtons();
    void enablePoHeaderFields(bool enabled);
    void lockSavedLines();
    void loadCustomers();
    void loadCurrencies();
    void loadCostCentres(bool openOnly);
    void loadCustomerItems();
    void loadMeasures();
    void showCustomerDetails();
    void hidePoGridEditors();
    void refreshDeliveries();

    // ---- grid ------------------------------------------------------------------------------
    bool gridKey(class QKeyEvent* e, int row, int col);
    void onCellOpening(int row, int col);
    void onCellChanged(int row, int col);
    void onGridClicked(int row, int col);
    bool rowComplete(int row) const;
    bool isSavedLine(int row) const;
    void defaultPoRate(int itemId, int row);

    // ---- values ----------------------------------------------------------------------------
    void computeValue();
    void showPoCurrencyValue();
    void showRupeeValue();
    int resolvedCustId() const;
    int resolvedCurrId() const;

    // ---- writes ----------------------------------------------------------------------------
    bool saveOrModify(PoWrite mode);
    void showRefusal(const PoRefusal& r);
    void showWriteFailure(const QString& what, const QString& why);

    CustomerOrders orders() { return CustomerOrders(prod().dbconnection); }

    QList<int> m_browse;
    int m_pos = -1;
    bool m_newOrder = false;
    bool m_hasDeliveries = false;
    bool m_cancelled = false;
    bool m_shownIsOpen = false;
    bool m_reloadItems = true;
    bool m_loading = false;  // controls being filled: their change handlers stay quiet
    QSet<int> m_savedSlNos;  // line numbers stored for the shown order
};

} // namespace velto
