#pragma once
// The search report's field catalogue, ViewFieldsSrch: per topic the columns that
// may be shown and searched. Its rows are written here and reach every year
// database through the schema (new topics and fields are added on upgrade; the
// stored choice, DispOrder and DispOrderSrch, is never rewritten). The readers
// below take the topic and headings as bound values.
#include "views/searchquery.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace velto::views {

// One catalogue row as delivered.
struct CatalogueRow {
    QString topic;      // DispTName
    int id = 0;
    QString mainTable;  // TNameMainOnly
    bool dated = false; // DateYN
    TopicField field;
};
// Every row of the catalogue, topic by topic, fields in id order.
const QList<CatalogueRow>& searchCatalogue();
// The rows as the schema inserts them (by column position of ViewFieldsSrch).
QList<QVariantList> catalogueTableRows();

// A topic of the list.
struct TopicEntry {
    QString name;
    QString mainTable;
    bool dated = false;
};
// The topics, dated ones first, each group by name; false when the read failed.
bool loadTopics(const QSqlDatabase& db, QList<TopicEntry>* topics, QString* error);
// The topic's fields in id order; false when the read failed.
bool loadTopicFields(const QSqlDatabase& db, const QString& topic, QList<TopicField>* fields, QString* error);

// The stored choice of a topic: the headings of the display and the search choice in stored order.
struct FieldChoice {
    QStringList display;
    QStringList search;
};
bool storedFieldChoice(const QSqlDatabase& db, const QString& topic, FieldChoice* choice, QString* error);
// Writes the topic's choice in one transaction (one choice, shared by every user).
bool saveFieldChoice(const QSqlDatabase& db, const QString& topic, const FieldChoice& choice, QString* error);

// The values a condition row's first box offers: a text column's distinct
// non-blank values (type 2), the names of the master rows in use (type 5).
bool pickListValues(const QSqlDatabase& db, const QString& mainTable, const QList<TopicField>& topicFields,
                    const TopicField& field, QStringList* values, QString* error);

// "Date by Computer": the extremes of the topic's dates.
struct DateExtremes {
    enum Kind { NoSource, NoData, Range } kind = NoSource;
    QDate earliest, latest;
};
bool autoDateExtremes(const QSqlDatabase& db, const QString& mainTable, const QString& topic, DateExtremes* out,
                      QString* error);

} // namespace velto::views
