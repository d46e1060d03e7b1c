/*
 * Writes an annexure and its firm details into fixed cells of the workbook's active sheet. The
 * positions are tied to the template's layout, so the two must change together.
 */
#include "subcontract/annexureprint.h"

#include "core/print/printfill.h"

namespace velto {

using namespace print;

void fillAnnexurePrint(Workbook& wb, const AnnexurePrint& p)
{
    Sheet* s = wb.sheet(wb.activeIndex());
    if (!s)
        throw PrintError(QStringLiteral("The Annexure template has no sheet."));
    s->setText(QStringLiteral("C2"), p.ceRegNo.trimmed());
    const QStringList addr = breakLines(p.shortAddr);
    // A short address yields empty texts for the missing lines, so all four cells are written.
    for (int i = 0; i < 4; ++i)
        s->setText(8 + i, 6, addr.value(i).trimmed());
    const QVariant excise[] = {p.range, p.division, p.commissionerate};
    for (int i = 0; i < 3; ++i)
        if (!excise[i].isNull())
            s->setText(10 + i, 3, excise[i].toString().trimmed());
    const AnnexureData& d = p.data;
    const QString dcDate = p.dcDate.toString(QStringLiteral("dd/MM/yyyy"));
    // Written as text throughout: what the template's leading apostrophes asked for.
    const QString items[] = {d.goodsDesc, d.idMark,     d.qty,    d.tariff, d.estiVal, d.debitEntry,
                             dcDate,      d.nature,     d.place,  d.duration};
    // The items fill every second row from 15 to 33; the DC date is the seventh, in row 27, which
    // moves the last three texts one place down.
    for (int i = 0; i < 10; ++i)
        s->setText(15 + 2 * i, 7, items[i].trimmed());
    s->setText(QStringLiteral("E35"), dcDate);
    s->setText(QStringLiteral("B37"), QString::number(d.annexNo));
}

} // namespace velto
