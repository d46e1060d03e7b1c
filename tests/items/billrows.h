#pragma once
// The bill of materials of an assembly as stored, one text a row, for the bill
// screen's and the uploads' tests to compare.
#include "testsupport.h"

#include <QSqlQuery>
#include <QStringList>

namespace velto::test {

// The bill rows of an assembly as "code qty slno obsolete", in serial order.
inline QStringList billOf(Fixture& f, int assembly)
{
    QStringList out;
    QSqlQuery q(f.open());
    q.prepare("SELECT i.ItemCode, a.UtilQty, a.SlNo, a.IsObsolete FROM AssmblyDef a JOIN Item i ON i.ItemId = a.ItemId "
              "WHERE a.AssmblyID = ? ORDER BY a.SlNo, i.ItemCode");
    q.addBindValue(assembly);
    q.exec();
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(q.value(0).toString())
                   .arg(q.value(1).toDouble())
                   .arg(q.value(2).toDouble())
                   .arg(q.value(3).toInt());
    return out;
}

} // namespace velto::test
