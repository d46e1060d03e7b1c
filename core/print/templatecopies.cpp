#include "core/print/templatecopies.h"

#include "core/print/printtemplate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QSet>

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

// A new file, never over one that appeared meanwhile; a cut copy is removed, since
// it would override the built-in template.
bool writeNew(const QString& path, const QByteArray& bytes, QString* error) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, out.errorString());
        return false;
    }
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, out.errorString());
        out.close();
        out.remove();
        return false;
    }
    return true;
}

// A file replaced whole or not at all.
bool replaceWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

} // namespace

bool updateTemplates(const QString& folder, bool copyMissing, TemplateUpdate* result, QString* error) {
    TemplateUpdate done;
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        if (error) *error = QStringLiteral("Cannot create the folder %1").arg(folder);
        return false;
    }
    // The folder's files by lower-case name (a copy may differ in letter case).
    QHash<QString, QString> present;
    for (const QString& f : dir.entryList(QDir::Files))
        present.insert(f.toLower(), f);
    const QString recordPath = dir.filePath(QString::fromLatin1(TemplateRecordFile));
    bool recorded = false;
    const QMultiHash<QString, QByteArray> record = readDigestLines(readAll(recordPath, &recorded));
    // What the record will say: a file name (as in the folder) -> the digest of what
    // the program wrote there.
    QMap<QString, QByteArray> newRecord;

    bool ok = true;
    for (const QString& name : builtInTemplates()) {
        bool read = false;
        const QByteArray current = readAll(QString::fromLatin1(BuiltInTemplateFolder) + QLatin1Char('/') + name, &read);
        if (!read) {
            if (error) *error = QStringLiteral("Cannot read the built-in template %1").arg(name);
            ok = false;
            break;
        }
        const QByteArray currentDigest = digestOf(current);
        const QString key = name.toLower();
        const QString file = present.value(key);
        if (file.isEmpty()) {
            if (!copyMissing)
                continue;
            if (!writeNew(dir.filePath(name), current, error)) {
                ok = false;
                break;
            }
            done.copied << name;
            newRecord.insert(name, currentDigest);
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
        const QList<QByteArray> written = record.values(key);
        if (copyDigest == currentDigest) {
            newRecord.insert(file, currentDigest);
            continue;
        }
        // Untouched: as the record says the program wrote it, or, for a copy made
        // before the folder kept a record, one of the versions the program shipped.
        const bool untouched = written.isEmpty() ? shippedDigests().values(key).contains(copyDigest)
                                                 : written.contains(copyDigest);
        if (!untouched) {
            done.kept << file;
            if (!written.isEmpty())
                newRecord.insert(file, written.first());
            continue;
        }
        if (!replaceWhole(dir.filePath(file), current, error)) {
            ok = false;
            break;
        }
        done.updated << file;
        newRecord.insert(file, currentDigest);
    }
    // The record is written even after a failure, for the files written before it.
    QByteArray text;
    for (auto it = newRecord.cbegin(); it != newRecord.cend(); ++it)
        text += it.value() + "  " + it.key().toUtf8() + '\n';
    if ((recorded || !newRecord.isEmpty()) && !replaceWhole(recordPath, text, ok ? error : nullptr))
        ok = false;
    if (result) *result = done;
    return ok;
}

QStringList templateUpdateReport(const QString& folder, const TemplateUpdate& u) {
    QStringList lines;
    if (!u.copied.isEmpty())
        lines << QStringLiteral("Copied %1 print templates into %2").arg(u.copied.size()).arg(folder);
    if (!u.updated.isEmpty())
        lines << QStringLiteral("Brought %1 print templates in %2 up to this program's: %3")
                     .arg(u.updated.size())
                     .arg(folder, u.updated.join(QStringLiteral(", ")));
    for (const QString& f : u.kept)
        lines << QStringLiteral("Kept %1: it was changed in this folder, so the program's newer layout of it is not "
                                "used; delete the file to print with the program's own, or bring your changes into it")
                     .arg(QDir(folder).filePath(f));
    return lines;
}

} // namespace velto::print
