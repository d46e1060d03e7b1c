#pragma once
// Correspondence files: letters, sheets and attached files kept on disk under the
// program folder's Corres/<category>/, each described by one FileCorres row, filed
// against one record of a data screen or in the general folder.
//
// The context (which category, record key and party a file belongs to, and whom a
// new letter is addressed to) comes from the screen that is active when the window
// opens; SetCorrespondenceContext() builds it from that screen's raw values.
//
// Files are outside input: a file name is a plain name (no folder part, no "." or
// "..", no control characters), a category is one of the known ones, and every path
// made, copied, opened or removed must lie inside Corres/. A new file is made
// exclusively (never over another one), and its row is written afterwards in one
// transaction; when either fails neither is left.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace velto::utilities {

inline const QString GeneralCategory = QStringLiteral("_GENERAL_");

enum class CorresFileType { Word = 1, Excel = 2, Other = 100 };

// ---- the context ---------------------------------------------------------------------------

// What the active screen gives: its form name and raw values (empty form: no screen).
struct ScreenCorrespondence {
    QString form;
    QString key;        // as the screen shows it; empty for a record not saved yet
    int partyId = 0;    // the record's party (the chosen entry), 0 when none
    QString addressee;  // the screen's own addressee text, for the party masters
};

struct CorrespondenceContext {
    QString form;          // empty when no screen is active
    QString category;      // FileCat; GeneralCategory outside the table
    QString key;           // FileKey of the current record's files (" " for general files)
    int nameId = 0;        // NameId written when nameIdNamed
    bool nameIdNamed = false;
    bool matchesParty = false;  // the record's files also match on NameId
    QString addressee;     // the first lines of a new letter or sheet
    // A master's own screen: the master's table and its name as the record showed it
    // when the window opened. A file filed under the record names that master by its
    // key, so the save refuses it when another workstation deleted the master meanwhile.
    QString master;
    QString masterShown;
    bool noScreen() const { return form.isEmpty(); }
    bool general() const { return category == GeneralCategory; }
};

// The context of a screen; db serves the addresses and employees' names, read by id.
CorrespondenceContext SetCorrespondenceContext(QSqlDatabase db, const ScreenCorrespondence& screen);
// True for the form names of the context table (compared ignoring case).
bool hasCorrespondenceContext(const QString& form);
// Every category of the context table, and the general one.
QStringList correspondenceCategories();
// Whether a screen's label counts its record's files by party as well (the four invoice screens).
bool correspondenceCountsParty(const QString& form);

// ---- paths -----------------------------------------------------------------------------------

// A plain file name: no folder part, not "." or "..", no control characters.
bool isPlainFileName(const QString& name);
// Corres/<category>/<name>, or an empty string (and the reason) when the category is
// not a known one, the name is not plain, or the path would leave Corres/.
QString correspondencePath(const QString& category, const QString& name, QString* why = nullptr);
// A file of that name (ignoring letter case) in the category's folder; its real name in *realName.
bool CorrespondenceFileExists(const QString& category, const QString& name, QString* realName = nullptr);
// The name with ".Doc" or ".Xls" added unless it ends so already (ignoring case).
QString withCorrespondenceExtension(const QString& name, CorresFileType type);
// The type a name's extension suggests (".XLS" Excel, ".DOC" Word, else other).
CorresFileType typeOfFileName(const QString& name);

// The file layer: every file made, copied or removed goes through it, so tests can
// make a step fail. The program's own works on the disk.
class CorrespondenceDisk {
public:
    virtual ~CorrespondenceDisk() = default;
    virtual bool makeFolder(const QString& path, QString* error);
    // Writes a new file; refuses when a file of the path exists.
    virtual bool createNew(const QString& path, const QByteArray& content, QString* error);
    // Copies a file to a new path; refuses when a file of the path exists.
    virtual bool copyNew(const QString& from, const QString& to, QString* error);
    virtual bool remove(const QString& path, QString* error);
    static CorrespondenceDisk& instance();
    // Tests install their own; nullptr returns to the disk.
    static void install(CorrespondenceDisk* disk);
};

// The first lines of a new file: an RTF letter or an .xlsx sheet with one line per
// cell of column A.
QByteArray correspondenceLetter(const QString& addressee);
bool correspondenceSheet(const QString& addressee, QByteArray* content, QString* error);

// ---- rows and lists --------------------------------------------------------------------------

struct CorrespondenceRow {
    int fileId = 0;
    QString fileName;
    QString category;
    QString key;
    int nameId = 0;
    QString subject;
    CorresFileType type = CorresFileType::Other;
};

struct CorrespondenceEntry {
    QString text;      // "name(subject)"
    QString fileName;  // the real name on disk or in the row
    QString category;
    int fileId = 0;    // 0 for a general-folder file without a row
};

// What the window's New, Save, Modify and Delete work with.
struct CorrespondenceDraft {
    int fileId = 0;        // 0 for a new file (or a general file without a row)
    QString fileName;      // as in the name box, trimmed by the save
    QString category;      // the category box
    QString subject;
    CorresFileType type = CorresFileType::Word;
    QString attachPath;    // Others: the file chosen for attaching
};

class CorrespondenceFiles {
public:
    CorrespondenceFiles(QSqlDatabase db, CorrespondenceContext context);

    const CorrespondenceContext& context() const { return m_ctx; }
    QString error() const { return m_error; }
    // The last Save or Modify was refused for the user (the record's master is gone),
    // not failed: error() is the refusal's text and nothing was written.
    bool refused() const { return m_refused; }

    // The list: the general folder (no screen, filter general or empty), the rows of
    // the filter's category (no screen), the current record's rows (onlyRecord) or
    // the category's rows.
    bool RefreshCorrespondenceList(bool onlyRecord, const QString& filter, QList<CorrespondenceEntry>* out);
    // The categories of the boxes: with no screen the general one first, then every
    // other category the table holds; else the context's category alone.
    bool categories(QStringList* out);
    // The browse set: the rows of the context's category, or every row with no screen.
    bool browseIds(QList<int>* out);
    bool readRow(int fileId, CorrespondenceRow* out);

    // The checks before Save (isNew) and Modify; empty when the file may be saved.
    QString ValidateCorrespondenceFile(const CorrespondenceDraft& d, bool isNew);
    // Makes the new file and writes its row; returns the new FileId, 0 after a failure
    // (then neither file nor row is left).
    int SaveCorrespondence(const CorrespondenceDraft& d);
    // Rewrites the shown row (or gives a general-folder file its row); returns its FileId.
    int ModifyCorrespondence(const CorrespondenceDraft& d);
    // The file of a row made again with the header when it is a letter or a sheet and
    // missing; false for another missing file. *path gets its path.
    bool prepareToOpen(const QString& category, const QString& fileName, CorresFileType type, QString* path);
    // Removes the row and its file together; a file that cannot be removed keeps its row.
    bool DeleteCorrespondence(int fileId, const QString& category, const QString& fileName);

private:
    bool fail(const QString& what, const QString& error = QString());
    bool canWrite();
    bool makeFile(const QString& path, const CorrespondenceDraft& d);
    // Inside the write's transaction: false (refused) when the file goes under the
    // record of a master that no longer exists, or (failed) when that cannot be read.
    bool masterStillThere(bool ownRecord, const QString& failure);

    QSqlDatabase m_db;
    CorrespondenceContext m_ctx;
    QString m_error;
    bool m_refused = false;
};

} // namespace velto::utilities
