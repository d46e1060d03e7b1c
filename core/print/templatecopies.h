#pragma once
// The program folder's copies of the print templates (Xl/), kept in step with the
// program: a copy still exactly as the program wrote it is brought up to the
// program's current template, a copy the user changed is kept and named.
//
// The folder records what the program copied, a SHA-256 per file, in
// "templates.sha256" (the lines of `sha256sum`: "DIGEST  NAME.tpl"). A copy made
// before the folder kept that record is judged against the digests of every
// template version the program has shipped: one of them is a copy nobody changed.
//
// A run can be killed at any moment (a power cut, a closed terminal), so every file
// is written whole or not at all: into a temporary file beside it, named
// "NAME.tpl.velto-year-XXXXXX" (six letters), then renamed into place; a new copy and
// a set-aside are never renamed over a file that appeared meanwhile. The record
// never lags the copies: before any copy is written it lists, for each file about to
// change, what will be written beside what the file holds now when that is the
// program's (listed before, or a shipped version), so that a copy left either way
// is still judged the program's. The next run removes the temporaries an interrupted
// one left: files so named beside a template's or the record's name. Earlier
// versions named theirs "NAME.tpl.XXXXXX" (six letters of random case, as QSaveFile
// does); such a file is removed only when it cannot be a file someone keeps: its
// letters not a word ("backup", "OLDONE") and it holds nothing, the program's
// template cut short, or digest lines beside the record. A whole layout, current or
// shipped before, is kept under any name ("quote.tpl.BackUp"). Nothing else is
// removed.
//
// A copy the user cannot have made is never kept as "changed": an empty copy, one
// cut short from the program's template, or one the print model cannot read is
// replaced by the program's template and the run says so. What such a copy held is
// first set aside, unless it held nothing: "NAME.tpl.unreadable" or
// "NAME.tpl.cut-short", numbered ".2", ".3", ... beside earlier ones, never over
// one, with the copy's permissions (and its owner's reading and writing). The copy is never missing meanwhile: what it held is written aside first,
// then the copy replaced.
#include "core/platform/stephook.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velto::print {

inline constexpr const char* TemplateRecordFile = "templates.sha256";
inline constexpr const char* SetAsideSuffix = ".unreadable";
inline constexpr const char* CutShortSuffix = ".cut-short";
inline constexpr const char* TemporaryMark = ".velto-year-";

struct TemplateUpdate {
    QStringList copied;   // written where the folder had none
    QStringList updated;  // untouched copies brought up to the current template
    QStringList kept;     // copies the user changed, left as they are
    struct Replaced {
        QString file;
        QString why;       // "it was empty", ...
        QString setAside;  // where what it held was kept, or empty
    };
    QList<Replaced> replaced;  // copies nobody can have made, replaced
    QStringList removed;       // temporaries an interrupted run left
    // After a failure: copies in the folder left as they were, and copies it was to
    // write where the folder has none.
    QStringList pending;
    QStringList uncopied;
};

// Brings the copies in `folder` up to the built-in templates as above; with
// copyMissing, a built-in template the folder lacks is copied too (a folder being
// set up), else a missing copy stays missing (the built-in one prints), unless an
// earlier version set it aside as "NAME.tpl.unreadable" and was stopped before
// writing its replacement. A copy is replaced only while it still holds what it was
// judged by. False, with *error, when the folder or a file cannot be written, or a
// copy changed meanwhile; result->pending and ->uncopied then name what it left.
// `step` is told "record-ahead", then for each copy "copy-set-aside" (when it sets
// one aside, once that is in place), "copy-written" (its temporary whole) and
// "copy-placed", and "record-written" (the final record's temporary whole).
bool updateTemplates(const QString& folder, bool copyMissing, TemplateUpdate* result, QString* error,
                     const StepHook& step = {});

// What an update did, as lines for the user ("Kept Xl/MFGDC.tpl: ...").
QStringList templateUpdateReport(const QString& folder, const TemplateUpdate& u);

} // namespace velto::print
