#pragma once
// frmCurrToday: the rupee rate of a currency for a day. The screen shows the chosen
// currency's rate of the chosen day (today unless another day is picked), the rate
// before it and the currency's rate history; Save replaces the rates of the chosen
// day by the new one, and Delete removes the rate picked in the history.
#include "core/ui/screenbase.h"

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmCurrToday : public ScreenBase {
    Q_OBJECT
public:
    explicit frmCurrToday(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmCurrToday"); }

    QListWidget* lstCurrency = nullptr;
    QLabel* lblCurr = nullptr;
    QLabel* lblCurrSub = nullptr;
    QLineEdit* txtCurrValInRs = nullptr;
    QLabel* lblRs = nullptr;
    QLabel* lblPreDate = nullptr;
    QDateEdit* dtpCurrValDate = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;

    bool cmdSave_Click();
    bool cmdDelete_Click();
    // The currency selection (a click in the list): labels, the day's rate, the
    // caption of Save, the history and the buttons.
    void lstCurrency_Click();
    void ApplyRights();
    // The currency shown (its CurrId); 0 when none is selected.
    int selectedCurrency() const;

protected:
    void onLoad() override;

private:
    void fillCurrencies();  // the currency list, read again
    void FillRateGrid();
    void selectCurrency(int currId);
};

} // namespace velto
