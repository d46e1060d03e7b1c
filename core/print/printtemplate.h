#pragma once
// Print templates: the layouts of printed documents, text files of ours. The
// program carries its own copies (the source tree's Xl/, built in as resources
// under ":/Xl"), so a print works from any program folder; a file of the same name
// in the program folder's Xl/ overrides the built-in one, so that a user can change
// a layout with a text editor, without rebuilding the program. Xl/README.md
// describes the format.
//
// A document names its template as the system always has, a path below the
// program folder such as "\Xl\MFGDC.xlt"; templatePath() maps it to our file
// "Xl/MFGDC.tpl" (the file name without its extension, matched without regard to
// letter case, with the extension ".tpl").
#include "core/print/printdoc.h"

#include <QString>
#include <QStringList>

namespace velto::print {

// Reads a template from text; on a fault returns false and sets *error to
// "<source> line N: what is wrong".
bool parseTemplate(const QString& text, Workbook* out, QString* error, const QString& sourceName = QStringLiteral("template"));
bool loadTemplate(const QString& filePath, Workbook* out, QString* error);

// The folders searched for templates, in order: the program folder's Xl/, then the
// built-in templates (BuiltInTemplateFolder).
QStringList templateFolders();
inline constexpr const char* BuiltInTemplateFolder = ":/Xl";
// The file names of the built-in templates ("mfgINV.tpl", ...), sorted.
QStringList builtInTemplates();
// "\Xl\MFGDC.xlt" (or "Xl/MFGDC.xlt", or "MFGDC") -> the full path of the .tpl file
// found in templateFolders(); empty when there is none.
QString templatePath(const QString& systemPath);
// "\Xl\MFGDC.xlt" -> "MFGDC.tpl".
QString templateFileName(const QString& systemPath);

} // namespace velto::print
