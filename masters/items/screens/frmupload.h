#pragma once
// Item upload from a workbook sheet: the sheet's rows (from row 2, code and
// description both given) shown in a grid with every doubtful cell in red, and the
// save that inserts them all in one transaction. Opened by the item master, whose
// New right and screen lock it works under; after a successful save the Save
// button stays disabled, so the same rows cannot go in twice.
#include "masters/items/itemupload.h"

#include "masters/items/screens/uploadsupport.h"

class QComboBox;

namespace velto {

class frmUpload : public upload::UploadDialog {
    Q_OBJECT
public:
    frmUpload(ScreenBase& owner, QWidget* parent = nullptr);
    bool load();

    QComboBox* cmbDataCategory = nullptr;

    void cmdOpen_Click() override;
    bool cmdLoad_Click() override;
    bool cmdSave_Click() override;
    // Runs the checks, marks the grid and shows their messages; true when the rows may be saved.
    bool chkDuplicates();
    // The marks shown: a cell's text or background in red.
    bool isMarked(int row, int col) const;
    bool isCodeMarked(int row) const;

private:
    void showMarks(const items::ItemUploadCheck& c);

    QList<items::UploadItemRow> m_rows;
    bool m_codeTaken = false;
};

} // namespace velto
