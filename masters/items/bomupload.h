#pragma once
// A two-level bill read from a workbook sheet (rows 10 on): numbered rows (S-A#)
// are direct components of the chosen assembly and head the unnumbered rows below
// them, which form their own bills. The whole upload is checked before anything is
// written and written in one transaction. No widgets.
#include "masters/items/bom.h"

#include <QList>
#include <QString>

namespace velto {

struct SheetData;

namespace items {

struct BomSheetRow {
    int sheetRow = 0;
    QString sl, sa, code, desc, unit, qty;
    QString parent;      // the parent's code (the assembly's for a numbered row)
    bool known = true;   // the code is an item's
};

// Rows 10 to lastRow whose column F holds text, with their parents and "Sl #"
// counted from each numbered row. Rows before the first numbered row get no parent.
QList<BomSheetRow> bomRowsFromSheet(const SheetData& sheet, int lastRow, const QString& assemblyCode);

// Marks the rows whose code is no item's; returns whether all are known. A failed
// read (reported) sets *failed and marks nothing for certain.
bool markUnknownCodes(clsProd& p, QList<BomSheetRow>& rows, bool* failed = nullptr);

// Checks and writes the upload for the assembly in one transaction: the assembly's
// bill, and the bills of its former direct components and of the sheet's numbered
// rows that have rows under them, are replaced by the sheet's rows. A numbered row
// with no rows under it keeps its stored bill, and so does a former component that
// another bill still uses (both named in keptBills, the latter in keptInUse too).
// Refused (nothing written) for an unknown
// code, a row without a parent, an S-A# that is not a number, a quantity not above
// 0, an item twice under one parent, an item under itself, or a bill that would
// contain itself at any depth.
BomWrite saveBomUpload(clsProd& p, int assemblyId, const QList<BomSheetRow>& rows);

} // namespace items
} // namespace velto
