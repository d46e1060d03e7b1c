// Financial year, challan and invoice numbers per number book, and the order checks.
#include "testsupport.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"

#include <QtTest>

using namespace velto;

namespace {

// Checks how clsProd gives the next challan and invoice number, refuses one it cannot work out,
// reads the number in a stored text and answers whether an order exists. The cases share one
// database, the clock and the session's number books, and init() sets these back before each case.
// A numbering case writes its rows with insertRows, chooses a number book, connects a clsProd and
// compares the number returned, where 0 means refused. The recorded messages and the rows in
// errlog then tell a refusal, a logged fault and the first-number alert apart.
const QString AlertTitle = QStringLiteral("VELTO SOFTWARE - ALERT");

// Rows are "table;number;date-time" (challans) or "table;challan;date;invoice;invoice date";
// keys follow the order of the list, so the last row of a table is its latest entry.
void insertRows(test::Fixture& f, const QStringList& rows)
{
    f.exec("BEGIN");
    // One counter runs across the tables of a call and starts at 1 again on the next call. A case
    // therefore passes all its rows in a single call; a second call for the same table would
    // repeat its keys.
    int key = 0;
    for (const QString& row : rows) {
        const QStringList v = row.split(';');
        ++key;
        // The name is compared exactly, so rows must spell it "DcInv"; any other spelling or table
        // is given DcId as its key column.
        const QString keyCol = v[0] == "DcInv" ? "DcInvId" : "DcId";
        // The count of fields chooses the form, so a row without an invoice date still needs its
        // last semicolon: "DcInv;6 /26-27;2026-05-05 11:00:00; ;" splits into five fields, with a
        // blank invoice number and an empty date that is stored as NULL.
        if (v.size() == 3)
            f.exec(QString("INSERT INTO %1 (%2, DcNo, DcDateT) VALUES (?, ?, ?)").arg(v[0], keyCol), {key, v[1], v[2]});
        else
            f.exec(QString("INSERT INTO %1 (%2, DcNo, DcDateT, InvNo, InvDateT) VALUES (?, ?, ?, ?, ?)").arg(v[0], keyCol),
                   {key, v[1], v[2], v[3], v[4].isEmpty() ? QVariant() : QVariant(v[4])});
    }
    f.exec("COMMIT");
}

// series("DcInv", 1, 15) gives fifteen rows, "1 /26-27" to "15 /26-27", all at the same date and
// time. The suffix stays /26-27 whatever date is passed, so a case that moves rows to another year
// does it by the date alone.
QStringList series(const QString& table, int from, int to, const QString& date = "2026-05-10 09:00:00")
{
    QStringList rows;
    for (int n = from; n <= to; ++n)
        rows << QString("%1;%2 /26-27;%3").arg(table).arg(n).arg(date);
    return rows;
}

} // namespace

// One year database serves every case; init() empties the challan tables.
class TestNumbering : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Fixture> m_f;

private slots:
    void initTestCase() { m_f = std::make_unique<test::Fixture>(); }
    void cleanupTestCase() { m_f.reset(); }
    void init()
    {
        m_f->exec("BEGIN");
        // The order tables are emptied as well as the challan tables, and errlog too, because the
        // cases compare its row count with exact figures and a row left by an earlier case would
        // be counted.
        for (const char* t : {"DcInv", "DcOutgoingInv", "DcSubConOutgoing", "MfgPO", "LabPO", "SubConPO", "PurchPO", "errlog"})
            m_f->exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        m_f->exec("COMMIT");
        m_f->messages.clear();
        // 15 June 2026 falls in the financial year 2026-27, as does the default date of series().
        // The numbering methods are passed no date and go by this clock, so a case about another
        // year sets it again after init().
        Clock::set(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
        // Cases leave other books in the session, even 0 or BookUnread. A case that sets none,
        // such as the alert after a save, relies on book 1 here.
        session().bookType = 1;
        session().bookTypeINV = 1;
    }
    void finYear_data();
    void finYear();
    void challans_data();
    void challans();
    void yearEdge_data();
    void yearEdge();
    void alertAdvisesTheYearToolInAnOldYear();
    void invoices_data();
    void invoices();
    void continuousIgnoresTheYear();
    void orderChecks();
    void sameNumberInTheYear_data();
    void sameNumberInTheYear();
    void storedNumbersAnswerAsTheRuleReadsThem();
    void unreadableTableRefusesTheNumber_data();
    void unreadableTableRefusesTheNumber();
    void refusalInsideASaveFailsItAndTellsAfterwards();
    void firstNumberAlertComesAfterTheSave();
};

// A financial year runs from 1 April and is named by the calendar year it starts in: 31 March 2009
// still belongs to 2008, and the next day to 2009. The January and December rows show that the
// turn of the calendar year changes nothing.
void TestNumbering::finYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("year");
    QTest::newRow("31 March") << QDate(2009, 3, 31) << 2008;
    QTest::newRow("1 April") << QDate(2009, 4, 1) << 2009;
    QTest::newRow("1 January") << QDate(2009, 1, 1) << 2008;
    QTest::newRow("31 December") << QDate(2009, 12, 31) << 2009;
}

void TestNumbering::finYear()
{
    QFETCH(QDate, date);
    QFETCH(int, year);
    QCOMPARE(clsProd::get_FinYear(date), year);
}

// The expected number is one above the highest found in the tables the book joins. Book 1 keeps
// each table apart, book 2 joins DcInv with DcOutgoingInv, and book 3 joins these two with
// DcSubConOutgoing. A next of 0 stands for a refusal.
void TestNumbering::challans_data()
{
    QTest::addColumn<int>("bookType");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("next");

    QTest::newRow("empty") << 1 << QStringList() << "DCINV" << 1;
    QTest::newRow("1 to 15") << 1 << series("DcInv", 1, 15) << "DCINV" << 16;
    // The next number is one not in use: above the year's highest, whatever the
    // order the challans were saved in.
    QTest::newRow("highest number counts, not the latest key")
        << 1 << (series("DcInv", 1, 15) << "DcInv;7 /26-27;2026-05-11 09:00:00") << "DCINV" << 16;
    QTest::newRow("typed out of order")
        << 1 << QStringList{"DcInv;1;2026-05-01 09:00:00", "DcInv;3;2026-05-02 09:00:00", "DcInv;2 /26-27;2026-05-03 09:00:00"}
        << "dcinv" << 4;
    QTest::newRow("book 1 series apart")
        << 1 << (series("DcInv", 1, 12) + series("DcOutgoingInv", 1, 20)) << "DCINV" << 13;
    QTest::newRow("book 1 unknown table refused")
        << 1 << series("DcInv", 1, 12) << "DcInv; DROP TABLE DcInv" << 0;
    QTest::newRow("book 2 unknown table refused") << 2 << series("DcInv", 1, 12) << "PurchPO" << 0;
    // The sales table ends at 12 and the labour table at 20, so the shared series goes on at 21
    // whichever of the two tables asks. The subcontract table, outside this series, goes from 3 to
    // 4.
    QTest::newRow("book 2 sales shares labour")
        << 2 << (series("DcInv", 1, 12) + series("DcOutgoingInv", 1, 20) + series("DcSubConOutgoing", 1, 3))
        << "DCINV" << 21;
    QTest::newRow("book 2 labour shares sales")
        << 2 << (series("DcInv", 1, 12) + series("DcOutgoingInv", 1, 20) + series("DcSubConOutgoing", 1, 3))
        << "DCOUTGOINGINV" << 21;
    QTest::newRow("book 2 subcontract apart")
        << 2 << (series("DcInv", 1, 12) + series("DcOutgoingInv", 1, 20) + series("DcSubConOutgoing", 1, 3))
        << "DCSUBCONOUTGOING" << 4;
    // With all three tables in one series the subcontract table's 30 is the highest, so sales gets
    // 31 although its own last number is 12.
    QTest::newRow("book 3 one series")
        << 3 << (series("DcInv", 1, 12) + series("DcOutgoingInv", 1, 5) + series("DcSubConOutgoing", 1, 30))
        << "DCINV" << 31;
    QTest::newRow("book 3 for subcontract")
        << 3 << (series("DcInv", 1, 12) + series("DcOutgoingInv", 1, 5) + series("DcSubConOutgoing", 1, 30))
        << "DCSUBCONOUTGOING" << 31;
    QTest::newRow("book 0 refused") << 0 << series("DcInv", 1, 12) << "DCINV" << 0;
    QTest::newRow("book 4 refused") << 4 << series("DcInv", 1, 12) << "DCINV" << 0;
    QTest::newRow("book unread at start-up refused") << BookUnread << series("DcInv", 1, 12) << "DCINV" << 0;
    // These rows carry the suffix /26-27 but are dated 31 March 2026. The number starts at 1
    // again, so it is the date and not the suffix that puts a challan in a year.
    QTest::newRow("last year's rows are outside")
        << 1 << series("DcInv", 1, 40, "2026-03-31 18:00:00") << "DCINV" << 1;
}

// Runs one row of the table through get_new_dcno_AutoReset and then checks what the user was told.
// There are three outcomes: 0 with one critical message, 1 with one information alert, and a
// higher number with no message.
void TestNumbering::challans()
{
    QFETCH(int, bookType);
    QFETCH(QStringList, rows);
    QFETCH(QString, table);
    QFETCH(int, next);
    test::Fixture& f = *m_f;
    insertRows(f, rows);
    session().bookType = bookType;
    clsProd p;
    QVERIFY(p.Get_Connection());
    QCOMPARE(p.get_new_dcno_AutoReset(table), next);
    if (next == 0) {
        // Refused: told like a failed query, never a number to guess with; an unknown
        // table is a fault and logged, a number book not chosen is the settings' and not.
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.shown().last().title, QString("VELTO"));
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
        QVERIFY(f.messages.lastText().startsWith("No challan number was given: "));
        QCOMPARE(f.count("errlog"), bookType >= 1 && bookType <= 3 ? 1 : 0);
        // A book not read is no book to choose in My Company Details: starting again reads it.
        if (bookType == BookUnread)
            QCOMPARE(f.messages.lastText(), bookUnreadText("No challan number was given"));
        // A refusal ends here, since the checks below expect either the alert or silence, and an
        // empty errlog, which does not hold for an unknown table.
        return;
    }
    // The first-number alert, and only that: no query failed.
    if (next == 1) {
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.shown().last().title, AlertTitle);
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Information);
        // The year in the text comes from the clock set in init(). The whole text is compared, so
        // the row with only last year's challans also proves that old rows alone do not add the
        // advice about the year tool.
        QCOMPARE(f.messages.lastText(),
                 QStringLiteral("You are about to start New Records for this FINANCIAL YEAR 2026-2027\r\n\r\n\r\n"));
    } else {
        QVERIFY(f.messages.shown().isEmpty());
    }
    QCOMPARE(f.count("errlog"), 0);
}

void TestNumbering::yearEdge_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("newYearKey");
    QTest::addColumn<int>("next");
    // The old year's last challan at 23:59:30 on 31 March (key 100), the new year's
    // first at midnight. The other year's row gets the larger key, so a window that
    // took it in would show.
    QTest::newRow("31 March 23:59:45") << QDateTime(QDate(2027, 3, 31), QTime(23, 59, 45)) << 200 << 41;
    QTest::newRow("1 April 00:00:00") << QDateTime(QDate(2027, 4, 1), QTime(0, 0, 0)) << 50 << 3;
    QTest::newRow("1 April later") << QDateTime(QDate(2027, 4, 1), QTime(10, 0, 0)) << 50 << 3;
}

// The rows are written with keys 1 to 3 and then given new keys, so that the row outside the year
// has the latest one. On 31 March number 2 has key 200 and the answer is still 41; on 1 April
// number 39 has key 150 against 50 for number 2, and the answer is 3.
void TestNumbering::yearEdge()
{
    QFETCH(QDateTime, now);
    QFETCH(int, newYearKey);
    QFETCH(int, next);
    test::Fixture& f = *m_f;
    insertRows(f, series("DcInv", 39, 40, "2027-03-31 23:59:30") + series("DcInv", 2, 2, "2027-04-01 00:00:00"));
    f.exec("UPDATE DcInv SET DcInvId = 100 WHERE DcNo = '40 /26-27'");
    f.exec("UPDATE DcInv SET DcInvId = ? WHERE DcNo = '2 /26-27'", {newYearKey});
    // Only the April rows need this: there the old year must own the largest key, and 150 is above
    // both 100 and 50.
    if (newYearKey < 100)
        f.exec("UPDATE DcInv SET DcInvId = 150 WHERE DcNo = '39 /26-27'");
    Clock::set(now);
    session().bookType = 1;
    clsProd p;
    QVERIFY(p.Get_Connection());
    QCOMPARE(p.get_new_dcno_AutoReset("DCINV"), next);
}

// The clock moves on to 2 April 2027 while the forty challans stay in the year before. The number
// starts at 1 again, and the alert carries the advice to stop and use the year tool after its
// usual first line.
void TestNumbering::alertAdvisesTheYearToolInAnOldYear()
{
    test::Fixture& f = *m_f;
    insertRows(f, series("DcInv", 1, 40, "2027-02-10 10:00:00"));
    Clock::set(QDateTime(QDate(2027, 4, 2), QTime(9, 0)));
    session().bookType = 1;
    clsProd p;
    QVERIFY(p.Get_Connection());
    QCOMPARE(p.get_new_dcno_AutoReset("DCINV"), 1);
    QCOMPARE(f.messages.lastText(),
             QStringLiteral("You are about to start New Records for this FINANCIAL YEAR 2027-2028\r\n\r\n\r\n"
                            "!!!  STOP PROCEEDING FURTHER    ---   Please Read the Following  !!! \r\n\r\n"
                            " We recommend you to close this software and Proceed with 'velto-year' "
                            "Software Kit supplied along with this VELTO Software"));
    QCOMPARE(f.messages.shown().last().title, AlertTitle);
}

// The invoice books join tables differently from the challan books: book 1 is one series over
// DcInv and DcOutgoingInv, and book 2 keeps them apart. With 4 as the last sales invoice and 9 as
// the last labour invoice, book 1 gives 10 for either table, while book 2 gives 5 for sales and 10
// for labour.
void TestNumbering::invoices_data()
{
    QTest::addColumn<int>("bookTypeINV");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("next");
    const QStringList sales{
        "DcInv;1 /26-27;2026-05-01 10:00:00;4 /26-27;2026-05-02 10:00:00",
        "DcInv;2 /26-27;2026-05-01 11:00:00;4 /26-27;2026-05-02 10:00:00",
        // Entered later but invoiced earlier: the invoice date decides.
        "DcInv;3 /26-27;2026-05-03 11:00:00;3 /26-27;2026-05-01 10:00:00",
        "DcInv;5 /26-27;2026-05-04 11:00:00;Nil;2026-06-01 10:00:00",
        "DcInv;6 /26-27;2026-05-05 11:00:00; ;",
    };
    const QStringList labour{
        "DcOutgoingInv;1 /26-27;2026-05-01 10:00:00;9 /26-27;2026-05-20 10:00:00",
        "DcOutgoingInv;2 /26-27;2026-05-21 10:00:00;Nil;2026-06-10 10:00:00",
    };
    // The invoice is dated in the last second of the old year, so a window that began one second
    // early would give 31 instead of 1.
    const QStringList oldYear{"DcInv;8 /25-26;2026-03-20 10:00:00;30 /25-26;2026-03-31 23:59:59"};
    QTest::newRow("empty") << 1 << QStringList() << "DCINV" << 1;
    QTest::newRow("Nil never latest") << 2 << sales << "DCINV" << 5;
    QTest::newRow("book 2 labour apart") << 2 << (sales + labour) << "DCOUTGOINGINV" << 10;
    QTest::newRow("book 1 sales") << 1 << (sales + labour) << "DCINV" << 10;
    QTest::newRow("book 1 labour") << 1 << (sales + labour) << "DCOUTGOINGINV" << 10;
    QTest::newRow("book 2 table without invoices refused") << 2 << sales << "DcSubConOutgoing" << 0;
    QTest::newRow("book 1 unknown table refused") << 1 << sales << "MfgPO" << 0;
    QTest::newRow("book 0 refused") << 0 << sales << "DCINV" << 0;
    QTest::newRow("book 3 refused") << 3 << sales << "DCINV" << 0;
    QTest::newRow("book unread at start-up refused") << BookUnread << sales << "DCINV" << 0;
    QTest::newRow("old year outside") << 2 << oldYear << "DCINV" << 1;
}

void TestNumbering::invoices()
{
    QFETCH(int, bookTypeINV);
    QFETCH(QStringList, rows);
    QFETCH(QString, table);
    QFETCH(int, next);
    test::Fixture& f = *m_f;
    insertRows(f, rows);
    session().bookTypeINV = bookTypeINV;
    clsProd p;
    QVERIFY(p.Get_Connection());
    QCOMPARE(p.get_new_Invoiceno_AutoReset(table), next);
    // Both a refusal (0) and a first number (1) show exactly one message; any higher number is
    // given silently.
    QCOMPARE(f.messages.shown().size(), next <= 1 ? 1 : 0);
    // Only an unknown table under a valid book is logged as a fault. A book outside 1 and 2 is
    // refused with a message but leaves errlog empty.
    QCOMPARE(f.count("errlog"), next == 0 && bookTypeINV >= 1 && bookTypeINV <= 2 ? 1 : 0);
    if (next == 0)
        QVERIFY(f.messages.lastText().startsWith("No invoice number was given: "));
    if (bookTypeINV == BookUnread)
        QCOMPARE(f.messages.lastText(), bookUnreadText("No invoice number was given"));
}

// The same two rows are asked both ways. Challan 40 and invoice 30 belong to the old year, so the
// continuous series go on at 41 and 31, while the yearly ones see only challan 2 and no invoice,
// and give 3 and 1.
void TestNumbering::continuousIgnoresTheYear()
{
    test::Fixture& f = *m_f;
    insertRows(f, QStringList{"DcInv;40 /25-26;2026-03-20 10:00:00;30 /25-26;2026-03-31 23:59:59",
                              "DcInv;2 /26-27;2026-04-20 10:00:00; ;"});
    session().bookType = 1;
    session().bookTypeINV = 2;
    clsProd p;
    QVERIFY(p.Get_Connection());
    QCOMPARE(p.get_new_dcno_Continous("DCINV"), 41);  // above every number, of any year
    QCOMPARE(p.get_new_Invoiceno_Continous("DCINV"), 31);
    QCOMPARE(p.get_new_dcno_AutoReset("DCINV"), 3);
    QCOMPARE(p.get_new_Invoiceno_AutoReset("DCINV"), 1);
    QCOMPARE(f.messages.shown().size(), 1);  // only the year-bound invoice starts afresh
}

// The keys are built for the year 2026, so a bare "3" means "3 /26-27" and differs from "3
// /25-26". Leading zeros and blanks do not count, but a letter after the number does: "3A" is a
// number of its own.
void TestNumbering::sameNumberInTheYear_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("bare and with the year") << "3" << "3 /26-27" << true;
    QTest::newRow("leading zero and blanks") << "03" << " 3 / 26 - 27 " << true;
    QTest::newRow("another year's suffix") << "3" << "3 /25-26" << false;
    QTest::newRow("another number") << "3" << "13 /26-27" << false;
    QTest::newRow("a letter after it") << "3" << "3A" << false;
    QTest::newRow("texts without regard to case") << "special" << " SPECIAL" << true;
}

void TestNumbering::sameNumberInTheYear()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(clsProd::yearNumberKey(a, 2026) == clsProd::yearNumberKey(b, 2026), same);
}

// The highest number and the duplicate check leave most texts to the database;
// for every stored form they must answer as the program's own reading of each text.
void TestNumbering::storedNumbersAnswerAsTheRuleReadsThem()
{
    // The texts sit on the borders of the reading rule: signs, decimals, tabs, non-breaking
    // spaces, a non-Latin digit and values around the largest int. "A*[1]?" would not even match
    // itself as a GLOB pattern, which allows one character after the 1 where the text has two.
    const QStringList texts{"5", "5 /26-27", "15 /26-27", "15A", "  7 /26-27", "05", "005 /26-27", "0", "1 2", "4.5",
                            "12.6/x", "5.", "-3", "+8", "15-3", "5e3", "5\t/26-27", "5 /25-26", "3 / 26 - 27 ",
                            "2147483646", "2147483647", "99999999999999999999", QString::fromUtf8("\xd9\xa5"),
                            QString::fromUtf8("7\xc2\xa0/26-27"), QString::fromUtf8("\xc2\xa0" "9"), "Nil", " nil ", "",
                            "special", "SPECIAL ", "A*[1]?"};
    test::Fixture& f = *m_f;
    f.exec("CREATE TABLE IF NOT EXISTS Nums (Id INTEGER PRIMARY KEY, No TEXT COLLATE NOCASE)");
    // init() does not know this table, so it is emptied here before the fixed keys from 0 upwards
    // are used.
    f.exec("DELETE FROM Nums");
    for (int i = 0; i < texts.size(); ++i)
        f.exec("INSERT INTO Nums VALUES (?, ?)", {i, texts[i]});
    f.exec("INSERT INTO Nums VALUES (?, NULL)", {int(texts.size())});
    const QSqlDatabase db = f.open();
    const QString one = QStringLiteral("SELECT No FROM Nums WHERE Id = ?");

    int highest = 0;
    for (int i = 0; i < texts.size(); ++i) {
        const int n = clsProd::leadingNumber(texts[i]);
        // A text without a usable number must come back as 0, whatever leadingNumber returns for
        // it, because -1 is kept for a query that fails.
        QCOMPARE(clsProd::highestLeadingNumber(db, one, {i}), std::max(0, n));
        highest = std::max(highest, n);
    }
    QCOMPARE(clsProd::highestLeadingNumber(db, "SELECT No FROM Nums", {}), highest);
    // Beyond what an int holds a text counts as none.
    QCOMPARE(clsProd::highestLeadingNumber(db, "SELECT No FROM Nums WHERE No <> ?", {"2147483646"}), 15);

    // Every text is stored once and asked for once against every other and itself, so the
    // database's answer is compared with yearNumberKey in both directions.
    for (int i = 0; i < texts.size(); ++i)
        for (const QString& wanted : texts) {
            const bool same = clsProd::yearNumberKey(texts[i], 2026) == clsProd::yearNumberKey(wanted, 2026);
            // An empty optional means the query failed, which must not pass for "not taken"; the
            // check below therefore asks for a value before comparing it.
            const std::optional<bool> taken = clsProd::yearNumberTaken(db, one, {i}, wanted, 2026);
            QVERIFY2(taken && *taken == same, qPrintable(QString("'%1' against '%2'").arg(texts[i], wanted)));
        }
    // The row after the last text holds NULL, which has to count as the same as an empty number.
    QCOMPARE(clsProd::yearNumberTaken(db, one, {int(texts.size())}, "", 2026), std::optional<bool>(true));
    QCOMPARE(clsProd::yearNumberTaken(db, "SELECT No FROM Missing", {}, "5", 2026), std::optional<bool>());
    QCOMPARE(clsProd::highestLeadingNumber(db, "SELECT No FROM Missing", {}), -1);
}

// The order number with an apostrophe must be found as typed, and the table name in any mix of
// cases. Each order needs both its party and its number to match: "L-9" belongs to party 6, so
// party 5 gets No.
void TestNumbering::orderChecks()
{
    test::Fixture& f = *m_f;
    f.exec("INSERT INTO MfgPO (CustId, PONo) VALUES (5, ?)", {"O'Brien-1"});
    f.exec("INSERT INTO LabPO (CustId, PONo) VALUES (6, 'L-9')");
    f.exec("INSERT INTO SubConPO (SuppId, PONo) VALUES (7, 'S-1')");
    f.exec("INSERT INTO PurchPO (VendorCode, PONo) VALUES (8, 'P-1')");
    clsProd p;
    QVERIFY(p.Get_Connection());
    QCOMPARE(p.IsAvailPO(5, "O'Brien-1", "mfgpo"), Found::Yes);
    QCOMPARE(p.IsAvailPO(5, "O'Brien-1", "MfgPO"), Found::Yes);
    QCOMPARE(p.IsAvailPO(6, "O'Brien-1", "mfgPO"), Found::No);
    QCOMPARE(p.IsAvailPO(5, "O'Brien-2", "MfgPO"), Found::No);
    QCOMPARE(p.IsAvailPO(6, "L-9", "Labpo"), Found::Yes);
    QCOMPARE(p.IsAvailPO(5, "L-9", "LabPO"), Found::No);
    QCOMPARE(p.IsAvailPO(7, "S-1", "SUBCONPO"), Found::Yes);  // sub-contract orders are matched on SuppId
    QCOMPARE(p.IsAvailPO_subcon(7, "S-1", "SUBconPO"), Found::Yes);
    QCOMPARE(p.IsAvailPO_subcon(8, "S-1", "SUBconPO"), Found::No);
    QCOMPARE(p.IsAvailPO_Purch(8, "P-1", "PurchPO"), Found::Yes);
    QCOMPARE(p.IsAvailPO_Purch(7, "P-1", "PurchPO"), Found::No);
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.count("errlog"), 0);
    // Names outside the known order tables never reach the database, and the check
    // cannot answer: it fails (told and logged) rather than read as "no such order".
    QCOMPARE(p.IsAvailPO(5, "O'Brien-1", "MfgPO WHERE 1=1 --"), Found::Failed);
    QCOMPARE(p.IsAvailPO(5, "O'Brien-1", "user1"), Found::Failed);
    QCOMPARE(p.IsAvailPO_Purch(8, "P-1", "MfgPO"), Found::Failed);
    QCOMPARE(p.IsAvailPO_subcon(5, "O'Brien-1", "MfgPO"), Found::Failed);
    // Each of the four refused names is told once and logged once; nothing was shown or logged
    // before them, as checked above.
    QCOMPARE(f.messages.shown().size(), 4);
    QCOMPARE(f.count("errlog"), 4);
    // A query that fails is a failure too, not "no such order".
    f.exec("ALTER TABLE PurchPO RENAME TO PurchPO_gone");
    QCOMPARE(p.IsAvailPO_Purch(8, "P-1", "PurchPO"), Found::Failed);
    f.exec("ALTER TABLE PurchPO_gone RENAME TO PurchPO");
}

void TestNumbering::unreadableTableRefusesTheNumber_data()
{
    QTest::addColumn<bool>("invoice");
    QTest::addColumn<int>("book");
    QTest::addColumn<QString>("unreadable");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("continuous");
    QTest::newRow("book 3, subcontract table gone") << false << 3 << "DcSubConOutgoing" << "DCINV" << false;
    QTest::newRow("book 2, labour table gone") << false << 2 << "DcOutgoingInv" << "DCINV" << false;
    QTest::newRow("book 1, own table gone") << false << 1 << "DcInv" << "DCINV" << false;
    QTest::newRow("continuous, book 3") << false << 3 << "DcSubConOutgoing" << "DCINV" << true;
    QTest::newRow("invoices book 1, labour table gone") << true << 1 << "DcOutgoingInv" << "DCINV" << false;
}

// Takes one table away under another name and asks for a number that depends on it. Under book 3,
// skipping the missing subcontract table would give 31, after labour's 30, although subcontract
// challans 1 to 40 already hold it.
void TestNumbering::unreadableTableRefusesTheNumber()
{
    QFETCH(bool, invoice);
    QFETCH(int, book);
    QFETCH(QString, unreadable);
    QFETCH(QString, table);
    QFETCH(bool, continuous);
    test::Fixture& f = *m_f;
    // The latest numbers live in the table that will be unreadable: a read that
    // skipped it would give a number already used.
    insertRows(f, QStringList{"DcInv;1 /26-27;2026-05-01 10:00:00;1 /26-27;2026-05-01 10:00:00",
                              "DcOutgoingInv;30 /26-27;2026-05-02 10:00:00;30 /26-27;2026-05-02 10:00:00"}
                      + series("DcSubConOutgoing", 1, 40));
    session().bookType = book;
    session().bookTypeINV = book;
    f.exec(QString("ALTER TABLE %1 RENAME TO Unreadable").arg(unreadable));
    clsProd p;
    QVERIFY(p.Get_Connection());
    const int next = invoice ? (continuous ? p.get_new_Invoiceno_Continous(table) : p.get_new_Invoiceno_AutoReset(table))
                             : (continuous ? p.get_new_dcno_Continous(table) : p.get_new_dcno_AutoReset(table));
    // The name is put back before the first check on the result. A failed QCOMPARE leaves the
    // method at once, and the database is shared, so the later cases would otherwise find the
    // table gone.
    f.exec(QString("ALTER TABLE Unreadable RENAME TO %1").arg(unreadable));
    QCOMPARE(next, 0);
    QVERIFY(p.failures() > 0);
    QVERIFY(!f.messages.contains("FINANCIAL YEAR"));  // no first-number alert for a refusal
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.shown().last().title, QString("VELTO"));
    QCOMPARE(f.count("errlog"), 1);
}

// The insert itself succeeds, so only the refused number can make the commit fail. The inner block
// ends the Tx before the counts are taken: the inserted challan is gone and the held message has
// been shown.
void TestNumbering::refusalInsideASaveFailsItAndTellsAfterwards()
{
    test::Fixture& f = *m_f;
    session().bookType = 0;
    clsProd p;
    QVERIFY(p.Get_Connection());
    {
        Tx tx(p);
        QVERIFY(tx.ok());
        QVERIFY(p.update_rec("INSERT INTO DcInv (DcInvId, DcNo) VALUES (1, 'x')"));
        QCOMPARE(p.get_new_dcno_AutoReset("DCINV"), 0);
        QVERIFY(f.messages.shown().isEmpty());  // nothing shown while the save runs
        QVERIFY(!tx.commit());                  // the refusal cannot be lost
    }
    QCOMPARE(f.count("DcInv"), 0);
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.count("errlog"), 0);  // a book not chosen is refused, not logged as a fault
}

// The counterpart of the refusal: an alert raised inside a save is held back too, but it is no
// failure, so the commit succeeds and the challan stays. The alert appears once the save is over.
void TestNumbering::firstNumberAlertComesAfterTheSave()
{
    test::Fixture& f = *m_f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    {
        Tx tx(p);
        QVERIFY(tx.ok());
        const int n = p.get_new_dcno_AutoReset("DCINV");
        QCOMPARE(n, 1);
        QVERIFY(p.update_rec("INSERT INTO DcInv (DcInvId, DcNo, DcDateT) VALUES (1, ?, ?)",
                             {clsProd::finYearDocNo(n, 2026), "2026-06-15 10:30:00"}));
        QVERIFY(f.messages.shown().isEmpty());
        QVERIFY(tx.commit());
    }
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.shown().last().title, AlertTitle);
    QCOMPARE(f.count("DcInv"), 1);
}

QTEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
