/*
 * Builds, checks, stores and reads back offer-type documents, each a head row with item lines, in
 * tables and columns that an OfferKind names, so the same code serves several kinds. A new
 * document starts from propose, is filled with help from item, kindAttnList, lastBody and
 * defaultRate, and goes through save, which wraps write in one transaction; write repeats validate
 * and isDuplicate there before it changes a row. load turns the stored forms back into what the
 * screen edits. Several look-ups leave their outcome in the shared m_error, so it must be read
 * before the next such call replaces it.
 */
#include "documents/offerdoc.h"

#include "core/platform/clsprod.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "core/platform/sql.h"

#include <algorithm>
#include <limits>

namespace velto::offer {

namespace {

const QString IsoDay = QStringLiteral("yyyy-MM-dd");

// Dates are stored as text with a midnight time, for example "2026-04-01 00:00:00". Year first and
// fixed width makes plain text comparison in SQL follow the calendar.
QString isoDate(const QDate& d) { return d.toString(IsoDay) + QStringLiteral(" 00:00:00"); }

// The first ten characters drop the time part, so "2026-04-01 00:00:00" gives 1 April 2026. Text
// that does not start with such a date gives an invalid QDate.
QDate dateOf(const QVariant& stored)
{
    return QDate::fromString(stored.toString().left(10), IsoDay);
}

// The financial year's window as ISO text bounds: 1 April of the year up to, not
// including, 1 April of the next.
QVariantList yearWindow(const QDate& date)
{
    const int fy = clsProd::get_FinYear(date);
    // Both bounds lack a time, which still works as text: for 2026-27, "2026-04-01 00:00:00" sorts
    // after "2026-04-01" and is inside, while "2027-04-01 00:00:00" sorts after "2027-04-01" and
    // is outside. The padding to four digits keeps the comparison valid.
    return {QStringLiteral("%1-04-01").arg(fy, 4, 10, QLatin1Char('0')),
            QStringLiteral("%1-04-01").arg(fy + 1, 4, 10, QLatin1Char('0'))};
}

// Empty head texts are stored as a single blank. load trims these fields, so the blank comes back
// as an empty box, and kindAttnList passes over such rows through its TRIM.
QString blankForEmpty(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// Stored multi-line texts end their lines with CR LF, as the firm's other texts do.
QString storedBody(const QString& boxText)
{
    QString s = boxText;
    // CR LF has to be folded before the lone CR: the other way round, each CR LF would become two
    // line ends. Once every kind of line end is LF, the last replacement can write CR LF without
    // doubling any.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // With the closing blank, even an empty box gives a stored text that is not empty.
    return s + QLatin1Char(' ');
}

// The reverse for line ends: the box gets LF alone. CR LF goes first here too, so that one stored
// line end does not turn into two.
QString boxBody(const QString& stored)
{
    QString s = stored;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Turns the table and column names of the kind into QString for building SQL. Names cannot be
// bound as parameters, so they are put into the statement text, while values go through "?".
QString L(const char* name) { return QString::fromLatin1(name); }

// Must end with "SlNo.", because validate appends the line's serial number directly to it.
const QString UnitText = QStringLiteral("Enter a Valid 'Unit Of Measurements' 'UOM'  in short Form ") + QLatin1Char('\n')
    + QStringLiteral(" eg., Kg for Kilograms, Nos for Numbers etc.") + QLatin1Char('\n') + QStringLiteral(" for the SlNo.");
const QString NoItemText = QStringLiteral("Item does not exist ... Press F5 Key to Add New Items!!!");

// Points a refusal at one grid cell. line is the index in doc.lines, counted from 0, not the
// serial number the user sees in the text.
Refusal cellRefusal(const QString& text, bool information, int line, int col)
{
    Refusal r;
    r.text = text;
    r.information = information;
    r.field = Field::Cell;
    r.line = line;
    r.col = col;
    return r;
}

// Product of two decimals rounded half up at the sixth place; *ok false past the range.
Decimal product(const Decimal& a, const Decimal& b, bool* ok)
{
    // Two 64-bit raw values can multiply to far more than 64 bits, so the product is formed in 128
    // bits and only narrowed after the range check.
    const __int128 p = __int128(a.raw()) * b.raw();
    const __int128 s = Decimal::Scale;
    // The sign is taken off first so that the rounding works on the magnitude; halves therefore
    // move away from zero for negative products as well.
    const bool neg = p < 0;
    const __int128 m = neg ? -p : p;
    __int128 q = m / s;
    // The raw product carries the scale twice, and the division takes one out again. The remainder
    // decides the last place: 0.000001 x 0.5 is raw 1 x 500000, quotient 0, and twice the
    // remainder reaches the scale, so the result is 0.000001.
    if ((m % s) * 2 >= s)
        ++q;
    // Room is left for the rounding to paise.
    const __int128 limit = __int128(std::numeric_limits<qint64>::max()) - Decimal::Scale;
    if (q > limit) {
        *ok = false;
        return Decimal();
    }
    *ok = true;
    return Decimal::fromRaw(qint64(neg ? -q : q));
}

} // namespace

// ---- amounts ---------------------------------------------------------------------------

Decimal typedNumber(const QString& text) { return parseNumber(text, Blank::Zero); }

// MOQ x Rate of one line, brought to paise: 1.5 x 0.333 is 0.4995 and counts as 0.50. Text that is
// no number or a product out of range sets *ok to false and returns a default Decimal, so a caller
// that needs to tell this from a real amount must pass ok.
Decimal lineAmount(const QString& moq, const QString& rate, bool* ok)
{
    const Decimal m = typedNumber(moq), r = typedNumber(rate);
    bool fine = m.isValid() && r.isValid();
    const Decimal p = fine ? product(m, r, &fine) : Decimal();
    if (ok)
        *ok = fine;
    return fine ? p.money() : Decimal();
}

// Adds the line amounts after each has been rounded to paise, so the total agrees with the amounts
// of the single lines. No lines give 0 with *ok true.
Decimal totalOf(const QList<OfferLine>& lines, bool* ok)
{
    // The sum is wider than the amounts it adds, so it cannot wrap around before the comparison
    // with the 64-bit limit sees it.
    __int128 sum = 0;
    bool fine = true;
    for (const OfferLine& l : lines) {
        bool lineOk = true;
        sum += lineAmount(l.moq, l.rate, &lineOk).raw();
        // Once false, fine stays false: a later line cannot make up for an earlier one that
        // failed.
        fine = fine && lineOk && sum <= std::numeric_limits<qint64>::max();
    }
    if (ok)
        *ok = fine;
    return fine ? Decimal::fromRaw(qint64(sum)) : Decimal();
}

QString moneyText(const Decimal& amount) { return amount.toString(2); }

QString storedText(const QVariant& stored) { return storedNumberText(stored); }

// Looks only at what has been typed. Whether the code exists in the item master is left to
// validate. withRate false lets a line pass without a rate.
bool lineComplete(const OfferLine& line, bool withRate)
{
    return !line.code.trimmed().isEmpty() && !line.name.trimmed().isEmpty() && !line.unit.trimmed().isEmpty()
        && !typedNumber(line.moq).isZero() && (!withRate || !typedNumber(line.rate).isZero());
}

// The serial number does not count, so a row holding nothing else is still empty. A typed "0" in
// MOQ or Rate is treated like a blank, since blanks read as zero.
bool lineEmpty(const OfferLine& line)
{
    return line.code.trimmed().isEmpty() && line.name.trimmed().isEmpty() && line.unit.trimmed().isEmpty()
        && typedNumber(line.moq).isZero() && typedNumber(line.rate).isZero();
}

// ---- the book ---------------------------------------------------------------------------

OfferBook::OfferBook(const OfferKind& kind, QSqlDatabase db) : m_kind(kind), m_db(std::move(db)) {}

// Proposes a key and a number for the screen without reserving either. When adding, write takes
// its own key and checks the number again, so two workstations may be shown the same proposal.
Proposal OfferBook::propose(const QDate& today)
{
    Proposal p;
    Sql sql(m_db);
    // Asks only whether the table has a row at all; null means it is empty. A failed query must be
    // ruled out first, as is done below, or it would pass for an empty table.
    const QVariant any = sql.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(L(m_kind.table)));
    const NewKey key = MaxPlusOneKey(m_db, L(m_kind.table), L(m_kind.keyColumn));
    if (sql.failed() || !key.ok()) {
        p.error = sql.failed() ? sql.error() : key.error;
        return p;
    }
    p.id = key.key;
    if (any.isNull()) {
        // The first document of an empty table is numbered without the year part.
        p.number = QStringLiteral("1");
        return p;
    }
    // One above the highest number of the year; a number that does not start with
    // digits counts as 0, and leadingNumber stays below the largest int.
    const int highest = clsProd::highestLeadingNumber(
        m_db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 < ?").arg(L(m_kind.numberColumn), L(m_kind.table), L(m_kind.dateColumn)),
        yearWindow(today));
    // A negative result is the sign of a failed read. Going on would propose a number that may
    // already be taken.
    if (highest < 0) {
        p.error = QStringLiteral("The numbers of %1 could not be read.").arg(L(m_kind.table));
        return p;
    }
    // The year part comes from today, the same date that chose the window above. If the highest
    // number in 2026-27 is 7, the proposal is number 8 with the year part for 2026-27.
    p.number = clsProd::finYearDocNo(highest + 1, clsProd::get_FinYear(today));
    return p;
}

// Tells whether another document in the financial year of date has this number. The same number in
// a different year is no duplicate. id is the document to leave out of the comparison; write
// passes 0 when adding, as the new document has no row yet.
bool OfferBook::isDuplicate(const QString& number, const QDate& date, int id, bool* failed)
{
    // "3" and "3 /26-27" are one number in 2026-27.
    QVariantList params = yearWindow(date);
    // The order matters: the two bounds of the year fill the first two placeholders, the id the
    // third.
    params << id;
    const std::optional<bool> taken = clsProd::yearNumberTaken(
        m_db,
        QStringLiteral("SELECT %2 FROM %1 WHERE %3 >= ? AND %3 < ? AND %4 <> ?")
            .arg(L(m_kind.table), L(m_kind.numberColumn), L(m_kind.dateColumn), L(m_kind.keyColumn)),
        params, number, clsProd::get_FinYear(date));
    if (failed)
        *failed = !taken;
    if (!taken)
        m_error = QStringLiteral("The numbers of %1 could not be read.").arg(L(m_kind.table));
    // A failed read also returns false, so false alone does not mean the number is free. Callers
    // must look at *failed before relying on it.
    return taken.value_or(false);
}

// Returns the first problem found, going from the party to the number, then line by line and
// column by column, and last the total. A Refusal left as constructed means the document passed.
// Changing the order changes which field the user is sent to first.
Refusal OfferBook::validate(const OfferDoc& doc)
{
    Refusal r;
    if (doc.partyId <= 0) {
        r.text = m_kind.noParty;
        r.field = Field::Party;
        return r;
    }
    if (doc.number.trimmed().isEmpty()) {
        r.text = m_kind.noNumber;
        r.field = Field::Number;
        return r;
    }
    if (doc.lines.isEmpty()) {
        r.text = QStringLiteral("Please Enter the item details by clicking the grid heading...");
        r.information = true;
        r.field = Field::Lines;
        return r;
    }
    for (int i = 0; i < doc.lines.size(); ++i) {
        const OfferLine& l = doc.lines[i];
        if (l.code.trimmed().isEmpty())
            return cellRefusal(QStringLiteral("Enter a Valid  Part No.  for the SlNo.") + l.slNo, false, i, ColCode);
        // Sets m_error afresh, and the text below depends on it: id 0 with an empty m_error means
        // the code is unknown, id 0 with a text means the query failed. No other look-up may come
        // between.
        const ItemInfo it = item(l.code);
        if (it.id == 0) {
            // A look-up that failed refuses as well: the save must not go on unchecked.
            const QString text = m_error.isEmpty() ? NoItemText
                                                   : QStringLiteral("The item could not be checked: ") + m_error;
            return cellRefusal(text, m_error.isEmpty(), i, ColCode);
        }
        if (l.name.trimmed().isEmpty())
            return cellRefusal(QStringLiteral("Enter Item/Component Name for the SlNo. ") + l.slNo, false, i, ColName);
        if (l.unit.trimmed().isEmpty())
            return cellRefusal(UnitText + l.slNo, false, i, ColUnit);
        const QString row = QStringLiteral("In Row: %1 , ").arg(l.slNo);
        const QString moqText = numberRefusal(row + QStringLiteral("MOQ"), l.moq, Blank::Zero, false, 3);
        if (!moqText.isEmpty())
            return cellRefusal(moqText, false, i, ColMoq);
        if (typedNumber(l.moq).isZero())
            return cellRefusal(QStringLiteral("Enter the Valid Minimum Order Qty .....  "), true, i, ColMoq);
        const QString rateText = numberRefusal(row + QStringLiteral("Rate"), l.rate);
        if (!rateText.isEmpty())
            return cellRefusal(rateText, false, i, ColRate);
        // Whether a rate of zero is acceptable depends on the kind; for MOQ, zero is refused in
        // every kind.
        if (!m_kind.rateMayBeZero && typedNumber(l.rate).isZero())
            return cellRefusal(QStringLiteral("Enter the Valid Rate "), false, i, ColRate);
        // Checked per line before the total, so that an amount out of range is reported at its own
        // row rather than as a total that is too large.
        bool ok = true;
        lineAmount(l.moq, l.rate, &ok);
        if (!ok)
            return cellRefusal(QStringLiteral("The amount (MOQ x Rate) of the SlNo. %1 is too large.").arg(l.slNo), false,
                               i, ColRate);
    }
    bool ok = true;
    // Lines that each fit can still add up to more than the decimal type holds.
    const Decimal total = totalOf(doc.lines, &ok);
    if (!ok) {
        r.text = QStringLiteral("The total value is too large.");
        r.field = Field::Total;
        return r;
    }
    // Only kinds that define a text for it refuse a total of zero; an empty zeroTotal switches the
    // check off.
    if (!m_kind.zeroTotal.isEmpty() && total.isZero()) {
        r.text = m_kind.zeroTotal;
        r.field = Field::Total;
        return r;
    }
    return r;
}

// The entry point for storing a document. The result is done only when write succeeded and the
// commit did too; a commit that fails turns a successful write into a failure.
Outcome OfferBook::save(const OfferDoc& doc, bool adding)
{
    Outcome out;
    {
        Tx tx(m_db);
        if (!tx.ok()) {
            out.status = Outcome::Status::Failed;
            out.error = tx.error();
            return out;
        }
        out = write(doc, adding);
        if (out.done() && !tx.commit()) {
            out.status = Outcome::Status::Failed;
            out.error = tx.error();
        }
    }  // a refusal or failure rolls everything back here
    return out;
}

// Does the work of save and relies on the transaction that save has opened: it returns at the
// first refusal or error, possibly after some rows were written, and leaves undoing them to the
// caller. Refused carries a message and a field for the user, Failed a technical error text.
Outcome OfferBook::write(const OfferDoc& doc, bool adding)
{
    Outcome out;
    auto fail = [&](const QString& why) {
        out.status = Outcome::Status::Failed;
        out.error = why;
        return out;
    };
    auto refuse = [&](const Refusal& r) {
        out.status = Outcome::Status::Refused;
        out.refusal = r;
        return out;
    };
    const QString table = L(m_kind.table), key = L(m_kind.keyColumn), sub = L(m_kind.subTable);

    // The screen's checks again under the write lock: a caller other than the screen
    // is held to them, and another workstation may have deleted an item meanwhile.
    if (const Refusal r = validate(doc); !r.ok())
        return refuse(r);
    // The party as the screen listed it: another workstation may have deleted it.
    const DocOutcome gone = refuseMissingMasters(
        m_db, {{L(m_kind.partyTable), doc.partyId, doc.partyName, -1, QStringLiteral("party")}});
    if (gone.status == DocOutcome::Status::Failed)
        return fail(gone.text);
    if (gone.refusedToUser()) {
        Refusal r;
        r.text = gone.text;
        r.field = Field::Party;
        return refuse(r);
    }

    // Checked again under the write lock: another workstation may have saved the
    // same number since the question.
    bool failed = false;
    if (isDuplicate(doc.number, doc.date, adding ? 0 : doc.id, &failed)) {
        Refusal r;
        r.text = m_kind.duplicate;
        r.field = Field::Party;
        return refuse(r);
    }
    // Comes after the duplicate test because isDuplicate returns false when it could not read the
    // numbers; without this check, such a document would be saved.
    if (failed)
        return fail(QStringLiteral("the number could not be checked: ") + m_error);

    int id = doc.id;
    // When adding, doc.id is ignored and the key is taken here, after the checks on party, number
    // and lines, so a refused document does not get as far as taking one.
    if (adding) {
        const NewKey k = takeNewKey(m_db, table, key);
        if (!k.ok())
            return fail(QStringLiteral("the new key could not be taken: ") + k.error);
        id = k.key;
    }

    bool ok = true;
    const Decimal total = totalOf(doc.lines, &ok);
    if (!ok)
        return fail(QStringLiteral("the total value is too large"));

    // cols and values are matched by position, so a column added to one needs its value at the
    // same place in the other. The key is in neither: the INSERT puts it in front, the UPDATE uses
    // it last in the WHERE.
    QStringList cols{L(m_kind.partyColumn), QStringLiteral("KindAttn"), L(m_kind.numberColumn),
                     L(m_kind.dateColumn), QStringLiteral("RefEnqNo"), QStringLiteral("RefEnqDate"),
                     QStringLiteral("MfgORLab"), QStringLiteral("Remark"), QStringLiteral("NoOfItems"),
                     QStringLiteral("Body"), QStringLiteral("TotVal")};
    QVariantList values{doc.partyId,
                        blankForEmpty(doc.kindAttn.trimmed().left(250)),
                        doc.number.trimmed(),
                        isoDate(doc.date),
                        blankForEmpty(doc.refNo),
                        isoDate(doc.refDate),
                        doc.mfg ? 1 : 0,
                        blankForEmpty(doc.remark),
                        int(doc.lines.size()),
                        storedBody(doc.body),
                        total.toDouble()};
    // Only some kinds have this column. It is appended to both lists together so that the
    // positions stay in step.
    if (m_kind.testCert) {
        cols << QStringLiteral("TestCert");
        values << (doc.testCert ? 1 : 0);
    }

    Sql sql(m_db);
    if (adding) {
        // One mark more than there are columns, for the key in front.
        QStringList marks(cols.size() + 1, QStringLiteral("?"));
        if (!sql.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                          .arg(table, key, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      QVariantList{id} + values))
            return fail(QStringLiteral("the document could not be added: ") + sql.error());
    } else {
        QStringList sets;
        for (const QString& c : cols)
            sets << c + QStringLiteral(" = ?");
        if (!sql.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), key),
                      values + QVariantList{id}))
            return fail(QStringLiteral("the document could not be rewritten: ") + sql.error());
        // An UPDATE that matches no row is not an SQL error, so the count is what reveals a
        // deleted document. It has to be read before the DELETE below reuses the same Sql object.
        if (sql.rowsAffected() != 1)
            return fail(QStringLiteral("the document no longer exists: another workstation may have deleted it"));
        // The lines are replaced as a whole.
        if (!sql.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(sub, key), {id}))
            return fail(QStringLiteral("the old lines could not be removed: ") + sql.error());
    }

    // Units the lines name that Measurement lacks are added to it, unless it is empty
    // (then no list of units is kept).
    const QVariant units = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM Measurement"));
    // An invalid value means the query failed, a null one that it found nothing. The checks in the
    // loop below use the same distinction.
    if (!units.isValid())
        return fail(QStringLiteral("the units could not be read: ") + sql.error());
    // Decided once before the loop, so an empty Measurement stays empty however many units the
    // lines name.
    const bool keepUnits = units.toInt() > 0;

    for (int i = 0; i < doc.lines.size(); ++i) {
        const OfferLine& l = doc.lines[i];
        const QString unit = l.unit.trimmed();
        if (keepUnits) {
            // Looked up again for each line, so a new unit used twice is added once: the first
            // line inserts it and the second finds it.
            const QVariant known = sql.scalar(QStringLiteral("SELECT 1 FROM Measurement WHERE MeasureCode = ?"), {unit});
            if (!known.isValid())
                return fail(QStringLiteral("the units could not be read: ") + sql.error());
            if (known.isNull()
                && !sql.exec(QStringLiteral("INSERT INTO Measurement (MeasureCode, MeasureName) VALUES (?, ?)"),
                             {unit, QStringLiteral("-")}))
                return fail(QStringLiteral("the unit could not be added: ") + sql.error());
        }
        const QVariant itemId =
            sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {l.code.trimmed()});
        if (!itemId.isValid())
            return fail(QStringLiteral("the item could not be read: ") + sql.error());
        if (itemId.isNull())  // deleted by another workstation since the checks
            return refuse(cellRefusal(NoItemText, true, i, ColCode));
        // Stores the item's id but neither its code nor the name in doc.lines; load takes both
        // from the item master, so a later change there shows in old documents too. SlNo goes in
        // as a number, which makes load's ORDER BY put 10 after 9.
        if (!sql.exec(QStringLiteral("INSERT INTO %1 (%2, SlNo, ItemId, UOM, MOQ, Rate) VALUES (?, ?, ?, ?, ?, ?)")
                          .arg(sub, key),
                      {id, typedNumber(l.slNo).toDouble(), itemId, unit, typedNumber(l.moq).qty().toDouble(),
                       typedNumber(l.rate).toDouble()}))
            return fail(QStringLiteral("a line could not be written: ") + sql.error());
    }
    out.id = id;
    return out;
}

// Deletes the lines, the document and records the retired key in one transaction. A return before
// the commit leaves the document as it was.
Outcome OfferBook::remove(int id)
{
    Outcome out;
    auto fail = [&](const QString& why) {
        out.status = Outcome::Status::Failed;
        out.error = why;
        return out;
    };
    Tx tx(m_db);
    if (!tx.ok())
        return fail(tx.error());
    Sql sql(m_db);
    if (!sql.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(L(m_kind.subTable), L(m_kind.keyColumn)), {id}))
        return fail(QStringLiteral("the lines could not be deleted: ") + sql.error());
    if (!sql.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(L(m_kind.table), L(m_kind.keyColumn)), {id}))
        return fail(QStringLiteral("the document could not be deleted: ") + sql.error());
    // Counts the rows of the head DELETE, the last statement run. A document without lines is
    // still deleted normally, because the count of the line DELETE is not looked at.
    if (sql.rowsAffected() != 1)
        return fail(QStringLiteral("the document no longer exists: another workstation may have deleted it"));
    QString why;
    if (!retireKey(m_db, L(m_kind.table), id, &why))
        return fail(QStringLiteral("the deleted key could not be recorded: ") + why);
    if (!tx.commit())
        return fail(tx.error());
    out.id = id;
    return out;
}

// Collects everything in a local document and copies it to *doc only at the end, so the caller's
// document keeps its contents when reading fails or the id is gone.
bool OfferBook::load(int id, OfferDoc* doc, QString* error)
{
    Sql sql(m_db);
    OfferDoc d;
    bool found = false;
    QStringList cols{L(m_kind.keyColumn), L(m_kind.partyColumn), QStringLiteral("KindAttn"), L(m_kind.numberColumn),
                     L(m_kind.dateColumn), QStringLiteral("RefEnqNo"), QStringLiteral("RefEnqDate"),
                     QStringLiteral("MfgORLab"), QStringLiteral("Remark"), QStringLiteral("Body"),
                     QStringLiteral("TotVal")};
    // Appended last, which gives it index 11 in the reader below. The other columns are read by
    // fixed index, so a new one must not be put in front of them without renumbering.
    if (m_kind.testCert)
        cols << QStringLiteral("TestCert");
    sql.forEach(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                    .arg(cols.join(QStringLiteral(", ")), L(m_kind.table), L(m_kind.keyColumn)),
                {id}, [&](const QSqlQuery& q) {
                    found = true;
                    d.id = q.value(0).toInt();
                    d.partyId = q.value(1).toInt();
                    d.kindAttn = q.value(2).toString().trimmed();
                    d.number = q.value(3).toString();
                    d.date = dateOf(q.value(4));
                    d.refNo = q.value(5).toString().trimmed();
                    d.refDate = dateOf(q.value(6));
                    d.mfg = q.value(7).toInt() == 1;
                    d.remark = q.value(8).toString().trimmed();
                    d.body = boxBody(q.value(9).toString());
                    // Shows the total as stored, not one recomputed from the lines.
                    d.total = moneyText(Decimal::fromVariant(q.value(10)));
                    if (m_kind.testCert)
                        d.testCert = q.value(11).toInt() != 0;
                });
    if (!sql.failed() && found) {
        // The LEFT JOIN keeps a line whose item has been deleted from the master; its code and
        // name come back empty and its quantities remain visible.
        sql.forEach(QStringLiteral("SELECT s.SlNo, i.ItemCode, i.ItemName, s.UOM, s.MOQ, s.Rate FROM %1 s "
                                   "LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.%2 = ? ORDER BY s.SlNo")
                        .arg(L(m_kind.subTable), L(m_kind.keyColumn)),
                    {id}, [&](const QSqlQuery& q) {
                        OfferLine l;
                        l.slNo = storedText(q.value(0));
                        l.code = q.value(1).toString();
                        l.name = q.value(2).toString();
                        l.unit = q.value(3).toString();
                        l.moq = storedText(q.value(4));
                        l.rate = storedText(q.value(5));
                        d.lines << l;
                    });
    }
    if (!sql.failed() && found)
        d.partyName = partyName(d.partyId);
    if (sql.failed() || !found) {
        if (error)
            *error = sql.failed() ? sql.error() : QStringLiteral("the document no longer exists");
        return false;
    }
    *doc = d;
    return true;
}

// The keys in ascending order, for stepping through the documents. An empty list can mean an empty
// table or a failed query; only *error tells them apart.
QList<int> OfferBook::browseIds(QString* error)
{
    QList<int> ids;
    Sql sql(m_db);
    sql.forEach(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(L(m_kind.keyColumn), L(m_kind.table)), {},
                [&](const QSqlQuery& q) { ids << q.value(0).toInt(); });
    if (error)
        *error = sql.error();
    return ids;
}

// Compares the stored text as a whole, without the year rule of isDuplicate: "3" does not find "3
// /26-27". Of several documents with the same number, the one with the highest key is returned. 0
// means none, or a failure when *error has a text.
int OfferBook::findByNumber(const QString& number, QString* error)
{
    Sql sql(m_db);
    const QVariant id = sql.scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ?")
                                       .arg(L(m_kind.keyColumn), L(m_kind.table), L(m_kind.numberColumn)),
                                   {number.trimmed()});
    if (error)
        *error = sql.error();
    return id.toInt();
}

// ---- proposals while typing ---------------------------------------------------------------

QStringList OfferBook::kindAttnList(int partyId)
{
    QStringList names;
    Sql sql(m_db);
    // NOCASE on the selected expression makes DISTINCT fold names that differ only in the case of
    // their letters, and the TRIM folds those that differ in outer blanks.
    sql.forEach(QStringLiteral("SELECT DISTINCT TRIM(KindAttn) COLLATE NOCASE AS k FROM %1 "
                               "WHERE %2 = ? AND TRIM(KindAttn) <> '' ORDER BY k")
                    .arg(L(m_kind.table), L(m_kind.partyColumn)),
                {partyId}, [&](const QSqlQuery& q) { names << q.value(0).toString(); });
    // The contact from the party's master is a fallback for parties whose documents name nobody.
    // It is skipped after a failed query, so that the error is reported instead.
    if (names.isEmpty() && !sql.failed()) {
        const QString contact =
            sql.scalar(QStringLiteral("SELECT contact FROM %1 WHERE %2 = ?").arg(L(m_kind.partyTable), L(m_kind.partyKey)),
                       {partyId})
                .toString()
                .trimmed();
        if (!contact.isEmpty())
            names << contact;
    }
    m_error = sql.error();
    return names;
}

// Takes the body of the party's document with the highest key, which need not be the one with the
// latest date. *body is left alone when the party has no document.
bool OfferBook::lastBody(int partyId, QString* body)
{
    Sql sql(m_db);
    bool found = false;
    sql.forEach(QStringLiteral("SELECT Body FROM %1 WHERE %2 = (SELECT MAX(%2) FROM %1 WHERE %3 = ?)")
                    .arg(L(m_kind.table), L(m_kind.keyColumn), L(m_kind.partyColumn)),
                {partyId}, [&](const QSqlQuery& q) {
                    found = true;
                    *body = boxBody(q.value(0).toString());
                });
    m_error = sql.error();
    return found;
}

// Tries the sources from the most to the least specific and stops at the first hit: the party's
// own latest document with the item, the rate assigned to the party, the latest document of any
// party, the item master. Say documents 4 and 9 have the item and only 4 is this party's: the
// values come from 4, but from 9 when no party is chosen.
Defaults OfferBook::defaultRate(int itemId, int partyId)
{
    Sql sql(m_db);
    const QString table = L(m_kind.table), key = L(m_kind.keyColumn), sub = L(m_kind.subTable);
    // The item's first line in the document with the given key.
    auto lineOf = [&](const QVariant& docId, Defaults* d) {
        bool found = false;
        // MAX over no rows gives null, which here means that no document has the item and the next
        // source is due.
        if (docId.isNull() || !docId.isValid())
            return false;
        sql.forEach(QStringLiteral("SELECT Rate, MOQ FROM %1 WHERE ItemId = ? AND %2 = ? ORDER BY SlNo LIMIT 1").arg(sub, key),
                    {itemId, docId}, [&](const QSqlQuery& q) {
                        found = true;
                        d->rate = storedText(q.value(0));
                        d->moq = storedText(q.value(1));
                    });
        return found;
    };
    const QString latestAny = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE ItemId = ?").arg(key, sub);
    Defaults d;
    if (partyId > 0) {
        const QVariant own = sql.scalar(QStringLiteral("SELECT MAX(s.%1) FROM %2 s JOIN %3 h ON h.%1 = s.%1 "
                                                       "WHERE s.ItemId = ? AND h.%4 = ?")
                                             .arg(key, sub, table, L(m_kind.partyColumn)),
                                         {itemId, partyId});
        if (lineOf(own, &d))
            return d;
        const Decimal assigned = Decimal::fromVariant(
            sql.scalar(QStringLiteral("SELECT Rate FROM Itemsub WHERE ClassId = ? AND ItemId = ? AND NameId = ?"),
                       {m_kind.assignClass, itemId, partyId}));
        // An assigned rate of zero counts as not assigned, as does a missing row.
        if (!assigned.isZero())
            return {QStringLiteral("0"), assigned.toPlainString()};
        if (lineOf(sql.scalar(latestAny, {itemId}), &d))
            return d;
        const QVariant rate = sql.scalar(QStringLiteral("SELECT Rate FROM Item WHERE ItemId = ?"), {itemId});
        return {QStringLiteral("0"), Decimal::fromVariant(rate).toPlainString()};
    }
    if (lineOf(sql.scalar(latestAny, {itemId}), &d))
        return d;
    const Decimal rate = Decimal::fromVariant(sql.scalar(QStringLiteral("SELECT Rate FROM Item WHERE ItemId = ?"), {itemId}));
    // Without a party, a master rate of zero proposes nothing at all, whereas the branch above
    // returns it as a rate of zero.
    if (rate.isZero())
        return {};
    return {QString(), rate.toPlainString()};
}

// An unknown code gives id 0. m_error is set on each call and so tells an unknown code from a
// failed query, which validate needs.
ItemInfo OfferBook::item(const QString& code)
{
    ItemInfo it;
    Sql sql(m_db);
    sql.forEach(QStringLiteral("SELECT ItemId, ItemCode, ItemName, MeasureUnit FROM Item WHERE ItemCode = ?"),
                {code.trimmed()}, [&](const QSqlQuery& q) {
                    // Keeps the first row should several match the code.
                    if (it.id)
                        return;
                    it.id = q.value(0).toInt();
                    it.code = q.value(1).toString();
                    it.name = q.value(2).toString();
                    it.unit = q.value(3).toString();
                });
    m_error = sql.error();
    return it;
}

QString OfferBook::partyAddress(int partyId)
{
    Sql sql(m_db);
    const QString a = sql.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                     .arg(L(m_kind.partyAddr), L(m_kind.partyTable), L(m_kind.partyKey)),
                                 {partyId})
                          .toString()
                          .trimmed();
    m_error = sql.error();
    return a;
}

// Used by load to fill in the name. A party missing from its table gives an empty name, not an
// error, so its documents can still be opened.
QString OfferBook::partyName(int partyId)
{
    Sql sql(m_db);
    const QString n = sql.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                     .arg(L(m_kind.partyName), L(m_kind.partyTable), L(m_kind.partyKey)),
                                 {partyId})
                          .toString();
    m_error = sql.error();
    return n;
}

QString OfferBook::prefix()
{
    Sql sql(m_db);
    const QString p = sql.scalar(QStringLiteral("SELECT %1 FROM Misc").arg(L(m_kind.prefixColumn))).toString().trimmed();
    m_error = sql.error();
    return p;
}

} // namespace velto::offer
