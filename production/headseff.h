#pragma once
// The daily efficiency of leaders and heads: an operator's day is the average of
// work plus bonus efficiency over his runs of the date; a head's is the sum over
// the operators of his subtree (the staff grouping expanded level by level)
// divided by their number. The figures of a date are stored whole in one
// transaction, replacing the date's rows.
//
// The expansion guards itself against groupings stored before cycles were refused:
// a subordinate already on the path from the head down to the person being
// expanded is neither listed nor expanded again. A person reached along two paths
// is listed twice, as the grouping says.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

struct StaffTreeRow {
    int staffId = 0;
    QString name;
    bool head = false;  // leads others in the grouping (flag 1)
    Decimal efficiency; // an operator's day; 0 for a head
};

struct HeadFigure {
    int staffId = 0;
    QString name;
    Decimal efficiency;  // two decimals
};

class HeadsEfficiency {
public:
    explicit HeadsEfficiency(QSqlDatabase db) : m_db(std::move(db)) {}

    // nullopt when the runs could not be read.
    std::optional<Decimal> OperatorDayEfficiency(int staffId, const QDate& day);
    std::optional<QList<StaffTreeRow>> ExpandStaffTree(int headId, const QDate& day);
    static Decimal HeadEfficiency(const QList<StaffTreeRow>& tree);
    // Every distinct head in StaffId order; *lastTree and *lastName the expansion of
    // the last head (the work grid).
    std::optional<QList<HeadFigure>> CalculateAllHeads(const QDate& day, QList<StaffTreeRow>* lastTree = nullptr,
                                                        QString* lastName = nullptr);
    // Whether the production log holds runs of the date; nullopt when unreadable.
    std::optional<bool> hasRuns(const QDate& day);
    // The stored figures of the date, by name; nullopt when unreadable.
    std::optional<QList<HeadFigure>> stored(const QDate& day);
    // Replaces the date's rows with the figures; refused without runs of the date.
    DocOutcome SaveHeadsEfficiency(const QDate& day, const QList<HeadFigure>& figures);

    static QString noRunsToCalculateText() { return QStringLiteral("Data Not Available in Production Log!!!"); }
    static QString noRunsToSaveText() { return QStringLiteral("Data not Available in Production Log!!!"); }

private:
    QSqlDatabase m_db;
};

} // namespace velto
