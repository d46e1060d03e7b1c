#pragma once
// The common inspection report: one measurement sheet for a customer and an item,
// tied to no challan. The sheet is typed through the grid's floating editor; the
// item's template fills the first five columns on every choice of the item.
#include "quality/screens/sheetdocument.h"

class QComboBox;
class QDateTimeEdit;
class QLineEdit;

namespace velto {
namespace quality {
struct InspectionPrint;
}

class frmInspectionIn : public SheetDocumentScreen {
    Q_OBJECT
public:
    explicit frmInspectionIn(QWidget* parent = nullptr);
    ~frmInspectionIn() override;

    QLineEdit* txtInsNo = nullptr;
    QDateTimeEdit* dtpInsDate = nullptr;
    QComboBox* cmbCustomer = nullptr;

    QLineEdit* txtEdit() const;
    // The item choice (a click or arrow key on an entry, or Enter in the box).
    void cmbComp_Choose();
    // What the print would fill (tests read it; the print uses it).
    quality::InspectionPrint printData();

protected:
    void onNewDocument() override;
    void showDocument(const Recordset& row) override;
    bool validateDocument() override;
    bool numberTaken(bool adding) override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    void printDocument() override;
    int findDocument(const QString& text) override;
    void enterOwnGrid() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    void loadLists() override;
};

} // namespace velto
