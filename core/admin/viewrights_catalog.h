#pragma once
// The screen catalogue: one row per screen that registers a screen lock or reads a
// rights column, and one per rights column that no screen owns (a command or a
// general privilege). It is the content of ViewRights: the screen id (SlNo) under
// which a screen registers, and the rows of the rights grid.
//
// A screen id is given once and never changed: open screen locks and stored
// registrations refer to it. New screens are appended with the next free number.
#include <QList>
#include <QString>
#include <QVariantList>

namespace velto {

struct ViewRightsEntry {
    int SlNo;
    const char* frmname;  // empty for a command or privilege without a screen
    const char* Topic;
    const char* SubTopic;
    const char* ctrlKey;  // the UserRights column the row edits
};

namespace viewrights {
// Number of rights rows the rights grid shows.
constexpr int GridRows = 105;

// Every catalogue row, in SlNo order.
const QList<ViewRightsEntry>& catalog();
// The rows as the schema seeds them (SlNo, frmname, Topic, SubTopic, ctrlKey).
QList<QVariantList> seedRows();
} // namespace viewrights

// The screen id of a form name (letter case ignored), 0 when the name is not listed.
int viewRightsSlNo(const QString& frmname);

} // namespace velto
