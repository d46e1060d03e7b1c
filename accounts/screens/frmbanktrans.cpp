/*
 * Keeps the bank book: deposits, withdrawals and transfers between banks are entered, browsed,
 * changed and deleted here. The screen stands either on a new record (m_new, m_shownId 0) or on a
 * stored one whose id comes from the list m_ids. Save and Modify both go through write(), which
 * checks the boxes, asks the user, builds the record with screenRecord() and hands it to the
 * ledger functions. Afterwards the ids and the cash panel are read again and the last record is
 * shown. Activating the window renews the panel and the bank lists, except on the return from one
 * of the screen's own message boxes.
 */
#include "accounts/screens/frmbanktrans.h"

#include "accounts/screens/cashpanel.h"
#include "accounts/voucher.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/optionaldateedit.h"
#include "core/ui/prodwidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace velto {

using accounts::BankRecord;

namespace {

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <class W>
W* bankNamed(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* bankCaption(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// Selects the entry holding the bank, or none.
void selectBank(QComboBox* box, int bankId)
{
    box->setCurrentIndex(bankId > 0 ? Get_ListIndex_From_ItemData(box, bankId) : -1);
}

// A list holding exactly one bank has it chosen; otherwise nothing is.
void selectOnlyBank(QComboBox* box)
{
    // With one bank in the list index 0 is chosen; with none or with two the index is -1 and the
    // user has to choose.
    box->setCurrentIndex(box->count() == 1 ? 0 : -1);
}

} // namespace

frmBankTrans::frmBankTrans(QWidget* parent) : ScreenBase(QStringLiteral("frmBankTrans"), QStringLiteral("mnuBankTrans"), parent)
{
    setWindowTitle(QStringLiteral("Bank Transactions"));
    buildControls();
}

frmBankTrans::~frmBankTrans() = default;

// Builds the widgets and connects them but reads no data; onLoad() fills them. The two date boxes,
// the bank boxes and the amounts exist before the filters at the end are installed on them.
void frmBankTrans::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* screen = new QGroupBox(QStringLiteral("Bank Transactions"), this);
    outer->addWidget(screen);
    auto* main = new QVBoxLayout(screen);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    // Date and number; the kind.
    auto* top = new QHBoxLayout;
    auto* dateFrame = new QGroupBox(QStringLiteral("Transaction Date"), screen);
    auto* dl = new QHBoxLayout(dateFrame);
    DTPTransDate = bankNamed(new QDateEdit(dateFrame), "DTPTransDate");
    DTPTransDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPTransDate->setCalendarPopup(true);
    lblTransId = bankNamed(new QLabel(dateFrame), "lblTransId");
    lblTransId->setFrameShape(QFrame::StyledPanel);
    lblTransId->setMinimumWidth(60);
    lblTransId->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dl->addWidget(DTPTransDate);
    dl->addWidget(bankCaption(QStringLiteral("Id"), dateFrame));
    dl->addWidget(lblTransId);
    top->addWidget(dateFrame);
    auto* typeFrame = new QGroupBox(QStringLiteral("Select a Type"), screen);
    auto* tl = new QHBoxLayout(typeFrame);
    optDeposit = bankNamed(new QRadioButton(QStringLiteral("Deposit"), typeFrame), "optDeposit");
    optWithDraw = bankNamed(new QRadioButton(QStringLiteral("WithDraw"), typeFrame), "optWithDraw");
    optBankTrans = bankNamed(new QRadioButton(QStringLiteral("Bank Transfer"), typeFrame), "optBankTrans");
    for (QRadioButton* o : {optDeposit, optWithDraw, optBankTrans})
        tl->addWidget(o);
    top->addWidget(typeFrame, 1);
    left->addLayout(top);

    // The two entry frames share one place: only one is shown at a time.
    auto* entry = new QWidget(screen);
    auto* stack = new QStackedLayout(entry);
    stack->setStackingMode(QStackedLayout::StackOne);
    frame_Dept_WithDrawl = bankNamed(new QGroupBox(QStringLiteral("Deposit/WithDraw"), entry), "frame_Dept_WithDrawl");
    auto* dg = new QGridLayout(frame_Dept_WithDrawl);
    cmbBank = bankNamed(new QComboBox(frame_Dept_WithDrawl), "cmbBank");
    cmbBank->setMinimumWidth(220);
    txtAmount = bankNamed(new QLineEdit(frame_Dept_WithDrawl), "txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    txtAmount->setMaximumWidth(160);
    keepFigureWhole(txtAmount, Figure::Amount);
    txtDesc = bankNamed(new QLineEdit(frame_Dept_WithDrawl), "txtDesc");
    dg->addWidget(bankCaption(QStringLiteral("Bank A/c"), frame_Dept_WithDrawl), 0, 0);
    dg->addWidget(cmbBank, 0, 1);
    dg->addWidget(bankCaption(QStringLiteral("Amount"), frame_Dept_WithDrawl), 1, 0);
    dg->addWidget(txtAmount, 1, 1, Qt::AlignLeft);
    dg->addWidget(bankCaption(QStringLiteral("* Description"), frame_Dept_WithDrawl), 2, 0);
    dg->addWidget(txtDesc, 2, 1);
    dg->setColumnStretch(1, 1);
    dg->setRowStretch(3, 1);

    frameBankTransfer = bankNamed(new QGroupBox(QStringLiteral("Bank-to-Bank Transfer"), entry), "frameBankTransfer");
    auto* tg = new QGridLayout(frameBankTransfer);
    auto* bankFrame = new QGroupBox(QStringLiteral("Bank"), frameBankTransfer);
    auto* bl = new QGridLayout(bankFrame);
    cmbFrom = bankNamed(new QComboBox(bankFrame), "cmbFrom");
    cmbTo = bankNamed(new QComboBox(bankFrame), "cmbTo");
    for (QComboBox* c : {cmbFrom, cmbTo})
        c->setMinimumWidth(220);
    bl->addWidget(bankCaption(QStringLiteral("From"), bankFrame), 0, 0);
    bl->addWidget(cmbFrom, 0, 1);
    bl->addWidget(bankCaption(QStringLiteral("To"), bankFrame), 1, 0);
    bl->addWidget(cmbTo, 1, 1);
    bl->setColumnStretch(1, 1);
    txtTransAmount = bankNamed(new QLineEdit(frameBankTransfer), "txtTransAmount");
    txtTransAmount->setAlignment(Qt::AlignRight);
    txtTransAmount->setMaximumWidth(160);
    keepFigureWhole(txtTransAmount, Figure::Amount);
    txtChNo = bankNamed(new QLineEdit(frameBankTransfer), "txtChNo");
    txtChNo->setMaximumWidth(160);
    DTPCHDate = bankNamed(new OptionalDateEdit(frameBankTransfer), "DTPCHDate");
    txtTransDesc = bankNamed(new QLineEdit(frameBankTransfer), "txtTransDesc");
    tg->addWidget(bankFrame, 0, 0, 1, 4);
    tg->addWidget(bankCaption(QStringLiteral("Amount"), frameBankTransfer), 1, 0);
    tg->addWidget(txtTransAmount, 1, 1, 1, 3, Qt::AlignLeft);
    tg->addWidget(bankCaption(QStringLiteral("* Cheque No"), frameBankTransfer), 2, 0);
    tg->addWidget(txtChNo, 2, 1);
    tg->addWidget(bankCaption(QStringLiteral("* Cheque Date"), frameBankTransfer), 2, 2);
    tg->addWidget(DTPCHDate, 2, 3);
    tg->addWidget(bankCaption(QStringLiteral("* Description"), frameBankTransfer), 3, 0);
    tg->addWidget(txtTransDesc, 3, 1, 1, 3);
    tg->setColumnStretch(3, 1);
    tg->setRowStretch(4, 1);
    stack->addWidget(frame_Dept_WithDrawl);
    stack->addWidget(frameBankTransfer);
    left->addWidget(entry, 1);

    lblWords = bankNamed(new QLabel(screen), "lblWords");
    lblWords->setWordWrap(true);
    lblWords->setStyleSheet(QStringLiteral("color: #000080;"));
    // Room for two lines is held from the start, so long words that wrap do not push the rest of
    // the screen about.
    lblWords->setMinimumHeight(lblWords->fontMetrics().height() * 2 + 4);
    lblWords->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    left->addWidget(lblWords);
    body->addLayout(left, 3);

    auto* cashFrame = new QGroupBox(QStringLiteral("Cash && Bank Balance Details"), screen);
    auto* cl = new QVBoxLayout(cashFrame);
    msfCash = bankNamed(new FlexGrid(cashFrame), "msfCash");
    // Gives the grid its headings and columns before the first read; each later refresh sets them
    // up again.
    Setup_Cash_Grid(msfCash);
    cl->addWidget(msfCash);
    body->addWidget(cashFrame, 2);
    main->addLayout(body, 1);

    lblCorres = correspondenceLabel();
    lblCorres->setObjectName(QStringLiteral("lblCorres"));
    keepPlaceWhenHidden({lblCorres, lblWords});
    auto* corres = new QHBoxLayout;
    corres->addStretch();
    corres->addWidget(lblCorres);
    main->addLayout(corres);

    auto* buttons = new QHBoxLayout;
    // The buttons stand from left to right in the order of the calls below.
    auto button = [&](const char* name, const QString& text) {
        auto* b = bankNamed(new QPushButton(text, screen), name);
        buttons->addWidget(b);
        return b;
    };
    cmdNew = button("cmdNew", QStringLiteral("&New"));
    cmdSave = button("cmdSave", QStringLiteral("&Save"));
    cmdModify = button("cmdModify", QStringLiteral("&Modify"));
    cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
    cmdMoveFirst = button("cmdMoveFirst", QStringLiteral("|<<"));
    cmdMovePrevious = button("cmdMovePrevious", QStringLiteral("<<"));
    cmdMoveNext = button("cmdMoveNext", QStringLiteral(">>"));
    cmdMoveLast = button("cmdMoveLast", QStringLiteral(">>|"));
    cmdPrint = button("cmdPrint", QStringLiteral("&Printer"));
    cmdExit = button("cmdExit", QStringLiteral("&Close"));
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        b->setMaximumWidth(48);
    main->addLayout(buttons);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdMoveFirst, &QPushButton::clicked, this, [this] { cmdMoveFirst_Click(); });
    connect(cmdMovePrevious, &QPushButton::clicked, this, [this] { cmdMovePrevious_Click(); });
    connect(cmdMoveNext, &QPushButton::clicked, this, [this] { cmdMoveNext_Click(); });
    connect(cmdMoveLast, &QPushButton::clicked, this, [this] { cmdMoveLast_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    // clicked() comes from the user alone, not from setChecked(), so chooseKind() can check an
    // option itself without being called again.
    for (QRadioButton* o : {optDeposit, optWithDraw, optBankTrans})
        connect(o, &QRadioButton::clicked, this, [this, o] { chooseKind(o); });
    for (QLineEdit* box : {txtAmount, txtTransAmount}) {
        KeyFilterOptions keys;
        // Enter is left to eventFilter() of this screen, which knows the next box for each kind.
        keys.enterMovesFocus = false;
        DecimalKeyFilter::install(box, keys);
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            // Only typing shows the words; text put in while a record is being shown leaves them
            // hidden.
            if (box->hasFocus() && box->isVisible())
                showWords(box);
        });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{DTPTransDate, cmbBank, txtAmount, txtDesc, cmbFrom, cmbTo, txtTransAmount,
                                                      txtChNo, DTPCHDate, txtTransDesc})
        w->installEventFilter(this);
    // The keys reach the inner line edit of a date box and not the box itself, so its children are
    // watched too.
    for (QWidget* w : DTPTransDate->findChildren<QWidget*>())
        w->installEventFilter(this);
    for (QWidget* w : DTPCHDate->findChildren<QWidget*>())
        w->installEventFilter(this);
}

// ---- load, activation --------------------------------------------------------------------

void frmBankTrans::onLoad()
{
    chooseKind(optDeposit);
    // The lists are filled before the fields are emptied, because emptying chooses the bank when
    // the list holds exactly one.
    fillBankLists();
    emptyTransferFields();
    emptyDepositFields();
    lblWords->hide();
    refreshCashPanel();
    // Stops here on a failed read: going on with an empty list would look like a bank book without
    // records and open a new one.
    if (!requeryIds())
        return;
    Show_Last_Or_New();
}

// The parent is looked at here because the screen may be put into its sub-window only after it was
// built.
void frmBankTrans::showEvent(QShowEvent* e)
{
    ScreenBase::showEvent(e);
    watchSubWindow();
}

// Inside the main window the screen lives in a sub-window: becoming its active one
// is the screen's activation as much as the main window's own.
void frmBankTrans::watchSubWindow()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The same sub-window is connected once only; otherwise each showing would add another reload
    // per activation.
    if (!sub || sub == m_subWindow)
        return;
    m_subWindow = sub;
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        // Only the step from inactive to active counts. Maximising a window that is already active
        // also changes its state but must not reload anything.
        if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
            activated();
    });
}

// Handles the activation of the window that holds the screen; watchSubWindow() covers the change
// between sub-windows. Both lead to activated().
bool frmBankTrans::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate && m_ownBox)
        m_skipActivation = true;  // one of the screen's own boxes took the focus
    if (e->type() == QEvent::WindowActivate && isLoaded())
        activated();
    return ScreenBase::event(e);
}

// Leaves at once while an own box is open. Without the two guards, answering a message during a
// new entry would reload the lists and lose the bank chosen.
void frmBankTrans::activated()
{
    if (m_ownBox)
        return;
    if (m_skipActivation) {
        // The return from the screen's own box: the user's choices stay. Every
        // activation the box's closing brings is passed over, then the next one counts.
        QTimer::singleShot(0, this, [this] { m_skipActivation = false; });
        return;
    }
    // Before onLoad() has run there is nothing to renew.
    if (!isLoaded())
        return;
    refreshCashPanel();
    reloadBankLists();
}

void frmBankTrans::reloadBankLists()
{
    // The ids are kept and not the positions, since a new bank can shift the order: one that stood
    // at index 2 stands at 3 when another name sorts before it.
    const int bank = itemData(cmbBank, cmbBank->currentIndex());
    const int from = itemData(cmbFrom, cmbFrom->currentIndex());
    const int to = itemData(cmbTo, cmbTo->currentIndex());
    fillBankLists();
    // On a new record the banks are chosen afresh, so only a single bank is preselected; on a
    // stored record the banks that were shown are looked up again.
    if (isNewRecord()) {
        for (QComboBox* c : {cmbBank, cmbFrom, cmbTo})
            selectOnlyBank(c);
    } else {
        selectBank(cmbBank, bank);
        selectBank(cmbFrom, from);
        selectBank(cmbTo, to);
    }
}

// The id as second sort key gives banks of the same name a fixed order. Nothing is selected after
// filling, so each caller has to choose a bank or leave the boxes empty.
void frmBankTrans::fillBankLists()
{
    for (QComboBox* c : {cmbBank, cmbFrom, cmbTo}) {
        load_combo(prod(), c, QStringLiteral("SELECT BankId, BankName FROM Banks ORDER BY BankName, BankId"));
        c->setCurrentIndex(-1);
    }
}

void frmBankTrans::refreshCashPanel()
{
    QString error;
    // A failure here is only noted: the panel informs and does not stop the entry of records.
    if (!Refresh_Cash_Bank_Panel(msfCash, prod().dbconnection, &error))
        errorTail(QStringLiteral("The cash and bank position could not be read: ") + error, -1);
}

// On failure *out is left untouched, so the caller cannot take an unread list for an empty one.
bool frmBankTrans::readIds(QList<int>* out, QString* error)
{
    const auto ids = accounts::bankRecordIds(prod().dbconnection, error);
    if (!ids)
        return false;
    *out = *ids;
    return true;
}

bool frmBankTrans::requeryIds()
{
    QString error;
    if (!m_ids.read(&error)) {
        // A list that could not be read is never "no records": nothing may be written.
        errorTail(QStringLiteral("The bank book could not be read: ") + error, -1);
        stop(QStringLiteral("The bank book could not be read; nothing can be saved now.\n") + error);
        // The browse buttons stay enabled. A later press reads the book again, and showing a
        // record then sets New, Modify and Delete through Apply_Rights().
        for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete})
            b->setEnabled(false);
        return false;
    }
    return true;
}

// ---- the kind and its fields ---------------------------------------------------------------

bool frmBankTrans::isNewRecord() const
{
    return m_new;
}

void frmBankTrans::colourOptions()
{
    for (QRadioButton* o : {optDeposit, optWithDraw, optBankTrans})
        o->setStyleSheet(o->isChecked() ? QStringLiteral("color: blue;") : QStringLiteral("color: black;"));
}

// Checks the option, brings up its frame and empties fields by rules that differ per kind, so a
// caller that wants to fill the fields must do so after this call.
void frmBankTrans::chooseKind(QRadioButton* option)
{
    {
        const QSignalBlocker block(option);
        option->setChecked(true);
    }
    // Both entry frames are children of one widget, whose layout is the stack made in
    // buildControls(); the cast relies on that.
    auto* stack = static_cast<QStackedLayout*>(frame_Dept_WithDrawl->parentWidget()->layout());
    const bool transfer = option == optBankTrans;
    stack->setCurrentWidget(transfer ? static_cast<QWidget*>(frameBankTransfer) : frame_Dept_WithDrawl);
    colourOptions();
    // Deposit empties its fields even for a stored record, whereas the transfer fields are emptied
    // only for a new one.
    if (option == optDeposit) {
        emptyDepositFields();
        if (isNewRecord())
            emptyTransferFields();
        return;
    }
    if (option == optWithDraw)
        frame_Dept_WithDrawl->setTitle(QStringLiteral("WithDraw"));
    // For a stored record nothing is emptied, so what is in the fields survives a change to these
    // two kinds.
    if (isNewRecord()) {
        emptyDepositFields();
        emptyTransferFields();
    }
}

// The title is read from the checked option, so the option must be set before this runs.
void frmBankTrans::emptyDepositFields()
{
    frame_Dept_WithDrawl->setTitle(optWithDraw->isChecked() ? QStringLiteral("WithDraw") : QStringLiteral("Deposit"));
    selectOnlyBank(cmbBank);
    txtAmount->clear();
    txtDesc->clear();
}

// Where there is just one bank both boxes get it, and Check_Bank_Transfer() then refuses the pair
// as the same bank.
void frmBankTrans::emptyTransferFields()
{
    selectOnlyBank(cmbFrom);
    selectOnlyBank(cmbTo);
    DTPCHDate->clear();
    txtChNo->clear();
    txtTransAmount->clear();
    txtTransDesc->clear();
}

// ---- browse --------------------------------------------------------------------------------

void frmBankTrans::Show_Last_Or_New()
{
    if (m_ids.isEmpty()) {
        // The flag is set by hand because the helpers below cover stops, information and questions
        // but not this warning.
        m_ownBox = true;
        msgWarn(QStringLiteral("No Records to Display..."), session().msgtxt);
        m_ownBox = false;
        newRecord();
        return;
    }
    // The last id of the list: with five records this is index 4.
    showPosition(int(m_ids.size()) - 1);
}

// An index outside the list is ignored. The list is set to the position before the record is read,
// so the next browse step starts from there.
void frmBankTrans::showPosition(int index)
{
    if (index < 0 || index >= m_ids.size())
        return;
    m_ids.standAt(index);
    Show_Bank_Transaction(m_ids.at(index));
}

// The browse buttons read the bank book again when pressed: another workstation may
// have saved or deleted records since.
void frmBankTrans::browse(BrowseMove move)
{
    const auto step = m_ids.move(move);
    if (step.failed)
        prod().reportReadFailure(step.error);  // the record shown stays
    else if (step.index < 0)
        Show_Last_Or_New();  // every record deleted elsewhere: as the screen opens on none
    else
        showPosition(step.index);
}

void frmBankTrans::cmdMoveFirst_Click() { browse(BrowseMove::First); }
void frmBankTrans::cmdMoveLast_Click() { browse(BrowseMove::Last); }
void frmBankTrans::cmdMoveNext_Click() { browse(BrowseMove::Next); }
void frmBankTrans::cmdMovePrevious_Click() { browse(BrowseMove::Previous); }

// Reads the record first and touches the screen only when it is there, so a failed read leaves the
// old record in view.
void frmBankTrans::Show_Bank_Transaction(int transId)
{
    QString error;
    const std::optional<BankRecord> r = accounts::readBankRecord(prod().dbconnection, transId, &error);
    if (!r) {
        // No record and no error text means that the id is not in the book; the screen then stays
        // as it is without a message.
        if (!error.isEmpty()) {
            errorTail(QStringLiteral("The bank book could not be read: ") + error, -1);
            stop(QStringLiteral("The record could not be read.\n") + error);
            for (QPushButton* b : {cmdSave, cmdModify, cmdDelete})
                b->setEnabled(false);
        }
        return;
    }
    // A shown record: the kind's choice below keeps its fields.
    m_new = false;
    // Save belongs to new records; a stored one is written with Modify.
    cmdSave->setEnabled(false);
    // Both sets of fields are emptied, so the kind not in use carries nothing over from the record
    // shown before.
    emptyTransferFields();
    emptyDepositFields();
    m_shownId = r->transId;
    // Kept with its time of day, which the date box does not show; screenRecord() needs it to
    // write the time back.
    m_shownDate = r->date;
    lblTransId->setText(QString::number(r->transId));
    DTPTransDate->setDate(r->date.date());
    if (r->kind == BankRecord::Kind::Transfer) {
        // The kind is chosen before the boxes are filled, since chooseKind() may empty them.
        chooseKind(optBankTrans);
        selectBank(cmbFrom, r->bankId);
        selectBank(cmbTo, r->toBankId);
        txtChNo->setText(r->chequeNo);
        DTPCHDate->setDateOrNull(r->chequeDate);
        txtTransAmount->setText(r->amount.toString(2));
        txtTransDesc->setText(r->desc);
    } else {
        // This order matters most for a deposit, whose choice empties amount, bank and
        // description.
        chooseKind(r->kind == BankRecord::Kind::Deposit ? optDeposit : optWithDraw);
        txtAmount->setText(r->amount.toString(2));
        selectBank(cmbBank, r->bankId);
        txtDesc->setText(r->desc);
    }
    Apply_Rights();
}

// For a rights value that is not known the buttons are left as they are. Otherwise Save goes off
// whatever the rights, which ends the state newRecord() set up.
void frmBankTrans::Apply_Rights()
{
    const RightsButtons b = rightsButtons(rightsValue());
    if (b.known) {
        cmdSave->setEnabled(false);
        cmdNew->setEnabled(b.cmdNew);
        cmdModify->setEnabled(b.cmdModify);
        cmdDelete->setEnabled(b.cmdDelete);
    }
    // Taken from the button after it was set, so the label follows what the user may really do.
    refreshCorrespondenceLabel(cmdModify->isEnabled());
}

QString frmBankTrans::correspondenceKey() const
{
    // A new record has no key even though a proposed number stands on the screen, because that
    // number is not yet stored.
    return m_shownId > 0 && !isNewRecord() ? QString::number(m_shownId) : QString();
}

// ---- New, Save, Modify, Delete ------------------------------------------------------------

void frmBankTrans::cmdNew_Click()
{
    // The rights are compared as rising levels, so each level from ViewNew upwards may add
    // records.
    if (rightsValue() >= rights::ViewNew) {
        newRecord();
        // The clerk types the new transaction at once: the disabled New button would
        // hand the focus on to a browse button, where Enter shows another record.
        focusFirstBox();
    }
}

void frmBankTrans::newRecord()
{
    // Must come before the calls of chooseKind(), which empty both sets of fields only for a new
    // record.
    m_new = true;
    for (QPushButton* b : {cmdNew, cmdModify, cmdDelete})
        b->setEnabled(false);
    cmdSave->setEnabled(true);
    // From here on screenRecord() gives the record id 0 and finds no stored date to keep.
    m_shownId = 0;
    m_shownDate = QDateTime();
    // All three kinds are run through and Deposit comes last, so its frame is the one left in
    // view.
    chooseKind(optWithDraw);
    chooseKind(optBankTrans);
    chooseKind(optDeposit);
    DTPTransDate->setDate(Clock::today());
    QString error;
    // The number is for the eye only: screenRecord() takes its id from m_shownId and not from this
    // label. A proposal of 0 or less leaves the label blank.
    const int proposal = accounts::proposeBankTransId(prod().dbconnection, &error);
    if (!error.isEmpty())
        errorTail(QStringLiteral("The bank book's next number could not be read: ") + error, -1);
    lblTransId->setText(proposal > 0 ? QString::number(proposal) : QString());
    refreshCorrespondenceLabel(false);
    if (rightsValue() < rights::ViewNew)
        Apply_Rights();  // a user without the right to add sees the proposal but cannot save
}

// The focus goes to the faulty box before the message opens, so the user can correct it as soon as
// the message closes.
bool frmBankTrans::Check_Deposit_Withdrawal()
{
    if (cmbBank->currentIndex() < 0) {
        cmbBank->setFocus();
        stop(QStringLiteral("Please Select a Bank"));
        return false;
    }
    // Text that is no number, zero and negative amounts are all refused alike.
    const Decimal a = parseNumber(txtAmount->text()).money();
    if (!a.isValid() || a <= Decimal(0)) {
        txtAmount->setFocus();
        stop(QStringLiteral("Please Enter the Amount"));
        return false;
    }
    return true;
}

// Checks in the order of the boxes on the frame and stops at the first fault, so one message
// appears at a time.
bool frmBankTrans::Check_Bank_Transfer()
{
    if (cmbFrom->currentIndex() < 0) {
        cmbFrom->setFocus();
        stop(QStringLiteral("Please Select a \"From Bank\" "));
        return false;
    }
    if (cmbTo->currentIndex() < 0) {
        cmbTo->setFocus();
        stop(QStringLiteral("Please Select a \"To Bank\" "));
        return false;
    }
    // The ids are compared, not the names, since two accounts can bear the same name.
    if (itemData(cmbFrom, cmbFrom->currentIndex()) == itemData(cmbTo, cmbTo->currentIndex())) {
        cmbFrom->setFocus();
        stop(QStringLiteral(" 'From Bank' and 'To Bank' are Same...\nIt should  be different"));
        return false;
    }
    const Decimal a = parseNumber(txtTransAmount->text()).money();
    if (!a.isValid() || a <= Decimal(0)) {
        txtTransAmount->setFocus();
        stop(QStringLiteral("Please Enter the Amount"));
        return false;
    }
    // Cheque number and date go together: both empty or both filled pass, one alone is refused. A
    // number of blanks only counts as empty.
    const bool number = !txtChNo->text().trimmed().isEmpty();
    const bool date = !DTPCHDate->isEmpty();
    if (number != date) {
        txtChNo->setFocus();
        stop(number ? QStringLiteral("Please enter the cheque Date...") : QStringLiteral("Please enter the cheque number..."));
        return false;
    }
    return true;
}

// Collects only the fields of the checked kind. A record stored on 5 March at 14:35 keeps that
// time while the date box shows 5 March; moved to 6 March it gets 00:00, as does a new record.
BankRecord frmBankTrans::screenRecord() const
{
    BankRecord r;
    r.transId = m_shownId;
    // The stored time of day stays while the date is unchanged.
    r.date = m_shownDate.isValid() && m_shownDate.date() == DTPTransDate->date() ? m_shownDate
                                                                                   : QDateTime(DTPTransDate->date(), QTime(0, 0));
    if (optBankTrans->isChecked()) {
        r.kind = BankRecord::Kind::Transfer;
        r.bankId = itemData(cmbFrom, cmbFrom->currentIndex());
        r.toBankId = itemData(cmbTo, cmbTo->currentIndex());
        r.bankName = cmbFrom->currentText().trimmed();
        r.toBankName = cmbTo->currentText().trimmed();
        r.amount = parseNumber(txtTransAmount->text()).money();
        r.chequeNo = txtChNo->text();
        r.chequeDate = DTPCHDate->dateOrNull();
        r.desc = txtTransDesc->text();
    } else {
        // Whatever is neither a transfer nor a deposit is a withdrawal.
        r.kind = optDeposit->isChecked() ? BankRecord::Kind::Deposit : BankRecord::Kind::Withdraw;
        r.bankId = itemData(cmbBank, cmbBank->currentIndex());
        r.bankName = cmbBank->currentText().trimmed();
        r.amount = parseNumber(txtAmount->text()).money();
        r.desc = txtDesc->text();
    }
    return r;
}

// The one way to the ledger for Save and Modify. Nothing is written until the lock, the checks and
// the question have been passed, and true comes back only when the ledger accepted the record.
bool frmBankTrans::write(bool modify)
{
    if (lockRefuses())
        return false;
    if (!(optBankTrans->isChecked() ? Check_Bank_Transfer() : Check_Deposit_Withdrawal()))
        return false;
    if (!yesNo(QStringLiteral("Are You Sure To Save?")))
        return false;
    BankRecord r = screenRecord();
    const DocOutcome o = modify ? accounts::modifyBankRecord(prod().dbconnection, r)
                                : accounts::saveBankRecord(prod().dbconnection, &r);
    // A refusal is something the user can act on, and the ledger's text is shown as it stands; any
    // other failure is handled further down.
    if (o.refusedToUser()) {
        stop(o.text);
        // The record no longer exists, so the list is read again and the screen leaves it. In the
        // other cases the record stays in view and only the bank lists may be renewed.
        if (o.gone) {
            requeryIds();
            refreshCashPanel();
            Show_Last_Or_New();
        } else if (o.field == QLatin1String("bank")) {
            reloadBankLists();  // a bank deleted meanwhile leaves the lists
            (optBankTrans->isChecked() ? cmbFrom : cmbBank)->setFocus();
        } else if (o.field == QLatin1String("toBank")) {
            reloadBankLists();
            cmbTo->setFocus();
        }
        return false;
    }
    // Nothing is reloaded here, so what was typed stays on the screen and can be saved again.
    if (!o.ok()) {
        errorTail(o.text, -1);
        stop(QStringLiteral("The record was not saved.\n") + o.text);
        return false;
    }
    info(QStringLiteral("Record Saved Successfully..."));
    // The ids are read before the last record is shown, so a record just added is found. After
    // changing an older record too, the screen moves on to the last one.
    requeryIds();
    refreshCashPanel();
    Show_Last_Or_New();
    return true;
}

bool frmBankTrans::cmdSave_Click()
{
    // The button is tested as well because the method can be called without a click; a disabled
    // Save means that the record on screen is a stored one or that the user may not add.
    if (!cmdSave->isEnabled() || rightsValue() < rights::ViewNew)
        return false;
    return write(false);
}

bool frmBankTrans::cmdModify_Click()
{
    // Changing needs a higher right than adding and a stored record; on a new one m_shownId is 0.
    if (!cmdModify->isEnabled() || m_shownId <= 0 || rightsValue() < rights::ViewNewModify)
        return false;
    return write(true);
}

bool frmBankTrans::cmdDelete_Click()
{
    // Deleting asks for the highest of the three rights tested on this screen.
    if (!cmdDelete->isEnabled() || m_shownId <= 0 || rightsValue() < rights::All)
        return false;
    if (lockRefuses())
        return false;
    if (!yesNo(QStringLiteral("Are You Sure To Delete?")))
        return false;
    const DocOutcome o = accounts::deleteBankRecord(prod().dbconnection, m_shownId);
    if (!o.ok() && !o.refusedToUser())
        errorTail(o.text, -1);
    // Read again whatever the outcome, since a refused delete may mean that the book has changed
    // meanwhile.
    requeryIds();
    if (o.ok())
        info(QStringLiteral("Records Deleted Successfully..."));
    else
        stop(o.refusedToUser() ? o.text : QStringLiteral("The record was not deleted.\n") + o.text);
    refreshCashPanel();
    // Moves to the last record after a failure too, or to a new one when the list is empty.
    Show_Last_Or_New();
    return o.ok();
}

void frmBankTrans::cmdPrint_Click()
{
    // The screen has no printout.
    if (isNewRecord())
        stop(QStringLiteral("First save your record"));
}

// ---- messages ------------------------------------------------------------------------------

void frmBankTrans::stop(const QString& text)
{
    // While the flag is set, event() knows that the window lost the focus to this box and
    // activated() leaves the entry alone. It must be cleared again afterwards, or later
    // activations would renew nothing.
    m_ownBox = true;
    msgStop(text, session().msgtxt);
    m_ownBox = false;
}

void frmBankTrans::info(const QString& text)
{
    m_ownBox = true;
    msgInfo(text, session().msgtxt);
    m_ownBox = false;
}

bool frmBankTrans::yesNo(const QString& text)
{
    m_ownBox = true;
    // The answer is held until the flag is cleared.
    const bool yes = msgYesNo(text, session().msgtxt);
    m_ownBox = false;
    return yes;
}

// ---- words and keys ------------------------------------------------------------------------

void frmBankTrans::showWords(QLineEdit* box)
{
    // Parsed in the same way as in the checks and in screenRecord(), so the words stand for the
    // amount that would be saved.
    lblWords->setText(accounts::amountInWords(parseNumber(box->text()).money()));
    lblWords->show();
}

// Takes the first enabled button in this order: Save on a new record, Modify on a stored one the
// user may change, otherwise the last-record button and then Close.
void frmBankTrans::focusCommand()
{
    for (QPushButton* b : {cmdSave, cmdModify, cmdMoveLast, cmdExit})
        if (b->isEnabled()) {
            b->setFocus();
            return;
        }
}

// Shows the amount in words while an amount box has the focus and leads the keys from box to box.
// A key that moves the focus is used up; the rest goes on to the base class.
bool frmBankTrans::eventFilter(QObject* watched, QEvent* e)
{
    QWidget* w = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::FocusIn && (w == txtAmount || w == txtTransAmount)) {
        showWords(static_cast<QLineEdit*>(w));
    } else if (e->type() == QEvent::FocusOut && (w == txtAmount || w == txtTransAmount)) {
        lblWords->clear();
        lblWords->hide();
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool down = key == Qt::Key_Down;
        const bool up = key == Qt::Key_Up;
        const bool leftKey = key == Qt::Key_Left;
        const bool rightKey = key == Qt::Key_Right;
        // Counts the inner parts of a date box as the box, since they are the ones that receive
        // the key.
        auto inside = [w](QWidget* box) { return w && (w == box || box->isAncestorOf(w)); };
        // Returns true so that a branch can move the focus and mark the key as handled in one
        // statement.
        auto go = [](QWidget* target) {
            target->setFocus();
            return true;
        };
        // The next box depends on the kind, because only one of the two entry frames is in view.
        // Down moves on here and does not lower the date.
        if (inside(DTPTransDate) && (enter || down))
            return go(optBankTrans->isChecked() ? static_cast<QWidget*>(cmbFrom) : cmbBank);
        // Up and Down change boxes here and so do not step through the banks.
        if (w == cmbBank) {
            if (enter || down)
                return go(txtAmount);
            if (up)
                return go(DTPTransDate);
        }
        if (w == txtAmount) {
            if (enter || down)
                return go(txtDesc);
            if (up)
                return go(cmbBank);
        }
        if (w == txtDesc) {
            if (enter || down) {
                focusCommand();
                return true;
            }
            if (up)
                return go(txtAmount);
        }
        // Down is not taken in the two transfer banks; Left leads back from either of them.
        if (w == cmbFrom) {
            if (enter || up)
                return go(cmbTo);
            if (leftKey)
                return go(DTPTransDate);
        }
        if (w == cmbTo) {
            if (enter || rightKey)
                return go(txtTransAmount);
            if (leftKey)
                return go(cmbFrom);
        }
        if (w == txtTransAmount) {
            if (enter || down)
                return go(txtChNo);
            if (up)
                return go(cmbTo);
        }
        if (w == txtChNo) {
            if (enter || down)
                return go(DTPCHDate);
            if (up)
                return go(txtTransAmount);
        }
        // As with the transaction date, Up and Down move between boxes and do not change the
        // cheque date.
        if (inside(DTPCHDate)) {
            if (enter || down)
                return go(txtTransDesc);
            if (up)
                return go(txtChNo);
        }
        // The last box of a transfer: Enter or Down goes to the command buttons, as from the
        // description of a deposit.
        if (w == txtTransDesc) {
            if (enter || down) {
                focusCommand();
                return true;
            }
            if (up)
                return go(DTPCHDate);
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
