#pragma once
#include "meanwhilecase.h"

#include <QList>

namespace velto::test::meanwhile_accounts {

inline QList<MeanwhileRow> rows() { return {}; }

} // namespace velto::test::meanwhile_accounts
