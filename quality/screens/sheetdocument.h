#pragma once
// A measurement sheet kept as a document of its own, browsed, found and deleted as
// documents are: what the common report and the individual-sample sheet share. The
// sheet is the document screen's grid; the declaration's messages, the master and
// inspector boxes, the stored fields shown alike and the dimension check are here.
#include "core/ui/documentscreen.h"
#include "quality/screens/inspectioncontrols.h"

namespace velto {

namespace quality {
struct SheetConfig;
}

class SheetDocumentScreen : public DocumentScreen, public quality::InspectionControls {
    Q_OBJECT
public:
    ~SheetDocumentScreen() override;

protected:
    SheetDocumentScreen(const QString& formName, const QString& menuName, QWidget* parent);

    // A sheet of table keyed by Id: correspondence files; deleting the last one starts
    // a new one; the messages the inspection sheets word alike, and the screen's own
    // question and message of Modify.
    static DocDecl sheetDeclaration(const QString& table, const QString& modifyQuestion, const QString& modified);
    // A box of a whole master at least minWidth wide: its width comes from the layout
    // rather than from measuring every entry on opening.
    QComboBox* addMasterBox(const QString& objectName, const QString& caption, int minWidth, int column);
    // "Inspected By", offering the inspectors of table's sheets (50 characters).
    void addInspectorBox(const QString& table, int column);
    // The grid becomes the sheet; the unit guide has nothing to say under it.
    void makeSheet(const quality::SheetConfig& config);
    // Opening: the search report topic hidden (a sheet has none), the lists, then the
    // last sheet or a new one.
    void onLoad() override;
    virtual void loadLists() = 0;

    // A stored sheet's id, inspector and quantity; then its remarks and grid.
    void showStoredHead(const Recordset& row);
    void showStoredSheet(const Recordset& row);
    // Every measurement row has its dimension; otherwise told, the cell opened.
    bool dimensionsFilled();

    void clearOwnGrid() override;
    void hideOwnGridEditor() override;
};

} // namespace velto
