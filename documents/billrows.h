#pragma once
// An invoice has no table of its own: its header columns are written on every
// document row it covers (sales challans, GRNs, labour DCs outwards, sub-contract
// GRNs), and the rows
// carry the same invoice number and party. These helpers work on such rows by
// their keys, so an invoice is never confused with another one of the same number
// (numbers restart every financial year and differ per book).
//
// All of them run on the caller's connection: a save calls them inside its own
// transaction, and a failed read refuses (the caller rolls back and tells why).
#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace velto {

class Sql;

// The document rows an invoice is written on: their table, key and party column,
// fixed in code (names never come from input).
//
// Besides its number, party and moment, what of the invoice each row and its lines
// (lineTable, keyed by the same column) carry that the invoice screen shows and its
// Modify writes: its charges, taxes, total, terms and remark (and a sub-contractor's
// bill the moment it was received), and each line's item, quantity, rate and
// discount. A screen's Modify and Delete compare them with what the screen read
// (documents/showninvoice.h). The columns other screens write on the same rows are
// left out: the balance that payments lower, the debit and credit notes' columns
// and the papers of the invoice's popups.
struct BillRows {
    const char* table;
    const char* key;
    const char* party;
    const char* shownColumns = nullptr;
    const char* lineTable = nullptr;
    const char* shownLineColumns = nullptr;
};
inline constexpr BillRows SalesChallanRows{
    "DcInv", "DcInvId", "CustId",
    "AltCustId, PackForwd, PackForwdAmt, AnyOtherChrg, Excise, CessOnED, HighCessOnED, CST, IsFormC, KST, IsForm37, "
    "CessOnKST, Surcharge, VAT, IsFormH, PayTerm, InvRem, TotVal, CurrId, TodayVal",
    "DcInvSub", "SlNo, ItemId, Qty, Rate, Discount"};
inline constexpr BillRows GrnRows{
    "Purchase", "PurchId", "VendorCode",
    "AltVendorCode, PackForwd, Insurance, AnyOtherChrg, VATrCST, PayTerm, Remark, TotVal, CurrId, TodayVal",
    "PurchaseSub", "SlNo, ItemId, AccpQty, Rate, Discount, Excise, cessOnED, HighCessOnED, Taxes"};
inline constexpr BillRows LabourDcRows{
    "DcOutgoingInv", "DcId", "CustId",
    "PackForwd, PFRs, VAT, ServTax, CessOnServTax, HighCessOnServTax, AnyOtherChrg, PayTerm, InvRem, TotVal",
    "DcOutgoingSubInv", "SlNo, ItemId, Qty, Rate, Discount"};
// The sub-contractor's goods received notes; his invoice number is his own, unique
// for him in every year. His bill's screen shows and its Modify writes when the bill
// was received (recdate) as well: a receipt moment changed elsewhere makes the bill
// another one than the screen showed.
inline constexpr BillRows SubConGrnRows{
    "DcSubConIncoming", "DcId", "SuppId",
    "recdate, PackForwd, VAT, ServTax, CessOnServTax, HighCessOnServTax, AnyOtherChrg, PayTerm, InvRem, TotVal",
    "DcSubConIncomingSub", "SlNo, ItemId, AccpQty, Rate, Discount"};

// A column written on the rows and its value; the name is fixed in code.
using BillColumn = QPair<const char*, QVariant>;

// The keys of the rows that carry the invoice number (compared trimmed) for the
// party, in key order. Empty on failure with *error set.
QList<int> invoiceRowIds(QSqlDatabase db, const BillRows& rows, const QString& invNo, int partyId,
                         QString* error = nullptr);
// The same within the financial year (April to March) of a date: a number recurs in
// later years, and only the year keeps the party's invoices of one number apart.
QList<int> invoiceRowIds(QSqlDatabase db, const BillRows& rows, const QString& invNo, int partyId,
                         const QDate& inFinYearOf, QString* error = nullptr);
// The same through the caller's statements (a settlement of hundreds of bills keeps
// them prepared).
QList<int> invoiceRowIds(Sql& sql, const BillRows& rows, const QString& invNo, int partyId, const QDate& inFinYearOf,
                         QString* error = nullptr);

// The invoice a row of the party carries, read in one statement (a settlement of
// hundreds of bills reads each of them so): the row's trimmed number and Balance,
// and the keys of every row of that number of the party within the financial year
// of the row's InvDateT, as invoiceRowIds finds them, in key order. found is false
// when the row is not the party's; ids is empty when it carries no number.
struct InvoiceOfRow {
    bool found = false;
    QString invNo;
    QVariant balance;
    QList<int> ids;
};
// False (and *error) when the read failed.
bool invoiceOfRow(Sql& sql, const BillRows& rows, int key, int partyId, InvoiceOfRow* out, QString* error = nullptr);

// The keys among ids whose row is not free to be invoiced: the row is gone, or it
// carries an invoice number (any, "Nil" included) and is not one of ownIds (the
// rows of the invoice being modified). Checked inside the save, so two workstations
// cannot invoice one document. *ok is false when the rows could not be read.
QList<int> rowsNotFreeToInvoice(QSqlDatabase db, const BillRows& rows, const QList<int>& ids,
                                const QList<int>& ownIds, bool* ok, QString* error = nullptr);

// Writes the same values on every row of ids; false (and *error) when a statement
// fails or a row is missing.
bool setBillColumns(QSqlDatabase db, const BillRows& rows, const QList<int>& ids,
                    const QList<BillColumn>& values, QString* error = nullptr);
bool setBillColumns(Sql& sql, const BillRows& rows, const QList<int>& ids, const QList<BillColumn>& values,
                    QString* error = nullptr);

// Where an invoice number is already used in the financial year (April to March)
// of the invoice date: none, on another invoice of the own table, on an invoice of
// the other table sharing the series (invoice book 1 numbers sales challans and
// labour DCs outwards as one series), or unknown because a read failed or the
// invoice book could not be read at start-up (BookUnread: bookUnreadText says so).
// The own invoice's rows (ownIds) are left out; the party plays no part.
enum class InvoiceNoUse { Free, OwnTable, OtherTable, Failed, BookUnread };
InvoiceNoUse invoiceNumberUse(QSqlDatabase db, const BillRows& own, const QList<int>& ownIds, const QString& invNo,
                              const QDate& invDate, int bookTypeINV, QString* error = nullptr);

} // namespace velto
