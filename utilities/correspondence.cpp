/*
 * Files letters, sheets and attachments under a category folder on disk and keeps a row for them
 * in FileCorres. A screen's form name, key and party are first turned into a context, which fixes
 * the category, the record a row belongs to and the addressee written into new files.
 * CorrespondenceFiles then lists, saves, modifies, opens and deletes within that context, leaving
 * the reason for a failure in m_error. Paths are built by correspondencePath, which refuses
 * unknown categories and places outside the folder, and files are written and removed through the
 * replaceable CorrespondenceDisk. Since disk and database cannot commit together, the order of the
 * steps in saving and deleting decides what is left after a failure.
 */
#include "utilities/correspondence.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/corresrule.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "core/print/printdoc.h"
#include "core/print/xlsxexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace velto::utilities {

namespace {

// How the record's key is formed: the leading digits of the screen's key, its trimmed text, or the
// constant "1".
enum class Key { Number, Text, One };
// Where the first lines of a new letter or sheet come from: the screen's own text, the bare
// salutation, the staff member's name, or a party's name and address read from its master table.
enum class Addr { Screen, Salutation, Employee, Customer, Vendor, Supplier };

// One screen's filing rules. The category is not stored here; it is derived from the form name by
// clsProd::corresCategory.
struct ContextRow {
    const char* form;
    Key key;
    bool partyNamed;    // NameId is written with the record's party
    bool matchesParty;  // the record's files match on NameId too
    Addr addressee;
    const char* master = nullptr;  // the master table whose record the key names (a master's own screen)
};

// The screens whose records take correspondence files, in the order they are tried.
const ContextRow ContextTable[] = {
    {"frmCustomer", Key::Number, false, false, Addr::Screen, "Customer"},
    {"frmSupplier", Key::Number, false, false, Addr::Screen, "Supplier"},
    {"frmVendor", Key::Number, false, false, Addr::Screen, "Vendor"},
    {"frmStores", Key::Number, false, false, Addr::Salutation, "Stores"},
    {"frmBanks", Key::Number, false, false, Addr::Salutation, "Banks"},
    {"frmMachine", Key::Number, false, false, Addr::Salutation, "Machine"},
    {"frmStaff", Key::Number, false, false, Addr::Employee, "staff"},
    {"frmItem", Key::Number, false, false, Addr::Salutation, "Item"},
    {"frmEstimation", Key::Number, true, false, Addr::Salutation},
    {"frmPurchasePO", Key::Number, false, false, Addr::Vendor},
    {"frmBrkDnMaint", Key::Number, false, false, Addr::Salutation},
    {"frmCalibrate", Key::Number, false, false, Addr::Salutation},
    {"frmProdnWOIssue", Key::Number, false, false, Addr::Salutation},
    {"frmProdnWOReturn", Key::Number, false, false, Addr::Salutation},
    {"frmSCNGen", Key::Number, false, false, Addr::Salutation},
    {"frmStaffLoan", Key::Number, false, false, Addr::Employee},
    {"frmMisc", Key::One, false, false, Addr::Salutation},
    {"frmPurchaseGRN", Key::Number, true, true, Addr::Vendor},
    {"frmInvoicePurch", Key::Text, true, true, Addr::Vendor},
    {"frmQuote", Key::Number, true, false, Addr::Customer},
    {"frmMfgPO", Key::Number, true, false, Addr::Customer},
    {"frmDC", Key::Number, true, false, Addr::Customer},
    {"frmInvoice", Key::Text, true, true, Addr::Customer},
    {"frmLabourPO", Key::Number, true, false, Addr::Customer},
    {"frmDCIncoming", Key::Number, true, false, Addr::Customer},
    {"frmDCOutgoing", Key::Number, true, false, Addr::Customer},
    {"frmInvoiceL", Key::Text, true, true, Addr::Customer},
    {"frmSubConPO", Key::Number, true, false, Addr::Supplier},
    {"frmDCSubConOut", Key::Number, true, false, Addr::Supplier},
    {"frmDCSubConIn", Key::Number, true, false, Addr::Supplier},
    {"frmInvoiceSC", Key::Text, true, true, Addr::Supplier},
    {"frmPayments", Key::Number, false, false, Addr::Salutation},
    {"frmReceipts", Key::Number, false, false, Addr::Salutation},
    {"frmBankTrans", Key::Number, false, false, Addr::Salutation},
    {"frmAdvAdjust", Key::Number, false, false, Addr::Salutation},
    {"frmInspection", Key::Number, false, false, Addr::Salutation},
    {"frmInspectionInde", Key::Number, false, false, Addr::Salutation},
    {"frmInspectionSC", Key::Number, false, false, Addr::Supplier},
    {"frmInspectionIn", Key::Number, false, false, Addr::Salutation},
    {"frmEnquiry", Key::Number, false, false, Addr::Salutation},
};

// Form names match without regard to case. Null means the screen has no row of its own, and its
// letters are then filed as general ones.
const ContextRow* contextRow(const QString& form)
{
    for (const ContextRow& r : ContextTable)
        if (form.compare(QLatin1String(r.form), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// A number box's value written plainly: its leading digits ("0" when it has none).
QString numberKey(const QString& text)
{
    // " 007" gives "7", "12/A" gives "12" and "ABC" gives "0". Going through a number drops
    // leading zeros and a plus sign, so the same number always yields the same key text.
    static const QRegularExpression lead(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch m = lead.match(text);
    return m.hasMatch() ? QString::number(m.captured(1).toLongLong()) : QStringLiteral("0");
}

QString lineFeeds(QString text)
{
    // Pairs are replaced first; the other way round, one CR LF would turn into two line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Ends in a blank without a line end, because partyAddressee puts the party's name straight after
// it.
const QString Salutation = QStringLiteral("To\nM/s. ");

QString partyAddressee(QSqlDatabase db, Addr kind, int partyId)
{
    // Any kind other than Customer and Vendor reads Supplier, so a new party kind needs its own
    // branch here as well as in the switch that calls this.
    const char* sql = kind == Addr::Customer   ? "SELECT CustName, CustAddr FROM Customer WHERE CustId = ?"
                      : kind == Addr::Vendor   ? "SELECT VendorName, VendorAddr FROM Vendor WHERE VendorCode = ?"
                                               : "SELECT SuppName, SuppAddr FROM Supplier WHERE SuppId = ?";
    // With no row for the party both stay empty, and the letter gets the salutation followed by an
    // empty line.
    QString name, address;
    Sql q(db);
    q.forEach(QLatin1String(sql), {partyId}, [&](const QSqlQuery& r) {
        name = r.value(0).toString().trimmed();
        address = lineFeeds(r.value(1).toString());
    });
    return Salutation + name + QLatin1Char('\n') + address;
}

QString corresRoot() { return QDir(ProgramFolder::corres()).absolutePath(); }

// Expects the folder as a cleaned absolute path without a trailing slash, as corresRoot gives it,
// because it is compared as the beginning of the path's text.
bool insideFolder(const QString& path, const QString& folder)
{
    // Resolves "." and ".." in the text before the comparison, so "Corres/A/../../x" is judged by
    // where it ends up. The slash added to the folder keeps a neighbour such as "CorresOld" from
    // matching "Corres".
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!clean.startsWith(folder + QLatin1Char('/')))
        return false;
    // A link inside the folder could still lead out of it: the file, and every folder
    // on the way to it that is on the disk (a category folder made a link before the
    // file exists), must lead to a place inside the folder.
    QString realFolder;
    // Climbs from the file towards the folder, testing the entries on the way. When none of them
    // is on the disk yet, the comparison of the text alone decides.
    for (QString p = clean; p.startsWith(folder + QLatin1Char('/')); p = QFileInfo(p).path()) {
        const QFileInfo fi(p);
        // A link whose target is gone does not "exist", yet it must not be skipped: its canonical
        // path is empty, and the test below refuses it.
        if (!fi.exists() && !fi.isSymLink())
            continue;
        // The folder itself may be reached through a link, so real paths are compared with its
        // real path. It is looked up once, at the first entry found on the disk.
        if (realFolder.isEmpty())
            realFolder = QFileInfo(folder).canonicalFilePath();
        const QString real = fi.canonicalFilePath();
        if (real.isEmpty() || realFolder.isEmpty() || !real.startsWith(realFolder + QLatin1Char('/')))
            return false;
    }
    return true;
}

QString rtfEscaped(const QString& line)
{
    QString out;
    for (const QChar c : line) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

// The stored numbers must agree with the values of CorresFileType, since saving writes
// int(d.type), and with the FileType conditions in RefreshCorrespondenceList.
CorresFileType fileType(int stored)
{
    return stored == 1 ? CorresFileType::Word : stored == 2 ? CorresFileType::Excel : CorresFileType::Other;
}

// Null means the built-in disk. The pointer is not owned, so whoever installs a disk keeps it
// alive until another one, or null, is installed.
CorrespondenceDisk* g_disk = nullptr;

} // namespace

// ---- context -------------------------------------------------------------------------------------

bool hasCorrespondenceContext(const QString& form) { return contextRow(form) != nullptr; }

// Also the list of folder names correspondencePath accepts, so a screen added to the table gets
// its category allowed at the same time.
QStringList correspondenceCategories()
{
    QStringList list{GeneralCategory};
    for (const ContextRow& r : ContextTable)
        list << clsProd::corresCategory(QLatin1String(r.form));
    return list;
}

bool correspondenceCountsParty(const QString& form) { return corresCountsParty(form); }

// The lookups here only read. A party or master that is not found leaves its text empty and does
// not stop the context from being made.
CorrespondenceContext SetCorrespondenceContext(QSqlDatabase db, const ScreenCorrespondence& screen)
{
    CorrespondenceContext c;
    c.form = screen.form;
    c.category = GeneralCategory;
    // The blank key is also what saving writes for a file that belongs to no record.
    c.key = QStringLiteral(" ");
    const ContextRow* row = screen.form.isEmpty() ? nullptr : contextRow(screen.form);
    if (!row) {
        // Another screen files like the general folder; with none the letter starts empty.
        c.addressee = screen.form.isEmpty() ? QString() : Salutation;
        return c;
    }
    // The table's spelling replaces the screen's, so the category does not depend on how the
    // caller wrote the form name.
    c.form = QLatin1String(row->form);
    c.category = clsProd::corresCategory(c.form);
    // A record not saved yet (no key from its screen) files under "0", whatever its
    // screen proposes: the proposal may be taken by another workstation first.
    if (row->key == Key::One)
        c.key = QStringLiteral("1");
    else if (row->key == Key::Number)
        c.key = numberKey(screen.key);
    else
        c.key = screen.key.trimmed().isEmpty() ? QStringLiteral("0") : screen.key.trimmed();
    c.nameIdNamed = true;
    // A party that is stored is not necessarily matched: frmQuote writes NameId but finds its
    // files by key alone, while frmInvoice needs both to agree.
    c.nameId = row->partyNamed ? screen.partyId : 0;
    if (row->master) {
        c.master = QLatin1String(row->master);
        // The record's name as its screen shows it, for a refusal that names it.
        if (const MasterDef* m = MasterReferences::master(c.master)) {
            Sql q(db);
            c.masterShown = q.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m->nameColumn, m->table, m->keyColumn),
                                     {c.key.toLongLong()})
                                .toString()
                                .trimmed();
        }
    }
    c.matchesParty = row->matchesParty;
    switch (row->addressee) {
    // The screen's text may carry CR LF line ends, while the letter and the sheet split at line
    // feeds only.
    case Addr::Screen: c.addressee = lineFeeds(screen.addressee); break;
    case Addr::Salutation: c.addressee = Salutation; break;
    case Addr::Employee: {
        // Here the record's key itself is looked up as StaffId, and the name goes under a plain
        // "To" without "M/s.".
        Sql q(db);
        const QString name = q.scalar(QStringLiteral("SELECT StaffName FROM Staff WHERE StaffId = ?"), {c.key.toInt()}).toString();
        c.addressee = QStringLiteral("To \n") + name;
        break;
    }
    // The party comes from the screen and not from c.nameId, which is 0 for screens such as
    // frmPurchasePO that address a party without storing it.
    case Addr::Customer:
    case Addr::Vendor:
    case Addr::Supplier: c.addressee = partyAddressee(db, row->addressee, screen.partyId); break;
    }
    return c;
}

// ---- paths -------------------------------------------------------------------------------------

bool isPlainFileName(const QString& name)
{
    // The name is later joined to a folder path, so it must be a single path component: separators
    // of both kinds, the colon and control characters are refused as well as the two names for
    // folders. Dots inside a name are allowed, as in "a..b.doc".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

// An empty result means refused, with the reason in why when the caller passed one. The category
// must be spelled exactly as in the list. Whether the file exists is not looked at, so the same
// call serves files still to be made.
QString correspondencePath(const QString& category, const QString& name, QString* why)
{
    QString reason;
    if (!correspondenceCategories().contains(category))
        reason = QStringLiteral("\"%1\" is not a category of correspondence files.").arg(category);
    else if (!isPlainFileName(name))
        reason = QStringLiteral("\"%1\" is not a plain file name.").arg(name);
    else {
        const QString root = corresRoot();
        const QString path = root + QLatin1Char('/') + category + QLatin1Char('/') + name;
        // Needed even after both names passed, because a category folder or a file on the disk can
        // be a link that leads elsewhere.
        if (insideFolder(path, root))
            return path;
        reason = QStringLiteral("The file \"%1\" lies outside the correspondence folder.").arg(name);
    }
    if (why)
        *why = reason;
    return QString();
}

// Compares without regard to case, so on a case-sensitive disk "offer.doc" still finds
// "Offer.Doc". realName then receives the spelling on the disk, which callers need to open or
// remove the file; it is left untouched when nothing is found.
bool CorrespondenceFileExists(const QString& category, const QString& name, QString* realName)
{
    if (correspondencePath(category, name).isEmpty())
        return false;
    const QDir dir(corresRoot() + QLatin1Char('/') + category);
    // Hidden and system entries count too, since they occupy the name just the same. A category
    // folder not yet made gives an empty list.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : files)
        if (f.compare(name, Qt::CaseInsensitive) == 0) {
            if (realName)
                *realName = f;
            return true;
        }
    return false;
}

QString withCorrespondenceExtension(const QString& name, CorresFileType type)
{
    // For a letter, "Offer" becomes "Offer.Doc" and "offer.DOC" stays, but "Plan.docx" becomes
    // "Plan.docx.Doc", because only the exact ending counts. Attachments keep their name.
    const QString ext = type == CorresFileType::Word ? QStringLiteral(".Doc") : type == CorresFileType::Excel ? QStringLiteral(".Xls") : QString();
    if (ext.isEmpty() || name.endsWith(ext, Qt::CaseInsensitive))
        return name;
    return name + ext;
}

CorresFileType typeOfFileName(const QString& name)
{
    // Looks anywhere in the name, so "plan.xlsx" is taken as Excel too. Excel is tested first and
    // wins when a name holds both.
    if (name.contains(QLatin1String(".XLS"), Qt::CaseInsensitive))
        return CorresFileType::Excel;
    if (name.contains(QLatin1String(".DOC"), Qt::CaseInsensitive))
        return CorresFileType::Word;
    return CorresFileType::Other;
}

// ---- the disk ----------------------------------------------------------------------------------

bool CorrespondenceDisk::makeFolder(const QString& path, QString* error)
{
    // mkpath also succeeds when the folder is already there, so this can be called before every
    // write.
    if (QDir().mkpath(path))
        return true;
    *error = QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(path));
    return false;
}

bool CorrespondenceDisk::createNew(const QString& path, const QByteArray& content, QString* error)
{
    QFile f(path);
    // NewOnly makes the test for an existing file and the creation one step, so a file another
    // workstation made since the earlier check is reported and not overwritten.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = f.exists() ? QStringLiteral("File Name Already Exist") : f.errorString();
        return false;
    }
    // The flush brings out errors such as a full disk while they can still be reported. The
    // partial file is removed, as it would otherwise block the name for the next attempt.
    if (f.write(content) != content.size() || !f.flush()) {
        *error = f.errorString();
        f.close();
        f.remove();
        return false;
    }
    return true;
}

bool CorrespondenceDisk::copyNew(const QString& from, const QString& to, QString* error)
{
    QFile src(from);
    // The isFile test turns away a folder, or an empty path from a draft without an attachment,
    // before the target is created.
    if (!QFileInfo(from).isFile() || !src.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file %1 could not be read.").arg(QDir::toNativeSeparators(from));
        return false;
    }
    QFile dst(to);
    if (!dst.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = dst.exists() ? QStringLiteral("File Name Already Exist") : dst.errorString();
        return false;
    }
    // Copies in blocks of 65536 bytes, so a large attachment is never held in memory whole. A read
    // or write error removes the part already copied.
    while (!src.atEnd()) {
        const QByteArray block = src.read(1 << 16);
        if (block.isEmpty() && src.error() != QFileDevice::NoError) {
            *error = src.errorString();
            dst.close();
            dst.remove();
            return false;
        }
        if (dst.write(block) != block.size()) {
            *error = dst.errorString();
            dst.close();
            dst.remove();
            return false;
        }
    }
    return true;
}

bool CorrespondenceDisk::remove(const QString& path, QString* error)
{
    QFile f(path);
    if (f.remove())
        return true;
    *error = f.errorString();
    return false;
}

// Asked for anew at each use, so an installed disk takes effect at once, also for
// CorrespondenceFiles objects that exist already.
CorrespondenceDisk& CorrespondenceDisk::instance()
{
    static CorrespondenceDisk disk;
    return g_disk ? *g_disk : disk;
}

void CorrespondenceDisk::install(CorrespondenceDisk* disk) { g_disk = disk; }

QByteArray correspondenceLetter(const QString& addressee)
{
    // \fs counts half points, so 24 sets 12-point type. Each addressee line becomes a paragraph of
    // its own; an empty addressee still gives one empty paragraph.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24\n");
    const QStringList lines = addressee.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        rtf += rtfEscaped(line) + QStringLiteral("\\par\n");
    rtf += QStringLiteral("}\n");
    // Loses nothing, because rtfEscaped has already turned everything beyond ASCII into codes.
    return rtf.toLatin1();
}

bool correspondenceSheet(const QString& addressee, QByteArray* content, QString* error)
{
    print::Workbook wb;
    print::Sheet& sheet = wb.addSheet(QStringLiteral("Sheet1"));
    const QStringList lines = addressee.isEmpty() ? QStringList() : addressee.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        sheet.setText(QStringLiteral("A%1").arg(i + 1), lines.at(i));
    // The workbook writer wants a path while the caller wants bytes, so the file takes a detour
    // through a temporary folder, which is deleted when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.xlsx"));
    if (!dir.isValid() || !print::saveXlsx(wb, path, error))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    *content = f.readAll();
    return true;
}

// ---- the files ---------------------------------------------------------------------------------

CorrespondenceFiles::CorrespondenceFiles(QSqlDatabase db, CorrespondenceContext context)
    : m_db(std::move(db)), m_ctx(std::move(context))
{
}

// Always returns false, so a method can record the message and leave in one statement. The cause
// goes on a second line when there is one.
bool CorrespondenceFiles::fail(const QString& what, const QString& error)
{
    m_error = what + (error.isEmpty() ? QString() : QStringLiteral("\n") + error);
    return false;
}

bool CorrespondenceFiles::canWrite()
{
    // The rule of the screens' labels: the menu command's value above 1.
    if (session().CorresEnabled)
        return true;
    return fail(QStringLiteral("You may only view and open correspondence files."));
}

bool CorrespondenceFiles::categories(QStringList* out)
{
    out->clear();
    // With a screen its own category is the single choice. Without one, the general category comes
    // first, followed by those that have at least one row.
    if (!m_ctx.noScreen()) {
        *out << m_ctx.category;
        return true;
    }
    *out << GeneralCategory;
    Sql sql(m_db);
    const bool ok = sql.forEach(QStringLiteral("SELECT DISTINCT TRIM(FileCat) FROM FileCorres WHERE TRIM(FileCat) <> ? "
                                               "ORDER BY 1"),
                                {GeneralCategory}, [&](const QSqlQuery& q) { *out << q.value(0).toString(); });
    return ok || fail(QStringLiteral("The categories could not be read."), sql.error());
}

// With a screen the filter is ignored, and onlyRecord narrows the category to the current record.
// Without one, onlyRecord is ignored and the filter names the category, a blank one meaning the
// general folder.
bool CorrespondenceFiles::RefreshCorrespondenceList(bool onlyRecord, const QString& filter, QList<CorrespondenceEntry>* out)
{
    out->clear();
    Sql sql(m_db);
    if (m_ctx.noScreen() && (filter.trimmed().isEmpty() || filter.trimmed().compare(GeneralCategory, Qt::CaseInsensitive) == 0)) {
        // The general folder as it is on disk: files copied in by hand are listed
        // too, with empty brackets until they get a row.
        const QDir dir(corresRoot() + QLatin1Char('/') + GeneralCategory);
        const QStringList files = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : files) {
            // Some file systems allow names with a colon or a backslash. They are left out because
            // correspondencePath would refuse to open them.
            if (!isPlainFileName(name))
                continue;
            CorrespondenceEntry e;
            e.fileName = name;
            e.category = GeneralCategory;
            QString subject;
            // For names ending in .xls or .doc the row must have the matching type as well, so a
            // row of another type with the same name does not lend its subject. "offer.docx" has
            // neither ending and matches by name alone.
            QString typeCondition;
            if (name.endsWith(QLatin1String(".XLS"), Qt::CaseInsensitive))
                typeCondition = QStringLiteral(" AND FileType = 2");
            else if (name.endsWith(QLatin1String(".DOC"), Qt::CaseInsensitive))
                typeCondition = QStringLiteral(" AND FileType = 1");
            // One query runs for each file. When several rows carry the same name, the one with
            // the lowest FileId is taken.
            if (!sql.forEach(QStringLiteral("SELECT FileId, FileSubject FROM FileCorres WHERE TRIM(FileCat) = ? "
                                            "AND TRIM(FileName) = ? COLLATE NOCASE")
                                 + typeCondition + QStringLiteral(" ORDER BY FileId LIMIT 1"),
                             {GeneralCategory, name}, [&](const QSqlQuery& q) {
                                 e.fileId = q.value(0).toInt();
                                 subject = q.value(1).toString();
                             }))
                return fail(QStringLiteral("The files could not be listed."), sql.error());
            // Only the shown text is in capitals; fileName keeps the disk's spelling. "offer.doc"
            // with the subject "Price" shows as "OFFER.DOC(Price)".
            e.text = name.toUpper() + QLatin1Char('(') + subject + QLatin1Char(')');
            out->append(e);
        }
        return true;
    }
    // The question marks are filled by position, so a condition and its parameter must be added
    // together and in the same order.
    QString where = QStringLiteral("TRIM(FileCat) = ?");
    QVariantList params;
    if (m_ctx.noScreen()) {
        params << filter.trimmed();
    } else {
        params << m_ctx.category;
        if (onlyRecord) {
            where += QStringLiteral(" AND TRIM(FileKey) = ?");
            params << m_ctx.key.trimmed();
            // For screens that match the party, the same key under another party is another
            // record.
            if (m_ctx.matchesParty) {
                where += QStringLiteral(" AND NameId = ?");
                params << m_ctx.nameId;
            }
        }
    }
    const bool ok = sql.forEach(QStringLiteral("SELECT FileId, FileName, FileSubject, FileCat FROM FileCorres WHERE ") + where
                                    + QStringLiteral(" ORDER BY FileId"),
                                params, [&](const QSqlQuery& q) {
                                    // These entries come from the rows alone, so a file that is
                                    // gone from the disk is still listed.
                                    CorrespondenceEntry e;
                                    e.fileId = q.value(0).toInt();
                                    e.fileName = q.value(1).toString().trimmed();
                                    e.category = q.value(3).toString().trimmed();
                                    e.text = e.fileName + QLatin1Char('(') + q.value(2).toString().trimmed() + QLatin1Char(')');
                                    out->append(e);
                                });
    return ok || fail(QStringLiteral("The files could not be listed."), sql.error());
}

// Unlike the list, this never narrows to the current record: with a screen it gives the ids of the
// whole category, without one those of the whole table, in ascending order.
bool CorrespondenceFiles::browseIds(QList<int>* out)
{
    out->clear();
    Sql sql(m_db);
    const bool ok = m_ctx.noScreen()
                        ? sql.forEach(QStringLiteral("SELECT FileId FROM FileCorres ORDER BY FileId"), {},
                                      [&](const QSqlQuery& q) { out->append(q.value(0).toInt()); })
                        : sql.forEach(QStringLiteral("SELECT FileId FROM FileCorres WHERE TRIM(FileCat) = ? ORDER BY FileId"),
                                      {m_ctx.category}, [&](const QSqlQuery& q) { out->append(q.value(0).toInt()); });
    return ok || fail(QStringLiteral("The files could not be read."), sql.error());
}

bool CorrespondenceFiles::readRow(int fileId, CorrespondenceRow* out)
{
    *out = CorrespondenceRow();
    Sql sql(m_db);
    // Tells a row that does not exist from a query that failed; each has its own message.
    bool found = false;
    if (!sql.forEach(QStringLiteral("SELECT FileId, FileName, FileCat, FileKey, NameId, FileSubject, FileType FROM FileCorres "
                                    "WHERE FileId = ?"),
                     {fileId}, [&](const QSqlQuery& q) {
                         found = true;
                         out->fileId = q.value(0).toInt();
                         out->fileName = q.value(1).toString().trimmed();
                         out->category = q.value(2).toString().trimmed();
                         out->key = q.value(3).toString();
                         out->nameId = q.value(4).toInt();
                         out->subject = q.value(5).toString().trimmed();
                         out->type = fileType(q.value(6).toInt());
                     }))
        return fail(QStringLiteral("The file's row could not be read."), sql.error());
    return found || fail(QStringLiteral("The file's row is gone: another workstation deleted it."));
}

// Returns the text for the user, or an empty string when the draft may go on. The name is tested
// with its extension added, because that is the name used on the disk.
QString CorrespondenceFiles::ValidateCorrespondenceFile(const CorrespondenceDraft& d, bool isNew)
{
    const QString name = d.fileName.trimmed();
    if (name.isEmpty())
        return d.type == CorresFileType::Other ? QStringLiteral("Please Select a File Name from the Dialog!!! (press Ok to see fileList) ")
                                               : QStringLiteral("Please Enter a File Name");
    const QString full = withCorrespondenceExtension(name, d.type);
    QString why;
    if (correspondencePath(d.category, full, &why).isEmpty())
        return why;
    // An early answer for the user; the file may still appear afterwards, which creating it as new
    // only then catches. A change to an existing entry skips this, since its file is expected to
    // be there.
    if (isNew && CorrespondenceFileExists(d.category, full))
        return QStringLiteral("File Name Already Exist");
    return QString();
}

// The path must already have come from correspondencePath and its folder must exist; both callers
// see to that. A letter or sheet is generated from the context's addressee, and any other type is
// copied from the draft's attachment path.
bool CorrespondenceFiles::makeFile(const QString& path, const CorrespondenceDraft& d)
{
    CorrespondenceDisk& disk = CorrespondenceDisk::instance();
    QString error;
    QByteArray content;
    switch (d.type) {
    case CorresFileType::Word: content = correspondenceLetter(m_ctx.addressee); break;
    case CorresFileType::Excel:
        if (!correspondenceSheet(m_ctx.addressee, &content, &error))
            return fail(QStringLiteral("The sheet could not be made."), error);
        break;
    case CorresFileType::Other:
        // The text "File Name Already Exist" serves as an error code here and for createNew below.
        // If its wording changes in the disk methods, it must change in these comparisons too, or
        // the user sees the general message.
        if (!disk.copyNew(d.attachPath.trimmed(), path, &error))
            return fail(error == QLatin1String("File Name Already Exist") ? error : QStringLiteral("Operational Error!!!"),
                        error == QLatin1String("File Name Already Exist") ? QString() : error);
        return true;
    }
    if (!disk.createNew(path, content, &error))
        return fail(error == QLatin1String("File Name Already Exist") ? error : QStringLiteral("The file could not be made."),
                    error == QLatin1String("File Name Already Exist") ? QString() : error);
    return true;
}

// Has nothing to check when the row will not belong to the screen's record or the screen is not a
// master's own. Both callers run it with their transaction open, before they write the row.
bool CorrespondenceFiles::masterStillThere(bool ownRecord, const QString& failure)
{
    if (!ownRecord || m_ctx.master.isEmpty())
        return true;
    const DocOutcome o = refuseMissingMasters(m_db, {NamedMaster{m_ctx.master, m_ctx.key.toLongLong(), m_ctx.masterShown}});
    if (o.ok())
        return true;
    // Separates a refusal meant for the user, whose text is shown alone, from a failed check,
    // whose text goes below the caller's own message.
    m_refused = o.refusedToUser();
    return m_refused ? fail(o.text) : fail(failure, o.text);
}

// Returns the new row's FileId, or 0 with the reason in m_error. The steps run from rights and
// validation through folder and file to the row, so the cheap refusals come before anything
// touches the disk.
int CorrespondenceFiles::SaveCorrespondence(const CorrespondenceDraft& d)
{
    m_error.clear();
    m_refused = false;
    if (!canWrite())
        return 0;
    if (const QString refusal = ValidateCorrespondenceFile(d, true); !refusal.isEmpty()) {
        fail(refusal);
        return 0;
    }
    // Validation worked on its own copy of the name, so the extension has to be added again for
    // the path and for the row.
    const QString name = withCorrespondenceExtension(d.fileName.trimmed(), d.type);
    // With no screen every new file goes to the general folder; with one, to the box's
    // category, and the record's key and party only while that is the context's.
    const QString category = m_ctx.noScreen() ? GeneralCategory : d.category.trimmed().left(45);
    const QString path = correspondencePath(category, name, &m_error);
    if (path.isEmpty())
        return 0;
    QString error;
    if (!CorrespondenceDisk::instance().makeFolder(QFileInfo(path).absolutePath(), &error)) {
        fail(QStringLiteral("Nothing was saved."), error);
        return 0;
    }
    if (!makeFile(path, d)) {
        m_error = QStringLiteral("Nothing was saved: ") + m_error;
        return 0;
    }
    // When false, the row is written with the blank key and NameId 0: a file saved from a
    // customer's screen under the general category does not belong to that customer.
    const bool ownRecord = !m_ctx.noScreen() && category.compare(m_ctx.category, Qt::CaseInsensitive) == 0;
    Tx tx(m_db);
    Sql sql(m_db);
    // The file is made before the transaction, so that copying a large attachment
    // never holds the write lock; a save refused or failed inside it removes the file.
    if (tx.ok() && !masterStillThere(ownRecord, QStringLiteral("Nothing was saved."))) {
        tx.rollback();
        CorrespondenceDisk::instance().remove(path, &error);
        return 0;
    }
    // The short circuit keeps the insert from running when the transaction did not start; the
    // block below then reports the transaction's error.
    const bool written = tx.ok()
                         && sql.exec(QStringLiteral("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
                                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                                     {name, category, ownRecord ? m_ctx.key : QStringLiteral(" "),
                                      ownRecord && m_ctx.nameIdNamed ? m_ctx.nameId : 0, d.subject.trimmed(), int(d.type)});
    // Must be read on the same connection and before any other insert, as SQLite keeps the last
    // row id per connection.
    const QVariant id = written ? sql.scalar(QStringLiteral("SELECT last_insert_rowid()")) : QVariant();
    // The three ways to fail share one clean-up: undo the row, then remove the file, so that
    // neither is left without the other when both steps succeed.
    if (!written || !id.isValid() || !tx.commit()) {
        const QString why = !tx.ok() ? tx.error() : sql.failed() ? sql.error() : tx.error();
        tx.rollback();
        CorrespondenceDisk::instance().remove(path, &error);  // the file made a moment ago goes with it
        fail(QStringLiteral("Nothing was saved."), why);
        return 0;
    }
    return id.toInt();
}

// Changes only the row; the file on the disk is neither renamed nor moved. Returns the row's id,
// which is a new one when the file had no row yet, or 0 on failure.
int CorrespondenceFiles::ModifyCorrespondence(const CorrespondenceDraft& d)
{
    m_error.clear();
    m_refused = false;
    if (!canWrite())
        return 0;
    if (const QString refusal = ValidateCorrespondenceFile(d, false); !refusal.isEmpty()) {
        fail(refusal);
        return 0;
    }
    const QString category = d.category.trimmed().left(45);
    // Decides whether the row is tied to the record on screen; otherwise an existing row has only
    // its subject changed and keeps its category, key and party.
    const bool ownRecord = !m_ctx.noScreen() && category.compare(m_ctx.category, Qt::CaseInsensitive) == 0;
    Tx tx(m_db);
    Sql sql(m_db);
    if (!tx.ok()) {
        fail(QStringLiteral("The file was not modified."), tx.error());
        return 0;
    }
    if (!masterStillThere(ownRecord, QStringLiteral("The file was not modified.")))
        return 0;
    int id = d.fileId;
    bool ok;
    if (id > 0) {
        // With no screen the row keeps its record; with the record's own category the
        // row goes to the record shown.
        ok = ownRecord ? sql.exec(QStringLiteral("UPDATE FileCorres SET FileSubject = ?, FileCat = ?, FileKey = ?, NameId = ? "
                                                 "WHERE FileId = ?"),
                                  {d.subject.trimmed(), category, m_ctx.key, m_ctx.nameIdNamed ? m_ctx.nameId : 0, id})
                       : sql.exec(QStringLiteral("UPDATE FileCorres SET FileSubject = ? WHERE FileId = ?"), {d.subject.trimmed(), id});
        // An update that matches no row is not an SQL error, so the count is the only sign that
        // the row is gone.
        if (ok && sql.rowsAffected() != 1) {
            fail(QStringLiteral("The file was not modified: another workstation deleted its row."));
            return 0;
        }
    } else {
        // A file of the general folder copied in by hand gets its row.
        const QString name = d.fileName.trimmed();
        ok = sql.exec(QStringLiteral("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {name, category, ownRecord ? m_ctx.key : QStringLiteral(" "), ownRecord && m_ctx.nameIdNamed ? m_ctx.nameId : 0,
                       d.subject.trimmed(), int(d.type)});
        if (ok)
            id = sql.scalar(QStringLiteral("SELECT last_insert_rowid()")).toInt();
    }
    if (!ok || !tx.commit()) {
        fail(QStringLiteral("The file was not modified."), sql.failed() ? sql.error() : tx.error());
        return 0;
    }
    return id;
}

// On success path names a file that exists under exactly that spelling, made just now if need be.
// On failure m_error holds the reason.
bool CorrespondenceFiles::prepareToOpen(const QString& category, const QString& fileName, CorresFileType type, QString* path)
{
    m_error.clear();
    *path = correspondencePath(category, fileName, &m_error);
    if (path->isEmpty())
        return false;
    QString real;
    // The spelling on the disk may differ from the row's, and it is a different path on a
    // case-sensitive disk. It therefore goes through correspondencePath again, which also tests it
    // for links.
    if (CorrespondenceFileExists(category, fileName, &real)) {
        *path = correspondencePath(category, real, &m_error);
        return !path->isEmpty();
    }
    // Only a user who may write gets a missing letter or sheet made again; for one
    // who may only view it is missing like any other file.
    if (type == CorresFileType::Other || !session().CorresEnabled)
        return fail(QStringLiteral("This file does not exists ! "));
    // A letter or sheet gone from the disk is made again, empty but for its header.
    CorrespondenceDraft d;
    // The type is all makeFile needs for a letter or a sheet; the attachment path is read for
    // other types, and those have already returned above.
    d.type = type;
    QString error;
    if (!CorrespondenceDisk::instance().makeFolder(QFileInfo(*path).absolutePath(), &error))
        return fail(QStringLiteral("The file could not be made."), error);
    return makeFile(*path, d);
}

// Handles a row with its file, a row whose file is already gone, and a file without a row, which
// is marked by a fileId of 0 or less.
bool CorrespondenceFiles::DeleteCorrespondence(int fileId, const QString& category, const QString& fileName)
{
    m_error.clear();
    if (!canWrite())
        return false;
    QString path, real;
    const bool present = CorrespondenceFileExists(category, fileName, &real);
    // The path is built from the spelling found on the disk, as the row's own could miss the file
    // where case matters.
    if (present) {
        path = correspondencePath(category, real, &m_error);
        if (path.isEmpty())
            return false;
    } else if (correspondencePath(category, fileName, &m_error).isEmpty() && fileId <= 0) {
        // A name that gives no allowed path is refused only when there is no row. With a row the
        // work goes on, so that an entry with an unusable name can still be removed.
        return false;
    }
    Tx tx(m_db);
    Sql sql(m_db);
    if (!tx.ok())
        return fail(QStringLiteral("The file was not deleted."), tx.error());
    // A row another workstation has already deleted is no error here: the statement matches
    // nothing, and the file is still removed.
    if (fileId > 0 && !sql.exec(QStringLiteral("DELETE FROM FileCorres WHERE FileId = ?"), {fileId}))
        return fail(QStringLiteral("The file was not deleted."), sql.error());
    // The file goes inside the transaction: when the disk refuses, the row stays.
    QString error;
    if (present && !CorrespondenceDisk::instance().remove(path, &error)) {
        tx.rollback();
        return fail(QStringLiteral("The file was not deleted."), error);
    }
    // By now the file is gone and cannot be brought back, so the message speaks of the row alone.
    // Deleting the entry again then takes the path for an absent file and removes just the row.
    if (!tx.commit())
        return fail(QStringLiteral("The row of the deleted file was not removed."), tx.error());
    return true;
}

} // namespace velto::utilities
