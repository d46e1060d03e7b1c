#pragma once
// Items uploaded from a workbook sheet: the rows taken (code and description both
// given, from sheet row 2), the checks that mark doubtful cells (codes already in
// use or repeated in the sheet, trimmed and ignoring case; repeated descriptions;
// unknown categories and units; a conversion of 0; cells that are not numbers), and
// the insert of every row in one transaction. No widgets.
#include <QList>
#include <QString>
#include <QStringList>

namespace velto {

class clsProd;
struct SheetData;

namespace items {

// The twelve upload columns, A to L.
enum UploadCol {
    UpCode, UpName, UpCategory, UpUom, UpRack, UpRol, UpRate, UpTariff, UpPurchUom, UpConv, UpCycle, UpHide,
    UpColumns
};

struct UploadItemRow {
    int slNo = 0;       // the sheet row less 1
    QStringList cells;  // UpColumns texts
};

// Rows 2 to lastRow whose columns A and B both hold text.
QList<UploadItemRow> itemRowsFromSheet(const SheetData& sheet, int lastRow);

struct CellMark {
    int row = 0;  // index into the rows
    int col = 0;  // UploadCol
    bool background = false;  // a code in use or repeated: the cell's background
};

struct ItemUploadCheck {
    QList<CellMark> marks;
    // The messages of the cell checks, in order: repeated descriptions, then the
    // first kind of wrong cell (category, unit, conversion, number).
    QStringList messages;
    bool cellsOk = true;   // no description, category, unit, conversion or number mark
    bool codesOk = true;   // no code in use or repeated in the sheet
    QString failure;       // a query failed: nothing may be written
    bool ok() const { return cellsOk && codesOk && failure.isEmpty(); }
};
ItemUploadCheck checkItemUpload(clsProd& p, const QList<UploadItemRow>& rows);

// Inserts every row in one transaction after checking them again under the write
// lock. Returns the number of items inserted; -1 when nothing was written (*why:
// the first message of the check, or the failure).
int saveItemUpload(clsProd& p, const QList<UploadItemRow>& rows, QString* why);

} // namespace items
} // namespace velto
