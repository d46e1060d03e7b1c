/*
 * Builds the controls and the declaration of a measurement sheet kept as a document, and puts a
 * stored row back into them. A derived screen calls makeSheet before anything that reaches
 * m_sheet, since the dimension check, the restore and the grid reset all dereference it. A stored
 * row is shown by two calls, showStoredHead for the fields and showStoredSheet for the remarks and
 * grid, which leaves room for the screen's own fields between them.
 */
#include "quality/screens/sheetdocument.h"

#include "core/platform/messages.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "quality/screens/challanscreen.h"
#include "quality/screens/inspectionsheet.h"
#include "quality/sheetrules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace velto {

using namespace quality;

SheetDocumentScreen::SheetDocumentScreen(const QString& formName, const QString& menuName, QWidget* parent)
    : DocumentScreen(formName, menuName, parent)
{
}

SheetDocumentScreen::~SheetDocumentScreen() = default;

DocDecl SheetDocumentScreen::sheetDeclaration(const QString& table, const QString& modifyQuestion, const QString& modified)
{
    DocDecl d;
    d.table = table;
    d.keyColumn = QStringLiteral("Id");
    d.correspondence = true;
    d.newWhenEmptied = true;
    d.messages.noRecords = QStringLiteral("No records to Display .");
    d.messages.saveQuestion = QStringLiteral("Store the data ?");
    d.messages.modifyQuestion = modifyQuestion;
    d.messages.saved = QStringLiteral("Record Stored successfully .");
    d.messages.modified = modified;
    d.messages.deleteQuestion = QStringLiteral("Are You Sure To Delete ?");
    d.messages.deleted = QStringLiteral("Record Deleted Successfully.");
    return d;
}

QComboBox* SheetDocumentScreen::addMasterBox(const QString& objectName, const QString& caption, int minWidth, int column)
{
    auto* box = new QComboBox;
    box->setObjectName(objectName);
    box->setMinimumWidth(minWidth);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    addField(caption, box, column);
    return box;
}

void SheetDocumentScreen::addInspectorBox(const QString& table, int column)
{
    cmbInsBy = addChoiceBox(QStringLiteral("cmbInsBy"), QStringLiteral("Inspected By"),
                            QStringLiteral("SELECT DISTINCT InsBy FROM %1 WHERE trim(InsBy) <> '' ORDER BY InsBy").arg(table),
                            column);
    // Needs an editable box: lineEdit() of a QComboBox that is not editable is null.
    cmbInsBy->lineEdit()->setMaxLength(50);
}

void SheetDocumentScreen::makeSheet(const SheetConfig& config)
{
    // The title is passed as a function, so the sheet gets the text current when it asks. Another
    // call replaces the former sheet.
    m_sheet = std::make_unique<InspectionSheet>(msflex, config, [] { return messageTitle(); });
    lblUnitGuide->hide();
}

void SheetDocumentScreen::onLoad()
{
    searchReportLabel()->hide();
    loadLists();
    DocumentScreen::onLoad();
}

void SheetDocumentScreen::showStoredHead(const Recordset& row)
{
    txtID->setText(QString::number(row.value(QStringLiteral("Id")).toLongLong()));
    // Deselecting first keeps a list entry from staying current behind the text, and an inspector
    // missing from the list still shows as stored.
    cmbInsBy->setCurrentIndex(-1);
    cmbInsBy->setEditText(row.value(QStringLiteral("InsBy")).toString());
    setBoxText(txtDCqty, storedNumberText(row.value(QStringLiteral("Qty"))));
}

void SheetDocumentScreen::showStoredSheet(const Recordset& row)
{
    txtRem->setText(row.value(QStringLiteral("Remarks")).toString().trimmed());
    // InsData is not trimmed as the remarks are: its tabs and carriage returns are the grid's
    // structure, and trimming would drop empty cells at the end.
    m_sheet->restore(row.value(QStringLiteral("TotRows")).toInt(), row.value(QStringLiteral("InsData")).toString());
}

bool SheetDocumentScreen::dimensionsFilled()
{
    const int blankRow = m_sheet->firstBlankDimensionRow();
    // Zero or less means that no row lacks its dimension.
    if (blankRow <= 0)
        return true;
    msgBox(QStringLiteral("You must fill 'Dimension' column !!!"), MsgButtons::Ok, MsgIcon::Exclamation, messageTitle());
    m_sheet->placeAt(blankRow, ColDim);
    return false;
}

void SheetDocumentScreen::clearOwnGrid() { m_sheet->reset(); }

void SheetDocumentScreen::hideOwnGridEditor() { msflex->hideEditor(); }

} // namespace velto
