#include "documents/screens/sourcecreditnotescreen.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "documents/screens/sourcelinesgrid.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace velto {

namespace {
const QString ScnFormat = QStringLiteral(
    " Sl.No | Item Code / Part No.      |     Item Name       | Qty D.N |  Qty Recd. |  Qty Accp. |  Qty Rej. |  Remarks  |  Qty. ToStock |  Stk. Qty ");

QString twoPlaces(const QVariant& v) { return Decimal::fromVariant(v).toString(2); }

// A header field and its caption moved into a captioned frame that takes their place.
void frameField(QWidget* field, const QString& caption)
{
    for (QGridLayout* grid : field->parentWidget()->findChildren<QGridLayout*>()) {
        const int at = grid->indexOf(field);
        if (at < 0)
            continue;
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(at, &row, &col, &rows, &cols);
        QLayoutItem* labelItem = col > 0 ? grid->itemAtPosition(row, col - 1) : nullptr;
        QWidget* label = labelItem ? labelItem->widget() : nullptr;
        auto* frame = new QGroupBox(caption, field->parentWidget());
        frame->setObjectName(QStringLiteral("fraSource"));
        auto* inner = new QHBoxLayout(frame);
        inner->setContentsMargins(6, 2, 6, 4);
        grid->removeWidget(field);
        if (label) {
            grid->removeWidget(label);
            inner->addWidget(label);
        }
        inner->addWidget(field, 1);
        grid->addWidget(frame, row, label ? col - 1 : col, 1, label ? 2 : 1);
        return;
    }
}
} // namespace

SourceCreditNoteScreen::SourceCreditNoteScreen(const QString& formName, const QString& rightsColumn,
                                               const SourceCreditNoteScreenDecl& decl, QWidget* parent)
    : DocumentScreen(formName, rightsColumn, parent), m_d(decl)
{
    const SourceCreditNoteKind& k = *m_d.kind;
    DocDecl d;
    d.table = QLatin1String(k.sourceTable);
    d.keyColumn = QLatin1String(k.numberColumn);
    d.browseWhere = QStringLiteral("%1 <> 0").arg(QLatin1String(k.numberColumn));
    d.printable = m_d.printerButton;
    // A search by number that found nothing names the note as its messages do.
    d.messages.notFound = QStringLiteral(" NO '%1' exists with this No.").arg(QLatin1String(k.noteName));
    // A saved note is shown as browsing shows it: only its GRN list is locked.
    d.saveLocksNumberAndDate = false;
    // Deleting the last note leaves the screen as it opens on a year without one.
    d.newWhenEmptied = true;
    setDeclaration(d);
    if (m_d.printerButton)
        disconnect(cmdPrint, &QPushButton::clicked, this, nullptr);  // neither asks to save nor prints
    setCaptions(m_d.caption, m_d.searchCaption);

    sourceBox = addChoiceBox(m_d.sourceBoxName, m_d.sourceCaption, sourceListSql(), 0);
    if (!m_d.sourceFrameCaption.isEmpty())
        frameField(sourceBox, m_d.sourceFrameCaption);
    KeyFilterOptions digits;
    digits.allowPoint = false;
    digits.enterMovesFocus = false;
    DecimalKeyFilter::install(sourceBox->lineEdit(), digits);
    cmbSourceStore = addStoreBox(QStringLiteral("cmbSourceStore"), QStringLiteral("ISSUE FROM STORE"), m_d.sourceStores, true, false, 0);
    if (m_d.sourceStoreFixed) {
        cmbSourceStore->setToolTip(m_d.sourceStoreTip.isEmpty() ? QStringLiteral("Automatically selected based on the ") + m_d.sourceCaption
                                                                : m_d.sourceStoreTip);
        cmbSourceStore->setEnabled(false);  // the source's receiving store: its lots are what the note issues
    }
    cmbDestStore = addStoreBox(QStringLiteral("cmbDestStore"), QStringLiteral("ADD  TO  STORE"), StoreKind::CanAdd, false, true, 0);
    txtPrepared = addTextBox(QStringLiteral("txtPrepared"), QStringLiteral("* Prepared By"), 50, 0);
    txtId = addIdBox(QStringLiteral("txtId"), QStringLiteral("Store Credit Note No."), 1);
    noteDate = addDateBox(m_d.dateBoxName, QStringLiteral("Date"), false, 1);
    cmbCostCntr = addCostCentreBox(QStringLiteral("cmbCostCntr"), QStringLiteral("* Cost Center"), 1);
    txtRemAny = addTextBox(QStringLiteral("txtRemAny"), QStringLiteral("* Remarks"), 99, 1);

    lblPurchGRNDetail = new QLabel(this);
    lblPurchGRNDetail->setObjectName(QStringLiteral("lblPurchGRNDetail"));
    lblPurchGRNDetail->setStyleSheet(QStringLiteral("color: #1a4fa0;"));
    extraRow()->addWidget(lblPurchGRNDetail);
    extraRow()->addStretch();

    ItemLineColumns c;
    c.qty = ColAccp;
    c.remarks = ColRem;
    c.remarksMaxLength = 190;
    setLines(m_d.gridFormat.isEmpty() ? ScnFormat : m_d.gridFormat, c);
    // Without a delivery-note quantity on the source's lines Qty D.N stays empty and unseen.
    setLineWidths({40, 145, 145, m_d.dnQty ? 70 : 0, 80, 80, 70, 120, 90, 80});
    msflex->setClickAppendsFirstRow(false);
    msflex->keyRules().canAppend = [](int) { return false; };
    msflex->keyRules().isBlankRow = [](int) { return false; };
    for (int col : {int(ColCode), int(ColName), int(ColDn), int(ColRecd), int(ColStk)})
        msflex->setColDisplayOnly(col, true);
    for (int col : {int(ColRej), int(ColToStock)}) {
        msflex->setColKeyFilter(col, FlexGrid::KeyFilter::Decimal);
        msflex->setColMaxLength(col, 10);
        msflex->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int col : {int(ColDn), int(ColRecd), int(ColStk)})
        msflex->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigures({ColDn, ColRecd, ColRej, ColStk}, FlexGrid::Figure::Quantity);
    // What a lot was booked with, or a quantity converted to the stock's unit, as stored.
    msflex->setColFigure(ColToStock, FlexGrid::Figure::StoredQuantity);
    msflex->setColEnterMove(ColAccp, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColRej, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColRem, FlexGrid::EnterMove::NextRow);
    msflex->setColEnterMove(ColToStock, FlexGrid::EnterMove::NextRow);

    connect(sourceBox, &QComboBox::activated, this, [this] { loadSource(); });
    onFieldEnter(sourceBox, [this] {
        loadSource();
        return AfterEnter::Stay;
    });
    // Enter runs the date, the destination store, Prepared By, the remarks and then
    // the lines (the cost centre comes with the source); either store moves on once
    // a store of its list is chosen. Tab runs the same way.
    onFieldEnter(noteDate, [this] { return txtPrepared->isEnabled() ? moveTo(cmbDestStore) : AfterEnter::Stay; });
    for (QComboBox* store : {cmbSourceStore, cmbDestStore})
        onFieldEnter(store, [this, store] {
            if (store->currentIndex() < 0 || store->currentText().trimmed() != store->itemText(store->currentIndex()).trimmed())
                return AfterEnter::Stay;
            return moveTo(txtPrepared);
        });
    onFieldEnter(txtPrepared, [this] { return moveTo(txtRemAny); });
    const QList<QWidget*> tabs{sourceBox, cmbCostCntr, noteDate, cmbSourceStore, cmbDestStore, txtPrepared, txtRemAny, msflex->table()};
    for (qsizetype i = 1; i < tabs.size(); ++i)
        QWidget::setTabOrder(tabs[i - 1], tabs[i]);
    connect(msflex, &FlexGrid::cellChanged, this, &SourceCreditNoteScreen::onCellChanged);
    // A click left of Qty Accp. (on the line's item or what was received) lands on it.
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int col) {
        if (col >= ColAccp || row < msflex->firstDataRow() || !msflex->hasDataRows() || !msflex->isEditable())
            return;
        QMetaObject::invokeMethod(this, [this, row] { lines().placeEditor(row, ColAccp); }, Qt::QueuedConnection);
    });
    // Choosing or typing another source store empties the grid: the note issues only
    // from the source's receiving store, which picking the source sets back.
    connect(cmbSourceStore, &QComboBox::activated, this, [this] { lines().clearLines(); });
    if (cmbSourceStore->lineEdit())
        connect(cmbSourceStore->lineEdit(), &QLineEdit::textEdited, this, [this] { lines().clearLines(); });
}

// The list box outlives the screen's connection while the window is torn down: it
// must not load a source then.
SourceCreditNoteScreen::~SourceCreditNoteScreen()
{
    sourceBox->disconnect(this);
}

bool SourceCreditNoteScreen::functionKey(int) { return true; }  // no help page, no function keys

int SourceCreditNoteScreen::sourceId() const
{
    bool ok = false;
    const int n = sourceBox->currentText().trimmed().toInt(&ok);
    return ok ? n : 0;
}

Decimal SourceCreditNoteScreen::storeStock(qint64 itemId) const
{
    const qint64 store = linesStoreId();
    if (itemId <= 0 || store <= 0)
        return Decimal();
    stock::StockLedger ledger(const_cast<SourceCreditNoteScreen*>(this)->prod().dbconnection);
    return ledger.StoreStockOfItem(itemId, store).value_or(Decimal());
}

QString SourceCreditNoteScreen::sourceSql(const QString& pattern) const
{
    const SourceCreditNoteKind& k = *m_d.kind;
    QString sql = pattern;
    sql.replace(QLatin1String("{src}"), QLatin1String(k.sourceTable));
    sql.replace(QLatin1String("{lines}"), QLatin1String(k.linesTable));
    sql.replace(QLatin1String("{key}"), QLatin1String(k.sourceKey));
    sql.replace(QLatin1String("{no}"), QLatin1String(k.numberColumn));
    sql.replace(QLatin1String("{date}"), QLatin1String(k.dateColumn));
    return sql;
}

QString SourceCreditNoteScreen::sourceListSql() const
{
    return sourceSql(QStringLiteral("SELECT {key} FROM {src} WHERE COALESCE({no}, 0) = 0%1 ORDER BY {key} DESC"))
        .arg(m_d.kind->invoiced ? QStringLiteral(" AND InvNo IS NULL") : QString());
}

void SourceCreditNoteScreen::fillGrid(int id, bool saved)
{
    lines().clearLines();
    std::optional<QHash<int, Quantity>> booked;
    m_drawn.clear();
    if (saved) {
        if (m_d.savedToStockColumn.isEmpty())
            booked = notes().bookedToStock(shownKey());
        m_drawn = notes().drawnByIssue(shownKey()).value_or(QHash<int, Quantity>());
    }
    m_source = notes().source(id, m_d.dnQty, m_d.savedToStockColumn);
    m_adjusting = true;
    for (const NoteSourceLine& l : m_source.lines) {
        const int r = lines().addLine(l.slNo, l.code, l.name, l.accepted.toString(2), l.remark);
        msflex->setTextMatrix(r, ColRecd, l.received.toString(2));
        if (m_d.dnQty)
            msflex->setTextMatrix(r, ColDn, twoPlaces(l.dnQty));
        msflex->setTextMatrix(r, ColRej, l.rejected.toString(2));
        // A shown note's Qty. ToStock is what its destination lot was booked with (or
        // what its lines keep of it).
        const int sl = int(l.slNo);
        QString toStock = QStringLiteral("0");
        if (saved && !m_d.savedToStockColumn.isEmpty())
            toStock = twoPlaces(l.keptToStock);
        else if (booked)
            toStock = booked->value(sl).toPlainString();
        msflex->setTextMatrix(r, ColToStock, toStock);
        msflex->setTextMatrix(r, ColStk, limitText(storeStock(l.itemId)));
    }
    m_adjusting = false;
}

void SourceCreditNoteScreen::showSourceDetail(int id)
{
    lblPurchGRNDetail->setText(sourceDetail(id));
    m_receivingStore = prod().Retrieve_Id(sourceSql(QStringLiteral("SELECT tmpStoreId FROM {src} WHERE {key} = ?")), {id}).toInt();
    selectStore(cmbSourceStore, m_receivingStore);
}

void SourceCreditNoteScreen::loadSource()
{
    const int id = sourceId();
    if (!isNewState() || id <= 0)
        return;
    // The box may report the same pick again (losing the focus to the grid): the lines
    // already entered for it stay.
    if (id == m_loadedSource && msflex->hasDataRows() && storeIdOf(cmbSourceStore) == m_receivingStore)
        return;
    clsProd& p = prod();
    // Only a source without a note (and, where the source is invoiced, without an invoice).
    const QString free = sourceSql(QStringLiteral("SELECT 1 FROM {src} WHERE {key} = ? AND COALESCE({no}, 0) = 0"))
                         + (m_d.kind->invoiced ? QStringLiteral(" AND InvNo IS NULL") : QString());
    if (!p.chk_rec_exst(free, {id})) {
        lines().clearLines();
        lblPurchGRNDetail->clear();
        msgStop(notCreditableText(id), title());
        return;
    }
    showSourceDetail(id);
    selectCostCentre(cmbCostCntr,
                     p.Retrieve_Id(sourceSql(QStringLiteral("SELECT CostCntrId FROM {src} WHERE {key} = ?")), {id}).toLongLong());
    fillGrid(id, false);
    m_loadedSource = id;
    if (!msflex->hasDataRows())
        msgStop(QStringLiteral("Details Not found.."), title());
}

// "Qty.To Stock" becomes the accepted quantity when either quantity changes; it may
// then be typed over. Accepted plus rejected stays within what was returned and,
// where the source booked a provisional lot for the note to issue from, within what
// the source store holds. A source saved while its stock was not linked booked no
// lot and the note issues nothing (the destination still gets the accepted goods),
// so the store's stock limits nothing there: only what was received does.
void SourceCreditNoteScreen::onCellChanged(int row, int col)
{
    if (m_adjusting || (col != ColAccp && col != ColRej))
        return;
    const qint64 item = lines().itemIdOf(row);
    m_adjusting = true;
    proposeToStock(row);
    m_adjusting = false;
    if (item > 0 && !isNewState() && cmdModify->isEnabled() && !msflex->cellLimitMark(row, ColStk)) {
        Decimal stk = storeStock(item);
        if (linesStoreId() == m_receivingStore)
            stk += m_drawn.value(int(msflex->decimalAt(row, ColSl).toDouble()));
        msflex->setTextMatrix(row, ColStk, limitText(stk));
        msflex->setCellLimitMark(row, ColStk, true);
    }
    const Decimal accp = msflex->decimalAt(row, ColAccp);
    const Decimal rej = msflex->decimalAt(row, ColRej);
    for (int limitCol : {int(ColStk), int(ColRecd)}) {
        if (limitCol == ColStk && !m_source.provisionalLot)
            continue;
        const Decimal limit = msflex->decimalAt(row, limitCol);
        if (accp + rej <= limit)
            continue;
        m_adjusting = true;
        msgStop(QStringLiteral("(Accepted Qty + Rejected Qty) should not be greater than ") + msflex->TextMatrix(row, limitCol), title());
        int target = ColRej;
        if (limit < accp) {
            msflex->setTextMatrix(row, ColAccp, limit.toPlainString());
            msflex->setTextMatrix(row, ColRej, QStringLiteral("0"));
            proposeToStock(row);
            target = ColAccp;
        } else {
            msflex->setTextMatrix(row, ColRej, (limit - accp).toPlainString());
        }
        lines().placeEditor(row, target);
        m_adjusting = false;
        break;
    }
}

void SourceCreditNoteScreen::onNewDocument()
{
    txtId->setText(QString::number(proposedNumber()));
    m_loadedSource = 0;
    lblPurchGRNDetail->clear();
    m_receivingStore = 0;
    m_drawn.clear();
    selectStore(cmbSourceStore, 0);
    lines().clearLines();
    sourceBox->setFocus();
}

void SourceCreditNoteScreen::showDocument(const Recordset& row)
{
    const SourceCreditNoteKind& k = *m_d.kind;
    const int id = row.value(QLatin1String(k.sourceKey)).toInt();
    txtId->setText(QString::number(row.value(QLatin1String(k.numberColumn)).toInt()));
    const QDateTime when = stock::storedDateTime(row.value(QLatin1String(k.dateColumn)));
    noteDate->setMaximumDateTime(std::max(when, noteDate->maximumDateTime()));
    noteDate->setDateTime(when);
    sourceBox->setEditText(QString::number(id));
    sourceBox->setEnabled(false);  // a saved note stays with its source
    lblPurchGRNDetail->setText(sourceDetail(id));
    txtRemAny->setText(row.value(QStringLiteral("RemAny")).toString().trimmed());
    txtPrepared->setText(row.value(QStringLiteral("PrepBy")).toString().trimmed());
    selectCostCentre(cmbCostCntr, row.value(QStringLiteral("CostCntrId")).toLongLong());
    m_receivingStore = row.value(QStringLiteral("tmpStoreId")).toInt();
    selectStore(cmbSourceStore, m_receivingStore);
    selectStore(cmbDestStore, row.value(QStringLiteral("StoreId")).toLongLong());
    fillGrid(id, true);
}

bool SourceCreditNoteScreen::linesEditable()
{
    if (isNewState()) {
        if (msflex->hasDataRows())
            return true;
        msgStop(m_d.chooseSourceText, title());
        if (sourceBox->isEnabled())
            sourceBox->setFocus();
        return false;
    }
    return !refuse(m_d.gridAction, true);
}

bool SourceCreditNoteScreen::refuse(const QString& action, bool grid)
{
    QString refusal = notes().changeRefusal(shownKey(), action);
    if (refusal.isEmpty())
        return false;
    // A click on the grid words the drawn destination lot as an issue after the note.
    if (grid && !m_d.gridDrawnText.isEmpty() && refusal.endsWith(QLatin1String("from this Store Credit Note")))
        refusal = m_d.gridDrawnText;
    lines().hideEditors();
    msgStop(refusal, title());
    return true;
}

bool SourceCreditNoteScreen::refuseModify() { return refuse(QStringLiteral("Modification")); }

bool SourceCreditNoteScreen::refuseDelete() { return refuse(QStringLiteral("Deletion")); }

bool SourceCreditNoteScreen::validateDocument()
{
    const QString t = title();
    const int id = sourceId();
    // The source whose lines are shown goes to the save, which names it when another
    // workstation deleted it meanwhile; a number only typed must name a source.
    const bool loaded = isNewState() && id > 0 && id == m_loadedSource;
    if (!loaded && (id <= 0 || !prod().chk_rec_exst(sourceSql(QStringLiteral("SELECT 1 FROM {src} WHERE {key} = ?")), {id}))) {
        msgStop(m_d.invalidSourceText, t);
        if (sourceBox->isEnabled())
            sourceBox->setFocus();
        return false;
    }
    // A new note is for the source whose lines the grid shows: a number typed over it
    // afterwards and never loaded names a source whose lines the clerk has not seen.
    if (isNewState() && id != m_loadedSource) {
        msgStop(m_d.chooseSourceText, t);
        if (sourceBox->isEnabled())
            sourceBox->setFocus();
        return false;
    }
    if (cmbSourceStore->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a Store from which the Stock is to be Reduced"), t);
        return false;
    }
    if (cmbDestStore->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a Store to which the stock is to be Added"), t);
        cmbDestStore->setFocus();
        return false;
    }
    if (cmbSourceStore->currentText().trimmed().compare(cmbDestStore->currentText().trimmed(), Qt::CaseInsensitive) == 0) {
        msgStop(QStringLiteral("Both Stores should not be the same ... "), t);
        cmbDestStore->setFocus();
        return false;
    }
    if (m_d.checkDuplicates && msflex->hasDataRows() && !msf_check_valid_itm(msflex, ColCode, QStringLiteral("Part No./ Items")))
        return false;
    if (!msflex->hasDataRows()) {
        msgInfo(QStringLiteral("Please Enter the ItemName/Item details by clicking the grid heading..."), t);
        return false;
    }
    if (!msflex->checkNumbers(t))
        return false;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        if ((msflex->decimalAt(r, ColAccp) + msflex->decimalAt(r, ColRej)).isZero()) {
            msgInfo(QStringLiteral("Both Accepted Qty and Rejected Qty should not be Zero... "), t);
            lines().placeEditor(r, ColAccp);
            return false;
        }
    return true;
}

std::unique_ptr<DocumentWrite> SourceCreditNoteScreen::makeWrite() { return nullptr; }  // writeDocument / removeDocument write

DocOutcome SourceCreditNoteScreen::writeDocument(bool adding, int key)
{
    SourceCreditNoteData d;
    d.sourceId = isNewState() ? m_loadedSource : sourceId();  // the source whose lines are shown
    d.date = noteDate->dateTime();
    d.destStoreId = storeIdOf(cmbDestStore);
    d.destStoreName = cmbDestStore->currentText().trimmed();
    d.costCentreId = costCentreIdOf(cmbCostCntr);
    d.costCentreName = cmbCostCntr->currentText().trimmed();
    d.prepBy = txtPrepared->text();
    d.remark = txtRemAny->text();
    // Each line names the source line as the grid shows it: its item and the
    // quantity received; the save refuses when the source no longer holds them.
    d.party = m_source.party;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const NoteSourceLine shown = m_source.lines.value(r - msflex->firstDataRow());
        d.lines.append({parseNumber(msflex->TextMatrix(r, ColSl)).toDouble(), msflex->decimalAt(r, ColAccp).qty(),
                        msflex->decimalAt(r, ColRej).qty(), msflex->TextMatrix(r, ColRem), msflex->decimalAt(r, ColToStock).qty(),
                        shown.itemId, shown.received});
    }
    return saveNote(d, adding, key);
}

void SourceCreditNoteScreen::tellRefusal(const DocOutcome& refusal)
{
    if (refusal.field == QLatin1String("source") && isNewState()) {
        // The source was deleted, or took a note or an invoice, meanwhile: the sources
        // still free are listed again, and the clerk chooses one.
        msgStop(refusal.text, title());
        load_combo1(prod(), sourceBox, sourceListSql());
        sourceBox->setCurrentIndex(-1);
        sourceBox->setEditText(QString());
        m_loadedSource = 0;
        lblPurchGRNDetail->clear();
        lines().clearLines();
        if (sourceBox->isEnabled())
            sourceBox->setFocus();
        return;
    }
    if (!sourceLinesChanged(refusal)) {
        DocumentScreen::tellRefusal(refusal);
        return;
    }
    msgStop(refusal.text, title());
    showLinesAgain();
}

void SourceCreditNoteScreen::showLinesAgain()
{
    const sourcegrid::Columns cols{-1, ColSl, ColRecd, {ColAccp, ColRej, ColRem, ColToStock}};
    const sourcegrid::ItemOf itemOf = [this](int row) { return m_source.lines.value(row - msflex->firstDataRow()).itemId; };
    const sourcegrid::TypedLines before = sourcegrid::typedLines(*msflex, cols, itemOf);
    const int id = sourceId();
    if (isNewState())
        showSourceDetail(id);
    else
        lblPurchGRNDetail->setText(sourceDetail(id));
    fillGrid(id, !isNewState());
    m_adjusting = true;
    const int changed = sourcegrid::keepTyped(*msflex, cols, itemOf, before);
    m_adjusting = false;
    if (changed >= 0)
        lines().placeEditor(changed, ColAccp);
}

DocOutcome SourceCreditNoteScreen::removeDocument(int key) { return removeNote(key); }

QString SourceCreditNoteScreen::grnDetail(const QString& sql, int sourceId, const QString& partyCaption, const QString& dcDateFormat)
{
    QSqlQuery q(prod().dbconnection);
    q.prepare(sql);
    q.addBindValue(sourceId);
    if (!q.exec() || !q.next())
        return QString();
    return QStringLiteral("GRN Date: ") + stock::storedDateTime(q.value(0)).toString(QStringLiteral("dd/MM/yyyy hh:mm AP"))
           + QStringLiteral("\n") + partyCaption + QStringLiteral(": ") + q.value(1).toString().trimmed() + QStringLiteral("\n DC No.: ")
           + q.value(2).toString().trimmed() + QStringLiteral("\n DC Date: ") + stock::storedDateTime(q.value(3)).toString(dcDateFormat);
}

int SourceCreditNoteScreen::proposedNumber() { return notes().proposedNumber(); }

QString SourceCreditNoteScreen::notCreditableText(int sourceId) { return notes().notCreditableText(sourceId); }

DocOutcome SourceCreditNoteScreen::saveNote(const SourceCreditNoteData& data, bool adding, int key)
{
    return notes().save(data, adding, key);
}

DocOutcome SourceCreditNoteScreen::removeNote(int key) { return notes().remove(key); }

void SourceCreditNoteScreen::proposeToStock(int row)
{
    msflex->setTextMatrix(row, ColToStock, msflex->decimalAt(row, ColAccp).qty().toPlainString());
}

int SourceCreditNoteScreen::findDocument(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return 0;
    return prod().Retrieve_Id(sourceSql(QStringLiteral("SELECT {no} FROM {src} WHERE {no} = ?")), {n}).toInt();
}

} // namespace velto
