#pragma once
// The material issue note: material handed out from a store to a person or a
// department. Its save writes MatlIssNote and MatlIssNoteSub and issues every line
// from the store's lots first-in first-out (kind 1); Modify reverses that issue and
// issues the lines again; Delete reverses it. All of it in one transaction.
#include "stock/docsupport.h"

#include <memory>

namespace velto::stock {

struct IssueNoteData {
    QString issueNo;          // as typed; stored trimmed
    QDateTime date;           // date and time of the note
    qint64 storeId = 0;       // the issuing store
    QString toWhom;           // recipient, optional
    QString remark;           // remarks, optional (line breaks kept)
    qint64 costCentreId = 0;  // 0 for none
    QList<DocLine> lines;
};

// " A Record with same Issue NO. already exists ..."
extern const QString IssueNoTakenText;
// "Enter the ISSUE Number...": the screen's refusal of a note without a number, made
// again by the save.
extern const QString IssueNoMissingText;

// True when another note (not excludeId) of the financial year of `date` has the number.
bool issueNoTaken(const QSqlDatabase& db, const QString& issueNo, const QDateTime& date, qint64 excludeId, bool* failed);

// The number New proposes (see proposedFinYearNo).
std::optional<QString> proposedIssueNo(const QSqlDatabase& db, const QDate& today);

// The refusal of a line the store cannot cover: its Sl.No, its item and the stock there is.
QString issueShortText(double slNo, const QString& code, const Decimal& inStock);

class IssueNoteWrite : public DocumentWrite {
public:
    explicit IssueNoteWrite(IssueNoteData data);
    ~IssueNoteWrite() override;

    QString table() const override { return QStringLiteral("MatlIssNote"); }
    QString keyColumn() const override { return QStringLiteral("Id"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;

private:
    StockLedger& ledger(const QSqlDatabase& db);
    IssueNoteData m_d;
    QList<ResolvedLine> m_items;
    std::unique_ptr<StockLedger> m_ledger;
};

} // namespace velto::stock
