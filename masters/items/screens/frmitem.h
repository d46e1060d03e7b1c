#pragma once
// The item master: items browsed per category, each with a stock unit and an
// ordering unit and their conversion, an inactive mark, the category lock on
// Modify, F6 to move the shown item to another category, and links to the item's
// parties, its component details, the units and the upload.
#include "core/ui/masterscreen.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velto {

class ClickableLabel;

class frmItem : public MasterScreen {
    Q_OBJECT
public:
    // Screens that other issues build, opened modally for the shown item.
    struct Links {
        std::function<void(int itemId, QWidget* caller)> moreDetails;  // component details
        std::function<void(QWidget* caller)> upload;                   // item upload
    };
    static Links& links();
    // Runs one of the item master's popups (units, assignment) modally; tests put a
    // runner of their own here that drives the popup instead.
    static std::function<void(ScreenBase& popup)>& modalRunner();

    explicit frmItem(QWidget* parent = nullptr);

    QListWidget* lstCategoryCode = nullptr;
    QListWidget* lstCategoryCodeChng = nullptr;
    QGroupBox* fraCategoryChng = nullptr;
    QLineEdit* txtItemId = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QLineEdit* txtItemName = nullptr;
    QComboBox* cmbMeasurement = nullptr;
    QComboBox* cmbPurchMeasure = nullptr;
    QLabel* lblPurchMeasure = nullptr;
    QLineEdit* txtEquate = nullptr;
    QLabel* lblMeasureUnit = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtROL = nullptr;
    QLineEdit* txtRackNo = nullptr;
    QComboBox* cmbTariffSubHead = nullptr;
    QLineEdit* txtCycleTime = nullptr;
    QCheckBox* chkHide = nullptr;
    QCheckBox* chkShowHidden = nullptr;
    ClickableLabel* lblItemAssign = nullptr;
    ClickableLabel* lblMoreDet = nullptr;
    QPushButton* cmdMeasureAdd = nullptr;
    QPushButton* cmdUpload = nullptr;

    // Category choice: the chosen category's items become the browse set.
    void lstCategoryCode_Click();
    void cmbMeasurement_Click();
    void cmbPurchMeasure_Click();
    void lblItemAssign_Click();
    void lblMoreDet_Click();
    void cmdMeasureAdd_Click();
    void cmdUpload_Click();
    // F6, first and second press.
    void changeCategoryKey();
    bool categoryChangeArmed() const { return m_f6Armed; }
    int selectedCategory() const;
    void FillNameList() override;

protected:
    void onLoad() override;
    bool functionKey(int key) override;
    void showExtra(const Recordset& row) override;
    void showNothingStored() override;
    void clearExtra() override;
    bool checkFields() override;
    MasterOutcome writeBefore(clsProd& p, int key, bool adding, ColumnValues& values) override;
    void extraValues(ColumnValues& values) override;
    bool deleteRelated(clsProd& p, int key) override;
    void afterSave(int key, bool adding) override;

private:
    void fillUnitLists();
    void showConversion();
    void setFieldsEnabled(bool on);
    void disarmF6();
    void selectCategory(int code);

    int m_privMoreDet = 0;
    int m_privAssign = 0;
    bool m_f6Armed = false;
};

} // namespace velto
