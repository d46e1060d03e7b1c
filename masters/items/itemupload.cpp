/*
 * Turns the rows of a workbook sheet into new items. itemRowsFromSheet copies the usable rows,
 * checkItemUpload compares them with the database and with each other and marks the wrong cells,
 * and saveItemUpload repeats that check inside its transaction before it inserts. Marks refer to a
 * row by its index in the list, not by its sheet row. Cells are read by UploadCol without a bounds
 * check, so each row must hold all UpColumns texts.
 */
#include "masters/items/itemupload.h"

#include "core/platform/clsprod.h"
#include "core/platform/decimal.h"
#include "core/platform/keymarks.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "core/print/workbookreader.h"

#include <QHash>
#include <QSet>

namespace velto::items {

QList<UploadItemRow> itemRowsFromSheet(const SheetData& sheet, int lastRow)
{
    QList<UploadItemRow> out;
    // A lastRow beyond the end of the sheet is cut back to the rows there are.
    const int last = qMin(lastRow, sheet.rowCount());
    for (int r = 2; r <= last; ++r) {
        if (sheet.cell(r, 1).trimmed().isEmpty() || sheet.cell(r, 2).trimmed().isEmpty())
            continue;
        UploadItemRow row;
        // Sheet row 5 gets slNo 4 even when row 3 was skipped, so slNo can run ahead of the row's
        // place in the list.
        row.slNo = r - 1;
        // Sheet columns count from 1 and UploadCol from 0, so column 1 lands in cells[UpCode].
        for (int c = 1; c <= UpColumns; ++c)
            row.cells << sheet.cell(r, c);
        out << row;
    }
    return out;
}

namespace {

// The common form for comparing codes and units; the stored and the typed side must both go
// through it or equal values would not meet.
QString key(const QString& s) { return s.trimmed().toUpper(); }

bool readKeys(clsProd& p, const QString& sql, QSet<QString>* out)
{
    Recordset rs;
    if (!p.openSet(rs, sql))
        return false;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
        out->insert(key(rs.value(0).toString()));
    return true;
}

// A number cell: empty is 0; anything else must read whole, and not be negative.
bool numberOk(const QString& text, bool whole = false)
{
    const Decimal d = parseNumber(text);
    return d.isValid() && !d.isNegative() && (!whole || d.isWhole());
}

} // namespace

// Loads the known codes, categories and units once and then checks rows in memory. Wrong cells are
// collected rather than ending the check, so one run marks them all. Codes in use or repeated
// clear codesOk but add no message; saveItemUpload supplies that text.
ItemUploadCheck checkItemUpload(clsProd& p, const QList<UploadItemRow>& rows)
{
    ItemUploadCheck c;
    QSet<QString> codes, categories, units;
    if (!readKeys(p, QStringLiteral("SELECT ItemCode FROM Item"), &codes)
        || !readKeys(p, QStringLiteral("SELECT CategoryCode FROM Category"), &categories)
        || !readKeys(p, QStringLiteral("SELECT MeasureCode FROM Measurement"), &units)) {
        c.failure = p.lastError();
        // Both flags drop as well, so a caller that looks only at them does not take an unread
        // database for a good sheet.
        c.cellsOk = c.codesOk = false;
        return c;
    }
    // Descriptions repeated exactly.
    QHash<QString, int> firstName;
    QSet<int> markedName;
    for (int i = 0; i < rows.size(); ++i) {
        // Taken as typed, unlike the codes below: "Bolt" and "bolt" count as two descriptions.
        const QString name = rows[i].cells[UpName];
        auto it = firstName.constFind(name);
        if (it == firstName.constEnd()) {
            firstName.insert(name, i);
            continue;
        }
        // Marks the first holder together with the repeat, each once. With the same text in rows
        // 0, 2 and 5, row 2 marks 0 and 2, and row 5 adds only itself.
        for (int r : {*it, i})
            if (!markedName.contains(r)) {
                markedName.insert(r);
                c.marks << CellMark{r, UpName, false};
            }
    }
    if (!markedName.isEmpty()) {
        c.messages << QStringLiteral("Please remove the duplicate Items marked with Red and Upload again");
        c.cellsOk = false;
    }
    bool badCategory = false, badUnit = false, badConv = false, badNumber = false;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& cells = rows[i].cells;
        auto mark = [&](int col, bool* kind) {
            c.marks << CellMark{i, col, false};
            *kind = true;
        };
        const QString cat = cells[UpCategory].trimmed();
        // The category is looked up as the text of its whole number, so "02" finds code 2.
        // numberOk comes first so that text that is no number is not looked up.
        if (!numberOk(cat, true) || !categories.contains(QString::number(parseNumber(cat).wholePart())))
            mark(UpCategory, &badCategory);
        if (!units.contains(key(cells[UpUom])))
            mark(UpUom, &badUnit);
        if (!units.contains(key(cells[UpPurchUom])))
            mark(UpPurchUom, &badUnit);
        // The zero test is made on qty(), the value the save stores, so a conversion too small for
        // qty() to keep counts as 0. The else keeps the cell from being marked twice.
        if (!numberOk(cells[UpConv]))
            mark(UpConv, &badNumber);
        else if (parseNumber(cells[UpConv]).qty().isZero())
            mark(UpConv, &badConv);
        for (int col : {UpRol, UpRate, UpCycle})
            if (!numberOk(cells[col]))
                mark(col, &badNumber);
    }
    // One message is given, for the first kind found, though all wrong cells stay marked: an
    // unknown unit and a bad rate together show only the unit text.
    if (badCategory)
        c.messages << QStringLiteral("Please check the Category Code marked in Red and upload again");
    else if (badUnit)
        c.messages << QStringLiteral("Please check the Measurement Unit marked in Red and upload again");
    else if (badConv)
        c.messages << QStringLiteral("Please check the Convert Unit marked in Red and upload again");
    else if (badNumber)
        c.messages << QStringLiteral("Please check the Numbers marked in Red and upload again");
    if (badCategory || badUnit || badConv || badNumber)
        c.cellsOk = false;
    // Codes in use, or given twice in the sheet.
    QHash<QString, int> firstCode;
    for (int i = 0; i < rows.size(); ++i) {
        const QString k = key(rows[i].cells[UpCode]);
        bool bad = codes.contains(k);
        auto it = firstCode.constFind(k);
        if (it != firstCode.constEnd()) {
            bad = true;
            // Marks the first holder when its code is repeated but not in the database; a code in
            // the database was already marked at its own row. For "A1" in rows 0, 3 and 4, row 3
            // marks 0 and 3 and sets -1, so row 4 marks only itself.
            if (!codes.contains(k) && *it >= 0) {
                c.marks << CellMark{*it, UpCode, true};
                firstCode[k] = -1;  // marked once
            }
        } else {
            firstCode.insert(k, i);
        }
        if (bad) {
            c.marks << CellMark{i, UpCode, true};
            c.codesOk = false;
        }
    }
    return c;
}

// why must not be null, since the failing paths write to it unguarded.
int saveItemUpload(clsProd& p, const QList<UploadItemRow>& rows, QString* why)
{
    Tx tx(p);
    if (!tx.ok()) {
        *why = tx.error();
        return -1;
    }
    // Repeated here because another workstation may have taken a code or deleted a unit since the
    // screen's own check.
    const ItemUploadCheck c = checkItemUpload(p, rows);
    if (!c.ok()) {
        *why = !c.failure.isEmpty()       ? c.failure
               : !c.messages.isEmpty()    ? c.messages.first()
                                          : QStringLiteral("Please remove the Duplicate Items.");
        return -1;
    }
    // An empty list returns 0, not -1, and leaves before any id is taken.
    if (rows.isEmpty())
        return 0;
    const NewKey first = takeNewKey(p.dbconnection, QStringLiteral("Item"), QStringLiteral("ItemId"));
    if (!first.ok()) {
        *why = first.error;
        return -1;
    }
    // The loop below numbers the rows consecutively, so the end of the block is claimed too: with
    // first key 101 and 5 rows, 105 is claimed and the rows get 101 to 105.
    if (rows.size() > 1) {
        const NewKey last = claimKey(p.dbconnection, QStringLiteral("Item"), QStringLiteral("ItemId"),
                                     first.key + int(rows.size()) - 1);
        if (!last.ok()) {
            *why = last.taken ? QStringLiteral("The new item ids are taken.") : last.error;
            return -1;
        }
    }
    const QString sql = QStringLiteral("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, RackNo, "
                                       "ROL, Rate, TariffSubHead, PurchaseUnit, UnitConvert, CycleTime, Hide) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // An empty rack or tariff is stored as a single blank, not as empty text.
    auto blankForEmpty = [](const QString& s) {
        const QString t = s.trimmed();
        return t.isEmpty() ? QStringLiteral(" ") : t;
    };
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& r = rows[i].cells;
        // The order must follow the column list in sql. Hide becomes 1 only for the text "1";
        // anything else, "yes" included, gives 0.
        const QVariantList values{first.key + i,
                                  r[UpCode].trimmed(),
                                  r[UpName].trimmed(),
                                  int(parseNumber(r[UpCategory]).wholePart()),
                                  r[UpUom].trimmed(),
                                  blankForEmpty(r[UpRack]),
                                  parseNumber(r[UpRol]).qty().toDouble(),
                                  parseNumber(r[UpRate]).money().toDouble(),
                                  blankForEmpty(r[UpTariff]),
                                  r[UpPurchUom].trimmed(),
                                  parseNumber(r[UpConv]).qty().toDouble(),
                                  parseNumber(r[UpCycle]).rounded(2).toDouble(),
                                  r[UpHide].trimmed() == QLatin1String("1") ? 1 : 0};
        // One failed insert gives up the whole upload: the return comes before the commit.
        if (!p.update_rec(sql, values)) {
            *why = p.lastError();
            return -1;
        }
    }
    if (!tx.commit()) {
        *why = tx.error().isEmpty() ? QStringLiteral("The items were not uploaded.") : tx.error();
        return -1;
    }
    return int(rows.size());
}

} // namespace velto::items
