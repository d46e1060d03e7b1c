#pragma once
// The parties of one item: the customers, sub-contractors and vendors that deal in
// it with their party rates, one grid per class with a pick list of the class's
// active parties, and whether the item is produced in-house. Opened modally by the
// item master for the item it shows; each class is replaced as a whole, all of it
// in one transaction.
#include "core/platform/docsave.h"
#include "core/ui/screenbase.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace velto {

class FlexGrid;

class frmItemAssign : public ScreenBase {
    Q_OBJECT
public:
    frmItemAssign(int itemId, QWidget* parent = nullptr);

    QLineEdit* txtItemId = nullptr;
    QLineEdit* txtItemCode = nullptr;
    FlexGrid* msflex[4] = {};  // 1 customers, 2 sub-contractors, 3 vendors
    QListWidget* lstName = nullptr;
    QRadioButton* optCust = nullptr;
    QRadioButton* optSupp = nullptr;
    QRadioButton* optVend = nullptr;
    QCheckBox* chkIntProd = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    int chosenClass() const { return m_class; }
    void chooseClass(int partyClass);
    bool cmdSave_Click();

protected:
    void onLoad() override;

private:
    void fillGrids();
    void fillPickList();
    void setButton();
    // After a refusal of the save: the row or control it names, its list read again.
    void showRefused(const DocOutcome& o);

    int m_itemId = 0;
    int m_class = 1;
    bool m_readFailed = false;  // the stored assignment could not be read whole
    QStackedWidget* m_stack = nullptr;
};

} // namespace velto
