// frmDCSubConIn: the grid (its limit columns, the gate of a click, the keys) and the
// lists of the sub-contractor's work orders, reference DCs and items.
#include "subcontract/screens/frmdcsubconin.h"

#include "core/platform/dates.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "stock/docsupport.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace velto {

namespace {

// The captions stand in the order of the Column enum, one per column from ColSlNo to ColPoBal;
// moving or adding one here means changing the enum and the widths in setupGrid with it.
const QString GrnFormat = QStringLiteral(
    " Sl.No |          Item Code / Part No.            |           Item Name                  | Qty D.N | Qty Recd. |Qty Rej.|"
    "Qty. LeftWithSupplier|PO Bal.Qty");

} // namespace

void frmDCSubConIn::setupGrid()
{
    // Only the received quantity and the limit column are named here; the D.N., rejected and PO
    // balance columns are this screen's own, so the calls below set up their filters, alignment
    // and figures.
    ItemLineColumns c;
    c.qty = ColRecd;
    c.limit = ColLeft;
    setLines(GrnFormat, c);
    // One width per column, in enum order; the 0 is ColRej, which keeps its place in the grid
    // without being seen.
    setLineWidths({48, 170, 220, 75, 80, 0, 155, 90});
    for (int col : {int(ColDn), int(ColRej)}) {
        msflex->setColKeyFilter(col, FlexGrid::KeyFilter::Decimal);
        msflex->setColMaxLength(col, 10);
        msflex->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Enter leaves the D.N. cell for the received quantity only once it is filled, and from the
    // received quantity it goes on to the next row.
    msflex->setColEnterMove(ColDn, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColRecd, FlexGrid::EnterMove::NextRow);
    msflex->setColDisplayOnly(ColRej, true);  // of zero width: kept, never edited here
    msflex->setColDisplayOnly(ColPoBal, true);
    msflex->setColAlignment(ColPoBal, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigures({ColDn, ColRej, ColPoBal}, FlexGrid::Figure::Quantity);
    msflex->setHeaderBold(true);
    QHeaderView* heading = msflex->table()->horizontalHeader();
    heading->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(int(Qt::TextWordWrap)));
    heading->setMinimumHeight(40);

    // The limit is asked for per item, with the sub-contractor, order and reference DC read from
    // the header at that moment, so it follows the scope chosen then. No value is returned when no
    // sub-contractor is chosen or when the read reports failure through ok; a failed read is thus
    // kept apart from a true zero left.
    lines().setStockSource([this](qint64 item) -> std::optional<Decimal> {
        const int supp = suppId();
        if (supp <= 0)
            return std::nullopt;
        bool ok = true;
        const Quantity left = grns().qtyLeftWithSupplier(supp, workOrderId(), refDcId(), item, &ok);
        return ok ? std::optional<Decimal>(left) : std::nullopt;
    });
    lines().setOwnQuantity([this](qint64 item) { return ownQuantity(item); });
    // The system knows the code list as lstItemCode.
    lstItemName->setObjectName(QStringLiteral("lstItemCode"));
    // The object names are crosswise to the member names: the member lstItemName holds the item
    // codes, as LoadGrnItemList fills it with ItemCode. Code that looks a list up by object name
    // gets the opposite one from code that uses the member.
    lstItemCode->setObjectName(QStringLiteral("lstItemNames"));
    lstItemName->setToolTip(QStringLiteral("Double Click to Select a Item/Component"));
    connect(msflex, &FlexGrid::cellChanged, this, &frmDCSubConIn::onCellChanged);
}

qint64 frmDCSubConIn::itemIdOfRow(int row)
{
    // The id is looked up from the trimmed code in the cell at each call, so it follows whatever
    // code the row holds now. Callers treat zero or less as no item.
    return stock::itemIdOfCode(prod().dbconnection, msflex->TextMatrix(row, ColCode).trimmed());
}

Quantity frmDCSubConIn::ownQuantity(qint64 itemId) const
{
    // Zero is the neutral answer: in new entry, with no note shown, or before an edit has switched
    // m_ownOn on, nothing is added to a limit.
    if (!m_ownOn || isNewState() || !m_shown)
        return Quantity();
    const SubGrnRecord& g = *m_shown;
    // All three parts of the scope must still equal the stored note's. Once one of them is
    // changed, the limits are about other DCs or another order, and adding this note's quantity
    // there would make them too high.
    if (suppId() != g.suppId || workOrderId() != m_shownPoId || refDcId() != g.chosenRefDcId)
        return Quantity();
    // An item may stand on several lines of the note, so they are summed: lines of 30 and 20 of
    // the same item give 50.
    Quantity own;
    for (const SubGrnLine& l : g.lines)
        if (l.itemId == itemId)
            own += l.qty;
    return own;
}

// "PO Bal.Qty": the chosen (not open) order's open quantity of the line's item,
// with the note's own quantity once an edit brought it in; information only.
void frmDCSubConIn::refreshPoBalance(int row)
{
    // With no order, or an open one, there is no balance to show, so the cell is emptied. The mark
    // is reset on each path, otherwise a red mark from an earlier item or order would stay on the
    // cell.
    const int po = workOrderId();
    if (po <= 0 || openOrderChosen()) {
        msflex->setTextMatrix(row, ColPoBal, QString());
        msflex->setCellLimitMark(row, ColPoBal, false);
        return;
    }
    // A code that matches no item shows 0 rather than a blank, which tells it apart from a line
    // without an order balance.
    const qint64 item = itemIdOfRow(row);
    if (item <= 0) {
        msflex->setTextMatrix(row, ColPoBal, QStringLiteral("0"));
        msflex->setCellLimitMark(row, ColPoBal, false);
        return;
    }
    // With 40 open on the order and 10 of the item on the shown note, the cell shows 50 and is
    // marked; without an own quantity it shows 40 unmarked. The quantity being typed is not
    // subtracted.
    const Quantity own = ownQuantity(item);
    msflex->setTextMatrix(row, ColPoBal, limitText(grns().workOrderBalance(po, item) + own));
    msflex->setCellLimitMark(row, ColPoBal, !own.isZero());
}

void frmDCSubConIn::onCellChanged(int row, int col)
{
    // Changes made while the screen itself fills the grid are skipped, as are those in other
    // columns. That also keeps the write to ColPoBal in refreshPoBalance from calling back into
    // it.
    if (m_filling || (col != ColCode && col != ColRecd))
        return;
    refreshPoBalance(row);
}

// The grid opens, by a click or a key, in new entry only with the sub-contractor (and
// his order) chosen; on a shown note only while nothing rests on it.
bool frmDCSubConIn::linesEditable()
{
    // A requested reload of the item list waits until the grid is next opened. The flag is cleared
    // first, so one request causes one reload.
    if (m_reloadItems) {
        m_reloadItems = false;
        LoadGrnItemList();
    }
    const QString t = title();
    if (isNewState()) {
        if (cmbSupp->currentIndex() < 0 || suppId() <= 0) {
            msgStop(QStringLiteral("Please select a Supplier Name ....!!!"), t);
            if (cmbSupp->isEnabled())
                cmbSupp->setFocus();
            return false;
        }
        // An order is demanded only when the sub-contractor has any in the list; one without live
        // orders can be received from with no order chosen.
        if (cmbPONo->count() > 0 && workOrderId() <= 0) {
            msgStop(QStringLiteral("Select A Purchase Order from the List!!!"), t);
            if (cmbPONo->isEnabled())
                cmbPONo->setFocus();
            return false;
        }
        return true;
    }
    const int key = shownKey();
    if (key <= 0 || !m_shown)
        return false;
    // The note's row is read again at each opening, so a credit note, invoice or payment entered
    // since it was shown still blocks the edit. The tests run in order and the first that applies
    // gives the message. For the last, a total of 500 with a balance of 300 means 200 has moved,
    // and the note is closed to changes.
    clsProd& p = prod();
    QString refusal;
    if (p.chk_rec_exst(QStringLiteral("SELECT 1 FROM DcSubConIncoming WHERE DcId = ? AND SCNSubConId > 0"), {key}))
        refusal = QStringLiteral("Modification  not allowed , since Store Credit Note  already raised for this GRN!!!");
    else if (p.chk_rec_exst(QStringLiteral("SELECT 1 FROM DcSubConIncoming WHERE DcId = ? AND InvNo IS NOT NULL "
                                           "AND lower(trim(InvNo)) <> 'nil'"),
                            {key}))
        refusal = QStringLiteral("Modification not allowed with this DC, since Invoice is made against this DC!!!");
    else if (p.chk_rec_exst(QStringLiteral("SELECT 1 FROM DcSubConIncoming WHERE DcId = ? AND COALESCE(TotVal, 0) <> "
                                           "COALESCE(Balance, 0)"),
                            {key}))
        refusal = QStringLiteral("Modification not allowed with this DC, since some Cash Flow has been made in this regard!!!");
    // A refusal also closes an editor already open and locks the header; the path below unlocks it
    // again, so the header follows the outcome of the latest check.
    if (!refusal.isEmpty()) {
        lines().hideEditors();
        lockHeader(true);
        msgStop(refusal, t);
        return false;
    }
    lockHeader(false);
    return true;
}

void frmDCSubConIn::linesStoreChanged()
{
    lstItemName->hide();
    lstItemCode->hide();
}

// ---- sub-contractors, work orders, reference DCs, items -------------------------------------

// The sub-contractor's live work orders; each entry carries its order's POId.
void frmDCSubConIn::LoadWorkOrderList()
{
    // The typed text is saved before the refill and put back after it, since clearing the list and
    // choosing no entry can empty the edit field. The blocker keeps the refill from being taken
    // for a choice by the user.
    const QString typed = cmbPONo->currentText();
    const QSignalBlocker quiet(cmbPONo);
    cmbPONo->clear();
    const int supp = suppId();
    if (supp > 0)
        load_combo(prod(), cmbPONo,
                   QStringLiteral("SELECT POId, PONo FROM SubConPO WHERE SuppId = ? AND COALESCE(POTally, 0) = 0 "
                                  "AND COALESCE(cancl, 0) = 0 ORDER BY POId"),
                   {supp});
    cmbPONo->setCurrentIndex(-1);
    cmbPONo->setEditText(typed);
    // The reference DCs depend on the order, so their list is emptied here; callers that need it
    // filled call LoadRefDcList afterwards.
    const QSignalBlocker quietRef(cmbRefDCno);
    cmbRefDCno->clear();
}

// The sub-contractor's open DCs outwards (of the chosen order); entries carry the DcId.
void frmDCSubConIn::LoadRefDcList()
{
    const QString typed = cmbRefDCno->currentText();
    const QSignalBlocker quiet(cmbRefDCno);
    cmbRefDCno->clear();
    const int supp = suppId();
    if (supp > 0) {
        QString sql = QStringLiteral("SELECT DcId, DcNo FROM DcSubConOutgoing WHERE SuppId = ? AND COALESCE(cancl, 0) = 0 "
                                     "AND COALESCE(DcTally, 0) = 0");
        QVariantList values{supp};
        // A DC outwards carries its order's number and date, not its POId, so both are matched
        // against the chosen order. The number is trimmed and only the first ten characters of the
        // date are compared, so a time of day after them does not spoil the match.
        if (const int po = workOrderId(); po > 0) {
            sql += QStringLiteral(" AND TRIM(PONo) = (SELECT TRIM(PONo) FROM SubConPO WHERE POId = ?) "
                                  "AND substr(PODateT, 1, 10) = (SELECT substr(PODateT, 1, 10) FROM SubConPO WHERE POId = ?)");
            values << po << po;
        }
        load_combo(prod(), cmbRefDCno, sql + QStringLiteral(" ORDER BY DcId"), values);
    }
    cmbRefDCno->setCurrentIndex(-1);
    cmbRefDCno->setEditText(typed);
}

// The items the sub-contractor still owes back on the DCs of the chosen scope (in
// new entry only open, not cancelled ones); when none, every visible item.
void frmDCSubConIn::LoadGrnItemList()
{
    lstItemName->clear();
    const int supp = suppId();
    if (supp <= 0)
        return;
    QString w = QStringLiteral("d.SuppId = ?");
    QVariantList values{supp};
    const qint64 ref = refDcId();
    // In new entry a cancelled DC never counts, but the tally test is dropped once one reference
    // DC is chosen. On a shown note neither test applies, so the items of a DC tallied or
    // cancelled since are still listed.
    if (isNewState())
        w += ref > 0 ? QStringLiteral(" AND COALESCE(d.cancl, 0) = 0") : QStringLiteral(" AND COALESCE(d.cancl, 0) = 0 AND COALESCE(d.DcTally, 0) = 0");
    if (ref > 0) {
        w += QStringLiteral(" AND d.DcId = ?");
        values << ref;
    }
    if (const int po = workOrderId(); po > 0) {
        w += QStringLiteral(" AND TRIM(d.PONo) = (SELECT TRIM(PONo) FROM SubConPO WHERE POId = ?) "
                            "AND substr(d.PODateT, 1, 10) = (SELECT substr(PODateT, 1, 10) FROM SubConPO WHERE POId = ?)");
        values << po << po;
    }
    // Selecting from Item with IN lists an item once, even when several DCs or lines carry it.
    load_list(prod(), lstItemName,
              QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT s.ItemId FROM DcSubConOutgoingSub s "
                             "JOIN DcSubConOutgoing d ON d.DcId = s.DcId WHERE s.ItemId IS NOT NULL AND %1) ORDER BY ItemCode")
                  .arg(w),
              values);
    if (lstItemName->count() == 0)
        load_list(prod(), lstItemName, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode"));
}

void frmDCSubConIn::onSupplierChanged()
{
    if (m_filling)
        return;
    // From here on the lines belong to the newly chosen sub-contractor; those entered for the
    // previous one are dropped.
    m_linesSupp = suppId();
    lines().clearLines();
    {
        // Both texts are emptied before the loaders run, because each loader restores the text it
        // finds; the previous sub-contractor's order or DC number would otherwise survive the
        // change. The order list is loaded before the DC and item lists, as those two read the
        // chosen order.
        const QSignalBlocker quiet(cmbPONo);
        cmbPONo->setEditText(QString());
    }
    {
        const QSignalBlocker quiet(cmbRefDCno);
        cmbRefDCno->setEditText(QString());
    }
    lblCostCntr->clear();
    LoadWorkOrderList();
    LoadRefDcList();
    LoadGrnItemList();
    refreshOrderLabels();
}

// An order picked: its date and open flag, the DCs and items of it.
void frmDCSubConIn::onWorkOrderChosen()
{
    if (m_filling)
        return;
    lines().clearLines();
    const int po = workOrderId();
    if (po > 0 && suppId() > 0) {
        const QDate date = storedDate(prod().Retrieve_Id(QStringLiteral("SELECT PODateT FROM SubConPO WHERE POId = ?"), {po}));
        if (date.isValid()) {
            // The maximum is raised before the date is set, since a date edit does not accept a
            // date beyond its maximum. An order dated two days ahead moves the maximum to that
            // day; for an older order it stays at today.
            dtpPODate->setMaximumDate(std::max(date, Clock::today()));
            dtpPODate->setDate(date);
        }
    }
    refreshOrderLabels();
    {
        const QSignalBlocker quiet(cmbRefDCno);
        cmbRefDCno->setEditText(QString());
    }
    // The DC list comes first with its text already emptied, so the item list is drawn for the
    // whole order and not for a DC of the previous one.
    LoadRefDcList();
    LoadGrnItemList();
}

void frmDCSubConIn::showRefDcCostCentre()
{
    const qint64 ref = refDcId();
    lblCostCntr->setText(ref > 0 ? prod()
                                       .Retrieve_Name(QStringLiteral("SELECT CostCntr FROM CostCenter WHERE Id = (SELECT "
                                                                     "CostCntrId FROM DcSubConOutgoing WHERE DcId = ?)"),
                                                      {ref})
                                       .trimmed()
                                 : QString());
}

// The reference DC typed (an equal entry is chosen) or picked (its date taken too).
void frmDCSubConIn::onRefDcChanged(bool picked)
{
    if (m_filling)
        return;
    lines().clearLines();
    const QString typed = cmbRefDCno->currentText().trimmed();
    int at = -1;
    // The search ignores case and outer spaces and stops at the first match: "dc/12 " finds an
    // entry "DC/12". Empty text matches nothing, which leaves the index at -1 and so no reference
    // DC.
    for (int i = 0; i < cmbRefDCno->count() && at < 0 && !typed.isEmpty(); ++i)
        if (cmbRefDCno->itemText(i).trimmed().compare(typed, Qt::CaseInsensitive) == 0)
            at = i;
    {
        const QSignalBlocker quiet(cmbRefDCno);
        cmbRefDCno->setCurrentIndex(at);
        // Set after the index, because choosing an entry or none rewrites the edit field. A match
        // takes the list's spelling; a number not in the list stays as typed.
        cmbRefDCno->setEditText(at >= 0 ? cmbRefDCno->itemText(at) : typed);
    }
    showRefDcCostCentre();
    // Typing ends here, with the lines cleared and the cost centre shown; only a pick goes on to
    // take the DC's date and reload the items.
    if (!picked)
        return;
    if (const qint64 ref = refDcId(); ref > 0) {
        const QDateTime when =
            stock::storedDateTime(prod().Retrieve_Id(QStringLiteral("SELECT DcDateT FROM DcSubConOutgoing WHERE DcId = ?"), {ref}));
        if (when.isValid()) {
            // As with the order date, the maximum is widened first, here to the moment rather than
            // the day, so that a DC stamped later than now can still be shown.
            dtpRefDcDate->setMaximumDateTime(std::max(when, Clock::now()));
            dtpRefDcDate->setDateTime(when);
        }
    }
    LoadGrnItemList();
}

} // namespace velto
