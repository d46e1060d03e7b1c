#pragma once
// The print of an Annexure II on "\XL\annex.xlt": the firm's excise registration
// and short address, its range, division and commissionerate, the nine items, the
// DC date and the annexure's number.
#include "core/print/printdoc.h"
#include "subcontract/annexure.h"

#include <QDate>
#include <QString>

namespace velto {

struct AnnexurePrint {
    QString ceRegNo, shortAddr;
    QVariant range, division, commissionerate;  // null: the cell stays empty
    AnnexureData data;
    QDate dcDate;
};

inline const QString AnnexureTemplate = QStringLiteral("\\XL\\annex.xlt");

// Fills the active sheet of a workbook made from the template.
void fillAnnexurePrint(print::Workbook& wb, const AnnexurePrint& p);

} // namespace velto
