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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

QString randomLetters() {
    QString letters;
    for (int i = 0; i < 6; ++i) {
        const int r = int(QRandomGenerator::global()->bounded(52));
        letters += QLatin1Char(char(r < 26 ? 'A' + r : 'a' + r - 26));
    }
    return letters;
}

// `bytes` written whole and flushed to disk into a new temporary file beside `path`,
// named as only the program names its temporaries; its path, or empty with *error.
// Not QTemporaryFile nor QSaveFile: their files are readable by their owner alone
// (the copies are the whole office's), and their names are ones a user may choose.
QString writeTemporary(const QString& path, const QByteArray& bytes, QString* error) {
    const QString temporary = path + QLatin1String(TemporaryMark) + randomLetters();
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error) *error = cannotWrite(temporary, out.errorString());
        return QString();
    }
    if (out.write(bytes) != bytes.size() || !out.flush() || ::fsync(out.handle()) != 0) {
        if (error) *error = cannotWrite(path, out.errorString());
        out.close();
        out.remove();
        return QString();
    }
    out.close();
    return temporary;
}

// Renames `from` to `to` unless a file of that name exists, atomically where the
// file system can; errno tells why not.
bool renameNoReplace(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
#endif
    // A hard link refuses an existing name as well.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return true;
    }
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    // A file system without hard links: the name checked just before.
    struct stat st;
    if (::lstat(target.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

// A new file, never over one that appeared meanwhile: written whole into a
// temporary file beside it, then renamed into place by a rename that refuses an
// existing name. Killed before the rename, only the temporary is left, which the
// next run removes.
bool writeNew(const QString& path, const QByteArray& bytes, QString* error, const StepHook& step) {
    const QString temporary = writeTemporary(path, bytes, error);
    if (temporary.isEmpty())
        return false;
    passStep(step, "copy-written");
    if (!renameNoReplace(temporary, path)) {
        const bool appeared = errno == EEXIST;
        if (error)
            *error = cannotWrite(path, appeared ? QStringLiteral("a file of that name appeared meanwhile")
                                                : QStringLiteral("it cannot be renamed into place"));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// A file replaced whole or not at all; `stepName` is told once the temporary is whole.
// With `held`, the file is replaced only while it still holds that (what it was
// judged by): a change made meanwhile is not lost.
bool replaceWhole(const QString& path, const QByteArray& bytes, QString* error, const StepHook& step = {},
                  const char* stepName = nullptr, const QByteArray* held = nullptr) {
    const QString temporary = writeTemporary(path, bytes, error);
    if (temporary.isEmpty())
        return false;
    if (QFileInfo::exists(path))  // the file's own permissions, as the user may have set them
        QFile::setPermissions(temporary, QFile::permissions(path));
    if (stepName)
        passStep(step, stepName);
    bool read = false;
    if (held && (readAll(path, &read) != *held || !read)) {
        if (error) *error = cannotWrite(path, QStringLiteral("it was changed meanwhile"));
        QFile::remove(temporary);
        return false;
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        if (error) *error = cannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// What a copy held, kept beside it as "NAME.tpl<suffix>", numbered ".2", ".3", ...
// after earlier ones and never over one; a set-aside already holding the same is
// used again (a run stopped after setting it aside). Its name, or empty with *error.
// It is as readable as the copy was, to the office and to nobody else (a copy kept
// from others stays so, a shared one stays shared), and always readable and
// writable by its owner, who is to look at it and remove it.
QString setAside(const QDir& dir, const QString& file, const char* suffix, const QByteArray& held, QString* error) {
    const QString base = dir.filePath(file) + QLatin1String(suffix);
    const QFile::Permissions permissions = QFile::permissions(dir.filePath(file)) | QFile::ReadOwner | QFile::WriteOwner;
    QString temporary;
    QString aside;
    for (int n = 1; n <= 1000 && aside.isEmpty(); ++n) {
        const QString name = n == 1 ? base : base + QLatin1Char('.') + QString::number(n);
        bool read = false;
        const QByteArray there = readAll(name, &read);
        if (read || QFileInfo::exists(name)) {
            if (read && there == held)
                aside = name;
            continue;
        }
        if (temporary.isEmpty()) {
            if ((temporary = writeTemporary(dir.filePath(file), held, error)).isEmpty())
                return QString();
            QFile::setPermissions(temporary, permissions);
        }
        if (renameNoReplace(temporary, name)) {
            temporary.clear();
            aside = name;
        } else if (errno != EEXIST) {
            if (error) *error = QStringLiteral("Cannot set %1 aside as %2").arg(dir.filePath(file), name);
            break;
        }
    }
    if (!temporary.isEmpty())
        QFile::remove(temporary);
    if (aside.isEmpty() && error && error->isEmpty())
        *error = QStringLiteral("Cannot set %1 aside: too many set aside before").arg(dir.filePath(file));
    return aside.isEmpty() ? QString() : QFileInfo(aside).fileName();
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

// Six letters as a person names a file ("backup", "OLDONE", "Before"). Not every
// chosen name looks so ("OldOne", "myCopy"): what the file holds decides the rest.
bool looksChosen(const QString& letters) {
    static const QRegularExpression word(QStringLiteral("^(?:[a-z]{6}|[A-Z]{6}|[A-Z][a-z]{5})$"));
    return word.match(letters).hasMatch();
}

// A temporary file the program left in the folder, beside a built-in template's or
// the record's name: named as this program names its temporaries; or named as an
// earlier version named them (six letters of random case) and holding what no one
// keeps as a file of their own: nothing, the program's layout cut short, or the
// record's digest lines. A whole layout, the current one or an earlier, may be a
// copy the user keeps ("quote.tpl.BackUp"), and stays.
bool isOwnTemporary(const QString& fileName, const QString& folder, const QHash<QString, QString>& builtIns) {
    static const QRegularExpression ours(QStringLiteral("^(.+)%1[A-Za-z]{6}$")
                                             .arg(QRegularExpression::escape(QLatin1String(TemporaryMark))));
    static const QRegularExpression earlier(QStringLiteral("^(.+)\\.([A-Za-z]{6})$"));
    const auto besideOwnFile = [&](const QString& of) {
        return of == QLatin1String(TemplateRecordFile) || builtIns.contains(of);
    };
    const QRegularExpressionMatch m = ours.match(fileName);
    if (m.hasMatch())
        return besideOwnFile(m.captured(1).toLower());
    const QRegularExpressionMatch old = earlier.match(fileName);
    if (!old.hasMatch() || looksChosen(old.captured(2)))
        return false;
    const QString of = old.captured(1).toLower();
    if (!besideOwnFile(of))
        return false;
    bool read = false;
    const QByteArray bytes = readAll(QDir(folder).filePath(fileName), &read);
    if (!read)
        return false;
    if (of == QLatin1String(TemplateRecordFile))
        return holdsDigestLines(bytes);
    if (bytes.isEmpty())
        return true;
    const QByteArray current = builtInBytes(builtIns.value(of), &read);
    return read && bytes.size() < current.size() && current.startsWith(bytes);
}

// Why a copy cannot be the user's work (empty, cut short from the program's
// template, unreadable to the print model), or an empty text; *setAsideAs, the
// suffix of the file that keeps what it held, unless it held nothing. A copy cut
// short is not provably the program's: the user may have shortened it.
QString unusableCopy(const QByteArray& copy, const QByteArray& current, const QString& file, const char** setAsideAs) {
    *setAsideAs = nullptr;
    if (copy.trimmed().isEmpty())
        return QStringLiteral("it was empty");
    if (current.startsWith(copy)) {
        *setAsideAs = CutShortSuffix;
        return QStringLiteral("it was cut short, as an interrupted copy leaves it");
    }
    Workbook wb;
    QString problem;
    if (parseTemplate(QString::fromUtf8(copy), &wb, &problem, file))
        return QString();
    *setAsideAs = SetAsideSuffix;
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
    QList<QByteArray> before;   // the program's that the file may hold until it is written
    QByteArray held;            // what the copy holds (judged by it)
    QString why;                // a replaced copy's fault
    const char* setAsideAs = nullptr;  // the suffix that keeps what it held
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
            // A copy an earlier version set aside (it renamed the copy away first) and
            // was stopped before it wrote the replacement.
            if (copyMissing || present.contains(key + QLatin1String(SetAsideSuffix)))
                plan << Planned{Planned::Copy, name, current, currentDigest, written};
            continue;
        }
        bool readCopy = false;
        const QByteArray copy = readAll(dir.filePath(file), &readCopy);
        if (!readCopy) {
            if (error) *error = QStringLiteral("Cannot read %1").arg(dir.filePath(file));
            done.pending << file;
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
            // Listed ahead with what it holds now, so that a run stopped before the
            // copy is written still finds it the program's by the record alone.
            QList<QByteArray> before = written;
            if (!before.contains(copyDigest))
                before << copyDigest;
            plan << Planned{Planned::Update, file, current, currentDigest, before, copy};
            continue;
        }
        const char* setAsideAs = nullptr;
        const QString why = unusableCopy(copy, current, file, &setAsideAs);
        if (!why.isEmpty()) {
            plan << Planned{Planned::Replace, file, current, currentDigest, written, copy, why, setAsideAs};
            continue;
        }
        done.kept << file;
        if (!written.isEmpty())
            listed.insert(file, written);
    }

    // Ahead of the copies: each file about to change listed with what will be written
    // beside what it may hold of the program's until then, so that a copy left either
    // way is one the program wrote.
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
    qsizetype placed = 0;
    for (const Planned& p : std::as_const(plan)) {
        if (!ok)
            break;
        const QString path = dir.filePath(p.file);
        QString aside;
        switch (p.kind) {
        case Planned::Copy:
            ok = writeNew(path, p.bytes, error, step);
            break;
        case Planned::Update:
            ok = replaceWhole(path, p.bytes, error, step, "copy-written", &p.held);
            break;
        case Planned::Replace:
            // What it held is kept whole beside it before the copy is replaced: the
            // copy is never missing, and a run stopped between the two finds the
            // set-aside holding the same and makes no second one.
            if (p.setAsideAs) {
                aside = setAside(dir, p.file, p.setAsideAs, p.held, error);
                ok = !aside.isEmpty();
                if (ok)
                    passStep(step, "copy-set-aside");
            }
            ok = ok && replaceWhole(path, p.bytes, error, step, "copy-written", &p.held);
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
            done.replaced << TemplateUpdate::Replaced{p.file, p.why, aside};
        ++placed;
    }
    if (!ok)
        for (qsizetype i = placed; i < plan.size(); ++i)
            (plan[i].kind == Planned::Copy ? done.uncopied : done.pending) << plan[i].file;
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
