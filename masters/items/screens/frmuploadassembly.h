#pragma once
// Upload of a two-level bill from a workbook sheet for one assembly: the sheet's
// rows from row 10 shown with their parents, unknown codes in red, and the save
// that replaces the assembly's bill and its sub-assemblies' bills in one
// transaction. Opened by the bill-of-materials screen, whose Modify right and
// screen lock it works under.
#include "masters/items/bomupload.h"

#include "masters/items/screens/uploadsupport.h"

class QComboBox;

namespace velto {

class frmUploadAssembly : public upload::UploadDialog {
    Q_OBJECT
public:
    enum Column { ColSl, ColSa, ColCode, ColDesc, ColUnit, ColQty, ColParent };

    frmUploadAssembly(ScreenBase& owner, QWidget* parent = nullptr);
    // Opens the dialog's connection and fills the assembly list.
    bool load();

    QComboBox* cmbAssem = nullptr;

    void cmdOpen_Click() override;
    bool cmdLoad_Click() override;
    bool cmdSave_Click() override;
    bool invalidCodes() const { return m_invalid; }

private:
    void resetGrid();
    int chosenAssembly() const;

    QList<items::BomSheetRow> m_rows;  // as loaded and shown
    bool m_invalid = false;
};

} // namespace velto
