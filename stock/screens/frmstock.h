#pragma once
// The stock position screen: on hand, value, re-order level, unit, the quantity to
// order and the rack of items, for one store or all stores together, narrowed by
// category and item or listing every item in stock; line filters, search, sort by
// any column, the grid print, and F5 for the chosen item's stock in every store.
// It writes nothing but its screen-lock registration.
#include "core/ui/screenbase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velto {

class FlexGrid;

class frmStock : public ScreenBase {
    Q_OBJECT
public:
    explicit frmStock(QWidget* parent = nullptr);

    QComboBox* cmbStore = nullptr;
    QComboBox* cmbcatgry = nullptr;
    QComboBox* cmbItem = nullptr;
    QCheckBox* chkShowAll = nullptr;
    QGroupBox* fraShow = nullptr;
    QRadioButton* optAllStocks = nullptr;
    QRadioButton* optAvailStocks = nullptr;
    QRadioButton* optROLStocks = nullptr;
    QLineEdit* txtsrch = nullptr;
    QCheckBox* chkExact = nullptr;
    QPushButton* cmdSrch = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmdSrch_Click();
    void msflex_DblClick(int col);
    void cmdPrint_Click();
    // F5: the stock of the current line's item in every store.
    void showStockDetails();
    QSize sizeHint() const override { return QSize(1000, 620); }

protected:
    void onLoad() override;
    bool functionKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void storeChosen();
    void categoryChosen();
    void itemChosen();
    void showAllChanged();
    void ShowStockOfSelection();
    void ListAllItemsInStock();
    void setToOrderWidth();
    void ShowAllLines();
    void HideLinesWithZero(int col);
    void clearGrid();
    qint64 chosenStoreId() const;  // 0 for "ALL"
    bool allStores() const;

    bool m_loading = false;
    int m_sortCol = 1;
    bool m_ascending = true;
    int m_toOrderWidth = 90;
};

} // namespace velto
