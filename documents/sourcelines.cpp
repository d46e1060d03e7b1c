/*
 * Re-reads the source lines a screen showed and either returns their present quantities in the
 * order shown or stops with the first outcome that ends the save. The party-id overload wraps its
 * number and hands over to the variant one, which does the work. That one reads a document when it
 * is first mentioned, keeps it in a local hash, checks each shown line against it, and at the end
 * looks for covered lines nobody showed. A SourceLines constant supplies the tables, SQL
 * conditions and messages. Refusals about differences carry the field "lines", which is how
 * sourceLinesChanged recognises them.
 */
#include "documents/sourcelines.h"

#include "core/platform/invoicemath.h"
#include "core/platform/sql.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace velto {

namespace {

#define VELTO_DCS_SHOWN_AGAIN " The DCs are shown again as they stand now: check the invoice and save it again."

// Reads four neighbouring columns starting at `at`: quantity, rejected, reworked and the
// per-rejections flag. Their order is that of quantityColumns in the constants below, so the two
// change together.
Quantity billedLineQuantity(const QSqlQuery& q, int at)
{
    return invoicedQty(Decimal::fromVariant(q.value(at)), Decimal::fromVariant(q.value(at + 1)),
                       Decimal::fromVariant(q.value(at + 2)), q.value(at + 3).toBool());
}

// Lines are numbered 1, 2, ... but stored as REAL: matched to the thousandth.
qint64 sourceLineKey(double slNo) { return std::llround(slNo * 1000.0); }

struct SourceLineNow {
    qint64 itemId = 0;
    Quantity qty;
    bool covered = true;
    bool shownBesides = false;  // not covered, but a screen may show it
};

// `line` is an index into the shown list, not a line number of the document; -1 means that no
// shown line is at fault.
DocOutcome linesRefusal(const char* text, const QString& number, int line)
{
    return DocOutcome::refused(QString::fromUtf8(text).arg(number), line, QStringLiteral("lines"));
}

} // namespace

// COALESCE turns a missing remark into an empty text, so such a line counts as covered. " nv " is
// trimmed and upper-cased to "NV" and is not. With no alsoShown condition, showing an NV line ends
// in the quantityChanged refusal.
const SourceLines SalesChallanLines{
    SalesChallanRows, "DcInvSub", "DcNo", "s.Qty, s.RejQty, s.RewQty, d.InvAsPerRej", &billedLineQuantity,
    "UPPER(TRIM(COALESCE(s.DcRowRem, ''))) <> 'NV'",
    "The quantity or the rejections of DC %1 have been changed meanwhile." VELTO_DCS_SHOWN_AGAIN,
    "The lines of DC %1 have been changed meanwhile." VELTO_DCS_SHOWN_AGAIN,
    "DC %1 has been deleted meanwhile on another workstation." VELTO_DCS_SHOWN_AGAIN};
const SourceLines LabourDcLines{
    LabourDcRows, "DcOutgoingSubInv", "DcNo", "s.Qty, s.RejQty, s.RewQty, d.InvAsPerRej", &billedLineQuantity,
    "UPPER(TRIM(COALESCE(s.DcRowRem, ''))) <> 'NV'",
    "The quantity or the rejections of DC %1 have been changed meanwhile." VELTO_DCS_SHOWN_AGAIN,
    "The lines of DC %1 have been changed meanwhile." VELTO_DCS_SHOWN_AGAIN,
    "DC %1 has been deleted meanwhile on another workstation." VELTO_DCS_SHOWN_AGAIN};

SourceLinesNow sourceLinesNow(const QSqlDatabase& db, const SourceLines& kind, qint64 party,
                              const QList<ShownSourceLine>& shown)
{
    return sourceLinesNow(db, kind, QVariant(party), shown);
}

SourceLinesNow sourceLinesNow(const QSqlDatabase& db, const SourceLines& kind, const QVariant& party,
                              const QList<ShownSourceLine>& shown)
{
    // The variant's type picks the comparison: only a QString is compared as trimmed text,
    // anything else as a whole number.
    const bool partyText = party.typeId() == QMetaType::QString;
    const QString table = QLatin1String(kind.rows.table), key = QLatin1String(kind.rows.key);
    const QString docSql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                               .arg(QLatin1String(kind.rows.party), QLatin1String(kind.number), table, key);
    // The second column tells a covered line (1) from one only shown besides (2).
    const QString lineSql =
        QStringLiteral("SELECT s.SlNo, s.ItemId, %1, %2 FROM %3 s JOIN %4 d ON d.%5 = s.%5 WHERE s.%5 = ?")
            .arg(kind.covered ? QStringLiteral("CASE WHEN %1 THEN 1 WHEN %2 THEN 2 ELSE 0 END")
                                    .arg(QLatin1String(kind.covered),
                                         kind.alsoShown ? QLatin1String(kind.alsoShown) : QLatin1String("0"))
                              : QStringLiteral("1"),
                 kind.quantity ? QLatin1String(kind.quantityColumns) : QLatin1String("s.Qty"),
                 QLatin1String(kind.lineTable), table, key);

    SourceLinesNow out;
    Sql q(db, true);
    // `shown` collects the keys of lines already matched. It serves twice: to catch a line given
    // twice, and to find the covered lines left over at the end.
    struct DocNow {
        QString number;
        QHash<qint64, SourceLineNow> lines;
        QSet<qint64> shown;
    };
    QHash<int, DocNow> docs;
    // QHash has no fixed iteration order; this list keeps the documents as first shown, so the
    // last check reports the earliest one that differs.
    QList<int> order;
    for (int i = 0; i < shown.size(); ++i) {
        const ShownSourceLine& l = shown[i];
        if (!docs.contains(l.docId)) {
            DocNow d;
            bool found = false, sameParty = false;
            q.forEach(docSql, {l.docId}, [&](const QSqlQuery& r) {
                found = true;
                // A null party would convert to 0 or an empty text and could match such a party,
                // so it is ruled out first.
                sameParty = !r.value(0).isNull()
                            && (partyText ? r.value(0).toString().trimmed() == party.toString().trimmed()
                                          : r.value(0).toLongLong() == party.toLongLong());
                d.number = r.value(1).toString().trimmed();
            });
            if (!q.failed())
                q.forEach(lineSql, {l.docId}, [&](const QSqlQuery& r) {
                    SourceLineNow n;
                    n.itemId = r.value(1).toLongLong();
                    n.covered = r.value(2).toInt() == 1;
                    n.shownBesides = r.value(2).toInt() == 2;
                    n.qty = kind.quantity ? kind.quantity(r, 3) : Decimal::fromVariant(r.value(3));
                    d.lines.insert(sourceLineKey(r.value(0).toDouble()), n);
                });
            // Tested before `found`: a failed read also leaves `found` false and would otherwise
            // be reported as a deleted document.
            if (q.failed()) {
                out.refusal = DocOutcome::failed(q.error());
                return out;
            }
            // A document gone is named as the screen showed it; one given to another
            // party no longer holds what was shown.
            if (!found) {
                out.refusal = linesRefusal(kind.deleted, l.number.trimmed(), i);
                return out;
            }
            if (!sameParty) {
                out.refusal = linesRefusal(kind.linesChanged, d.number, i);
                return out;
            }
            docs.insert(l.docId, d);
            order << l.docId;
        }
        DocNow& d = docs[l.docId];
        // Both sides go through the same rounding: a stored 1.9999999 and a shown 2 both give
        // 2000.
        const qint64 lineKey = sourceLineKey(l.slNo);
        const auto now = d.lines.constFind(lineKey);
        // A line shown twice is not one the document holds twice.
        if (now == d.lines.constEnd() || now->itemId != l.itemId || d.shown.contains(lineKey)) {
            out.refusal = linesRefusal(kind.linesChanged, d.number, i);
            return out;
        }
        // A line that bills or accepts nothing now has had its quantity taken away.
        if (!(now->covered || now->shownBesides) || (l.qty && !(now->qty.qty() == l.qty->qty()))) {
            out.refusal = linesRefusal(kind.quantityChanged, d.number, i);
            return out;
        }
        out.qty << now->qty;
        d.shown.insert(lineKey);
    }
    // A line added to a document (or made billable again) since it was shown would
    // be left out of what the save stores on the document.
    if (kind.covered)
        for (int doc : order) {
            const DocNow& d = docs[doc];
            for (auto n = d.lines.constBegin(); n != d.lines.constEnd(); ++n)
                if (n->covered && !d.shown.contains(n.key())) {
                    out.refusal = linesRefusal(kind.linesChanged, d.number, -1);
                    return out;
                }
        }
    return out;
}

#undef VELTO_DCS_SHOWN_AGAIN

bool sourceLinesChanged(const DocOutcome& o) { return o.refusedToUser() && o.field == QLatin1String("lines"); }

} // namespace velto
