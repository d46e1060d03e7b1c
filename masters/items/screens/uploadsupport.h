#pragma once
// What the two upload dialogs share: the choice of a workbook, the list of its
// sheets, and reading the chosen sheet with a clear message when it cannot be read.
// SheetChooser is the dialogs' sheet step: its controls and their handlers.
#include "core/print/workbookreader.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <tuple>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velto {
class clsProd;
class FlexGrid;
class ScreenBase;
} // namespace velto

namespace velto::upload {

// The open-file dialog for a workbook; an empty text when nothing was chosen.
// Tests put a choice of their own here.
std::function<QString(QWidget* parent)>& chooseWorkbook();

// Runs an upload dialog modally until it is closed; tests drive the dialog instead.
std::function<void(QWidget& dialog)>& modalRunner();

// Lists the workbook's sheets in the box; false (after telling why) when the file
// cannot be read as a workbook.
bool listSheets(const QString& path, QComboBox* sheets, const QString& title);

// Reads the chosen sheet; false after telling why (unreadable file, missing sheet).
bool readChosenSheet(const QString& path, const QComboBox* sheets, SheetData* out, const QString& title);

// The rows to read: the whole number in the box, or 0 when it holds none.
int rowsToRead(const QString& text);

// The sheet step of an upload dialog: "Choose Excel File" (cmdOpen), the workbook's
// path (lblWorkBook), its sheets (cmbSheet, enabled once a workbook is read) and the
// rows to read (txtRows, the chosen sheet's row count).
class SheetChooser {
public:
    // Makes the controls in this order (their tab order) on the dialog's frame.
    explicit SheetChooser(QWidget* frame);

    std::tuple<QPushButton*, QLabel*, QComboBox*, QLineEdit*> controls() const { return {m_open, m_path, m_sheets, m_rows}; }

    // Chooses a workbook and lists its sheets; false when none was chosen (the path
    // shows noneChosen) or it could not be read (told).
    bool chooseWorkbook(QWidget* parent, const QString& noneChosen = QString());
    // A sheet picked from the list: its row count into the rows box (1000 when the
    // sheet cannot be read).
    void sheetPicked();
    // Load's question and its check that a sheet is chosen (told, the list focused).
    bool confirmLoad();
    // Reads the chosen sheet; false after telling why.
    bool read(SheetData* out) const;
    int rowsWanted() const;
    QString sheetName() const;

private:
    QPushButton* m_open = nullptr;
    QLabel* m_path = nullptr;
    QComboBox* m_sheets = nullptr;
    QLineEdit* m_rows = nullptr;
    QString m_file;
};

// An upload dialog: a frame of its caption holding the sheet step first and the
// dialog's own controls after it, the screen whose rights and lock it works under,
// and a connection of its own, left when the dialog closes.
class UploadDialog : public QWidget {
    Q_OBJECT
public:
    ~UploadDialog() override;

    QPushButton* cmdOpen = nullptr;
    QLabel* lblWorkBook = nullptr;
    QComboBox* cmbSheet = nullptr;
    QLineEdit* txtRows = nullptr;
    // Made by the dialog, after the sheet step.
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    FlexGrid* msflex = nullptr;

    // A sheet picked: its row count into txtRows.
    void cmbSheet_Click();
    virtual void cmdOpen_Click() = 0;
    virtual bool cmdLoad_Click() = 0;
    virtual bool cmdSave_Click() = 0;

protected:
    UploadDialog(ScreenBase& owner, const QString& name, const QString& caption, QWidget* parent);
    // Wires Choose, Load and Save to their handlers once the dialog has made its buttons.
    void connectCommands();

    QGroupBox* frame() const { return m_frame; }
    QVBoxLayout* body() const { return m_body; }

    ScreenBase& m_owner;
    std::unique_ptr<clsProd> m_prod;
    std::unique_ptr<SheetChooser> m_sheet;

private:
    QGroupBox* m_frame = nullptr;
    QVBoxLayout* m_body = nullptr;
};

} // namespace velto::upload
