#pragma once
// The pay slip of one saved month as fixed-width text (printed in Courier New),
// built from the stored Salary row so that it shows what was kept. No widgets.
#include "hr/salarysave.h"

#include <QString>
#include <QVariantMap>

namespace velto::hr {

// The month's name as the salary screen and the slips show it ("JANUARY").
QString salaryMonthName(int month);

// row: the stored Salary row; printHead and printShortAddr: the company's texts.
QString BuildPaySlipText(const QVariantMap& row, const QString& staffName, const QString& printHead,
                         const QString& printShortAddr);

} // namespace velto::hr
