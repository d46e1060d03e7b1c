#pragma once
// Item upload from a workbook sheet: the sheet's rows (from row 2, code and
// description both given) shown in a grid with every doubtful cell in red, and the
// save that inserts them all in one transaction. Opened by the item master, whose
// New right and screen lock it works under; after a successful save the Save
// button stays disabled, so the same rows cannot go in twice.
#include "masters/items/itemupload.h"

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

class frmUpload : public QWidget {
    Q_OBJECT
public:
    frmUpload(ScreenBase& owner, QWidget* parent = nullptr);
    ~frmUpload() override;
    bool load();

    QPushButton* cmdOpen = nullptr;
    QLabel* lblWorkBook = nullptr;
    QComboBox* cmbSheet = nullptr;
    QLineEdit* txtRows = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    QComboBox* cmbDataCategory = nullptr;
    FlexGrid* msflex = nullptr;

    void cmdOpen_Click();
    void cmbSheet_Click();
    bool cmdLoad_Click();
    bool cmdSave_Click();
    // Runs the checks, marks the grid and shows their messages; true when the rows may be saved.
    bool chkDuplicates();
    // The marks shown: a cell's text or background in red.
    bool isMarked(int row, int col) const;
    bool isCodeMarked(int row) const;

private:
    void showMarks(const items::ItemUploadCheck& c);

    ScreenBase& m_owner;
    std::unique_ptr<clsProd> m_prod;
    QString m_path;
    QList<items::UploadItemRow> m_rows;
    bool m_codeTaken = false;
};

} // namespace velto
