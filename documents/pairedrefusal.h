#pragma once
// A refused Save or Modify of a document with paired rows (documents/pairedrows.h):
// the message, its icon, where the focus goes and, for a cell, what is written back
// into it. A document names its header fields in its Focus (None and Grid among
// them), its grid columns in its Field, and how its screen titles a message.
#include "core/platform/docsave.h"
#include "core/platform/messages.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace velto::pairedrows {

struct AppTitle {
    bool appTitle = false;  // the message carries the application's title, not msgtxt
};
struct NoTitle {
    bool noTitle = false;   // the message carries no title
};

template <class FocusT, class FieldT, FieldT DefaultField, class Title>
struct Refusal : Title {
    using Focus = FocusT;
    Focus focus = Focus::None;
    int line = -1;                // Grid: index into the entry's lines
    FieldT field = DefaultField;
    QString text;
    MsgIcon icon = MsgIcon::Critical;
    QString resetCell;            // Grid: written into the cell before the editor opens on it
    bool ok() const { return text.isEmpty(); }

    static Refusal at(Focus f, const QString& text, MsgIcon icon = MsgIcon::Critical)
    {
        Refusal r;
        r.focus = f;
        r.text = text;
        r.icon = icon;
        return r;
    }
    static Refusal cell(int line, FieldT field, const QString& text, MsgIcon icon = MsgIcon::Critical)
    {
        Refusal r = at(Focus::Grid, text, icon);
        r.line = line;
        r.field = field;
        return r;
    }
};

// The refusal as the document steps report it: a grid refusal by its line, a header
// one by the field's name the document gives its focus.
template <class R>
DocOutcome refusedOutcome(const R& r, std::initializer_list<std::pair<typename R::Focus, const char*>> fields)
{
    QString field;
    for (const auto& [focus, name] : fields)
        if (focus == r.focus)
            field = QLatin1String(name);
    return DocOutcome::refused(r.text, r.focus == R::Focus::Grid ? r.line : -1, field);
}

// The end of a save as its result tells it: saved, refused, failed with the reason,
// or (for a result that knows it) stale, when the document changed since it was shown.
template <class Result>
void settle(Result& r, const DocOutcome& o, bool stale)
{
    using O = typename Result::Outcome;
    if (o.ok())
        r.outcome = O::Saved;
    else if (o.refusedToUser())
        r.outcome = O::Refused;
    else
        r.error = o.text;
    if constexpr (requires { O::Stale; })
        if (stale && !o.ok())
            r.outcome = O::Stale;
}

// A delete's end: the refusal or the error in its message.
struct DeleteResult {
    enum class Outcome { Deleted, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    QString message;  // Refused: the refusal; Failed: the error
    bool stockSkipped = false;
};

inline DeleteResult deleteResult(const DocOutcome& o, bool stockSkipped)
{
    DeleteResult r;
    r.message = o.text;
    r.stockSkipped = stockSkipped;
    r.outcome = o.ok() ? DeleteResult::Outcome::Deleted : (o.refusedToUser() ? DeleteResult::Outcome::Refused : DeleteResult::Outcome::Failed);
    return r;
}

} // namespace velto::pairedrows
