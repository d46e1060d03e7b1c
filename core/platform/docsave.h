#pragma once
// The write of one document (a header row, its line rows and its postings) as one
// transaction: nothing of a document is ever half written or half posted.
//
// A document's domain class implements DocumentWrite; saveDocument and
// deleteDocument run its steps in this order inside one write transaction:
//
//   save:    key (new: taken here)   check   header   [modify: undo]   lines   post
//   delete:  checkDelete   undo   deleteHeader (the key is retired)
//
// undo gives back the document's postings as saved (issues reversed, receipts
// removed) and deletes its line rows; post posts them again from the lines being
// saved. A step that refuses (Refused: a duplicate number, lots drawn meanwhile,
// stock another workstation took) or fails rolls the whole of it back. The caller
// tells the user after the transaction has ended: no message box is ever open
// while the write lock is held.
//
// The screen's own checks of the typed values run before its question; checks that
// another workstation could change (numbers, stock, drawn lots) run again in check
// or in the postings, under the write lock.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace velto {

struct DocOutcome {
    enum class Status { Done, Refused, Failed };
    Status status = Status::Failed;
    int key = 0;          // Done: the document's key
    QString text;         // Refused: the message for the user; Failed: the reason, for the log
    int line = -1;        // a refusal about one line: its index in the document's lines
    QString field;        // a refusal about a header field: the field's name ("number", "store", ...)
    bool gone = false;    // refused because another workstation deleted the document

    static DocOutcome done(int key = 0)
    {
        DocOutcome o;
        o.status = Status::Done;
        o.key = key;
        return o;
    }
    static DocOutcome refused(const QString& text, int line = -1, const QString& field = QString())
    {
        DocOutcome o;
        o.status = Status::Refused;
        o.text = text;
        o.line = line;
        o.field = field;
        return o;
    }
    // A Modify or Delete of a document that another workstation has deleted meanwhile.
    static DocOutcome deletedElsewhere(int key)
    {
        DocOutcome o = refused(deletedElsewhereText());
        o.key = key;
        o.gone = true;
        return o;
    }
    static QString deletedElsewhereText()
    {
        return QStringLiteral("This document has just been deleted at another workstation; nothing was saved. "
                              "The list now shows the documents as they are.");
    }
    static DocOutcome failed(const QString& reason)
    {
        DocOutcome o;
        o.status = Status::Failed;
        o.text = reason;
        return o;
    }
    bool ok() const { return status == Status::Done; }
    bool refusedToUser() const { return status == Status::Refused; }
};

class DocumentWrite {
public:
    virtual ~DocumentWrite() = default;

    // The header table and its key column; a new key is taken from them.
    virtual QString table() const = 0;
    virtual QString keyColumn() const = 0;
    // A key the user typed for a new document (where the screen lets him); 0: the
    // next key is taken. A typed key that a row holds already refuses the save.
    virtual int typedKey() const { return 0; }

    // Under the write lock, before anything is written: what another workstation
    // could have changed since the screen's own checks.
    virtual DocOutcome check(const QSqlDatabase& db, int key, bool adding) { return DocOutcome::done(key); }
    // Inserts the header row (adding) or rewrites it; a rewrite that finds no row
    // fails (the document was deleted elsewhere). Link columns are left to the postings.
    virtual DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) = 0;
    // Gives back the postings of the document as saved and deletes its line rows.
    virtual DocOutcome undo(const QSqlDatabase& db, int key) = 0;
    virtual DocOutcome writeLines(const QSqlDatabase& db, int key) = 0;
    virtual DocOutcome post(const QSqlDatabase& db, int key, bool adding) = 0;

    // Modify and Delete, before any step: the document's row is still there; a row
    // another workstation deleted refuses with DocOutcome::deletedElsewhere. A
    // document written onto another document's row overrides it.
    virtual DocOutcome stillThere(const QSqlDatabase& db, int key);

    // Delete: the refusals under the write lock (before undo), and the header row.
    virtual DocOutcome checkDelete(const QSqlDatabase& db, int key) { return DocOutcome::done(key); }
    virtual DocOutcome deleteHeader(const QSqlDatabase& db, int key);
};

// Adding: the key is taken inside the transaction (takeNewKey) and returned in the
// outcome; otherwise `key` is the document's own, and a document whose header row is
// gone (deleted at another workstation) is refused with DocOutcome::deletedElsewhere
// before any step runs.
DocOutcome saveDocument(QSqlDatabase db, DocumentWrite& doc, bool adding, int key);
DocOutcome deleteDocument(QSqlDatabase db, DocumentWrite& doc, int key);

// Small statement helpers for the writers: bound values, a reason on failure.
namespace docsql {
// Runs a statement; false with *why on failure. *rows (when given) gets the rows changed.
// A value that is not a finite number (an invalid decimal gives NaN) is never written:
// the database would store it as NULL, so the statement is refused unrun.
bool exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values, QString* why, int* rows = nullptr);
// First column of the first row; an invalid QVariant when there is no row, nullopt-like
// failure reported through *ok = false.
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool* ok);
} // namespace docsql

} // namespace velto
