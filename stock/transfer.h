#pragma once
// The inter-store transfer: stock moved from one store to another. Its save writes
// StoreInterTrans and StoreInterTransSub, issues every line from the source store's
// lots first-in first-out and books the same quantities as new lots in the
// destination store at the item master's rate (both kind 9). An issue short of
// stock refuses the whole transfer: nothing is received that was not drawn. A
// transfer whose destination lots have been drawn can no longer be changed or
// deleted. All of it in one transaction.
#include "stock/docsupport.h"

#include <memory>

namespace velto::stock {

struct TransferData {
    int istNo = 0;
    QDateTime date;
    qint64 sourceStoreId = 0;
    qint64 destStoreId = 0;
    QString prepBy;
    QString remark;
    qint64 costCentreId = 0;
    QList<DocLine> lines;
};

extern const QString TransferNoTakenSaveText;    // Save's duplicate-number message
extern const QString TransferNoTakenModifyText;  // Modify's
extern const QString TransferDrawnModifyText;
extern const QString TransferDrawnDeleteText;
extern const QString TransferSameStoresText;

// "In Row: " + row + " , Qty should not be greater than " + limit, with the item and
// the stock there is: the refusal of a line whose quantity the source store cannot cover.
QString transferLimitText(int row, const QString& code, const Decimal& limit);

bool transferNoTaken(const QSqlDatabase& db, int istNo, qint64 excludeId, bool* failed);
// The number New proposes: the number of the transfer with the largest Id plus one, 1 when none.
std::optional<int> proposedTransferNo(const QSqlDatabase& db);
// Whether a lot of the transfer's receipt has been drawn, or the transfer is missing or unreadable.
LotsState transferDrawn(const QSqlDatabase& db, qint64 transferId);

class TransferWrite : public DocumentWrite {
public:
    explicit TransferWrite(TransferData data);
    ~TransferWrite() override;

    QString table() const override { return QStringLiteral("StoreInterTrans"); }
    QString keyColumn() const override { return QStringLiteral("Id"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;

private:
    StockLedger& ledger(const QSqlDatabase& db);
    TransferData m_d;
    QList<ResolvedLine> m_items;
    bool m_deleting = false;
    std::unique_ptr<StockLedger> m_ledger;
};

} // namespace velto::stock
