/*
 * Lists, reads, saves, modifies and deletes the bank screen's own movements in BankTrans:
 * deposits, withdrawals and transfers between two banks. Its queries keep to rows with Id 0, since
 * the others mirror vouchers. Writing goes through BankRecordWrite, an object handed to
 * saveDocument or deleteDocument, which does its whole writing in the header step. A transfer
 * takes two rows under one TransId, told apart by IsHiddenTrans, and readBankRecord joins them
 * into one record again.
 */
#include "accounts/banktrans.h"

#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "stock/docsupport.h"

#include <QSqlQuery>

namespace velto::accounts {

using stock::isoDateTime;
using stock::storedDateTime;
using stock::trimmedPlusBlank;

namespace {

QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }

class BankRecordWrite : public DocumentWrite {
public:
    explicit BankRecordWrite(BankRecord r) : m_r(std::move(r)) {}

    QString table() const override { return QStringLiteral("BankTrans"); }
    QString keyColumn() const override { return QStringLiteral("TransId"); }

    // Only the screen's own rows make a record: a mirror's TransId is not one.
    DocOutcome stillThere(const QSqlDatabase& db, int key) override
    {
        // Tells a failed read from a missing row; both leave nothing useful in v, but only the
        // second means that the record was deleted.
        bool ok = false;
        const QVariant v = docsql::scalar(db, QStringLiteral("SELECT 1 FROM BankTrans WHERE Id = 0 AND TransId = ?"), {key}, &ok);
        if (!ok)
            return DocOutcome::failed(QStringLiteral("The bank book could not be read."));
        return v.isValid() ? DocOutcome::done(key) : DocOutcome::deletedElsewhere(key);
    }

    DocOutcome check(const QSqlDatabase& db, int key, bool) override
    {
        const bool transfer = m_r.kind == BankRecord::Kind::Transfer;
        // The bank book and the position order and sum by this date.
        if (!m_r.date.isValid())
            return DocOutcome::refused(QStringLiteral("Please enter the transaction date."), -1, QStringLiteral("date"));
        if (m_r.bankId <= 0)
            return DocOutcome::refused(transfer ? QStringLiteral("Please Select a \"From Bank\" ")
                                                : QStringLiteral("Please Select a Bank"),
                                       -1, QStringLiteral("bank"));
        if (transfer && m_r.toBankId <= 0)
            return DocOutcome::refused(QStringLiteral("Please Select a \"To Bank\" "), -1, QStringLiteral("toBank"));
        if (transfer && m_r.toBankId == m_r.bankId)
            return DocOutcome::refused(QStringLiteral(" 'From Bank' and 'To Bank' are Same...\nIt should  be different"), -1,
                                       QStringLiteral("bank"));
        const Decimal a = m_r.amount.money();
        if (!a.isValid() || a <= Decimal(0))
            return DocOutcome::refused(QStringLiteral("Please Enter the Amount"), -1, QStringLiteral("amount"));
        // The two sides differ when just one of number and date is given. A number without a date
        // gives false != true and asks for the date; a date without a number gives true != false
        // and asks for the number. Both or neither pass.
        if (transfer && m_r.chequeNo.trimmed().isEmpty() != m_r.chequeDate.isNull())
            return DocOutcome::refused(m_r.chequeDate.isNull() ? QStringLiteral("Please enter the cheque Date...")
                                                               : QStringLiteral("Please enter the cheque number..."),
                                       -1, QStringLiteral("cheque"));
        // The banks as they are now: one deleted meanwhile refuses the record.
        QList<NamedMaster> banks{{QStringLiteral("Banks"), m_r.bankId, m_r.bankName, -1, QStringLiteral("bank")}};
        if (transfer)
            banks << NamedMaster{QStringLiteral("Banks"), m_r.toBankId, m_r.toBankName, -1, QStringLiteral("toBank")};
        if (const DocOutcome o = refuseMissingMasters(db, banks); !o.ok())
            return o;
        return DocOutcome::done(key);
    }

    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override
    {
        QString why;
        // A Modify deletes and inserts again instead of updating, because the number of rows may
        // change: a transfer turned into a deposit goes from two rows to one. No row deleted means
        // that the record is gone, and inserting would bring it back.
        if (!adding) {
            int rows = 0;
            if (!docsql::exec(db, QStringLiteral("DELETE FROM BankTrans WHERE Id = 0 AND TransId = ?"), {key}, &why, &rows))
                return DocOutcome::failed(QStringLiteral("The bank book's rows could not be removed: ") + why);
            if (rows == 0)
                return DocOutcome::deletedElsewhere(key);
        }
        m_r.transId = key;
        const Decimal a = m_r.amount.money();
        const QString insert = QStringLiteral(
            "INSERT INTO BankTrans (TransId, IsHiddenTrans, Id, BankId, DateT, DeptAmt, DrawAmt, CHNo, CHDate, Descr) "
            "VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?)");
        const QString date = isoDateTime(m_r.date);
        const QVariant zero = Decimal(0).toVariant();
        if (m_r.kind != BankRecord::Kind::Transfer) {
            const bool deposit = m_r.kind == BankRecord::Kind::Deposit;
            // A deposit or withdrawal carries no cheque.
            if (!docsql::exec(db, insert,
                              {key, 0, m_r.bankId, date, deposit ? a.toVariant() : zero, deposit ? zero : a.toVariant(),
                               nullText(), nullText(), trimmedPlusBlank(m_r.desc)},
                              &why))
                return DocOutcome::failed(QStringLiteral("The bank book's row could not be written: ") + why);
            return DocOutcome::done(key);
        }
        const QString chequeNo = trimmedPlusBlank(m_r.chequeNo);
        const QVariant chequeDate = m_r.chequeDate.isValid() ? QVariant(isoDateTime(QDateTime(m_r.chequeDate, QTime(0, 0))))
                                                             : nullText();
        const QString desc = trimmedPlusBlank(m_r.desc);
        // A transfer of 5000 from bank 3 to bank 8 becomes a visible row drawing 5000 from bank 3
        // and a hidden row depositing 5000 into bank 8. Both carry the same key, date, cheque and
        // description, so a delete by TransId removes the pair.
        if (!docsql::exec(db, insert, {key, 0, m_r.bankId, date, zero, a.toVariant(), chequeNo, chequeDate, desc}, &why)
            || !docsql::exec(db, insert, {key, 1, m_r.toBankId, date, a.toVariant(), zero, chequeNo, chequeDate, desc}, &why))
            return DocOutcome::failed(QStringLiteral("The bank book's rows could not be written: ") + why);
        return DocOutcome::done(key);
    }

    // Nothing is left for these steps: the record has no lines or postings, and writeHeader
    // removes the old rows itself.
    DocOutcome undo(const QSqlDatabase&, int key) override { return DocOutcome::done(key); }
    DocOutcome writeLines(const QSqlDatabase&, int key) override { return DocOutcome::done(key); }
    DocOutcome post(const QSqlDatabase&, int key, bool) override { return DocOutcome::done(key); }

    DocOutcome deleteHeader(const QSqlDatabase& db, int key) override
    {
        QString why;
        int rows = 0;
        if (!docsql::exec(db, QStringLiteral("DELETE FROM BankTrans WHERE Id = 0 AND TransId = ?"), {key}, &why, &rows))
            return DocOutcome::failed(QStringLiteral("The bank book's rows could not be removed: ") + why);
        if (rows == 0)
            return DocOutcome::deletedElsewhere(key);
        // Comes after the rows are gone, and its failure fails the whole delete, so a key is not
        // dropped without being recorded.
        if (!retireKey(db, table(), key, &why))
            return DocOutcome::failed(QStringLiteral("The deleted key could not be recorded: ") + why);
        return DocOutcome::done(key);
    }

private:
    BankRecord m_r;
};

} // namespace

std::optional<QList<int>> bankRecordIds(const QSqlDatabase& db, QString* error)
{
    Sql sql(db);
    QList<int> ids;
    // Leaving out the hidden rows lists a transfer once, under the row of its source bank.
    if (!sql.forEach(QStringLiteral("SELECT TransId FROM BankTrans WHERE IsHiddenTrans = 0 AND Id = 0 ORDER BY TransId"), {},
                     [&](const QSqlQuery& q) { ids << q.value(0).toInt(); })) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    return ids;
}

// Gives nullopt both when the read fails and when no such record exists. A caller tells them apart
// by error, which is cleared first and filled on a failed read.
std::optional<BankRecord> readBankRecord(const QSqlDatabase& db, int transId, QString* error)
{
    if (error)
        error->clear();
    Sql sql(db);
    BankRecord r;
    bool visible = false;
    bool hidden = false;
    const bool ok = sql.forEach(
        QStringLiteral("SELECT IsHiddenTrans, BankId, DateT, DeptAmt, DrawAmt, CHNo, CHDate, Descr FROM BankTrans "
                       "WHERE Id = 0 AND TransId = ? ORDER BY IsHiddenTrans"),
        {transId}, [&](const QSqlQuery& q) {
            // The hidden row adds just the destination bank; the other fields come from the
            // visible one. A hidden row without a visible one makes no record.
            if (q.value(0).toInt() != 0) {
                hidden = true;
                r.toBankId = q.value(1).toInt();
                return;
            }
            visible = true;
            r.transId = transId;
            r.bankId = q.value(1).toInt();
            r.date = storedDateTime(q.value(2));
            const Decimal dept = Decimal::fromVariant(q.value(3)).money();
            const Decimal draw = Decimal::fromVariant(q.value(4)).money();
            // Only a deposit with nothing drawn counts as Deposit; the rest, even a row with 0 on
            // both sides, reads as Withdraw. The visible row of a transfer draws the amount, so it
            // passes as Withdraw with the right amount until the kind is set after the loop.
            r.kind = draw == Decimal(0) && dept != Decimal(0) ? BankRecord::Kind::Deposit : BankRecord::Kind::Withdraw;
            r.amount = r.kind == BankRecord::Kind::Deposit ? dept : draw;
            r.chequeNo = q.value(5).toString().trimmed();
            r.chequeDate = q.value(6).isNull() || q.value(6).toString().trimmed().isEmpty()
                               ? QDate()
                               : storedDateTime(q.value(6)).date();
            r.desc = q.value(7).toString().trimmed();
        });
    if (!ok) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    if (!visible)
        return std::nullopt;
    // The hidden row decides the kind in the end. Without one, cheque details found in the row are
    // dropped, matching the writer, which stores none for a deposit or withdrawal.
    if (hidden) {
        r.kind = BankRecord::Kind::Transfer;
    } else {
        r.chequeNo.clear();
        r.chequeDate = QDate();
    }
    return r;
}

// A number to show before saving. saveBankRecord does not take it over, so the record may end up
// under another one.
int proposeBankTransId(const QSqlDatabase& db, QString* error)
{
    const NewKey k = MaxPlusOneKey(db, QStringLiteral("BankTrans"), QStringLiteral("TransId"));
    if (!k.ok() && error)
        *error = k.error;
    return k.key;
}

// The writer works on a copy of the record; the caller's transId changes only after a successful
// save.
DocOutcome saveBankRecord(QSqlDatabase db, BankRecord* r)
{
    BankRecordWrite w(*r);
    const DocOutcome o = saveDocument(db, w, true, 0);
    if (o.ok())
        r->transId = o.key;
    return o;
}

DocOutcome modifyBankRecord(QSqlDatabase db, const BankRecord& r)
{
    BankRecordWrite w(r);
    return saveDocument(db, w, false, r.transId);
}

DocOutcome deleteBankRecord(QSqlDatabase db, int transId)
{
    // Deleting needs the key alone, so an empty record will do. The braces matter: with
    // BankRecord() the line would declare a function.
    BankRecordWrite w(BankRecord{});
    return deleteDocument(db, w, transId);
}

} // namespace velto::accounts
