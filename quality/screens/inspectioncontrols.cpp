/*
 * Reads the controls common to the inspection screens, once for a print and once for a save. Both
 * go through m_sheet and the control pointers, which start out null, so the screen has to set them
 * up first.
 */
#include "quality/screens/inspectioncontrols.h"

#include "core/platform/textnumber.h"
#include "core/ui/prodwidgets.h"
#include "quality/reportwrite.h"
#include "quality/inspectionprint.h"
#include "quality/screens/challanscreen.h"
#include "quality/screens/inspectionsheet.h"

#include <QComboBox>
#include <QLineEdit>

namespace velto::quality {

InspectionControls::InspectionControls() = default;

InspectionControls::~InspectionControls() = default;

qint64 InspectionControls::chosenItem() const
{
    // Index -1 means no item is chosen; it is answered with 0 without asking the list.
    return cmbComp->currentIndex() < 0 ? qint64(0) : qint64(itemData(cmbComp, cmbComp->currentIndex()));
}

InspectionPrint InspectionControls::printSheet(ScreenBase* screen, const QString& number, const QDate& date) const
{
    InspectionPrint p = printHead(screen, number, date, cmbComp->currentText(), txtPartNo->text(), txtRem->text());
    p.cells.insert(QStringLiteral("E13"), txtDCqty->text());
    p.rows = m_sheet->rows();
    p.marks = m_sheet->marks();
    return p;
}

void InspectionControls::takeSheet(ReportSheet& r) const
{
    r.itemId = itemData(cmbComp, cmbComp->currentIndex());
    r.itemCode = cmbComp->currentText().trimmed();
    r.qty = parseNumber(txtDCqty->text()).toDouble();
    r.insBy = cmbInsBy->currentText();
    r.remarks = txtRem->text();
    r.insData = m_sheet->insData();
    // The count includes the heading row but insData does not: a sheet with one measurement stores
    // 2.
    r.totRows = m_sheet->totRows();
}

} // namespace velto::quality
