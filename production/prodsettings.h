#pragma once
// The production settings: the stoppage types with the share of their stoppage
// time credited to the operator (ProdEffConstraints), and the staff grouping, which
// employees each supervisor or head leads directly (StaffGrouping). Each list is
// replaced whole in one transaction, so a failure part-way leaves the stored list
// as it was. A grouping that would place a head below himself or one of his own
// subordinates (directly or through others) is refused: the heads' efficiency
// walks the grouping as a tree.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/platform/messages.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace velto {

// A grid row as typed: its serial, the type's name and its percentage.
struct StoppageTypeRow {
    QString slNo;
    QString name;
    QString percent;
};

struct StoppageType {
    int slNo = 0;
    QString name;
    Decimal percent;
};

struct SettingsRefusal {
    int row = -1;  // the grid row the editor opens on; -1: none
    QString text;
    MsgIcon icon = MsgIcon::Critical;
    bool focusHeads = false;  // the head list gets the focus
    bool ok() const { return text.isEmpty(); }
};

class ProductionSettings {
public:
    explicit ProductionSettings(QSqlDatabase db) : m_db(std::move(db)) {}

    // The stored lists; nullopt with *error when they could not be read (never an
    // empty list a save would then replace).
    std::optional<QList<StoppageType>> stoppageTypes(QString* error = nullptr);
    std::optional<QStringList> staffGroup(int headId, QString* error = nullptr);

    SettingsRefusal ValidateStoppageTypes(const QList<StoppageTypeRow>& rows);
    DocOutcome SaveStoppageTypes(const QList<StoppageTypeRow>& rows);

    // names: the subordinates as typed, one a row; each is the first employee of
    // that name. headShown: the head as the list shows him.
    SettingsRefusal ValidateStaffGroup(int headId, const QStringList& names);
    DocOutcome SaveStaffGroup(int headId, const QStringList& names, const QString& headShown = QString());

    static QString cycleText();

private:
    QSqlDatabase m_db;
};

} // namespace velto
