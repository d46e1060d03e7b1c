#pragma once
// Masters the labour tests share (the sales masters, a store, the company row) and
// a valid work order and DC inwards to vary, and the rows of a query as text.
#include "../sales/salesdata.h"
#include "labour/dcincoming.h"
#include "labour/workorders.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace velto::test {

inline void addLabourMasters(Fixture& f, bool stockLinked)
{
    addSalesMasters(f);
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'Main', 1, 1), (2, 'Job Work', 1, 1)");
    f.exec("INSERT INTO Misc (PrintHead, RedStkL) VALUES ('ACME', ?)", {stockLinked ? 1 : 0});
}

// 100 pins at 10 for customer 1.
inline MfgPoEntry workOrder()
{
    MfgPoEntry e;
    e.custId = 1;
    e.poNo = " WO/1 ";
    e.poDate = QDate(2026, 6, 10);
    e.validFrom = QDate(2026, 6, 10);
    e.validTo = QDate(2026, 12, 31);
    e.value = "1000";
    e.lines = {poLine("1", "P-100", "100", "10", "", "30/06/2026")};
    return e;
}

// DC 'D-1' of customer 1 into store 2: line 1 takes in 10 shafts and owes back 25
// pins, line 2 takes in 5 pins and owes back 8 shafts, line 3 owes back 4 hidden parts.
inline DcInEntry inwardDc()
{
    DcInEntry e;
    e.custId = 1;
    e.custName = "Acme Forge";
    e.storeId = 2;
    e.dcNo = " D-1 ";
    e.dcDate = QDate(2026, 6, 12);
    e.recDate = QDateTime(QDate(2026, 6, 12), QTime(10, 30));
    e.poNo = "WO/1";
    e.poDate = QDate(2026, 6, 10);
    e.lines = {{"1", "S-200", "10", "P-100", "25", "first"}, {"2", "P-100", "5", "S-200", "8", ""},
               {"3", "", "", "H-300", "4", ""}};
    return e;
}

// The rows of a query, cells joined by '|', one line a row, to compare whole states.
inline QString queryText(Fixture& f, const QString& sql)
{
    QSqlQuery q(f.open());
    q.exec(sql);
    QString out;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << q.value(c).toString();
        out += cells.join('|') + '\n';
    }
    return out;
}

} // namespace velto::test
