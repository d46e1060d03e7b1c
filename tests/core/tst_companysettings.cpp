// The company settings: the storage forms of the texts, the company details screen
// and its "More..." page, driven as a user drives them, then read back from Misc.
#include "testsupport.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/admin/companysettings_writer.h"
#include "core/ui/flexgrid.h"
#include "core/admin/screens/frmmisc.h"
#include "core/admin/screens/frmmiscmore.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/misc.h"
#include "core/admin/screens/screenregistry.h"
#include "core/platform/textnumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTextEdit>
#include <QClipboard>
#include <QtTest>

using namespace velto;

namespace {

// The init slot puts this into the session's message text, and firstSaveCreatesTheRow expects it
// back as the title of the message box, so the two must stay the same string.
const QString Title = QStringLiteral("VELTO Test Co");

// Reads one column of the settings row as text. A NULL comes back as an empty string here, so a
// test that must tell NULL from an empty text calls scalar() and isNull() itself.
QString text(test::Fixture& f, const char* column)
{
    // A column name cannot be a bound parameter in SQL, so it is spliced into the statement. Pass
    // only column names written in the tests.
    return f.scalar(QStringLiteral("SELECT %1 FROM Misc").arg(QLatin1String(column))).toString();
}

// A company details screen, loaded as the menu opens it.
std::unique_ptr<frmMisc> openMisc()
{
    // The screen is loaded but not shown. Tests on it therefore ask isHidden(), which tells
    // whether a widget was hidden on its own account; isVisible() would be false for every child
    // of a window that is not on screen.
    auto w = std::make_unique<frmMisc>();
    if (!w->load())
        return nullptr;
    return w;
}

// Loads the "More..." page on its own, without going through the company details screen. Null
// means that load() refused, so each caller checks the pointer before using it.
std::unique_ptr<frmMiscMore> openMore()
{
    auto w = std::make_unique<frmMiscMore>();
    if (!w->load())
        return nullptr;
    return w;
}

// Finds the grid row of a screen by its form name, so that the tests do not depend on the order of
// the rows. Returns -1 when no row carries the name; the callers hand the result straight to the
// grid, so the name must be one the page lists.
int gridRowOf(FlexGrid* g, const QString& frmname)
{
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r)
        if (g->TextMatrix(r, frmMiscMore::ColFrmName) == frmname)
            return r;
    return -1;
}

// A settings row as the first save leaves it.
void makeRow(test::Fixture& f)
{
    // Only three columns are given. The others keep what the table gives them, which is why tests
    // of the "More..." page can expect an opening balance that reads as 0 and a PF that is NULL
    // until a save succeeds.
    f.exec("INSERT INTO Misc (PrintHead, BookType, BookTypeINV) VALUES (' ', 1, 1)");
}

} // namespace

// Each test drives real screens against a database of its own and then checks three places: the
// row in Misc, the values in session() and the messages recorded by the fixture. The main window
// hooks, the screen registry and the links of the company details screen are global and not part
// of the fixture, so a test that fills them has to empty them again.
class TestCompanySettings : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Fixture> f;

private slots:
    // Qt Test calls this before every test function, and again before every data row of one. The
    // two stores matter to the chooser, which lists them by name: "Finished Goods" (id 2) comes
    // first and "Main Store" (id 1) second. From an empty choice one Down key therefore picks id 2
    // and two Down keys pick id 1. Another store added here would shift those key counts.
    void init()
    {
        f = std::make_unique<test::Fixture>();
        session().msgtxt = Title;
        f->exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'Main Store', 1, 1)");
        f->exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (2, 'Finished Goods', 1, 1)");
    }
    // Runs after the test function has returned, so the screens held in its local pointers are
    // already destroyed when the fixture with their database goes.
    void cleanup() { f.reset(); }

    // Qt Test runs the slots in the order they are declared. A slot ending in _data is not a test
    // itself: it supplies the rows for the slot of the same name, which then runs once for each
    // row.
    void storageForms_data();
    void storageForms();
    void invoiceCopies();

    void firstSaveCreatesTheRow();
    void secondSaveRewritesTheOneRow();
    void booksShownAsStored_data();
    void booksShownAsStored();
    void headingBoxKeys();
    void viewOnlyCannotSave_data();
    void viewOnlyCannotSave();
    void lockHeldElsewhereRefusesSave();
    void failedCommitKeepsRowAndBooks();
    void linksOpenWhateverTheRights();

    void moreRefusals();
    void moreFirstSaveAndReopen();
    void moreStoreDeletedWhileAsking();
    void moreAnsweringNoWritesNothing();
    void moreStoresFollowTheirKey();
    void moreFailureKeepsEverything();
    void moreWithoutRowWritesNothing();
    void openingBalanceKeys();
    void moreNumbersReadWhole();
    void moreRefusesNumbersThatDoNotHold_data();
    void moreRefusesNumbersThatDoNotHold();

    void screenshots();
};

// ---- storage forms ----------------------------------------------------------------

void TestCompanySettings::storageForms_data()
{
    // The four forms differ in what they do with blanks. "trimmed" cuts both ends and adds one
    // blank, "text" keeps what was typed and adds one, so two trailing blanks become three.
    // "prefix" cuts both ends and adds nothing unless the result is empty, which gives a single
    // blank. "lines" drops the line ends at the end of the text, keeps empty lines inside it and
    // writes each break as CR LF without doubling a CR that is there.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("trimmed empty") << "trimmed" << "" << " ";
    QTest::newRow("trimmed blanks") << "trimmed" << "  29AB12  " << "29AB12 ";
    QTest::newRow("text keeps blanks") << "text" << "  R-7  " << "  R-7   ";
    QTest::newRow("text empty") << "text" << "" << " ";
    QTest::newRow("prefix blanks") << "prefix" << "    " << " ";
    QTest::newRow("prefix trimmed") << "prefix" << " QT/ " << "QT/";
    QTest::newRow("lines end only") << "lines" << "Acme\n\nPlot 4\n\n\n" << "Acme\r\n\r\nPlot 4";
    QTest::newRow("lines crlf") << "lines" << "Acme\r\nPlot 4\r\n" << "Acme\r\nPlot 4";
}

// Picks the function by the name in the first column. Whatever is not "trimmed", "text" or
// "prefix" goes to multiLine, so a row for a new form needs its own branch here.
void TestCompanySettings::storageForms()
{
    QFETCH(QString, form);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const QString got = form == "trimmed" ? settingsText::trimmedBlank(typed)
        : form == "text"                  ? settingsText::textBlank(typed)
        : form == "prefix"                ? settingsText::prefix(typed)
                                          : settingsText::multiLine(typed);
    QCOMPARE(got, stored);
}

void TestCompanySettings::invoiceCopies()
{
    // The flags stand in the order of their codes, starting at 0. Flags 1, 2 and 3 are set, so the
    // header is "1|2|3|", with a bar after the last code as well. No flag set gives an empty
    // string, and parsing must bring back the same flags.
    const InvoiceCopies three{false, true, true, true, false};
    QCOMPARE(invoicePrintHeader(three), QString("1|2|3|"));
    QVERIFY(parseInvoicePrintHeader("1|2|3|") == three);
    QCOMPARE(invoicePrintHeader(InvoiceCopies{}), QString());
    QVERIFY(parseInvoicePrintHeader(QString()) == InvoiceCopies{});
    // Unknown codes and the part after the last bar are ignored.
    QVERIFY(parseInvoicePrintHeader("0|9|x|4") == (InvoiceCopies{true, false, false, false, false}));
}

// ---- the company details screen -------------------------------------------------

void TestCompanySettings::firstSaveCreatesTheRow()
{
    // The test depends on starting without a settings row. That is the state in which the button
    // reads "&Save" and the links to the further pages stay hidden.
    QCOMPARE(f->count("Misc"), 0);
    auto w = openMisc();
    QVERIFY(w);
    QCOMPARE(w->cmdModify->text(), QString("&Save"));
    QVERIFY(w->cmdModify->isEnabled());
    // Nothing stored, no book shown: the user chooses the books.
    QVERIFY(!w->optBookType1->isChecked());
    QVERIFY(!w->optBookTypeINV1->isChecked());
    w->optBookType1->click();
    w->optBookTypeINV1->click();
    // These two links appear only once a settings row exists; the same widgets are checked again
    // after the save.
    QVERIFY(w->cmdMore->isHidden());
    QVERIFY(w->lblEOU->isHidden());
    QVERIFY(w->txtMyKST->text().isEmpty());
    QVERIFY(!w->chkStkSales->isChecked());

    w->cmdModify->click();
    QCOMPARE(f->messages.lastText(), QString("Records Saved..."));
    QCOMPARE(f->messages.shown().last().title, Title);
    QCOMPARE(f->count("Misc"), 1);
    // An empty box is stored as a single blank, not as NULL or an empty string, for the headings,
    // the plain texts and the prefixes alike.
    for (const char* c : {"PrintHead", "PrintShortAddr", "MyKST", "Rng", "commission", "AcctCircle", "PrefixQuote",
                          "PrefixEnq"})
        QCOMPARE(text(*f, c), QString(" "));
    QCOMPARE(f->scalar("SELECT BookType FROM Misc").toInt(), 1);
    QCOMPARE(f->scalar("SELECT BookTypeINV FROM Misc").toInt(), 1);
    QCOMPARE(f->scalar("SELECT RedStkM + RoffSales + ReTrkRejPurch FROM Misc").toInt(), 0);
    QCOMPARE(w->cmdModify->text(), QString("&Modify"));
    QVERIFY(!w->cmdMore->isHidden());
    QVERIFY(!w->lblEOU->isHidden());
    // The screen registered itself and unregisters when it closes.
    const int id = w->screenId();
    QCOMPARE(f->count("OnlineUsers", "ScreenId = ? AND UserId = 1", {id}), 1);
    // Qt delivers the close event even to a window that was never shown, so closing it here ends
    // the registration just as it would for a user.
    w->close();
    QCOMPARE(f->count("OnlineUsers", "ScreenId = ? AND UserId = 1", {id}), 0);
}

void TestCompanySettings::secondSaveRewritesTheOneRow()
{
    {
        // A first screen creates the row without choosing any book. It is destroyed at the end of
        // the block, so the second screen opens on a stored row with no other screen of this test
        // registered.
        auto w = openMisc();
        QVERIFY(w);
        w->cmdModify->click();
    }
    // Set to a book other than the one chosen below, so that the 3 expected in the session
    // afterwards can only come from the save.
    session().bookType = 1;
    auto w = openMisc();
    QVERIFY(w);
    QCOMPARE(w->cmdModify->text(), QString("&Modify"));
    // Key clicks add to what a box already shows. The boxes are empty here because the single
    // blank stored by the first save is taken off when the row is loaded.
    QTest::keyClicks(w->txtRng, "  R-7  ");
    QTest::keyClicks(w->txtMyKST, " 29AB ");
    QTest::keyClicks(w->txtPrefixQuote, "   ");
    QTest::keyClicks(w->txtPrefixPO, " PO/ ");
    w->rtbHeadP->setPlainText("Acme Industries\nPlot 4, Peenya\nPh 080 1234\n\n");
    w->rtbPrintShortAddr->setPlainText("  Acme\nBengaluru  ");
    w->chkStkSales->click();
    w->chkROffSubContract->click();
    w->chkReTrkRejMfgSale->click();
    w->optBookType3->click();
    w->optBookTypeINV2->click();
    w->cmdModify->click();
    QCOMPARE(f->messages.lastText(), QString("Records Modified..."));
    QCOMPARE(f->count("Misc"), 1);
    QCOMPARE(text(*f, "Rng"), QString("  R-7   "));
    QCOMPARE(text(*f, "MyKST"), QString("29AB "));
    QCOMPARE(text(*f, "PrefixQuote"), QString(" "));
    QCOMPARE(text(*f, "PrefixPO"), QString("PO/"));
    // The two empty lines at the end are gone, the breaks inside are CR LF, and one blank closes
    // the text. That blank is added on top of the multi-line form, which adds none itself.
    QCOMPARE(text(*f, "PrintHead"), QString("Acme Industries\r\nPlot 4, Peenya\r\nPh 080 1234 "));
    // The short address also loses its outer blanks: two before "Acme" and two after "Bengaluru"
    // were typed, and one trailing blank is stored.
    QCOMPARE(text(*f, "PrintShortAddr"), QString("Acme\r\nBengaluru "));
    QCOMPARE(f->scalar("SELECT RedStkM FROM Misc").toInt(), 1);
    QCOMPARE(f->scalar("SELECT RoffSubCon FROM Misc").toInt(), 1);
    QCOMPARE(f->scalar("SELECT ReTrkRejMfgSale FROM Misc").toInt(), 1);
    QCOMPARE(f->scalar("SELECT RedStkL FROM Misc").toInt(), 0);
    QCOMPARE(f->scalar("SELECT BookType FROM Misc").toInt(), 3);
    QCOMPARE(f->scalar("SELECT BookTypeINV FROM Misc").toInt(), 2);
    QCOMPARE(session().bookType, 3);
    QCOMPARE(session().bookTypeINV, 2);
    w.reset();

    // Back without the blanks; saving again unchanged keeps exactly one trailing blank.
    auto again = openMisc();
    QVERIFY(again);
    QCOMPARE(again->txtRng->text(), QString("R-7"));
    QCOMPARE(again->txtPrefixQuote->text(), QString());
    QCOMPARE(again->rtbHeadP->toPlainText(), QString("Acme Industries\nPlot 4, Peenya\nPh 080 1234"));
    QVERIFY(again->optBookType3->isChecked());
    QVERIFY(again->optBookTypeINV2->isChecked());
    QVERIFY(again->chkStkSales->isChecked());
    again->cmdModify->click();
    QCOMPARE(f->count("Misc"), 1);
    // The stored "  R-7   " was shown as "R-7", so this save writes "R-7" plus one blank. Without
    // the trimming on load, each save would make the text one blank longer.
    QCOMPARE(text(*f, "Rng"), QString("R-7 "));
    QCOMPARE(text(*f, "PrintHead"), QString("Acme Industries\r\nPlot 4, Peenya\r\nPh 080 1234 "));
}

void TestCompanySettings::booksShownAsStored_data()
{
    // Each option group shows the number book the row stores, and none when nothing
    // is stored (no row yet, or a row started by another screen): a book shown is one
    // the challans and invoices number by. Saving such a screen stores no book.
    QTest::addColumn<bool>("row");
    // The books are QVariant columns so that a row can hold NULL, written as an empty QVariant, as
    // something different from 0.
    QTest::addColumn<QVariant>("bookType");
    QTest::addColumn<QVariant>("bookTypeINV");
    // One character for each option button, x for chosen and a dot for not chosen, with a bar
    // between the two groups. Books 2 and 1 give ".x.|x.", while 4 and 3 lie past the last button
    // of their groups and give "...|..".
    QTest::addColumn<QString>("shown");  // optBookType1..3 | optBookTypeINV1..2
    QTest::newRow("no row") << false << QVariant() << QVariant() << "...|..";
    QTest::newRow("0 and 0") << true << QVariant(0) << QVariant(0) << "...|..";
    QTest::newRow("none stored") << true << QVariant() << QVariant() << "...|..";
    QTest::newRow("out of range") << true << QVariant(4) << QVariant(3) << "...|..";
    QTest::newRow("2 and 1") << true << QVariant(2) << QVariant(1) << ".x.|x.";
    QTest::newRow("3 and 2") << true << QVariant(3) << QVariant(2) << "..x|.x";
}

void TestCompanySettings::booksShownAsStored()
{
    QFETCH(bool, row);
    QFETCH(QVariant, bookType);
    QFETCH(QVariant, bookTypeINV);
    QFETCH(QString, shown);
    if (row)
        f->exec("INSERT INTO Misc (AlarmDays, BookType, BookTypeINV) VALUES (3, ?, ?)", {bookType, bookTypeINV});
    // Builds the same picture from a live screen. The buttons are looked up by object name because
    // the main window helper passes the screen as a plain QWidget; the "|" in the list is no
    // widget but the separator.
    auto chosen = [](const QWidget* screen) {
        QString out;
        for (const char* name : {"optBookType1", "optBookType2", "optBookType3", "|", "optBookTypeINV1", "optBookTypeINV2"}) {
            if (QLatin1String(name) == QLatin1String("|")) {
                out += QLatin1Char('|');
                continue;
            }
            auto* o = screen->findChild<QRadioButton*>(QLatin1String(name));
            out += o && o->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
        }
        return out;
    };
    // As the menu opens it, inside the main window with the focus on the screen.
    const bool shot = test::screenshotInMainWindow(*f, "mnuMisc", QStringLiteral("misc_books_%1.png").arg(QTest::currentDataTag()).replace(' ', '_'),
                                                   [&](QWidget* screen) {
                                                       // A comparison that fails in here marks the test as
                                                       // failed but returns only from this lambda, so the
                                                       // test function itself goes on to the clean-up
                                                       // below.
                                                       QCOMPARE(chosen(screen), shown);
                                                       QTest::keyClick(screen->findChild<QWidget*>("chkStkSales"), Qt::Key_Return);
                                                       QCOMPARE(chosen(screen), shown);  // the focus on an option chooses nothing
                                                   });
    QVERIFY(shot);
    // The main window registered every screen and the settings' links: not for the tests after this one.
    frmMisc::links() = frmMisc::Links{};
    mainWindowHooks() = MainWindowHooks{};
    ScreenRegistry::instance().clear();
    auto w = openMisc();
    QVERIFY(w);
    QCOMPARE(chosen(w.get()), shown);
    w->cmdModify->click();
    QCOMPARE(f->count("Misc"), 1);
    // Both comparisons are needed. A NULL converts to 0, so toInt() alone would not notice a save
    // that turned "nothing stored" into a stored 0. Stored numbers outside the range, such as 4
    // and 3, must also come through the save unchanged.
    for (const auto& [column, stored] : {std::pair{"BookType", bookType}, {"BookTypeINV", bookTypeINV}}) {
        const QVariant now = f->scalar(QStringLiteral("SELECT %1 FROM Misc").arg(QLatin1String(column)));
        QCOMPARE(now.isNull(), stored.isNull());
        QCOMPARE(now.toInt(), stored.toInt());
    }
}

void TestCompanySettings::headingBoxKeys()
{
    auto w = openMisc();
    QVERIFY(w);
    // Keyboard focus exists only in the active window. Without showing the screen and waiting for
    // activation, the focusWidget() checks below would not find the boxes.
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->rtbHeadP->setFocus();
    QTest::keyClicks(w->rtbHeadP, "Acme");
    QTest::keyClick(w->rtbHeadP, Qt::Key_Return);
    QTest::keyClicks(w->rtbHeadP, "Peenya");
    // This first Enter still belongs to the heading: it adds a line break and the focus stays. The
    // text is now "Acme", "Peenya" and an empty last line, which the next Enter removes again
    // before it moves on.
    QTest::keyClick(w->rtbHeadP, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->rtbHeadP);
    // The second Enter in a row ends the heading; the empty short address starts as the heading.
    QTest::keyClick(w->rtbHeadP, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->rtbPrintShortAddr);
    QCOMPARE(w->rtbHeadP->toPlainText(), QString("Acme\nPeenya"));
    QCOMPARE(w->rtbPrintShortAddr->toPlainText(), QString("Acme\nPeenya"));
    // Ctrl+End puts the cursor behind the copied text, so that the two Enters fall after "Peenya"
    // and not before "Acme". The box then has to end up with the same text as before, without the
    // added break.
    QTest::keyClick(w->rtbPrintShortAddr, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w->rtbPrintShortAddr, Qt::Key_Return);
    QTest::keyClick(w->rtbPrintShortAddr, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->txtMyKST);
    QCOMPARE(w->rtbPrintShortAddr->toPlainText(), QString("Acme\nPeenya"));
    // Enter walks the boxes in the screen's order.
    QTest::keyClick(w->txtMyKST, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->txtMyCST);
    // Jumps to the last box of the walk, from which Enter leads to the save button.
    w->chkReTrkRejMfgSale->setFocus();
    QTest::keyClick(w->chkReTrkRejMfgSale, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->cmdModify);
}

void TestCompanySettings::viewOnlyCannotSave_data()
{
    // None of these values includes the right to save the settings, not even the one with "new" in
    // it, although no row exists yet and the save would create the first one.
    QTest::addColumn<int>("rights");
    QTest::newRow("none") << 0;
    QTest::newRow("view") << 1;
    QTest::newRow("view and new") << 3;
}

void TestCompanySettings::viewOnlyCannotSave()
{
    QFETCH(int, rights);
    f->exec("UPDATE UserRights SET mnuMisc = ? WHERE UserId = 1", {rights});
    auto w = openMisc();
    QVERIFY(w);
    QCOMPARE(w->rightsValue(), rights);
    QVERIFY(!w->cmdModify->isEnabled());
    // Something is typed first, so that there is a change the direct call to save() could have
    // written.
    QTest::keyClicks(w->txtMyKST, "29AB");
    // The handler itself checks the rights, not only the button.
    w->save();
    QCOMPARE(f->count("Misc"), 0);
    // The refusal is silent: the handler returns without a message.
    QVERIFY(f->messages.shown().isEmpty());
    // The links still open.
    QVERIFY(w->cmdMore->isHidden());  // only because there is no row yet
}

void TestCompanySettings::lockHeldElsewhereRefusesSave()
{
    // The screen is opened before the other registration goes in, so loading cannot have noticed
    // it. The refusal has to come from a check made at the moment of saving.
    auto w = openMisc();
    QVERIFY(w);
    // Another workstation registered as a writer of the screen at the same moment.
    f->exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES (?, 2, 1, 7, ?)",
            {"2026-06-15 10:30:00", w->screenId()});
    w->cmdModify->click();
    QVERIFY(f->messages.contains("This Screen was already opened by"));
    QCOMPARE(f->count("Misc"), 0);
}

void TestCompanySettings::failedCommitKeepsRowAndBooks()
{
    auto w = openMisc();
    QVERIFY(w);
    w->optBookType1->click();
    w->optBookTypeINV1->click();
    w->cmdModify->click();
    QCOMPARE(session().bookType, 1);
    // Forgets the messages of the first save, so that the checks below see only what the blocked
    // save reported.
    f->messages.clear();

    w->optBookType2->click();
    w->optBookTypeINV2->click();
    QTest::keyClicks(w->txtMyPANno, "AAAPL1234C");
    // A reader on another connection holds the file: the commit cannot take it.
    QSqlDatabase other = f->open();
    QSqlQuery reader(other);
    // BEGIN alone takes no lock in SQLite. The SELECT takes the shared lock, and the open
    // transaction keeps it, so the screen can prepare its changes but its commit cannot get the
    // file for itself.
    QVERIFY(reader.exec("BEGIN"));
    QVERIFY(reader.exec("SELECT COUNT(*) FROM Misc") && reader.next());
    // Shortens the wait for the lock to 50 milliseconds on the screen's own connection, so that
    // the commit gives up quickly.
    QVERIFY(QSqlQuery(w->prod().dbconnection).exec("PRAGMA busy_timeout = 50"));
    w->cmdModify->click();
    // The query must let go of its cursor before the COMMIT, because an unfinished read would keep
    // the shared lock and block the second attempt as well.
    reader.finish();
    QVERIFY(QSqlQuery(other).exec("COMMIT"));

    QVERIFY(f->messages.contains("The settings were not saved"));
    QVERIFY(!f->messages.contains("Records Modified..."));
    // The session follows the database: the books chosen on the screen reach it only after the
    // commit has succeeded. Otherwise the program would number by books 2 and 2 while the row
    // still says 1 and 1.
    QCOMPARE(session().bookType, 1);
    QCOMPARE(session().bookTypeINV, 1);
    QCOMPARE(f->scalar("SELECT BookType FROM Misc").toInt(), 1);
    QCOMPARE(text(*f, "MyPANNo"), QString(" "));

    // Once the reader has gone, the same save goes through.
    w->cmdModify->click();
    QCOMPARE(f->messages.lastText(), QString("Records Modified..."));
    QCOMPARE(session().bookType, 2);
    QCOMPARE(session().bookTypeINV, 2);
    QCOMPARE(text(*f, "MyPANNo"), QString("AAAPL1234C "));
}

void TestCompanySettings::linksOpenWhateverTheRights()
{
    f->exec("UPDATE UserRights SET mnuMisc = 3 WHERE UserId = 1");
    makeRow(*f);
    {
        // Screens not present leave their links disabled.
        auto w = openMisc();
        QVERIFY(w);
        QVERIFY(!w->cmdPT->isEnabled());
        QVERIFY(!w->lblEOU->isEnabled());
    }
    // The handlers are installed before the screen is opened, since a link without a handler comes
    // up disabled. Both hold a reference to this local list, so links() is emptied again before
    // the list goes out of scope.
    QStringList opened;
    frmMisc::links().eouDetails = [&](QWidget*) { opened << QString("EOU %1").arg(session().EouPartyKind); };
    frmMisc::links().ptDetails = [&](QWidget*) { opened << "PT"; };
    auto w = openMisc();
    QVERIFY(w);
    QVERIFY(!w->cmdModify->isEnabled());
    QVERIFY(!w->lblEOU->isHidden());
    QVERIFY(!w->cmdMore->isHidden());
    w->lblEOU->click();
    w->cmdPT->click();
    frmMisc::links() = {};
    // The 3 shows that the screen sets EouPartyKind in the session before it calls the handler,
    // which can therefore read it.
    QCOMPARE(opened, QStringList({"EOU 3", "PT"}));
}

// ---- the "More..." page ---------------------------------------------------------

void TestCompanySettings::moreRefusals()
{
    makeRow(*f);
    auto w = openMore();
    QVERIFY(w);
    QCOMPARE(w->cmdModify->text(), QString("&Save"));
    // The checks run in a fixed order: the opening balance first, then the stores in the grid.
    // Each refusal must leave both the row and the session as they were, including the option
    // ticked here.
    w->ChkSales1to1->click();
    w->cmdModify->click();
    QCOMPARE(f->messages.lastText(), QString("Please Enter Opening balance..... "));
    QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f->scalar("SELECT Sales1to1 FROM Misc").toInt(), 0);

    QTest::keyClicks(w->txtOpenBal, "2500");
    // A row without a store is refused and the chooser goes to it.
    const int row = gridRowOf(w->msflex, "frmDCOutgoing");
    // Blanks are refused as a store name, whereas the "0" shown for an unknown store id is
    // accepted, as moreFirstSaveAndReopen shows.
    w->msflex->setTextMatrix(row, frmMiscMore::ColStore, "  ");
    w->cmdModify->click();
    QCOMPARE(f->messages.lastText(), QString("Please Select the Valid Store name for 'DC Outwards - Labour'"));
    QVERIFY(w->chooserShown());
    QCOMPARE(w->msflex->Row(), row);
    QCOMPARE(f->scalar("SELECT OpenBal FROM Misc").toDouble(), 0.0);
    QVERIFY(!session().SalesOneDcPerInvoice);
}

// Follows one full round: choose a store by keyboard, save for the first time, check row and
// session, reopen, then save a change. The first save also turns the button to "&Modify" and locks
// the opening balance, and the reopened page must show both.
void TestCompanySettings::moreFirstSaveAndReopen()
{
    makeRow(*f);
    auto w = openMore();
    QVERIFY(w);
    // A store with an unknown id shows "0" and passes.
    const int dc = gridRowOf(w->msflex, "frmDC");
    QCOMPARE(w->msflex->TextMatrix(dc, frmMiscMore::ColStore), QString("0"));
    w->msflex->clickCell(dc, frmMiscMore::ColStore);
    QVERIFY(w->chooserShown());
    // The stored id 0 matches no store in the list, so the chooser starts with nothing selected
    // and the first Down key lands on the first entry.
    QCOMPARE(w->cmbEdit->currentIndex(), -1);
    // Choose "Main Store" (second by name) with the keys of the chooser.
    QTest::keyClick(w->cmbEdit, Qt::Key_Down);
    QTest::keyClick(w->cmbEdit, Qt::Key_Down);
    QCOMPARE(w->msflex->TextMatrix(dc, frmMiscMore::ColStore), QString("Main Store"));
    QCOMPARE(w->msflex->TextMatrix(dc, frmMiscMore::ColStoreId), QString("1"));
    // Enter moves the chooser on; Backspace back.
    QTest::keyClick(w->cmbEdit, Qt::Key_Return);
    QCOMPARE(w->msflex->Row(), dc + 1);
    QTest::keyClick(w->cmbEdit, Qt::Key_Backspace);
    QCOMPARE(w->msflex->Row(), dc);
    QTest::keyClick(w->cmbEdit, Qt::Key_Backspace);
    QCOMPARE(w->msflex->Row(), dc);  // the first data row stays

    w->ChkSales1to1->click();
    w->chkSubCon1to1->click();
    w->chkMfgDC->click();
    w->chkOriginl->click();
    w->chkDuplicate->click();
    w->chkTriplicate->click();
    w->OptEditType1->click();
    QTest::keyClicks(w->txtOpenBal, "-1500.50");
    QTest::keyClicks(w->txtPF, "12");
    QTest::keyClicks(w->txtESI, "1.75");
    w->dtpOpenBal->setDate(QDate(2026, 4, 1));
    // The answer is queued before the click, because the question is asked and answered while the
    // click is still being handled.
    f->messages.answer(MsgAnswer::Yes);
    w->cmdModify->click();
    QCOMPARE(f->messages.shown().at(0).text, QString("Are You Sure To Save?"));
    QCOMPARE(f->messages.lastText(), QString("Records Saved..."));
    QCOMPARE(w->cmdModify->text(), QString("&Modify"));
    QVERIFY(w->txtOpenBal->isReadOnly());

    QCOMPARE(f->count("Misc"), 1);
    QCOMPARE(f->scalar("SELECT OpenBal FROM Misc").toDouble(), -1500.5);
    QCOMPARE(f->scalar("SELECT PF FROM Misc").toDouble(), 12.0);
    QCOMPARE(f->scalar("SELECT ESI FROM Misc").toDouble(), 1.75);
    QCOMPARE(text(*f, "DateOpenBal").left(10), QString("2026-04-01"));
    QCOMPARE(text(*f, "InvoicePrintHeader"), QString("1|2|3|"));
    QCOMPARE(f->scalar("SELECT EditType FROM Misc").toInt(), 1);
    // Gives each flag its own decimal digit, so one number checks all three: sales 1, labour 0 and
    // subcontract 1 make 1 + 0 + 100 = 101.
    QCOMPARE(f->scalar("SELECT Sales1to1 + 10 * Labour1to1 + 100 * SubCon1to1 FROM Misc").toInt(), 101);
    QCOMPARE(f->scalar("SELECT MfgPreFormatDC + MfgPreFormat FROM Misc").toInt(), 1);
    QCOMPARE(f->scalar("SELECT StoreId FROM StoreMAP WHERE frmname = 'frmDC'").toInt(), 1);
    QCOMPARE(session().ItemEditMethod, 1);
    QVERIFY(session().SalesOneDcPerInvoice);
    QVERIFY(!session().LabourOneDcPerInvoice);
    QVERIFY(session().SubConOneGrnPerInvoice);
    w.reset();

    auto again = openMore();
    QVERIFY(again);
    QCOMPARE(again->cmdModify->text(), QString("&Modify"));
    QVERIFY(again->txtOpenBal->isReadOnly());
    // The typed "-1500.50" went through the database as a number, so it comes back without the
    // trailing zero.
    QCOMPARE(again->txtOpenBal->text(), QString("-1500.5"));
    QCOMPARE(again->dtpOpenBal->date(), QDate(2026, 4, 1));
    QVERIFY(!again->chkCombined->isChecked());
    QVERIFY(again->chkOriginl->isChecked() && again->chkDuplicate->isChecked() && again->chkTriplicate->isChecked());
    QVERIFY(!again->chkExtracopy->isChecked());
    QVERIFY(again->OptEditType1->isChecked());
    QCOMPARE(again->msflex->TextMatrix(gridRowOf(again->msflex, "frmDC"), frmMiscMore::ColStore),
             QString("Main Store"));
    // Untick every copy: the column gets no value.
    again->chkOriginl->click();
    again->chkDuplicate->click();
    again->chkTriplicate->click();
    f->messages.clear();
    f->messages.answer(MsgAnswer::Yes);
    again->cmdModify->click();
    QCOMPARE(f->messages.shown().at(0).text, QString("Are You Sure To Modify?"));
    QCOMPARE(f->messages.lastText(), QString("Records Modified..."));
    // With no copy ticked the column becomes NULL, unlike the text columns of the company details
    // screen, which get a blank. The value is read with scalar() because text() would hide the
    // difference.
    QVERIFY(f->scalar("SELECT InvoicePrintHeader FROM Misc").isNull());
}

// The store chosen for a screen is deleted on another workstation while Save asks:
// refused naming it (not logged as a fault), nothing written, and the chooser, its
// stores read again, over the row that named it.
void TestCompanySettings::moreStoreDeletedWhileAsking()
{
    makeRow(*f);
    auto w = openMore();
    QVERIFY(w);
    // The page must be the active window, since the last check asks whether the chooser has the
    // focus.
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const int dc = gridRowOf(w->msflex, "frmDC");
    w->msflex->clickCell(dc, frmMiscMore::ColStore);
    QTest::keyClick(w->cmbEdit, Qt::Key_Down);
    QTest::keyClick(w->cmbEdit, Qt::Key_Down);
    QCOMPARE(w->msflex->TextMatrix(dc, frmMiscMore::ColStore), QString("Main Store"));
    QTest::keyClicks(w->txtOpenBal, "100");
    {
        // The deletion runs while the question is open, that is after the store was chosen and
        // before anything is written. Save therefore has to look at the stores again after the
        // answer, and acted() proves that the deletion really took place in that gap.
        test::WhileAsking other(f->messages, [this] { f->exec("DELETE FROM Stores WHERE StoreId = 1"); });
        f->messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->cmdModify, Qt::LeftButton);
        QVERIFY(other.acted());
    }
    QCOMPARE(f->messages.lastText(),
             QString("The store Main Store no longer exists: another workstation may have deleted it. Nothing was saved."));
    QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f->scalar("SELECT OpenBal FROM Misc").toDouble(), 0.0);
    QCOMPARE(f->count("StoreMAP", "StoreId = 1"), 0);
    QCOMPARE(f->count("errlog", "ErrText LIKE '%Main Store%'"), 0);
    QVERIFY(w->chooserShown());
    QCOMPARE(w->msflex->Row(), dc);
    QCOMPARE(w->cmbEdit->findText("Main Store"), -1);
    // Of the two stores made by init only "Finished Goods" is left, so the list was read again and
    // not merely cleared of its selection.
    QCOMPARE(w->cmbEdit->count(), 1);
    QVERIFY(w->cmbEdit->hasFocus());
}

// Answering No leaves the question as the only message, and neither the row nor the session takes
// over the balance or the edit method already entered on the page.
void TestCompanySettings::moreAnsweringNoWritesNothing()
{
    makeRow(*f);
    auto w = openMore();
    QVERIFY(w);
    QTest::keyClicks(w->txtOpenBal, "100");
    w->OptEditType1->click();
    f->messages.answer(MsgAnswer::No);
    w->cmdModify->click();
    QCOMPARE(f->messages.shown().size(), 1);
    QCOMPARE(f->scalar("SELECT OpenBal FROM Misc").toDouble(), 0.0);
    QCOMPARE(session().ItemEditMethod, 0);
    QCOMPARE(w->cmdModify->text(), QString("&Save"));
}

void TestCompanySettings::moreStoresFollowTheirKey()
{
    makeRow(*f);
    auto w = openMore();
    QVERIFY(w);
    const int dc = gridRowOf(w->msflex, "frmDC");
    const int issue = gridRowOf(w->msflex, "frmStockIssue");
    w->msflex->clickCell(dc, frmMiscMore::ColStore);
    QTest::keyClick(w->cmbEdit, Qt::Key_Down);  // "Finished Goods"
    w->msflex->clickCell(issue, frmMiscMore::ColStore);
    QTest::keyClick(w->cmbEdit, Qt::Key_Down);
    QTest::keyClick(w->cmbEdit, Qt::Key_Down);  // "Main Store"
    // Another workstation renumbers the rows meanwhile: each store still goes to its own screen.
    f->exec("UPDATE StoreMAP SET SlNo = 100 - SlNo");
    QTest::keyClicks(w->txtOpenBal, "1");
    f->messages.answer(MsgAnswer::Yes);
    w->cmdModify->click();
    QCOMPARE(f->messages.lastText(), QString("Records Saved..."));
    QCOMPARE(f->scalar("SELECT StoreId FROM StoreMAP WHERE frmname = 'frmDC'").toInt(), 2);
    QCOMPARE(f->scalar("SELECT StoreId FROM StoreMAP WHERE frmname = 'frmStockIssue'").toInt(), 1);
    // Two rows received a store, so every other row must still hold 0.
    QCOMPARE(f->count("StoreMAP", "StoreId = 0"), f->count("StoreMAP") - 2);
}

void TestCompanySettings::moreFailureKeepsEverything()
{
    makeRow(*f);
    auto w = openMore();
    QVERIFY(w);
    w->msflex->clickCell(gridRowOf(w->msflex, "frmDC"), frmMiscMore::ColStore);
    QTest::keyClick(w->cmbEdit, Qt::Key_Down);
    w->ChkSales1to1->click();
    w->OptEditType1->click();
    QTest::keyClicks(w->txtOpenBal, "500");
    // A screen row that vanished meanwhile: its store cannot be written, so nothing is.
    f->exec("DELETE FROM StoreMAP WHERE frmname = 'frmSCNGen'");
    f->messages.answer(MsgAnswer::Yes);
    w->cmdModify->click();
    QVERIFY(f->messages.contains("The settings were not saved"));
    QCOMPARE(f->scalar("SELECT OpenBal FROM Misc").toDouble(), 0.0);
    QCOMPARE(f->scalar("SELECT Sales1to1 FROM Misc").toInt(), 0);
    QCOMPARE(f->scalar("SELECT StoreId FROM StoreMAP WHERE frmname = 'frmDC'").toInt(), 0);
    QCOMPARE(session().ItemEditMethod, 0);
    QVERIFY(!session().SalesOneDcPerInvoice);
    QCOMPARE(w->cmdModify->text(), QString("&Save"));
    QVERIFY(!w->txtOpenBal->isReadOnly());
    // This failure is logged under the page's name, in contrast to the deleted store above, which
    // is an ordinary refusal and leaves no entry.
    QVERIFY(f->count("errlog", "ErrText LIKE '%frmMiscMore-%'") >= 1);
}

// The page opens even when Misc is empty, but it does not create the row: that is the job of the
// company details screen. The store chosen in the grid must not be written on its own either,
// since stores and settings are saved together or not at all.
void TestCompanySettings::moreWithoutRowWritesNothing()
{
    auto w = openMore();
    QVERIFY(w);
    QCOMPARE(w->cmdModify->text(), QString("&Save"));
    QTest::keyClicks(w->txtOpenBal, "500");
    w->msflex->clickCell(gridRowOf(w->msflex, "frmDC"), frmMiscMore::ColStore);
    QTest::keyClick(w->cmbEdit, Qt::Key_Down);
    f->messages.answer(MsgAnswer::Yes);
    w->cmdModify->click();
    QVERIFY(f->messages.contains("The settings were not saved"));
    QCOMPARE(f->count("Misc"), 0);
    QCOMPARE(f->scalar("SELECT StoreId FROM StoreMAP WHERE frmname = 'frmDC'").toInt(), 0);
}

void TestCompanySettings::openingBalanceKeys()
{
    makeRow(*f);
    auto w = openMore();
    QVERIFY(w);
    // A minus only at the start, one point; the rates take no minus.
    QTest::keyClicks(w->txtOpenBal, "-12-3.4.5");
    QCOMPARE(w->txtOpenBal->text(), QString("-123.45"));
    QTest::keyClicks(w->txtPF, "-1x2.5.0");
    QCOMPARE(w->txtPF->text(), QString("12.50"));
    QCOMPARE(w->dtpOpenBal->maximumDate(), QDate(2026, 6, 15));
}

// Every number box is read whole at save: a paste that is not a number never goes
// in, and a text that is not one (set past the keys) refuses the save.
void TestCompanySettings::moreNumbersReadWhole()
{
    makeRow(*f);
    auto w = openMore();
    QVERIFY(w);
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->txtPF->setFocus();
    // A paste does not pass the filter for single keys, so it is checked as a whole. This one is
    // refused and the box stays empty, while " 1,000 " below is accepted and loses its blanks and
    // its comma.
    QGuiApplication::clipboard()->setText("1e400");
    w->txtPF->paste();
    QCOMPARE(w->txtPF->text(), QString());
    QGuiApplication::clipboard()->setText(" 1,000 ");
    w->txtOpenBal->paste();
    QCOMPARE(w->txtOpenBal->text(), QString("1000"));

    w->txtPF->setText("1e400");
    // One answer serves all three saves of this test. The first two are refused before the
    // question is asked, so the Yes is still waiting when the third save asks it.
    f->messages.answer(MsgAnswer::Yes);
    w->cmdModify->click();
    QCOMPARE(f->messages.shown().size(), 1);  // no question: refused before it
    QCOMPARE(f->messages.lastText(), QString("P.F: \"1e400\" is not a number."));
    QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
    // The refusal also puts the focus on the box it names, so that the user can correct it at
    // once.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtPF));
    w->txtPF->setText("12");
    w->txtESI->setText("1.75%");
    w->cmdModify->click();
    QCOMPARE(f->messages.lastText(), QString("ESI: \"1.75%\" is not a number."));
    QCOMPARE(f->scalar("SELECT OpenBal FROM Misc").toDouble(), 0.0);
    QCOMPARE(w->cmdModify->text(), QString("&Save"));

    w->txtESI->setText("1.75");
    w->cmdModify->click();
    QCOMPARE(f->messages.lastText(), QString("Records Saved..."));
    QCOMPARE(f->scalar("SELECT OpenBal FROM Misc").toDouble(), 1000.0);
}

// The writer itself never writes a number that did not compute: an overflow or a
// division by zero upstream is refused, not stored as a null or a wrapped value.
void TestCompanySettings::moreRefusesNumbersThatDoNotHold_data()
{
    QTest::addColumn<int>("field");  // 0 PF, 1 ESI, 2 opening balance
    QTest::addColumn<QString>("message");
    QTest::newRow("PF divided by zero") << 0 << "P.F: A number was divided by zero.";
    QTest::newRow("ESI not a number") << 1 << "ESI: The text is not a number.";
    QTest::newRow("balance too large for paise") << 2 << "Opening Balance: The number is too large.";
}

void TestCompanySettings::moreRefusesNumbersThatDoNotHold()
{
    QFETCH(int, field);
    QFETCH(QString, message);
    makeRow(*f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    MoreSettings m;
    // A valid balance to start from, so that the field chosen by the data row is the only one that
    // can be refused.
    m.openBal = Decimal(100);
    // The division does not stop the program: the failure travels inside the Decimal until
    // checkMore turns it into a message that begins with the name of the field.
    if (field == 0)
        m.pf = Decimal(12) / Decimal(0);
    else if (field == 1)
        m.esi = parseNumber("1.75%");
    else
        m.openBal = Decimal::fromRaw(Decimal::MaxRaw);
    QCOMPARE(CompanySettingsWriter::checkMore(m).message, message);
    CompanySettingsWriter writer(p);
    // saveMore is called without acting on the result of checkMore, which shows that the writer
    // refuses such a number by itself and does not rely on the screen to have checked.
    QVERIFY(!writer.saveMore(m));
    QCOMPARE(f->scalar("SELECT OpenBal FROM Misc").toDouble(), 0.0);
    QVERIFY(f->scalar("SELECT PF FROM Misc").isNull());
}

// Pictures of both screens, filled as a firm would fill them.
void TestCompanySettings::screenshots()
{
    // The values are written in the form a save would leave: headings with CR LF breaks and a
    // closing blank, texts with one trailing blank, prefixes with none. The two headings are bound
    // as parameters so that their line breaks reach the database as they are.
    f->exec("INSERT INTO Misc (PrintHead, PrintShortAddr, MyKST, MyCST, MyVATRegNo, MyPANNo, Rng, Divi, commission, "
            "MyCERegNo, AcctCircle, PrefixQuote, PrefixPO, PrefixWO, PrefixEnq, RedStkM, RedStkSC, BookType, "
            "BookTypeINV, RoffSales, OpenBal, DateOpenBal, PF, ESI, InvoicePrintHeader, EditType, Sales1to1) VALUES "
            "(?, ?, '29AB1234 ', '29CD5678 ', '29700012345 ', 'AAAPL1234C ', 'Peenya ', 'Bengaluru-II ', "
            "'Bengaluru ', 'AAAPL1234CXM001 ', 'LVO-45 ', 'QT/', 'PO/', 'WO/', 'ENQ/', 1, 1, 2, 1, 1, "
            "25000, '2026-04-01 00:00:00', 12, 1.75, '1|2|3|', 1, 1)",
            {"Acme Precision Components Pvt. Ltd.\r\nPlot 4, Peenya Industrial Area, Bengaluru 560058\r\n"
             "Ph 080 2839 1234  sales@acme.example ",
             "Acme Precision Components Pvt. Ltd.\r\nPlot 4, Peenya Industrial Area\r\nBengaluru 560058 "});
    // Gives every screen a store that exists, so that the grid shows names and not "0"; two
    // screens then get the second store for variety.
    f->exec("UPDATE StoreMAP SET StoreId = 1");
    f->exec("UPDATE StoreMAP SET StoreId = 2 WHERE frmname IN ('frmDC', 'frmDCOutgoing')");
    session().CorresEnabled = true;
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);

    auto misc = openMisc();
    QVERIFY(misc);
    // expandedTo takes the larger value in each direction, so the window is at least 980 wide and
    // the 0 leaves its height as the layout wants it.
    misc->resize(misc->sizeHint().expandedTo(QSize(980, 0)));
    misc->show();
    // Lets the pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    QVERIFY(misc->grab().save(dir + QStringLiteral("/misc.png")));

    auto more = openMore();
    QVERIFY(more);
    more->show();
    // Opens the store chooser over one cell, so that the picture shows it in place.
    more->msflex->clickCell(gridRowOf(more->msflex, "frmDCSubConOut"), frmMiscMore::ColStore);
    QApplication::processEvents();
    QVERIFY(more->grab().save(dir + QStringLiteral("/miscmore.png")));
}

// Supplies main() with a QApplication, which the widgets need. The .moc file included after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCompanySettings)
#include "tst_companysettings.moc"
