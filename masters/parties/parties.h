#pragma once
// The trading parties: customers (sales and job work), sub-contractors and vendors.
// The three are one design kept in three tables; PartyDef says, per kind, which
// table and columns hold a party, which ledger heads of the cash-flow ledger carry
// its name, and which tables must not name it before it may be deleted.
//
// The cash-flow ledger is the one table that keeps a party by its name, so a
// rename is carried into it, in the same transaction as the party row.
#include "core/platform/decimal.h"
#include "core/platform/mastertable.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velto {

class clsProd;

enum class PartyKind { Customer, Supplier, Vendor };

// Rows of the cash-flow ledger that belong to one kind of party (or to employees).
struct LedgerHeads {
    bool isExpense = false;
    QList<int> heads;  // ExpIncId values
    QString sqlCondition() const;  // "IsExpense = 0 AND ExpIncId IN (1, 2)"
};

// Where a party's consignee addresses are kept; empty table for sub-contractors.
struct ConsigneeTableDef {
    QString table;
    QString partyColumn;
    QString numberColumn;
    QString nameColumn;
    QString addr1Column;
    QString addr2Column;
};

struct PartyDef {
    PartyKind kind;
    QString formName;     // frmCustomer
    QString rightsColumn; // mnuCustomer
    QString table;
    QString keyColumn;
    QString nameColumn;
    QString addrColumn;
    QString codeColumn;   // vendcode / custcode
    QString noun;         // "Customer", "Supplier", "Vendor" in the screens' messages
    ConsigneeTableDef consignees;
    LedgerHeads ledger;
    int eouPartyKind = 0; // the export-unit details screen's kind (0: no link)
    bool hasConsignees() const { return !consignees.table.isEmpty(); }
};

const PartyDef& partyDef(PartyKind kind);

// The master declaration of a party screen: table, key, name, browse order, the
// deletion checks in their order (the ledger check by name) and the screen's words.
MasterDecl partyDecl(PartyKind kind);

// Rewrites PartyName on the ledger rows of `heads` whose trimmed name equals the
// trimmed old name (letter case ignored) with the trimmed new name. Runs inside the
// caller's transaction; a ledger without such rows is not an error.
bool renameInLedger(clsProd& p, const LedgerHeads& heads, const QString& oldName, const QString& newName,
                    QString* why);

// Carries a party's new name into the ledger: reads the party's stored name by key
// (the row is not yet rewritten) and renames the rows of the kind's heads.
bool renamePartyInLedger(clsProd& p, PartyKind kind, int key, const QString& newName, QString* why);

// The opening-balance columns a save writes, decided inside its transaction from
// the stored row: a new party takes the typed balance as both OpenBal and
// OpenBalPndg, and the date when it is above 0; an existing one changes its balance
// only while nothing of it has been settled (OpenBalPndg still equal to OpenBal),
// and gets the date when it had none and now has one above 0. Once part of it is
// settled, both balances stay as stored whatever the screen sends.
bool openingBalanceColumns(clsProd& p, PartyKind kind, int key, bool adding, Decimal typed, const QDate& today,
                           ColumnValues* out, QString* why);

// Whether a party's opening balance may still be edited (nothing of it settled).
bool openingBalanceEditable(const QVariant& openBal, const QVariant& openBalPending);

} // namespace velto
