#pragma once
// The common inspection report: one measurement sheet for a customer and an item,
// tied to no challan. The sheet is typed through the grid's floating editor; the
// item's template fills the first five columns on every choice of the item.
#include "core/ui/documentscreen.h"

#include <memory>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;

namespace velto {
namespace quality {
class InspectionSheet;
struct InspectionPrint;
}

class frmInspectionIn : public DocumentScreen {
    Q_OBJECT
public:
    explicit frmInspectionIn(QWidget* parent = nullptr);
    ~frmInspectionIn() override;

    QLineEdit* txtID = nullptr;
    QLineEdit* txtInsNo = nullptr;
    QDateTimeEdit* dtpInsDate = nullptr;
    QComboBox* cmbCustomer = nullptr;
    QLineEdit* txtDCqty = nullptr;
    QComboBox* cmbComp = nullptr;
    QLineEdit* txtPartNo = nullptr;
    QComboBox* cmbInsBy = nullptr;
    QLineEdit* txtRem = nullptr;

    quality::InspectionSheet& sheet() { return *m_sheet; }
    QLineEdit* txtEdit() const;
    // The item choice (a click or arrow key on an entry, or Enter in the box).
    void cmbComp_Choose();
    // What the print would fill (tests read it; the print uses it).
    quality::InspectionPrint printData();

protected:
    void onLoad() override;
    void onNewDocument() override;
    void showDocument(const Recordset& row) override;
    bool validateDocument() override;
    bool numberTaken(bool adding) override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    void printDocument() override;
    int findDocument(const QString& text) override;
    void clearOwnGrid() override;
    void hideOwnGridEditor() override;
    void enterOwnGrid() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void loadLists();
    std::unique_ptr<quality::InspectionSheet> m_sheet;
};

} // namespace velto
