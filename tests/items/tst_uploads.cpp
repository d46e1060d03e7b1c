// The item and bill uploads with workbooks saved by real spreadsheet programs
// (tests/fixtures, made by make_upload_fixtures.py), each in .xlsx and .xls: the
// rows taken and skipped, every doubtful cell marked, the refusals before anything
// is written, the rights and the screen lock, unreadable files, and a failure in
// the middle of an upload that leaves the tables as they were.
#include "core/platform/appstate.h"
#include "core/print/workbookreader.h"
#include "core/ui/flexgrid.h"
#include "itemsfixture.h"
#include "masters/items/bomupload.h"
#include "masters/items/itemupload.h"
#include "masters/items/screens/frmitem.h"
#include "masters/items/screens/frmstkreddefine.h"
#include "masters/items/screens/frmupload.h"
#include "masters/items/screens/frmuploadassembly.h"
#include "masters/items/screens/uploadsupport.h"
#include "billrows.h"
#include "screendriving.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace velto;
using velto::test::Fixture;
using velto::test::billOf;
using velto::test::fixtureFile;

namespace {

// Every row of the tables an upload writes, to compare before and after.
QString dump(Fixture& f)
{
    // Each cell ends in '|' and each row in a line break, so a value that moves to another column
    // or row changes the text. NULL and an empty text both come out as nothing between two bars,
    // so a change from one to the other does not show.
    QString out;
    QSqlQuery q(f.open());
    // The ORDER BY makes the text depend on the rows' content and not on the order in which they
    // were stored, so rows deleted and put back by a rollback compare equal.
    for (const char* sql : {"SELECT * FROM Item ORDER BY ItemId", "SELECT * FROM AssmblyDef ORDER BY AssmblyID, ItemId",
                            "SELECT * FROM KeyMarks ORDER BY 1"}) {
        q.exec(sql);
        while (q.next()) {
            // The column count comes from the result itself, so a column added to one of these
            // tables is compared without a change here.
            for (int c = 0; c < q.record().count(); ++c)
                out += q.value(c).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}


// A failed QVERIFY2 returns from this helper alone; the calling test is marked as failed but runs
// on with the sheet that was current before.
void chooseSheet(QComboBox* box, const QString& name)
{
    const int i = box->findText(name);
    QVERIFY2(i >= 0, qPrintable(name));
    box->setCurrentIndex(i);
    // Qt sends activated when a user picks an entry, not when setCurrentIndex is called, so it is
    // sent by hand for what the dialog does on a choice of sheet.
    emit box->activated(i);
}

// Builds a sheet in memory whose first given row stands at the sheet row firstRow, counted from 1.
// With firstRow 10, nine empty rows come first and rows[0] lands at index 9, which messages call
// "Sheet row 10".
SheetData sheetOf(const QList<QStringList>& rows, int firstRow)
{
    SheetData s;
    s.rows.resize(firstRow - 1);
    for (const QStringList& r : rows)
        s.rows << r;
    return s;
}

} // namespace

// Each test, and each data row of a test, runs on its own Fixture. The screens and dialogs are
// locals of the test functions, so they are gone before cleanup() drops the database they work on.
class TstUploads : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Opens the item master as user 1 with the given mnuItem right. The right is written before
    // load(), so the screen opens under it. The messages are cleared at the end, which lets a test
    // count those of the upload alone. qFail records the failure without stopping, so the screen
    // is returned even then.
    std::unique_ptr<frmItem> itemMaster(int rights = 12)
    {
        f->exec("UPDATE UserRights SET mnuItem = ? WHERE UserId = 1", {rights});
        auto w = std::make_unique<frmItem>();
        if (!w->load())
            QTest::qFail("the item master did not open", __FILE__, __LINE__);
        f->messages.clear();
        return w;
    }
    // The bill screen's counterpart of itemMaster, with the right in mnuBOM. It leaves the
    // messages as they are, so tests that use it look at the last message and not at the number of
    // them.
    std::unique_ptr<frmStkRedDefine> billScreen(int rights = 12)
    {
        f->exec("UPDATE UserRights SET mnuBOM = ? WHERE UserId = 1", {rights});
        auto w = std::make_unique<frmStkRedDefine>();
        if (!w->load())
            QTest::qFail("the bill screen did not open", __FILE__, __LINE__);
        return w;
    }
    // Opens the workbook in the dialog and loads the sheet.
    template <class Dialog>
    bool loadSheet(Dialog& d, const QString& path, const QString& sheet)
    {
        // Stands in for the file dialog, which would otherwise wait for a user. The hook is shared
        // by both upload dialogs and outlives this call, so it is set back to nullptr as soon as
        // the workbook is open.
        upload::chooseWorkbook() = [path](QWidget*) { return path; };
        d.cmdOpen_Click();
        upload::chooseWorkbook() = nullptr;
        chooseSheet(d.cmbSheet, sheet);
        // The answer has to be waiting before Load is clicked, because the load asks its question
        // inside cmdLoad_Click and the test cannot step in there.
        f->messages.answer(MsgAnswer::Yes);
        return d.cmdLoad_Click();
    }

private slots:
    // Qt Test calls init() before and cleanup() after each data row, so an upload in the .xlsx run
    // leaves nothing behind for the .xls run.
    void init()
    {
        f = std::make_unique<Fixture>();
        test::addItemMasters(*f);
    }
    void cleanup() { f.reset(); }

    // Shared by the tests that run once for each file format. Qt Test takes a slot whose name ends
    // in _data as a data source and does not run it as a test.
    void formats_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::newRow("xlsx") << "xlsx";
        QTest::newRow("xls") << "xls";
    }

    void itemSheetMarked_data() { formats_data(); }
    // Loads the sheet with wrong cells and checks the marks by position. Marks count loaded rows
    // from 0 while the grid counts them from 1, and the numbers in column 0 keep the gaps: mark
    // row 4 is grid row 5, which carries number 7.
    void itemSheetMarked()
    {
        QFETCH(QString, ext);
        auto owner = itemMaster();
        frmUpload d(*owner);
        QVERIFY(d.load());
        const QString before = dump(*f);
        QVERIFY(loadSheet(d, fixtureFile("items_upload." + ext), "Items"));
        // The box counts the skipped rows too: 11 are proposed and eight are loaded, with the
        // numbers 3, 4 and 11 missing below.
        QCOMPARE(d.txtRows->text(), QStringLiteral("11"));
        // Rows without a code or a description are skipped and leave gaps.
        QStringList sl;
        for (int r = 1; r <= d.msflex->lastRow(); ++r)
            sl << d.msflex->TextMatrix(r, 0);
        QCOMPARE(sl, (QStringList{"1", "2", "5", "6", "7", "8", "9", "10"}));
        // The apostrophe has to arrive unchanged. Grid row 3 is the item numbered 5, since two
        // rows before it were skipped.
        QCOMPARE(d.msflex->TextMatrix(3, 1), QStringLiteral("N-'Q1"));
        QCOMPARE(d.msflex->TextMatrix(1, 7), QStringLiteral("4.5"));
        // Codes repeated in other letters, and one in use, have a red background.
        QList<int> codes;
        // Eight is the number of loaded rows found above. The marked indexes 0, 3 and 7 are the
        // items numbered 1, 6 and 10.
        for (int i = 0; i < 8; ++i)
            if (d.isCodeMarked(i))
                codes << i;
        QCOMPARE(codes, (QList<int>{0, 3, 7}));
        using namespace items;
        // The marks belong to single cells: in this row the category and the stock unit are wrong
        // while the purchase unit beside them stays unmarked.
        QVERIFY(d.isMarked(4, UpCategory) && d.isMarked(4, UpUom) && !d.isMarked(4, UpPurchUom));
        QVERIFY(d.isMarked(5, UpConv));
        QVERIFY(d.isMarked(6, UpRol) && !d.isMarked(6, UpRate));
        QVERIFY(!d.isMarked(1, UpRol) && !d.isMarked(1, UpConv));  // empty numbers are 0
        // Only the first kind of wrong cell is told.
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please check the Category Code marked in Red and upload again"));
        // Cleared so that the next lastText can come from Save and not from the load.
        f->messages.clear();
        QVERIFY(!d.cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Items can note be Uploaded."));
        QCOMPARE(dump(*f), before);
    }

    void goodSheetUploadedOnce_data() { formats_data(); }
    // Takes one sheet through load, save, a second save and a second load. The row count goes from
    // 9 to 12 and stays there, so neither way of repeating the upload can store the items twice.
    void goodSheetUploadedOnce()
    {
        QFETCH(QString, ext);
        auto owner = itemMaster();
        frmUpload d(*owner);
        QVERIFY(d.load());
        QVERIFY(loadSheet(d, fixtureFile("items_upload." + ext), "Good"));
        QVERIFY(f->messages.shown().size() == 1);  // the question only
        QVERIFY(d.cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Items Uploaded Sucesfully."));
        QSqlQuery q(f->open());
        // The fixture's nine items have ids up to 9, so this picks out the uploaded ones. They get
        // 10, 11 and 12 in the order of the sheet.
        q.exec("SELECT ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, RackNo, ROL, Rate, TariffSubHead, "
               "PurchaseUnit, UnitConvert, CycleTime, Hide FROM Item WHERE ItemId > 9 ORDER BY ItemId");
        QStringList rows;
        while (q.next()) {
            QStringList r;
            // 13 is the number of columns in the SELECT above; a column added there needs this
            // count raised as well.
            for (int c = 0; c < 13; ++c)
                r << q.value(c).toString();
            rows << r.join('|');
        }
        // The second item shows what is stored where there is no value: a single blank, not an
        // empty text, in RackNo and TariffSubHead, and 0 in the numbers. Its quotes must reach the
        // table as they are. The third has a purchase unit of its own, with 1000 as the
        // conversion.
        QCOMPARE(rows, (QStringList{"10|N-200|Hex nut M8|2|Nos|R2|25|1.25|7318|Nos|1|0.13|0",
                                    "11|N-'201|Spring 'S' type|2|Nos| |0|0| |Nos|1|0|1",
                                    "12|N-202|Round bar 20|1|Kgs|B4|150.5|58.75|7214|Ton|1000|0|0"}));
        // A second Save inserts nothing.
        QVERIFY(!d.cmdSave->isEnabled());
        // The handler is called directly, which a disabled button would not stop, so it must
        // refuse by itself.
        QVERIFY(!d.cmdSave_Click());
        QCOMPARE(f->count("Item"), 12);
        // Loading the sheet again marks every code as in use.
        QVERIFY(loadSheet(d, fixtureFile("items_upload." + ext), "Good"));
        // The three codes are now in Item, so the load marks all of them although the sheet is the
        // same as before.
        QVERIFY(d.isCodeMarked(0) && d.isCodeMarked(1) && d.isCodeMarked(2));
        QVERIFY(!d.cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please remove the Duplicate Items."));
        QCOMPARE(f->count("Item"), 12);
    }

    // Each kind of wrong cell alone gives its own message.
    void itemCellChecks_data()
    {
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("message");
        // A row without faults, its cells in the order of the Up... columns. The lambda below
        // copies it and changes one cell, so a case that fails points to that cell's check.
        const QStringList ok{"X-2", "Other", "2", "Nos", "", "", "", "", "Nos", "1", "", ""};
        auto with = [&](int col, const QString& v) {
            QStringList r = ok;
            r[col] = v;
            return r;
        };
        using namespace items;
        // "First" is the description of the row that itemCellChecks puts before this one. A
        // repeated description counts as a wrong cell, so cellsOk turns false while codesOk stays
        // true.
        QTest::newRow("same description") << with(UpName, "First") << int(UpName)
                                          << "Please remove the duplicate Items marked with Red and Upload again";
        QTest::newRow("category not a number") << with(UpCategory, "two") << int(UpCategory)
                                               << "Please check the Category Code marked in Red and upload again";
        QTest::newRow("category empty") << with(UpCategory, "") << int(UpCategory)
                                        << "Please check the Category Code marked in Red and upload again";
        QTest::newRow("purchase unit unknown") << with(UpPurchUom, "Box") << int(UpPurchUom)
                                               << "Please check the Measurement Unit marked in Red and upload again";
        QTest::newRow("conversion empty") << with(UpConv, "") << int(UpConv)
                                          << "Please check the Convert Unit marked in Red and upload again";
        // A number followed by text is refused as a whole; the 12 at the front is not taken.
        QTest::newRow("rate text") << with(UpRate, "12 Rs") << int(UpRate)
                                   << "Please check the Numbers marked in Red and upload again";
        QTest::newRow("cycle negative") << with(UpCycle, "-1") << int(UpCycle)
                                        << "Please check the Numbers marked in Red and upload again";
    }
    void itemCellChecks()
    {
        QFETCH(QStringList, second);
        QFETCH(int, col);
        QFETCH(QString, message);
        // Calls the check and the save without a dialog, so the result comes from the functions
        // themselves and not from a disabled button or a message box.
        clsProd p;
        QVERIFY(p.Get_Connection());
        // The first row spells its units "nos" and "NOS", in other letters than the "Nos" of the
        // second row, and leaves cells empty that may be empty.
        const QList<items::UploadItemRow> rows{{1, {"X-1", "First", "2", "nos", "", "", "", "", "NOS", "1", "", ""}},
                                                {2, second}};
        const items::ItemUploadCheck c = items::checkItemUpload(p, rows);
        QVERIFY(!c.cellsOk);
        QVERIFY(c.codesOk);
        QCOMPARE(c.messages.last(), message);
        // Rows count from 0 here, so row 1 is the second row, the one with the changed cell.
        QVERIFY(std::any_of(c.marks.begin(), c.marks.end(), [&](const items::CellMark& m) { return m.row == 1 && m.col == col; }));
        QString why;
        // The save is given the same faulty rows although the check has just refused them. It must
        // answer -1 and insert nothing, not even the first row, so a caller that skips the check
        // cannot store half a sheet.
        QCOMPARE(items::saveItemUpload(p, rows, &why), -1);
        QCOMPARE(f->count("Item"), 9);
    }

    void itemUploadNeedsNewRightAndLock()
    {
        // One picture of the tables serves both halves: the steps between change UserRights and
        // OnlineUsers, which dump does not read.
        const QString before = dump(*f);
        {
            // With right 1 the dialog still opens and loads the sheet; the refusal comes at Save.
            // The block closes this dialog and its master before the second pair is opened.
            auto owner = itemMaster(1);
            frmUpload d(*owner);
            QVERIFY(d.load());
            QVERIFY(loadSheet(d, fixtureFile("items_upload.xlsx"), "Good"));
            QVERIFY(!d.cmdSave_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("You have no rights to add New Items!!! Contact your administrator!!!"));
        }
        // Right 3 is enough to add items, so the refusal below can come from the lost login alone.
        auto owner = itemMaster(3);
        frmUpload d(*owner);
        QVERIFY(d.load());
        QVERIFY(loadSheet(d, fixtureFile("items_upload.xlsx"), "Good"));
        // Removes the login row after the sheet is loaded, as an administrator might while the
        // dialog is open. Save must look at the table again at that moment.
        f->exec("DELETE FROM OnlineUsers");
        QVERIFY(!d.cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Your Log was deleted by the Administrator.Contact Ur Administrator"));
        QCOMPARE(dump(*f), before);
    }

    void injectedFailureLeavesTablesAsTheyWere()
    {
        // The third item's insert fails after two went in.
        f->exec("CREATE TRIGGER fail_item BEFORE INSERT ON Item WHEN NEW.ItemCode = 'N-202' "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        auto owner = itemMaster();
        frmUpload d(*owner);
        QVERIFY(d.load());
        QVERIFY(loadSheet(d, fixtureFile("items_upload.xls"), "Good"));
        const QString before = dump(*f);
        QVERIFY(!d.cmdSave_Click());
        QVERIFY(f->messages.contains("disk full"));
        QCOMPARE(dump(*f), before);
        QVERIFY(d.cmdSave->isEnabled());  // nothing went in: the user may try again
        QVERIFY(f->count("errlog") > 0);

        // Item 8 is SF-BLANK-01, the second component of the pump in the sheet, so the bill upload
        // fails when it writes that line.
        f->exec("CREATE TRIGGER fail_bom BEFORE INSERT ON AssmblyDef WHEN NEW.ItemId = 8 "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        // Stored bills of the pump (3) and the valve (7), both of which the upload replaces.
        // Without them the comparison could not show that removed rows come back.
        f->exec("INSERT INTO AssmblyDef VALUES (3, 7, 1, 1, 0), (7, 9, 1, 1, 0)");
        auto bill = billScreen();
        frmUploadAssembly u(*bill);
        QVERIFY(u.load());
        u.cmbAssem->setCurrentIndex(u.cmbAssem->findText("A-PUMP-01"));
        QVERIFY(loadSheet(u, fixtureFile("bom_upload.xlsx"), "BOM"));
        const QString beforeBill = dump(*f);
        QVERIFY(!u.cmdSave_Click());
        QCOMPARE(dump(*f), beforeBill);
    }

    void unreadableWorkbooks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("damaged xlsx") << "damaged.xlsx";
        QTest::newRow("damaged xls") << "damaged.xls";
        QTest::newRow("empty file") << "empty.xlsx";
    }
    // A file that cannot be read must give one message with its name and leave the dialog without
    // sheets and with Load disabled. The count of one holds because itemMaster cleared the earlier
    // messages.
    void unreadableWorkbooks()
    {
        QFETCH(QString, file);
        auto owner = itemMaster();
        frmUpload d(*owner);
        QVERIFY(d.load());
        upload::chooseWorkbook() = [&](QWidget*) { return fixtureFile(file); };
        d.cmdOpen_Click();
        upload::chooseWorkbook() = nullptr;
        QCOMPARE(f->messages.shown().size(), 1);
        QVERIFY(f->messages.lastText().contains(QFileInfo(file).fileName()));
        QCOMPARE(d.cmbSheet->count(), 0);
        QVERIFY(!d.cmdLoad->isEnabled());
        QCOMPARE(f->count("Item"), 9);
    }

    void missingOrEmptySheet()
    {
        auto owner = itemMaster();
        frmUpload d(*owner);
        QVERIFY(d.load());
        QVERIFY(!loadSheet(d, fixtureFile("items_upload.xlsx"), "Empty"));
        QVERIFY(f->messages.lastText().startsWith("The sheet \"Empty\" has no item rows"));
        // The workbook changed after its sheets were listed.
        QTemporaryDir dir;
        // Works on a copy, since the file is exchanged below and the fixture must stay as it is
        // for the other tests.
        const QString path = dir.filePath("book.xlsx");
        QVERIFY(QFile::copy(fixtureFile("items_upload.xlsx"), path));
        upload::chooseWorkbook() = [&](QWidget*) { return path; };
        d.cmdOpen_Click();
        upload::chooseWorkbook() = nullptr;
        d.cmbSheet->setCurrentIndex(d.cmbSheet->findText("Good"));
        // QFile::copy does not overwrite, so the old file has to go first. The path then holds the
        // bill workbook, while the dialog still lists the sheets of the item workbook.
        QFile::remove(path);
        QVERIFY(QFile::copy(fixtureFile("bom_upload.xlsx"), path));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!d.cmdLoad_Click());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("The workbook has no sheet named \"Good\" any more. Choose the workbook again."));
        // The failed load left no rows, so Save has to refuse as well.
        QVERIFY(!d.cmdSave_Click());
        QCOMPARE(f->count("Item"), 9);
    }

    // A three-level bill uploaded: the assembly's and the sub-assemblies' bills
    // replaced by the sheet's two levels, exactly; the same sheet again gives the same rows.
    void billUploaded_data() { formats_data(); }
    void billUploaded()
    {
        QFETCH(QString, ext);
        // Former bills: the pump held the valve, the valve a collar, the blank a fixture.
        f->exec("INSERT INTO AssmblyDef VALUES (3, 7, 1, 1, 0), (7, 9, 5, 1, 0), (8, 6, 1, 1, 0), (7, 4, 1, 2, 0)");
        auto bill = billScreen();
        // The second round starts from the rows the first one stored. Lines added to the old ones
        // instead of replacing them would show in the bills and in the count of 5.
        for (int round = 0; round < 2; ++round) {
            frmUploadAssembly u(*bill);
            QVERIFY(u.load());
            // An empty path is what a cancelled file dialog gives: the label keeps its pattern and
            // Load stays disabled.
            upload::chooseWorkbook() = [](QWidget*) { return QString(); };
            u.cmdOpen_Click();
            upload::chooseWorkbook() = nullptr;
            QCOMPARE(u.lblWorkBook->text(), QStringLiteral("*.xls"));
            QVERIFY(!u.cmdLoad->isEnabled());
            upload::chooseWorkbook() = [&](QWidget*) { return fixtureFile("bom_upload." + ext); };
            u.cmdOpen_Click();
            upload::chooseWorkbook() = nullptr;
            u.cmbAssem->setCurrentIndex(u.cmbAssem->findText("A-PUMP-01"));
            chooseSheet(u.cmbSheet, "BOM");
            QCOMPARE(u.txtRows->text(), QStringLiteral("15"));
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(u.cmdLoad_Click());
            // The loaded rows already name the chosen assembly as their parent, so it can no
            // longer be changed after the load.
            QVERIFY(!u.cmbAssem->isEnabled());
            QCOMPARE(u.msflex->dataRowCount(), 5);  // the row without a description is skipped
            QCOMPARE(u.msflex->TextMatrix(2, frmUploadAssembly::ColParent), QStringLiteral("SA-VALVE-01"));
            QCOMPARE(u.msflex->TextMatrix(3, frmUploadAssembly::ColSl), QStringLiteral("2"));
            QCOMPARE(u.msflex->TextMatrix(4, frmUploadAssembly::ColParent), QStringLiteral("A-PUMP-01"));
            QCOMPARE(u.msflex->TextMatrix(5, frmUploadAssembly::ColSl), QStringLiteral("1"));
            QVERIFY(u.cmdSave_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("Assembly Upload Successful."));
            QCOMPARE(billOf(*f, 3), (QStringList{"SA-VALVE-01 2 1 0", "SF-BLANK-01 4 2 0"}));
            QCOMPARE(billOf(*f, 7), (QStringList{"C-SHAFT-01 1 1 0", "RM-EN8-40 0.125 2 0"}));
            QCOMPARE(billOf(*f, 8), QStringList{"T-DRILL-8 1 1 0"});
            // Two lines for the pump, two for the valve and one for the blank. The total shows
            // that none of the four former rows is left under any parent.
            QCOMPARE(f->count("AssmblyDef"), 5);
        }
    }

    // A former component of the pump that another assembly still uses keeps its
    // bill, and the result says so; one that nothing else uses loses it.
    void formerComponentsBillKeptWhileUsed()
    {
        f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, "
                "Rate, ROL, Hide) VALUES (10, 'A-MIXER-01', 'Mixer', 3, 'Nos', 'Nos', 1, 0, 0, 0), "
                "(11, 'SA-GEAR-01', 'Gear set', 7, 'Nos', 'Nos', 1, 0, 0, 0), "
                "(12, 'SA-COVER-01', 'Cover set', 7, 'Nos', 'Nos', 1, 0, 0, 0)");
        // The pump held the gear set and the cover set; the mixer uses the gear set too.
        f->exec("INSERT INTO AssmblyDef VALUES (3, 11, 1, 1, 0), (3, 12, 1, 2, 0), (11, 2, 3, 1, 0), "
                "(12, 6, 1, 1, 0), (10, 11, 2, 1, 0)");
        // With the rows above, the gear set (11) stands in the pump and the mixer (10), the cover
        // set (12) in the pump alone. The sheet names neither, so after the upload the gear set
        // has one user left and the cover set none.
        auto bill = billScreen();
        frmUploadAssembly u(*bill);
        QVERIFY(u.load());
        u.cmbAssem->setCurrentIndex(u.cmbAssem->findText("A-PUMP-01"));
        QVERIFY(loadSheet(u, fixtureFile("bom_upload.xlsx"), "BOM"));
        QVERIFY(u.cmdSave_Click());
        QCOMPARE(billOf(*f, 3), (QStringList{"SA-VALVE-01 2 1 0", "SF-BLANK-01 4 2 0"}));
        QCOMPARE(billOf(*f, 11), QStringList{"C-SHAFT-01 3 1 0"});
        QCOMPARE(billOf(*f, 10), QStringList{"SA-GEAR-01 2 1 0"});
        QCOMPARE(billOf(*f, 12), QStringList());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("Assembly Upload Successful.\n\nThe bills of these former components were kept, since "
                                "other assemblies still use them: SA-GEAR-01"));
    }

    // A numbered row with no rows under it names a shared sub-assembly, not its
    // content: its stored bill stays, for every bill that uses it, and the result
    // names it; a numbered row with rows under it still gets exactly those.
    void numberedRowWithoutRowsKeepsItsBill_data() { formats_data(); }
    // The sheet gives GB-300 three rows: SA-30 with nothing under it, and the valve with a shaft
    // under it. Replacing the bill of SA-30 by its empty list would also take the pins from SA-20,
    // which uses it.
    void numberedRowWithoutRowsKeepsItsBill()
    {
        QFETCH(QString, ext);
        f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, "
                "Rate, ROL, Hide) VALUES (10, 'GB-300', 'Gear box', 3, 'Nos', 'Nos', 1, 0, 0, 0), "
                "(11, 'SA-20', 'Gear train', 7, 'Nos', 'Nos', 1, 0, 0, 0), "
                "(12, 'SA-30', 'Pin carrier', 7, 'Nos', 'Nos', 1, 0, 0, 0), "
                "(13, 'PIN-06', 'Pin 6 mm', 2, 'Nos', 'Nos', 1, 0, 0, 0)");
        // SA-20 uses SA-30, which holds two pins; the valve held a bar.
        f->exec("INSERT INTO AssmblyDef VALUES (11, 12, 1, 1, 0), (12, 13, 2, 1, 0), (7, 1, 0.5, 1, 0)");
        auto bill = billScreen();
        frmUploadAssembly u(*bill);
        QVERIFY(u.load());
        u.cmbAssem->setCurrentIndex(u.cmbAssem->findText("GB-300"));
        QVERIFY(loadSheet(u, fixtureFile("bom_shared." + ext), "Shared"));
        QCOMPARE(u.msflex->dataRowCount(), 3);
        QVERIFY(u.cmdSave_Click());
        QCOMPARE(billOf(*f, 10), (QStringList{"SA-30 1 1 0", "SA-VALVE-01 2 2 0"}));
        QCOMPARE(billOf(*f, 12), QStringList{"PIN-06 2 1 0"});
        QCOMPARE(billOf(*f, 11), QStringList{"SA-30 1 1 0"});
        // The valve has a row under it, so its former bar is replaced by the shaft and the message
        // does not name it.
        QCOMPARE(billOf(*f, 7), QStringList{"C-SHAFT-01 1 1 0"});
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("Assembly Upload Successful.\n\nThe stored bills of these sub-assemblies were kept, "
                                "since the sheet lists no rows under them: SA-30"));
    }

    // The loop is found at Save and not at Load, so the sheet loads without complaint first. The
    // stored pump line gives the comparison a bill that must survive the refusal.
    void billSheetThatContainsItselfRefused()
    {
        f->exec("INSERT INTO AssmblyDef VALUES (3, 2, 1, 1, 0)");
        auto bill = billScreen();
        frmUploadAssembly u(*bill);
        QVERIFY(u.load());
        u.cmbAssem->setCurrentIndex(u.cmbAssem->findText("A-PUMP-01"));
        // Five empty rows above row 10: the proposed count loads nothing until raised by hand.
        QVERIFY(!loadSheet(u, fixtureFile("bom_upload.xlsx"), "Loop"));
        QCOMPARE(u.txtRows->text(), QStringLiteral("0"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("The sheet \"Loop\" has no rows to upload from row 10 on."));
        u.txtRows->setText("20");
        // Load is called here without loadSheet, so its question needs an answer of its own.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(u.cmdLoad_Click());
        const QString before = dump(*f);
        QVERIFY(!u.cmdSave_Click());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("The bill of 'SA-VALVE-01' already contains 'A-PUMP-01': a bill cannot contain itself."));
        QCOMPARE(dump(*f), before);
    }

    // Right 3, which was enough to add items, is not enough here, because an upload changes stored
    // bills. The button on the bill screen refuses, and so does Save in a dialog opened without
    // that button.
    void billUploadNeedsModifyRightAndLock()
    {
        auto bill = billScreen(3);
        bill->cmdUpload_Click();
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("You have no rights to modify the Bill of Materials!!! Contact your administrator!!!"));
        frmUploadAssembly u(*bill);
        QVERIFY(u.load());
        u.cmbAssem->setCurrentIndex(u.cmbAssem->findText("A-PUMP-01"));
        QVERIFY(loadSheet(u, fixtureFile("bom_upload.xls"), "BOM"));
        QVERIFY(!u.cmdSave_Click());
        QCOMPARE(f->count("AssmblyDef"), 0);
        // Raises the right to 12 and opens a second screen under it, so the last refusal is due to
        // the deleted login and not to the right.
        auto full = billScreen(12);
        frmUploadAssembly u2(*full);
        QVERIFY(u2.load());
        u2.cmbAssem->setCurrentIndex(u2.cmbAssem->findText("A-PUMP-01"));
        QVERIFY(loadSheet(u2, fixtureFile("bom_upload.xls"), "BOM"));
        f->exec("DELETE FROM OnlineUsers");
        QVERIFY(!u2.cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Your Log was deleted by the Administrator.Contact Ur Administrator"));
        QCOMPARE(f->count("AssmblyDef"), 0);
    }

    // Sheets refused before anything is written (rows from row 10: C, D, E, F, H, T).
    void billSheetRefusals_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("message");
        // Builds a sheet row of 20 cells, A to T: index 3 is column D with the S-A# number, 4 is E
        // with the code, 5 is F and 19 is T with the quantity. The description is filled in
        // because rows without one are skipped.
        auto row = [](const QString& sa, const QString& code, const QString& qty) {
            QStringList r(20);
            r[3] = sa;
            r[4] = code;
            r[5] = "desc";
            r[19] = qty;
            return r;
        };
        using R = QList<QStringList>;
        QTest::newRow("row before the first numbered row")
            << R{row("", "C-SHAFT-01", "1"), row("1", "SA-VALVE-01", "1")}
            << "Sheet row 10: the row comes before the first numbered (S-A#) row, so it has no assembly.";
        QTest::newRow("S-A# not a number") << R{row("A1", "SA-VALVE-01", "1")} << "Sheet row 10: the S-A# \"A1\" is not a number.";
        QTest::newRow("quantity 0") << R{row("1", "SA-VALVE-01", "0")}
                                    << "Sheet row 10: the quantity \"0\" must be a number above 0.";
        QTest::newRow("quantity text") << R{row("1", "SA-VALVE-01", "two")}
                                       << "Sheet row 10: the quantity \"two\" must be a number above 0.";
        // The three rows stand at sheet rows 10, 11 and 12, and the message names the second
        // occurrence. Codes are compared without regard to case but shown as the sheet spells
        // them.
        QTest::newRow("same item twice under one parent, other letters")
            << R{row("1", "SA-VALVE-01", "1"), row("", "C-SHAFT-01", "1"), row("", "c-shaft-01", "2")}
            << "Sheet row 12: the item 'c-shaft-01' stands twice under 'SA-VALVE-01'.";
        QTest::newRow("item under itself") << R{row("1", "SA-VALVE-01", "1"), row("", "SA-VALVE-01", "1")}
                                           << "Sheet row 11: the item 'SA-VALVE-01' cannot stand in its own bill.";
        // The parent of a numbered row is the chosen assembly itself, so numbering the pump would
        // put it in its own bill.
        QTest::newRow("the assembly numbered") << R{row("1", "A-PUMP-01", "1")}
                                               << "Sheet row 10: the item 'A-PUMP-01' cannot stand in its own bill.";
        QTest::newRow("unknown code") << R{row("1", "NO-SUCH", "1")} << "Few Items seems to be Invalid, Please check and retry.";
        // The valve's stored bill, kept since the sheet gives no rows under it, holds the pump.
        QTest::newRow("kept bill holding the assembly")
            << R{row("1", "SA-VALVE-01", "1")}
            << "The bill of 'SA-VALVE-01' already contains 'A-PUMP-01': a bill cannot contain itself.";
    }
    // The stored rows give the pump a shaft and the valve (7) the pump (3). The second one makes a
    // loop as soon as the valve's bill is kept, which the last case relies on; the others are
    // refused for faults in the sheet itself.
    void billSheetRefusals()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, message);
        f->exec("INSERT INTO AssmblyDef VALUES (3, 2, 1, 1, 0), (7, 3, 1, 1, 0)");
        clsProd p;
        QVERIFY(p.Get_Connection());
        // The rows are placed from sheet row 10 on, which is why the expected messages count from
        // 10.
        const QList<items::BomSheetRow> sheetRows = items::bomRowsFromSheet(sheetOf(rows, 10), 100, "A-PUMP-01");
        const QString before = dump(*f);
        const items::BomWrite w = items::saveBomUpload(p, 3, sheetRows);
        QVERIFY(w.refused);
        QCOMPARE(w.text, message);
        QCOMPARE(dump(*f), before);
    }

    void pictures()
    {
        auto owner = itemMaster();
        frmUpload d(*owner);
        QVERIFY(d.load());
        // The sheet with the faulty cells, so that the picture shows the red marks.
        QVERIFY(loadSheet(d, fixtureFile("items_upload.xlsx"), "Items"));
        d.show();
        // show() returns before the window is on the screen; the wait keeps the picture from being
        // taken too early.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(test::savedPicture(&d, "frmUpload.png"));
        auto bill = billScreen();
        frmUploadAssembly u(*bill);
        QVERIFY(u.load());
        u.cmbAssem->setCurrentIndex(u.cmbAssem->findText("A-PUMP-01"));
        QVERIFY(loadSheet(u, fixtureFile("bom_upload.xlsx"), "BOM"));
        u.show();
        QVERIFY(QTest::qWaitForWindowExposed(&u));
        QVERIFY(test::savedPicture(&u, "frmUploadAssembly.png"));
    }
};

// Supplies main() with the application object that the widgets need. The moc file included after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstUploads)
#include "tst_uploads.moc"
