#include "schema_accounts.h"

namespace velto {

SchemaModule accountsSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("accounts");
    // 2: the ledger's voucher columns (dates, cheques, types, amounts, traces).
    // 3: the bank book's columns (date, amounts, cheque, description).
    m.version = 3;
    m.tables = [] {
        QList<TableDef> t;
        // Cash-flow ledger: P_R_A 1 payment, 2 receipt, 3 advance adjustment; one row
        // per voucher line. Empty columns are stored as null; readers take null as 0
        // or blank. DateT and CHDate hold ISO text ("yyyy-MM-dd HH:mm:ss").
        TableDef fund{"FundTrans",
                      {{"Id", col::Int},
                       {"SlNo", col::Int},
                       {"P_R_A", col::Int},
                       {"IsExpense", col::Bool},
                       {"ExpIncId", col::Int},
                       {"PartyName", col::Text},
                       {"BankId", col::Int},
                       {"FundTransId", col::Int},
                       {"DateT", col::DateTime},
                       {"P_R_A_SRC_DST", col::Int},
                       {"CHNo", col::Text},
                       {"CHDate", col::DateTime},
                       {"P_R_A_Type", col::Int},
                       {"TransDesc", col::Text},
                       {"Amt", col::Real},
                       {"AmtBal", col::Real},
                       {"TrackBill", col::Text},
                       {"TrackFundTransAdj", col::Text},
                       // The bill a bill line settled: the key of its row (beside its number in TrackBill).
                       {"TrackBillId", col::Int}},
                      "PRIMARY KEY (Id, SlNo)"};
        fund.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS FundTrans_Head ON FundTrans (IsExpense, ExpIncId, PartyName)")
                     << QStringLiteral("CREATE INDEX IF NOT EXISTS FundTrans_Bank ON FundTrans (BankId)")
                     << QStringLiteral("CREATE INDEX IF NOT EXISTS FundTrans_Kind ON FundTrans (P_R_A, FundTransId)")
                     << QStringLiteral(
                            "CREATE INDEX IF NOT EXISTS FundTrans_BankSums ON FundTrans (P_R_A, P_R_A_SRC_DST, BankId)");
        t << fund;

        // Bank book: the screen's own rows (Id 0) and mirrors of bank vouchers.
        // Id 0 marks the bank screen's rows (it never writes the column); a mirror holds its voucher's Id.
        TableDef bank{"BankTrans",
                      {{"TransId", col::Int},
                       {"IsHiddenTrans", col::Bool},
                       {"Id", "INTEGER DEFAULT 0"},
                       {"BankId", col::Int},
                       {"DateT", col::DateTime},
                       {"DeptAmt", col::Real},
                       {"DrawAmt", col::Real},
                       {"CHNo", col::Text},
                       {"CHDate", col::DateTime},
                       {"Descr", col::Text}},
                      "PRIMARY KEY (TransId, IsHiddenTrans)"};
        bank.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS BankTrans_Bank ON BankTrans (BankId)");
        t << bank;
        return t;
    };
    m.references = {
        // Parties and employees are kept by name, under their ledger heads.
        {"FundTrans", "Payments/Receipts",
         {{"ExpIncId", "Expense", "Payments", RefBy::Key, "IsExpense = 1"},
          {"ExpIncId", "Income", "Receipts", RefBy::Key, "IsExpense = 0"},
          {"BankId", "Banks"},
          {"PartyName", "Customer", "Receipts/Adjustment", RefBy::Name, "IsExpense = 0 AND ExpIncId IN (1, 2)"},
          {"PartyName", "staff", "Payments", RefBy::Name, "IsExpense = 1 AND ExpIncId IN (1, 2)"},
          {"PartyName", "Vendor", "Payments/Adjustment", RefBy::Name, "IsExpense = 1 AND ExpIncId IN (3)"},
          {"PartyName", "Supplier", "Payments/Adjustment", RefBy::Name, "IsExpense = 1 AND ExpIncId IN (4)"}},
         {{"IsExpense", "a yes/no mark: paid out (1) or received (0), which says whether ExpIncId is an expense or an "
                        "income head; it names none itself"}}},
        {"BankTrans", "Bank Transactions", {{"BankId", "Banks"}}},
    };
    return m;
}

} // namespace velto
