#pragma once
// The export-unit registration details of the firm, a customer or a vendor: the
// customs bonded-warehouse licence, the bond executed, the notification and the
// authorised person, kept in twelve columns of the party's own row (Misc, Customer,
// Vendor). The popup never adds or removes a row; it updates the one it was given.
//
// Empty texts are stored as NULL, and a date only together with its number, so the
// papers' prints can tell "not given" from a value.
#include "core/platform/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace velto::excise {

// EouPartyKind: whose details.
enum class EouParty { Vendor = 1, Customer = 2, Firm = 3 };

struct EouDetails {
    QString licNo;
    QDate licDate, licUpto;
    QString formType, bondNo;
    QDate formDate;
    Decimal bondAmt;
    QString notificationNo;
    QDate notificationDate;
    QString authorisedSign, authorisedContact;
    QString remarks;

    // Every field but the remarks empty (the bond amount 0): a save empties the details.
    bool emptyButRemarks() const;
};

struct EouDetailsRead {
    bool ok = false;     // false: the row could not be read (error tells why)
    bool found = false;  // the row has details (a licence number is stored)
    EouDetails details;
    QString error;
};

// The stored details of the party (id: VendorCode or CustId; not used for the firm).
EouDetailsRead LoadEouDetails(const QSqlDatabase& db, EouParty kind, int id);

// Why a save is refused, in the order the user is told; empty text when it is not.
struct EouRefusal {
    enum class Focus { None, LicNo, LicDate, LicUpto, FormDate, NotificationDate, AuthorisedSign, BondAmt };
    QString text;
    Focus focus = Focus::None;
};
EouRefusal checkEouDetails(const EouDetails& d, const QDate& today);

enum class EouWrite { Written, Missing, Failed };
struct EouWriteResult {
    EouWrite outcome = EouWrite::Failed;
    QString error;
};

// Writes the details in one transaction; details with everything but the remarks
// empty clear the row's details. Missing when the party's row is not there.
EouWriteResult SaveEouDetails(const QSqlDatabase& db, EouParty kind, int id, const EouDetails& d);

} // namespace velto::excise
