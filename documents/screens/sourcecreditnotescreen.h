#pragma once
// The store credit note screens written on a receiving document's row (a purchase
// or sub-contract goods received note, a production return note): the clerk picks a
// source that has no note yet, enters per line the accepted and the rejected
// quantity, checks the quantity going into stock and picks the destination store.
// The goods are issued from the source's provisional lots, so the source store is
// the source's receiving store. The records and postings are the shared engine's
// (documents/sourcecreditnote.h); an area's screen gives its tables (the engine's
// kind), its names and texts, and the source's details for the label. A note with
// an engine of its own (the purchase note) names its tables with a kind as well and
// gives its numbers and writes through the engine hooks.
#include "core/ui/documentscreen.h"
#include "documents/sourcecreditnote.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;

namespace velto {

struct SourceCreditNoteScreenDecl {
    // Every note names its tables, the frame's caption (the window title as well) and
    // the search's.
    SourceCreditNoteScreenDecl(const SourceCreditNoteKind& noteKind, QString noteCaption, QString noteSearchCaption)
        : kind(&noteKind), caption(std::move(noteCaption)), searchCaption(std::move(noteSearchCaption))
    {
    }

    const SourceCreditNoteKind* kind;
    QString caption;
    QString searchCaption;
    QString sourceBoxName;   // the list of sources without a note
    QString sourceCaption;
    QString sourceFrameCaption;  // a frame of its own around the source's number (empty: none)
    // The list holds the sources without a note (and, where the source is invoiced,
    // without an invoice), newest first: sourceListSql() reads them from the kind.
    QString dateBoxName;
    QString chooseSourceText;   // a click on the grid before a source is loaded
    QString invalidSourceText = QStringLiteral("Not a Valid GRN Number...");  // the save's first check
    // The change check's action word for a click on a saved note's grid.
    QString gridAction = QStringLiteral("Modification / Deletion ");
    // A click on a saved note's grid words a drawn destination lot as an issue after
    // the note (empty: the check's own text).
    QString gridDrawnText;
    // A goods received note's lines carry the quantity of the sender's challan (DNQty),
    // and take an item once; a return note's need neither.
    bool dnQty = true;
    bool checkDuplicates = true;  // the same item on two lines is refused
    // The "&Printer" button is shown (and enabled by the rights) but prints nothing:
    // a note has no printed form. Without it the button is not shown.
    bool printerButton = false;
    // The source store: fixed to the source's receiving store, or chosen, a change
    // emptying the grid; its list holds the stores of that kind.
    bool sourceStoreFixed = true;
    StoreKind sourceStores = StoreKind::CanAdd;
    // The fixed source store's tip (empty: "Automatically selected based on the " and
    // the source's caption).
    QString sourceStoreTip;
    // The grid's heading as a format string (empty: " Sl.No | Item Code / Part No. |
    // ... | Qty. ToStock |  Stk. Qty ", the same ten columns).
    QString gridFormat;
    // The source lines' column that keeps a saved note's Qty. ToStock, shown to two
    // places (empty: what the note's destination lot was booked with).
    QString savedToStockColumn;
};

// The heading of the notes over goods that come back from a sub-contractor or from
// the shop floor, whose grid reads "Qty.To Stock".
inline QString returnedGoodsScnFormat()
{
    return QStringLiteral(" Sl.No | Item Code / Part No.    |  Item Name     |Qty D.N | Qty Recd. | Qty Accp. |Qty Rej.| Remarks "
                          "| Qty.To Stock |Stk. Qty ");
}

class SourceCreditNoteScreen : public DocumentScreen {
    Q_OBJECT
public:
    enum Col { ColSl = 0, ColCode, ColName, ColDn, ColRecd, ColAccp, ColRej, ColRem, ColToStock, ColStk };

    SourceCreditNoteScreen(const QString& formName, const QString& rightsColumn, const SourceCreditNoteScreenDecl& decl,
                           QWidget* parent = nullptr);
    ~SourceCreditNoteScreen() override;

    QComboBox* sourceBox = nullptr;
    QLabel* lblPurchGRNDetail = nullptr;
    QLineEdit* txtId = nullptr;
    QDateTimeEdit* noteDate = nullptr;
    QComboBox* cmbSourceStore = nullptr;
    QComboBox* cmbDestStore = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QLineEdit* txtPrepared = nullptr;
    QLineEdit* txtRemAny = nullptr;

    // Loads the source typed or picked in the list (as Enter there does).
    void loadSource();

protected:
    // The source's details for the label (empty when it cannot be read).
    virtual QString sourceDetail(int sourceId) = 0;
    // A goods received note's details for the label: "GRN Date: ", the party after its
    // caption, " DC No.: " and " DC Date: " on four lines, read by a statement that
    // selects the four of the note (empty when it cannot be read).
    QString grnDetail(const QString& sql, int sourceId, const QString& partyCaption, const QString& dcDateFormat);
    // The note's numbers and writes: the shared engine on the kind's tables, unless
    // the area's note keeps an engine of its own.
    virtual int proposedNumber();
    virtual QString notCreditableText(int sourceId);
    virtual DocOutcome saveNote(const SourceCreditNoteData& data, bool adding, int key);
    virtual DocOutcome removeNote(int key);
    // Qty. ToStock after a line's accepted quantity changed: that quantity, unconverted.
    virtual void proposeToStock(int row);

    // A save refused because the source changed meanwhile shows its lines again.
    void tellRefusal(const DocOutcome& refusal) override;
    void onNewDocument() override;
    void showDocument(const Recordset& row) override;
    bool validateDocument() override;
    bool refuseModify() override;
    bool refuseDelete() override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    DocOutcome writeDocument(bool adding, int key) override;
    DocOutcome removeDocument(int key) override;
    int findDocument(const QString& text) override;
    bool linesEditable() override;
    bool functionKey(int key) override;

    const SourceCreditNoteScreenDecl& noteDecl() const { return m_d; }

private:
    int sourceId() const;
    void fillGrid(int id, bool saved);
    // The source's details and receiving store as they stand.
    void showSourceDetail(int id);
    // After a refusal on a source changed meanwhile: its party and lines as they
    // stand, the figures typed kept on each line that still holds the same item.
    void showLinesAgain();
    void onCellChanged(int row, int col);
    Decimal storeStock(qint64 itemId) const;
    bool refuse(const QString& action, bool grid = false);
    SourceCreditNotes notes() { return SourceCreditNotes(prod().dbconnection, *m_d.kind); }
    // A column of the source table, by the engine's names only.
    QString sourceSql(const QString& pattern) const;
    // The numbers of the sources that may take a new note, newest first.
    QString sourceListSql() const;

    SourceCreditNoteScreenDecl m_d;
    int m_receivingStore = 0;
    int m_loadedSource = 0;  // the source whose lines the grid of a new note holds
    bool m_adjusting = false;
    QHash<int, Quantity> m_drawn;  // the shown note's own issue per line
    NoteSource m_source;           // the source as the grid shows it, line by grid row
};

} // namespace velto
