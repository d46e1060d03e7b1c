/*
 * Loads a bill from a workbook sheet for one chosen assembly, shows it with unknown codes in red
 * and saves it over the stored bill. Choosing a workbook unlocks the assembly box, and loading
 * reads the rows, checks their codes and locks the box again. m_rows, the grid and m_invalid
 * describe the same load and are reset together. Saving needs sufficient rights, a free screen
 * lock, no unknown code and an assembly picked from the list.
 */
#include "masters/items/screens/frmuploadassembly.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/screenbase.h"
#include "masters/items/bomupload.h"
#include "masters/items/screens/uploadsupport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {
} // namespace

frmUploadAssembly::frmUploadAssembly(ScreenBase& owner, QWidget* parent)
    : UploadDialog(owner, QStringLiteral("frmUploadAssembly"), QStringLiteral("Upload Assemblies"), parent)
{
    QGroupBox* frame = this->frame();
    auto* g = new QGridLayout;
    cmbAssem = new QComboBox(frame);
    cmbAssem->setObjectName(QStringLiteral("cmbAssem"));
    cmbAssem->setEditable(true);
    cmbAssem->setInsertPolicy(QComboBox::NoInsert);
    cmbAssem->setEnabled(false);
    cmdLoad = new QPushButton(QStringLiteral("&Load Sheet"), frame);
    cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    cmdLoad->setEnabled(false);
    cmdSave = new QPushButton(QStringLiteral("&Save"), frame);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    g->addWidget(cmdOpen, 0, 0);
    g->addWidget(lblWorkBook, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Uploading Sheet"), frame), 1, 0);
    g->addWidget(cmbSheet, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("No Of Rows"), frame), 1, 2);
    g->addWidget(txtRows, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Assembly Name /Sub Assembly Name"), frame), 2, 0);
    g->addWidget(cmbAssem, 2, 1);
    g->addWidget(cmdLoad, 2, 2);
    g->addWidget(cmdSave, 2, 3);
    g->setColumnStretch(1, 1);
    body()->addLayout(g);
    msflex = new FlexGrid(frame);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setCols(7);
    // The order of these headers must match the Column enum and the list given to addRow in
    // cmdLoad_Click, because cells are filled by position.
    msflex->setHeaders({QStringLiteral("Sl #"), QStringLiteral("S-A#"), QStringLiteral("Item Code"),
                        QStringLiteral("Item Description"), QStringLiteral("UOM"), QStringLiteral("Qty"),
                        QStringLiteral("Assembly")});
    const int widths[] = {45, 45, 150, 260, 55, 80, 150};
    for (int c = 0; c < 7; ++c)
        msflex->setColWidth(c, widths[c]);
    msflex->setColAlignment(ColQty, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigure(ColQty, FlexGrid::Figure::StoredQuantity);
    body()->addWidget(msflex, 1);
    connectCommands();
    // The loaded rows were built with the name of the assembly, so a changed name makes them stale
    // and empties the grid. While the box is disabled, as when load() fills it, text changes are
    // ignored.
    connect(cmbAssem, &QComboBox::editTextChanged, this, [this] {
        if (cmbAssem->isEnabled())
            resetGrid();
    });
    resize(860, 480);
}

bool frmUploadAssembly::load()
{
    if (!m_prod->Get_Connection())
        return false;
    resetGrid();
    load_combo(*m_prod, cmbAssem, items::assemblyListSql());
    // Nothing is preselected, so chosenAssembly gives 0 until the user picks an entry.
    cmbAssem->setCurrentIndex(-1);
    return true;
}

// Clears the three parts of a load in one go; a leftover m_invalid would block the next save, and
// leftover rows could be saved unseen.
void frmUploadAssembly::resetGrid()
{
    msflex->clearData();
    m_rows.clear();
    m_invalid = false;
}

// The box is editable, so the index can still point to an entry whose text has been typed over.
// With "AB-1" picked and then changed to "AB-12" the texts differ and the result is 0, not the id
// of "AB-1".
int frmUploadAssembly::chosenAssembly() const
{
    const int i = cmbAssem->currentIndex();
    if (i < 0 || cmbAssem->itemText(i) != cmbAssem->currentText())
        return 0;
    return itemData(cmbAssem, i);
}

void frmUploadAssembly::cmdOpen_Click()
{
    // Emptied before the file is chosen, so the old rows are gone even when the choice is
    // cancelled.
    resetGrid();
    if (!m_sheet->chooseWorkbook(this, QStringLiteral("*.xls")))
        return;
    cmdLoad->setEnabled(true);
    cmbAssem->setEnabled(true);
}

bool frmUploadAssembly::cmdLoad_Click()
{
    if (!m_sheet->confirmLoad())
        return false;
    resetGrid();
    SheetData sheet;
    if (!m_sheet->read(&sheet))
        return false;
    // Without a valid choice the sheet is still read, with an empty assembly name; cmdSave_Click
    // is where a missing assembly is refused.
    const QString assembly = chosenAssembly() > 0 ? cmbAssem->currentText() : QString();
    QList<items::BomSheetRow> rows = items::bomRowsFromSheet(sheet, m_sheet->rowsWanted(), assembly);
    if (rows.isEmpty()) {
        msgStop(QStringLiteral("The sheet \"%1\" has no rows to upload from row 10 on.").arg(m_sheet->sheetName()),
                appTitle());
        return false;
    }
    bool failed = false;
    // Two outcomes are kept apart: failed means the codes could not be checked, while a false
    // result means some are unknown. With one unknown code among five rows, all five are shown,
    // one is red and m_invalid blocks the save.
    m_invalid = !items::markUnknownCodes(*m_prod, rows, &failed);
    if (failed) {
        // Shown and logged already: the codes were not checked, so nothing is loaded.
        resetGrid();
        return false;
    }
    m_rows = rows;
    for (const items::BomSheetRow& r : rows) {
        const int row = msflex->addRow({r.sl, r.sa, r.code, r.desc, r.unit, r.qty, r.parent});
        if (!r.known)
            msflex->setCellForeColor(row, ColCode, QColor(255, 0, 0));
    }
    // Locked so that the assembly cannot change under the loaded rows; cmdOpen_Click unlocks it
    // after a workbook is chosen.
    cmbAssem->setEnabled(false);
    return true;
}

bool frmUploadAssembly::cmdSave_Click()
{
    // The bill screen's Modify right and screen lock hold here too.
    if (m_owner.rightsValue() <= rights::ViewNew) {
        msgStop(QStringLiteral("You have no rights to modify the Bill of Materials!!! Contact your administrator!!!"),
                messageBoxTitle());
        return false;
    }
    if (m_owner.lockRefuses())
        return false;
    if (m_invalid) {
        msgInfo(QStringLiteral("Few Items seems to be Invalid, Please check and retry."), messageBoxTitle());
        return false;
    }
    const int assembly = chosenAssembly();
    if (assembly <= 0) {
        msgInfo(QStringLiteral(" AssemblyName is invalid ..."), messageBoxTitle());
        return false;
    }
    const items::BomWrite w = items::saveBomUpload(*m_prod, assembly, m_rows);
    if (w.ok()) {
        QString text = QStringLiteral("Assembly Upload Successful.");
        // A bill kept for being in use may stand in both lists, so it is taken out of the first
        // and named once. With keptBills A, B, C and keptInUse B, the first text names A and C and
        // the second names B.
        QStringList listedOnly = w.keptBills;
        for (const QString& code : w.keptInUse)
            listedOnly.removeOne(code);
        if (!listedOnly.isEmpty())
            text += QStringLiteral("\n\nThe stored bills of these sub-assemblies were kept, since the sheet lists no "
                                   "rows under them: ")
                    + listedOnly.join(QStringLiteral(", "));
        if (!w.keptInUse.isEmpty())
            text += QStringLiteral("\n\nThe bills of these former components were kept, since other assemblies "
                                   "still use them: ")
                    + w.keptInUse.join(QStringLiteral(", "));
        msgInfo(text, messageBoxTitle());
        return true;
    }
    // A refusal carries its own text for the user and is shown as it is; other failures also go to
    // errorTail under this dialog's name.
    if (w.refused) {
        msgStop(w.text, messageBoxTitle());
    } else {
        m_prod->errorTail(w.text, -1, objectName(), QString());
        msgStop(QStringLiteral("The upload was not saved.\n") + w.text, messageBoxTitle());
    }
    return false;
}

} // namespace velto
