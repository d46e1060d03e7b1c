#pragma once
// The voucher screen shared by payments and receipts: number and date, cash or bank
// with the cheque, head, payee, type, amount with its words, bills list, description,
// the one pick list, browse, New, Save, Modify and Delete. A screen is this base
// with its configuration (kind, captions, messages, rights column); the writes go
// through the ledger's voucher domain (accounts/voucher.h).
#include "accounts/voucher.h"
#include "core/platform/browselist.h"
#include "core/ui/screenbase.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class QDateEdit;

namespace velto {

class BalancePanel;
class FlexGrid;
class OptionalDateEdit;
class VoucherPickList;

struct VoucherConfig {
    accounts::Kind kind = accounts::Kind::Payment;
    QString formName;
    QString rightsColumn;
    QString screenFrame;      // "Payments"
    QString numberFrame;      // "Payment Running No."
    QString numberCaption;    // "Payment No"
    QString dateCaption;      // "Payment Dt."
    QString detailsFrame;     // "Payments Details"
    QString headCaption;      // "Expense Type"
    QString partyCaption;     // "Pay To"
    QString typeCaption;      // "Payment Type"
    QString headMissingText;  // "Please Enter the Expense Type..."
    QString partyMissingText; // "Please Enter the 'Pay To' Whom?"
    QString badTypeText;      // "Please Enter a Valid Pay Type "
    bool chequeLeafButton = true;
    QString amountCaption = QStringLiteral("Amount");
    QString bankCaption = QStringLiteral("Our Bank Ac");
    QString savedText = QStringLiteral("Record Saved Successfully...");
    // The balance panel keeps its size while the pick list is open (adjustments).
    bool panelOneSize = false;
    // The amount proposed from the panel is written with its two decimals
    // (adjustments: "1500.50"); payments and receipts write it without trailing zeros.
    bool proposalTwoDecimals = false;
    // Object names and captions the receipt screen names apart.
    QString wayFrame = QStringLiteral("Select Bank Or Cash Type");
    QString numberBoxName = QStringLiteral("lblPayId");
    QString dateBoxName = QStringLiteral("DTPPayDate");
    QString headBoxName = QStringLiteral("txtExpType");
    QString partyBoxName = QStringLiteral("txtToWhom");
    QString typeBoxName = QStringLiteral("txtPayType");
};

class VoucherScreen : public ScreenBase {
    Q_OBJECT
public:
    VoucherScreen(const VoucherConfig& config, QWidget* parent = nullptr);
    ~VoucherScreen() override;

    const VoucherConfig& config() const { return m_cfg; }

    QLabel* lblPayId = nullptr;  // the voucher number
    QDateEdit* DTPPayDate = nullptr;
    QLabel* lblId = nullptr;
    QRadioButton* optCash = nullptr;
    QRadioButton* optBank = nullptr;
    QGroupBox* fraBankDetails = nullptr;
    QComboBox* cmbBank = nullptr;
    QLineEdit* txtChNo = nullptr;
    OptionalDateEdit* DTPCHDate = nullptr;
    QLabel* lblType = nullptr;         // the head's caption
    QLabel* lblTypeCaption = nullptr;  // the type box's caption
    QLineEdit* txtExpType = nullptr;
    QLineEdit* txtToWhom = nullptr;
    QLineEdit* txtPayType = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLabel* lblWords = nullptr;
    QLabel* lblBill = nullptr;
    FlexGrid* msflexBills = nullptr;
    QLineEdit* txtDesc = nullptr;
    QListWidget* lstView = nullptr;
    VoucherPickList* pickList = nullptr;
    BalancePanel* balPanel = nullptr;
    QLabel* lblBal = nullptr;     // the panel's caption and grid
    FlexGrid* msfBal = nullptr;
    FlexGrid* msfCash = nullptr;
    QLabel* lblCorres = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdChequePrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // The head and type codes kept as their texts change.
    int headCode() const { return m_head; }
    int typeCode() const { return m_type; }
    // The amount box read whole and kept to paise; invalid when it is not a number.
    Decimal typedAmount() const;

    virtual void cmdNew_Click();
    bool cmdSave_Click();
    bool cmdModify_Click();
    bool cmdDelete_Click();
    void cmdFirst_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    // Validate_Voucher: false after its message, with the focus where it says.
    virtual bool Validate_Voucher();
    void Show_Last_Or_New();
    void Show_Voucher(int number);
    void Apply_Rights();
    void Show_Amount_In_Words();
    // The bills grid: emptied, filled from the party's open bills for the amount,
    // its total, and the amount checked against it and the party's balances.
    void Reset_Bills_Grid();
    void Fill_Bills_Auto();
    Decimal Bills_Total() const;
    bool Check_Amount_Limits();
    // Validate_Bill_Rows: false after its message, with the editor on the row's cell it names.
    bool Validate_Bill_Rows();
    void openBillCell(const DocOutcome& o);
    // Fill_Bill_List: the party's open bills, one entry each (the number, its key as data).
    void Fill_Bill_List(QListWidget* list);
    // Get_Bill_Balance: the open balance of the party's bill of that number; 0 for none.
    Decimal Get_Bill_Balance(const QString& billNo);
    // Show_Party_Balances: the panel refilled for the head and the party box.
    void Show_Party_Balances();
    void Reset_Balance_Panel();
    // The bill (its row key) of each grid row; 0 where the row names no bill yet.
    QList<int> billKeys() const;
    // The shown voucher's Id (0 while a new one is entered).
    int shownId() const { return m_shownId; }
    const QList<int>& browseList() const { return m_numbers.entries(); }

    QString correspondenceKey() const override;
    QSize sizeHint() const override { return QSize(1040, 660); }

protected:
    void onLoad() override;
    bool functionKey(int) override { return true; }  // no function keys, F1 included
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The message of a refused write, with the focus on the field it names.
    void tellRefusal(const DocOutcome& o);
    // The voucher on screen as the domain takes it.
    virtual accounts::Voucher screenVoucher() const;
    // Rights and screen lock, in the handler: false when the command must not run.
    bool mayRun(bool right);
    bool isNewVoucher() const;
    // The side of the ledger the voucher is on: payments spend, receipts take in.
    virtual bool isExpenseSide() const { return m_cfg.kind == accounts::Kind::Payment; }
    // Hooks of the screens built on this one: the head's code worked out again, a
    // saved voucher shown, the bills grid clicked into manual selection.
    virtual void headCodeChanged() {}
    virtual void voucherShowing(const accounts::Voucher&) {}
    virtual void voucherShown(const accounts::Voucher&) {}
    virtual void chooseManualSelection();
    virtual void Fill_Head_List(QListWidget* list);
    virtual void Fill_Party_List(QListWidget* list);
    // The type code set by the screen itself (a screen without the type box).
    void setTypeCode(int code);
    // The head's code worked out again from the head box (a side changed).
    void recomputeHead();
    void Clear_Voucher();
    void Lock_Voucher_Fields(bool locked);
    void refreshCashPanel();
    void focusHead();
    void Show_Bills_For_Type();
    bool checkChequePair();
    // msflexBills_Click. fromGrid: the grid's own click; otherwise Enter asked for it.
    void billsGridClicked(int row, int col, bool fromGrid = false);
    QHBoxLayout* topRow() const { return m_topRow; }
    QVBoxLayout* wayOptions() const { return m_wayOptions; }

private:
    void buildControls();
    void headChanged();
    void typeChanged();
    void wayChanged();
    void Fill_Type_List(QListWidget* list);
    void Fill_Voucher_Bills(const accounts::Voucher& v);
    void loadBanks();
    bool requeryNumbers();
    bool readNumbers(QList<int>* out, QString* error);
    void browse(BrowseMove move);
    void boxEnter(QLineEdit* box);
    void showPosition(int index);
    void setupBillsGrid();
    void sizeBillsColumns();
    void keepWordsRoom();
    void billCellOpening(int row, int col);
    void billCellChanged(int row, int col);
    void partyTextChanged();
    void proposeAmount();
    // Size_Balance_Panel, unless the screen keeps the panel at one size.
    void sizeBalancePanel(bool shortened);
    // The panel is shown for the head: payments hide it for the staff heads.
    bool panelForHead() const;

    VoucherConfig m_cfg;
    int m_head = 0;
    int m_type = 0;
    int m_shownId = 0;
    QDateTime m_shownDate;  // the stored date-time of the shown voucher
    // The vouchers' numbers in browse order; it stands on the shown voucher.
    BrowseList<int> m_numbers{[this](QList<int>* out, QString* error) { return readNumbers(out, error); }};
    QHBoxLayout* m_topRow = nullptr;
    QVBoxLayout* m_wayOptions = nullptr;
};

} // namespace velto
