#pragma once
// The export-unit papers of an order: on a customer's order the proforma invoice the
// firm issues and the customer's CT-3; on a purchase order the vendor's proforma
// invoice, the CT-3 the firm issues and who confirmed it to the vendor. They live on
// the order's own row (MfgPO, PurchPO); the order counts as having papers while it
// carries a proforma number.
#include "excise/eoupapers.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace velto::excise {

// EouPoSource.
enum class EouOrder { Purchase = 1, Customer = 2 };

struct EouOrderPapers {
    QString profInvNo;
    QDate profInvDate, profInvOtherDate;  // received from the vendor / sent to the customer
    QString ct3No;
    QDate ct3Date, ct3ExpDate;
    int ct3Sign = 0;
    int sentBy = 0;  // purchase orders
    QDate ct3SentDate;
};

struct EouOrderRead {
    bool ok = false;
    bool found = false;  // a proforma number is stored
    EouOrderPapers papers;
    int partyId = 0;     // the order's customer or vendor; 0 when the order is gone
    QString error;
};
EouOrderRead readEouOrderPapers(const QSqlDatabase& db, EouOrder kind, int poId);

// The CT-3 expiry a new paper starts with: the 31 March that closes today's year.
QDate ct3ExpiryDefault(const QDate& today);
// The latest CT-3 expiry date that may be given.
inline QDate ct3ExpiryLimit(const QDate& today) { return today.addDays(400); }

// The papers as the popup shows them, the signatory and sender as typed.
struct EouOrderTyped {
    QString profInvNo;
    QDate profInvDate, profInvOtherDate;
    QString ct3No;
    QDate ct3Date, ct3ExpDate;
    QString ct3Sign;
    QString sentBy;
    QDate ct3SentDate;
};

struct EouOrderRefusal {
    enum class Focus { None, ProfInvNo, CT3No, SentBy, CT3Sign, Dates };
    QString text;
    Focus focus = Focus::None;
};
// The checks that need no database, in the order the user is told.
EouOrderRefusal checkEouOrderPapers(EouOrder kind, const EouOrderTyped& t, const QDate& today);

// The number the firm issues (the proforma on customer orders, the CT-3 on purchase
// orders) and the refusal of a number used twice in a year.
EouSeries eouOrderSeries(EouOrder kind);
QString eouOrderDuplicateRefusal(EouOrder kind);
// The number and the date whose year it must be unique in.
QString eouOrderUniqueNumber(EouOrder kind, const EouOrderTyped& t);
QDate eouOrderUniqueDate(EouOrder kind, const EouOrderTyped& t);

// The one-update write of the order's papers in one transaction: the order's party
// still the one shown (partyId; another party refuses as Changed), the checks above
// again, the duplicate numbers, a right to add only, the row. `signatories` is the
// CT-3 list as the popup loaded it (the sender box offers the same list).
EouWriteOutcome saveEouOrderPapers(const QSqlDatabase& db, EouOrder kind, int poId, int partyId, const EouOrderTyped& t,
                                   const EouSignatoryList& signatories, bool onceOnly, const QDate& today);
extern const QString EouOrderPartyChangedText;

} // namespace velto::excise
