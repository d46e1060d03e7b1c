#pragma once
// frmProdnWOReturn: the return note of produced material. The shop floor hands the
// goods back to a receiving store against the internal work orders: the chosen one,
// or oldest first when none is chosen. Each line names the item, its particulars and
// the quantity returned, with what the work orders still expect back ("Qty. Left").
// The records, checks and writes are ReturnNotes' (production/returnnotes.h); the
// screen prints nothing and answers no function key but F1, which has no page.
#include "core/platform/decimal.h"
#include "documents/screens/dcscreen.h"
#include "production/returnnotes.h"

#include <QList>

class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;

namespace velto {

class frmProdnWOReturn : public DcScreen {
    Q_OBJECT
public:
    enum Column { ColSlNo = 0, ColCode, ColParticulars, ColQty, ColRejQty, ColRemarks, ColQtyLeft, ColCount };

    explicit frmProdnWOReturn(QWidget* parent = nullptr);

    QLineEdit* txtDcID = nullptr;
    QComboBox* cmbRefDCno = nullptr;
    QDateTimeEdit* dtpRefDcDate = nullptr;
    QComboBox* cmbFromWhom = nullptr;
    QLabel* lblCostCntr = nullptr;
    QPlainTextEdit* txtRem = nullptr;
    QLabel* lblDCCancl = nullptr;
    QLabel* lblRemHelp = nullptr;
    ClickableLabel* lblMoreDet = nullptr;
    QListWidget* lstProduct = nullptr;  // the particulars

    // The work order the note is held to (its DcId), 0 when none, while the box still
    // shows its number: the one the clerk picked from the list (or typed on a new
    // note), or on a shown note the one work order its reference names and its lines
    // drew on, else the open one its reference names. Taken when chosen or shown,
    // never from the list as read again later.
    qint64 chosenWorkOrder() const;
    ReturnNoteEntry entry() const;
    bool stockLinked() const { return m_stock; }
    bool shownCancelled() const { return m_cancelled; }

    QString searchTopic() const override { return QStringLiteral("Production-Matl. Return"); }
    void SetButtonsByRights() override;
    void lblMoreDet_Click();

protected:
    void onLoad() override;
    void onNewDocument() override;
    void showDocument(const Recordset& row) override;
    bool validateDocument() override;
    bool numberTaken(bool adding) override;
    bool refuseModify() override;
    bool refuseDelete() override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    void afterWrite(Written what) override;
    // The last note deleted: the screen as it opens on a year without one.
    void showEmptied();
    void forgetShownNote();
    int findDocument(const QString& text) override;
    bool linesEditable() override;
    bool functionKey(int key) override;

private:
    void setupGrid();
    void loadWorkOrders();
    qint64 listedChoice() const;
    int entryOfNumber(const QString& text) const;
    void workOrderRefused(const QString& text);
    void loadItemList();
    void loadParticulars();
    void workOrderPicked();
    void workOrderTyped(const QString& text);
    void headerEnabled(bool on);
    void defaultParticulars(int row);
    void onCellOpening(int row, int col);
    void showRefusal(const ReturnRefusal& r);
    void tellRefusal(const DocOutcome& refusal) override;
    void showCostCentre(const QVariant& id);
    std::optional<Decimal> openBalance(qint64 itemId);

    ReturnNotes notes() { return ReturnNotes(prod().dbconnection); }

    bool m_stock = false;
    bool m_cancelled = false;
    bool m_refreshing = false;
    bool m_adjusting = false;
    bool m_unreadable = false;
    // The work order chosen (see chosenWorkOrder) and the number the box showed then.
    qint64 m_chosenWo = 0;
    QString m_chosenRef;
    // The cost centre the label shows (the chosen work order's, or the note's own).
    qint64 m_costCntrId = 0;
    // The shown note's stored lines: an edited line's "Qty. Left" adds their share
    // of its item where the note now draws (ReturnNotes::ownShare).
    QList<ReturnLine> m_ownLines;
    // What a new note's lines were checked against, handed to the save.
    QList<Quantity> m_checkedLeft;
};

} // namespace velto
