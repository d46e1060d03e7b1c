/*
 * Holds the steps that store documents share: reading stored lines back, turning typed lines into
 * item ids and rounded quantities, preparing them for the stock ledger and wording its answers,
 * and converting dates and numbers to their stored forms. Checks answer with a DocOutcome, which
 * for a faulty line carries its index counted from 0. Document lines and resolved items are two
 * lists paired by index, so both must come from the same lines in the same order. The SQL here
 * only reads; writing is left to the callers.
 */
#include "stock/docsupport.h"
#include "core/platform/textnumber.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"

#include <QSqlError>
#include <QSqlQuery>

namespace velto::stock {

namespace {

// A table name cannot be a bound value, so it is put into the SQL text; it comes from this fixed
// list and not from input.
const char* linesTable(LineTable t)
{
    switch (t) {
    case LineTable::IssueNote: return "MatlIssNoteSub";
    case LineTable::CreditNote: return "SCNGenSub";
    case LineTable::Transfer: return "StoreInterTransSub";
    }
    return "MatlIssNoteSub";
}

bool hasRemark(LineTable t) { return t != LineTable::Transfer; }

} // namespace

// No value means the query failed, while an empty list means a document without lines. The left
// join keeps a line whose item is no longer in the master, with empty code, name and unit.
std::optional<QList<StoredLine>> loadLines(const QSqlDatabase& db, LineTable table, qint64 docId)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Transfer lines have no remark column. NULL takes its place so that column 6 exists for each
    // table and reads as an empty remark.
    q.prepare(QStringLiteral("SELECT s.SlNo, s.ItemId, i.ItemCode, i.ItemName, i.MeasureUnit, s.Qty, %1 FROM %2 s "
                             "LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.Id = ? ORDER BY s.SlNo")
                  .arg(hasRemark(table) ? QStringLiteral("s.DcRowRem") : QStringLiteral("NULL"),
                       QLatin1String(linesTable(table))));
    q.addBindValue(docId);
    if (!q.exec())
        return std::nullopt;
    QList<StoredLine> out;
    while (q.next()) {
        StoredLine l;
        l.slNo = q.value(0).toDouble();
        l.itemId = q.value(1).toLongLong();
        l.code = q.value(2).toString().trimmed();
        l.name = q.value(3).toString().trimmed();
        l.unit = q.value(4).toString().trimmed();
        l.qty = Decimal::fromVariant(q.value(5));
        l.remark = q.value(6).toString().trimmed();
        out.append(l);
    }
    return out;
}

std::optional<QHash<qint64, Decimal>> savedQuantities(const QSqlDatabase& db, LineTable table, qint64 docId)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ItemId, Qty FROM %1 WHERE Id = ?").arg(QLatin1String(linesTable(table))));
    q.addBindValue(docId);
    if (!q.exec())
        return std::nullopt;
    QHash<qint64, Decimal> out;
    while (q.next())
        out[q.value(0).toLongLong()] += Decimal::fromVariant(q.value(1));
    return out;
}

// Blank text is refused, not read as 0, and so are signs and commas: "1,5" gives no value. The
// result is already in the rounded form that is stored. There is no test for above zero here;
// keptQuantity() and checkDocLines() make it.
std::optional<Decimal> parseQuantity(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) || t.contains(QLatin1Char(',')))
        return std::nullopt;
    const Decimal d = parseNumber(t, Blank::Refused);
    if (!d.isValid())
        return std::nullopt;
    const Decimal q = d.qty();
    if (!q.isValid())
        return std::nullopt;
    return q;
}

// 0 stands for an unknown code as well as for a failed read; only `failed` tells them apart.
qint64 itemIdOfCode(const QSqlDatabase& db, const QString& code, bool* failed)
{
    bool ok = false;
    const QVariant v = docsql::scalar(db, QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code.trimmed()}, &ok);
    if (failed)
        *failed = !ok;
    return v.isValid() ? v.toLongLong() : 0;
}

// Entry i of `out` belongs to line i. The first unknown code stops the loop and leaves the list
// shorter than the lines, so it may be used only after a good outcome.
DocOutcome resolveItems(const QSqlDatabase& db, const QList<DocLine>& lines, QList<ResolvedLine>* out)
{
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT ItemId, Rate FROM Item WHERE ItemCode = ?")))
        return DocOutcome::failed(q.lastError().text());
    for (int i = 0; i < lines.size(); ++i) {
        q.bindValue(0, lines[i].code.trimmed());
        if (!q.exec())
            return DocOutcome::failed(q.lastError().text());
        if (!q.next())
            return DocOutcome::refused(QStringLiteral("Part No. does not exist ... "), i);
        out->append({q.value(0).toLongLong(), Decimal::fromVariant(q.value(1))});
        // Releases the row just read, so that the one prepared query can be bound and run again
        // for the next line.
        q.finish();
    }
    return DocOutcome::done();
}

const QString NoLinesText = QStringLiteral("Please Enter the ItemName/Item details by clicking the grid heading...");
const QString NoStoreText = QStringLiteral("Please Select a Store from the list");
const QString IssueCostCentreText = QStringLiteral("Please Select an existing CostCenter....");
const QString NoteCostCentreText = QStringLiteral("Please select an existing Costcenter....");

std::optional<Decimal> keptQuantity(const Decimal& qty)
{
    if (!lineQtyRefusal(0, qty).isEmpty())
        return std::nullopt;
    const Decimal kept = qty.qty();
    if (!(kept > Decimal()) || !lineQtyRefusal(0, kept).isEmpty())
        return std::nullopt;
    return kept;
}

// Makes the same tests as keptQuantity(), but with a message and the line's index. The rounded
// quantity is written back into the caller's list, so what is stored and posted later is the
// figure that was checked.
DocOutcome checkDocLines(QList<DocLine>* lines)
{
    if (lines->isEmpty())
        return DocOutcome::refused(NoLinesText);
    for (int i = 0; i < lines->size(); ++i) {
        DocLine& l = (*lines)[i];
        QString why = lineQtyRefusal(l.slNo, l.qty);
        if (why.isEmpty()) {
            l.qty = l.qty.qty();
            why = l.qty > Decimal() ? lineQtyRefusal(l.slNo, l.qty)
                                    : QStringLiteral("Row %1: the quantity must be above 0 (quantities are kept to three decimals).")
                                          .arg(QString::number(l.slNo, 'g', 12));
        }
        if (!why.isEmpty())
            return DocOutcome::refused(why, i);
    }
    return DocOutcome::done();
}

// The limit is on quantity and rate together, so the quantities must be rounded already and the
// items resolved.
DocOutcome checkLineRates(const QList<DocLine>& lines, const QList<ResolvedLine>& items)
{
    for (int i = 0; i < lines.size() && i < items.size(); ++i) {
        const QString why = lineRateRefusal(lines[i].slNo, lines[i].qty, items[i].rate);
        if (!why.isEmpty())
            return DocOutcome::refused(why, i);
    }
    return DocOutcome::done();
}

DocOutcome checkStore(const QSqlDatabase& db, qint64 storeId)
{
    bool ok = false;
    const QVariant v = docsql::scalar(db, QStringLiteral("SELECT 1 FROM Stores WHERE StoreId = ?"), {storeId}, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The store could not be read."));
    if (!v.isValid())
        return DocOutcome::refused(NoStoreText, -1, QStringLiteral("store"));
    return DocOutcome::done();
}

// A cost centre is optional: 0 means none and passes without a query. checkStore() has no such
// exception and looks up whatever id it is given. The refusal text is the caller's, as the
// documents word it differently.
DocOutcome checkCostCentre(const QSqlDatabase& db, qint64 costCentreId, const QString& refusal)
{
    if (costCentreId == 0)
        return DocOutcome::done();
    bool ok = false;
    const QVariant v = docsql::scalar(db, QStringLiteral("SELECT 1 FROM CostCenter WHERE Id = ?"), {costCentreId}, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The cost centre could not be read."));
    if (!v.isValid())
        return DocOutcome::refused(refusal, -1, QStringLiteral("costCentre"));
    return DocOutcome::done();
}

// Unreadable lots end as a failure and are not taken for undrawn, since a document might then be
// changed although its stock has been used.
DocOutcome lotsOutcome(LotsState state, const QString& drawnText, const QString& readError, int key)
{
    switch (state) {
    case LotsState::Undrawn: return DocOutcome::done(key);
    case LotsState::Drawn: return DocOutcome::refused(drawnText);
    case LotsState::Missing: return DocOutcome::deletedElsewhere(key);
    case LotsState::Unreadable: break;
    }
    return DocOutcome::failed(QStringLiteral("The stock of the document could not be read: ") + readError);
}

// Without rates each line keeps StockLine's default rate. A receipt such as the credit note asks
// for them, because they value its new lots.
QList<StockLine> ledgerLines(const QList<DocLine>& lines, const QList<ResolvedLine>& items, bool withRates)
{
    QList<StockLine> out;
    for (int i = 0; i < lines.size() && i < items.size(); ++i) {
        StockLine l;
        l.slNo = lines[i].slNo;
        l.itemId = items[i].itemId;
        l.qty = lines[i].qty;
        if (withRates)
            l.rate = items[i].rate;
        out.append(l);
    }
    return out;
}

// NotPosted counts as success, the same as Posted. Of several shortfalls only the first is
// reported.
DocOutcome postingOutcome(const PostResult& r, const QList<DocLine>& lines, const ShortText& shortText)
{
    switch (r.status) {
    case PostStatus::Posted:
    case PostStatus::NotPosted:
        return DocOutcome::done();
    case PostStatus::Short: {
        const Shortfall s = r.shortfalls.value(0);
        int at = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].slNo == s.slNo) {
                at = i;
                break;
            }
        const QString text = shortText && at >= 0
                                 ? shortText(at, lines[at], s)
                                 : QStringLiteral("Not enough stock to issue: the store holds %1.").arg(s.inStock.toPlainString());
        return DocOutcome::refused(text, at);
    }
    case PostStatus::Refused:
        return DocOutcome::refused(r.error);
    case PostStatus::Failed:
        break;
    }
    return DocOutcome::failed(r.error);
}

// Only an empty text becomes a single blank; "abc" stays "abc". trimmedPlusBlank() below adds the
// blank to each text, giving "abc ", which loadLines() trims off again from remarks.
QString blankForEmpty(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString trimmedPlusBlank(const QString& text) { return text.trimmed() + QLatin1Char(' '); }

QString isoDateTime(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString displayDateTime(const QDateTime& dt) { return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm AP")); }

QDateTime storedDateTime(const QVariant& stored)
{
    const QString t = stored.toString().trimmed();
    // The form every writer stores, read without the general parser: browse lists
    // read a date for each of a year's documents.
    if (t.size() == 19 && t[4] == u'-' && t[7] == u'-' && (t[10] == u' ' || t[10] == u'T') && t[13] == u':' && t[16] == u':') {
        auto num = [&t](int from, int len) {
            int v = 0;
            for (int i = from; i < from + len; ++i) {
                if (!t[i].isDigit())
                    return -1;
                v = v * 10 + t[i].digitValue();
            }
            return v;
        };
        const QDate d(num(0, 4), num(5, 2), num(8, 2));
        const QTime tm(num(11, 2), num(14, 2), num(17, 2));
        // The shape test looks only at length and separators, so a date like 2026-02-31 gets this
        // far. It is invalid as a QDate and goes on to the general formats below.
        if (d.isValid() && tm.isValid())
            return QDateTime(d, tm);
    }
    // The first format that fits the whole text wins. "05/04/2026 02:30 PM" fits the fourth and is
    // read day first, as 5 April 2026 at 14:30; a form without seconds gives 0 seconds.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "dd/MM/yyyy hh:mm AP",
                          "dd/MM/yyyy HH:mm"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    // A date without a time counts as midnight. A text that is no date either gives an invalid
    // QDateTime, which the caller has to test for.
    const QDate d = storedDate(stored);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QString finYearStart(int finYear) { return QStringLiteral("%1-04-01 00:00:00").arg(finYear, 4, 10, QLatin1Char('0')); }

// A financial year is named by the calendar year in which it starts, so 2026 ends at 2027-03-31
// 23:59:59. The last second is included to keep notes made during 31 March inside a BETWEEN.
QString finYearEnd(int finYear) { return QStringLiteral("%1-03-31 23:59:59").arg(finYear + 1, 4, 10, QLatin1Char('0')); }

// The number is a proposal only and nothing reserves it: two screens may be offered the same one,
// which is why a credit note's check() looks for it again. The table and column names go into the
// SQL text and must be the program's own constants; the dates are bound.
std::optional<QString> proposedFinYearNo(const QSqlDatabase& db, const char* table, const char* numberColumn,
                                         const char* dateColumn, const QDate& today)
{
    bool ok = false;
    const QVariant any = docsql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)), {}, &ok);
    if (!ok)
        return std::nullopt;
    // The very first document gets a plain "1"; later proposals are put together by finYearDocNo()
    // with the year.
    if (any.toLongLong() == 0)
        return QStringLiteral("1");
    const int fy = clsProd::get_FinYear(today);
    const int n = clsProd::highestLeadingNumber(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ?").arg(QLatin1String(numberColumn), QLatin1String(table), QLatin1String(dateColumn)),
        {finYearStart(fy), finYearEnd(fy)});
    // A negative highest number is the sign of a failed read. Adding 1 to it would propose a
    // number that may be in use.
    if (n < 0)
        return std::nullopt;
    // If 15 is the highest number found in the year, 16 is proposed. Gaps left by deleted
    // documents are not filled.
    return clsProd::finYearDocNo(n + 1, fy);
}

// The order matters: checkDocLines() refuses an empty list before any query and rounds the
// quantities, resolveItems() fills `items`, and the rate check needs the results of both. Both
// lists are changed even when a later step refuses.
DocOutcome checkReceiptLines(const QSqlDatabase& db, QList<DocLine>* lines, QList<ResolvedLine>* items)
{
    DocOutcome o = checkDocLines(lines);
    if (!o.ok())
        return o;
    o = resolveItems(db, *lines, items);
    if (!o.ok())
        return o;
    return checkLineRates(*lines, *items);
}

} // namespace velto::stock
