#pragma once
// The store credit note written on the row of the document that received the goods
// (a purchase or sub-contract goods received note, a production return note): it
// keeps no table of its own. Its header (number, date, prepared by, remarks, destination store and
// its two posting ids) stands on the source row and its quantities (accepted,
// rejected, remark) on the source's lines, so a source carries at most one note.
//
// A save issues accepted plus rejected of each line from the source's provisional
// lot group (when the source has one) and books the quantity to stock (as typed; the
// accepted quantity unless typed over) as new lots in the destination store at the
// item master's rate. Modify undoes both exactly and posts them again under new ids;
// Delete undoes them and gives the source back its freedom (number 0, destination
// store 0). Every save, modify and delete is one transaction, with the note's number
// taken inside it (and, for a kind that marks its numbers, never given out again).
//
// Each area configures the engine with its tables and posting kinds
// (subContractCreditNote(), productionCreditNote(), the purchase note's kind); the
// screens stay the area's. A kind with steps of its own (the purchase note re-tracks
// its order's rejections) derives its write from SourceCreditNoteWrite and saves
// through the same engine.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/sourcelines.h"
#include "stock/stockdocs.h"
#include "stock/stockledger.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace velto {

struct SourceCreditNoteKind {
    const char* sourceTable;   // the goods received note's table
    const char* linesTable;    // its lines
    const char* sourceKey;     // the key column of both
    const char* numberColumn;  // the note's number on the source row
    const char* dateColumn;    // the note's date on the source row
    // The high-water mark of the note's numbers (KeyMarks): a number is never given
    // twice. nullptr: the plain largest number plus one, so a deleted highest number
    // is given again.
    const char* markName;
    stock::StockDoc issueDoc;
    stock::StockDoc receiptDoc;
    bool invoiced;             // the source carries an invoice number (InvNo) that freezes the note
    const char* noteName;      // in messages: "Store Credit Note - SubContract" ...
    const char* sourceName = nullptr;  // the source in messages ("GRN": "GRN No: 5"); nullptr: "No: 5"
    bool toStockColumns = false;       // the lines keep the quantity to stock too (StkQty, QtyConv)
    // The source's lines as the note's screen shows them, with the source's party: a
    // save compares them with what is stored (documents/sourcelines.h).
    const SourceLines* shownLines = nullptr;
};

const SourceCreditNoteKind& subContractCreditNote();
const SourceCreditNoteKind& productionCreditNote();

struct SourceCreditNoteLine {
    double slNo = 0;        // the source line's SlNo: rows are matched by it
    Quantity accepted;
    Quantity rejected;
    QString remark;
    Quantity toStock;       // booked into the destination store (the accepted quantity unless typed over)
    // The source line as the clerk saw it: its item and the quantity received. The
    // save refuses when the line no longer holds them.
    qint64 itemId = 0;
    Quantity received;
};

struct SourceCreditNoteData {
    int sourceId = 0;       // the goods received note / return note
    QDateTime date;
    qint64 destStoreId = 0;
    qint64 costCentreId = 0;
    QString prepBy;
    QString remark;
    QList<SourceCreditNoteLine> lines;
    // The source's party as the clerk saw it (NoteSource::party).
    QVariant party;
    // The destination store and cost centre as the screen shows them, for a refusal naming one.
    QString destStoreName, costCentreName;
};

// A source as a note's screen shows it: its party (the vendor's or sub-contractor's
// id; a return note's work-order reference, its number and date as one text) and
// its lines in SlNo order, with what a note stored on them.
struct NoteSourceLine {
    double slNo = 0;
    qint64 itemId = 0;
    QString code, name;
    Quantity received;
    QVariant dnQty;        // the sender's challan quantity (null where the kind has none or it was not asked)
    Quantity accepted, rejected;
    QString remark;        // trimmed
    QVariant keptToStock;  // the lines' own column of the quantity to stock (null where not asked)
};
struct NoteSource {
    bool ok = false;       // false: the source is gone or could not be read
    QVariant party;
    // The source booked its goods as a provisional lot group, which the note issues
    // from; a source saved while its stock was not linked has none (tmpStoreAddId 0).
    bool provisionalLot = false;
    QList<NoteSourceLine> lines;
};

// A note's two stock postings, line by line: accepted plus rejected drawn from the
// source's provisional receipt, the quantity to stock booked as new lots of the
// destination store at the item master's rate. The purchase note posts them with
// its own writes as well.
struct NoteStock {
    QList<stock::StockLine> issue;
    QList<stock::StockLine> receipt;
    QStringList codes;  // the lines' item codes, to name a short one
    void addLine(double slNo, qint64 itemId, const QString& code, const Quantity& issued, const Quantity& toStock);
};
// Draws the issue from the provisional receipt; an item short of it (drawn elsewhere)
// is refused at its line, naming `source` ("GRN No: 5").
DocOutcome issueNoteStock(stock::StockLedger& ledger, const SourceCreditNoteKind& kind, int key, bool isNew, qint64 provisional,
                          const stock::StockHeader& header, const NoteStock& lines, const QString& source);
// Books the receipt into the destination store.
DocOutcome bookNoteStock(stock::StockLedger& ledger, const SourceCreditNoteKind& kind, int key, bool isNew,
                         const stock::StockHeader& header, qint64 destStoreId, const NoteStock& lines);

// The write of one note: its checks (the source free to take it, or the note's own;
// the destination store, not the source's own; the source's party and lines still
// those the clerk saw, every one of them, with the same items and quantities
// received, else the kind's "changed meanwhile" refusal; accepted plus rejected a
// valid quantity above 0 and within what was received),
// the source's columns, the two postings and their exact undo. A kind with steps of
// its own derives and calls these first.
class SourceCreditNoteWrite : public DocumentWrite {
public:
    SourceCreditNoteWrite(const SourceCreditNoteKind& kind, SourceCreditNoteData data, bool isNew);
    ~SourceCreditNoteWrite() override;

    bool isNew() const { return m_new; }

    QString table() const override { return QLatin1String(m_k.sourceTable); }
    QString keyColumn() const override { return QLatin1String(m_k.numberColumn); }
    DocOutcome stillThere(const QSqlDatabase& db, int key) override;
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;
    DocOutcome deleteHeader(const QSqlDatabase& db, int key) override;

protected:
    // The header texts of both postings (prepared by, remarks).
    virtual stock::StockHeader postingHeader() const;
    // The note as being written; on Delete, its source once checkDelete found it.
    const SourceCreditNoteData& data() const { return m_d; }
    // The item of line i as check found it on the source's line.
    qint64 itemIdOf(int line) const { return m_itemIds.value(line); }

private:
    stock::StockLedger& ledger(const QSqlDatabase& db);

    const SourceCreditNoteKind& m_k;
    SourceCreditNoteData m_d;
    bool m_new = false;
    QList<qint64> m_itemIds;
    QStringList m_codes;
    qint64 m_provisional = 0;
    QString m_action = QStringLiteral("Modification");
    std::unique_ptr<stock::StockLedger> m_ledger;
};

// Why a source cannot take a new note (it has one, it is invoiced, it is gone).
QString sourceNotCreditableText(const SourceCreditNoteKind& kind, int sourceId);

class SourceCreditNotes {
public:
    SourceCreditNotes(QSqlDatabase db, const SourceCreditNoteKind& kind) : m_db(std::move(db)), m_kind(kind) {}

    // The number New proposes: above every number ever given (1 for none); 0 when it
    // cannot be read.
    int proposedNumber();
    // The source of a note; 0 when none.
    int sourceOf(int scnNo, bool* ok = nullptr);
    // Why the note may not change ("Modification", "Deletion", "Modification / Deletion "):
    // a drawn destination lot, then an invoice; empty when it may. A check that
    // cannot run refuses.
    QString changeRefusal(int scnNo, const QString& action);
    // Why a source cannot take a new note (it has one, it is invoiced, it is gone).
    QString notCreditableText(int sourceId) const;
    // The source as the screen shows it; dnQty and keptToStock (a column of the lines,
    // fixed in code) ask for those columns too.
    NoteSource source(int sourceId, bool dnQty = false, const QString& keptToStock = QString());

    // Per source line (by SlNo): the quantity its destination lot was booked with,
    // and what the note's own issue drew of its provisional lot.
    std::optional<QHash<int, Quantity>> bookedToStock(int scnNo);
    std::optional<QHash<int, Quantity>> drawnByIssue(int scnNo);

    // Writes a new note (adding: its number taken inside the transaction) or a
    // modified one; the outcome's key is the note's number.
    DocOutcome save(const SourceCreditNoteData& data, bool adding, int scnNo);
    DocOutcome remove(int scnNo);
    // The same through a kind's own write (new when the write is).
    DocOutcome save(SourceCreditNoteWrite& write, int scnNo);
    DocOutcome remove(SourceCreditNoteWrite& write, int scnNo);

    const SourceCreditNoteKind& kind() const { return m_kind; }

private:
    QSqlDatabase m_db;
    const SourceCreditNoteKind& m_kind;
};

} // namespace velto
