#include "documents/offerprint.h"

#include "core/platform/clsprod.h"
#include "core/platform/invoicemath.h"
#include "core/platform/textnumber.h"
#include "core/print/printdoc.h"
#include "core/print/printfill.h"
#include "core/print/printrender.h"
#include "core/platform/sql.h"

namespace velto::offer {

using print::Sheet;
using print::putTyped;

int sheetsFor(int lines)
{
    if (lines <= LinesOnLastSheet)
        return 1;
    return 1 + (lines - LinesOnLastSheet + LinesPerSheet - 1) / LinesPerSheet;
}

bool readPrintContext(QSqlDatabase db, const OfferKind& kind, int partyId, PrintContext* ctx, QString* error,
                      bool* noCompanyRow)
{
    Sql sql(db);
    bool found = false;
    PrintContext c;
    sql.forEach(QStringLiteral("SELECT PrintHead, MyVATRegNo, MyKST, MyCST, MyCERegNo, Rng, Divi, commission FROM Misc"),
                {}, [&](const QSqlQuery& q) {
                    if (found)
                        return;
                    found = true;
                    c.printHead = q.value(0).toString();
                    c.myVATRegNo = q.value(1).toString();
                    c.myKST = q.value(2).toString();
                    c.myCST = q.value(3).toString();
                    c.myCERegNo = q.value(4).toString();
                    c.rng = q.value(5).toString();
                    c.divi = q.value(6).toString();
                    c.commission = q.value(7).toString();
                });
    // The party is read by its id: two parties may carry the same name.
    sql.forEach(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                    .arg(QLatin1String(kind.partyAddr), QLatin1String(kind.partyCode), QLatin1String(kind.partyTable),
                         QLatin1String(kind.partyKey)),
                {partyId}, [&](const QSqlQuery& q) {
                    c.partyAddr = q.value(0).toString();
                    c.partyCode = q.value(1);
                });
    *noCompanyRow = !sql.failed() && !found;
    if (sql.failed() || !found) {
        if (error)
            *error = sql.error();
        return false;
    }
    *ctx = c;
    return true;
}

QStringList textLines(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s.split(QLatin1Char('\n'));
}

QString lineOf(const QString& text, int i)
{
    const QStringList lines = textLines(text.trimmed());
    return i < lines.size() ? lines[i] : QString();
}

QString amountInWords(const QString& totalText)
{
    return QStringLiteral("RUPEES .") + invoiceAmountWords(typedNumber(totalText));
}

namespace {

// Up to eleven lines of the covering text from A44 down: the first line as it is;
// each further line only when it holds at least two characters, and the text ends
// at a shorter line whose next line is empty or missing.
void fillTerms(Sheet& s, const QString& body)
{
    const QStringList lines = textLines(body.trimmed());
    s.setText(QStringLiteral("A44"), lines.value(0));
    for (int k = 2; k <= 11; ++k) {
        const QString line = k <= lines.size() ? lines[k - 1] : QString();
        if (line.size() >= 2) {
            s.setText(43 + k, 1, line);
            continue;
        }
        const bool nextMissing = k >= lines.size() || lines[k].isEmpty();
        if (nextMissing)
            break;
    }
}

} // namespace

void fillPrint(print::Workbook& wb, const OfferKind& kind, const OfferDoc& doc, const PrintContext& ctx)
{
    Sheet& t = wb.templateSheet();
    const int templateIndex = wb.indexOf(t.name());

    // The heading and the party, before the copies are made, so every page has them.
    for (int i = 0; i < 4; ++i)
        t.setText(3 + i, 1, lineOf(ctx.printHead, i));
    t.setText(QStringLiteral("B11"), doc.partyName);
    for (int i = 0; i < 4; ++i)
        t.setText(12 + i, 2, lineOf(ctx.partyAddr, i));
    t.setText(QStringLiteral("E11"), doc.prefix.trimmed() + doc.number);
    t.setDate(QStringLiteral("E12"), doc.date);
    t.setText(QStringLiteral("C19"), doc.refNo);
    if (!doc.refNo.isEmpty())
        t.setDate(QStringLiteral("F19"), doc.refDate);
    if (kind.fillPrintExtras)
        kind.fillPrintExtras(t, doc, ctx);

    const int n = int(doc.lines.size());
    const int sheets = sheetsFor(n);
    QList<Sheet*> pages{&t};
    for (int k = 1; k < sheets; ++k)
        pages << &wb.copySheet(templateIndex);

    if (sheets == 1) {
        t.clearValue(62, 1);
    } else {
        for (int j = 0; j < sheets; ++j) {
            Sheet& s = *pages[j];
            s.setText(QStringLiteral("A62"), QStringLiteral("Page %1 of %2").arg(j + 1).arg(sheets));
            if (j < sheets - 1) {
                s.hideRows(43, 53);
                s.hideRows(32, 36, false);
            }
        }
    }

    for (int i = 0; i < n; ++i) {
        const OfferLine& l = doc.lines[i];
        Sheet& s = *pages[i / LinesPerSheet];
        const int row = FirstLineRow + i % LinesPerSheet;
        putTyped(s, row, 1, l.slNo);
        s.setText(row, 2, l.code + QStringLiteral("  ") + l.name);
        s.setText(row, 4, l.unit);
        putTyped(s, row, 5, l.moq);
        s.setNumber(row, 6, typedNumber(l.rate).toDouble());
        // The line's amount (a formula in a spreadsheet; the model has none).
        s.setNumber(row, 7, lineAmount(l.moq, l.rate).toDouble());
    }

    Sheet& last = *pages.last();
    if (sheets > 1 && last.text(QStringLiteral("B23")).trimmed().isEmpty())
        last.hideRows(17, 42);
    fillTerms(last, doc.body);
    putTyped(last, 43, 7, doc.total);
    last.setText(QStringLiteral("A43"), amountInWords(doc.total));
    // A line grown for a long code and name takes the place of the empty rows below
    // it, down to the row above the total.
    for (Sheet* s : pages)
        print::keepTableHeight(wb, wb.indexOf(s->name()), FirstLineRow, 41);
    wb.setActive(0);
}

} // namespace velto::offer
