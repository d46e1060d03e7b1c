#include "core/print/templatecopies.h"

#include "core/print/printtemplate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>
#include <unistd.h>

namespace velto::print {

namespace {

QByteArray digestOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// "DIGEST  NAME" lines (as sha256sum writes them) -> lower-case name -> digests.
QMultiHash<QString, QByteArray> readDigestLines(const QByteArray& text) {
    QMultiHash<QString, QByteArray> out;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        const int gap = line.indexOf(' ');
        if (line.isEmpty() || line.startsWith('#') || gap != 64)
            continue;
        QByteArray name = line.mid(gap).trimmed();
        if (name.startsWith('*'))  // sha256sum's binary mark
            name.remove(0, 1);
        out.insert(QString::fromUtf8(name).toLower(), line.left(gap).toLower());
    }
    return out;
}

QByteArray readAll(const QString& path, bool* ok) {
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

// The versions of every template the program has shipped, built in.
const QMultiHash<QString, QByteArray>& shippedDigests() {
    static const QMultiHash<QString, QByteArray> digests = [] {
        bool ok = false;
        return readDigestLines(readAll(QStringLiteral(":/print/shipped_templates.txt"), &ok));
    }();
    return digests;
}

// The built-in templates' names by their lower-case name.
QHash<QString, QString> builtInNames() {
    QHash<QString, QString> names;
    for (const QString& name : builtInTemplates())
        names.insert(name.toLower(), name);
    return names;
}

QByteArray builtInBytes(const QString& name, bool* ok) {
    return readAll(QString::fromLatin1(BuiltInTemplateFolder) + QLatin1Char('/') + name, ok);
}

QString cannotWrite(const QString& path, const QString& why) {
    return QStringLiteral("Cannot write %1: %2").arg(path, why);
}

// A new file, never over one that appeared meanwhile: written whole into a
// temporary file beside it, then renamed into place (a rename that refuses an
// existing name). Killed before the rename, only the temporary is left, which the
// next run removes.
bool writeNew(const QString& path, const QByteArray& bytes, QString* error, const StepHook& step) {
    // Not QTemporaryFile: its file is readable by its owner alone, and the copies are
    // the whole office's. The name is as QSaveFile names its own temporaries.
    QString letters;
    for (int i = 0; i < 6; ++i) {
        const int r = int(QRandomGenerator::global()->bounded(52));
        letters += QLatin1Char(char(r < 26 ? 'A' + r : 'a' + r - 26));
    }
    const QString temporary = path + QLatin1Char('.') + letters;
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error) *error = cannotWrite(temporary, out.errorString());
        return false;
    }
    if (out.write(bytes) != bytes.size() || !out.flush() || ::fsync(out.handle()) != 0) {
        if (error) *error = cannotWrite(path, out.errorString());
        out.close();
        out.remove();
        return false;
    }
    out.close();
    passStep(step, "copy-written");
    if (!QFile::rename(temporary, path)) {
        if (error)
            *error = cannotWrite(path, QFileInfo::exists(path) ? QStringLiteral("a file of that name appeared meanwhile")
                                                               : QStringLiteral("it cannot be renamed into place"));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// A file replaced whole or not at all; `stepName` is told once the temporary is whole.
bool replaceWhole(const QString& path, const QByteArray& bytes, QString* error, const StepHook& step = {},
                  const char* stepName = nullptr) {
    QSaveFile out(path);
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
    if (written && stepName)
        passStep(step, stepName);
    if (!written || !out.commit()) {
        if (error) *error = cannotWrite(path, out.errorString());
        return false;
    }
    return true;
}

// Digest lines, the last perhaps cut short: what the record's temporary holds.
bool holdsDigestLines(const QByteArray& bytes) {
    static const QRegularExpression whole(QStringLiteral("^[0-9a-f]{64}  \\*?[^/]+$"));
    static const QRegularExpression cut(QStringLiteral("^[0-9a-f]{0,64}$|^[0-9a-f]{64} ( \\*?[^/]*)?$"));
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        const bool last = i == lines.size() - 1;  // after the last line end: cut, or nothing
        if (!(last ? cut : whole).match(line).hasMatch())
            return false;
    }
    return true;
}

// A temporary file the program left in the folder: named as writeNew and QSaveFile
// name theirs beside a built-in template's or the record's name, and holding what
// the program writes there.
bool isOwnTemporary(const QString& fileName, const QString& folder, const QHash<QString, QString>& builtIns) {
    static const QRegularExpression named(QStringLiteral("^(.+)\\.[A-Za-z]{6}$"));
    const QRegularExpressionMatch m = named.match(fileName);
    if (!m.hasMatch())
        return false;
    const QString of = m.captured(1).toLower();
    const bool isRecord = of == QLatin1String(TemplateRecordFile);
    if (!isRecord && !builtIns.contains(of))
        return false;
    bool read = false;
    const QByteArray bytes = readAll(QDir(folder).filePath(fileName), &read);
    if (!read)
        return false;
    if (isRecord)
        return holdsDigestLines(bytes);
    if (bytes.isEmpty() || shippedDigests().values(of).contains(digestOf(bytes)))
        return true;
    const QByteArray current = builtInBytes(builtIns.value(of), &read);
    return read && current.startsWith(bytes);
}

// Why a copy cannot be the user's work (empty, cut short from the program's
// template, unreadable to the print model), or an empty text; *setAside when it
// may still hold someone's unfinished edit.
QString unusableCopy(const QByteArray& copy, const QByteArray& current, const QString& file, bool* setAside) {
    *setAside = false;
    if (copy.trimmed().isEmpty())
        return QStringLiteral("it was empty");
    if (current.startsWith(copy))
        return QStringLiteral("it was cut short, as an interrupted copy leaves it");
    Workbook wb;
    QString problem;
    if (parseTemplate(QString::fromUtf8(copy), &wb, &problem, file))
        return QString();
    *setAside = true;
    if (problem.endsWith(QLatin1Char('.')))
        problem.chop(1);
    return QStringLiteral("the program cannot read it (%1)").arg(problem);
}

// The record's text: "DIGEST  NAME" for every digest listed of a file.
QByteArray recordText(const QMap<QString, QList<QByteArray>>& listed) {
    QByteArray text;
    for (auto it = listed.cbegin(); it != listed.cend(); ++it)
        for (const QByteArray& digest : it.value())
            text += digest + "  " + it.key().toUtf8() + '\n';
    return text;
}

// A copy to write: a new one, an untouched one brought up to date, or one nobody
// can have made replaced.
struct Planned {
    enum Kind { Copy, Update, Replace } kind;
    QString file;               // as the folder names it (a new copy: as the program does)
    QByteArray bytes;           // the program's template
    QByteArray digest;
    QList<QByteArray> before;   // what the record listed for the file
    QString why;                // a replaced copy's fault
    bool setAside = false;
};

} // namespace

bool updateTemplates(const QString& folder, bool copyMissing, TemplateUpdate* result, QString* error,
                     const StepHook& step) {
    TemplateUpdate done;
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        if (error) *error = QStringLiteral("Cannot create the folder %1").arg(folder);
        return false;
    }
    const QHash<QString, QString> builtIns = builtInNames();
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
        if (isOwnTemporary(f, folder, builtIns) && dir.remove(f))
            done.removed << f;
    // The folder's files by lower-case name (a copy may differ in letter case).
    QHash<QString, QString> present;
    for (const QString& f : dir.entryList(QDir::Files))
        present.insert(f.toLower(), f);
    const QString recordPath = dir.filePath(QString::fromLatin1(TemplateRecordFile));
    bool recorded = false;
    QByteArray onDisk = readAll(recordPath, &recorded);
    const QMultiHash<QString, QByteArray> record = readDigestLines(onDisk);
    // What the record lists once this run is done: a file name (as in the folder) ->
    // the digests of what the program wrote there.
    QMap<QString, QList<QByteArray>> listed;
    QList<Planned> plan;

    bool ok = true;
    for (const QString& name : builtInTemplates()) {
        bool read = false;
        const QByteArray current = builtInBytes(name, &read);
        if (!read) {
            if (error) *error = QStringLiteral("Cannot read the built-in template %1").arg(name);
            ok = false;
            break;
        }
        const QByteArray currentDigest = digestOf(current);
        const QString key = name.toLower();
        const QString file = present.value(key);
        const QList<QByteArray> written = record.values(key);
        if (file.isEmpty()) {
            // A copy set aside by a run stopped before it wrote the replacement.
            if (copyMissing || present.contains(key + QLatin1String(SetAsideSuffix)))
                plan << Planned{Planned::Copy, name, current, currentDigest, written};
            continue;
        }
        bool readCopy = false;
        const QByteArray copy = readAll(dir.filePath(file), &readCopy);
        if (!readCopy) {
            if (error) *error = QStringLiteral("Cannot read %1").arg(dir.filePath(file));
            ok = false;
            break;
        }
        const QByteArray copyDigest = digestOf(copy);
        if (copyDigest == currentDigest) {
            listed.insert(file, {currentDigest});
            continue;
        }
        // Untouched: as the record says the program wrote it, or, for a copy made
        // before the folder kept a record, one of the versions the program shipped.
        const bool untouched = written.isEmpty() ? shippedDigests().values(key).contains(copyDigest)
                                                 : written.contains(copyDigest);
        if (untouched) {
            plan << Planned{Planned::Update, file, current, currentDigest, written};
            continue;
        }
        bool setAside = false;
        const QString why = unusableCopy(copy, current, file, &setAside);
        if (!why.isEmpty()) {
            plan << Planned{Planned::Replace, file, current, currentDigest, written, why, setAside};
            continue;
        }
        done.kept << file;
        if (!written.isEmpty())
            listed.insert(file, written);
    }

    // Ahead of the copies: each file about to change listed with what will be written
    // beside what was listed, so that a copy left either way is one the program wrote.
    for (const Planned& p : std::as_const(plan))
        if (!p.before.isEmpty())
            listed.insert(p.file, p.before);
    if (ok && !plan.isEmpty()) {
        QMap<QString, QList<QByteArray>> ahead = listed;
        for (const Planned& p : std::as_const(plan))
            if (!ahead[p.file].contains(p.digest))
                ahead[p.file] << p.digest;
        const QByteArray text = recordText(ahead);
        if (text != onDisk) {
            ok = replaceWhole(recordPath, text, error);
            if (ok) {
                onDisk = text;
                recorded = true;
            }
        }
        if (ok)
            passStep(step, "record-ahead");
    }
    for (const Planned& p : std::as_const(plan)) {
        if (!ok)
            break;
        const QString path = dir.filePath(p.file);
        const QString aside = path + QLatin1String(SetAsideSuffix);
        switch (p.kind) {
        case Planned::Copy:
            ok = writeNew(path, p.bytes, error, step);
            break;
        case Planned::Update:
            ok = replaceWhole(path, p.bytes, error, step, "copy-written");
            break;
        case Planned::Replace:
            if (p.setAside) {
                // Renamed aside whole (over an earlier one), then the copy written anew.
                ok = std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
                if (!ok && error)
                    *error = QStringLiteral("Cannot set %1 aside as %2").arg(path, aside);
                if (ok)
                    passStep(step, "copy-set-aside");
                ok = ok && writeNew(path, p.bytes, error, step);
            } else {
                ok = replaceWhole(path, p.bytes, error, step, "copy-written");
            }
            break;
        }
        if (!ok)
            break;
        passStep(step, "copy-placed");
        listed.insert(p.file, {p.digest});
        if (p.kind == Planned::Copy)
            done.copied << p.file;
        else if (p.kind == Planned::Update)
            done.updated << p.file;
        else
            done.replaced << TemplateUpdate::Replaced{p.file, p.why, p.setAside ? QFileInfo(aside).fileName() : QString()};
    }
    // The record is written even after a failure, for the files written before it.
    const QByteArray text = recordText(listed);
    if ((recorded || !listed.isEmpty()) && text != onDisk
        && !replaceWhole(recordPath, text, ok ? error : nullptr, step, "record-written"))
        ok = false;
    if (result) *result = done;
    return ok;
}

QStringList templateUpdateReport(const QString& folder, const TemplateUpdate& u) {
    QStringList lines;
    const QDir dir(folder);
    if (!u.removed.isEmpty())
        lines << QStringLiteral("Removed the temporary files an interrupted run left in %1: %2")
                     .arg(folder, u.removed.join(QStringLiteral(", ")));
    if (!u.copied.isEmpty())
        lines << QStringLiteral("Copied %1 print templates into %2").arg(u.copied.size()).arg(folder);
    if (!u.updated.isEmpty())
        lines << QStringLiteral("Brought %1 print templates in %2 up to this program's: %3")
                     .arg(u.updated.size())
                     .arg(folder, u.updated.join(QStringLiteral(", ")));
    for (const TemplateUpdate::Replaced& r : u.replaced) {
        QString line = QStringLiteral("Replaced %1 by the program's own: %2").arg(dir.filePath(r.file), r.why);
        if (!r.setAside.isEmpty())
            line += QStringLiteral("; what it held is kept in %1").arg(dir.filePath(r.setAside));
        lines << line;
    }
    for (const QString& f : u.kept)
        lines << QStringLiteral("Kept %1: it was changed in this folder, so the program's newer layout of it is not "
                                "used; delete the file to print with the program's own, or bring your changes into it")
                     .arg(dir.filePath(f));
    return lines;
}

} // namespace velto::print
