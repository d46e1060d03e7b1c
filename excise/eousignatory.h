#pragma once
// The signatories and senders of the export-unit papers (StaffEOUPermit). A paper
// keeps the Id of a row, 0 for none. The boxes of the papers offer the names of one
// side (topic 1 purchase, 2 sales) and one paper (DocType 1 CT-3, 2 D-3, 3 ARE); a
// name typed that is not in the box's list is added under that side and paper when
// the paper is saved. Rows are only ever added.
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::excise {

namespace eoutopic {
constexpr int Purchase = 1;
constexpr int Sales = 2;
} // namespace eoutopic

namespace eoudoc {
constexpr int CT3 = 1;
constexpr int D3 = 2;
constexpr int ARE = 3;
} // namespace eoudoc

struct EouSignatory {
    int id = 0;
    QString name;
};

// The names of one box's list, as a box loaded them when its paper opened.
struct EouSignatoryList {
    int topic = 0;
    int docType = 0;
    QList<EouSignatory> entries;
};

// Reads the list of a side and paper (in the order of their Ids); false with *error.
bool loadEouSignatories(const QSqlDatabase& db, int topic, int docType, EouSignatoryList* list, QString* error);

// Inside the paper's save transaction: adds a row for the name (trimmed) under the
// side and paper, with a new Id, and returns it; 0 with *error when it failed.
int AddEouSignatory(const QSqlDatabase& db, int topic, int docType, const QString& name, QString* error);

// Inside the paper's save transaction: the Id to store for what the box shows.
// Empty: 0. A name equal to an entry of the list as loaded, without regard to case:
// that entry's Id. Otherwise the name is added under the list's side and paper.
// -1 with *error when the add failed.
int resolveEouSignatory(const QSqlDatabase& db, const EouSignatoryList& list, const QString& typed, QString* error);

// The entry shown for a stored Id: its index in the list, -1 for 0 or an Id not there.
int eouSignatoryIndex(const EouSignatoryList& list, int id);

} // namespace velto::excise
