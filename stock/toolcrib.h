#pragma once
// The tool crib: items lent out of a store to a named person and taken back. Each
// issue is one toolcrib entry with one stock issue (kind 5) for the quantity still
// out. A return reverses that issue and, when part of the quantity stays out,
// issues the rest again from the entry's own store under the entry's own recipient
// and description, so the ledger always holds one issue for what is still out. The
// quantity drawn is the quantity entered, and a return compares and subtracts the
// same exact quantity. Each issue and each return is one transaction.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto::stock {

struct ToolIssueData {
    qint64 storeId = 0;
    QString itemCode;
    Decimal qty;        // three decimals
    QString issuedTo;   // never blank
    QString descr;
    int row = 1;        // the stock grid's line, named by a short-stock refusal
};

struct ToolEntry {
    int entryId = 0;
    qint64 itemId = 0;
    QString code;
    QString issuedTo;
    QString dateText;   // "dd/MM/yyyy"
    qint64 storeId = 0;
    Decimal out;        // the quantity still out
};

extern const QString ToolInvalidQtyText;     // " Invalid Quantity ... "
extern const QString ToolNoPersonText;       // " You must Enter the person name to whom issue is made ... "
// "Return Qty. should  be equal to  " + the quantity still out
QString toolReturnQtyText(const Decimal& out);
// " Invalid Quantity ... " for a quantity the store cannot cover, with the stock
// grid's line, the item and the stock there is.
QString toolShortText(int row, const QString& code, const Decimal& inStock);
// Told after a return of an entry that was saved without a stock issue.
extern const QString ToolNoIssueText;

class ToolCrib {
public:
    explicit ToolCrib(QSqlDatabase db) : m_db(std::move(db)) {}

    // A new entry and its stock issue; the outcome's key is the entry id. A quantity
    // of 0 or above the store's stock refuses (ToolInvalidQtyText).
    DocOutcome issue(const ToolIssueData& data);
    // Takes `returned` back from an open entry (0 < returned <= what is still out).
    // An entry saved without a stock issue is returned all the same; the outcome's
    // text is then ToolNoIssueText, to be told once the return is written.
    DocOutcome giveBack(int entryId, const Decimal& returned, const QString& remark);
    // Every entry not fully returned, by entry id.
    std::optional<QList<ToolEntry>> openEntries();

private:
    QSqlDatabase m_db;
};

} // namespace velto::stock
