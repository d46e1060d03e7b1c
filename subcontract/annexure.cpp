/*
 * Reads, proposes, tests and stores the annexure kept on a sub-contract challan's row. A new one
 * starts from nextNumber and prefill, which write nothing; save then runs validate inside its own
 * transaction before updating the row. The nine texts travel by position, so the order of
 * AnnexureData::texts(), the Required messages and the column lists in load and save must agree.
 * The serial number is judged within a financial year, whose limits come from one helper.
 */
#include "subcontract/annexure.h"

#include "core/platform/clsprod.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"

#include <QSqlQuery>
#include <cmath>

namespace velto {

namespace {

// Gives the two bounds in the order the queries bind them, the first included and the second
// excluded. For year 2024 they are 2024-04-01 and 2025-04-01, both at midnight, so all of 31 March
// 2025 still belongs to 2024 and 1 April does not.
QVariantList yearWindow(const QDate& day)
{
    const int fy = clsProd::get_FinYear(day);
    return {QStringLiteral("%1-04-01 00:00:00").arg(fy, 4, 10, QLatin1Char('0')),
            QStringLiteral("%1-04-01 00:00:00").arg(fy + 1, 4, 10, QLatin1Char('0'))};
}

// Message i answers text i of AnnexureData::texts(), and validate reports it as field i + 1: a
// blank quantity is text 2 and so field 3. A text added there needs its message here, or the index
// runs past the end.
const QStringList Required{QStringLiteral("Please Enter the Goods Description"),
                           QStringLiteral("Please Enter the Identification Mark"),
                           QStringLiteral("Please Enter the Quantity"),
                           QStringLiteral("Please Enter the Tariff Classification"),
                           QStringLiteral("Please Enter the Partially Processed Inputs"),
                           QStringLiteral("Please Enter the Serial Number of Debit Entry "),
                           QStringLiteral("Please Enter the Nature of Processing "),
                           QStringLiteral("Please Enter the Factory "),
                           QStringLiteral("Please Enter the Expected Duration ")};

} // namespace

std::optional<Annexures::Stored> Annexures::load(int dcId, QString* error)
{
    Stored s;
    Sql sql(m_db);
    sql.forEach(QStringLiteral("SELECT AnnexNo, AnnexGoodsDesc, AnnexIdMark, AnnexQty, AnnexTariff, AnnexEstiVal, AnnexSlno, "
                               "AnnexNature, AnnexProcPlace, AnnexDuration FROM DcSubConOutgoing WHERE DcId = ?"),
                {dcId}, [&](const QSqlQuery& q) {
                    // Set only when a row arrives, so an unknown id gives a result with exists
                    // false rather than an error.
                    s.exists = true;
                    AnnexureData& d = s.data;
                    d.annexNo = int(std::lround(q.value(0).toDouble()));
                    // The pointers follow the SELECT from column 1 on; changing one order without
                    // the other would put texts into the wrong fields.
                    QString* texts[] = {&d.goodsDesc, &d.idMark, &d.qty, &d.tariff, &d.estiVal, &d.debitEntry, &d.nature, &d.place,
                                        &d.duration};
                    for (int i = 0; i < 9; ++i)
                        *texts[i] = q.value(1 + i).toString().trimmed();
                });
    if (sql.failed()) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    return s;
}

int Annexures::nextNumber(const QDate& day)
{
    Sql sql(m_db);
    const QVariant largest =
        sql.scalar(QStringLiteral("SELECT COALESCE(MAX(AnnexNo), 0) FROM DcSubConOutgoing WHERE DcDateT >= ? AND DcDateT < ?"), yearWindow(day));
    // A year without numbers gives 1, and a largest number of 17 gives 18. The number is not
    // reserved, so two workstations may be offered the same one until save tests it.
    return sql.failed() ? 0 : int(std::lround(largest.toDouble())) + 1;
}

// Goods description, estimated value, nature and duration stay blank, so validate refuses the
// proposal until they are entered. The number stays 0 and comes from nextNumber instead.
AnnexureData Annexures::prefill(const QString& suppName, const QDate& dcDate, const QList<AnnexureSourceLine>& lines)
{
    AnnexureData d;
    d.idMark = QStringLiteral("-");
    d.place = suppName.trimmed();
    d.debitEntry = dcDate.toString(QStringLiteral("dd/MM/yyyy"));
    Sql sql(m_db);
    auto itemText = [&](const char* column, const QString& code) {
        // A column name cannot be bound, so it is put into the statement's text; the callers below
        // pass fixed literals only, while the item code is bound.
        return sql.scalar(QStringLiteral("SELECT %1 FROM Item WHERE ItemCode = ?").arg(QLatin1String(column)), {code.trimmed()})
            .toString()
            .trimmed();
    };
    // The tariff headings of the items sent, in the order of the lines, each once.
    QString tariff;
    // The headings stop at the first line with a blank code, whereas the quantity further down
    // adds up every line. Each heading is kept with a trailing comma: 7308, 8431 and 7308 give
    // "7308,8431," and, after the chop, "7308,8431".
    for (int i = 0; i < lines.size() && !lines[i].code.trimmed().isEmpty(); ++i) {
        const QString heading = itemText("TariffSubHead", lines[i].code);
        if (i == 0)
            tariff = heading + QLatin1Char(',');
        else if (!heading.isEmpty() && !tariff.contains(heading + QLatin1Char(',')) && !tariff.contains(QLatin1Char(',') + heading))
            tariff += heading + QLatin1Char(',');
    }
    // A lone comma is left standing so that the next test can recognise it.
    if (tariff.size() > 1)
        tariff.chop(1);
    // Items without a heading propose nothing, not a lone comma.
    d.tariff = tariff == QLatin1String(",") ? QString() : tariff;
    Decimal total;
    for (const AnnexureSourceLine& l : lines) {
        // A quantity that is not a number is left out of the total instead of spoiling it.
        const Decimal q = parseNumber(l.qty.trimmed());
        if (q.isValid())
            total += q;
    }
    d.qty = total.toPlainString() + QLatin1Char(' ') + (lines.isEmpty() ? QString() : itemText("MeasureUnit", lines.first().code));
    return d;
}

QStringList Annexures::choices(const QString& column)
{
    static const QStringList allowed{QStringLiteral("AnnexGoodsDesc"), QStringLiteral("AnnexNature"), QStringLiteral("AnnexDuration")};
    QStringList out;
    // The name goes into the SQL text, so only the three listed columns get that far; any other
    // gives an empty list. A failed read is not reported either.
    if (!allowed.contains(column))
        return out;
    Sql sql(m_db);
    sql.forEach(QStringLiteral("SELECT DISTINCT TRIM(%1) FROM DcSubConOutgoing WHERE TRIM(COALESCE(%1, '')) <> '' ORDER BY 1").arg(column), {},
                [&](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

// Three answers: taken, free, or nullopt when the query failed. The challan's own row is left out
// so that it can be saved again under its number, and the same number may recur in another year.
std::optional<bool> Annexures::numberTaken(int dcId, const QDate& dcDate, int annexNo)
{
    Sql sql(m_db);
    const bool taken = sql.exists(QStringLiteral("SELECT 1 FROM DcSubConOutgoing WHERE DcId <> ? AND AnnexNo = ? AND DcDateT >= ? "
                                                 "AND DcDateT < ?"),
                                  QVariantList{dcId, annexNo} + yearWindow(dcDate));
    if (sql.failed())
        return std::nullopt;
    return taken;
}

// Returns the first problem only, with the field it belongs to. The default refusal returned at
// the end has an empty text, which is what ok() tests.
AnnexureRefusal Annexures::validate(int dcId, const QDate& dcDate, const AnnexureData& d)
{
    const std::optional<bool> taken = numberTaken(dcId, dcDate, d.annexNo);
    if (!taken)
        return {0, QStringLiteral("The Annexure Sl.No. could not be checked, so nothing was saved."), MsgIcon::Critical};
    if (*taken)
        return {0, QStringLiteral("Annexure Sl.No. Already exists...Try Another!!!"), MsgIcon::Critical};
    const QStringList texts = d.texts();
    for (int i = 0; i < texts.size(); ++i)
        if (texts[i].trimmed().isEmpty())
            return {i + 1, Required[i], MsgIcon::Information};
    return {};
}

bool Annexures::save(int dcId, const QDate& dcDate, const AnnexureData& d, AnnexureRefusal* refusal, QString* error)
{
    // Opened before validate, so that the number test and the update belong to the same
    // transaction. A false return has two meanings: a refusal that is not ok, or a text in *error,
    // so both pointers must be valid.
    Tx tx(m_db);
    if (!tx.ok()) {
        *error = tx.error();
        return false;
    }
    *refusal = validate(dcId, dcDate, d);
    if (!refusal->ok())
        return false;
    Sql sql(m_db);
    const QStringList t = d.texts();
    if (!sql.exec(QStringLiteral("UPDATE DcSubConOutgoing SET AnnexNo = ?, AnnexGoodsDesc = ?, AnnexIdMark = ?, AnnexQty = ?, "
                                 "AnnexTariff = ?, AnnexEstiVal = ?, AnnexSlno = ?, AnnexNature = ?, AnnexProcPlace = ?, "
                                 "AnnexDuration = ? WHERE DcId = ?"),
                  {d.annexNo, t[0].trimmed(), t[1].trimmed(), t[2].trimmed(), t[3].trimmed(), t[4].trimmed(), t[5].trimmed(),
                   t[6].trimmed(), t[7].trimmed(), t[8].trimmed(), dcId})) {
        *error = sql.error();
        return false;
    }
    // An UPDATE for a missing challan succeeds with no rows, so the count is what reveals it;
    // returning here skips the commit.
    if (sql.rowsAffected() != 1) {
        *error = QStringLiteral("The DC %1 does not exist (not saved yet, or deleted at another workstation); the Annexure was not stored.")
                     .arg(dcId);
        return false;
    }
    if (!tx.commit()) {
        *error = tx.error();
        return false;
    }
    return true;
}

} // namespace velto
