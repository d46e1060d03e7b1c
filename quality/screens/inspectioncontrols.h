#pragma once
// The controls every inspection screen has under the same names, whatever else it
// shows: the report's id, the item chosen and its name, the quantity, the
// inspector, the remarks and the measurement sheet; and the print's head filled
// from them.
#include <QString>
#include <memory>

class QComboBox;
class QDate;
class QLineEdit;

namespace velto {

class ScreenBase;

namespace quality {

class InspectionSheet;
struct InspectionPrint;
struct ReportSheet;

class InspectionControls {
public:
    QLineEdit* txtID = nullptr;
    QComboBox* cmbComp = nullptr;
    QLineEdit* txtPartNo = nullptr;
    QLineEdit* txtDCqty = nullptr;
    QComboBox* cmbInsBy = nullptr;
    QLineEdit* txtRem = nullptr;

    InspectionSheet& sheet() { return *m_sheet; }

protected:
    InspectionControls();
    ~InspectionControls();

    // The chosen item's id, 0 when none is chosen.
    qint64 chosenItem() const;
    // The print's head under the report's number and date: the firm's short address,
    // the item, the remarks, the quantity (E13) and the sheet with its marks.
    InspectionPrint printSheet(ScreenBase* screen, const QString& number, const QDate& date) const;
    // What a save stores of these: the item, the quantity, the inspector, the remarks
    // and the grid.
    void takeSheet(ReportSheet& r) const;

    std::unique_ptr<InspectionSheet> m_sheet;
};

} // namespace quality
} // namespace velto
