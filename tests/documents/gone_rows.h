#pragma once
// Every row of the table of saves whose master or order is deleted meanwhile; each
// area's rows are in a header of its own (gone_<area>.h).
#include "gonecase.h"
#include "gone_production.h"
#include "gone_purchase.h"
#include "gone_jobwork.h"
#include "gone_sales.h"
#include "gone_accounts.h"

#include <QList>

namespace velto::test {

inline QList<GoneRow> goneRows()
{
    QList<GoneRow> rows;
    rows += gone_production::rows();
    rows += gone_purchase::rows();
    rows += gone_jobwork::rows();
    rows += gone_sales::rows();
    rows += gone_accounts::rows();
    return rows;
}

} // namespace velto::test
