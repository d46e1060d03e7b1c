// The correspondence window driven as a user would, inside the main window: from the
// menu with no screen and over a screen outside the table, from a record's label,
// from the company settings, and for a user who may only view; the labels it
// rewrites when it closes; every question scripted and Open through a replaced opener.
#include "catalog/screens.h"
#include "core/admin/screens/frmmisc.h"
#include "core/admin/screens/mdikvt.h"
#include "core/platform/appstate.h"
#include "core/ui/masterscreen.h"
#include "core/ui/screenbase.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "utilities/screens/frmfilecorres.h"
#include "../sales/salesdata.h"
#include "sales/screens/frmmfgpo.h"
#include "fixtureend.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace velto;
using namespace velto::utilities;
using namespace velto::test;

namespace {

// Runs act on the correspondence window once it is up, then closes it.
void whileOpen(std::function<void(frmFileCorres&)> act)
{
    // The call that opens the window does not return until the window closes, so the work is
    // queued beforehand and runs inside the window's own event loop. whileOpen must therefore come
    // before the command or click.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        // Null if another window, or none, is up. The test then fails with a message instead of
        // calling act.
        auto* w = qobject_cast<frmFileCorres*>(modal);
        if (w)
            act(*w);
        else
            QTest::qFail("the correspondence window is not up", __FILE__, __LINE__);
        // Closing the window lets the blocked call in the test return. It is done for any modal
        // window, and also when a check inside act failed, since that leaves act alone; otherwise
        // the test would hang.
        if (modal)
            static_cast<QDialog*>(modal)->reject();
    });
}

// The captions in the order of the rows, so comparisons cover the sorting as well as the texts.
QStringList entries(QListWidget* list)
{
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        t << list->item(i)->text();
    return t;
}

} // namespace

class tst_frmFileCorres : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // Uses the fixture's database, so cleanup destroys it before the fixture ends.
    std::unique_ptr<mdiKVT> main;
    // Filled by the opener that init puts in place, with paths relative to Corres/, so tests can
    // compare them without knowing the temporary folder.
    QStringList opened;
    // The path the replaced file dialog returns. Empty, as after init, it acts like a dialog in
    // which nothing was picked.
    QString picked;
    QTemporaryDir outside;

    // Sets the rights first and shows the main window afterwards, so the window starts with them.
    // With the default the user may write; otherScreenAndViewOnly passes 1 and finds CorresEnabled
    // off.
    void mainWindow(int corresRight = 12)
    {
        grantAllRights(*f);
        // Has to follow grantAllRights, which would otherwise overwrite this one right.
        f->exec("UPDATE UserRights SET mnuFileCorres = ? WHERE UserId = 1", {corresRight});
        main = shownMainWindow(QSize(1280, 800));
        QVERIFY(main);
    }
    QString folder(const QString& category) const { return ProgramFolder::corres() + "/" + category; }
    // Saves pictures for looking at and compares nothing. It is called from within act, while the
    // modal window is still up.
    void grab(const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(dir);
        // Lets pending repaints happen first, so the picture shows the state just reached.
        QApplication::processEvents();
        QPixmap shot = main->grab();
        // The modal window sits over the main window: paint it in where it is.
        if (auto* w = qobject_cast<QWidget*>(QApplication::activeModalWidget())) {
            QPainter p(&shot);
            // The dialog is a window of its own and is not part of the main window's picture. Its
            // top left corner is converted to screen coordinates and from there to the main
            // window's, which gives the place to paint it.
            p.drawPixmap(main->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->grab());
            w->grab().save(dir + "/window_" + name);
        }
        shot.save(dir + "/" + name);
    }

private slots:
    void init()
    {
        f = std::make_unique<MastersFixture>();
        registerAllScreens();
        opened.clear();
        picked.clear();
        // The accessor returns a reference, so assigning to it replaces the opener. Opening a file
        // then just notes its path, and no desktop program is started.
        frmFileCorres::fileOpener() = [this](const QString& path) { opened << QDir(ProgramFolder::corres()).relativeFilePath(path); };
        // The path is read when the picker is called and not now, so a test can set picked at any
        // time before it chooses to attach.
        frmFileCorres::attachPicker() = [this](QWidget*) { return picked; };
    }
    void cleanup()
    {
        // Null if a test failed before its main window was made.
        if (main) {
            // Marks the screens still open so that closing them also deletes them, before the main
            // window itself goes.
            for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
                sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
            main.reset();
        }
        test::endFixture(f);
    }

    // The menu with no screen: an empty general folder starts New; a letter typed
    // (only plain characters reach the name) is saved under the general folder,
    // listed in capitals, browsed and opened.
    void fromMenuWithoutScreen()
    {
        mainWindow();
        // Answers are queued ahead of the questions. This one is needed while the window is still
        // opening, since an empty general folder starts New at once and asks whether to create or
        // attach.
        f->messages.answer(MsgAnswer::Yes);  // create a new file
        whileOpen([this](frmFileCorres& w) {
            QCOMPARE(f->messages.shown().at(0).text, QStringLiteral("No Records to Display..."));
            QCOMPARE(f->messages.shown().at(0).icon, MsgIcon::Exclamation);
            QVERIFY(w.context().noScreen());
            QVERIFY(w.cmbFileCatFilter->isVisibleTo(&w));
            QCOMPARE(w.cmbFileCat->currentText(), GeneralCategory);
            // The state while a new file is being entered: Save is available, New is not, and a
            // letter is the type chosen at first.
            QVERIFY(w.optDOC->isChecked() && w.cmdSave->isEnabled() && !w.cmdNew->isEnabled());
            QVERIFY(!w.cmdOpen->isVisibleTo(&w));
            // Sent as single key strokes because the point and the hyphen are to be dropped during
            // typing: "Rate list.v2-final" arrives as "Rate listv2final".
            QTest::keyClicks(w.txtFileName, "Rate list.v2-final");
            QCOMPARE(w.txtFileName->text(), QStringLiteral("Rate listv2final"));
            w.txtFileSubject->setText("Rates 2026");
            // Save puts the completed name into the box before it asks, so the ending is there
            // although nothing was saved. The second try must not add it again.
            f->messages.answer(MsgAnswer::No);  // not now: the ending stays
            QVERIFY(!w.cmdSave_Click());
            QCOMPARE(w.txtFileName->text(), QStringLiteral("Rate listv2final.Doc"));
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(w.cmdSave_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("Records Saved Successfully"));
            QCOMPARE(f->rows("SELECT FileName, FileCat, FileKey, FileSubject, FileType FROM FileCorres"),
                     QStringList({"Rate listv2final.Doc|_GENERAL_| |Rates 2026|1"}));
            // The general folder is listed in capitals, while the row and the name box keep the
            // letter case that was typed.
            QCOMPARE(entries(w.lstNames), QStringList({"RATE LISTV2FINAL.DOC(Rates 2026)"}));
            QCOMPARE(w.lblNos->text(), QStringLiteral("1"));
            // After a successful Save the window is back to browsing: Open is shown, Save is off
            // and the name is locked.
            QVERIFY(w.cmdOpen->isVisibleTo(&w) && !w.cmdSave->isEnabled() && !w.txtFileName->isEnabled());

            // Another one attached; browsing wraps both ways.
            picked = outside.filePath("drawing.pdf");
            QFile src(picked);
            QVERIFY(src.open(QIODevice::WriteOnly));
            src.write("PDF");
            // Closed at once so that the bytes are on the disk when Save copies the file.
            src.close();
            // No means attaching an existing file, which calls the replaced picker and thus
            // returns the path set above. The name is then the file's own and cannot be edited.
            f->messages.answer(MsgAnswer::No);  // attach an existing file
            w.cmdNew_Click();
            QVERIFY(w.optOthers->isChecked() && !w.txtFileName->isEnabled());
            QCOMPARE(w.txtFileName->text(), QStringLiteral("drawing.pdf"));
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(w.cmdSave_Click());
            // Save leaves the new file displayed as the last of two, so Next wraps round to the
            // first and Previous wraps back to the last.
            QCOMPARE(w.txtFileName->text(), QStringLiteral("drawing.pdf"));  // the last row
            QTest::mouseClick(w.cmdMoveNext, Qt::LeftButton);
            QCOMPARE(w.txtFileName->text(), QStringLiteral("Rate listv2final.Doc"));
            QTest::mouseClick(w.cmdMovePrevious, Qt::LeftButton);
            QCOMPARE(w.txtFileName->text(), QStringLiteral("drawing.pdf"));

            // Open: nothing chosen, then the letter through the desktop's program.
            w.lstNames->clearSelection();
            w.lstNames->setCurrentRow(-1);
            w.cmdOpen_Click();
            QCOMPARE(f->messages.lastText(), QStringLiteral("Select a file Name from the list..."));
            // The list is sorted by name, not by age: row 0 is DRAWING.PDF and row 1 the letter.
            w.lstNames->setCurrentRow(1);
            w.cmdOpen_Click();
            QCOMPARE(w.txtFileName->text(), QStringLiteral("Rate listv2final.Doc"));
            // The path holds the file's real name and not the capitals of the list, which matters
            // where the file system tells letter cases apart.
            QCOMPARE(opened, QStringList({"_GENERAL_/Rate listv2final.Doc"}));
            grab("filecorres_general.png");
        });
        // Runs the work queued above and returns once the window has been closed.
        QVERIFY(main->runCommand("mnuFileCorres"));
        QCOMPARE(f->count("FileCorres"), 2);
    }

    // A name completed from the list with Enter, in another letter case, is refused;
    // a general file copied in by hand is registered by Modify and opened; Delete.
    void nameChecksAndRegistering()
    {
        QDir().mkpath(folder(GeneralCategory));
        // Both files lie in the folder, but just Offer.Doc gets a row, so byhand.txt appears with
        // an empty subject.
        for (const char* name : {"Offer.Doc", "byhand.txt"}) {
            QFile file(folder(GeneralCategory) + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        f->exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
                "VALUES ('Offer.Doc', '_GENERAL_', ' ', 0, 'Offer', 1)");
        mainWindow();
        whileOpen([this](frmFileCorres& w) {
            QCOMPARE(entries(w.lstNames), QStringList({"BYHAND.TXT()", "OFFER.DOC(Offer)"}));
            // The box shows the one file that has a row, under its real name, although the list
            // shows it in capitals and in second place.
            QCOMPARE(w.txtFileName->text(), QStringLiteral("Offer.Doc"));
            f->messages.answer(MsgAnswer::Yes);
            w.cmdNew_Click();
            w.txtFileName->setFocus();
            QTest::keyClicks(w.txtFileName, "of");
            QCOMPARE(w.lstNames->currentRow(), 1);  // the incremental search
            // Enter takes the name from the marked row, in capitals and without the subject in
            // brackets.
            QTest::keyClick(w.txtFileName, Qt::Key_Return);
            QCOMPARE(w.txtFileName->text(), QStringLiteral("OFFER.DOC"));
            // OFFER.DOC differs from the stored Offer.Doc only in letter case, which is enough for
            // a refusal.
            QVERIFY(!w.cmdSave_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("File Name Already Exist"));
            QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);

            w.lstNames_DblClick(0);
            QCOMPARE(w.txtFileName->text(), QStringLiteral("byhand.txt"));
            // No row exists yet, so the id box is empty. The ending .txt belongs to neither a
            // letter nor a sheet, hence the third type, and Modify is offered so that the file can
            // be registered.
            QVERIFY(w.txtId->text().isEmpty() && w.optOthers->isChecked() && w.cmdModify->isEnabled());
            w.txtFileSubject->setText("Found on disk");
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(w.cmdModify_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("Records Modified Successfully"));
            // Modify went on to open the file by itself; cmdOpen was not used here. Save does not
            // do this, as the first test shows.
            QCOMPARE(opened, QStringList({"_GENERAL_/byhand.txt"}));
            QCOMPARE(entries(w.lstNames), QStringList({"BYHAND.TXT(Found on disk)", "OFFER.DOC(Offer)"}));

            // Row 1 is now OFFER.DOC, and Delete takes away both its row and its file.
            w.lstNames_DblClick(1);
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(w.cmdDelete_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("Record Deleted Successfully"));
            QVERIFY(!QFile::exists(folder(GeneralCategory) + "/Offer.Doc"));
            QCOMPARE(entries(w.lstNames), QStringList({"BYHAND.TXT(Found on disk)"}));
        });
        QVERIFY(main->runCommand("mnuFileCorres"));
        QCOMPARE(f->rows("SELECT FileName, FileSubject FROM FileCorres"), QStringList({"byhand.txt|Found on disk"}));
    }

    // From a customer's label: the record's context, a letter to the customer, and
    // the label counting the record's and the category's files when it closes.
    void fromCustomerLabel()
    {
        // Two lines joined by \r\n, which must come out as two separate lines of the letter.
        f->exec("UPDATE Customer SET CustAddr = ? WHERE CustId = 2", {"Hosur Road\r\nHosur"});
        // Belongs to customer 1, while the test shows customer 2. It counts for the category but
        // not for the record.
        f->exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
                "VALUES ('Other.Doc', 'Customers', '1', 0, '', 1)");
        mainWindow();
        QVERIFY(main->runCommand("mnuCustomer"));
        auto* customer = qobject_cast<MasterScreen*>(main->openedScreen("mnuCustomer"));
        QVERIFY(customer);
        showListed(*customer, masters::Customers::Bharat, "Bharat is not listed");
        ClickableLabel* label = customer->correspondenceLabel();
        QVERIFY(label->isVisible());
        // The first number is for the record's own files, the second for its whole category.
        QCOMPARE(label->text(), QStringLiteral("Correspondences (0 / 1)"));
        whileOpen([this](frmFileCorres& w) {
            QCOMPARE(w.context().category, QStringLiteral("Customers"));
            QCOMPARE(w.context().key, QStringLiteral("2"));
            QCOMPARE(w.context().addressee, QStringLiteral("To\nM/s. Bharat Forge & Co\nHosur Road\nHosur"));
            QVERIFY(!w.cmbFileCatFilter->isVisibleTo(&w));
            // The list follows the record and is empty, whereas browsing runs through the category
            // and therefore shows the other customer's file.
            QVERIFY(w.lstNames->count() == 0);
            QCOMPARE(w.txtFileName->text(), QStringLiteral("Other.Doc"));  // the category's last file
            f->messages.answer(MsgAnswer::Yes);
            w.cmdNew_Click();
            QCOMPARE(w.txtFileName->text(), QString());
            QVERIFY(w.cmdSave->isEnabled());
            w.txtFileName->setText("Greetings");
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(w.cmdSave_Click());
            QCOMPARE(entries(w.lstNames), QStringList({"Greetings.Doc()"}));
            // Widened to the category, the list has the older row first; it is not sorted by name
            // like the general folder.
            w.chkExc->click();  // every file of the category
            QCOMPARE(entries(w.lstNames), QStringList({"Other.Doc()", "Greetings.Doc()"}));
            grab("filecorres_customer.png");
        });
        // Does not return before the window closes, so the checks below see what was saved and the
        // rewritten label.
        QTest::mouseClick(label, Qt::LeftButton);
        // Id 2, because the row inserted at the start took 1. The customer's number is the key,
        // and the party stays 0.
        QCOMPARE(f->rows("SELECT FileName, FileCat, FileKey, NameId FROM FileCorres WHERE FileId = 2"),
                 QStringList({"Greetings.Doc|Customers|2|0"}));
        QFile letter(folder("Customers") + "/Greetings.Doc");
        QVERIFY(letter.open(QIODevice::ReadOnly));
        QVERIFY(letter.readAll().contains("M/s. Bharat Forge & Co\\par\nHosur Road\\par\nHosur\\par"));
        QCOMPARE(label->text(), QStringLiteral("Correspondences (1 / 2)"));
    }

    // The customer shown is deleted on another workstation while Save (and then
    // Modify) asks: the file is refused naming the customer, nothing is written or
    // logged, and the list shows the files as they are now.
    void customerDeletedMeanwhile()
    {
        f->exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
                "VALUES ('Other.Doc', 'Customers', '1', 0, 'Old', 1)");
        mainWindow();
        QVERIFY(main->runCommand("mnuCustomer"));
        auto* customer = qobject_cast<MasterScreen*>(main->openedScreen("mnuCustomer"));
        QVERIFY(customer);
        showListed(*customer, masters::Customers::Bharat, "Bharat is not listed");
        whileOpen([this](frmFileCorres& w) {
            f->messages.answer(MsgAnswer::Yes);
            w.cmdNew_Click();
            QTest::qWait(100);  // the window active before the user types
            // Gives the box the keyboard focus as a user would, which also prepares the later
            // check that the focus comes back after the refusal.
            QVERIFY(drive::focusOn(w.txtFileName));
            QTest::keyClicks(w.txtFileName, "Greetings");
            {
                // While Save's question is on show, the customer is deleted and a file is added
                // under the same key, as another workstation might do. The block ends this before
                // Modify is tried.
                WhileAsking other(f->messages, [this] {
                    f->exec("DELETE FROM Customer WHERE CustId = 2");
                    f->exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
                            "VALUES ('Filed there.Doc', 'Customers', '2', 0, '', 1)");
                });
                f->messages.answer(MsgAnswer::Yes);
                drive::click(w.cmdSave);
                // Makes sure that the change happened during the question; without it the refusal
                // would prove nothing.
                QVERIFY(other.acted());
                // No question was asked with a transaction open, which would hold the database for
                // as long as the user thinks.
                QCOMPARE(other.shownInTransaction, 0);
            }
            QCOMPARE(f->messages.lastText(), QStringLiteral("The customer Bharat Forge & Co no longer exists: another "
                                                            "workstation may have deleted it. Nothing was saved."));
            QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
            // The refusal also reads the list again, so the file added meanwhile under key 2 is
            // already in it.
            QCOMPARE(entries(w.lstNames), QStringList({"Filed there.Doc()"}));
            QVERIFY(w.txtFileName->hasFocus());
            QVERIFY(!QFile::exists(folder("Customers") + "/Greetings.Doc"));

            // Modify would move the category's other file onto the record that is gone.
            drive::click(w.cmdMoveFirst);
            QCOMPARE(w.txtFileName->text(), QStringLiteral("Other.Doc"));
            f->messages.answer(MsgAnswer::Yes);
            // The file belongs to customer 1, but the window stands on customer 2, so Modify would
            // file it there. That customer is already gone, and the check has to refuse again.
            drive::click(w.cmdModify);
            QVERIFY(f->messages.lastText().startsWith("The customer Bharat Forge & Co no longer exists"));
        });
        QTest::mouseClick(customer->correspondenceLabel(), Qt::LeftButton);
        // The first row still has key 1 and its old subject, and of the two names only the one
        // added from outside has key 2.
        QCOMPARE(f->rows("SELECT FileName, FileKey, FileSubject FROM FileCorres ORDER BY FileId"),
                 QStringList({"Other.Doc|1|Old", "Filed there.Doc|2|"}));
        // The refusal is an expected answer to the user and not a program error, so it leaves no
        // entry in the log.
        QCOMPARE(f->count("errlog", "ErrText LIKE 'frmFileCorres%'"), 0);
        QVERIFY(opened.isEmpty());
    }

    // The company settings' link files under "1" of its category.
    void fromCompanySettings()
    {
        f->exec("INSERT INTO Misc (PrintHead) VALUES ('Velto Tools')");
        f->exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
                "VALUES ('Licence.pdf', 'My Company Details', '1', 0, 'Licence', 100)");
        mainWindow();
        QVERIFY(main->runCommand("mnuMisc"));
        auto* misc = qobject_cast<frmMisc*>(main->openedScreen("mnuMisc"));
        QVERIFY(misc);
        whileOpen([](frmFileCorres& w) {
            QCOMPARE(w.context().category, QStringLiteral("My Company Details"));
            // The settings screen passes no key of its own; "1" is what the context puts in for
            // it, and the planted row uses the same.
            QCOMPARE(w.context().key, QStringLiteral("1"));
            QCOMPARE(entries(w.lstNames), QStringList({"Licence.pdf(Licence)"}));
            QCOMPARE(w.txtFileSubject->text(), QStringLiteral("Licence"));
        });
        // Calls the label's click directly. Like a mouse click, it returns when the window has
        // closed and the label has been counted again.
        misc->lblCorres->click();
        QCOMPARE(misc->lblCorres->text(), QStringLiteral("Correspondences (1 / 1)"));
    }

    // The menu over a screen outside the table files in the general folder; a user
    // who may only view lists and opens, and nothing starts New.
    void otherScreenAndViewOnly()
    {
        mainWindow(1);
        QVERIFY(!session().CorresEnabled);
        QVERIFY(main->runCommand("mnuUserStatus"));
        // No answer is queued, because without the right to write an empty folder must not start
        // New and ask. The last message is therefore still the one about no records.
        whileOpen([this](frmFileCorres& w) {
            QCOMPARE(w.context().category, GeneralCategory);
            QCOMPARE(w.context().addressee, QStringLiteral("To\nM/s. "));
            QCOMPARE(f->messages.lastText(), QStringLiteral("No Records to Display..."));
            for (QPushButton* b : {w.cmdNew, w.cmdSave, w.cmdModify, w.cmdDelete})
                QVERIFY(!b->isEnabled());
            // Calls the handlers directly, past the disabled buttons, so the right has to be
            // checked in them too and not just by greying out.
            w.cmdNew_Click();
            w.txtFileName->setText("Sneaky");
            QVERIFY(!w.cmdSave_Click());
        });
        QVERIFY(main->runCommand("mnuFileCorres"));
        QCOMPARE(f->count("FileCorres"), 0);
        QVERIFY(!QFile::exists(folder(GeneralCategory) + "/Sneaky.Doc"));
    }

    // A customer order with two files of its own among three of its category: the
    // label reads "(2 / 3)" once the window closes.
    void orderLabelCounts()
    {
        // The fixture from init is let go before the next one is built, so that two of them never
        // exist side by side. The sales masters then go into a plain Fixture.
        f.reset();
        f = std::make_unique<Fixture>();
        addSalesMasters(*f);
        // Saves an order through its own class to get a valid id, which becomes the key of the
        // files below.
        const int po = CustomerOrders(f->open()).save(validEntry(), PoWrite::New, false).poId;
        QVERIFY(po > 0);
        mainWindow();
        QVERIFY(main->runCommand("mnuMfgPOIn"));
        auto* order = qobject_cast<frmMfgPO*>(main->openedScreen("mnuMfgPOIn"));
        QVERIFY(order);
        QCOMPARE(order->correspondenceKey(), QString::number(po));
        QCOMPARE(order->correspondenceNameId(), 1);
        // The same key twice and 99 once: two files for this order, three in the category. No
        // files are put on the disk, so the numbers come from the rows alone.
        for (const QString& key : {QString::number(po), QString::number(po), QString("99")})
            f->exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
                    "VALUES ('x.Doc', 'Manufacturing Sales PO', ?, 1, '', 1)",
                    {key});
        whileOpen([po](frmFileCorres& w) {
            QCOMPARE(w.context().key, QString::number(po));
            QCOMPARE(w.context().nameId, 1);
            // The list leaves out the file under key 99, so it agrees with the first of the
            // label's two numbers.
            QCOMPARE(w.lstNames->count(), 2);
        });
        QTest::mouseClick(order->correspondenceLabel(), Qt::LeftButton);
        QCOMPARE(order->correspondenceLabel()->text(), QStringLiteral("Correspondences (2 / 3)"));
    }
};

// Supplies main with the application object that the widgets need. The moc output is included
// below it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_frmFileCorres)
#include "tst_frmfilecorres.moc"
