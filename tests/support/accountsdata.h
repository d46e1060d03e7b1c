#pragma once
// What the tests of the cash-flow vouchers and their screens share: amounts as the
// vouchers hold them, an advance and a vendor's bill stored as rows, a box typed into
// afresh, and the row of a table of refusals.
#include "accounts/voucher.h"
#include "mastersfixture.h"

#include "core/platform/textnumber.h"

#include <QLineEdit>
#include <QTest>

namespace velto::test::accountsdata {

// The fixture and the masters' keys every accounts test names.
using velto::test::MastersFixture;
using namespace velto::test::masters;

inline Decimal d(const char* s) { return parseNumber(QString::fromLatin1(s)); }

// A voucher dated 15/06/2026 of this kind and side, for the head, party and type given;
// its way, lines and the rest are the caller's.
inline accounts::Voucher voucherOf(accounts::Kind kind, bool isExpense, int head, const QString& party, int type)
{
    accounts::Voucher v;
    v.kind = kind;
    v.isExpense = isExpense;
    v.date = QDateTime(QDate(2026, 6, 15), QTime(0, 0));
    v.head = head;
    v.party = party;
    v.type = type;
    return v;
}

// An advance voucher of one line dated 01/05/2026: Id, number, side, head, party, amount.
inline void advance(MastersFixture& f, int id, int number, bool isExpense, int head, const QString& party, double amount)
{
    f.insert("FundTrans", {{"Id", id}, {"SlNo", 1}, {"FundTransId", number}, {"P_R_A", isExpense ? 1 : 2},
                           {"IsExpense", isExpense ? 1 : 0}, {"ExpIncId", head}, {"PartyName", party + u' '},
                           {"P_R_A_SRC_DST", 2}, {"P_R_A_Type", isExpense ? 4 : 5}, {"Amt", amount}, {"AmtBal", amount},
                           {"DateT", "2026-05-01 00:00:00"}});
}

// A bill of Steel Traders dated 02/05/2026, nothing of it paid yet.
inline void bill(MastersFixture& f, int key, const char* invNo, double balance)
{
    f.insert("Purchase", {{"PurchId", key}, {"VendorCode", masters::Vendors::Steel}, {"InvNo", invNo},
                          {"InvDateT", "2026-05-02 00:00:00"}, {"Balance", balance}, {"TotVal", balance}});
}

// The box emptied and the text typed into it, as the user does after clicking in it.
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
}

// The current row of a table of refusals: its set-up split at '|', the message the
// save shows, and the control that must hold the focus after it.
struct Refusal {
    QStringList setup;
    QString message;
    QString focus;
};
inline Refusal refusalRow()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    return {setup.split(u'|'), message, focus};
}

} // namespace velto::test::accountsdata
