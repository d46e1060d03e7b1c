/*
 * Runs one entry form for several kinds of offer document; OfferScreenConfig supplies the labels,
 * texts, party SQL and kind. The constructor builds the controls, hands grid and item list to
 * OfferLines and connects the signals; onLoad() then fills the lists and shows the last stored
 * document. document() gathers the controls into an OfferDoc for checking, saving and printing,
 * and showDocument() spreads a stored one back over them. m_newEntry marks an unsaved entry and
 * m_shownId the saved document on screen, 0 for none. m_shownId must be right before
 * setBrowseState() or applyRights() runs, since Modify and Delete depend on it.
 */
#include "documents/screens/offerscreen.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "documents/offerprint.h"
#include "documents/screens/offerlines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velto {

using namespace offer;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button takes Enter for itself; here Enter moves between fields.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QLabel* label(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

QDateEdit* dateBox(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

OfferScreen::OfferScreen(const OfferScreenConfig& config, QWidget* parent)
    : ScreenBase(config.formName, config.rightsColumn, parent), m_config(config)
{
    setHelpPage(config.helpPage);
    setWindowTitle(config.title);
    // The order matters: OfferLines takes pointers to the grid and the item list, so the controls
    // come first, and connectHandlers() connects a signal of m_lines, so it comes last.
    buildControls();
    // The functions ask the screen at each call, so the lines see the party and entry state of
    // that moment. OfferLines keeps the kind by reference, so what m_config.kind points to must
    // live as long as the screen.
    m_lines = new OfferLines(
        msflex, lstItemCode, *m_config.kind, [this] { return book(); }, [this] { return partyId(); },
        [this] { return m_newEntry; }, this);
    m_lines->setup();
    connectHandlers();
}

OfferScreen::~OfferScreen() = default;

// A new OfferBook is made for each call over the present connection; no book is kept between
// calls.
OfferBook OfferScreen::book() { return OfferBook(*m_config.kind, prod().dbconnection); }

QLineEdit* OfferScreen::txtEdit() const { return msflex->editor(); }

// ---- controls ----------------------------------------------------------------------------

void OfferScreen::buildControls()
{
    fraMain = new QGroupBox(m_config.frameCaption, this);
    fraMain->setObjectName(QStringLiteral("fraMain"));

    auto* party = new QGroupBox(m_config.partyFrame, fraMain);
    cmbCust = new QComboBox(party);
    cmbCust->setObjectName(QStringLiteral("cmbCust"));
    cmbCust->setMinimumWidth(300);
    widthFromLayout(cmbCust);
    cmbKindAttn = new QComboBox(party);
    cmbKindAttn->setObjectName(QStringLiteral("cmbKindAttn"));
    cmbKindAttn->setEditable(true);
    cmbKindAttn->setInsertPolicy(QComboBox::NoInsert);
    cmbKindAttn->lineEdit()->setMaxLength(250);
    auto* partyGrid = new QGridLayout(party);
    partyGrid->addWidget(label(party, m_config.partyLabel), 0, 0);
    partyGrid->addWidget(cmbCust, 0, 1);
    partyGrid->addWidget(label(party, QStringLiteral(" * Kind Attn")), 1, 0);
    partyGrid->addWidget(cmbKindAttn, 1, 1);
    // rtbAddr exists only where the configuration labels it, so code that uses it tests the
    // pointer first.
    if (!m_config.addressLabel.isEmpty()) {
        rtbAddr = new QTextEdit(party);
        rtbAddr->setObjectName(QStringLiteral("rtbAddr"));
        rtbAddr->setReadOnly(true);
        rtbAddr->setAcceptRichText(false);
        rtbAddr->setFixedHeight(64);
        partyGrid->addWidget(label(party, m_config.addressLabel), 2, 0, Qt::AlignTop);
        partyGrid->addWidget(rtbAddr, 2, 1);
    }

    // For display: document() takes the id from m_shownId, but correspondenceKey() reads this
    // text.
    txtId = box(fraMain, "txtId");
    txtId->setEnabled(false);
    txtId->setMaximumWidth(80);
    txtPrefix = box(fraMain, "txtPrefix");
    txtPrefix->setReadOnly(true);
    txtPrefix->setFocusPolicy(Qt::NoFocus);
    keepAcrossNew({txtPrefix});  // the book's prefix, read when the screen opens
    txtQuoteNo = box(fraMain, "txtQuoteNo");
    txtQuoteNo->setMaxLength(50);
    dtpQuoteDate = dateBox(fraMain, "dtpQuoteDate");
    txtRefEnqNo = box(fraMain, "txtRefEnqNo");
    txtRefEnqNo->setMaxLength(50);
    dtpRefEnqDate = dateBox(fraMain, "dtpRefEnqDate");
    frmMfgLab = new QGroupBox(fraMain);
    frmMfgLab->setObjectName(QStringLiteral("frmMfgLab"));
    optMfg = new QRadioButton(QStringLiteral("Manufacturing"), frmMfgLab);
    optMfg->setObjectName(QStringLiteral("optMfg"));
    OptLab = new QRadioButton(QStringLiteral("Labour work"), frmMfgLab);
    OptLab->setObjectName(QStringLiteral("OptLab"));
    auto* kinds = new QHBoxLayout(frmMfgLab);
    kinds->setContentsMargins(6, 2, 6, 2);
    kinds->addWidget(optMfg);
    kinds->addWidget(OptLab);
    txtRem = box(fraMain, "txtRem");
    txtRem->setMaxLength(250);

    auto* head = new QGridLayout;
    // The row is counted rather than fixed, so that the remarks move up when the test certificate
    // row is absent.
    int row = 0;
    head->addWidget(label(fraMain, m_config.idLabel), row, 0);
    head->addWidget(txtId, row, 1, Qt::AlignLeft);
    ++row;
    auto* number = new QHBoxLayout;
    number->addWidget(txtPrefix);
    number->addWidget(txtQuoteNo);
    head->addWidget(label(fraMain, m_config.numberLabel), row, 0);
    head->addLayout(number, row, 1);
    head->addWidget(label(fraMain, m_config.dateLabel), row, 2);
    head->addWidget(dtpQuoteDate, row, 3);
    ++row;
    head->addWidget(label(fraMain, QStringLiteral("* Ref. Enquiry. No.")), row, 0);
    head->addWidget(txtRefEnqNo, row, 1);
    head->addWidget(dtpRefEnqDate, row, 3);
    ++row;
    head->addWidget(frmMfgLab, row, 0, 1, 2);
    ++row;
    // Without a label there is no box, and document() then reports testCert as false.
    if (!m_config.testCertLabel.isEmpty()) {
        chkTestCert = new QCheckBox(m_config.testCertLabel, fraMain);
        chkTestCert->setObjectName(QStringLiteral("chkTestCert"));
        head->addWidget(chkTestCert, row, 0, 1, 4);
        ++row;
    }
    head->addWidget(label(fraMain, QStringLiteral("* Remarks")), row, 0);
    head->addWidget(txtRem, row, 1, 1, 3);
    ++row;
    head->addWidget(label(fraMain, QStringLiteral("(For internal use)")), row, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(party, 5);
    top->addLayout(head, 4);

    msflex = new FlexGrid(fraMain);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setMinimumHeight(200);
    // The list belongs to the screen and to no layout, so it can lie over the controls in the
    // frame; OfferLines gives it to the code column as its pick list.
    lstItemCode = new QListWidget(this);
    lstItemCode->setObjectName(QStringLiteral("lstItemCode"));
    lstItemCode->setToolTip(QStringLiteral("Double Click to Select a Item/Component"));
    lstItemCode->setContextMenuPolicy(Qt::CustomContextMenu);
    lstItemCode->hide();
    auto* f5 = label(fraMain, QStringLiteral("Press  F5 Key  ---> Item Master"));
    f5->setStyleSheet(QStringLiteral("color: #1a4fa0;"));

    rtbTerms = new QTextEdit(fraMain);
    rtbTerms->setObjectName(QStringLiteral("rtbTerms"));
    rtbTerms->setTabChangesFocus(true);  // Tab goes on to the next box, never typed
    rtbTerms->setAcceptRichText(false);
    rtbTerms->setFixedHeight(96);
    txtTotVal = box(fraMain, "txtTotVal");
    txtTotVal->setAlignment(Qt::AlignRight);
    txtTotVal->setMaximumWidth(160);
    keepFigureWhole(txtTotVal, Figure::Amount);
    KeyFilterOptions numbers;
    numbers.enterMovesFocus = false;  // Enter goes to the remarks
    DecimalKeyFilter::install(txtTotVal, numbers);
    auto* body = new QVBoxLayout;
    body->addWidget(label(fraMain, m_config.bodyLabel));
    body->addWidget(rtbTerms);
    auto* total = new QGridLayout;
    total->addWidget(label(fraMain, m_config.totalLabel), 0, 0);
    total->addWidget(label(fraMain, QStringLiteral("(In  Rs)")), 0, 1);
    total->addWidget(txtTotVal, 1, 0, 1, 2);
    auto* hint = label(fraMain, m_config.totalHint);
    hint->setWordWrap(true);
    hint->setMaximumWidth(220);
    total->addWidget(hint, 2, 0, 1, 2);
    total->setRowStretch(3, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(body, 3);
    bottom->addLayout(total, 1);

    cmdMoveFirst = button(fraMain, "cmdMoveFirst", QStringLiteral("|<<"));
    cmdMovePrevious = button(fraMain, "cmdMovePrevious", QStringLiteral("<<"));
    cmdMoveNext = button(fraMain, "cmdMoveNext", QStringLiteral(">>"));
    cmdMoveLast = button(fraMain, "cmdMoveLast", QStringLiteral(">>|"));
    lblGO = ClickableLabel::link(fraMain, "lblGO", m_config.searchLabel);
    txtGO = box(fraMain, "txtGO");
    txtGO->setMaximumWidth(140);
    auto* browse = new QHBoxLayout;
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast}) {
        b->setMaximumWidth(48);
        browse->addWidget(b);
    }
    browse->addSpacing(16);
    browse->addWidget(lblGO);
    browse->addWidget(txtGO);
    browse->addStretch();
    browse->addWidget(searchReportLabel());
    browse->addSpacing(16);
    browse->addWidget(label(fraMain, QStringLiteral("*   Optional Fields")));

    cmdNew = button(fraMain, "cmdNew", QStringLiteral("&New"));
    cmdSave = button(fraMain, "cmdSave", QStringLiteral("&Save"));
    cmdModify = button(fraMain, "cmdModify", QStringLiteral("&Modify"));
    cmdDelete = button(fraMain, "cmdDelete", QStringLiteral("&Delete"));
    cmdPrint = button(fraMain, "cmdPrint", QStringLiteral("&Printer"));
    cmdExit = button(fraMain, "cmdExit", QStringLiteral("&Close"));
    auto* commands = new QHBoxLayout;
    // The correspondence link, which a shown offer brings, stands where the command
    // row has room: the browse row above is full.
    commands->addWidget(correspondenceLabel());
    commands->addStretch();
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete, cmdPrint, cmdExit})
        commands->addWidget(b);

    auto* frame = new QVBoxLayout(fraMain);
    frame->addLayout(top);
    // Only the grid has a stretch factor here, so it takes the height gained when the window
    // grows.
    frame->addWidget(msflex, 1);
    frame->addWidget(f5);
    frame->addLayout(bottom);
    frame->addLayout(browse);
    frame->addLayout(commands);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraMain);
    resize(1040, 700);
}

void OfferScreen::connectHandlers()
{
    connect(cmdNew, &QPushButton::clicked, this, &OfferScreen::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &OfferScreen::cmdSave_Click);
    connect(cmdModify, &QPushButton::clicked, this, &OfferScreen::cmdModify_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &OfferScreen::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &OfferScreen::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ScreenBase::closeScreen);
    connect(cmdMoveFirst, &QPushButton::clicked, this, &OfferScreen::cmdMoveFirst_Click);
    connect(cmdMovePrevious, &QPushButton::clicked, this, &OfferScreen::cmdMovePrevious_Click);
    connect(cmdMoveNext, &QPushButton::clicked, this, &OfferScreen::cmdMoveNext_Click);
    connect(cmdMoveLast, &QPushButton::clicked, this, &OfferScreen::cmdMoveLast_Click);
    // activated comes from a choice by the user, not from setCurrentIndex(), so showing a stored
    // document does not replace its terms with the party's last ones.
    connect(cmbCust, &QComboBox::activated, this, [this] { cmbCust_Click(); });
    connect(lblGO, &ClickableLabel::clicked, this, &OfferScreen::lblGO_Click);
    connect(m_lines, &OfferLines::leftGrid, this, &OfferScreen::txtTotVal_DblClick);
    connect(lstItemCode, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The list may cover other controls: it can be brought in front or sent behind.
        QMenu menu(this);
        menu.addAction(QStringLiteral("&Bring to Front"), lstItemCode, &QWidget::raise);
        menu.addAction(QStringLiteral("&Send to Back"), lstItemCode, &QWidget::lower);
        menu.exec(lstItemCode->mapToGlobal(at));
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!isLoaded() || !now)
            return;
        // The header fields close the grid's editor and list when they take the focus.
        for (QWidget* w : {static_cast<QWidget*>(cmbCust), static_cast<QWidget*>(txtQuoteNo),
                           static_cast<QWidget*>(dtpQuoteDate), static_cast<QWidget*>(txtRefEnqNo),
                           static_cast<QWidget*>(dtpRefEnqDate), static_cast<QWidget*>(txtRem)})
            if (now == w || w->isAncestorOf(now))
                hideEditors();
        // After F5 the item list is read again once the screen is used.
        if (m_reloadItems && (now == this || isAncestorOf(now)) && now != lstItemCode) {
            m_reloadItems = false;
            defer_list(lstItemCode, [this] { load_list(prod(), lstItemCode, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode")); });
        }
    });
    // Only the widgets listed here reach eventFilter() through this call, so a field added to its
    // Enter chain must be listed too.
    for (QWidget* w : {static_cast<QWidget*>(cmbCust), static_cast<QWidget*>(txtQuoteNo),
                       static_cast<QWidget*>(dtpQuoteDate), static_cast<QWidget*>(txtRefEnqNo),
                       static_cast<QWidget*>(dtpRefEnqDate), static_cast<QWidget*>(txtRem),
                       static_cast<QWidget*>(txtTotVal), static_cast<QWidget*>(txtGO)})
        w->installEventFilter(this);
}

// ---- values ---------------------------------------------------------------------------------

int OfferScreen::shownId() const { return m_shownId; }

// A new entry's id is only a proposal: its files wait under no key until it is saved.
QString OfferScreen::correspondenceKey() const { return m_newEntry ? QString() : txtId->text().trimmed(); }

int OfferScreen::partyId() const
{
    return cmbCust->currentIndex() < 0 ? 0 : itemData(cmbCust, cmbCust->currentIndex());
}

OfferDoc OfferScreen::document() const
{
    OfferDoc d;
    // A new entry goes out with id 0, even though txtId may show a proposed one.
    d.id = m_newEntry ? 0 : m_shownId;
    d.partyId = partyId();
    d.partyName = cmbCust->currentText();
    d.kindAttn = cmbKindAttn->currentText();
    d.prefix = txtPrefix->text();
    d.number = txtQuoteNo->text();
    d.date = dtpQuoteDate->date();
    d.refNo = txtRefEnqNo->text();
    d.refDate = dtpRefEnqDate->date();
    d.mfg = optMfg->isChecked();
    d.testCert = chkTestCert && chkTestCert->isChecked();
    d.remark = txtRem->text();
    d.body = rtbTerms->toPlainText();
    // The total is taken as text from its box; Save and Modify recompute it from the lines just
    // before, so a figure typed there reaches only a print.
    d.total = txtTotVal->text();
    d.lines = m_lines->lines();
    return d;
}

// ---- opening ----------------------------------------------------------------------------------

void OfferScreen::onLoad()
{
    txtPrefix->setText(book().prefix());
    // The box is as wide as its text plus 16 pixels, but at least 40: a prefix 70 wide gives 86,
    // one 10 wide gives 40.
    txtPrefix->setFixedWidth(std::max(40, txtPrefix->fontMetrics().horizontalAdvance(txtPrefix->text()) + 16));
    loadLists();
    msflex->clearData();
    hideEditors();
    dtpQuoteDate->setMaximumDate(Clock::today());
    dtpQuoteDate->setDate(Clock::today());
    dtpRefEnqDate->setDate(Clock::today());
    optMfg->setChecked(true);
    cmdSave->setEnabled(false);
    // Comes last, since with nothing stored it may start a new entry at once, which needs the
    // controls set up above.
    openBrowse();
}

void OfferScreen::loadLists()
{
    m_loading = true;
    // The choice is kept by party id because positions can change when the list is read again; a
    // party no longer in it ends up unselected.
    const int keep = partyId();
    load_combo(prod(), cmbCust, m_config.partyListSql);
    cmbCust->setCurrentIndex(keep > 0 ? Get_ListIndex_From_ItemData(cmbCust, keep) : -1);
    defer_list(lstItemCode, [this] { load_list(prod(), lstItemCode, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode")); });
    m_loading = false;
}

// An empty list without an error text is a good answer, meaning that nothing is stored; only the
// text marks a failure.
bool OfferScreen::readBrowseIds(QList<int>* out, QString* error)
{
    *out = book().browseIds(error);
    return error->isEmpty();
}

void OfferScreen::openBrowse()
{
    QString error;
    if (!m_browse.read(&error))
        errorTail(QStringLiteral("The documents could not be read: ") + error, -1);
    if (m_browse.isEmpty()) {
        showNothingStored();
        return;
    }
    showAt(m_browse.last());
}

// Nothing stored: said, then a new document where the rights allow one.
void OfferScreen::showNothingStored()
{
    msgInfo(QStringLiteral("No records to Display ."), messageBoxTitle());
    if (rightsValue() < rights::ViewNew)
        applyRights();
    else
        cmdNew_Click();
}

// ---- rights and states ----------------------------------------------------------------------------

void OfferScreen::applyRights()
{
    applyRightsToButtons(cmdNew, cmdSave, cmdModify, cmdDelete);
    cmdPrint->setEnabled(rightsValue() >= rights::ViewNew);
    // Without a saved document on screen there is nothing to rewrite or delete.
    if (m_shownId == 0) {
        // Done after the rights, so that no rights value leaves these two enabled without a
        // document.
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
}

// Ends any new entry. The buttons are enabled first and applyRights() then takes away what the
// rights or a missing document forbid, so it has to stay last.
void OfferScreen::setBrowseState()
{
    m_newEntry = false;
    cmdSave->setEnabled(false);
    cmdNew->setEnabled(true);
    cmdModify->setEnabled(true);
    cmdDelete->setEnabled(true);
    // Shown for a saved document on screen, whatever the rights value.
    refreshCorrespondenceLabel(m_shownId != 0);
    applyRights();
}

// Covers the party, number, date and grid; the reference, remarks and terms are not switched here.
// New passes true; a completed Save, and a search that leaves a new entry, pass false.
void OfferScreen::setEntryEnabled(bool enabled)
{
    cmbCust->setEnabled(enabled);
    txtQuoteNo->setEnabled(enabled);
    dtpQuoteDate->setEnabled(enabled);
    msflex->setEditable(enabled);
}

void OfferScreen::hideEditors() { m_lines->hideEditors(); }

// Kind Attn, the terms and the test certificate box are left alone: cmdNew_Click() empties Kind
// Attn itself. m_loading is up meanwhile, so cmbCust_Click() would do nothing.
void OfferScreen::clearFields()
{
    m_loading = true;
    txtId->clear();
    cmbCust->setCurrentIndex(-1);
    txtQuoteNo->clear();
    txtRefEnqNo->clear();
    if (rtbAddr)
        rtbAddr->clear();
    txtRem->clear();
    txtTotVal->clear();
    dtpQuoteDate->setDate(Clock::today());
    dtpRefEnqDate->setDate(Clock::today());
    optMfg->setChecked(true);
    msflex->clearData();
    hideEditors();
    m_loading = false;
}

// ---- showing -----------------------------------------------------------------------------------------

void OfferScreen::selectParty(int id, const QString& name)
{
    // Looked up by id, not by name; an entry is added only for an id above 0, so a document
    // without a party puts no empty line in the list.
    int i = Get_ListIndex_From_ItemData(cmbCust, id);
    if (i < 0 && id > 0) {
        // A party no longer offered (made inactive) still shows on its documents.
        cmbCust->addItem(name, id);
        i = cmbCust->count() - 1;
    }
    cmbCust->setCurrentIndex(i);
}

// Fills the fields but leaves the buttons and the correspondence link alone; each caller follows
// with setBrowseState() for those.
void OfferScreen::showDocument(int id)
{
    OfferDoc d;
    QString error;
    // The document is read in full before a control is touched, so a failed read leaves the
    // previous one on screen with its m_shownId.
    if (!book().load(id, &d, &error)) {
        errorTail(QStringLiteral("The document could not be read: ") + error, -1);
        return;
    }
    m_loading = true;
    m_newEntry = false;
    m_shownId = d.id;
    txtId->setText(QString::number(d.id));
    selectParty(d.partyId, d.partyName);
    cmbKindAttn->setEditText(d.kindAttn);
    txtQuoteNo->setText(d.number);
    // A stored date after the box's maximum shows as that maximum, so with a limit of 10 March a
    // document of 12 March shows 10 March. An invalid date shows as today.
    dtpQuoteDate->setDate(d.date.isValid() ? std::min(d.date, dtpQuoteDate->maximumDate()) : Clock::today());
    txtRefEnqNo->setText(d.refNo);
    dtpRefEnqDate->setDate(d.refDate.isValid() ? d.refDate : Clock::today());
    // Needs selectParty() done before it, because the address is looked up by the party selected
    // in the box.
    showPartyAddress();
    txtRem->setText(d.remark);
    (d.mfg ? optMfg : OptLab)->setChecked(true);
    if (chkTestCert)
        chkTestCert->setChecked(d.testCert);
    rtbTerms->setPlainText(d.body);
    txtTotVal->setText(d.total);
    m_lines->setLines(d.lines);
    hideEditors();
    m_loading = false;
    if (d.lines.isEmpty())
        msgStop(QStringLiteral("Details Not found ."), messageBoxTitle());
}

void OfferScreen::showPartyAddress()
{
    if (!rtbAddr)
        return;
    rtbAddr->clear();
    if (partyId() > 0)
        rtbAddr->setPlainText(book().partyAddress(partyId()));
}

// Replaces whatever terms are on screen, typed ones included, when the party has an earlier text.
void OfferScreen::loadLastBody()
{
    QString body;
    // A party without earlier documents keeps the text on screen.
    if (partyId() > 0 && book().lastBody(partyId(), &body))
        rtbTerms->setPlainText(body);
}

// The document at a place of the list as last read (-1 or an empty list: none).
void OfferScreen::showAt(int index)
{
    hideEditors();
    // An index outside the list shows no document but still sets the buttons. After the last
    // document is deleted, showAt(0) meets an empty list, and m_shownId 0 then keeps Modify and
    // Delete off.
    if (index >= 0 && index < m_browse.size()) {
        m_browse.standAt(index);
        showDocument(m_browse.at(index));
    }
    setBrowseState();
}

// The browse buttons read the documents again when pressed: another workstation may
// have saved or deleted some since.
void OfferScreen::move(BrowseMove where)
{
    const auto step = m_browse.move(where);
    if (step.failed) {
        prod().reportReadFailure(step.error);  // the document shown stays
        return;
    }
    if (step.index < 0) {
        // Every document deleted at another workstation: none of the one shown stays.
        hideEditors();
        // Zero before showNothingStored(), whose applyRights() decides on Modify and Delete by it.
        m_shownId = 0;
        restoreNewDocumentState();
        clearFields();
        showNothingStored();
        return;
    }
    showAt(step.index);
}

void OfferScreen::cmdMoveFirst_Click() { move(BrowseMove::First); }
void OfferScreen::cmdMovePrevious_Click() { move(BrowseMove::Previous); }
void OfferScreen::cmdMoveNext_Click() { move(BrowseMove::Next); }
void OfferScreen::cmdMoveLast_Click() { move(BrowseMove::Last); }

// ---- the party -----------------------------------------------------------------------------------

void OfferScreen::cmbCust_Click()
{
    if (m_loading || partyId() <= 0)
        return;
    // clear() on an editable combo box empties its text as well, so the typed name is put aside
    // and restored after the new party's names are loaded.
    const QString typed = cmbKindAttn->currentText();
    cmbKindAttn->clear();
    cmbKindAttn->addItems(book().kindAttnList(partyId()));
    cmbKindAttn->setEditText(typed);
    showPartyAddress();
    loadLastBody();
}

// ---- New ---------------------------------------------------------------------------------------

void OfferScreen::cmdNew_Click()
{
    if (rightsValue() < rights::ViewNew)
        return;
    m_newEntry = true;
    m_shownId = 0;
    cmdNew->setEnabled(false);
    cmdModify->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(true);
    restoreNewDocumentState();
    setEntryEnabled(true);
    // Before loadLists(), which would otherwise carry the previous document's party over into the
    // new entry.
    clearFields();
    cmbKindAttn->setEditText(QString());
    loadLists();
    const Proposal p = book().propose(Clock::today());
    if (!p.error.isEmpty())
        errorTail(QStringLiteral("The next number could not be proposed: ") + p.error, -1);
    // Both are proposals: the id that counts is the one save() returns, and an id of 0 shows as an
    // empty box.
    txtId->setText(p.id > 0 ? QString::number(p.id) : QString());
    txtQuoteNo->setText(p.number);
    refreshCorrespondenceLabel(false);
    cmbCust->setFocus();
}

// ---- Save and Modify -----------------------------------------------------------------------------

void OfferScreen::txtTotVal_DblClick() { txtTotVal->setText(moneyText(m_lines->total())); }

// The message comes first, then the focus goes to the refused field, so that closing the message
// does not take it away again.
void OfferScreen::tellRefusal(const Refusal& r)
{
    msgBox(r.text, MsgButtons::Ok, r.information ? MsgIcon::Information : MsgIcon::Critical, messageBoxTitle());
    switch (r.field) {
    case Field::Party:
        loadLists();  // a party deleted meanwhile leaves the list; the others stay chosen
        cmbCust->setFocus();
        break;
    case Field::Number: txtQuoteNo->setFocus(); break;
    case Field::Total: txtTotVal->setFocus(); break;
    case Field::Cell: m_lines->placeEditor(r.line, r.col); break;
    default: break;
    }
}

// what is a past participle that completes the message: "saved" gives a sentence ending in "was
// not saved.", with why on the line below.
void OfferScreen::tellFailure(const QString& what, const QString& why)
{
    errorTail(what + QStringLiteral(": ") + why, -1);
    msgStop(QStringLiteral("The %1 was not %2.\n%3").arg(m_config.documentWord, what, why), messageBoxTitle());
}

// Tells the user about any refusal itself, so callers just stop on false. The fields are validated
// first, and the book is asked about a duplicate number only when they pass.
bool OfferScreen::checkBeforeWrite(const OfferDoc& doc)
{
    const Refusal r = book().validate(doc);
    if (!r.ok()) {
        tellRefusal(r);
        return false;
    }
    bool failed = false;
    // failed is kept apart from the answer, so that a check that did not run is not taken for a
    // free number.
    const bool taken = book().isDuplicate(doc.number, doc.date, doc.id, &failed);
    if (failed) {  // a check that cannot run stops the command
        tellFailure(QStringLiteral("checked"), QStringLiteral("The number could not be checked."));
        return false;
    }
    if (taken) {
        msgStop(m_config.kind->duplicate, messageBoxTitle());
        cmbCust->setFocus();
        return false;
    }
    return true;
}

void OfferScreen::cmdSave_Click()
{
    if (!cmdSave->isEnabled() || rightsValue() < rights::ViewNew)
        return;
    txtTotVal_DblClick();
    if (lockRefuses())
        return;
    msflex->removeTrailingBlankRows();  // a line started by Enter and left empty
    // Read after the blank rows are gone, because lines() takes every row of the grid.
    const OfferDoc doc = document();
    if (!checkBeforeWrite(doc))
        return;
    if (!msgYesNo(QStringLiteral("Are You Sure To Save ?"), messageBoxTitle()))
        return;
    const Outcome o = book().save(doc, true);
    // save() can still refuse what checkBeforeWrite() let through, and the refusal is told in the
    // same way.
    if (o.status == Outcome::Status::Refused) {
        tellRefusal(o.refusal);
        return;
    }
    if (!o.done()) {
        tellFailure(QStringLiteral("saved"), o.error);
        return;
    }
    // The id comes from the save, not from the proposal in txtId, and must be set before
    // setBrowseState(), which reads it.
    m_shownId = o.id;
    setBrowseState();
    msgInfo(QStringLiteral("Record Saved ."), messageBoxTitle());
    loadLists();
    // The list is read again so that it can hold the new id before standOn() looks for it; the
    // following showDocument() then shows what was stored.
    m_browse.read();
    m_browse.standOn(o.id);
    showDocument(o.id);
    setBrowseState();
    setEntryEnabled(false);
}

void OfferScreen::cmdModify_Click()
{
    if (!cmdModify->isEnabled() || rightsValue() < rights::ViewNewModify)
        return;
    txtTotVal_DblClick();
    if (lockRefuses() || m_shownId == 0)
        return;
    msflex->removeTrailingBlankRows();
    const OfferDoc doc = document();
    if (!checkBeforeWrite(doc))
        return;
    if (!msgYesNo(QStringLiteral("Are You Sure To Modify ?"), messageBoxTitle()))
        return;
    // false marks this as a change to an existing document. doc.id carries the shown id, since a
    // new entry has m_shownId 0 and was turned back above.
    const Outcome o = book().save(doc, false);
    if (o.status == Outcome::Status::Refused) {
        tellRefusal(o.refusal);
        return;
    }
    if (!o.done()) {
        tellFailure(QStringLiteral("modified"), o.error);
        return;
    }
    // The document is not read back: the screen keeps the values as entered, and the entry fields
    // are not switched off as they are after Save.
    setBrowseState();
    msgInfo(QStringLiteral("Record Modified."), messageBoxTitle());
    hideEditors();
}

// ---- Delete --------------------------------------------------------------------------------------

void OfferScreen::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || rightsValue() < rights::All)
        return;
    if (lockRefuses() || m_shownId == 0)
        return;
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete"), messageBoxTitle()))
        return;
    const Outcome o = book().remove(m_shownId);
    if (!o.done()) {
        tellFailure(QStringLiteral("deleted"), o.error);
        return;
    }
    // The list is read again and the id dropped before showAt(0), which then shows the first
    // document left or, if there is none, the cleared fields.
    m_browse.read();
    m_shownId = 0;
    clearFields();
    msgInfo(QStringLiteral("Record Deleted Successfully."), messageBoxTitle());
    showAt(0);
}

// ---- search -------------------------------------------------------------------------------------

void OfferScreen::lblGO_Click()
{
    const QString number = txtGO->text().trimmed();
    QString error;
    // An error and an id of 0 are different answers: the first is a search that could not run, the
    // second a number not found. Neither changes the document on screen.
    const int id = book().findByNumber(number, &error);
    if (!error.isEmpty()) {
        errorTail(QStringLiteral("The search could not run: ") + error, -1);
        return;
    }
    if (id == 0) {
        msgStop(m_config.kind->notFound, messageBoxTitle());
        return;
    }
    // Remembered here because showDocument() turns m_newEntry off. Leaving a new entry disables
    // the party, number, date and grid again.
    const bool wasNew = m_newEntry;
    showDocument(id);  // the browse position stays where it was
    if (wasNew)
        setEntryEnabled(false);
    setBrowseState();
}

// ---- print ---------------------------------------------------------------------------------------

void OfferScreen::cmdPrint_Click()
{
    if (!cmdPrint->isEnabled() || rightsValue() < rights::ViewNew)
        return;
    // An enabled Save marks an entry not yet written. Yes goes to Save and ends here, so Print has
    // to be pressed again; No prints the entry as it stands on screen.
    if (cmdSave->isEnabled()) {
        const MsgAnswer a = msgBox(QStringLiteral("Do you want to save changes?"), MsgButtons::YesNo, MsgIcon::None,
                                   messageBoxTitle(), MsgAnswer::Yes);
        if (a == MsgAnswer::Yes) {
            cmdSave_Click();
            return;
        }
    }
    const OfferDoc doc = document();
    PrintContext ctx;
    QString error;
    bool noCompany = false;
    // A missing company row gets its own message; any other failure passes its error text to
    // errorTail() and shows the general printer message.
    if (!readPrintContext(prod().dbconnection, *m_config.kind, doc.partyId, &ctx, &error, &noCompany)) {
        if (noCompany) {
            msgStop(CompanyRowMissingText, messageBoxTitle());
        } else {
            errorTail(QStringLiteral("The print could not read its data: ") + error, -1);
            msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        }
        return;
    }
    if (doc.lines.isEmpty()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    // Override cursors stack, so each path below must restore this one exactly once; the catch
    // branch does it before its message and returns.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    clsExcelPrint xl;
    bool filled = false;
    if (xl.open_workbook(QString::fromLatin1(m_config.kind->printTemplate))) {
        try {
            fillPrint(*xl.ActiveWorkbook(), *m_config.kind, doc, ctx);
            // Reached only when fillPrint() did not throw, so a half-filled workbook does not go
            // to the preview. A workbook that does not open leaves filled false too, and the
            // method ends without a preview.
            filled = true;
        } catch (const print::PrintError& e) {
            errorTail(QStringLiteral("Print: ") + e.message(), -1);
            QGuiApplication::restoreOverrideCursor();
            msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
            return;
        }
    }
    QGuiApplication::restoreOverrideCursor();
    if (filled)
        xl.PrintPreview(this);
}

// ---- keys ----------------------------------------------------------------------------------------

bool OfferScreen::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        // Asks for the user's rights to mnuItem, not for those of this screen. The key counts as
        // handled even when they do not suffice.
        if (rights::value(prod().dbconnection, session().CurrentUserId, QStringLiteral("mnuItem")) > rights::View) {
            // The item list is read again when the screen is next used.
            m_reloadItems = true;
            if (auto& open = handover::itemMasterOpener())
                open(*this, this);
        } else {
            msgInfo(QStringLiteral("You have no rights to add New Items!!! Contact your administrator!!!"), messageBoxTitle());
        }
        return true;
    }
    return ScreenBase::functionKey(key);
}

bool OfferScreen::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && watched == txtTotVal) {
        txtTotVal_DblClick();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return ScreenBase::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (!isEnter(k))
        return ScreenBase::eventFilter(watched, e);
    // Enter moves on through the header, and from the remarks into the grid.
    auto focusIfEnabled = [](QWidget* w) {
        // A disabled target leaves the focus where it is; the Enter is used up all the same.
        if (w->isEnabled())
            w->setFocus();
    };
    if (watched == cmbCust) {
        // The filter takes Enter before the box sees it, so address and terms are loaded here too.
        // The terms may be replaced even if the party did not change.
        if (partyId() > 0) {
            showPartyAddress();
            loadLastBody();
        }
        focusIfEnabled(txtQuoteNo);
        return true;
    }
    if (watched == txtQuoteNo) {
        focusIfEnabled(dtpQuoteDate);
        return true;
    }
    if (watched == dtpQuoteDate) {
        focusIfEnabled(txtRefEnqNo);
        return true;
    }
    if (watched == txtRefEnqNo) {
        focusIfEnabled(dtpRefEnqDate);
        return true;
    }
    if (watched == dtpRefEnqDate) {
        focusIfEnabled(txtRem);
        return true;
    }
    if (watched == txtRem) {
        // With lines present the grid reopens at its current cell, but not above the first line
        // nor left of the code: row 0, column 0 becomes row 1 and ColCode. An empty grid has no
        // line to open, so it gets a click instead.
        if (!msflex->hasDataRows())
            msflex->clickCell(0, ColCode);
        else
            msflex->openCell(std::max(msflex->Row(), msflex->firstDataRow()), std::max(msflex->Col(), int(ColCode)));
        return true;
    }
    if (watched == txtTotVal) {
        txtRem->setFocus();
        return true;
    }
    if (watched == txtGO) {
        lblGO_Click();
        return true;
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
