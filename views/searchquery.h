#pragma once
// The search report's query: the checks of the typed conditions, the one SELECT
// built from a topic, its ticked fields, the conditions, AND/OR and the date
// range, and the reading of its records.
//
// Only the catalogue's rows and the fixed tables of searchtables.h name tables and
// columns; each name is checked against the database's own list of tables and
// columns and quoted. Every typed value is a bound parameter.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace velto::views {

// The tables and columns the database holds (PRAGMA table_info), read once per
// table. A name is put into SQL only when found here, and then quoted.
class SchemaNames {
public:
    explicit SchemaNames(QSqlDatabase db);
    bool hasTable(const QString& table) { return !columns(table).isEmpty(); }
    bool hasColumn(const QString& table, const QString& column);
    static QString quoted(const QString& name);
    static QString quoted(const QString& table, const QString& column);

private:
    const QSet<QString>& columns(const QString& table);
    QSqlDatabase m_db;
    QHash<QString, QSet<QString>> m_columns;
};

// Search types of the catalogue (FNameSrchType).
enum SearchType { TypeNumber = 1, TypeText = 2, TypeDate = 3, TypeYesNo = 4, TypeMasterName = 5, TypeAnyNumber = 6 };

// One field of a topic, as the catalogue lists it.
struct TopicField {
    int id = 0;
    QString fName;    // column
    QString heading;  // DispFName
    QString table;    // TName
    int searchType = TypeText;
    bool summary = false;
};

// The four options of a condition row; what each means follows the search type
// (the captions of optionCaptions()).
enum Option { OptOne = 0, OptTwo = 1, OptThree = 2, OptFour = 3 };

// The captions of the four options of a search type; an empty caption is a hidden option.
QStringList optionCaptions(int searchType);
// "between" is the one option that uses the second box.
bool isBetween(int searchType, int option);

struct Condition {
    TopicField field;
    int option = OptOne;
    QString first;   // cmbSrchKeyONE
    QString second;  // cmbSrchKeyTWO
};

// The first refused condition row: its index (0-based) and the message.
struct Refusal {
    int row = -1;
    QString message;
};
std::optional<Refusal> ValidateConditions(const QList<Condition>& conditions);

// A typed date (dd/MM/yyyy, day and month of one or two digits); invalid otherwise.
QDate typedDate(const QString& text);

struct SearchRequest {
    QString topic;
    QString mainTable;
    QList<TopicField> topicFields;  // every field of the topic, in id order
    QList<TopicField> display;      // the display choice, in ticked order
    QList<Condition> conditions;    // the search choice's rows, in ticked order
    bool anyOne = false;            // optOR chosen
    QDate from, to;
};

struct BuiltQuery {
    QString error;  // why no query was built (a catalogue row naming an unknown table or column)
    QString sql;
    QVariantList params;
    // For each display field (ticked order), its column in the select list.
    QList<int> columnOfDisplay;
    // For each display field, the select column of its record's party (a consignee
    // number counts within its party), or -1.
    QList<int> partyOfDisplay;
    bool ok() const { return error.isEmpty() && !sql.isEmpty(); }
};

// The records read are at most this many; one more only tells that there are more.
inline constexpr int MaxRecords = 1499;

BuiltQuery buildSearchQuery(const QSqlDatabase& db, const SearchRequest& request);

// A stored value as the grid shows it: text as stored, numbers in their shortest
// form, ISO date-times as dd/MM/yyyy followed by HH:mm:ss when not midnight, null empty.
QString cellText(const QVariant& value);

struct SearchRun {
    enum Status { Done, NoRecords, Stopped, Failed } status = Done;
    int records = 0;
    bool more = false;  // reading stopped at MaxRecords with more to come
    QString error;
};

// The party column a heading's number counts within ("CustId" for a customer's
// consignee); empty for any other heading.
QString partyColumnOf(const QString& heading);

// Runs a built query: each record's cells (in display order) and the parties of
// its consignee cells (empty where none) go to `record`; between records `goOn`
// is asked (false stops the reading). Touches no widget.
using RecordSink = std::function<void(const QStringList& cells, const QStringList& parties)>;
SearchRun runSearch(const QSqlDatabase& db, const BuiltQuery& query, const RecordSink& record,
                    const std::function<bool()>& goOn);

} // namespace velto::views
