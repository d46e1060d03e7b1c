/*
 * Loads, deletes and rewrites a party's consignee rows and protects the numbers that documents
 * still name. The table and column names come from partyDef(kind); an empty table name means the
 * kind has no consignees, and the functions then succeed without touching the database. A Modify
 * calls keepNamedConsignees first and replaceConsignees after it, because the replacement deletes
 * the stored rows that the check compares. No transaction is opened here, so undoing a half-done
 * replacement is up to the caller's.
 */
#include "masters/parties/consignees.h"

#include "core/platform/clsprod.h"

#include <QSet>

namespace velto {

// The order must match Consignee::Field, since loading and writing pair columns with texts by
// position: eight columns for a FieldCount of 8.
QStringList consigneeTextColumns(const ConsigneeTableDef& t)
{
    return {t.nameColumn,          t.addr1Column,         t.addr2Column,          QStringLiteral("City"),
            QStringLiteral("Country"), QStringLiteral("Phmail"), QStringLiteral("VATRegNo"), QStringLiteral("CERegNo")};
}

// "  Acme" becomes "Acme " and an empty text becomes " ", so the result is never an empty string.
QString consigneeStoredText(const QString& text)
{
    return text.trimmed() + QLatin1Char(' ');
}

bool loadConsignees(clsProd& p, PartyKind kind, int key, QList<Consignee>* out)
{
    out->clear();
    const ConsigneeTableDef& t = partyDef(kind).consignees;
    if (t.table.isEmpty())
        return true;
    const QStringList cols = consigneeTextColumns(t);
    p.open_temp_rec2(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1")
                         .arg(t.numberColumn, cols.join(u", "), t.table, t.partyColumn),
                     {key});
    if (!p.tmp_Rec2.isOpen())
        return false;
    // tmp_Rec2 belongs to p and is shared, so nothing called inside this loop may open it again.
    for (p.tmp_Rec2.MoveFirst(); !p.tmp_Rec2.atEnd(); p.tmp_Rec2.MoveNext()) {
        Consignee c;
        c.number = p.tmp_Rec2.value(0).toInt();
        // Column 0 is the number, hence the shift by one: texts[0], the name, comes from column 1.
        for (int i = 0; i < Consignee::FieldCount; ++i)
            c.texts[i] = p.tmp_Rec2.value(i + 1).toString().trimmed();
        out->append(c);
    }
    p.close_temp_rec2();
    return true;
}

bool deleteConsignees(clsProd& p, PartyKind kind, int key, QString* why)
{
    const ConsigneeTableDef& t = partyDef(kind).consignees;
    if (t.table.isEmpty())
        return true;
    if (!p.update_rec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, t.partyColumn), {key})) {
        *why = QStringLiteral("the consignee addresses could not be removed");
        return false;
    }
    return true;
}

bool replaceConsignees(clsProd& p, PartyKind kind, int key, const QList<Consignee>& rows, QString* why)
{
    if (!deleteConsignees(p, kind, key, why))
        return false;
    const ConsigneeTableDef& t = partyDef(kind).consignees;
    if (t.table.isEmpty() || rows.isEmpty())
        return true;
    const QStringList cols = consigneeTextColumns(t);
    // Two fixed placeholders plus eight repeated ones make ten, matching the key, the number and
    // the eight texts bound below.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?%5)")
                            .arg(t.table, t.partyColumn, t.numberColumn, cols.join(u", "),
                                 QStringLiteral(", ?").repeated(cols.size()));
    for (const Consignee& c : rows) {
        QVariantList values{key, c.number};
        // value(i) yields an empty text when the list is too short, so the number of bound values
        // stays right.
        for (int i = 0; i < Consignee::FieldCount; ++i)
            values << consigneeStoredText(c.texts.value(i));
        if (!p.update_rec(sql, values)) {
            *why = QStringLiteral("the consignee addresses could not be written");
            return false;
        }
    }
    return true;
}

MasterOutcome keepNamedConsignees(clsProd& p, PartyKind kind, int key, const QList<Consignee>& kept)
{
    const ConsigneeTableDef& t = partyDef(kind).consignees;
    if (t.table.isEmpty())
        return MasterOutcome::ok();
    QList<Consignee> stored;
    if (!loadConsignees(p, kind, key, &stored))
        return MasterOutcome::failed(QStringLiteral("the stored consignee addresses could not be read"));
    // Numbers alone are compared: a kept number whose name or address was edited passes.
    QSet<int> keptNumbers;
    for (const Consignee& c : kept)
        keptNumbers.insert(c.number);
    // Each declared column that names a consignee, its message the screen's name.
    const QList<InUseCheck> checks = inUseChecksOf(t.table, {}, QStringLiteral("%1"));
    for (const Consignee& c : stored) {
        if (keptNumbers.contains(c.number))
            continue;
        bool failed = false;
        QString why;
        // Numbers start again at 1 within each party, so the party's key goes along with the
        // number. The result is an index into checks, negative when no document names the
        // consignee; failed must be looked at before it.
        const int i = firstInUseOf(p, checks, c.number, QString(), &failed, &why, key);
        if (failed)
            return MasterOutcome::failed(why);
        if (i >= 0)
            return MasterOutcome::refused(
                QStringLiteral("This record cannot be modified, Since the Consignee No. %1 is being used in '%2' Screen !!!")
                    .arg(c.number)
                    .arg(checks.at(i).message),
                MasterOutcome::Reason::InUse);
    }
    return MasterOutcome::ok();
}

} // namespace velto
