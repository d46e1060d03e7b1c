#pragma once
#include "meanwhilecase.h"

#include <QList>

namespace velto::test::meanwhile_notes {

inline QList<MeanwhileRow> rows() { return {}; }

} // namespace velto::test::meanwhile_notes
