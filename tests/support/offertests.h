#pragma once
// What the quotation and enquiry tests share on top of their data set: lines and
// documents as a screen hands them over, stored numbers to propose after, the print
// filled from the kind's template, and a print rendered to PDF beside the
// screenshots (and to pictures where pdftoppm is installed).
#include "offerfixture.h"

#include "core/print/printrender.h"
#include "core/print/printtemplate.h"
#include "documents/offerprint.h"


namespace velto::test::offerdata {

inline offer::OfferLine line(int item, const QString& moq, const QString& rate,
                             const QString& unit = QStringLiteral("Nos"))
{
    return {QString(), code(item), name(item), unit, moq, rate};
}

// A document of the party dated `date` (its reference too), its lines numbered
// 1, 2, ... and its total as the total box shows it.
inline offer::OfferDoc document(int party, const QString& number, const QDate& date, QList<offer::OfferLine> lines,
                                const QString& body)
{
    offer::OfferDoc d;
    d.partyId = party;
    d.number = number;
    d.date = date;
    d.refDate = date;
    d.body = body;
    for (int i = 0; i < lines.size(); ++i)
        lines[i].slNo = QString::number(i + 1);
    d.lines = lines;
    d.total = offer::moneyText(offer::totalOf(d.lines));
    return d;
}

// Stores documents of party 1 numbered and dated by `rows` ("number|yyyy-MM-dd", in
// key order, keys 1, 2, ...) and returns the number proposed on 15/06/2026; *lastId
// is the last key stored.
inline offer::Proposal proposeAfter(Fixture& f, const offer::OfferKind& kind, const QStringList& rows, int* lastId)
{
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, 1, ?, ?)")
                               .arg(QLatin1String(kind.table), QLatin1String(kind.keyColumn),
                                    QLatin1String(kind.partyColumn), QLatin1String(kind.numberColumn),
                                    QLatin1String(kind.dateColumn));
    int id = 0;
    for (const QString& r : rows) {
        const QStringList p = r.split(QLatin1Char('|'));
        f.exec(insert, {++id, p[0], p[1] + QStringLiteral(" 00:00:00")});
    }
    *lastId = id;
    offer::OfferBook book(kind, f.open());
    return book.propose(QDate(2026, 6, 15));
}

// The document's print as the kind's template and the stored firm and party fill it.
inline print::Workbook printed(Fixture& f, const offer::OfferKind& kind, const offer::OfferDoc& d)
{
    offer::PrintContext ctx;
    QString error;
    bool noCompany = false;
    if (!offer::readPrintContext(f.open(), kind, d.partyId, &ctx, &error, &noCompany))
        qFatal("print context: %s", qPrintable(error));
    print::Workbook wb;
    const QString path = print::templatePath(QString::fromLatin1(kind.printTemplate));
    if (path.isEmpty() || !print::loadTemplate(path, &wb, &error))
        qFatal("%s template: %s", kind.table, qPrintable(error));
    offer::fillPrint(wb, kind, d, ctx);
    return wb;
}

using velto::test::picturesOf;
using velto::test::printsFolder;

} // namespace velto::test::offerdata
