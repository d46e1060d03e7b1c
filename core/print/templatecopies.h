#pragma once
// The program folder's copies of the print templates (Xl/), kept in step with the
// program: a copy still exactly as the program wrote it is brought up to the
// program's current template, a copy the user changed is kept and named.
//
// The folder records what the program copied, a SHA-256 per file, in
// "templates.sha256" (the lines of `sha256sum`: "DIGEST  NAME.tpl"). A copy made
// before the folder kept that record is judged against the digests of every
// template version the program has shipped: one of them is a copy nobody changed.
#include <QString>
#include <QStringList>

namespace velto::print {

inline constexpr const char* TemplateRecordFile = "templates.sha256";

struct TemplateUpdate {
    QStringList copied;   // written where the folder had none
    QStringList updated;  // untouched copies brought up to the current template
    QStringList kept;     // copies the user changed, left as they are
};

// Brings the copies in `folder` up to the built-in templates as above; with
// copyMissing, a built-in template the folder lacks is copied too (a folder being
// set up), else a missing copy stays missing (the built-in one prints). False, with
// *error, when the folder or a file cannot be written; a file is replaced whole or
// not at all.
bool updateTemplates(const QString& folder, bool copyMissing, TemplateUpdate* result, QString* error);

// What an update did, as lines for the user ("Kept Xl/MFGDC.tpl: ...").
QStringList templateUpdateReport(const QString& folder, const TemplateUpdate& u);

} // namespace velto::print
