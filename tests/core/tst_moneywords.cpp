// Amounts in words and the small text, attendance and correspondence helpers.
#include "testsupport.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"

#include <QtTest>

using namespace velto;

// Qt Test calls the private slots in turn and runs a slot once per row of the slot with the same
// name plus _data. QFETCH finds a column by its name, so a variable there must be spelled like its
// addColumn text. Expected strings are compared exactly, blanks and spelling included, so even a
// changed blank in the output fails a row.
class TestMoneyWords : public QObject {
    Q_OBJECT
private slots:
    void indian_data();
    void indian();
    void international_data();
    void international();
    void splitFields_data();
    void splitFields();
    void splitPositionZeroTellsTheUser();
    void replStrRewritesTheCallersText();
    void trailingLineBreaks();
    void bracketsAndDuplicates_data();
    void bracketsAndDuplicates();
    void padding();
    void attendance();
    void documentNumbers_data();
    void documentNumbers();
    void corresCategories();
    void corresCount();
};

// Groups go crore (10^7), lakh (10^5), thousand, hundred, then the rest, joined by a comma and a
// blank. Words such as eleven and twenty carry their own trailing blank, which is why two blanks
// can stand before a group name.
void TestMoneyWords::indian_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("words");
    // Zero and negative amounts give an empty text, so a caller that wants a word for nil must
    // supply it.
    QTest::newRow("zero") << qint64(0) << "";
    QTest::newRow("negative") << qint64(-5) << "";
    QTest::newRow("5") << qint64(5) << "five";
    QTest::newRow("11 keeps its blank") << qint64(11) << "eleven ";
    QTest::newRow("20 keeps its blank") << qint64(20) << "twenty ";
    QTest::newRow("45") << qint64(45) << "fourty five";
    QTest::newRow("100 two blanks") << qint64(100) << "one  HUNDRED";
    QTest::newRow("105") << qint64(105) << "one  HUNDRED, five";
    QTest::newRow("110") << qint64(110) << "one  HUNDRED, ten ";
    QTest::newRow("1000") << qint64(1000) << "one THOUSAND";
    QTest::newRow("12345") << qint64(12345) << "tweleve  THOUSAND, three  HUNDRED, fourty five";
    QTest::newRow("1 lakh") << qint64(100000) << "one LAKH";
    QTest::newRow("11 lakh") << qint64(1100000) << "eleven  LAKH";
    QTest::newRow("1 crore") << qint64(10000000) << "one CRORE";
    // 123456789 splits into 12 crore, 34 lakh, 56 thousand, 7 hundred and 89.
    QTest::newRow("all groups") << qint64(123456789)
                                << "tweleve  CRORE, thirty four LAKH, fifty six THOUSAND, seven  HUNDRED, eighty nine";
    QTest::newRow("paise 99") << qint64(99) << "ninety nine";
    // From 100 crore the crores are worded in front of CRORE (no digit lost).
    QTest::newRow("100 crore") << qint64(1000000000) << "one  HUNDRED CRORE";
    // 2147483647 is 214 crore, 74 lakh, 83 thousand, 6 hundred and 47. The 214 is itself worded
    // with a hundred and a comma before CRORE follows.
    QTest::newRow("int max") << qint64(2147483647)
                             << "two  HUNDRED, fourteen  CRORE, seventy four LAKH, eighty three THOUSAND, "
                                "six  HUNDRED, fourty seven";
}

void TestMoneyWords::indian()
{
    QFETCH(qint64, amount);
    QFETCH(QString, words);
    QCOMPARE(clsProd::MoneyToWords(amount), words);
}

// Groups of three digits here, parted by blanks without commas. A group name brings its own
// trailing blank, so round amounts end in one, unlike the Indian wording.
void TestMoneyWords::international_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("zero") << qint64(0) << "";
    QTest::newRow("negative") << qint64(-1000) << "";
    QTest::newRow("1000") << qint64(1000) << "one THOUSAND ";
    QTest::newRow("million") << qint64(1000000) << "one MILLION ";
    QTest::newRow("100") << qint64(100) << "one  HUNDRED ";
    QTest::newRow("12,345,678") << qint64(12345678)
                                << "tweleve  MILLION three  HUNDRED fourty five THOUSAND six  HUNDRED seventy eight";
    // Groups that are zero are left out: the millions and thousands of 2000000001 leave no trace
    // between BILLION and one.
    QTest::newRow("billion") << qint64(2000000001) << "two BILLION one";
}

void TestMoneyWords::international()
{
    QFETCH(qint64, amount);
    QFETCH(QString, words);
    QCOMPARE(clsProd::MoneyToWords_Others(amount), words);
}

// Positions count from 1. A position past the end gives the same empty text as an empty field, so
// the result alone cannot tell them apart.
void TestMoneyWords::splitFields_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("field");
    QTest::newRow("first") << "a,b,c" << "," << 1 << "a";
    QTest::newRow("middle") << "a,b,c" << "," << 2 << "b";
    QTest::newRow("last") << "a,b,c" << "," << 3 << "c";
    QTest::newRow("beyond") << "a,b,c" << "," << 4 << "";
    QTest::newRow("empty middle") << "a,,c" << "," << 2 << "";
    QTest::newRow("no separator") << "abc" << "," << 1 << "abc";
    QTest::newRow("no separator beyond") << "abc" << "," << 2 << "";
    // Only the first character of a CR LF separator goes.
    QTest::newRow("crlf second keeps LF") << "one\r\ntwo\r\nthree" << "\r\n" << 2 << "\ntwo";
    QTest::newRow("crlf last") << "one\r\ntwo" << "\r\n" << 2 << "\ntwo";
}

void TestMoneyWords::splitFields()
{
    QFETCH(QString, source);
    QFETCH(QString, separator);
    QFETCH(int, position);
    QFETCH(QString, field);
    // Declared before the call so that it is in place to record any message; a position past the
    // end must stay silent.
    ScriptedMessages m;
    QCOMPARE(clsProd::Str_Split_Using_Separator(source, separator, position), field);
    QVERIFY(m.shown().isEmpty());
}

void TestMoneyWords::splitPositionZeroTellsTheUser()
{
    ScriptedMessages m;
    QCOMPARE(clsProd::Str_Split_Using_Separator("a,b", ",", 0), QString());
    QCOMPARE(m.shown().size(), 1);
    QCOMPARE(m.lastText(), QStringLiteral("Position Error"));
    QCOMPARE(m.shown().last().icon, MsgIcon::None);
}

void TestMoneyWords::replStrRewritesTheCallersText()
{
    // The text sits in a named variable because the call changes it as well as returning the
    // result; both are checked.
    QString name = "O'Reilly";
    QString quote = "'", twice = "''";
    QCOMPARE(clsProd::ReplStr(name, quote, twice), QStringLiteral("O''Reilly"));
    QCOMPARE(name, QStringLiteral("O''Reilly"));
    // The replacement is never searched again.
    QString s = "aa";
    QCOMPARE(clsProd::ReplStr(s, "a", "aa"), QStringLiteral("aaaa"));
    QString t = "x''y'";
    QCOMPARE(clsProd::ReplStr(t, "'", "''"), QStringLiteral("x''''y''"));
    QString u = "abc";
    // An empty search text leaves the source alone, whereas QString::replace would insert the
    // replacement between the characters.
    QCOMPARE(clsProd::ReplStr(u, "", "z"), QStringLiteral("abc"));
}

void TestMoneyWords::trailingLineBreaks()
{
    QCOMPARE(clsProd::remove_all_vbcrlf("text\r\n\r\n"), QStringLiteral("text"));
    // Stripping works from the end and stops at the first other character, so the inner break
    // stays. CR and LF go in either order, but a blank is kept.
    QCOMPARE(clsProd::remove_all_vbcrlf("a\r\nb\n"), QStringLiteral("a\r\nb"));
    QCOMPARE(clsProd::remove_all_vbcrlf("\r\n"), QString());
    QCOMPARE(clsProd::remove_all_vbcrlf("a \n\r"), QStringLiteral("a "));
}

void TestMoneyWords::bracketsAndDuplicates_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("result");
    QTest::newRow("repeat dropped") << "15 /08-09,5 /08-09,15 /08-09" << "15 /08-09,5 /08-09";
    QTest::newRow("single bracket") << "7{A}" << "7";
    QTest::newRow("single plain") << "7 /08-09" << "7 /08-09";
    // Bracket text still counts when fields are compared and is dropped from the output, so 12{A}
    // and 12{B} both survive and come out as 12,12.
    QTest::newRow("brackets make them differ") << "12{A},12{B}" << "12,12";
    // An empty field ends the list, so the 3 behind it is lost.
    QTest::newRow("stops at empty field") << "1,2,,3" << "1,2";
    QTest::newRow("bare after bracketed is a repeat") << "12{A},12" << "12";
}

void TestMoneyWords::bracketsAndDuplicates()
{
    QFETCH(QString, list);
    QFETCH(QString, result);
    QCOMPARE(clsProd::Remove_setBrackets_N_duplicates(list), result);
}

void TestMoneyWords::padding()
{
    QCOMPARE(clsProd::repeat_char('-', 5), QStringLiteral("-----"));
    QCOMPARE(clsProd::repeat_char('=', 0), QString());
    QCOMPARE(clsProd::repeat_char('=', -3), QString());
    // Codes are read as code page 1252: 215 matches its Unicode value, while 128 becomes the euro
    // sign.
    QCOMPARE(clsProd::repeat_char(215, 1), QString(QChar(0xD7)));
    QCOMPARE(clsProd::repeat_char(128, 2), QString(2, QChar(0x20AC)));  // code page 1252

    QCOMPARE(clsProd::LPad(12.5, 8, 2), QStringLiteral("   12.50"));
    // 2.675 is held in binary as slightly less than that, so plain formatting would give 2.67; the
    // rounding has to work on the decimal value.
    QCOMPARE(clsProd::LPad(2.675, 6, 2), QStringLiteral("  2.68"));
    QCOMPARE(clsProd::LPad(42, 4), QStringLiteral("  42"));
    // Text wider than the field loses characters on the left: the last four of ABCDEFG remain.
    QCOMPARE(clsProd::LPad(QStringLiteral("ABCDEFG"), 4), QStringLiteral("DEFG"));
    QCOMPARE(clsProd::LPad(QStringLiteral("007"), 5), QStringLiteral("  007"));

    QCOMPARE(clsProd::setWidth("abcdefg", 3), QStringLiteral("abc\ndef\ng"));
    // No break is added after a final full piece.
    QCOMPARE(clsProd::setWidth("abc", 3), QStringLiteral("abc"));
}

void TestMoneyWords::attendance()
{
    QCOMPARE(clsProd::cal_days_Present("PPNMLA"), Decimal(3));
    QCOMPARE(clsProd::cal_Leave_days("PPNMLA").toPlainString(), QString("1.5"));
    QCOMPARE(clsProd::cal_days_Present("ppnm"), Decimal(0));  // upper case only
    // Adding stops at the empty field: 1.5 + 2 = 3.5, and the 4 is not reached. An entry that is
    // no number, like x below, counts as zero and adding goes on.
    QCOMPARE(clsProd::cal_OT_Hrs("1.5,2,,4").toPlainString(), QString("3.5"));
    QCOMPARE(clsProd::cal_OT_Hrs(""), Decimal(0));
    QCOMPARE(clsProd::cal_OT_Hrs("2.5,x,1").toPlainString(), QString("3.5"));
    // The string holds four 0s and three 1s, in line with the two results.
    QCOMPARE(clsProd::cal_Holidays("0101100"), 4);
    QCOMPARE(clsProd::cal_Actual_Holidays("0101100"), 3);
}

void TestMoneyWords::documentNumbers_data()
{
    QTest::addColumn<QString>("docNo");
    QTest::addColumn<int>("n");
    QTest::newRow("plain") << "15 /08-09" << 15;
    QTest::newRow("leading blanks") << "  7 /26-27" << 7;
    QTest::newRow("no number") << "Nil" << 0;
    QTest::newRow("empty") << "" << 0;
    // The leading number is rounded, not cut off: 12.6 gives 13.
    QTest::newRow("fraction rounds") << "12.6/x" << 13;
    QTest::newRow("slash first") << "/15" << 0;
}

void TestMoneyWords::documentNumbers()
{
    QFETCH(QString, docNo);
    QFETCH(int, n);
    QCOMPARE(clsProd::leadingNumber(docNo), n);
}

void TestMoneyWords::corresCategories()
{
    QCOMPARE(clsProd::corresCategory("frmCustomer"), QStringLiteral("Customers"));
    QCOMPARE(clsProd::corresCategory("FRMBRKDNMAINT"), QStringLiteral("Breakdown Maintenance"));
    QCOMPARE(clsProd::corresCategory("frmProdnWOReturn"), QStringLiteral("Production Matl_Return"));
    QCOMPARE(clsProd::corresCategory("frmInspectionIn"), QStringLiteral("Inspection Common"));
    // This name is the beginning of frmInspectionIn, so matching on a prefix would mix up the two
    // categories.
    QCOMPARE(clsProd::corresCategory("frmInspection"), QStringLiteral("Inspection Random"));
    QCOMPARE(clsProd::corresCategory("frmPurchase"), QStringLiteral("Purchase"));
    // The labels count under the same category the correspondence window files under.
    QCOMPARE(clsProd::corresCategory("frmMfgPO"), QStringLiteral("Manufacturing Sales PO"));
    QCOMPARE(clsProd::corresCategory("frmInvoiceL"), QStringLiteral("Labour Job Invoice"));
    QCOMPARE(clsProd::corresCategory("frmLogin"), QString());
    QCOMPARE(clsProd::finYearDocNo(15, 2008), QStringLiteral("15 /08-09"));
    // Both years are cut to two digits, so the year after 2099 shows as 00.
    QCOMPARE(clsProd::finYearDocNo(1, 2099), QStringLiteral("1 /99-00"));
}

void TestMoneyWords::corresCount()
{
    // The fixture comes before the clsProd object, so it is destroyed after it.
    test::Fixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    const QVariantList rows[] = {
        {"Customers", "O'Hara", 5}, {"Customers", "O'Hara", 6}, {"Customers", "Other", 5}, {"Vendors", "O'Hara", 5}};
    // Values are bound, so the apostrophe in O'Hara needs no doubling here.
    for (const QVariantList& r : rows)
        f.exec("INSERT INTO FileCorres (FileCat, FileKey, NameId) VALUES (?, ?, ?)", r);

    // Correspondence right off: nothing is read at all.
    session().CorresEnabled = false;
    // A matching row exists, so the 0 comes from the switch alone.
    QCOMPARE(p.Count_File_Corres("frmCustomer", "O'Hara", 5), 0);

    session().CorresEnabled = true;
    // Blanks around the key are trimmed; one row fits category, key and id.
    QCOMPARE(p.Count_File_Corres("frmCustomer", " O'Hara ", 5), 1);
    // Id 0 leaves the id open, so ids 5 and 6 both count.
    QCOMPARE(p.Count_File_Corres("frmCustomer", "O'Hara", 0), 2);
    // An empty key leaves the key open: O'Hara and Other have id 5, and the Vendors row stays out.
    QCOMPARE(p.Count_File_Corres("frmCustomer", "", 5), 2);
    QCOMPARE(p.Count_File_Corres("FRMCUSTOMER", "", 0), 3);
    // A form without a category counts nothing, even with key and id open, rather than all four
    // rows.
    QCOMPARE(p.Count_File_Corres("frmLogin", "", 0), 0);
    QVERIFY(f.messages.shown().isEmpty());
}

// QTEST_MAIN supplies main(). The .moc include below is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(TestMoneyWords)
#include "tst_moneywords.moc"
