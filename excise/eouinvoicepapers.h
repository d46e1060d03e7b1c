#pragma once
// The export-unit papers of an invoice: the ARE (one of four kinds) and the D-3, on
// the first row of the invoice (the Purchase row of a supplier's invoice, the DcInv
// row of a sales invoice); on purchases also who confirmed the D-3 to the vendor.
// The invoice counts as having papers while that row carries an ARE number. The firm
// numbers the ARE on sales and the D-3 on purchases.
#include "documents/showninvoice.h"
#include "excise/eoupapers.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace velto::excise {

// EouDocSource.
enum class EouInvoice { Purchase = 1, Sales = 2 };

// The ARE kinds, 1 to 4, by their names as the papers print them.
QString areKindName(int kind);

struct EouInvoicePapers {
    int areType = 0;
    QString areNo;
    QDate areDate;
    int areSign = 0;
    QString d3No;
    QDate d3Date;
    int d3Sign = 0;
    int sentBy = 0;  // purchases
    QDate d3SentDate;
};

struct EouInvoiceRead {
    bool ok = false;
    bool found = false;  // an ARE number is stored
    EouInvoicePapers papers;
    QString error;
};
EouInvoiceRead readEouInvoicePapers(const QSqlDatabase& db, EouInvoice kind, int rowId);

// The papers as the popup shows them, the signatories and sender as typed.
struct EouInvoiceTyped {
    int areType = 1;
    QString areNo;
    QDate areDate;
    QString areSign;
    QString d3No;
    QDate d3Date;
    QString d3Sign;
    QString sentBy;
    QDate d3SentDate;
};

struct EouInvoiceRefusal {
    enum class Focus { None, ARE, D3, AreSign, D3Sign };
    QString text;
    Focus focus = Focus::None;
};
// The checks that need no database, in the order the user is told.
EouInvoiceRefusal checkEouInvoicePapers(EouInvoice kind, const EouInvoiceTyped& t, const QDate& today);

// The series the firm numbers: the ARE of the chosen kind on sales, the D-3 on purchases.
EouSeries eouInvoiceSeries(EouInvoice kind, int areType);
// The number that must be unique in its year, its date, and the refusal.
QString eouInvoiceUniqueNumber(EouInvoice kind, const EouInvoiceTyped& t);
QDate eouInvoiceUniqueDate(EouInvoice kind, const EouInvoiceTyped& t);
QString eouInvoiceDuplicateRefusal(EouInvoice kind, int areType);

// The signatory lists of the papers as the popup loaded them: the ARE's, and the
// D-3's (which the sender box of purchases offers too).
struct EouInvoiceLists {
    EouSignatoryList are, d3;
};

// The rows an invoice of the kind is written on (GRNs, challans).
const BillRows& eouInvoiceRows(EouInvoice kind);

// The one-update write of the papers on the invoice's row invoice.key (its first
// row) in one transaction: the invoice as its screen read it (its number, party,
// rows and their stamps; else Changed), the checks again, the duplicate number, a
// right to add only, the row.
EouWriteOutcome saveEouInvoicePapers(const QSqlDatabase& db, EouInvoice kind, const ShownInvoice& invoice,
                                     const EouInvoiceTyped& t, const EouInvoiceLists& lists, bool onceOnly,
                                     const QDate& today);

} // namespace velto::excise
