#include "schema_accounts.h"

namespace velto {

SchemaModule accountsSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("accounts");
    m.version = 1;
    m.tables = [] {
        QList<TableDef> t;
        // Cash-flow ledger: P_R_A 1 payment, 2 receipt, 3 advance adjustment; one row per voucher line.
        TableDef fund{"FundTrans",
                      {{"Id", col::Int}, {"SlNo", col::Real}, {"P_R_A", col::Int}, {"IsExpense", col::Bool},
                       {"ExpIncId", col::Int}, {"PartyName", col::Text}, {"BankId", col::Int}},
                      "PRIMARY KEY (Id, SlNo)"};
        fund.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS FundTrans_Head ON FundTrans (IsExpense, ExpIncId, PartyName)")
                     << QStringLiteral("CREATE INDEX IF NOT EXISTS FundTrans_Bank ON FundTrans (BankId)");
        t << fund;

        // Bank book: the screen's own rows (Id 0) and mirrors of bank vouchers.
        TableDef bank{"BankTrans",
                      {{"TransId", col::Int}, {"IsHiddenTrans", col::Bool}, {"Id", col::Int}, {"BankId", col::Int}},
                      "PRIMARY KEY (TransId, IsHiddenTrans)"};
        bank.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS BankTrans_Bank ON BankTrans (BankId)");
        t << bank;
        return t;
    };
    return m;
}

} // namespace velto
