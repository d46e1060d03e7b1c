#pragma once
// Offer documents: the quotation the firm sends a customer and the enquiry it
// sends a vendor. Both are one letter of the same shape: a party, the person to
// whose attention it goes, a number per financial year, a reference, a covering
// text, and lines of item, unit, minimum order quantity and rate whose amount is
// MOQ x Rate. What differs between the two (tables, party, words) is an OfferKind;
// the records, checks, writes and proposals here serve both.
//
// No widgets: the screens (sales/screens/offerscreen.h) gather an OfferDoc from
// their controls and tell the user what these return. Every write runs in one
// write transaction whose checks are made again inside it; no message is shown
// from here.
#include "core/platform/decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace velto::print {
class Sheet;
class Workbook;
} // namespace velto::print

namespace velto::offer {

// Columns of the line grid (row 0 is the heading row).
enum LineCol { ColSlNo = 0, ColCode, ColName, ColUnit, ColMoq, ColRate, ColAmount, ColCount };

struct OfferDoc;
struct PrintContext;

// Everything that tells a quotation from an enquiry. Names are fixed in code.
struct OfferKind {
    const char* table;         // "Quote"
    const char* keyColumn;     // "QuoteId"
    const char* partyColumn;   // "CustId": the party column of the document
    const char* numberColumn;  // "QuoteNo"
    const char* dateColumn;    // "QuoteDate"
    const char* subTable;      // "QuoteSub"
    const char* partyTable;    // "Customer"
    const char* partyKey;      // "CustId"
    const char* partyName;     // "CustName"
    const char* partyAddr;     // "CustAddr"
    const char* partyCode;     // "vendcode": the firm's code with the party
    int assignClass;           // ClassId of the party's item rates in Itemsub
    bool testCert;             // the document carries the TestCert column
    bool rateMayBeZero;        // a line's rate of 0 passes the checks
    const char* prefixColumn;  // the Misc column of the number's printed prefix
    const char* printTemplate; // "\\Xl\\quote.xlt"
    // Words of the checks and the number search.
    QString noParty;           // "Please Select a Customer....."
    QString noNumber;          // "Enter the Quotation Number..... "
    QString duplicate;         // " A Record with same Quotation No. already exist..."
    QString notFound;          // " NO Quotation exists with this No."
    QString zeroTotal;         // refusal of a total of 0; empty: a total of 0 passes
    // The cells of the print that only this kind writes (heading, party, lines,
    // total and terms are common).
    void (*fillPrintExtras)(print::Sheet& sheet, const OfferDoc& doc, const PrintContext& ctx);
};

struct OfferLine {
    QString slNo;
    QString code;
    QString name;
    QString unit;
    QString moq;   // as typed
    QString rate;  // as typed
};

// One document as a screen holds it.
struct OfferDoc {
    int id = 0;
    int partyId = 0;
    QString partyName;  // as shown (the print)
    QString kindAttn;
    QString prefix;     // shown and printed before the number, never stored
    QString number;
    QDate date;
    QString refNo;
    QDate refDate;
    bool mfg = true;
    bool testCert = false;
    QString remark;
    QString body;       // the covering text as the box holds it
    QString total;      // the total box's text
    QList<OfferLine> lines;
};

// ---- amounts ---------------------------------------------------------------------
// The numeric value of a typed number (box or grid cell).
Decimal typedNumber(const QString& text);
// MOQ x Rate rounded half up to paise; *ok false when it is out of range.
Decimal lineAmount(const QString& moq, const QString& rate, bool* ok = nullptr);
// The sum of the line amounts as each line shows it (each rounded to paise).
Decimal totalOf(const QList<OfferLine>& lines, bool* ok = nullptr);
// "62.50"
QString moneyText(const Decimal& amount);
// A stored number as a cell shows it ("12.5", "5"); empty for null.
QString storedText(const QVariant& stored);

// A line is complete when its code, name and unit are filled, its MOQ is not 0 and,
// with `withRate`, its rate is not 0 either; it is empty when all of those are blank
// or 0.
bool lineComplete(const OfferLine& line, bool withRate = true);
bool lineEmpty(const OfferLine& line);

// ---- checks -----------------------------------------------------------------------
// Which field a refusal points at.
enum class Field { None, Party, Number, Lines, Total, Cell };

struct Refusal {
    QString text;
    bool information = false;  // information icon, else stop
    Field field = Field::None;
    int line = -1;  // index in OfferDoc::lines (Field::Cell)
    int col = -1;   // LineCol (Field::Cell)
    bool ok() const { return field == Field::None && text.isEmpty(); }
};

// ---- outcome of a write ----------------------------------------------------------------
struct Outcome {
    enum class Status { Done, Refused, Failed };
    Status status = Status::Done;
    int id = 0;
    Refusal refusal;  // Refused
    QString error;    // Failed: why (for the log and the user)
    bool done() const { return status == Status::Done; }
};

struct Proposal {
    int id = 0;
    QString number;
    QString error;  // set when the table could not be read
};

struct Defaults {
    QString moq;
    QString rate;
};

struct ItemInfo {
    int id = 0;
    QString code;
    QString name;
    QString unit;
};

// The stored documents of one kind, over one connection.
class OfferBook {
public:
    OfferBook(const OfferKind& kind, QSqlDatabase db);

    const OfferKind& kind() const { return m_kind; }

    // New: the proposed key and number. A bare "1" on an empty table; else
    // n " /yy-yy" where n follows the leading number of the latest document (the
    // greatest key) dated in today's financial year, 1 when there is none.
    Proposal propose(const QDate& today);

    // The checks before the question, in the order the user meets them: party,
    // number, lines (each line from the code to the rate), the total.
    Refusal validate(const OfferDoc& doc);
    // Another document (not `id`) carries the trimmed number with a date in the
    // financial year of `date`. *failed when the check could not run.
    bool isDuplicate(const QString& number, const QDate& date, int id, bool* failed = nullptr);

    // Writes the document and its lines in one transaction: a new key taken inside
    // it (adding), the number checked again, unknown units added to Measurement,
    // the lines replaced as a whole. Nothing is written unless all of it is.
    Outcome save(const OfferDoc& doc, bool adding);
    // Deletes the document and its lines in one transaction.
    Outcome remove(int id);

    // The stored document with its lines (codes and names from the item master);
    // false with *error when it cannot be read or is gone.
    bool load(int id, OfferDoc* doc, QString* error);
    // Keys in browse order.
    QList<int> browseIds(QString* error = nullptr);
    // The document with the number and the greatest key; 0 when none.
    int findByNumber(const QString& number, QString* error = nullptr);

    // ---- proposals while typing ---------------------------------------------------------
    // The names the party's earlier documents were addressed to, or its contact.
    QStringList kindAttnList(int partyId);
    // The body of the party's latest document; false when it has none.
    bool lastBody(int partyId, QString* body);
    // MOQ and rate proposed for an item (the default-rate chain).
    Defaults defaultRate(int itemId, int partyId);
    // The item with this code (letter case ignored); id 0 when none.
    ItemInfo item(const QString& code);
    // The party's address as stored (trimmed).
    QString partyAddress(int partyId);
    // The party's name, also for a party no longer offered in the lists.
    QString partyName(int partyId);
    // The printed prefix of the number (Misc), trimmed.
    QString prefix();

    QString lastError() const { return m_error; }

private:
    Outcome write(const OfferDoc& doc, bool adding);
    const OfferKind& m_kind;
    QSqlDatabase m_db;
    QString m_error;
};

} // namespace velto::offer
