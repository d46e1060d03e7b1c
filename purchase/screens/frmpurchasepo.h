#pragma once
// frmPurchasePO: purchase orders to vendors. One order with its lines on a grid
// (Sl.No, code, name, unit, quantity, rate, discount, due date and the stock in
// the ordering unit), the rate proposed for an item, the order value and its
// rupee value, browsing, F10 cancel or revert, F12 order-number change, F5 and
// F11 through the hand-over openers, and the order print.
//
// The records, checks and writes are PurchaseOrders' (purchase/purchorder.h): the
// screen asks before a write and tells after it, never while the transaction is open.
#include "core/ui/handover.h"
#include "core/ui/screenbase.h"
#include "purchase/purchorder.h"

#include <QSet>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace velto {

class FlexGrid;

class frmPurchasePO : public ScreenBase,
                      public handover::ItemListOwner,
                      public handover::OrderNumberChangeCaller,
                      public handover::EouOrderSource {
    Q_OBJECT
public:
    // Grid columns; other screens read columns 0 to 5 by position.
    enum Column { ColSlNo = 0, ColCode, ColName, ColUnit, ColQty, ColRate, ColDisc, ColDue, ColStock, ColCount };

    explicit frmPurchasePO(QWidget* parent = nullptr);
    ~frmPurchasePO() override;
    static QString formName() { return QStringLiteral("frmPurchasePO"); }

    QLineEdit* txtId = nullptr;
    QComboBox* cmbVendor = nullptr;
    QTextEdit* rtbAddr = nullptr;
    QLineEdit* txtPOno = nullptr;
    QDateEdit* dtpPODate = nullptr;
    QLineEdit* txtKindAttn = nullptr;
    QLineEdit* txtRefQuoteNo = nullptr;
    QDateEdit* dtpRefQuoteDate = nullptr;
    QLineEdit* txtPRNo = nullptr;
    QDateEdit* dtpPRDate = nullptr;
    QDateEdit* dtpValidFrom = nullptr;
    QDateEdit* dtpValidTo = nullptr;
    QCheckBox* chkIsOpenPO = nullptr;
    QCheckBox* chkIsschPO = nullptr;
    QCheckBox* chkIsTestCert = nullptr;
    QCheckBox* chkReTrkRej = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QPlainTextEdit* txtRem = nullptr;
    QComboBox* cmbCurrName = nullptr;
    QLabel* lblTodayVal = nullptr;
    QLabel* lblRupees = nullptr;
    QLineEdit* txtVal = nullptr;
    QPlainTextEdit* rtbTerms = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItemCode = nullptr;
    QListWidget* lstMeasure = nullptr;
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
    QLineEdit* txtEdit() const;

    bool newOrderMode() const { return m_newOrder; }
    bool poHasReceipts() const { return m_hasReceipts; }
    int shownId() const;
    PurchPoEntry entry() const;

    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    QString partyName() const override;
    QString orderNo() const override;
    QString currencyName() const override;
    QList<Line> orderLines() const override;
    QString orderTopic() const override { return QStringLiteral("PURCH"); }
    int orderId() const override { return shownId(); }
    int orderPartyId() const override { return 0; }
    QDate orderDate() const override;
    void setOrderNumberAndDate(const QString& orderNo, const QDate& date) override;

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
    void cmbVendor_Click();
    void txtVal_DblClick();
    void cancelOrRevert();

protected:
    void onLoad() override;
    bool functionKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void setupGrid();
    void reloadBrowse();
    void moveTo(int index);
    void showPo(int poId);
    void clearPoScreen();
    void setPoButtons();
    void enableHeaderFields(bool enabled);
    void loadLists();
    void loadVendorItems();
    void showVendorDetails();
    void onCellChanged(int row, int col);
    void onGridClicked();
    void fillItem(int row);
    bool rowComplete(int row) const;
    void computeValue();
    void showCurrencyValue();
    void showRupeeValue();
    int resolvedId(QComboBox* box, const QString& table, const QString& idCol, const QString& nameCol) const;
    bool saveOrModify(PoWrite mode);
    void showRefusal(const PoRefusal& r);
    void showWriteFailure(const QString& what, const QString& why);
    PurchaseOrders orders() { return PurchaseOrders(prod().dbconnection); }

    QList<int> m_browse;
    int m_pos = -1;
    bool m_newOrder = false;
    bool m_hasReceipts = false;
    bool m_cancelled = false;
    bool m_loading = false;
    bool m_reloadItems = false;
    QSet<int> m_savedSlNos;
};

} // namespace velto
