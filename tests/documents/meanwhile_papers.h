#pragma once
#include "meanwhilecase.h"

#include <QList>

namespace velto::test::meanwhile_papers {

inline QList<MeanwhileRow> rows() { return {}; }

} // namespace velto::test::meanwhile_papers
