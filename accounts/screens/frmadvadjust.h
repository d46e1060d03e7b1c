#pragma once
// The advance adjustment screen: a party's open advances, received or paid, used up
// against his bills (an adjustment note, chosen automatically or by hand), as a plain
// note on one of the firm's own heads, or refunded in cash or through a bank. The
// voucher screen with a side (income or expense) and four kinds in place of the type
// box; the writes are the ledger's (accounts/voucher.h) with the advances consumed
// line by line (accounts/advances.h).
#include "accounts/screens/voucherscreen.h"

namespace velto {

class frmAdvAdjust : public VoucherScreen {
    Q_OBJECT
public:
    explicit frmAdvAdjust(QWidget* parent = nullptr);
    static VoucherConfig adjustmentConfig();

    QRadioButton* optIncome = nullptr;
    QRadioButton* optExpense = nullptr;
    QRadioButton* optAutoBill = nullptr;
    QRadioButton* optManuBill = nullptr;
    QLabel* lblNat = nullptr;
    QLabel* lblWordsCaption = nullptr;  // "Amt.in words", shown with the words

    void cmdNew_Click() override;
    bool Validate_Voucher() override;
    // Adjustment_Type: Bank or Cash 4 (income) or 5 (expense), automatic 1, manual 2.
    int Adjustment_Type() const;
    void Show_Nature_Of_Flow();
    void Start_Bill_Selection();

protected:
    bool isExpenseSide() const override;
    void headCodeChanged() override;
    void voucherShowing(const accounts::Voucher& v) override;
    void voucherShown(const accounts::Voucher& v) override;
    void chooseManualSelection() override;
    void Fill_Head_List(QListWidget* list) override;
    void Fill_Party_List(QListWidget* list) override;
    accounts::Voucher screenVoucher() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void sideChosen();
    void kindChosen(QRadioButton* option);
    void Allow_Manual_Selection();
    void Show_Kind_Frame();
    void clearBankDetails();
    bool refuse(const QString& text, QWidget* focus);

    bool m_showing = false;  // a saved adjustment is being put on screen
};

} // namespace velto
