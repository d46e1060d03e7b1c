#pragma once
// Writing the company settings: the one row of Misc and the default store of each
// transaction screen (StoreMAP).
//
// The settings row has no key. Only the company details save creates it (when the
// table is empty); every later save, and the "More..." save, rewrites the first
// row. Each save is one transaction, and the workstation's in-memory copies of the
// settings (session()) change only after that transaction has committed, so a
// failed save leaves the database and the copies exactly as they were.
//
// Texts are stored so that no text column is ever empty: readers trim them.
#include "core/platform/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace velto {

class clsProd;

// The storage forms of the settings texts.
namespace settingsText {
// The text without leading and trailing blanks, followed by one blank.
QString trimmedBlank(const QString& text);
// The text as typed, followed by one blank.
QString textBlank(const QString& text);
// The trimmed text, or a single blank when that is empty.
QString prefix(const QString& text);
// A multi-line box's text as stored: line breaks as carriage return + line feed,
// every line break at the end removed (those inside stay).
QString multiLine(const QString& boxText);
// A stored multi-line text as a box shows it: line feeds only, blanks around trimmed.
QString multiLineForBox(const QString& stored);
} // namespace settingsText

// The 28 columns the company details screen edits, as the user left the controls.
struct CompanyDetails {
    QString printHead;       // box text; trailing line breaks are removed when stored
    QString printShortAddr;
    QString myKST, myCST, myVATRegNo, myServRegNo, myPANNo;
    QString rng, divi, commission;  // stored as typed
    QString myCERegNo, acctCircle;
    QString prefixQuote, prefixPO, prefixWO, prefixEnq;
    bool redStkM = false, redStkL = false, redStkSC = false, redStkIWO = false;
    bool roffPurch = false, roffSales = false, roffLabour = false, roffSubCon = false;
    bool reTrkRejPurch = false, reTrkRejMfgSale = false;
    int bookType = 0;     // 1, 2 or 3; 0 when no option is chosen: column and copy kept
    int bookTypeINV = 0;  // 1 or 2; 0 likewise
};

// The copies preset on the excise invoice print, in the order of their codes 0..4.
enum class InvoiceCopy { Combined = 0, Original, Duplicate, Triplicate, ExtraCopy };
using InvoiceCopies = std::array<bool, 5>;

// "1|2|3|" for Original, Duplicate and Triplicate; empty when none is ticked.
QString invoicePrintHeader(const InvoiceCopies& copies);
// The ticked copies of a stored header; unknown codes are ignored.
InvoiceCopies parseInvoicePrintHeader(const QString& stored);

// One screen's default store as the "More..." grid shows it.
struct StoreChoice {
    QString frmname;     // key of the StoreMAP row
    QString screenName;
    QString storeName;   // the text shown ("0" when the id names no store)
    int storeId = 0;
};

// The columns of the "More..." screen and its default stores.
struct MoreSettings {
    bool sales1to1 = false, labour1to1 = false, subCon1to1 = false;
    bool mfgPreFormat = false, lbrPreFormat = false, mfgPreFormatDC = false, lbrPreFormatDC = false;
    Decimal pf;
    Decimal esi;
    Money openBal;
    QDate dateOpenBal;
    InvoiceCopies copies{};
    int editType = 0;  // 0 "Method 1", 1 "Method 2"
    QList<StoreChoice> stores;
};

// Why a "More..." save is refused; empty message when it may go on.
struct MoreRefusal {
    QString message;
    int storeRow = -1;  // index into MoreSettings::stores of the row at fault, else -1
    bool refused() const { return !message.isEmpty(); }
};

class CompanySettingsWriter {
public:
    enum class Outcome { Added, Rewritten, Failed };

    explicit CompanySettingsWriter(clsProd& prod) : m_prod(prod) {}

    // Adds the settings row when the table is empty, else rewrites the first row.
    // After the commit, session().bookType and bookTypeINV take the chosen books.
    Outcome saveDetails(const CompanyDetails& d);

    static MoreRefusal checkMore(const MoreSettings& m);
    // Rewrites the "More..." columns of the existing row (never adds it) and the
    // StoreId of each StoreMAP row by its form name. After the commit, the copies
    // ItemEditMethod, SalesOneDcPerInvoice, LabourOneDcPerInvoice and
    // SubConOneGrnPerInvoice take the new values. False when refused or failed.
    bool saveMore(const MoreSettings& m);

    // Why the last save failed (database errors have been shown and logged by clsProd).
    QString lastError() const { return m_error; }
    // The last saveMore was refused for the user, not failed (a default store that
    // another workstation deleted meanwhile): lastError() is the refusal, and
    // refusedStoreRow() the row of the store grid it names (-1: none).
    bool lastRefused() const { return m_refusedStoreRow != NotRefused; }
    int refusedStoreRow() const { return m_refusedStoreRow < 0 ? -1 : m_refusedStoreRow; }

private:
    // rowid of the settings row, 0 when the table is empty, -1 after an error.
    qint64 firstRowId();
    bool fail(const QString& error);

    static constexpr int NotRefused = -2;
    clsProd& m_prod;
    QString m_error;
    int m_refusedStoreRow = NotRefused;
};

} // namespace velto
