#pragma once
// The bank transactions screen: deposits of cash into a bank, withdrawals of cash
// from a bank and transfers between two banks, kept in the bank book beside the
// voucher mirrors, with the cash and bank position they change. The position and
// the bank lists are renewed each time the screen becomes the active window.
#include "accounts/banktrans.h"
#include "core/platform/browselist.h"
#include "core/ui/screenbase.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;

namespace velto {

class FlexGrid;
class OptionalDateEdit;

class frmBankTrans : public ScreenBase {
    Q_OBJECT
public:
    explicit frmBankTrans(QWidget* parent = nullptr);
    ~frmBankTrans() override;

    FlexGrid* msfCash = nullptr;
    QDateEdit* DTPTransDate = nullptr;
    QRadioButton* optDeposit = nullptr;
    QRadioButton* optWithDraw = nullptr;
    QRadioButton* optBankTrans = nullptr;
    QGroupBox* frame_Dept_WithDrawl = nullptr;
    QComboBox* cmbBank = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtDesc = nullptr;
    QGroupBox* frameBankTransfer = nullptr;
    QComboBox* cmbFrom = nullptr;
    QComboBox* cmbTo = nullptr;
    QLineEdit* txtTransAmount = nullptr;
    QLineEdit* txtChNo = nullptr;
    OptionalDateEdit* DTPCHDate = nullptr;
    QLineEdit* txtTransDesc = nullptr;
    QLabel* lblTransId = nullptr;
    QLabel* lblWords = nullptr;
    QLabel* lblCorres = nullptr;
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

    void cmdNew_Click();
    // Save and Modify run the same checks and writer, on a new or the shown record.
    bool cmdSave_Click();
    bool cmdModify_Click();
    bool cmdDelete_Click();
    void cmdPrint_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void Show_Last_Or_New();
    void Show_Bank_Transaction(int transId);
    void Apply_Rights();
    // Refresh_Cash_Bank_Panel and the bank lists refilled, as on every activation.
    void activated();

    const QList<int>& browseList() const { return m_ids.entries(); }
    // The shown record's TransId; 0 while a new one is entered.
    int shownTransId() const { return m_shownId; }

    QString correspondenceKey() const override;
    QSize sizeHint() const override { return QSize(980, 600); }

protected:
    void onLoad() override;
    bool functionKey(int) override { return true; }  // no function keys, F1 included
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    // New as the screen runs it itself (no record left to show).
    void newRecord();
    void chooseKind(QRadioButton* option);
    void colourOptions();
    void emptyDepositFields();
    void emptyTransferFields();
    void fillBankLists();
    // The bank lists read again, the banks chosen kept while they stand.
    void reloadBankLists();
    bool requeryIds();
    bool readIds(QList<int>* out, QString* error);
    void showPosition(int index);
    void browse(BrowseMove move);
    bool isNewRecord() const;
    bool Check_Deposit_Withdrawal();
    bool Check_Bank_Transfer();
    bool write(bool modify);
    accounts::BankRecord screenRecord() const;
    void refreshCashPanel();
    void showWords(QLineEdit* box);
    void focusCommand();
    // The screen's own boxes: their return is no activation.
    void stop(const QString& text);
    void info(const QString& text);
    bool yesNo(const QString& text);
    void watchSubWindow();

    // The records' ids in browse order; it stands on the shown record.
    BrowseList<int> m_ids{[this](QList<int>* out, QString* error) { return readIds(out, error); }};
    int m_shownId = 0;
    bool m_new = false;  // a new record is being entered (Save may still be off by the rights)
    QDateTime m_shownDate;
    bool m_ownBox = false;
    bool m_skipActivation = false;
    QMdiSubWindow* m_subWindow = nullptr;
};

} // namespace velto
