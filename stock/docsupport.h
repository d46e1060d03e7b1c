#pragma once
// What the inventory documents share: their lines as typed, the item lookups, the
// financial-year numbering, the stored text forms, and the translation of a ledger
// posting into the outcome of a document's save.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "stock/stockledger.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace velto::stock {

// One grid line of a document as the user typed it.
struct DocLine {
    double slNo = 0;
    QString code;    // Item.ItemCode
    Decimal qty;     // in the item's stock unit, three decimals
    QString remark;  // line remark (documents that have one)
};

// One stored line, with its item's code and name (empty when the item is gone).
struct StoredLine {
    double slNo = 0;
    qint64 itemId = 0;
    QString code;
    QString name;
    QString unit;
    Decimal qty;
    QString remark;
};

// The line tables of the inventory documents (fixed names, never from text).
enum class LineTable { IssueNote, CreditNote, Transfer };

// The stored lines of a document in SlNo order; nullopt when the read failed.
std::optional<QList<StoredLine>> loadLines(const QSqlDatabase& db, LineTable table, qint64 docId);
// The document's saved quantity per item (what a limit adds back on Modify).
std::optional<QHash<qint64, Decimal>> savedQuantities(const QSqlDatabase& db, LineTable table, qint64 docId);

// A typed quantity read whole ("12.5"); nullopt for anything that is not a plain
// non-negative number. The value is rounded to three decimals, as quantities are kept.
std::optional<Decimal> parseQuantity(const QString& text);

// The item of a code (trimmed; compared without regard to case): its id, 0 when none.
// *failed is set when the query could not run.
qint64 itemIdOfCode(const QSqlDatabase& db, const QString& code, bool* failed = nullptr);

// Item ids and master rates of the lines, in line order; a code that names no item
// refuses ("Part No. does not exist ... ") naming the line.
struct ResolvedLine {
    qint64 itemId = 0;
    Decimal rate;
};
DocOutcome resolveItems(const QSqlDatabase& db, const QList<DocLine>& lines, QList<ResolvedLine>* out);

// The refusals every inventory document shares.
extern const QString NoLinesText;  // "Please Enter the ItemName/Item details by clicking the grid heading..."
extern const QString NoStoreText;  // "Please Select a Store from the list"
// A cost centre that names none, as the issue note words it and as the credit note
// and the transfer do.
extern const QString IssueCostCentreText;  // "Please Select an existing CostCenter...."
extern const QString NoteCostCentreText;   // "Please select an existing Costcenter...."

// The one rule for the lines of every inventory document, whoever calls it: at least
// one line; each quantity a valid number, kept to three decimals (rounded half up
// here, in place, so the stored line and its posting agree), above 0 once rounded
// and at most MaxLineQty. A refusal names the line.
DocOutcome checkDocLines(QList<DocLine>* lines);
// A quantity by the same rule (the tool crib's one line); nullopt when refused.
std::optional<Decimal> keptQuantity(const Decimal& qty);
// The rates the lines are written with (receipts: the lots' rates): valid, at most
// MaxRate, and with the line's quantity at most MaxLineValue.
DocOutcome checkLineRates(const QList<DocLine>& lines, const QList<ResolvedLine>& items);
// The lines of a receipt: checked and kept to three decimals, their items resolved
// into *items, and their rates checked.
DocOutcome checkReceiptLines(const QSqlDatabase& db, QList<DocLine>* lines, QList<ResolvedLine>* items);
// The store exists (refused with NoStoreText, field "store"); failed when unreadable.
DocOutcome checkStore(const QSqlDatabase& db, qint64 storeId);
// The cost centre is none (0) or one of CostCenter, as the screens' lists offer them;
// else refused with the screen's text (field "costCentre"); failed when unreadable.
DocOutcome checkCostCentre(const QSqlDatabase& db, qint64 costCentreId, const QString& refusal);

// A receipt's lots state as a step of a save or delete: done when undrawn; drawn
// refuses with drawnText; a document deleted elsewhere is told as such; a failed
// read fails (logged), never mistaken for drawn lots.
DocOutcome lotsOutcome(LotsState state, const QString& drawnText, const QString& readError, int key);

// The ledger's lines for a document's lines.
QList<StockLine> ledgerLines(const QList<DocLine>& lines, const QList<ResolvedLine>& items, bool withRates);

// A posting result as a save step: Short names the first short line (line index)
// with the text `shortText` gives for it; Refused stays a refusal; Failed fails.
using ShortText = std::function<QString(int index, const DocLine& line, const Shortfall& s)>;
DocOutcome postingOutcome(const PostResult& r, const QList<DocLine>& lines, const ShortText& shortText = {});

// ---- stored text forms -----------------------------------------------------------------
QString blankForEmpty(const QString& text);        // trimmed, or " " when empty
QString trimmedPlusBlank(const QString& text);     // trimmed + " "
QString isoDateTime(const QDateTime& dt);          // "yyyy-MM-dd HH:mm:ss"
QString displayDateTime(const QDateTime& dt);      // "dd/MM/yyyy hh:mm AM/PM"
QDateTime storedDateTime(const QVariant& stored);  // from the ISO or display form

// ---- numbering --------------------------------------------------------------------------
// The financial year (the year of its 1 April) as stored bounds, for BETWEEN.
QString finYearStart(int finYear);  // "2026-04-01 00:00:00"
QString finYearEnd(int finYear);    // "2027-03-31 23:59:59"

// The number New proposes for a document numbered within the financial year: "1"
// for an empty table; otherwise one above the highest leading number of the
// documents dated in today's financial year, as "n /yy-yy". nullopt when the table
// could not be read. table, numberColumn, dateColumn are the program's own names.
std::optional<QString> proposedFinYearNo(const QSqlDatabase& db, const char* table, const char* numberColumn,
                                         const char* dateColumn, const QDate& today);

} // namespace velto::stock
