/*
 * Turns the rows of a workbook sheet into a two-level bill and stores it as the new bill of one
 * assembly. The sheet is first read into text rows with parent codes, which can be marked for
 * unknown codes, and the save then takes the same rows. The save looks up each code again inside
 * its transaction and does not rely on the earlier marks. It also finds a row's parent from the
 * order of the rows, so they must stay in sheet order. The new bills are built and checked in
 * memory before the first delete.
 */
#include "masters/items/bomupload.h"

#include "core/platform/clsprod.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "core/print/workbookreader.h"

#include <QHash>
#include <QSet>

namespace velto::items {

// With S-A# 1 and code A in row 10 and two unnumbered rows below it, the result is A under the
// assembly, then two rows under A with sl "1" and "2". The sl read from the sheet is replaced in
// both cases.
QList<BomSheetRow> bomRowsFromSheet(const SheetData& sheet, int lastRow, const QString& assemblyCode)
{
    QList<BomSheetRow> out;
    QString head;
    int count = 0;
    const int last = qMin(lastRow, sheet.rowCount());
    for (int r = 10; r <= last; ++r) {
        // A row skipped here uses up no serial number, as the count moves only for an unnumbered
        // row that is kept.
        if (sheet.cell(r, 6).trimmed().isEmpty())
            continue;
        BomSheetRow row;
        row.sheetRow = r;
        row.sl = sheet.cell(r, 3);
        row.sa = sheet.cell(r, 4).trimmed();
        row.code = sheet.cell(r, 5).trimmed();
        row.desc = sheet.cell(r, 6);
        row.unit = sheet.cell(r, 8);
        row.qty = sheet.cell(r, 20);
        if (!row.sa.isEmpty()) {
            row.parent = assemblyCode.trimmed();
            row.sl.clear();
            head = row.code;
            count = 0;
        } else {
            row.parent = head;
            // With no head yet, or a head whose code is blank, the row gets neither parent nor
            // number.
            row.sl = head.isEmpty() ? QString() : QString::number(++count);
        }
        out << row;
    }
    return out;
}

namespace {

// Gives 0 for a blank or unknown code, and the lowest ItemId when several items share the code.
// *failed is only ever set, never cleared, so one flag can serve a whole loop but must start
// false.
int idOfCode(clsProd& p, const QString& code, bool* failed)
{
    if (code.trimmed().isEmpty())
        return 0;
    const QVariant id = p.Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ? ORDER BY ItemId"),
                                      {code.trimmed()});
    if (p.lastFailed())
        *failed = true;
    return id.toInt();
}

QString atRow(int sheetRow) { return QStringLiteral("Sheet row %1: ").arg(sheetRow); }

} // namespace

// A blank code counts as unknown. After a failed read the remaining rows keep the mark they came
// with, which is true by default, so the marks mean something only when *failed is false.
bool markUnknownCodes(clsProd& p, QList<BomSheetRow>& rows, bool* failed)
{
    bool all = true;
    bool bad = false;
    for (BomSheetRow& r : rows) {
        r.known = idOfCode(p, r.code, &bad) > 0;
        if (bad)
            break;  // reported once; the rows after it are not known either way
        all = all && r.known;
    }
    if (failed)
        *failed = bad;
    return all && !bad;
}

BomWrite saveBomUpload(clsProd& p, int assemblyId, const QList<BomSheetRow>& rows)
{
    Tx tx(p);
    if (!tx.ok())
        return {tx.error()};
    if (assemblyId <= 0 || !isAssembly(p, assemblyId))
        return {QStringLiteral(" AssemblyName is invalid ..."), true};
    if (rows.isEmpty())
        return {QStringLiteral("The sheet has no rows to upload from row 10 on."), true};
    const QString assemblyCode =
        p.Retrieve_Name(QStringLiteral("SELECT ItemCode FROM Item WHERE ItemId = ?"), {assemblyId}).trimmed();
    // Resolve every row first: nothing is written unless all of it can be.
    struct Resolved {
        int parent = 0, item = 0;
        double slNo = 0;
        Decimal qty;
    };
    QList<Resolved> out;
    // The bills as the sheet wants them, parent id to component ids. An entry with an empty list
    // means the bill is to end up with no rows.
    BomGraph replaced;
    QHash<int, QSet<int>> seen;
    bool failed = false;
    int head = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const BomSheetRow& r = rows[i];
        Resolved v;
        v.item = idOfCode(p, r.code, &failed);
        if (failed)
            return {p.lastError()};
        if (v.item <= 0)
            return {QStringLiteral("Few Items seems to be Invalid, Please check and retry."), true, i};
        if (!r.sa.isEmpty()) {
            const Decimal sa = parseNumber(r.sa);
            if (!sa.isValid())
                return {atRow(r.sheetRow) + QStringLiteral("the S-A# \"%1\" is not a number.").arg(r.sa), true, i};
            v.parent = assemblyId;
            v.slNo = sa.toDouble();
            // Rows below belong to this item until the next numbered row. It cannot be the
            // assembly itself, which is refused further down, so a parent equal to assemblyId
            // marks a numbered row.
            head = v.item;
        } else {
            if (head == 0)
                return {atRow(r.sheetRow)
                            + QStringLiteral("the row comes before the first numbered (S-A#) row, so it has no assembly."),
                        true, i};
            v.parent = head;
            v.slNo = r.sl.toDouble();
        }
        v.qty = parseNumber(r.qty).qty();
        // The test is made on the value after qty(), the same one the insert writes.
        if (!v.qty.isValid() || !(v.qty > Decimal()))
            return {atRow(r.sheetRow) + QStringLiteral("the quantity \"%1\" must be a number above 0.").arg(r.qty), true, i};
        const QString parentCode = v.parent == assemblyId ? assemblyCode : rows[i].parent;
        if (v.item == v.parent)
            return {atRow(r.sheetRow) + QStringLiteral("the item '%1' cannot stand in its own bill.").arg(r.code), true, i};
        // The same item may stand under two different heads, but not twice under one. A head
        // therefore appears once, and its rows form a single bill.
        if (seen[v.parent].contains(v.item))
            return {atRow(r.sheetRow) + QStringLiteral("the item '%1' stands twice under '%2'.").arg(r.code, parentCode),
                    true, i};
        seen[v.parent].insert(v.item);
        replaced[v.parent].append(v.item);
        out << v;
    }
    // A numbered row with rows under it gets exactly those rows as its bill. One with
    // nothing under it names the component, not its content: its stored bill (which
    // other bills may share) stays as it is. A former direct component loses its
    // bill only when no other bill, as it stands after the upload, still uses it:
    // another assembly built from it keeps its bill, and the result says so.
    BomGraph stored;
    if (!readBomGraph(p, &stored))
        return {p.lastError()};
    replaced[assemblyId];
    QList<int> cleared, listedOnly;
    for (const Resolved& v : out) {
        if (v.parent != assemblyId)
            continue;
        QList<int>& into = replaced.contains(v.item) ? cleared : listedOnly;
        if (!into.contains(v.item))
            into << v.item;
    }
    QList<int> kept;
    // Looks at direct components the stored bill has and the sheet no longer numbers. If 6 was
    // dropped and the untouched bill of 9 still lists 6, then 6 keeps its bill; if no bill lists
    // it, its bill is cleared.
    for (int c : stored.value(assemblyId)) {
        if (cleared.contains(c) || listedOnly.contains(c) || kept.contains(c))
            continue;
        bool usedElsewhere = false;
        for (auto it = stored.constBegin(); it != stored.constEnd() && !usedElsewhere; ++it)
            usedElsewhere = !replaced.contains(it.key()) && it.value().contains(c);
        for (auto it = replaced.constBegin(); it != replaced.constEnd() && !usedElsewhere; ++it)
            usedElsewhere = it.value().contains(c);
        if (usedElsewhere)
            kept << c;
        else
            cleared << c;
    }
    // Cleared bills enter the graph as empty, so that the loop check below sees them as they will
    // be and not as they are stored.
    for (int c : cleared)
        if (!replaced.contains(c))
            replaced.insert(c, {});
    int via = 0;
    if (const int loop = firstSelfContaining(stored, replaced, &via, {assemblyId})) {
        const QString loopCode = p.Retrieve_Name(QStringLiteral("SELECT ItemCode FROM Item WHERE ItemId = ?"), {loop});
        const QString viaCode = p.Retrieve_Name(QStringLiteral("SELECT ItemCode FROM Item WHERE ItemId = ?"), {via});
        return {selfContainingText(viaCode.trimmed(), loopCode.trimmed()), true};
    }
    // The cleared list includes heads that get new rows below, so these deletes must come before
    // the inserts or they would wipe the new rows.
    for (int c : cleared)
        if (!p.update_rec(QStringLiteral("DELETE FROM AssmblyDef WHERE AssmblyID = ?"), {c}))
            return {p.lastError()};
    BomWrite result;
    // Only components with a bill of their own are worth a word.
    for (const QList<int>* list : {&listedOnly, &kept})
        for (int c : *list) {
            if (!stored.contains(c))
                continue;
            const QString code =
                p.Retrieve_Name(QStringLiteral("SELECT ItemCode FROM Item WHERE ItemId = ?"), {c}).trimmed();
            if (p.lastFailed())
                return {p.lastError()};
            result.keptBills << code;
            if (list == &kept)
                result.keptInUse << code;
        }
    if (!p.update_rec(QStringLiteral("DELETE FROM AssmblyDef WHERE AssmblyID = ?"), {assemblyId}))
        return {p.lastError()};
    // The inserts follow the sheet's order. A failure here returns without a commit, so the
    // deletes above are not committed either.
    for (const Resolved& v : out)
        if (!p.update_rec(QStringLiteral("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) "
                                         "VALUES (?, ?, ?, ?, 0)"),
                          {v.parent, v.item, v.qty.toDouble(), v.slNo}))
            return {p.lastError()};
    if (!tx.commit())
        return {tx.error().isEmpty() ? QStringLiteral("The upload was not saved.") : tx.error()};
    return result;
}

} // namespace velto::items
