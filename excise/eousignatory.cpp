/*
 * Keeps the name lists behind the papers' signatory boxes and turns what a box shows into the Id a
 * paper stores. A list is loaded once and then matched in memory; only a name it lacks causes a
 * new row. That insert needs the caller's open transaction, so the new name and the paper using it
 * are stored or rolled back together.
 */
#include "excise/eousignatory.h"

#include "core/platform/keymarks.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QSqlQuery>

namespace velto::excise {

bool loadEouSignatories(const QSqlDatabase& db, int topic, int docType, EouSignatoryList* list, QString* error)
{
    list->topic = topic;
    list->docType = docType;
    // Emptied first, so loading into a list that was used before does not append to its old
    // entries.
    list->entries.clear();
    Sql s(db);
    const bool ok = s.forEach(QStringLiteral("SELECT Id, Name FROM StaffEOUPermit WHERE topic = ? AND DocType = ? ORDER BY Id"),
                              {topic, docType}, [&](const QSqlQuery& q) {
                                  list->entries.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
                              });
    if (!ok && error)
        *error = s.error();
    return ok;
}

int AddEouSignatory(const QSqlDatabase& db, int topic, int docType, const QString& name, QString* error)
{
    QString why;
    if (!requireTransaction(db, &why)) {
        if (error)
            *error = why;
        return 0;
    }
    const NewKey k = takeNewKey(db, QStringLiteral("StaffEOUPermit"), QStringLiteral("Id"));
    if (!k.ok()) {
        if (error)
            *error = k.error;
        return 0;
    }
    Sql s(db);
    if (!s.exec(QStringLiteral("INSERT INTO StaffEOUPermit (Id, Name, topic, DocType) VALUES (?, ?, ?, ?)"),
                {k.key, name.trimmed(), topic, docType})) {
        if (error)
            *error = s.error();
        return 0;
    }
    return k.key;
}

int resolveEouSignatory(const QSqlDatabase& db, const EouSignatoryList& list, const QString& typed, QString* error)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return 0;
    // The entries are in Id order, so of two that differ only in case the lower Id is taken.
    for (const EouSignatory& e : list.entries)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.id;
    const int id = AddEouSignatory(db, list.topic, list.docType, name, error);
    // 0 already means an empty box, so the 0 of a failed add has to become -1.
    return id > 0 ? id : -1;
}

int eouSignatoryIndex(const EouSignatoryList& list, int id)
{
    if (id == 0)
        return -1;
    for (int i = 0; i < list.entries.size(); ++i)
        if (list.entries[i].id == id)
            return i;
    return -1;
}

} // namespace velto::excise
