// Correspondence files over a temporary program folder: the context of each kind of
// screen, the four lists, Save of the three kinds with their checks, the new files'
// first lines, Modify and Delete with the file layer failing, the paths that must
// stay inside Corres/, and the right to write.
#include "core/platform/appstate.h"
#include "core/print/workbookreader.h"
#include "mastersfixture.h"
#include "utilities/correspondence.h"
#include "fixtureend.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace velto;
using namespace velto::utilities;
using namespace velto::test;

namespace {

// A disk whose steps can be made to fail.
class FailingDisk : public CorrespondenceDisk {
public:
    // The object puts itself in force on construction and takes itself out with nullptr on
    // destruction, so a local one in a test replaces the disk until the test ends and no pointer
    // to the dead object stays installed.
    FailingDisk() { install(this); }
    ~FailingDisk() override { install(nullptr); }
    // Off at first, so a newly installed disk acts like its base. A test may flip it between two
    // calls on the same object, as attachModifyDelete does to fail one Delete and let the next one
    // through.
    bool failRemove = false;
    bool remove(const QString& path, QString* error) override
    {
        // The refusal comes before the base class is reached, so the file is still on the disk
        // afterwards and the test can check that both file and row were kept. The caller finds
        // part of this text in the error of CorrespondenceFiles.
        if (failRemove) {
            *error = QStringLiteral("The file is open in another program.");
            return false;
        }
        return CorrespondenceDisk::remove(path, error);
    }
};

} // namespace

// Qt Test calls init and cleanup around each test function and around each row of its data, so
// every row starts with a new fixture and an empty FileCorres table.
class tst_Correspondence : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;
    // One folder for the whole run, unlike the fixture, so files left by one test are still there
    // in the next. linkedCategoryFolder checks that New.Doc and Old.Doc are absent from it,
    // therefore no other test may create those names here.
    QTemporaryDir outside;

    QString folder(const QString& category) const { return ProgramFolder::corres() + "/" + category; }
    // Puts a file on the disk without any row in FileCorres, as if it had been copied in by hand.
    // A failed QVERIFY returns from this helper alone: the failure is recorded, but the calling
    // test runs on.
    void putFile(const QString& category, const QString& name, const QByteArray& content = "x")
    {
        QDir().mkpath(folder(category));
        QFile file(folder(category) + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Writes the row with plain SQL and makes no file, so a test can plant what Save would refuse,
    // such as the names in pathRefusals. The id returned is the highest one, which is the new
    // row's as long as nothing else inserts between the two statements.
    int row(const QString& name, const QString& cat, const QString& key, int nameId, const QString& subject, int type)
    {
        f->exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) VALUES (?, ?, ?, ?, ?, ?)",
                {name, cat, key, nameId, subject, type});
        return f->scalar("SELECT MAX(FileId) FROM FileCorres").toInt();
    }
    // Works out the context from the screen's raw values once and hands it to the new object. A
    // test that needs another record or party therefore builds another object; files({}) stands
    // for no screen at all.
    CorrespondenceFiles files(const ScreenCorrespondence& s)
    {
        QSqlDatabase db = f->open();
        return CorrespondenceFiles(db, SetCorrespondenceContext(db, s));
    }
    static QStringList texts(const QList<CorrespondenceEntry>& list)
    {
        QStringList t;
        for (const CorrespondenceEntry& e : list)
            t << e.text;
        return t;
    }
    // Makes a source file for attaching and returns its full path. The file is closed when the
    // function returns, so its bytes are on the disk before Save reads them, and a name used again
    // is overwritten.
    QString attachable(const QString& name, const QByteArray& content)
    {
        const QString path = outside.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

private slots:
    void init()
    {
        f = std::make_unique<MastersFixture>();
        // The session is shared by the tests and viewOnly turns this right off, so it is set again
        // before each one.
        session().CorresEnabled = true;
        // The addresses are stored with \r\n between their lines, while the contexts expected
        // below have a bare \n, so the tests also cover the change of line ending.
        f->exec("UPDATE Customer SET CustAddr = ? WHERE CustId = 1", {"12 Peenya Road\r\nBangalore 560058"});
        f->exec("UPDATE Supplier SET SuppAddr = ? WHERE SuppId = 2", {"Plot 4\r\nHosur"});
        f->exec("UPDATE Vendor SET VendorAddr = ? WHERE VendorCode = 1", {"Market Road"});
    }
    void cleanup() { test::endFixture(f); }

    // The context of each kind of screen from its raw values.
    void context_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("party");
        // The addressee the screen passes itself. It is empty in all rows but the first, where the
        // lines are looked up from the key or the party instead.
        QTest::addColumn<QString>("screenAddressee");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("fileKey");
        QTest::addColumn<int>("nameId");
        QTest::addColumn<bool>("matchesParty");
        QTest::addColumn<QString>("addressee");
        // Customer 1 as a letter's opening: "To", then "M/s. " with the name, then the address
        // from init split at its line break into two lines.
        const QString acme = "To\nM/s. Acme Engineering\n12 Peenya Road\nBangalore 560058";
        // The text given by the screen wins over a lookup and has its \r\n reduced to \n.
        QTest::newRow("customer master") << "frmCustomer" << "7" << 0 << "To\nM/s. X\r\nRoad" << "Customers" << "7" << 0
                                         << false << "To\nM/s. X\nRoad";
        // An empty key becomes "0", and with no name to look up the addressee stops after "M/s. ".
        QTest::newRow("new record files under 0") << "frmStores" << "" << 0 << "" << "Stores" << "0" << 0 << false
                                                  << "To\nM/s. ";
        // A numeric key is stored as the number it stands for, "0012" as "12", so that one record
        // does not get files under two spellings.
        QTest::newRow("number written plainly") << "frmItem" << "0012" << 0 << "" << "Items" << "12" << 0 << false
                                                << "To\nM/s. ";
        // A person is addressed without "M/s. ", and the first line is "To " with a blank after
        // it; the comparison is exact, so that blank counts.
        QTest::newRow("employee") << "frmStaff" << "2" << 0 << "" << "Staffs" << "2" << 0 << false << "To \nSuresh Babu";
        QTest::newRow("loan under the employee") << "frmStaffLoan" << "1" << 0 << "" << "StaffLoan" << "1" << 0 << false
                                                 << "To \nRavi Kumar";
        // An empty key gives "1" here and not the "0" of other screens, because the company
        // settings are a single record. fromCompanySettings in the window's tests relies on the
        // same key.
        QTest::newRow("company settings") << "frmMisc" << "" << 0 << "" << "My Company Details" << "1" << 0 << false
                                          << "To\nM/s. ";
        // The party is stored as nameId, yet matchesParty stays false: the order's key is enough
        // to find its files.
        QTest::newRow("order with customer") << "frmMfgPO" << "4" << 1 << "" << "Manufacturing Sales PO" << "4" << 1
                                             << false << acme;
        // The form's name is found in any letter case, and a text key loses its outer blanks but
        // keeps its characters. matchesParty is true because two customers can have the same
        // invoice number, as the rows in lists show.
        QTest::newRow("invoice text key") << "FRMINVOICE" << "INV/7 " << 1 << "" << "Manufacturing Sales Invoice"
                                          << "INV/7" << 1 << true << acme;
        // The party decides who the letter is addressed to but is not filed: vendor 1 supplies the
        // name and "Market Road", while nameId stays 0.
        QTest::newRow("purchase order: vendor letter, no party")
            << "frmPurchasePO" << "3" << 1 << "" << "Purchase PO" << "3" << 0 << false << "To\nM/s. Steel Traders\nMarket Road";
        // Party 2 is looked up among the suppliers here, not the vendors, hence the two address
        // lines that init gave to SuppId 2.
        QTest::newRow("sub-contract inspection: letter only")
            << "frmInspectionSC" << "5" << 2 << "" << "Inspection SubContract" << "5" << 0 << false
            << "To\nM/s. Heat Treaters\nPlot 4\nHosur";
        QTest::newRow("payment by its Id") << "frmPayments" << "31" << 0 << "" << "Payments" << "31" << 0 << false
                                           << "To\nM/s. ";
        // Both the key 9 and the party 3 are dropped: a screen outside the table files under the
        // general category with a single blank as key. Rows planted for general files must use
        // that same blank.
        QTest::newRow("another screen") << "frmAttendance" << "9" << 3 << "" << GeneralCategory << " " << 0 << false
                                        << "To\nM/s. ";
        // Differs from another screen in the addressee alone, which is empty here instead of
        // holding the "To" and "M/s. " lines.
        QTest::newRow("no screen") << "" << "" << 0 << "" << GeneralCategory << " " << 0 << false << "";
    }
    void context()
    {
        QFETCH(QString, form);
        QFETCH(QString, key);
        QFETCH(int, party);
        QFETCH(QString, screenAddressee);
        const CorrespondenceContext c = SetCorrespondenceContext(f->open(), {form, key, party, screenAddressee});
        // QTEST compares with the data column of the given name and ends the row at the first
        // difference, so later fields are not reported for a row that has already failed.
        QTEST(c.category, "category");
        QTEST(c.key, "fileKey");
        QTEST(c.nameId, "nameId");
        QTEST(c.matchesParty, "matchesParty");
        QTEST(c.addressee, "addressee");
    }

    // The four lists: the general folder on disk, a category by the filter, the
    // record's files (by party where the number repeats) and the category's.
    void lists()
    {
        // The files are made out of alphabetical order and in mixed letter case, so the sorted,
        // capitalised list expected below cannot come about by chance.
        putFile(GeneralCategory, "zeta.txt");
        putFile(GeneralCategory, "Letter.Doc");
        putFile(GeneralCategory, "memo.xls");
        row("Letter.Doc", GeneralCategory, " ", 0, "Rates", 1);
        row("memo.xls", GeneralCategory, " ", 0, "wrong type", 1);  // a letter's row does not name a sheet
        // The same file name under another category must not lend its subject to the general file,
        // which has to keep "Rates".
        row("Letter.Doc", "Customers", "1", 0, "other category", 1);
        const int acme = row("Acme.Doc", "Manufacturing Sales Invoice", "INV/7", 1, "Acme's", 1);
        row("Bharat.Doc", "Manufacturing Sales Invoice", "INV/7", 2, "Bharat's", 1);
        row("Other.Doc", "Manufacturing Sales Invoice", "INV/8", 1, "", 1);

        QList<CorrespondenceEntry> list;
        CorrespondenceFiles general = files({});
        // With no screen and the general category as filter, the list is read from the folder. The
        // category is matched in any letter case, and a file without a matching row is still
        // listed, with empty brackets.
        QVERIFY(general.RefreshCorrespondenceList(true, GeneralCategory.toLower(), &list));
        QCOMPARE(texts(list), QStringList({"LETTER.DOC(Rates)", "MEMO.XLS()", "ZETA.TXT()"}));
        QCOMPARE(list.at(1).fileName, QStringLiteral("memo.xls"));  // the real name is kept
        // Id 0 marks an entry that has no row of its own. Modify takes a draft with that id as a
        // file to be registered.
        QCOMPARE(list.at(1).fileId, 0);
        // With no screen, an empty filter means the general folder again, hence the same three
        // files.
        QVERIFY(general.RefreshCorrespondenceList(true, "", &list));
        QCOMPARE(list.size(), 3);
        // Any other category is read from the table, after trimming the filter: no Customers
        // folder exists in this test, and the name keeps its own letter case.
        QVERIFY(general.RefreshCorrespondenceList(true, " Customers ", &list));
        QCOMPARE(texts(list), QStringList({"Letter.Doc(other category)"}));
        QStringList cats;
        QVERIFY(general.categories(&cats));
        // The general category comes first and each further one appears once, although three rows
        // share the invoice category.
        QCOMPARE(cats, QStringList({GeneralCategory, "Customers", "Manufacturing Sales Invoice"}));

        // Three rows have this category, but only one has both the key INV/7 and party 1. Without
        // the party the list would show Bharat's file to Acme.
        CorrespondenceFiles invoice = files({"frmInvoice", "INV/7", 1, ""});
        QVERIFY(invoice.RefreshCorrespondenceList(true, "", &list));
        QCOMPARE(texts(list), QStringList({"Acme.Doc(Acme's)"}));
        QCOMPARE(list.first().fileId, acme);
        QVERIFY(files({"frmInvoice", "INV/7", 2, ""}).RefreshCorrespondenceList(true, "", &list));
        QCOMPARE(texts(list), QStringList({"Bharat.Doc(Bharat's)"}));
        // With false, key and party no longer count: the list widens to the whole category and
        // takes in INV/8 as well.
        QVERIFY(invoice.RefreshCorrespondenceList(false, "", &list));
        QCOMPARE(texts(list), QStringList({"Acme.Doc(Acme's)", "Bharat.Doc(Bharat's)", "Other.Doc()"}));
        QVERIFY(invoice.categories(&cats));
        // A record's screen offers its own category and no others, unlike the window opened
        // without a screen.
        QCOMPARE(cats, QStringList({"Manufacturing Sales Invoice"}));

        // Another screen lists the general files that belong to no record.
        QVERIFY(files({"frmAttendance", "3", 0, ""}).RefreshCorrespondenceList(true, "", &list));
        // This list comes from the rows, not the folder: zeta.txt has no row and is missing, names
        // are not capitalised, and memo.xls shows its subject although the row's type does not fit
        // a sheet.
        QCOMPARE(texts(list), QStringList({"Letter.Doc(Rates)", "memo.xls(wrong type)"}));
    }

    // Save of the three kinds: the extension added once, the name refused when the
    // folder holds it in any letter case, the row written with the record's key.
    void save_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        // Stays empty in the rows that expect a refusal, where nothing may be stored.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("refusal");
        // The outer blanks go first and the ending is added after that, so " Rates " becomes
        // "Rates.Doc".
        QTest::newRow("word") << 1 << " Rates " << "Rates.Doc" << "" << "";
        // An ending that is already there is recognised in any letter case and stays as typed, so
        // the result is not "Rates.DOC.Doc".
        QTest::newRow("word ending kept") << 1 << "Rates.DOC" << "Rates.DOC" << "" << "";
        QTest::newRow("excel") << 2 << "Prices" << "Prices.Xls" << "" << "";
        // Each type looks for its own ending alone. For a sheet ".doc" is just part of the name,
        // and ".Xls" is added behind it.
        QTest::newRow("excel after a word ending") << 2 << "Prices.doc" << "Prices.doc.Xls" << "" << "";
        QTest::newRow("other keeps its name") << 100 << "drawing.pdf" << "drawing.pdf" << "" << "";
        QTest::newRow("exact name exists") << 1 << "Rates" << "" << "Rates.Doc" << "File Name Already Exist";
        // The name becomes "RATES.Doc", which a file system that tells letter cases apart would
        // accept beside "rates.doc"; the check therefore has to compare without regard to case.
        QTest::newRow("name in other case exists") << 1 << "RATES" << "" << "rates.doc" << "File Name Already Exist";
        QTest::newRow("name from the list exists") << 1 << "RATES.DOC" << "" << "Rates.Doc" << "File Name Already Exist";
        // Blanks alone count as empty, and this is tested before the ending is added; otherwise a
        // file called just ".Doc" would pass.
        QTest::newRow("empty word") << 1 << "  " << "" << "" << "Please Enter a File Name";
        QTest::newRow("empty other") << 100 << "" << ""
                                     << "" << "Please Select a File Name from the Dialog!!! (press Ok to see fileList) ";
    }
    void save()
    {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, existing);
        QFETCH(QString, refusal);
        const QString category = "Manufacturing Sales PO";
        if (!existing.isEmpty())
            putFile(category, existing);
        CorrespondenceFiles po = files({"frmMfgPO", "4", 1, ""});
        CorrespondenceDraft d;
        d.fileName = typed;
        d.category = category;
        d.subject = "  Rates for 2026 ";
        d.type = CorresFileType(type);
        // A source file exists for each row, even for the empty names, so a refusal cannot be due
        // to a missing attachment.
        d.attachPath = attachable(typed.trimmed().isEmpty() ? "none" : typed.trimmed(), "PDF");
        const int id = po.SaveCorrespondence(d);
        if (!refusal.isEmpty()) {
            // 0 is the failure result of Save, and the reason is then in error(). The row count
            // shows that the refusal came before anything was stored.
            QCOMPARE(id, 0);
            QCOMPARE(po.error(), refusal);
            QCOMPARE(f->count("FileCorres"), 0);
            return;
        }
        QVERIFY2(id > 0, qPrintable(po.error()));
        // For the first data row this expects "Rates.Doc|Manufacturing Sales PO|4|1|Rates for
        // 2026|1": key and party come from the screen, and the subject is trimmed.
        QCOMPARE(f->rows("SELECT FileName, FileCat, FileKey, NameId, FileSubject, FileType FROM FileCorres"),
                 QStringList({QString("%1|%2|4|1|Rates for 2026|%3").arg(stored, category).arg(type)}));
        QVERIFY(QFile::exists(folder(category) + "/" + stored));
        // The same name again is refused, whatever its case.
        d.fileName = stored.toLower();
        QCOMPARE(po.SaveCorrespondence(d), 0);
        QCOMPARE(po.error(), QStringLiteral("File Name Already Exist"));
    }

    // A new letter and a new sheet start with the addressee's lines.
    void newFilesHoldTheAddressee()
    {
        CorrespondenceFiles po = files({"frmMfgPO", "4", 1, ""});
        // The fields are id, name, category, subject, type and source path. The last is empty
        // because a new sheet is made by Save itself and not copied.
        CorrespondenceDraft d{0, "Offer", "Manufacturing Sales PO", "", CorresFileType::Excel, ""};
        QVERIFY(po.SaveCorrespondence(d) > 0);
        WorkbookReader reader;
        // Reading the file back as a workbook proves that it is one, and not merely a file with
        // that ending.
        QVERIFY(reader.open(folder("Manufacturing Sales PO") + "/Offer.Xls"));
        SheetData sheet;
        QVERIFY(reader.readSheet(0, &sheet));
        // Sheets are counted from 0 but rows and columns from 1. The addressee runs down the first
        // column, one line to a row.
        QCOMPARE(sheet.cell(1, 1), QStringLiteral("To"));
        QCOMPARE(sheet.cell(2, 1), QStringLiteral("M/s. Acme Engineering"));
        QCOMPARE(sheet.cell(3, 1), QStringLiteral("12 Peenya Road"));
        QCOMPARE(sheet.cell(4, 1), QStringLiteral("Bangalore 560058"));

        d.type = CorresFileType::Word;
        // "Offer" can be used again because the check is on the full name: Offer.Doc does not
        // clash with Offer.Xls.
        d.fileName = "Offer";
        QVERIFY(po.SaveCorrespondence(d) > 0);
        QFile rtf(folder("Manufacturing Sales PO") + "/Offer.Doc");
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(rtf.readAll());
        QVERIFY(text.startsWith("{\\rtf1"));
        // Each addressee line becomes an RTF paragraph closed by \par and a line break, the last
        // one included, so whatever is typed next starts on a new line.
        QVERIFY(text.contains("To\\par\nM/s. Acme Engineering\\par\n12 Peenya Road\\par\nBangalore 560058\\par\n"));
    }

    // Attaching copies the chosen file in; a general file copied in by hand gets its
    // row from Modify; Delete with the file present, gone, or refusing to go.
    void attachModifyDelete()
    {
        CorrespondenceFiles general = files({});
        CorrespondenceDraft d{0, "drawing.pdf", GeneralCategory, "Drawing", CorresFileType::Other,
                              attachable("drawing.pdf", "PDF-1")};
        const int id = general.SaveCorrespondence(d);
        QVERIFY(id > 0);
        QFile copied(folder(GeneralCategory) + "/drawing.pdf");
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("PDF-1"));
        // A general file is filed under the single blank and party 0, whatever its type.
        QCOMPARE(f->rows("SELECT FileCat, FileKey, NameId, FileType FROM FileCorres"),
                 QStringList({GeneralCategory + "| |0|100"}));

        putFile(GeneralCategory, "byhand.txt");
        CorrespondenceDraft hand{0, "byhand.txt", GeneralCategory, "Found", CorresFileType::Other, ""};
        // With id 0 Modify has no row to change, so it adds one for the file on the disk and
        // returns the new id.
        const int handId = general.ModifyCorrespondence(hand);
        QVERIFY(handId > 0);
        QCOMPARE(f->scalar("SELECT FileSubject FROM FileCorres WHERE FileId = ?", {handId}).toString(), QStringLiteral("Found"));

        // Installed only now, so the Save and Modify above ran without it. It stays in force to
        // the end of the test, first refusing and then passing removals on.
        FailingDisk disk;
        disk.failRemove = true;
        // When the file cannot be removed, the row has to stay as well; a lost row would leave a
        // file on the disk that a record's list no longer shows.
        QVERIFY(!general.DeleteCorrespondence(id, GeneralCategory, "drawing.pdf"));
        QVERIFY(general.error().contains("open in another program"));
        QCOMPARE(f->count("FileCorres", "FileId = ?", {id}), 1);
        QVERIFY(QFile::exists(folder(GeneralCategory) + "/drawing.pdf"));
        disk.failRemove = false;
        // The name is given in capitals, as the general list shows it, and must still find
        // drawing.pdf on the disk.
        QVERIFY(general.DeleteCorrespondence(id, GeneralCategory, "DRAWING.PDF"));
        QVERIFY(!QFile::exists(folder(GeneralCategory) + "/drawing.pdf"));
        QCOMPARE(f->count("FileCorres", "FileId = ?", {id}), 0);
        QVERIFY(QFile::remove(folder(GeneralCategory) + "/byhand.txt"));
        QVERIFY(general.DeleteCorrespondence(handId, GeneralCategory, "byhand.txt"));  // already gone: the row goes
        QCOMPARE(f->count("FileCorres"), 0);
    }

    // Modify with no screen keeps the row's record; with the record's screen it moves
    // the file to the record shown.
    void modifyKeepsOrMovesTheRecord()
    {
        putFile("Manufacturing Sales PO", "Old.Doc");
        const int id = row("Old.Doc", "Manufacturing Sales PO", "4", 1, "old", 1);
        CorrespondenceDraft d{id, "Old.Doc", "Manufacturing Sales PO", " new ", CorresFileType::Word, ""};
        // Without a screen there is no record to file under, so the row keeps key 4 and party 1
        // and changes its subject, which is trimmed. Getting the same id back shows that no second
        // row was made.
        QVERIFY(files({}).ModifyCorrespondence(d) == id);
        QCOMPARE(f->rows("SELECT FileCat, FileKey, NameId, FileSubject FROM FileCorres"),
                 QStringList({"Manufacturing Sales PO|4|1|new"}));
        // The draft holds neither key nor party; both are taken from the screen's context, so the
        // same draft now turns 4|1 into 9|2.
        QVERIFY(files({"frmMfgPO", "9", 2, ""}).ModifyCorrespondence(d) == id);
        QCOMPARE(f->rows("SELECT FileKey, NameId FROM FileCorres"), QStringList({"9|2"}));
        f->exec("DELETE FROM FileCorres");
        CorrespondenceFiles po = files({"frmMfgPO", "9", 2, ""});
        // The draft still has its old id, so a missing row means that someone deleted it. It must
        // not be added again, as it would be for a draft with id 0.
        QCOMPARE(po.ModifyCorrespondence(d), 0);  // deleted meanwhile
        QVERIFY(po.error().contains("another workstation"));
    }

    // Names and categories that would lead out of Corres/ are refused; nothing is
    // written, opened or removed.
    void pathRefusals_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << GeneralCategory << "..";
        QTest::newRow("slash") << GeneralCategory << "../../DataBase/x.Doc";
        // Refused on each platform, also where a backslash is an ordinary character in a file
        // name.
        QTest::newRow("backslash") << GeneralCategory << "..\\x.Doc";
        QTest::newRow("absolute") << GeneralCategory << "/etc/passwd";
        // On Windows a name such as C:x.Doc refers to the current folder of that drive, although
        // it holds no slash.
        QTest::newRow("drive") << GeneralCategory << "C:x.Doc";
        QTest::newRow("control") << GeneralCategory << "a\nb.Doc";
        // The name is harmless here; it is the category that leads out of the folder, so both
        // parts have to be checked.
        QTest::newRow("unknown category") << "../DataBase" << "x.Doc";
    }
    void pathRefusals()
    {
        QFETCH(QString, category);
        QFETCH(QString, name);
        // An empty path is how the refusal shows. The calls below repeat the check through Save,
        // open and Delete, each of which could otherwise reach the disk by itself.
        QVERIFY(correspondencePath(category, name).isEmpty());
        CorrespondenceFiles general = files({});
        // The source file exists and the type adds no ending, so the name reaches the check as it
        // stands.
        CorrespondenceDraft d{0, name, category, "", CorresFileType::Other, attachable("src.txt", "x")};
        QCOMPARE(general.SaveCorrespondence(d), 0);
        QCOMPARE(f->count("FileCorres"), 0);
        QString path;
        QVERIFY(!general.prepareToOpen(category, name, CorresFileType::Word, &path));
        QVERIFY(path.isEmpty());
        // The year's database lies outside Corres/ and must still be there after Delete.
        const QString target = ProgramFolder::dataBase() + "/" + years::yearDbName(2026);
        // Such a row cannot come from Save, so it is planted directly to see what Delete does with
        // it.
        const int id = row(name, category, " ", 0, "", 100);
        general.DeleteCorrespondence(id, category, name);
        QVERIFY(QFile::exists(target));
        QVERIFY(!QFile::exists(ProgramFolder::root() + "/x.Doc"));
    }

    // A user who may only view: nothing is written or removed.
    void viewOnly()
    {
        session().CorresEnabled = false;
        putFile(GeneralCategory, "a.txt");
        // Both file and row are planted by the helpers, since Save would refuse them for this
        // user.
        const int id = row("a.txt", GeneralCategory, " ", 0, "", 100);
        CorrespondenceFiles general = files({});
        QCOMPARE(general.SaveCorrespondence({0, "New", GeneralCategory, "", CorresFileType::Word, ""}), 0);
        QCOMPARE(general.ModifyCorrespondence({id, "a.txt", GeneralCategory, "changed", CorresFileType::Other, ""}), 0);
        QVERIFY(!general.DeleteCorrespondence(id, GeneralCategory, "a.txt"));
        // One row with an empty subject covers two refusals: "New" was not added and "changed" was
        // not stored.
        QCOMPARE(f->rows("SELECT FileName, FileSubject FROM FileCorres"), QStringList({"a.txt|"}));
        QVERIFY(QFile::exists(folder(GeneralCategory) + "/a.txt"));
        QVERIFY(!QFile::exists(folder(GeneralCategory) + "/New.Doc"));
        QList<CorrespondenceEntry> list;
        // Viewing needs no right to write, so the list is still filled.
        QVERIFY(general.RefreshCorrespondenceList(true, "", &list));
        QCOMPARE(list.size(), 1);
        // A listed letter whose file is gone is not made again for a user who may only view.
        row("Gone.Doc", GeneralCategory, " ", 0, "", 1);
        QString path;
        // With the right to write, the same call makes the letter again, as failureAfterTheFile
        // shows. Here it must not, since that would write to the disk.
        QVERIFY(!general.prepareToOpen(GeneralCategory, "Gone.Doc", CorresFileType::Word, &path));
        QCOMPARE(general.error(), QStringLiteral("This file does not exists ! "));
        QVERIFY(!QFile::exists(folder(GeneralCategory) + "/Gone.Doc"));
    }

    // A category folder that is a link to a place outside Corres/: no file is made
    // through it, for a new file as for one made again on opening.
    void linkedCategoryFolder()
    {
        // Only Corres/ itself is made. The Customers folder must not exist yet, because the link
        // takes its name.
        QDir().mkpath(ProgramFolder::corres());
        QVERIFY(QFile::link(outside.path(), folder("Customers")));
        // Category and name are both plain here, so a check of the text alone would let them pass.
        // The refusal has to come from where the folder really leads.
        QVERIFY(correspondencePath("Customers", "New.Doc").isEmpty());
        CorrespondenceFiles customers = files({"frmCustomer", "1", 0, ""});
        QCOMPARE(customers.SaveCorrespondence({0, "New", "Customers", "", CorresFileType::Word, ""}), 0);
        QString path;
        // Opening would normally make a missing letter again, which is a second way to write
        // through the link.
        QVERIFY(!customers.prepareToOpen("Customers", "Old.Doc", CorresFileType::Word, &path));
        // Looked for at the link's target, which is where a file made through the link would turn
        // up.
        QVERIFY(!QFile::exists(outside.filePath("New.Doc")));
        QVERIFY(!QFile::exists(outside.filePath("Old.Doc")));
        QCOMPARE(f->count("FileCorres"), 0);
    }

    // The row failing after the file was made: neither is left.
    void failureAfterTheFile()
    {
        // The trigger makes the database reject each insert into FileCorres, so Save fails at its
        // row, after its file has been made.
        f->exec("CREATE TRIGGER no_rows BEFORE INSERT ON FileCorres BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        CorrespondenceFiles po = files({"frmMfgPO", "4", 1, ""});
        QCOMPARE(po.SaveCorrespondence({0, "Offer", "Manufacturing Sales PO", "", CorresFileType::Word, ""}), 0);
        // The message begins with what it means for the user and also carries the database's own
        // reason.
        QVERIFY(po.error().startsWith("Nothing was saved."));
        QVERIFY(po.error().contains("disk full"));
        // The file made before the failed insert has to be taken away again; left behind, it would
        // block the name for the next try.
        QVERIFY(!QFile::exists(folder("Manufacturing Sales PO") + "/Offer.Doc"));
        QCOMPARE(f->count("FileCorres"), 0);

        // A letter gone from the disk is made again on opening; another file is not.
        f->exec("DROP TRIGGER no_rows");
        QString path;
        // A letter can be rebuilt because its content comes from the addressee. No row for
        // Gone.Doc is needed, and the path returned is that of the new file.
        QVERIFY(po.prepareToOpen("Manufacturing Sales PO", "Gone.Doc", CorresFileType::Word, &path));
        QVERIFY(QFile::exists(path));
        // An attached file's content is known nowhere else, so opening can only report that it is
        // gone.
        QVERIFY(!po.prepareToOpen("Manufacturing Sales PO", "gone.pdf", CorresFileType::Other, &path));
        QCOMPARE(po.error(), QStringLiteral("This file does not exists ! "));
    }
};

QTEST_MAIN(tst_Correspondence)
#include "tst_correspondence.moc"
