/*
 * Takes item rows from a workbook sheet into a grid, marks doubtful cells in red and inserts the
 * rows as new items. Choosing a workbook enables Load; loading fills m_rows and the grid together
 * and runs the check; saving runs the check again before it writes. The marks are placed by row
 * index, so m_rows and the grid must hold the same rows in the same order. Taken codes are kept
 * apart in m_codeTaken, because the check's result covers the other cells.
 */
#include "masters/items/screens/frmupload.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "core/ui/screenbase.h"
#include "masters/items/screens/uploadsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {
// showMarks paints with this colour and isMarked and isCodeMarked compare against it, so painting
// and testing must share it.
const QColor Red(255, 0, 0);
} // namespace

frmUpload::frmUpload(ScreenBase& owner, QWidget* parent)
    : UploadDialog(owner, QStringLiteral("frmUpload"), QStringLiteral("Item Upload"), parent)
{
    // The local pointer hides the member function of the same name, hence the explicit this->.
    QGroupBox* frame = this->frame();
    auto* g = new QGridLayout;
    cmdLoad = new QPushButton(QStringLiteral("&Load Sheet"), frame);
    cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    cmdLoad->setEnabled(false);
    cmdSave = new QPushButton(QStringLiteral("&Save"), frame);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmbDataCategory = new QComboBox(frame);
    cmbDataCategory->setObjectName(QStringLiteral("cmbDataCategory"));
    cmbDataCategory->addItem(QStringLiteral("Items"));
    g->addWidget(cmdOpen, 0, 0);
    g->addWidget(lblWorkBook, 0, 1, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Data Types:"), frame), 1, 0);
    g->addWidget(cmbDataCategory, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Uploading Sheet"), frame), 1, 2);
    g->addWidget(cmbSheet, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("No Of Rows"), frame), 1, 4);
    g->addWidget(txtRows, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdLoad);
    buttons->addWidget(cmdSave);
    g->addLayout(buttons, 2, 0, 1, 6);
    g->setColumnStretch(3, 1);
    body()->addLayout(g);
    msflex = new FlexGrid(frame);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    // Column 0 holds the serial number, so the cell with index k of a row stands in grid column k
    // + 1; the marks rely on this shift.
    msflex->setFormatString(QStringLiteral("Sl No|Item Code  |Item Description                              |Category |UOM   "
                                           "|Rack No|ROL    |Rate|Tariff Sub-Head|UOM Purchase| UOM Conversion|Cycle "
                                           "Time|Hide"));
    body()->addWidget(msflex, 1);
    // Must follow the creation of cmdLoad and cmdSave, because it connects to the buttons those
    // pointers hold at this moment.
    connectCommands();
    resize(1000, 520);
}

// The check and the save work through m_prod, so its connection is opened here; the base class
// destructor leaves it.
bool frmUpload::load() { return m_prod->Get_Connection(); }

void frmUpload::cmdOpen_Click()
{
    if (m_sheet->chooseWorkbook(this))
        cmdLoad->setEnabled(true);
}

bool frmUpload::cmdLoad_Click()
{
    if (!m_sheet->confirmLoad())
        return false;
    // The old rows go before the new sheet is read, so a failed read leaves m_rows empty and
    // cmdSave_Click has nothing to write.
    msflex->clearData();
    m_rows.clear();
    m_codeTaken = false;
    SheetData sheet;
    if (!m_sheet->read(&sheet))
        return false;
    m_rows = items::itemRowsFromSheet(sheet, m_sheet->rowsWanted());
    if (m_rows.isEmpty()) {
        msgStop(QStringLiteral("The sheet \"%1\" has no item rows to upload (code and description from row 2 on).")
                    .arg(m_sheet->sheetName()),
                appTitle());
        return false;
    }
    for (const items::UploadItemRow& r : m_rows)
        msflex->addRow(QStringList{QString::number(r.slNo)} + r.cells);
    // Enabled before the check and not after it, because chkDuplicates disables Save again when
    // the keys could not be read. Its result is not needed here: marked rows still count as
    // loaded, and saving repeats the check.
    cmdSave->setEnabled(true);
    chkDuplicates();
    return true;
}

void frmUpload::showMarks(const items::ItemUploadCheck& c)
{
    // Colours of an earlier check are removed first, otherwise a cell that has since become valid
    // would stay red.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        for (int col = 1; col < msflex->Cols(); ++col) {
            msflex->setCellForeColor(r, col, QColor());
            msflex->setCellBackColor(r, col, QColor());
        }
    for (const items::CellMark& m : c.marks) {
        // Marks count rows and cells from 0: a mark at row 2, cell 0 is painted on the third data
        // row in grid column 1.
        const int row = msflex->firstDataRow() + m.row;
        if (m.background)
            msflex->setCellBackColor(row, m.col + 1, Red);
        else
            msflex->setCellForeColor(row, m.col + 1, Red);
    }
    m_codeTaken = !c.codesOk;
}

bool frmUpload::isMarked(int row, int col) const
{
    return msflex->cellForeColor(msflex->firstDataRow() + row, col + 1) == Red;
}

bool frmUpload::isCodeMarked(int row) const
{
    return msflex->cellBackColor(msflex->firstDataRow() + row, items::UpCode + 1) == Red;
}

bool frmUpload::chkDuplicates()
{
    const items::ItemUploadCheck c = items::checkItemUpload(*m_prod, m_rows);
    showMarks(c);
    if (!c.failure.isEmpty()) {
        // The keys could not be read (shown and logged): nothing is marked for
        // certain, so the sheet cannot be saved until it is loaded again.
        cmdSave->setEnabled(false);
        return false;
    }
    for (const QString& m : c.messages)
        msgStop(m, messageBoxTitle());
    // Speaks for the cells alone; codes already taken are reported through m_codeTaken, which
    // cmdSave_Click tests separately.
    return c.cellsOk;
}

bool frmUpload::cmdSave_Click()
{
    // Uploading adds items: the item master's New right and its screen lock.
    if (!cmdSave->isEnabled())
        return false;
    if (!rightsButtons(m_owner.rightsValue()).cmdNew) {
        msgInfo(QStringLiteral("You have no rights to add New Items!!! Contact your administrator!!!"), messageBoxTitle());
        return false;
    }
    if (m_owner.lockRefuses())
        return false;
    if (m_rows.isEmpty()) {
        msgStop(QStringLiteral("Load a sheet with item rows first."), messageBoxTitle());
        return false;
    }
    // Checked again at saving, since the stored keys may have changed after the sheet was loaded.
    if (!chkDuplicates()) {
        msgInfo(QStringLiteral("Items can note be Uploaded."), messageBoxTitle());
        return false;
    }
    if (m_codeTaken) {
        msgInfo(QStringLiteral("Please remove the Duplicate Items."), messageBoxTitle());
        return false;
    }
    QString why;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int n = items::saveItemUpload(*m_prod, m_rows, &why);
    QApplication::restoreOverrideCursor();
    // A negative count means failure, with the reason in why; the wait cursor is already restored,
    // so the message appears with the normal pointer.
    if (n < 0) {
        m_prod->errorTail(why, -1, objectName(), QString());
        msgInfo(QStringLiteral("Items can note be Uploaded.\n") + why, messageBoxTitle());
        return false;
    }
    // The rows are in: the same grid cannot be saved again.
    cmdSave->setEnabled(false);
    msgBox(QStringLiteral("Items Uploaded Sucesfully."), MsgButtons::Ok, MsgIcon::None, appTitle());
    return true;
}

} // namespace velto
