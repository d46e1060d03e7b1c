#pragma once
// Form VAT 515, the delivery note of goods sent on a challan: a sales challan
// (DcInv), a labour DC outwards (DcOutgoingInv) or a sub-contract DC outwards
// (DcSubConOutgoing). The form's fields are kept on the challan's own row. Its
// serial numbers run once a financial year over the three kinds together, counted
// by the challans' dates (DcDateT from 1 April to the next 1 April); a number is
// stored without its year, and 0 means "no form".
#include "core/admin/misc.h"
#include "core/platform/decimal.h"
#include "core/print/printdoc.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace velto::excise {

enum class Form515Challan { Sales, LabourOut, SubconOut };

// The row of a stored form; ok false with error when the read failed or the row is gone.
struct Form515 {
    bool ok = false;
    QString error;
    int number = 0;  // 0: the challan has no form
    QString goodsName, goodsQty, goodsVal, purpose, docuNature, lrNo;
    bool stored() const { return number != 0; }
};
Form515 loadForm515(QSqlDatabase db, Form515Challan kind, int challanId);

// The distinct goods names already stored on the kind's challans, ascending.
bool form515GoodsNames(QSqlDatabase db, Form515Challan kind, QStringList* out, QString* error);

// The next number of the financial year finYear over all three tables; -1 when a
// read failed (*error says why).
int nextForm515No(QSqlDatabase db, int finYear, QString* error);

// The proposals from the challan's lines (item code, quantity as shown): the total
// quantity with the unit of the first line's item, and "Rs. " with the value at the
// items' rates, to paise. False with *error when a read fails.
struct Form515Line {
    QString code, qty;
};
struct Form515Proposal {
    QString qty, value;
};
bool proposeForm515(QSqlDatabase db, const QList<Form515Line>& lines, Form515Proposal* out, QString* error);
// The challan's lines as stored, as its screen lists them (item code, quantity): the
// sales challan's and the labour DC's by SlNo, the sub-contract DC's lines that send
// material. False with *error when the read failed.
bool form515Lines(QSqlDatabase db, Form515Challan kind, int challanId, QList<Form515Line>* out, QString* error);

struct Form515Entry {
    int number = 0;
    QString goodsName, goodsQty, goodsVal, purpose, docuNature, lrNo;
};

// Why the number n may not be stored for the challan in the financial year finYear
// (the message of the first table that holds it, in the caller's order); empty when
// it is free. n = 0 is never a duplicate. A failed read gives *error.
QString form515Duplicate(QSqlDatabase db, Form515Challan kind, int challanId, int n, int finYear, QString* error);

// Stores the form on the challan's row in one transaction, checking inside it that
// the number is still free and the row is still there; with onceOnly (a user who may
// store but not modify) also that no form was stored on the row meanwhile; and, given
// the proposal the popup worked out from the challan's lines (`proposed`), that the
// lines as stored now still give it (changed: another workstation changed the
// challan's quantities or items; the popup proposes again). The result's refusal is
// a message for the user; error a failure to log.
struct Form515Store {
    QString refusal, error;
    bool changed = false;
    bool ok() const { return refusal.isEmpty() && error.isEmpty(); }
};
Form515Store storeForm515(QSqlDatabase db, Form515Challan kind, int challanId, int finYear, const Form515Entry& entry,
                          bool onceOnly = false, const std::optional<Form515Proposal>& proposed = std::nullopt);
extern const QString Form515ChallanChangedText;

// What the printed form shows.
struct Form515Print {
    bool subcontractor = false;  // the party is a sub-contractor, not a customer
    QString partyName, formNo, goodsName, goodsQty, goodsVal, transport, vehicleNo, lrNo, purpose, docuNature;
    QDate challanDate;
    // From the database (readForm515Print).
    CompanySettings company;
    QString partyAddr, partyVat, partyCst;
};
bool readForm515Print(QSqlDatabase db, Form515Print& p, QString* error);
// Fills a workbook made from "\Xl\Form39C.xlt" (its active sheet).
void fillForm515(print::Workbook& wb, const Form515Print& p);
extern const char* const Form515Template;

} // namespace velto::excise
