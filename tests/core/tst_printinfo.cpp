// The print layout settings: the PrintInfo rows read by topic, checked and rewritten
// in one transaction, and the settings screen driven through its grid and buttons.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/admin/screens/frmprintinfo.h"
#include "core/print/printinfo.h"
#include "testsupport.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// The fifteen topics a fresh Fixture holds, in the exact spelling stored. The load and screen
// tests compare them as text, so a change in upper or lower case fails here, although lookups by
// topic ignore case.
const QStringList seededTopics{"MatlIssueNote", "MFGPOFollowUp", "qUOTE",   "MfgDC",        "MFGINV",
                               "Enquiry",       "purchpo",       "GRNvendor", "POFolowUp",  "LabDC",
                               "LABINV",        "WOPO",          "subcondc_out", "GRNsupplier", "ProdnIWOIssue"};

// The whole table as text, in topic order, to see that nothing changed.
QString snapshot(Fixture& f)
{
    // Rows are joined as topic|rows|height|height with ";" between them, for example
    // "MfgDC|12|180|15". Sorting by topic keeps the text the same when a rewrite puts equal rows
    // back in another physical order.
    QSqlQuery q(f.open());
    q.exec("SELECT PrintTopic, CurrRows, TotRoHeight, IndiviRoHt FROM PrintInfo ORDER BY PrintTopic");
    QStringList out;
    while (q.next())
        out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                   .join('|');
    return out.join(';');
}

// Makes the insert of one topic fail, so a rewrite breaks off in the middle.
void failInsertOf(Fixture& f, const QString& topic)
{
    // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the transaction open.
    // Deletes and inserts made before it stay in place until the caller rolls back, so an
    // unchanged snapshot afterwards proves that the rollback happened. The text "disk full" is
    // what saveFailureKeepsOldRows looks for in errlog.
    f.exec(QStringLiteral("CREATE TRIGGER PrintInfo_fail BEFORE INSERT ON PrintInfo WHEN NEW.PrintTopic = '%1' "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
               .arg(topic));
}

// Finds the grid row by the topic's exact text, since a topic's position depends on the order in
// which the screen lists the rows. Topics must be given in their stored spelling; "mfgdc" would
// give -1.
int gridRowOf(const frmPrintInfo& form, const QString& topic)
{
    for (int r = form.msflex->firstDataRow(); r <= form.msflex->lastRow(); ++r)
        if (form.msflex->TextMatrix(r, frmPrintInfo::ColTopic) == topic)
            return r;
    return -1;
}

// The click goes to the viewport and not to the table itself, because a Qt item view takes its
// mouse input there. Tests show the form and wait for it first, so that the cells are laid out.
void click(FlexGrid* grid, int row, int col)
{
    QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, grid->cellRect(row, col).center());
}

// "Down", "Enter", "t:abc" (typed), "BS" (Backspace), comma separated.
void press(QLineEdit* box, const QString& keys)
{
    // All keys go to one QLineEdit. The screen moves that same box from cell to cell, so a
    // sequence such as "t:10,Enter,t:150.5" fills two cells through one pointer.
    static const QHash<QString, Qt::Key> names{{"Down", Qt::Key_Down},   {"Up", Qt::Key_Up},
                                               {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},
                                               {"Enter", Qt::Key_Return}, {"BS", Qt::Key_Backspace},
                                               {"Home", Qt::Key_Home},   {"End", Qt::Key_End}};
    // Splitting an empty string gives one empty entry, which would fail the name check below, so
    // no keys has to end here.
    if (keys.isEmpty())
        return;
    // The comma separates the steps, so typed text cannot contain one. A grouped number such as
    // 1,000 is therefore tested in validate_data and not through the box.
    for (const QString& k : keys.split(',')) {
        if (k.startsWith("t:"))
            QTest::keyClicks(box, k.mid(2));
        else {
            // QVERIFY2 returns only from press. The test is marked as failed, but its caller runs
            // on after this call.
            QVERIFY2(names.contains(k), qPrintable(k));
            QTest::keyClick(box, names.value(k));
        }
    }
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests that use the database build their own Fixture, so none depends on
// what another one wrote.
class TstPrintInfo : public QObject {
    Q_OBJECT
private slots:
    // domain
    void loadAndRowsPerPage();
    void rowsPerPageRule_data();
    void rowsPerPageRule();
    void pageCount_data();
    void pageCount();
    void validate_data();
    void validate();
    void saveRewritesAllRows();
    void saveFailureKeepsOldRows();

    // screen
    void screenLoads();
    void editAndSave();
    void declineWritesNothing();
    void refusals_data();
    void refusals();
    void topicColumnNotEditable();
    void keys_data();
    void keys();
    void screenSaveFailure();
    void screenshot();
};

// ---- domain ------------------------------------------------------------------------------

void TstPrintInfo::loadAndRowsPerPage()
{
    Fixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    bool ok = false;
    // The flag tells a failed read from an empty table, as both can give an empty list. The end of
    // this test deletes all rows and expects an empty list with ok still true.
    const QList<PrintInfo::Row> rows = PrintInfo::load(p, &ok);
    QVERIFY(ok);
    QStringList topics;
    for (const auto& r : rows)
        topics << r.topic;
    // Both lists are sorted the same way, so the order load returns is left open while the
    // spelling of each topic must match exactly.
    topics.sort(Qt::CaseInsensitive);
    QStringList expected = seededTopics;
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(topics, expected);

    // The prints name their topics in their own spelling.
    QCOMPARE(PrintInfo::rowsPerPage(p, "MFGDC").rows, 12);
    QCOMPARE(PrintInfo::rowsPerPage(p, "mfgdc").rows, 12);
    QCOMPARE(PrintInfo::rowsPerPage(p, "MatlIssueNote").rows, 25);
    QVERIFY(f.messages.shown().isEmpty());

    f.exec("DELETE FROM PrintInfo");
    QVERIFY(PrintInfo::load(p, &ok).isEmpty());
    QVERIFY(ok);
}

// CurrRows of the topic as stored (invalid: no row; "drop": no table) -> the rows per
// page, or a refusal naming the topic that the print service shows and stops on.
void TstPrintInfo::rowsPerPageRule_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("rows");        // 0: refused
    QTest::addColumn<QString>("because");  // part of the refusal
    // A null int is still a valid QVariant, so it takes the UPDATE branch and stores NULL. The
    // default QVariant() used for "no row" is invalid and makes the test delete the row instead.
    // The two cases lead to different refusals.
    const QVariant null(QMetaType(QMetaType::Int));
    QTest::newRow("twelve") << QVariant(12) << 12 << "";
    QTest::newRow("one") << QVariant(1) << 1 << "";
    QTest::newRow("the largest") << QVariant(PrintInfo::MaxRowsPerPage) << PrintInfo::MaxRowsPerPage << "";
    QTest::newRow("whole number as real") << QVariant(15.0) << 15 << "";
    QTest::newRow("number as text") << QVariant(" 9 ") << 9 << "";
    QTest::newRow("zero") << QVariant(0) << 0 << "(CurrRows) of the print MfgDC are 0.";
    QTest::newRow("negative") << QVariant(-3) << 0 << "are -3.";
    QTest::newRow("null") << null << 0 << "are empty.";
    QTest::newRow("blank") << QVariant("  ") << 0 << "are empty.";
    QTest::newRow("text") << QVariant("ten") << 0 << "are ten.";
    QTest::newRow("fraction") << QVariant(12.5) << 0 << "are 12.5.";
    // One above the limit. The expected text spells out 1000, so it fixes MaxRowsPerPage at 999,
    // the same upper bound that the validation messages name.
    QTest::newRow("too many") << QVariant(PrintInfo::MaxRowsPerPage + 1) << 0 << "are 1000.";
    // The value lies far beyond the range of int and must be refused, not cut down to some number.
    // Only the words before the value are checked, which leaves open how it is written out.
    QTest::newRow("huge") << QVariant(1e30) << 0 << "of the print MfgDC are";
    QTest::newRow("no row") << QVariant() << 0 << "The print MfgDC has no row in PrintInfo";
    QTest::newRow("no table") << QVariant("drop") << 0 << "The rows per page of the print MfgDC could not be read";
}

// Puts one stored value in place, then asks twice: rowsPerPage, which returns the refusal
// silently, and requireRowsPerPage, which shows that same refusal and gives back no value.
void TstPrintInfo::rowsPerPageRule()
{
    QFETCH(QVariant, stored);
    QFETCH(int, rows);
    QFETCH(QString, because);
    Fixture f;
    // Sets a title of its own, so that the check at the end proves the message box takes its title
    // from the session and not from a fixed text.
    session().msgtxt = QStringLiteral("VELTO Test Co");
    if (!stored.isValid())
        f.exec("DELETE FROM PrintInfo WHERE PrintTopic = 'MfgDC'");
    else if (stored == QVariant("drop"))
        f.exec("DROP TABLE PrintInfo");
    else
        f.exec("UPDATE PrintInfo SET CurrRows = ? WHERE PrintTopic = 'MfgDC'", {stored});
    clsProd p;
    QVERIFY(p.Get_Connection());

    const PrintInfo::PageRows r = PrintInfo::rowsPerPage(p, "MfgDC");
    QCOMPARE(r.rows, rows);
    // A result is good exactly when it has a positive row count. Zero therefore doubles as the
    // mark of a refusal, in the result as well as in the data rows.
    QCOMPARE(r.ok(), rows > 0);
    QVERIFY2(r.refusal.contains(because), qPrintable(r.refusal));
    // The refusals point the user to the settings screen by its window title. The dropped table is
    // left out of this check, as its refusal reports a failed read and not a bad value.
    if (!r.ok() && stored != QVariant("drop"))
        QVERIFY2(r.refusal.contains("Print Info Details"), qPrintable(r.refusal));
    // rowsPerPage must not open a message box itself. This has to be checked before
    // requireRowsPerPage runs, because that call may add a message.
    QVERIFY(f.messages.shown().isEmpty());

    // The print service tells the refusal and gives no number to print with.
    const std::optional<int> n = requireRowsPerPage(p, "MfgDC");
    QCOMPARE(n.has_value(), rows > 0);
    if (rows > 0) {
        QCOMPARE(*n, rows);
        QVERIFY(f.messages.shown().isEmpty());
    } else {
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.shown()[0].text, r.refusal);
        QCOMPARE(f.messages.shown()[0].icon, MsgIcon::Critical);
        QCOMPARE(f.messages.shown()[0].title, QStringLiteral("VELTO Test Co"));
    }
}

void TstPrintInfo::pageCount_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("pages");
    // Pages are rounded up, with a minimum of one: 13 lines at 12 a page need 2, 24 lines fill
    // exactly 2 and do not start a third, and 0 lines still give 1 page.
    QTest::newRow("no lines") << 0 << 12 << 1;
    QTest::newRow("one sheet full") << 12 << 12 << 1;
    QTest::newRow("one over") << 13 << 12 << 2;
    QTest::newRow("two sheets full") << 24 << 12 << 2;
    QTest::newRow("a line each") << 5 << 1 << 5;
}

void TstPrintInfo::pageCount()
{
    QFETCH(int, lines);
    QFETCH(int, rowsPerPage);
    QFETCH(int, pages);
    QCOMPARE(PrintInfo::pageCount(lines, rowsPerPage), pages);
}

void TstPrintInfo::validate_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("badRow"); // -1: accepted
    QTest::addColumn<int>("badField");
    QTest::addColumn<QString>("message");

    // The test columns are plain ints, so the enum values are cast here. validate() then uses the
    // same numbers to index its array of cell pointers.
    const int cur = int(PrintInfo::Field::CurrRows), tot = int(PrintInfo::Field::TotRoHeight),
              ind = int(PrintInfo::Field::IndiviRoHt), top = int(PrintInfo::Field::Topic);
    const QString curMsg = "Enter CurrRows of LabDC as a whole number from 1 to 999.";
    QTest::newRow("rows ok") << 1 << cur << "999" << -1 << 0 << "";
    QTest::newRow("rows blank") << 1 << cur << "" << 1 << cur << curMsg;
    QTest::newRow("rows zero") << 1 << cur << "0" << 1 << cur << curMsg;
    QTest::newRow("rows fraction") << 1 << cur << "12.5" << 1 << cur << curMsg;
    // A trailing point is accepted since the value is still whole, while "12.5" is refused. Blank,
    // zero, negative, grouped and too large entries all share one message.
    QTest::newRow("rows point: read as the number 12") << 1 << cur << "12." << -1 << 0 << "";
    QTest::newRow("rows grouped") << 1 << cur << "1,000" << 1 << cur << curMsg;
    QTest::newRow("rows too many") << 1 << cur << "1000" << 1 << cur << curMsg;
    QTest::newRow("rows negative") << 1 << cur << "-5" << 1 << cur << curMsg;
    QTest::newRow("height fraction ok") << 1 << tot << "12.75" << -1 << 0 << "";
    QTest::newRow("height point ok") << 1 << ind << ".5" << -1 << 0 << "";
    QTest::newRow("height zero ok") << 1 << ind << "0" << -1 << 0 << "";
    QTest::newRow("height blank") << 1 << tot << " " << 1 << tot
                                  << "Enter TotRoHeight of LabDC as a number from 0 to 99999.";
    QTest::newRow("height lone point") << 1 << ind << "." << 1 << ind
                                       << "Enter IndiviRoHt of LabDC as a number from 0 to 99999.";
    QTest::newRow("height too big") << 1 << tot << "100000" << 1 << tot
                                    << "Enter TotRoHeight of LabDC as a number from 0 to 99999.";
    QTest::newRow("height exponent") << 1 << tot << "1e3" << 1 << tot
                                     << "Enter TotRoHeight of LabDC as a number from 0 to 99999.";
    QTest::newRow("topic blank") << 1 << top << "  " << 1 << top << "PrintTopic cannot be blank.";
    // The topic in row 1 becomes "mfgdc", which matches "MfgDC" in row 0 when case is ignored. The
    // later row is the one refused, and the message quotes its spelling.
    QTest::newRow("topic twice") << 1 << top << "mfgdc" << 1 << top << "PrintTopic mfgdc is given twice.";
}

void TstPrintInfo::validate()
{
    QFETCH(int, row);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, badRow);
    QFETCH(int, badField);
    QFETCH(QString, message);

    // WOPO is left blank on purpose as a bad last row. If the tested cell is accepted, the first
    // refusal must come from row 2; if it is not, the refusal must come from the tested row.
    QList<PrintInfo::Row> rows{{"MfgDC", "12", "180", "15"}, {"LabDC", "12", "180", "15"}, {"WOPO", "", "", ""}};
    PrintInfo::Row& r = rows[row];
    // The order must match the numeric values of PrintInfo::Field: topic, rows, total height,
    // single height. A reordered enum would make the test change the wrong cell. The pointers
    // reach into the list, so the list must not grow or shrink while they are in use.
    QString* cells[] = {&r.topic, &r.currRows, &r.totRoHeight, &r.indiviRoHt};
    *cells[field] = text;
    // a later bad row never hides the first one
    const PrintInfo::Refusal first = PrintInfo::validate(rows);
    QCOMPARE(first.row, badRow < 0 ? 2 : badRow);
    if (badRow < 0) {
        // All three numbers of WOPO are blank, so this also shows that CurrRows is checked before
        // the heights.
        QCOMPARE(first.field, PrintInfo::Field::CurrRows);
        // With the blank row gone, the set must pass as a whole. This proves that the tested value
        // itself was accepted and not merely passed over.
        rows.removeLast();
        QVERIFY(PrintInfo::validate(rows).ok());
        return;
    }
    QCOMPARE(int(first.field), badField);
    QCOMPARE(first.message, message);
}

void TstPrintInfo::saveRewritesAllRows()
{
    Fixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    QList<PrintInfo::Row> rows = PrintInfo::load(p);
    for (auto& r : rows)
        if (r.topic == "MfgDC")
            r = {"MfgDC", "10", "162.5", "16.25"};
    QVERIFY(PrintInfo::save(p, rows));
    QCOMPARE(f.count("PrintInfo"), 15);
    // Rows carry their numbers as text, so this checks that "10" is stored as an integer and not
    // as a string.
    QCOMPARE(f.scalar("SELECT typeof(CurrRows) FROM PrintInfo WHERE PrintTopic = 'MfgDC'").toString(), QString("integer"));
    QCOMPARE(f.scalar("SELECT CurrRows FROM PrintInfo WHERE PrintTopic = 'MfgDC'").toInt(), 10);
    QCOMPARE(f.scalar("SELECT TotRoHeight FROM PrintInfo WHERE PrintTopic = 'MfgDC'").toDouble(), 162.5);
    QCOMPARE(f.scalar("SELECT IndiviRoHt FROM PrintInfo WHERE PrintTopic = 'MfgDC'").toDouble(), 16.25);
    // The lookup sees the new value at once through the same connection, while a topic that was
    // not edited keeps its 12.
    QCOMPARE(PrintInfo::rowsPerPage(p, "MFGDC").rows, 10);
    QCOMPARE(PrintInfo::rowsPerPage(p, "LabDC").rows, 12);

    // a refused set writes nothing
    const QString before = snapshot(f);
    // Only the first row is spoiled. The refusal must name row 0, and the other fourteen rows must
    // not be written either.
    rows[0].currRows = "0";
    PrintInfo::Refusal refusal;
    QVERIFY(!PrintInfo::save(p, rows, &refusal));
    QCOMPARE(refusal.row, 0);
    QCOMPARE(snapshot(f), before);
    // A refused value is the user's mistake and not a database error: it leaves no errlog entry,
    // and save shows no message but hands the reason back in refusal.
    QCOMPARE(f.count("errlog"), 0);
    QVERIFY(f.messages.shown().isEmpty());
}

void TstPrintInfo::saveFailureKeepsOldRows()
{
    Fixture f;
    failInsertOf(f, "WOPO");
    const QString before = snapshot(f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    QList<PrintInfo::Row> rows = PrintInfo::load(p);
    // Every row is changed to 7, so that any row kept from the broken-off rewrite would show up in
    // the snapshot.
    for (auto& r : rows)
        r.currRows = "7";
    QVERIFY(!PrintInfo::save(p, rows));
    // After the failure the connection must be out of its transaction. Otherwise later work on it
    // would land inside the abandoned one.
    QVERIFY(!p.inTransaction());
    QCOMPARE(snapshot(f), before);
    QCOMPARE(f.count("errlog"), 1);
    QVERIFY(f.scalar("SELECT ErrText FROM errlog").toString().contains("disk full"));
    // Unlike a refused value, a failed write shows one message, under the fixed title "VELTO", and
    // leaves one errlog entry holding the database's own error text.
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.shown().first().title, QString("VELTO"));
}

// ---- screen ------------------------------------------------------------------------------

void TstPrintInfo::screenLoads()
{
    Fixture f;
    // Counted before the form is built, so that the later check shows that opening the screen adds
    // no entry.
    const int online = f.count("OnlineUsers");
    frmPrintInfo form;
    QCOMPARE(form.windowTitle(), QString("Print Info Details"));
    QCOMPARE(form.Frame1->title(), QString("Print Info Details"));
    QCOMPARE(form.cmdSave->text(), QString("&Save"));
    QCOMPARE(form.cmdclose->text(), QString("&Close"));
    QVERIFY(form.findChild<FlexGrid*>("msflex") == form.msflex);
    QCOMPARE(form.txtEdit()->objectName(), QString("txtEdit"));
    QVERIFY(!form.txtEdit()->isVisible());
    QVERIFY(form.msflex->isColHidden(frmPrintInfo::ColHidden));
    QCOMPARE(form.msflex->TextMatrix(0, frmPrintInfo::ColTopic), QString("PrintTopic"));
    QCOMPARE(form.msflex->TextMatrix(0, frmPrintInfo::ColCurrRows), QString("CurrRows"));
    QCOMPARE(form.msflex->TextMatrix(0, frmPrintInfo::ColTotRoHeight), QString("TotRoHeight"));
    QCOMPARE(form.msflex->TextMatrix(0, frmPrintInfo::ColIndiviRoHt), QString("IndiviRoHt"));
    QCOMPARE(form.msflex->dataRowCount(), 15);
    QStringList topics;
    for (const auto& r : form.gridRows())
        topics << r.topic;
    // Compared as sets, so the order in the grid does not matter here; editAndSave checks that the
    // order survives a save.
    QCOMPARE(QSet<QString>(topics.begin(), topics.end()), QSet<QString>(seededTopics.begin(), seededTopics.end()));
    const int r = gridRowOf(form, "MfgDC");
    QCOMPARE(form.msflex->TextMatrix(r, frmPrintInfo::ColCurrRows), QString("12"));
    QCOMPARE(form.msflex->TextMatrix(r, frmPrintInfo::ColTotRoHeight), QString("180"));
    QCOMPARE(form.msflex->TextMatrix(r, frmPrintInfo::ColIndiviRoHt), QString("15"));
    // no screen lock, no message
    QCOMPARE(f.count("OnlineUsers"), online);
    QVERIFY(f.messages.shown().isEmpty());

    // an empty table gives the title row alone
    f.exec("DELETE FROM PrintInfo");
    frmPrintInfo empty;
    QCOMPARE(empty.msflex->Rows(), 1);
    // Row 1 does not exist in the empty grid. The click must neither create it nor fail.
    empty.msflex->clickCell(1, frmPrintInfo::ColCurrRows);
    QCOMPARE(empty.msflex->Rows(), 1);
}

void TstPrintInfo::editAndSave()
{
    Fixture f;
    frmPrintInfo form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int r = gridRowOf(form, "MfgDC");
    click(form.msflex, r, frmPrintInfo::ColCurrRows);
    QVERIFY(form.txtEdit()->isVisible());
    // The box opens with the whole cell text selected, so typing 10 replaces 12 and does not add
    // to it.
    QCOMPARE(form.txtEdit()->selectedText(), QString("12"));
    // Enter goes from the rows to the total height and on to the single height. No Enter follows
    // the last number, so the checks below also show that text reaches the grid while it is being
    // typed.
    press(form.txtEdit(), "t:10,Enter,t:150.5,Enter,t:10");
    QCOMPARE(form.msflex->TextMatrix(r, frmPrintInfo::ColCurrRows), QString("10"));
    QCOMPARE(form.msflex->TextMatrix(r, frmPrintInfo::ColTotRoHeight), QString("150.5"));
    QCOMPARE(form.msflex->TextMatrix(r, frmPrintInfo::ColIndiviRoHt), QString("10"));
    const QList<PrintInfo::Row> shown = form.gridRows();

    // The answer has to be set before the click, because the click runs the whole save, question
    // included, before it returns.
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(form.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.shown()[0].text, QString("Are You Sure To Save?"));
    QCOMPARE(f.messages.shown()[0].icon, MsgIcon::Question);
    QCOMPARE(f.messages.shown()[0].title, session().msgtxt);
    QCOMPARE(f.messages.shown()[1].text, QString("Record Saved ."));
    QCOMPARE(f.messages.shown()[1].icon, MsgIcon::Information);

    QCOMPARE(f.count("PrintInfo"), 15);
    // Asked for in another spelling than the stored "MfgDC", so this also shows that the column
    // compares topics without regard to case.
    QCOMPARE(f.scalar("SELECT CurrRows FROM PrintInfo WHERE PrintTopic = 'MFGDC'").toInt(), 10);
    QCOMPARE(f.scalar("SELECT TotRoHeight FROM PrintInfo WHERE PrintTopic = 'MfgDC'").toDouble(), 150.5);
    QCOMPARE(f.scalar("SELECT IndiviRoHt FROM PrintInfo WHERE PrintTopic = 'MfgDC'").toDouble(), 10.0);
    // the other rows are written back as they were, topics spelled as before
    QCOMPARE(f.scalar("SELECT PrintTopic FROM PrintInfo WHERE PrintTopic = 'QUOTE'").toString(), QString("qUOTE"));
    QCOMPARE(f.scalar("SELECT CurrRows FROM PrintInfo WHERE PrintTopic = 'LabDC'").toInt(), 12);

    // reopened, the screen shows what was saved, in the same order
    frmPrintInfo again;
    const QList<PrintInfo::Row> reread = again.gridRows();
    QCOMPARE(reread.size(), shown.size());
    // Rows are compared by position, so a changed order after the rewrite would fail as well as a
    // changed value.
    for (int i = 0; i < reread.size(); ++i) {
        QCOMPARE(reread[i].topic, shown[i].topic);
        QCOMPARE(reread[i].currRows, shown[i].currRows);
        QCOMPARE(reread[i].totRoHeight, shown[i].totRoHeight);
    }
    QCOMPARE(f.count("errlog"), 0);
}

void TstPrintInfo::declineWritesNothing()
{
    Fixture f;
    const QString before = snapshot(f);
    frmPrintInfo form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    click(form.msflex, gridRowOf(form, "MfgDC"), frmPrintInfo::ColCurrRows);
    press(form.txtEdit(), "t:10");
    f.messages.answer(MsgAnswer::No);
    QTest::mouseClick(form.cmdSave, Qt::LeftButton);
    // After No, the question is the only message and the table stays as it was, although the grid
    // already holds the typed 10.
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), QString("Are You Sure To Save?"));
    QCOMPARE(snapshot(f), before);
}

void TstPrintInfo::refusals_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");

    // Backspace clears the whole cell because its text is selected when the box opens. The box
    // lets unfinished entries such as an empty cell, "10.5" for rows or a lone point through, and
    // they are refused only on Save.
    QTest::newRow("rows emptied") << "MfgDC" << int(frmPrintInfo::ColCurrRows) << "BS"
                                  << "Enter CurrRows of MfgDC as a whole number from 1 to 999.";
    QTest::newRow("rows zero") << "WOPO" << int(frmPrintInfo::ColCurrRows) << "t:0"
                               << "Enter CurrRows of WOPO as a whole number from 1 to 999.";
    QTest::newRow("rows fraction") << "LABINV" << int(frmPrintInfo::ColCurrRows) << "t:10.5"
                                   << "Enter CurrRows of LABINV as a whole number from 1 to 999.";
    QTest::newRow("rows too many") << "qUOTE" << int(frmPrintInfo::ColCurrRows) << "t:1000"
                                   << "Enter CurrRows of qUOTE as a whole number from 1 to 999.";
    QTest::newRow("height emptied") << "Enquiry" << int(frmPrintInfo::ColTotRoHeight) << "BS"
                                    << "Enter TotRoHeight of Enquiry as a number from 0 to 99999.";
    QTest::newRow("height lone point") << "ProdnIWOIssue" << int(frmPrintInfo::ColIndiviRoHt) << "t:."
                                       << "Enter IndiviRoHt of ProdnIWOIssue as a number from 0 to 99999.";
}

void TstPrintInfo::refusals()
{
    QFETCH(QString, topic);
    QFETCH(int, col);
    QFETCH(QString, keys);
    QFETCH(QString, message);

    Fixture f;
    const QString before = snapshot(f);
    frmPrintInfo form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int r = gridRowOf(form, topic);
    click(form.msflex, r, col);
    press(form.txtEdit(), keys);
    // move away, so the refusal has to bring the user back to the cell
    click(form.msflex, 1, frmPrintInfo::ColIndiviRoHt);
    // No answer is set, as the check of the grid comes before the question and Save must stop
    // there.
    QTest::mouseClick(form.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.shown().size(), 1); // refused before the question
    QCOMPARE(f.messages.lastText(), message);
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Exclamation);
    QCOMPARE(f.messages.shown().last().title, session().msgtxt);
    QCOMPARE(snapshot(f), before);
    QCOMPARE(f.count("errlog"), 0);
    // The box must be open again on the refused cell, although the click before Save had moved it
    // to row 1.
    QVERIFY(form.txtEdit()->isVisible());
    QCOMPARE(form.msflex->Row(), r);
    QCOMPARE(form.msflex->Col(), col);
}

void TstPrintInfo::topicColumnNotEditable()
{
    Fixture f;
    frmPrintInfo form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int r = gridRowOf(form, "MfgDC");
    click(form.msflex, r, frmPrintInfo::ColTopic);
    QVERIFY(!form.txtEdit()->isVisible());
    QVERIFY(!form.msflex->isCellEditable(r, frmPrintInfo::ColTopic));
    // a box open elsewhere closes on a topic click, and typing reaches no cell
    click(form.msflex, r, frmPrintInfo::ColCurrRows);
    QVERIFY(form.txtEdit()->isVisible());
    click(form.msflex, r, frmPrintInfo::ColTopic);
    QVERIFY(!form.txtEdit()->isVisible());
    // Sent to the table and not to the box, to catch a grid that starts editing on a key press.
    // Neither the topic nor the CurrRows cell edited before may take the text.
    QTest::keyClicks(form.msflex->table(), "abc1");
    QCOMPARE(form.msflex->TextMatrix(r, frmPrintInfo::ColTopic), QString("MfgDC"));
    QCOMPARE(form.msflex->TextMatrix(r, frmPrintInfo::ColCurrRows), QString("12"));
}

void TstPrintInfo::keys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("endRow");
    QTest::addColumn<int>("endCol");
    QTest::addColumn<QString>("cellText"); // text of the starting cell afterwards; empty: unchanged

    const int cur = frmPrintInfo::ColCurrRows, tot = frmPrintInfo::ColTotRoHeight, ind = frmPrintInfo::ColIndiviRoHt;
    QTest::newRow("down") << 3 << cur << "Down" << 4 << cur << "";
    // An emptied cell holds the user: Down does not leave it until something is entered.
    QTest::newRow("down from empty cell") << 3 << tot << "BS,Down" << 3 << tot << "";
    QTest::newRow("down on last row") << 15 << ind << "Down" << 15 << ind << "";
    QTest::newRow("up") << 3 << tot << "Up" << 2 << tot << "";
    QTest::newRow("up on row 1") << 1 << cur << "Up" << 1 << cur << "";
    QTest::newRow("left to heights") << 3 << ind << "Home,Left" << 3 << tot << "";
    // Left goes back through the two height columns only. From TotRoHeight it jumps to IndiviRoHt
    // of the row above and not to CurrRows, and in row 1 it stays put.
    QTest::newRow("left wraps up") << 3 << tot << "Home,Left" << 2 << ind << "";
    QTest::newRow("left from rows wraps up") << 3 << cur << "Home,Left" << 2 << ind << "";
    QTest::newRow("left on row 1") << 1 << tot << "Home,Left" << 1 << tot << "";
    // Left and Right change cells only from the edge of the text, which is why the other cases
    // press Home or End first. Here the cursor starts at the end, so Left just moves it within the
    // number.
    QTest::newRow("left inside text") << 3 << tot << "End,Left" << 3 << tot << "";
    QTest::newRow("right") << 3 << cur << "End,Right" << 3 << tot << "";
    // Right and Enter part ways at the end of a row: Right goes to TotRoHeight of the next row,
    // Enter to its CurrRows.
    QTest::newRow("right wraps down") << 3 << ind << "End,Right" << 4 << tot << "";
    QTest::newRow("right on last cell") << 15 << ind << "End,Right" << 15 << ind << "";
    QTest::newRow("enter rows") << 3 << cur << "Enter" << 3 << tot << "";
    QTest::newRow("enter heights") << 3 << tot << "Enter,Enter" << 4 << cur << "";
    QTest::newRow("enter on last cell") << 15 << ind << "Enter" << 15 << ind << "";
    // From "1a.2x.5" the box drops both letters and the second point, which leaves 1, point, 2 and
    // 5, so "1.25".
    QTest::newRow("letters and second point") << 3 << tot << "t:1a.2x.5" << 3 << tot << "1.25";
    QTest::newRow("minus refused") << 3 << cur << "t:-7" << 3 << cur << "7";
}

void TstPrintInfo::keys()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, keys);
    QFETCH(int, endRow);
    QFETCH(int, endCol);
    QFETCH(QString, cellText);

    Fixture f;
    frmPrintInfo form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.msflex->lastRow(), 15);
    const QString before = form.msflex->TextMatrix(row, col);
    click(form.msflex, row, col);
    press(form.txtEdit(), keys);
    QVERIFY(form.txtEdit()->isVisible());
    QCOMPARE(form.msflex->Row(), endRow);
    QCOMPARE(form.msflex->Col(), endCol);
    QCOMPARE(form.msflex->lastRow(), 15); // keys never add or remove topics
    if (!cellText.isEmpty())
        QCOMPARE(form.msflex->TextMatrix(row, col), cellText);
    else if (!keys.startsWith("BS"))
        QCOMPARE(form.msflex->TextMatrix(row, col), before);
}

void TstPrintInfo::screenSaveFailure()
{
    Fixture f;
    failInsertOf(f, "GRNsupplier");
    const QString before = snapshot(f);
    frmPrintInfo form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    click(form.msflex, gridRowOf(form, "MfgDC"), frmPrintInfo::ColCurrRows);
    press(form.txtEdit(), "t:10");
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(form.cmdSave, Qt::LeftButton);
    // The question, the error from the data layer and the screen's own "Record Not Saved ." come
    // in this order.
    QCOMPARE(f.messages.shown().size(), 3);
    QCOMPARE(f.messages.shown()[1].title, QString("VELTO")); // the data-access error
    QCOMPARE(f.messages.shown()[2].text, QString("Record Not Saved ."));
    QCOMPARE(f.messages.shown()[2].icon, MsgIcon::Critical);
    QCOMPARE(snapshot(f), before);
    QCOMPARE(f.count("errlog"), 1);
    // the grid keeps the user's change, so a second try after the cause is mended works
    f.exec("DROP TRIGGER PrintInfo_fail");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    // Save is pressed again without retyping. The 10 found in the table afterwards can only come
    // from the grid.
    QTest::mouseClick(form.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QString("Record Saved ."));
    QCOMPARE(f.scalar("SELECT CurrRows FROM PrintInfo WHERE PrintTopic = 'MfgDC'").toInt(), 10);
    QCOMPARE(f.count("PrintInfo"), 15);
}

void TstPrintInfo::screenshot()
{
    // The picture of the screen: set VELTO_PRINTINFO_SHOT to a file name to write it.
    const QString out = qEnvironmentVariable("VELTO_PRINTINFO_SHOT");
    if (out.isEmpty())
        QSKIP("VELTO_PRINTINFO_SHOT not set");
    Fixture f;
    frmPrintInfo form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Opens the edit box, so that it appears in the picture too.
    click(form.msflex, gridRowOf(form, "MfgDC"), frmPrintInfo::ColCurrRows);
    QTest::qWait(50);
    // Saving an image does not create folders, so the target's folder is made first. A relative
    // name is taken from the working directory.
    QDir().mkpath(QFileInfo(out).absolutePath());
    QVERIFY(form.grab().save(out));
}

// Provides main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstPrintInfo)
#include "tst_printinfo.moc"
