#include "core/print/printinfo.h"

#include "core/platform/clsprod.h"

#include <QRegularExpression>
#include <QSet>

namespace velto {

namespace {

// Plain unsigned numbers as the grid's key filter lets them in: digits with at
// most one decimal point ("12", "12.5", ".5", "12."); no sign, no exponent.
bool isPlainNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return re.match(text).hasMatch();
}

bool isWholeNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\d+$"));
    return re.match(text).hasMatch();
}

} // namespace

QList<PrintInfo::Row> PrintInfo::load(clsProd& db, bool* ok)
{
    QList<Row> rows;
    db.open_temp_rec(QStringLiteral("SELECT PrintTopic, CurrRows, TotRoHeight, IndiviRoHt FROM PrintInfo"));
    Recordset& rs = db.tmp_Rec;
    const bool read = rs.isOpen();
    if (read) {
        for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
            rows.append({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                         rs.value(3).toString()});
    }
    db.close_temp_rec();
    if (ok)
        *ok = read;
    return rows;
}

int PrintInfo::rowsPerPage(clsProd& db, const QString& topic)
{
    const QVariant v = db.Retrieve_Id(QStringLiteral("SELECT CurrRows FROM PrintInfo WHERE PrintTopic = ?"), {topic});
    if (!v.isValid())
        return 0;
    return std::max(0, v.toInt());
}

PrintInfo::Refusal PrintInfo::validate(const QList<Row>& rows)
{
    QSet<QString> seen;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const QString topic = r.topic.trimmed();
        if (topic.isEmpty())
            return {i, Field::Topic, QStringLiteral("PrintTopic cannot be blank.")};
        if (seen.contains(topic.toCaseFolded()))
            return {i, Field::Topic, QStringLiteral("PrintTopic %1 is given twice.").arg(topic)};
        seen.insert(topic.toCaseFolded());

        const QString cur = r.currRows.trimmed();
        if (!isWholeNumber(cur) || cur.toInt() < 1 || cur.toInt() > MaxRowsPerPage)
            return {i, Field::CurrRows,
                    QStringLiteral("Enter CurrRows of %1 as a whole number from 1 to %2.").arg(topic).arg(MaxRowsPerPage)};

        const struct {
            Field field;
            const QString* text;
            const char* name;
        } heights[] = {{Field::TotRoHeight, &r.totRoHeight, "TotRoHeight"},
                       {Field::IndiviRoHt, &r.indiviRoHt, "IndiviRoHt"}};
        for (const auto& h : heights) {
            const QString t = h.text->trimmed();
            if (!isPlainNumber(t) || t.toDouble() > MaxHeight)
                return {i, h.field,
                        QStringLiteral("Enter %1 of %2 as a number from 0 to %3.")
                            .arg(QLatin1String(h.name), topic, QString::number(MaxHeight))};
        }
    }
    return {};
}

bool PrintInfo::save(clsProd& db, const QList<Row>& rows, Refusal* refusal)
{
    const Refusal r = validate(rows);
    if (refusal)
        *refusal = r;
    if (!r.ok())
        return false;

    Tx tx(db);
    if (!tx.ok())
        return false;
    if (!db.update_rec(QStringLiteral("DELETE FROM PrintInfo")))
        return false;
    for (const Row& row : rows) {
        if (!db.update_rec(QStringLiteral("INSERT INTO PrintInfo (PrintTopic, CurrRows, TotRoHeight, IndiviRoHt) "
                                          "VALUES (?, ?, ?, ?)"),
                           {row.topic.trimmed(), row.currRows.trimmed().toInt(), row.totRoHeight.trimmed().toDouble(),
                            row.indiviRoHt.trimmed().toDouble()}))
            return false;
    }
    return tx.commit();
}

} // namespace velto
