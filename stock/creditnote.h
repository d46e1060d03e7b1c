#pragma once
// The general store credit note: goods taken into a store without a source
// document. Its save writes SCNGen and SCNGenSub and posts one receipt (kind 1):
// every line a new lot at the item master's rate of the moment. Modify removes the
// receipt and posts it again; Delete removes it. A note any of whose lots has been
// drawn can no longer be changed or deleted. All of it in one transaction.
#include "stock/docsupport.h"

#include <memory>

namespace velto::stock {

struct CreditNoteData {
    QString numberText;       // as typed ("15 /26-27"); its leading number is stored
    QDateTime date;
    qint64 storeId = 0;       // the receiving store
    QString prepBy;
    QString remark;
    qint64 costCentreId = 0;
    QList<DocLine> lines;
};

extern const QString CreditNoteNoTakenText;     // " A Record with same Order No. already exist..."
// "You cannot Modify this Store Transfer Note , since some Material has been Issued from this SCN : " + number
QString creditNoteDrawnModifyText(const QString& numberText);
extern const QString CreditNoteDrawnDeleteText;

// Another note (not excludeId) of the financial year of `date` has the number.
bool creditNoteNoTaken(const QSqlDatabase& db, int number, const QDateTime& date, qint64 excludeId, bool* failed);
std::optional<QString> proposedCreditNoteNo(const QSqlDatabase& db, const QDate& today);
extern const QString CreditNoteNoDigitsText;   // a typed number without leading digits
// Whether a lot of the note's receipt has been drawn, or the note is missing or unreadable.
LotsState creditNoteDrawn(const QSqlDatabase& db, qint64 noteId);

class CreditNoteWrite : public DocumentWrite {
public:
    explicit CreditNoteWrite(CreditNoteData data);
    ~CreditNoteWrite() override;

    QString table() const override { return QStringLiteral("SCNGen"); }
    QString keyColumn() const override { return QStringLiteral("Id"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;

private:
    StockLedger& ledger(const QSqlDatabase& db);
    CreditNoteData m_d;
    QList<ResolvedLine> m_items;
    bool m_deleting = false;
    std::unique_ptr<StockLedger> m_ledger;
};

} // namespace velto::stock
