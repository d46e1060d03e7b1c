#pragma once
// Upload of a two-level bill from a workbook sheet for one assembly: the sheet's
// rows from row 10 shown with their parents, unknown codes in red, and the save
// that replaces the assembly's bill and its sub-assemblies' bills in one
// transaction. Opened by the bill-of-materials screen, whose Modify right and
// screen lock it works under.
#include "masters/items/bomupload.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velto {

class clsProd;
class FlexGrid;
class ScreenBase;

class frmUploadAssembly : public QWidget {
    Q_OBJECT
public:
    enum Column { ColSl, ColSa, ColCode, ColDesc, ColUnit, ColQty, ColParent };

    frmUploadAssembly(ScreenBase& owner, QWidget* parent = nullptr);
    ~frmUploadAssembly() override;
    // Opens the dialog's connection and fills the assembly list.
    bool load();

    QPushButton* cmdOpen = nullptr;
    QLabel* lblWorkBook = nullptr;
    QComboBox* cmbSheet = nullptr;
    QLineEdit* txtRows = nullptr;
    QComboBox* cmbAssem = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    FlexGrid* msflex = nullptr;

    void cmdOpen_Click();
    void cmbSheet_Click();
    bool cmdLoad_Click();
    bool cmdSave_Click();
    bool invalidCodes() const { return m_invalid; }

private:
    void resetGrid();
    int chosenAssembly() const;

    ScreenBase& m_owner;
    std::unique_ptr<clsProd> m_prod;
    QString m_path;
    QList<items::BomSheetRow> m_rows;  // as loaded and shown
    bool m_invalid = false;
};

} // namespace velto
