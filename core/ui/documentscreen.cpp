#include "core/ui/documentscreen.h"

#include "core/platform/transaction.h"

#include "core/platform/appstate.h"
#include "core/platform/keymarks.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "core/ui/itemguide.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/proposedfigure.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {

// Around a write: the wait cursor and, once the write has waited a few seconds for
// another workstation's lock, a line saying so. The line is painted at once, without
// running the event loop, so nothing else can start while the write waits.
class WriteWait {
public:
    explicit WriteWait(QLabel* label) : m_label(label)
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        setLockWaitNotifier([label](int ms) {
            label->setText(ms > 0 ? QStringLiteral("Waiting for another workstation to finish saving (%1 s) ...").arg(ms / 1000)
                                  : QString());
            // The event loop does not run while the write waits: the line takes its
            // room now.
            if (QLayout* l = label->parentWidget() ? label->parentWidget()->layout() : nullptr)
                l->activate();
            label->repaint();
        });
    }
    ~WriteWait()
    {
        setLockWaitNotifier({});
        m_label->clear();
        QGuiApplication::restoreOverrideCursor();
    }
    WriteWait(const WriteWait&) = delete;
    WriteWait& operator=(const WriteWait&) = delete;

private:
    QLabel* m_label;
};

enum Move { First, Last };

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(72);
    return b;
}

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

QString sentence(const QString& reason)
{
    const QString r = reason.trimmed();
    if (r.isEmpty())
        return r;
    return r.left(1).toUpper() + r.mid(1) + (r.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

} // namespace

DocumentScreen::DocumentScreen(const QString& formName, const QString& rightsColumn, QWidget* parent)
    : ScreenBase(formName, rightsColumn, parent)
{
    auto* root = new QVBoxLayout(this);
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("fraDocument"));
    root->addWidget(m_frame);
    auto* body = new QVBoxLayout(m_frame);

    m_header = new QGridLayout;
    m_header->setColumnStretch(1, 3);
    m_header->setColumnStretch(3, 2);
    m_header->setHorizontalSpacing(10);
    body->addLayout(m_header);

    // The row over the lines: the optional fields' note, the guide to the open line's
    // item from the left (as the lines read; what the working area shows of a screen
    // wider than it starts at the left), and the waiting line at the right.
    auto* guideRow = new QHBoxLayout;
    guideRow->setSpacing(24);
    m_optional = new QLabel(QStringLiteral("*   Optional Fields"), m_frame);
    m_optional->setObjectName(QStringLiteral("lblOptional"));
    m_optional->hide();
    guideRow->addWidget(m_optional);
    lblUnitGuide = new ItemGuide(ItemGuide::emptyCaption(), m_frame);
    lblUnitGuide->setObjectName(QStringLiteral("lblUnitGuide"));
    lblUnitGuide->setStyleSheet(QStringLiteral("color: #1a4fa0; font-weight: bold;"));
    lblUnitGuide->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    keepGuideRoom(lblUnitGuide);
    guideRow->addWidget(lblUnitGuide, 1);
    // Says that a save waits for another workstation (empty otherwise): it takes its
    // room only while it says so, out of the guide's end (WriteWait lays the row out
    // again at once), and leaves the guide the row otherwise.
    lblWaiting = new QLabel(m_frame);
    lblWaiting->setObjectName(QStringLiteral("lblWaiting"));
    lblWaiting->setStyleSheet(QStringLiteral("color: #a01a1a; font-weight: bold;"));
    guideRow->addWidget(lblWaiting);
    body->addLayout(guideRow);

    msflex = new FlexGrid(m_frame);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setMinimumHeight(220);
    body->addWidget(msflex, 1);

    m_hintRow = new QHBoxLayout;
    body->addLayout(m_hintRow);
    m_extraRow = new QHBoxLayout;
    body->addLayout(m_extraRow);

    // The pick lists float over the screen under the cell being edited; a right click
    // on one raises the main window's menu that brings it in front of the screen's
    // other controls or sends it behind them.
    lstItemName = new QListWidget(this);
    lstItemName->setObjectName(QStringLiteral("lstItemName"));
    lstItemCode = new QListWidget(this);
    lstItemCode->setObjectName(QStringLiteral("lstItemCode"));
    for (QListWidget* l : {lstItemName, lstItemCode}) {
        l->hide();
        l->resize(260, 170);
        handover::offerZorderMenu(this, l);
    }

    auto* browse = new QHBoxLayout;
    cmdMoveFirst = makeButton(this, "cmdMoveFirst", QStringLiteral("|<<"));
    cmdMovePrevious = makeButton(this, "cmdMovePrevious", QStringLiteral("<<"));
    cmdMoveNext = makeButton(this, "cmdMoveNext", QStringLiteral(">>"));
    cmdMoveLast = makeButton(this, "cmdMoveLast", QStringLiteral(">>|"));
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast}) {
        b->setMinimumWidth(44);
        browse->addWidget(b);
    }
    browse->addSpacing(24);
    lblGO = ClickableLabel::link(this, "lblGO", QString());
    browse->addWidget(lblGO);
    txtGO = new QLineEdit(this);
    txtGO->setObjectName(QStringLiteral("txtGO"));
    txtGO->setMaximumWidth(140);
    keepFiguresInView(txtGO, 8);  // a number with its year ("12 /26-27") in view
    browse->addWidget(txtGO);
    browse->addStretch();
    m_linkRow = browse;
    browse->addWidget(searchReportLabel());
    root->addLayout(browse);

    auto* commands = new QHBoxLayout;
    m_commandRow = commands;
    commands->addStretch();
    cmdNew = makeButton(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = makeButton(this, "cmdSave", QStringLiteral("&Save"));
    cmdModify = makeButton(this, "cmdModify", QStringLiteral("&Modify"));
    cmdDelete = makeButton(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdPrint = makeButton(this, "cmdPrint", QStringLiteral("&Printer"));
    cmdExit = makeButton(this, "cmdExit", QStringLiteral("&Close"));
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete, cmdPrint, cmdExit})
        commands->addWidget(b);
    root->addLayout(commands);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    connect(cmdMoveFirst, &QPushButton::clicked, this, [this] { cmdMoveFirst_Click(); });
    connect(cmdMovePrevious, &QPushButton::clicked, this, [this] { cmdMovePrevious_Click(); });
    connect(cmdMoveNext, &QPushButton::clicked, this, [this] { cmdMoveNext_Click(); });
    connect(cmdMoveLast, &QPushButton::clicked, this, [this] { cmdMoveLast_Click(); });
    connect(lblGO, &ClickableLabel::clicked, this, [this] { lblGO_Click(); });
    txtGO->installEventFilter(this);
}

DocumentScreen::~DocumentScreen() = default;

QString DocumentScreen::title() const { return session().msgtxt; }

// ---- declaration ---------------------------------------------------------------------------

void DocumentScreen::setDeclaration(const DocDecl& decl)
{
    m_decl = decl;
    cmdPrint->setVisible(m_decl.printable);
    // The correspondence link stands left of the command buttons, where their row has
    // room to spare: the row above is full with browsing, the search and the search
    // report's link, and the link would squeeze their texts when a record shows it.
    if (m_decl.correspondence)
        m_commandRow->insertWidget(0, correspondenceLabel());
}

void DocumentScreen::setCaptions(const QString& frame, const QString& searchCaption)
{
    m_frame->setTitle(frame);
    setWindowTitle(frame);
    lblGO->setText(searchCaption);
}

QGroupBox* DocumentScreen::frameHeader(const QString& caption)
{
    auto* body = qobject_cast<QBoxLayout*>(m_frame->layout());
    auto* box = new QGroupBox(caption, m_frame);
    box->setObjectName(QStringLiteral("fraHeads"));
    const int at = body->indexOf(m_header);
    body->removeItem(m_header);
    m_header->setParent(nullptr);
    box->setLayout(m_header);  // the fields move into the frame with their layout
    body->insertWidget(at, box);
    return box;
}

QGroupBox* DocumentScreen::frameSearch(const QString& caption)
{
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QStringLiteral("fraSearch"));
    auto* row = new QHBoxLayout(box);
    const int at = m_linkRow->indexOf(lblGO);
    m_linkRow->removeWidget(lblGO);
    m_linkRow->removeWidget(txtGO);
    row->addWidget(lblGO);
    row->addWidget(txtGO);
    m_linkRow->insertWidget(at, box);
    return box;
}

void DocumentScreen::addHeaderRow(const QString& caption, QWidget* field, int column)
{
    column = column == 0 ? 0 : 1;
    auto* label = new QLabel(caption, m_frame);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (caption.startsWith(QLatin1Char('*')))
        m_optional->show();
    const int row = m_headerRows[column]++;
    m_header->addWidget(label, row, column * 2);
    m_header->addWidget(field, row, column * 2 + 1);
    m_fields.append(field);
    watchFields(this, {field});
}

QLineEdit* DocumentScreen::addIdBox(const QString& objectName, const QString& caption, int column)
{
    idBox = new QLineEdit(m_frame);
    idBox->setObjectName(objectName);
    idBox->setEnabled(false);
    idBox->setMaximumWidth(110);
    addHeaderRow(caption, idBox, column);
    return idBox;
}

QLineEdit* DocumentScreen::addNumberBox(const QString& objectName, const QString& caption, NumberKeys keys, int column)
{
    numberBox = new QLineEdit(m_frame);
    numberBox->setObjectName(objectName);
    numberBox->setMaxLength(keys == NumberKeys::Digits ? 9 : 50);
    numberBox->setMaximumWidth(180);
    if (keys == NumberKeys::Digits) {
        KeyFilterOptions o;
        o.allowPoint = false;
        o.enterMovesFocus = false;
        DecimalKeyFilter::install(numberBox, o);
    }
    addHeaderRow(caption, numberBox, column);
    return numberBox;
}

QDateTimeEdit* DocumentScreen::addDateBox(const QString& objectName, const QString& caption, bool withTime, int column)
{
    dateBox = new QDateTimeEdit(m_frame);
    dateBox->setObjectName(objectName);
    dateBox->setCalendarPopup(true);
    dateBox->setDisplayFormat(withTime ? QStringLiteral("dd/MM/yyyy hh:mm AP") : QStringLiteral("dd/MM/yyyy"));
    dateBox->setMaximumWidth(200);
    addHeaderRow(caption, dateBox, column);
    return dateBox;
}

QComboBox* DocumentScreen::addStoreBox(const QString& objectName, const QString& caption, StoreKind kind, bool linesStore,
                                       bool defaultFromMap, int column)
{
    auto* box = new QComboBox(m_frame);
    box->setObjectName(objectName);
    box->setProperty("storeKind", int(kind));
    box->setMinimumWidth(200);
    m_stores.append(box);
    if (linesStore) {
        m_linesStore = box;
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (m_lines)
                m_lines->clearLines();
            linesStoreChanged();
        });
    }
    if (defaultFromMap)
        m_mapStore = box;
    addHeaderRow(caption, box, column);
    return box;
}

QComboBox* DocumentScreen::addCostCentreBox(const QString& objectName, const QString& caption, int column)
{
    auto* box = new QComboBox(m_frame);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(180);
    m_costCentres.append(box);
    addHeaderRow(caption, box, column);
    return box;
}

QComboBox* DocumentScreen::addChoiceBox(const QString& objectName, const QString& caption, const QString& sql, int column)
{
    auto* box = new QComboBox(m_frame);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(200);
    box->lineEdit()->setMaxLength(100);
    widthFromLayout(box);  // a party or document list of the whole year
    m_choices.append(box);
    m_choiceSql.append(sql);
    addHeaderRow(caption, box, column);
    return box;
}

QLineEdit* DocumentScreen::addTextBox(const QString& objectName, const QString& caption, int maxLength, int column)
{
    auto* box = new QLineEdit(m_frame);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    addHeaderRow(caption, box, column);
    return box;
}

QPlainTextEdit* DocumentScreen::addRemarksBox(const QString& objectName, const QString& caption, int column)
{
    auto* box = new QPlainTextEdit(m_frame);
    box->setObjectName(objectName);
    box->setTabChangesFocus(true);
    box->setMaximumHeight(56);
    addHeaderRow(caption, box, column);
    return box;
}

void DocumentScreen::addField(const QString& caption, QWidget* field, int column)
{
    field->setParent(m_frame);
    addHeaderRow(caption, field, column);
}

QLabel* DocumentScreen::addHint(const QString& objectName, const QString& text)
{
    auto* l = new QLabel(text, m_frame);
    l->setObjectName(objectName);
    l->setStyleSheet(QStringLiteral("color: #8a1c1c;"));
    m_hintRow->addWidget(l);
    return l;
}

void DocumentScreen::setLines(const QString& formatString, const ItemLineColumns& columns)
{
    msflex->setFixedRows(1);
    msflex->setFormatString(formatString);
    msflex->setColFigures({columns.qty, columns.qty2, columns.limit, columns.limit2}, FlexGrid::Figure::Quantity);
    QList<int> text;
    for (int c : {columns.name, columns.code, columns.code2, columns.remarks})
        if (c >= 0)
            text << c;
    msflex->setGivingCols(text, columns.name >= 0 ? columns.name : columns.remarks);
    m_lines = std::make_unique<ItemLineEditor>(msflex, lstItemName, lstItemCode, lblUnitGuide, prod(), columns);
    m_lines->setOwnQuantity([this](qint64 item) { return ownQuantity(item); });
    m_lines->setEditGate([this] { return linesEditable(); });
}

void DocumentScreen::gridClear()
{
    if (m_lines)
        m_lines->clearLines();
    else
        clearOwnGrid();
}

void DocumentScreen::gridHide()
{
    if (m_lines)
        m_lines->hideEditors();
    else
        hideOwnGridEditor();
}

void DocumentScreen::setLineWidths(const QList<int>& widths)
{
    for (int c = 0; c < widths.size(); ++c)
        msflex->setColWidth(c, widths[c]);
}

// ---- state ---------------------------------------------------------------------------------

int DocumentScreen::shownKey() const
{
    if (!idBox || m_new)
        return 0;
    bool ok = false;
    const int key = idBox->text().trimmed().toInt(&ok);
    return ok ? key : 0;
}

QString DocumentScreen::correspondenceKey() const { return m_new || !idBox ? QString() : idBox->text().trimmed(); }

qint64 DocumentScreen::storeIdOf(const QComboBox* box) const
{
    return box && box->currentIndex() >= 0 ? box->currentData().toLongLong() : 0;
}

qint64 DocumentScreen::linesStoreId() const { return storeIdOf(m_linesStore); }

qint64 DocumentScreen::costCentreIdOf(const QComboBox* box) const
{
    if (!box)
        return 0;
    const QString typed = box->currentText().trimmed();
    if (typed.isEmpty())
        return 0;
    const int at = box->findText(typed, Qt::MatchFixedString);
    return at >= 0 ? box->itemData(at).toLongLong() : 0;
}

void DocumentScreen::selectStore(QComboBox* box, qint64 storeId)
{
    box->setCurrentIndex(Get_ListIndex_From_ItemData(box, int(storeId)));
}

void DocumentScreen::selectCostCentre(QComboBox* box, qint64 id)
{
    const int at = id > 0 ? Get_cmbRlist_ListIndex(box, int(id)) : -1;
    box->setCurrentIndex(at);
    if (at < 0)
        box->setEditText(QString());
}

void DocumentScreen::rememberSavedLines(qint64 storeId, const QHash<qint64, Decimal>& quantities)
{
    m_savedStoreId = storeId;
    m_savedQty = quantities;
}

Decimal DocumentScreen::ownQuantity(qint64 itemId) const
{
    if (m_new || shownKey() <= 0 || m_savedStoreId <= 0 || linesStoreId() != m_savedStoreId)
        return Decimal();
    return m_savedQty.value(itemId);
}

void DocumentScreen::setNumberAndDateEnabled(bool on)
{
    if (numberBox)
        numberBox->setEnabled(on);
    if (dateBox)
        dateBox->setEnabled(on);
}

void DocumentScreen::loadCostCentres(bool openOnly)
{
    for (QComboBox* box : m_costCentres) {
        const QString typed = box->currentText();
        load_combo(prod(), box,
                   openOnly ? QStringLiteral("SELECT Id, CostCntr FROM CostCenter WHERE IsClosed = 0 ORDER BY CostCntr")
                            : QStringLiteral("SELECT Id, CostCntr FROM CostCenter ORDER BY CostCntr"));
        box->setCurrentIndex(-1);
        box->setEditText(typed);
    }
}

void DocumentScreen::resetDateMaximum()
{
    if (!dateBox)
        return;
    const QDateTime now = Clock::now();
    dateBox->setMaximumDateTime(now);
}

void DocumentScreen::clearDocument()
{
    if (idBox)
        idBox->clear();
    if (numberBox)
        numberBox->clear();
    for (QWidget* w : m_fields) {
        if (w == idBox || w == numberBox || w == dateBox)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            t->clear();
        else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }
    }
    // A store list is no typed box: emptied as the screen opens with it (New then puts
    // the screen's own store back), never left on the store of the document shown.
    for (QComboBox* c : m_stores)
        if (!c->isEditable())
            c->setCurrentIndex(-1);
    for (int i = 0; i < m_choices.size(); ++i)
        load_combo1(prod(), m_choices[i], m_choiceSql[i]);
    for (QComboBox* c : m_choices) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    gridClear();
    m_savedStoreId = 0;
    m_savedQty.clear();
}

// ---- opening -----------------------------------------------------------------------------

void DocumentScreen::onLoad()
{
    Q_ASSERT(idBox);
    m_new = false;
    for (QComboBox* box : m_stores) {
        const StoreKind kind = StoreKind(box->property("storeKind").toInt());
        const QString where = kind == StoreKind::CanIssue ? QStringLiteral(" WHERE CanIssue = 1")
                              : kind == StoreKind::CanAdd ? QStringLiteral(" WHERE CanAdd = 1")
                                                          : QString();
        const QSignalBlocker quiet(box);
        load_combo(prod(), box, QStringLiteral("SELECT StoreId, StoreName FROM Stores%1 ORDER BY StoreId").arg(where));
        box->setCurrentIndex(-1);
    }
    SetButtonsByRights();
    gridClear();
    if (m_lines)
        m_lines->loadPickLists();
    if (dateBox) {
        resetDateMaximum();
        dateBox->setDateTime(Clock::now());
    }
    clsProd& p = prod();
    const QString where = m_decl.browseWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_decl.browseWhere;
    // The browse set holds the keys only: a busy year has thousands of documents, and
    // each one's row is read when it is shown.
    p.Recordset_Creation(QStringLiteral("SELECT %2 FROM %1%3 ORDER BY %2").arg(m_decl.table, m_decl.keyColumn, where));
    // The choice lists (a party or document list of the whole year) are read once:
    // a new document lists them itself.
    auto loadChoices = [this] {
        for (int i = 0; i < m_choices.size(); ++i)
            load_combo1(prod(), m_choices[i], m_choiceSql[i]);
    };
    if (!p.dbrec.isOpen()) {
        loadChoices();
        errorTail(QStringLiteral("The documents could not be read"), -1);
        return;
    }
    if (p.dbrec.isEmpty()) {
        showNothingStored();
        return;
    }
    loadChoices();
    moveAndShow(Last);
}

// Nothing stored (at the opening, or at a browse press once every document was deleted
// elsewhere): said, then a new document (one the user may not save without the right).
void DocumentScreen::showNothingStored()
{
    if (!m_decl.quietWhenEmptyAtLoad)
        msgInfo(m_decl.messages.noRecords, title());
    newDocument();
}

// ---- rights and buttons ---------------------------------------------------------------------

void DocumentScreen::SetButtonsByRights()
{
    cmdPrint->setEnabled(true);
    const RightsButtons b = rightsButtons(rightsValue());
    if (b.known) {
        cmdNew->setEnabled(b.cmdNew);
        cmdModify->setEnabled(b.cmdModify);
        cmdDelete->setEnabled(b.cmdDelete);
        cmdSave->setEnabled(false);
        if (rightsValue() <= rights::View)
            cmdPrint->setEnabled(false);
    }
    m_new = false;
    // Without a saved document on screen there is nothing to rewrite or delete.
    if (shownKey() <= 0) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    refreshCorrespondenceLabel(cmdModify->isEnabled());
    onButtonsSet();
}

// ---- browse and search -----------------------------------------------------------------------

void DocumentScreen::showCurrent()
{
    Recordset& rs = prod().dbrec;
    if (!rs.isOpen() || rs.isEmpty() || rs.BOF() || rs.atEnd())
        return;
    Recordset row;
    if (!prod().openSet(row, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_decl.table, m_decl.keyColumn),
                        {rs.value(m_decl.keyColumn)})
        || row.isEmpty())
        return;  // deleted on another workstation since the browse set was read
    row.MoveFirst();
    m_new = false;
    gridClear();
    loadCostCentres(false);
    showDocument(row);
}

// The first or last document of the set as this screen has just read it.
void DocumentScreen::moveAndShow(int where)
{
    Recordset& rs = prod().dbrec;
    if (!rs.isOpen() || rs.isEmpty())
        return;
    gridHide();
    if (where == First)
        rs.MoveFirst();
    else
        rs.MoveLast();
    showCurrent();
    SetButtonsByRights();
}

// The browse buttons read the set again when pressed: another workstation may have
// saved or deleted documents since it was read.
void DocumentScreen::browseAndShow(BrowseMove move)
{
    Recordset& rs = prod().dbrec;
    if (!prod().browse(rs, move))
        return;  // a failed read is told; the document shown stays
    if (rs.isEmpty()) {
        showNothingStored();
        return;
    }
    gridHide();
    showCurrent();
    SetButtonsByRights();
}

void DocumentScreen::cmdMoveFirst_Click() { browseAndShow(BrowseMove::First); }
void DocumentScreen::cmdMovePrevious_Click() { browseAndShow(BrowseMove::Previous); }
void DocumentScreen::cmdMoveNext_Click() { browseAndShow(BrowseMove::Next); }
void DocumentScreen::cmdMoveLast_Click() { browseAndShow(BrowseMove::Last); }

bool DocumentScreen::showKey(int key)
{
    clsProd& p = prod();
    p.open_temp_rec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_decl.table, m_decl.keyColumn), {key});
    const bool found = p.tmp_Rec.isOpen() && !p.tmp_Rec.isEmpty();
    if (found) {
        p.tmp_Rec.MoveFirst();
        m_new = false;
        gridClear();
        loadCostCentres(false);
        showDocument(p.tmp_Rec);
    }
    p.close_temp_rec();
    return found;
}

void DocumentScreen::lblGO_Click()
{
    const int key = findDocument(txtGO->text().trimmed());
    if (key < 0)
        return;  // the read failed; the screen has told it
    if (key == 0) {
        msgInfo(m_decl.messages.notFound, title());
        return;
    }
    // The browse position stays where it was.
    if (showKey(key))
        SetButtonsByRights();
}

// ---- New --------------------------------------------------------------------------------------

bool DocumentScreen::cmdNew_Click()
{
    if (!cmdNew->isEnabled() || rightsValue() < rights::ViewNew)
        return false;
    newDocument();
    return true;
}

void DocumentScreen::newDocument()
{
    // Whatever the document shown locked, filled or scrolled: every box and label as
    // a new document has it, for every screen in this one place.
    gridHide();
    restoreNewDocumentState();
    m_new = true;
    cmdNew->setEnabled(false);
    cmdModify->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(true);
    refreshCorrespondenceLabel(false);
    if (rightsValue() < rights::ViewNew) {
        SetButtonsByRights();  // a user without the right to add sees the proposal but cannot save
        m_new = true;
        cmdSave->setEnabled(false);
    }
    setNumberAndDateEnabled(true);
    clearDocument();
    if (m_mapStore) {
        const qint64 store = prod()
                                 .Retrieve_Id(QStringLiteral("SELECT StoreId FROM StoreMAP WHERE frmname = ?"), {formName()})
                                 .toLongLong();
        selectStore(m_mapStore, store);
    }
    loadCostCentres(true);
    if (dateBox) {
        resetDateMaximum();
        dateBox->setDateTime(Clock::now());
    }
    // The id shown is a proposal: the save takes the key inside its transaction.
    const NewKey k = MaxPlusOneKey(prod().dbconnection, m_decl.table, m_decl.keyColumn);
    idBox->setText(k.ok() ? QString::number(k.key) : QString());
    if (m_lines)
        m_lines->loadPickLists();
    onNewDocument();
    if (numberBox && numberBox->isEnabled() && numberBox->isVisibleTo(this)) {
        numberBox->setFocus();
        selectProposal(numberBox);  // the proposed number: what is typed replaces it
        // A screen that opens on a new document is placed in its window after this:
        // the number is selected again as it takes the focus there.
        m_proposalOnArrival = !isVisible();
    }
}

// ---- Save / Modify ---------------------------------------------------------------------------

bool DocumentScreen::cmdSave_Click()
{
    if (!cmdSave->isEnabled() || !m_new || rightsValue() < rights::ViewNew)
        return false;
    return saveNow(true);
}

bool DocumentScreen::cmdModify_Click()
{
    if (!cmdModify->isEnabled() || m_new || rightsValue() < rights::ViewNewModify)
        return false;
    if (lockRefuses())
        return false;
    if (shownKey() <= 0)
        return false;
    if (refuseModify())
        return false;
    return saveNow(false);
}

void DocumentScreen::tellRefusal(const DocOutcome& refusal)
{
    msgStop(refusal.text, title());
    if (refusal.field == QLatin1String("number") && numberBox)
        numberBox->setFocus();
    else if (refusal.line >= 0 && m_lines)
        m_lines->placeEditor(msflex->firstDataRow() + refusal.line, m_lines->columns().qty);
}

bool DocumentScreen::saveNow(bool adding)
{
    if (adding && lockRefuses())
        return false;
    gridHide();
    // A line started by Enter (or Down) and left empty is not a line of the document.
    if (m_lines)
        m_lines->dropEmptyLines();
    if (!validateDocument())
        return false;
    // A document another workstation deleted, perhaps entering it again under its
    // number (under a key of its own: a deleted key is never given again), is told as
    // deleted before the number is checked: its number is then the other document's,
    // not a clash of the one shown. A read that fails leaves it to the write, which
    // checks the row again inside its transaction.
    if (!adding && shownKey() > 0) {
        bool read = false;
        const QVariant row = docsql::scalar(prod().dbconnection,
                                            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_decl.table, m_decl.keyColumn),
                                            {shownKey()}, &read);
        if (read && !row.isValid()) {
            showListAfterDeletionElsewhere(DocOutcome::deletedElsewhere(shownKey()));
            return false;
        }
    }
    if (numberTaken(adding))
        return false;
    if (!msgYesNo(adding ? m_decl.messages.saveQuestion : m_decl.messages.modifyQuestion, title()))
        return false;

    // The write (and its ledger) is done with the connection before anything else runs.
    // Another workstation's save may hold the lock for a moment.
    DocOutcome o;
    {
        const WriteWait wait(lblWaiting);
        o = writeDocument(adding, adding ? 0 : shownKey());
    }
    if (o.gone) {
        showListAfterDeletionElsewhere(o);
        return false;
    }
    if (o.refusedToUser()) {
        tellRefusal(o);
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop((adding ? m_decl.messages.notSaved : m_decl.messages.notModified) + QStringLiteral("\n") + sentence(o.text),
                title());
        return false;
    }
    Recordset& rs = prod().dbrec;
    const int browsePos = rs.position();
    rs.Requery();
    m_new = false;
    if (!adding && m_decl.modifyShowsBrowsePosition && browsePos >= 0 && browsePos < rs.RecordCount()) {
        // The browse set keeps its place: after a search that is not the document found.
        rs.moveTo(browsePos);
        showCurrent();
    } else {
        // The browse set stands on the saved document.
        for (int i = 0; i < rs.RecordCount(); ++i) {
            rs.moveTo(i);
            if (rs.value(m_decl.keyColumn).toInt() == o.key)
                break;
        }
        showKey(o.key);
    }
    SetButtonsByRights();
    if (adding && m_decl.saveLocksNumberAndDate)
        setNumberAndDateEnabled(false);
    if (m_lines)
        m_lines->loadPickLists();
    afterWrite(adding ? Written::Saved : Written::Modified);
    msgInfo(adding ? m_decl.messages.saved : m_decl.messages.modified, title());
    return true;
}

DocOutcome DocumentScreen::writeDocument(bool adding, int key)
{
    std::unique_ptr<DocumentWrite> write = makeWrite();
    return saveDocument(prod().dbconnection, *write, adding, key);
}

DocOutcome DocumentScreen::removeDocument(int key)
{
    std::unique_ptr<DocumentWrite> write = makeWrite();
    return deleteDocument(prod().dbconnection, *write, key);
}

// ---- Delete ------------------------------------------------------------------------------------

bool DocumentScreen::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || m_new || rightsValue() < rights::All)
        return false;
    if (lockRefuses())
        return false;
    const int key = shownKey();
    if (key <= 0)
        return false;
    if (refuseDelete())
        return false;
    if (!msgYesNo(m_decl.messages.deleteQuestion, title()))
        return false;
    DocOutcome o;
    {
        const WriteWait wait(lblWaiting);
        o = removeDocument(key);
    }
    if (o.gone) {
        showListAfterDeletionElsewhere(o);
        return false;
    }
    if (o.refusedToUser()) {
        tellRefusal(o);
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(m_decl.messages.notDeleted + QStringLiteral("\n") + sentence(o.text), title());
        return false;
    }
    Recordset& rs = prod().dbrec;
    rs.Requery();
    clearDocument();
    SetButtonsByRights();
    afterWrite(Written::Deleted);
    msgInfo(m_decl.messages.deleted, title());
    if (!rs.isEmpty()) {
        moveAndShow(First);
    } else if (m_decl.newWhenEmptied) {
        msgInfo(m_decl.messages.noRecords, title());
        newDocument();
    }
    return true;
}

// The document shown was deleted at another workstation: said plainly (it is no
// failure of this workstation), and the browse set read again as it now is.
bool DocumentScreen::refusedAsDeletedElsewhere(int key)
{
    clsProd& p = prod();
    const quint64 failuresBefore = p.failures();
    const bool there =
        p.chk_rec_exst(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_decl.table, m_decl.keyColumn), {key});
    if (there || p.failures() != failuresBefore)
        return false;
    showListAfterDeletionElsewhere(DocOutcome::deletedElsewhere(key));
    return true;
}

void DocumentScreen::showListAfterDeletionElsewhere(const DocOutcome& o)
{
    msgInfo(o.text, title());
    Recordset& rs = prod().dbrec;
    rs.Requery();
    clearDocument();
    SetButtonsByRights();
    if (rs.isOpen() && !rs.isEmpty())
        moveAndShow(Last);
    else
        newDocument();
}

// ---- Print -------------------------------------------------------------------------------------

void DocumentScreen::cmdPrint_Click()
{
    if (!cmdPrint->isEnabled() || !m_decl.printable || rightsValue() <= rights::View)
        return;
    gridHide();
    if (cmdSave->isEnabled()) {
        // A document being entered is saved first, not printed.
        if (msgYesNo(QStringLiteral("Do you want to save changes?"), title())) {
            cmdSave_Click();
            return;
        }
    }
    printDocument();
}

// ---- keys ----------------------------------------------------------------------------------------

void DocumentScreen::enterNext(QWidget* from)
{
    const int at = int(m_fields.indexOf(from));
    for (int i = at + 1; i < m_fields.size(); ++i) {
        QWidget* w = m_fields[i];
        if (w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            return;
        }
    }
    if (m_lines)
        m_lines->enterGrid();
    else
        enterOwnGrid();
}

QWidget* DocumentScreen::firstBox() const
{
    for (QWidget* w : m_fields)
        if (typableNow(this, w))
            return w;
    return firstInputBox(this);
}

void DocumentScreen::onFieldEnter(QWidget* field, std::function<AfterEnter()> action)
{
    m_enterActions.insert(field, std::move(action));
}

DocumentScreen::AfterEnter DocumentScreen::moveTo(QWidget* field)
{
    if (!field->isEnabled() || !field->isVisible())
        return AfterEnter::Next;
    field->setFocus(Qt::TabFocusReason);
    return AfterEnter::Stay;
}

void DocumentScreen::onFieldEntered(QWidget* field, std::function<void()> action)
{
    m_entryActions.insert(field, std::move(action));
}

bool DocumentScreen::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtGO && e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
        lblGO_Click();
        return true;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && m_fields.contains(w)) {
        if (e->type() == QEvent::FocusIn) {
            // A header field taking the focus closes the cell editor.
            gridHide();
            if (w == dateBox)
                resetDateMaximum();
            if (w == numberBox && m_proposalOnArrival) {
                m_proposalOnArrival = false;
                if (m_new)
                    selectProposal(numberBox);
            }
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                if (const auto entered = m_entryActions.value(w)) {
                    // What the arrival writes into the box is a proposal: it is entered
                    // selected, so that what is typed replaces it.
                    auto* line = qobject_cast<QLineEdit*>(w);
                    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
                        line = c->lineEdit();
                    const QString before = line ? line->text() : QString();
                    entered();
                    if (line && line->text() != before && !line->text().isEmpty())
                        selectProposal(line);
                }
        } else if (e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
            if (const auto own = m_enterActions.value(w)) {
                if (own() == AfterEnter::Next)
                    enterNext(w);
                return true;
            }
            if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
                // Enter adds a line; Enter on a text that already ends in one enters the grid.
                QString text = t->toPlainText();
                if (!text.endsWith(QLatin1Char('\n')) || t->textCursor().position() != text.size())
                    return ScreenBase::eventFilter(watched, e);
                while (text.endsWith(QLatin1Char('\n')))
                    text.chop(1);
                t->setPlainText(text);
                if (m_lines)
                    m_lines->enterGrid();
                else
                    enterOwnGrid();
                return true;
            }
            if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable() && c->currentIndex() < 0)
                return true;  // a store must be chosen first
            enterNext(w);
            return true;
        } else if (e->type() == QEvent::FocusOut) {
            if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
                QString text = t->toPlainText();
                if (text.endsWith(QLatin1Char('\n'))) {
                    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
                        text.chop(1);
                    t->setPlainText(text);
                }
            }
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
