#pragma once
// Every row of the table of saves whose master or order is deleted meanwhile; each
// area's rows are in a header of its own (gone_<area>.h).
#include "gonecase.h"
#include "gone_accounts.h"

#include <QList>

namespace velto::test {

inline QList<GoneRow> goneRows()
{
    QList<GoneRow> rows;
    rows << gone_accounts::rows();
    return rows;
}

} // namespace velto::test
