#include "accounts/screens/voucherscreen.h"

#include "accounts/screens/balancepanel.h"
#include "accounts/screens/cashpanel.h"
#include "accounts/screens/voucherpicklist.h"
#include "accounts/settlement.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/optionaldateedit.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/proposedfigure.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velto {

using namespace accounts;

namespace {

QLabel* caption(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// The bills grid: Sl No, Bill No, Amount, and hidden, the key of the bill's row.
constexpr int BillNoCol = 1;
constexpr int AmountCol = 2;
constexpr int BillKeyCol = 3;

bool blankCell(const QString& t)
{
    return t.trimmed().isEmpty();
}

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

VoucherScreen::VoucherScreen(const VoucherConfig& config, QWidget* parent)
    : ScreenBase(config.formName, config.rightsColumn, parent), m_cfg(config)
{
    setWindowTitle(config.screenFrame);
    buildControls();
}

VoucherScreen::~VoucherScreen() = default;

void VoucherScreen::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* screen = new QGroupBox(m_cfg.screenFrame, this);
    outer->addWidget(screen);
    auto* main = new QVBoxLayout(screen);

    // Number and date; cash or bank.
    auto* top = new QHBoxLayout;
    m_topRow = top;
    auto* numberFrame = new QGroupBox(m_cfg.numberFrame, screen);
    auto* ng = new QGridLayout(numberFrame);
    lblPayId = new QLabel(numberFrame);
    lblPayId->setObjectName(m_cfg.numberBoxName);
    lblPayId->setFrameShape(QFrame::StyledPanel);
    lblPayId->setMinimumWidth(80);
    lblPayId->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    DTPPayDate = new QDateEdit(numberFrame);
    DTPPayDate->setObjectName(m_cfg.dateBoxName);
    DTPPayDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPPayDate->setCalendarPopup(true);
    ng->addWidget(caption(m_cfg.numberCaption, numberFrame), 0, 0);
    ng->addWidget(lblPayId, 0, 1);
    ng->addWidget(caption(m_cfg.dateCaption, numberFrame), 1, 0);
    ng->addWidget(DTPPayDate, 1, 1);
    top->addWidget(numberFrame);

    auto* wayFrame = new QGroupBox(m_cfg.wayFrame, screen);
    auto* wl = new QHBoxLayout(wayFrame);
    auto* opts = new QVBoxLayout;
    m_wayOptions = opts;
    optCash = named(new QRadioButton(QStringLiteral("&Cash"), wayFrame), "optCash");
    optBank = named(new QRadioButton(QStringLiteral("&Bank"), wayFrame), "optBank");
    opts->addWidget(optCash);
    opts->addWidget(optBank);
    wl->addLayout(opts);
    fraBankDetails = named(new QGroupBox(QStringLiteral("Bank Details"), wayFrame), "fraBankDetails");
    auto* bg = new QGridLayout(fraBankDetails);
    cmbBank = named(new QComboBox(fraBankDetails), "cmbBank");
    cmbBank->setMinimumWidth(200);
    txtChNo = named(new QLineEdit(fraBankDetails), "txtChNo");
    // A whole cheque number stays in view however narrow the frame's place is.
    txtChNo->setMinimumWidth(txtChNo->fontMetrics().horizontalAdvance(QStringLiteral("9999999999")) + 16);
    DTPCHDate = named(new OptionalDateEdit(fraBankDetails), "DTPCHDate");
    bg->addWidget(caption(m_cfg.bankCaption, fraBankDetails), 0, 0);
    bg->addWidget(cmbBank, 0, 1, 1, 3);
    bg->addWidget(caption(QStringLiteral("*Cheque No"), fraBankDetails), 1, 0);
    bg->addWidget(txtChNo, 1, 1);
    bg->addWidget(caption(QStringLiteral("*Cheque Date"), fraBankDetails), 1, 2);
    bg->addWidget(DTPCHDate, 1, 3);
    wl->addWidget(fraBankDetails, 1);
    top->addWidget(wayFrame, 1);

    auto* idBox = new QVBoxLayout;
    lblId = named(new QLabel(screen), "lblId");
    lblId->setFrameShape(QFrame::StyledPanel);
    lblId->setMinimumWidth(60);
    idBox->addWidget(caption(QStringLiteral("Id"), screen));
    idBox->addWidget(lblId);
    idBox->addStretch();
    top->addLayout(idBox);
    main->addLayout(top);

    // Details on the left; the pick list, balances and cash on the right.
    auto* middle = new QHBoxLayout;
    auto* details = new QGroupBox(m_cfg.detailsFrame, screen);
    auto* dg = new QGridLayout(details);
    txtExpType = new QLineEdit(details);
    txtExpType->setObjectName(m_cfg.headBoxName);
    txtToWhom = new QLineEdit(details);
    txtToWhom->setObjectName(m_cfg.partyBoxName);
    txtPayType = new QLineEdit(details);
    txtPayType->setObjectName(m_cfg.typeBoxName);
    txtAmount = named(new QLineEdit(details), "txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    txtAmount->setMaximumWidth(160);
    keepFigureWhole(txtAmount, Figure::Amount);
    KeyFilterOptions amountKeys;
    amountKeys.enterMovesFocus = false;
    DecimalKeyFilter::install(txtAmount, amountKeys);
    lblWords = named(new QLabel(details), "lblWords");
    lblWords->setWordWrap(true);
    lblWords->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWords->setStyleSheet(QStringLiteral("color: #000080;"));
    lblBill = named(new QLabel(QStringLiteral("Bills List"), details), "lblBill");
    msflexBills = named(new FlexGrid(details), "msflexBills");
    txtDesc = named(new QLineEdit(details), "txtDesc");
    lblType = caption(m_cfg.headCaption, details);
    lblType->setObjectName(QStringLiteral("lblType"));
    dg->addWidget(lblType, 0, 0);
    dg->addWidget(txtExpType, 0, 1);
    dg->addWidget(caption(m_cfg.partyCaption, details), 1, 0);
    dg->addWidget(txtToWhom, 1, 1);
    lblTypeCaption = caption(m_cfg.typeCaption, details);
    dg->addWidget(lblTypeCaption, 2, 0);
    dg->addWidget(txtPayType, 2, 1);
    dg->addWidget(caption(m_cfg.amountCaption, details), 3, 0);
    dg->addWidget(txtAmount, 3, 1, Qt::AlignLeft);
    dg->addWidget(lblWords, 4, 1);
    dg->addWidget(lblBill, 5, 0, Qt::AlignTop);
    dg->addWidget(msflexBills, 5, 1);
    dg->addWidget(caption(QStringLiteral("* Description"), details), 6, 0);
    dg->addWidget(txtDesc, 6, 1);
    dg->setRowStretch(7, 1);
    dg->setColumnStretch(1, 1);
    middle->addWidget(details, 3);

    auto* right = new QVBoxLayout;
    lstView = named(new QListWidget(screen), "lstView");
    pickList = new VoucherPickList(lstView, this);
    pickList->setCopyAllowed([this] { return cmdSave->isEnabled(); });
    balPanel = new BalancePanel(screen);
    lblBal = balPanel->lblBal;
    msfBal = balPanel->msfBal;
    // The party's balances stand at the top of one room and the pick list under them, in
    // the room the shortened panel leaves (or, where the panel keeps one size, a room of
    // its own). The list and the panel come and go with the focus: the room keeps its
    // height whatever they show, so that neither the balances' rows nor the cash
    // position below them move (a click on the balances made them tall under the
    // pointer). The panel keeps its place while a head without balances hides it.
    auto* listRoom = new QWidget(screen);
    auto* lr = new QVBoxLayout(listRoom);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->addWidget(balPanel);
    lr->addWidget(lstView, 1);
    QSizePolicy roomPolicy = listRoom->sizePolicy();
    roomPolicy.setVerticalPolicy(QSizePolicy::Ignored);
    listRoom->setSizePolicy(roomPolicy);
    listRoom->setMinimumHeight(balPanel->minimumSizeHint().height() + lstView->fontMetrics().lineSpacing() * 4);
    keepPlaceWhenHidden({balPanel});
    if (m_cfg.panelOneSize)
        keepPlaceWhenHidden({lstView});
    right->addWidget(listRoom, 5);
    auto* cashFrame = new QGroupBox(QStringLiteral("Cash && Bank Balance Details"), screen);
    auto* cl = new QVBoxLayout(cashFrame);
    msfCash = named(new FlexGrid(cashFrame), "msfCash");
    Setup_Cash_Grid(msfCash);
    msfCash->table()->installEventFilter(this);
    cl->addWidget(msfCash);
    // The cash position shows its heading and four lines (the banks and the cash) beside
    // the room above, which takes what the window gives.
    msfCash->setMinimumHeight(msfCash->table()->horizontalHeader()->sizeHint().height()
                              + 4 * msfCash->table()->verticalHeader()->defaultSectionSize()
                              + 2 * msfCash->table()->frameWidth());
    right->addWidget(cashFrame, 2);
    middle->addLayout(right, 2);
    main->addLayout(middle, 1);

    // Buttons and the correspondence label.
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = named(new QPushButton(text, screen), name);
        buttons->addWidget(b);
        return b;
    };
    cmdNew = button("cmdNew", QStringLiteral("&New"));
    cmdSave = button("cmdSave", QStringLiteral("&Save"));
    cmdModify = button("cmdModify", QStringLiteral("&Modify"));
    cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
    cmdFirst = button("cmdFirst", QStringLiteral("|<<"));
    cmdPrev = button("cmdPrev", QStringLiteral("<<"));
    cmdNext = button("cmdNext", QStringLiteral(">>"));
    cmdLast = button("cmdLast", QStringLiteral(">>|"));
    cmdPrint = button("cmdPrint", QStringLiteral("&Printer"));
    cmdChequePrint = button("cmdChequePrint", QStringLiteral("&Cheque Leaf Print"));
    cmdChequePrint->setVisible(m_cfg.chequeLeafButton);
    cmdExit = button("cmdExit", QStringLiteral("&Close"));
    for (QPushButton* b : {cmdFirst, cmdPrev, cmdNext, cmdLast})
        b->setMaximumWidth(48);
    cmdChequePrint->setMinimumWidth(cmdChequePrint->sizeHint().width());
    lblCorres = correspondenceLabel();
    lblCorres->setObjectName(QStringLiteral("lblCorres"));
    auto* corres = new QHBoxLayout;
    corres->addStretch();
    corres->addWidget(lblCorres);
    main->addLayout(corres);
    main->addLayout(buttons);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    connect(optCash, &QRadioButton::toggled, this, [this] { wayChanged(); });
    connect(txtExpType, &QLineEdit::textChanged, this, [this] { headChanged(); });
    connect(txtPayType, &QLineEdit::textChanged, this, [this] { typeChanged(); });
    connect(txtAmount, &QLineEdit::textChanged, this, [this] {
        if (txtAmount->hasFocus())
            Show_Amount_In_Words();
    });
    for (QLineEdit* box : {txtExpType, txtPayType})
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& t) {
            if (pickList->owner() == box)
                pickList->selectByPrefix(t);
        });
    connect(txtToWhom, &QLineEdit::textChanged, this, [this] { partyTextChanged(); });
    connect(balPanel, &BalancePanel::gridFocused, this, [this] {
        // msfBal_GotFocus: the list closes and the panel takes its full height.
        pickList->release();
        msflexBills->hideEditor();
        sizeBalancePanel(false);
    });
    setupBillsGrid();
    // The details keep the bills list's width while it is hidden (a new voucher, a head
    // without bills), so that the screen opens wide enough for the list it may show.
    dg->setColumnMinimumWidth(1, msflexBills->minimumWidth());
    keepWordsRoom();

    for (QWidget* w : std::initializer_list<QWidget*>{DTPPayDate, optCash, optBank, cmbBank, txtChNo, DTPCHDate, txtExpType,
                                                      txtToWhom, txtPayType, txtAmount, txtDesc, cmdNew, cmdSave, cmdModify,
                                                      cmdDelete, cmdFirst, cmdPrev, cmdNext, cmdLast, cmdPrint,
                                                      cmdChequePrint, cmdExit})
        w->installEventFilter(this);
    for (QWidget* w : DTPPayDate->findChildren<QWidget*>())
        w->installEventFilter(this);
    for (QWidget* w : DTPCHDate->findChildren<QWidget*>())
        w->installEventFilter(this);
}

// The amount in words comes with the amount box's focus and goes when the box loses it,
// as the clerk clicks the bills below: it keeps one room, shown or not, as tall as the
// words of the longest amount need at the narrowest the details stand, so that the bills
// never move between the two clicks of a double-click (the second landed on the next
// bill, which took what was typed).
void VoucherScreen::keepWordsRoom()
{
    lblWords->ensurePolished();  // the style sheet's font sets the height
    const QString longest = FlexGrid::longestFigure(FlexGrid::Figure::Amount);
    const int point = int(longest.indexOf(QLatin1Char('.')));
    const int narrowest = msflexBills->minimumWidth();
    int tall = lblWords->fontMetrics().lineSpacing();
    // Every amount of the longest's shape made of one pair of digits: the longest words
    // are among them (seventy seven crore, seventy seven lakh, ...).
    for (QChar a = u'1'; a <= u'9'; a = QChar(a.unicode() + 1))
        for (QChar b = u'1'; b <= u'9'; b = QChar(b.unicode() + 1)) {
            QString figure = longest;
            for (int i = 0; i < figure.size(); ++i)
                if (figure[i].isDigit())
                    figure[i] = (i < point ? point - i : i - point) % 2 ? a : b;
            const QRect need = lblWords->fontMetrics().boundingRect(QRect(0, 0, narrowest, 10000), Qt::TextWordWrap,
                                                                    amountInWords(parseNumber(figure)));
            tall = std::max(tall, need.height());
        }
    const QMargins m = lblWords->contentsMargins();
    lblWords->setFixedHeight(tall + m.top() + m.bottom() + 2 * lblWords->margin());
    keepPlaceWhenHidden({lblWords});
}

// ---- load and browse ---------------------------------------------------------------------

void VoucherScreen::onLoad()
{
    Apply_Rights();
    Reset_Balance_Panel();
    balPanel->hide();
    refreshCashPanel();
    lblWords->hide();
    lblWords->clear();
    pickList->release();
    Show_Bills_For_Type();
    loadBanks();
    if (!requeryNumbers())
        return;
    Show_Last_Or_New();
}

void VoucherScreen::loadBanks()
{
    load_combo(prod(), cmbBank, QStringLiteral("SELECT BankId, BankName FROM Banks ORDER BY BankName"));
    cmbBank->setCurrentIndex(cmbBank->count() == 1 ? 0 : -1);
}

bool VoucherScreen::readNumbers(QList<int>* out, QString* error)
{
    const auto numbers = voucherNumbers(prod().dbconnection, m_cfg.kind, error);
    if (!numbers)
        return false;
    *out = *numbers;
    return true;
}

bool VoucherScreen::requeryNumbers()
{
    QString error;
    if (!m_numbers.read(&error)) {
        // A list that could not be read is never "no vouchers": nothing may be written.
        errorTail(QStringLiteral("The vouchers could not be read: ") + error, -1);
        msgStop(QStringLiteral("The vouchers could not be read; nothing can be saved now.\n") + error, session().msgtxt);
        for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete})
            b->setEnabled(false);
        return false;
    }
    return true;
}

void VoucherScreen::Show_Last_Or_New()
{
    if (m_numbers.isEmpty()) {
        msgWarn(QStringLiteral("No Records to Display..."), session().msgtxt);
        cmdNew_Click();
        return;
    }
    showPosition(int(m_numbers.size()) - 1);
}

void VoucherScreen::showPosition(int index)
{
    if (index < 0 || index >= m_numbers.size())
        return;
    m_numbers.standAt(index);
    Show_Voucher(m_numbers.at(index));
}

// The browse buttons read the vouchers again when pressed: another workstation may
// have saved or deleted vouchers since.
void VoucherScreen::browse(BrowseMove move)
{
    const auto step = m_numbers.move(move);
    if (step.failed) {
        prod().reportReadFailure(step.error);  // the voucher shown stays
    } else if (step.index < 0) {
        // Every voucher deleted at another workstation: none of the one shown stays,
        // then what the screen does when it opens on none.
        restoreNewDocumentState();
        Clear_Voucher();
        Apply_Rights();
        Show_Last_Or_New();
    } else {
        showPosition(step.index);
    }
}

void VoucherScreen::cmdFirst_Click() { browse(BrowseMove::First); }
void VoucherScreen::cmdLast_Click() { browse(BrowseMove::Last); }
void VoucherScreen::cmdNext_Click() { browse(BrowseMove::Next); }
void VoucherScreen::cmdPrev_Click() { browse(BrowseMove::Previous); }

void VoucherScreen::Show_Voucher(int number)
{
    Lock_Voucher_Fields(false);
    msflexBills->hideEditor();
    msflexBills->setEditable(false);
    QString error;
    const std::optional<Voucher> v = readVoucher(prod().dbconnection, m_cfg.kind, number, &error);
    if (!v) {
        if (!error.isEmpty()) {
            errorTail(QStringLiteral("The voucher could not be read: ") + error, -1);
            msgStop(QStringLiteral("The voucher could not be read.\n") + error, session().msgtxt);
            for (QPushButton* b : {cmdSave, cmdModify, cmdDelete})
                b->setEnabled(false);
        }
        return;
    }
    voucherShowing(*v);
    m_shownId = v->id;
    m_shownDate = v->date;
    lblId->setText(QString::number(v->id));
    lblPayId->setText(QString::number(v->number));
    DTPPayDate->setDate(v->date.date());
    if (v->way == Way::Bank) {
        optBank->setChecked(true);
        cmbBank->setCurrentIndex(Get_ListIndex_From_ItemData(cmbBank, v->bankId));
        txtChNo->setText(v->chequeNo);
        DTPCHDate->setDateOrNull(v->chequeDate);
    } else {
        optCash->setChecked(true);
        cmbBank->setCurrentIndex(-1);
        txtChNo->clear();
        DTPCHDate->clear();
    }
    {
        Sql sql(prod().dbconnection);
        const QVariant name = sql.scalar(v->isExpense ? QStringLiteral("SELECT ExpenseName FROM Expense WHERE ExpenseCode = ?")
                                                      : QStringLiteral("SELECT IncomeName FROM Income WHERE IncomeCode = ?"),
                                         {v->head});
        txtExpType->setText(name.toString());
    }
    m_head = v->head;  // a head renamed since keeps its code
    txtToWhom->setText(v->party);
    txtPayType->setText(typeName(v->type));
    txtAmount->setText(v->amount().toString(2));
    txtDesc->setText(v->desc);
    cmdSave->setEnabled(false);
    Apply_Rights();
    Show_Bills_For_Type();
    Fill_Voucher_Bills(*v);
    pickList->release();
    lblWords->hide();
    Lock_Voucher_Fields(true);
    balPanel->setVisible(panelForHead());
    Show_Party_Balances();
    voucherShown(*v);
    focusHead();
}

void VoucherScreen::Fill_Voucher_Bills(const Voucher& v)
{
    Reset_Bills_Grid();
    if (msflexBills->isHidden())
        return;
    for (int i = 0; i < v.lines.size(); ++i)
        msflexBills->addRow({QString::number(i + 1), v.lines[i].trackBill.trimmed(), v.lines[i].amount.toString(2),
                             QString::number(v.lines[i].billKey)});
}

void VoucherScreen::Reset_Bills_Grid()
{
    msflexBills->clearData();
}

QList<int> VoucherScreen::billKeys() const
{
    QList<int> keys;
    for (int r = msflexBills->firstDataRow(); r <= msflexBills->lastRow(); ++r)
        keys << msflexBills->TextMatrix(r, BillKeyCol).toInt();
    return keys;
}

Decimal VoucherScreen::Bills_Total() const
{
    Decimal sum;
    for (int r = msflexBills->firstDataRow(); r <= msflexBills->lastRow(); ++r)
        sum += parseNumber(msflexBills->TextMatrix(r, 2)).money();
    return sum;
}

void VoucherScreen::Fill_Bills_Auto()
{
    const accounts::BillKind* kind = billKind(isExpenseSide(), m_head);
    const Decimal amount = typedAmount();
    if (!kind || !amount.isValid() || amount <= Decimal(0))
        return;
    Settlement s(prod().dbconnection, *kind);
    const std::optional<int> party = s.partyKey(txtToWhom->text());
    const std::optional<QList<OpenBill>> bills = party && *party ? s.openBills(*party) : std::optional<QList<OpenBill>>{};
    if (!party || (*party && !bills)) {
        errorTail(QStringLiteral("The open bills could not be read: ") + s.lastError(), -1);
        msgStop(QStringLiteral("The open bills could not be read.\n") + s.lastError(), session().msgtxt);
        return;
    }
    if (!*party)
        return;
    for (const BillShare& b : fillBillsAuto(amount, *bills))
        msflexBills->addRow({QString::number(msflexBills->dataRowCount() + 1), b.bill.invNo, b.amount.toPlainString(),
                             QString::number(b.bill.key)});
}

// Check_Amount_Limits: the grid total first; then payments check the party's
// open bills or opening balance before the rows, receipts the rows before them.
// Everything is checked again under the write lock when the voucher is written.
bool VoucherScreen::Check_Amount_Limits()
{
    const bool expense = isExpenseSide();
    const accounts::BillKind* kind = billKind(expense, m_head);
    const QString title = session().msgtxt;
    const Decimal amount = typedAmount();
    auto refuse = [&](const QString& text) {
        if (txtAmount->isEnabled())
            txtAmount->setFocus();
        msgStop(text, title);
        return false;
    };
    const bool bills = isBillHead(expense, m_head) && (m_type == type::Automatic || m_type == type::Manual);
    if (bills && amount != Bills_Total())
        return refuse(QStringLiteral("Enter the Amount Equal to Total Bills Value"));
    if (!kind)
        return true;
    if (!expense && !Validate_Bill_Rows())
        return false;
    if (m_type == type::Automatic || m_type == type::OpeningBalance) {
        Settlement s(prod().dbconnection, *kind);
        const std::optional<int> party = s.partyKey(txtToWhom->text());
        Decimal limit;
        bool read = party.has_value();
        if (read && m_type == type::Automatic) {
            const auto open = s.openBills(*party);
            read = open.has_value();
            if (read)
                for (const OpenBill& b : *open)
                    limit += b.balance;
        } else if (read) {
            const auto open = s.openingBalance(*party);
            read = open.has_value();
            if (read)
                limit = *open;
        }
        if (!read) {
            // A check that cannot read stops the save.
            errorTail(QStringLiteral("The party's balances could not be read: ") + s.lastError(), -1);
            msgStop(QStringLiteral("The party's balances could not be read; nothing was saved."), title);
            return false;
        }
        if (amount > limit)
            return refuse(m_type == type::Automatic
                              ? (expense ? QStringLiteral("Enter the Amount Lesser than \\ Equal to the total Bill Values")
                                         : QStringLiteral("Enter the Amount Less \\ Equal to the total Bill Values"))
                              : (expense ? PayOpeningText : ReceiveOpeningText));
    }
    return !expense ? true : Validate_Bill_Rows();
}

bool VoucherScreen::Validate_Bill_Rows()
{
    const accounts::BillKind* kind = billKind(isExpenseSide(), m_head);
    if (!kind || msflexBills->isHidden())
        return true;
    Settlement s(prod().dbconnection, *kind);
    const std::optional<int> party = s.partyKey(txtToWhom->text());
    QList<Settlement::Row> rows;
    for (int r = msflexBills->firstDataRow(); r <= msflexBills->lastRow(); ++r) {
        bool ok = true;
        const Decimal a = msflexBills->decimalAt(r, AmountCol, &ok);
        rows << Settlement::Row{msflexBills->TextMatrix(r, BillNoCol), ok ? a : Decimal(0),
                                msflexBills->TextMatrix(r, BillKeyCol).toInt()};
    }
    const DocOutcome o = party ? s.validateRows(*party, rows) : DocOutcome::failed(s.lastError());
    if (o.status == DocOutcome::Status::Failed) {
        errorTail(QStringLiteral("The bills could not be checked: ") + o.text, -1);
        msgStop(QStringLiteral("The bills could not be checked; nothing was saved."), session().msgtxt);
        return false;
    }
    for (int i = 0; i < rows.size(); ++i)
        msflexBills->setTextMatrix(msflexBills->firstDataRow() + i, BillKeyCol,
                                   rows[i].billKey > 0 ? QString::number(rows[i].billKey) : QString());
    if (o.ok())
        return true;
    msgStop(o.text, session().msgtxt);
    openBillCell(o);
    return false;
}

// ---- the bills grid -----------------------------------------------------------------------------

void VoucherScreen::setupBillsGrid()
{
    FlexGrid* g = msflexBills;
    g->setFixedRows(1);
    g->setFormatString(QStringLiteral("Sl No      |Bill No                            |Amount            "));
    g->setCols(4);
    g->setColHidden(BillKeyCol, true);
    g->setHeaderBold(true);
    sizeBillsColumns();
    g->setFixedCols(1);  // Sl No: a click there edits the row's bill
    g->setNumberColumn(0);
    g->setColAlignment(AmountCol, Qt::AlignRight | Qt::AlignVCenter);
    g->setColMaxLength(BillNoCol, 100);
    g->setColMaxLength(AmountCol, 10);
    g->setColFigure(AmountCol, FlexGrid::Figure::Amount);
    KeyFilterOptions amountKeys;
    amountKeys.enterMovesFocus = false;
    g->setColKeyFilter(AmountCol, amountKeys);
    g->setColPickList(BillNoCol, lstView, AmountCol, false);
    g->setColEnterMove(BillNoCol, FlexGrid::EnterMove::NextColumnIfFilled);
    g->setColEnterMove(AmountCol, FlexGrid::EnterMove::NextRow);
    g->setEditable(false);
    g->setItemEditMethod(0);
    FlexGrid::KeyRules rules;
    rules.wrapLeft = true;
    rules.wrapRight = true;
    rules.rightNeedsText = true;
    rules.upRemovesOnlyRow = false;
    // A row is appended below a last row only when it names a bill and an amount.
    rules.canAppend = [g](int row) {
        return !blankCell(g->TextMatrix(row, BillNoCol)) && !blankCell(g->TextMatrix(row, AmountCol));
    };
    // Up leaves and removes a last row without a bill number, unless its amount is a typed 0.
    rules.isBlankRow = [g](int row) {
        if (!blankCell(g->TextMatrix(row, BillNoCol)))
            return false;
        const QString amount = g->TextMatrix(row, AmountCol);
        bool ok = true;
        const Decimal a = g->decimalAt(row, AmountCol, &ok);
        return blankCell(amount) || !ok || !a.isZero();
    };
    g->setKeyRules(rules);
    connect(g, &FlexGrid::clicked, this, [this](int row, int col) { billsGridClicked(row, col, true); });
    connect(g, &FlexGrid::cellOpening, this, [this](int row, int col) { billCellOpening(row, col); });
    connect(g, &FlexGrid::cellOpened, this, [this](int row, int col) {
        // The editor's load counts as a change of the Bill No: a blank amount gets the bill's balance.
        if (col == BillNoCol)
            billCellChanged(row, col);
    });
    connect(g, &FlexGrid::cellChanged, this, [this](int row, int col) { billCellChanged(row, col); });
    connect(g, &FlexGrid::picked, this, [this](int row, int col, const QString&) {
        if (col != BillNoCol)
            return;
        if (const QListWidgetItem* item = lstView->currentItem())
            msflexBills->setTextMatrix(row, BillKeyCol, item->data(Qt::UserRole).toString());
    });
    // The grid hides the list with its editor, as the list it last edited with, also
    // when a box has taken the list since (emptying the grid at New or at a change of
    // head): the box that owns the list keeps it in view.
    connect(g, &FlexGrid::editorHidden, this, [this] {
        if (pickList->owner())
            lstView->show();
    });
    connect(g, &FlexGrid::rowRemoved, this, [this](int) {
        // The amount follows the grid when Up removed its last row.
        if (m_type == type::Manual)
            txtAmount->setText(Bills_Total().toPlainString());
    });
}

// The three columns side by side inside the grid at a small office screen's size, so
// that no amount lies past the grid's edge (3000 read "30"): the serial and the amount
// as wide as their longest texts (an amount of 123456789.00), the bill number taking
// the rest of the grid and never less than a dozen characters; the grid is kept wide
// enough for that beside its vertical scroll bar.
void VoucherScreen::sizeBillsColumns()
{
    FlexGrid* g = msflexBills;
    const QFontMetrics cells(g->table()->font());
    const QFontMetrics headings(g->table()->horizontalHeader()->font());
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, cells.horizontalAdvance(QLatin1Char(c)));
    // The cell's own margins and a little air, as the format text's widths have.
    constexpr int air = 12;
    auto width = [&](int col, int figures) {
        return std::max(headings.horizontalAdvance(g->TextMatrix(0, col)), figures) + air;
    };
    g->setColWidth(0, width(0, 4 * digit));
    g->setColWidth(AmountCol, width(AmountCol, 11 * digit + cells.horizontalAdvance(QLatin1Char('.'))));
    g->setColWidth(BillNoCol, width(BillNoCol, 12 * digit));
    g->keepColumnsInView();
    g->table()->horizontalHeader()->setSectionResizeMode(BillNoCol, QHeaderView::Stretch);
}

// msflexBills_Click: in entry mode a click makes the voucher a manual selection and
// edits the clicked row's bill (the grid opens the cell; the heading opens row 1).
void VoucherScreen::billsGridClicked(int row, int col, bool fromGrid)
{
    if (!cmdSave->isEnabled() || msflexBills->isHidden())
        return;
    if (m_type != type::Manual)
        chooseManualSelection();
    if (!fromGrid) {
        msflexBills->clickCell(row, col);
        return;
    }
    if (row < msflexBills->firstDataRow() && col == AmountCol && msflexBills->hasDataRows())
        QTimer::singleShot(0, this, [this] {
            if (msflexBills->hasDataRows())
                msflexBills->openCell(msflexBills->firstDataRow(), BillNoCol);
        });
}

void VoucherScreen::billCellOpening(int, int col)
{
    pickList->release();
    if (col == BillNoCol) {
        Fill_Bill_List(lstView);
        sizeBalancePanel(true);
    } else {
        sizeBalancePanel(false);
    }
}

// txtEdit_Change: a bill number names its bill (and fills a blank amount with the
// bill's balance); an amount makes the voucher's amount follow the grid.
void VoucherScreen::billCellChanged(int row, int col)
{
    if (row < msflexBills->firstDataRow() || row > msflexBills->lastRow())
        return;
    if (col == BillNoCol) {
        const QString number = msflexBills->TextMatrix(row, BillNoCol);
        int key = 0;
        Decimal balance;
        if (const accounts::BillKind* kind = billKind(isExpenseSide(), m_head); kind && !blankCell(number)) {
            Settlement s(prod().dbconnection, *kind);
            const std::optional<int> party = s.partyKey(txtToWhom->text());
            const std::optional<OpenBill> bill = party && *party > 0 ? s.findBill(*party, number) : std::nullopt;
            if (bill) {
                key = bill->key;
                balance = bill->balance;
            }
        }
        msflexBills->setTextMatrix(row, BillKeyCol, key > 0 ? QString::number(key) : QString());
        if (blankCell(msflexBills->TextMatrix(row, AmountCol)) && balance > Decimal(0)) {
            msflexBills->setTextMatrix(row, AmountCol, balance.toPlainString());
            // The voucher's amount follows the grid here too, or Save would refuse a right grid.
            if (m_type == type::Manual)
                txtAmount->setText(Bills_Total().toPlainString());
        }
    } else if (col == AmountCol) {
        txtAmount->setText(Bills_Total().toPlainString());
    }
}

void VoucherScreen::Fill_Bill_List(QListWidget* list)
{
    list->clear();
    const accounts::BillKind* kind = billKind(isExpenseSide(), m_head);
    if (!kind)
        return;
    Settlement s(prod().dbconnection, *kind);
    const std::optional<int> party = s.partyKey(txtToWhom->text());
    const std::optional<QList<OpenBill>> bills = party && *party > 0 ? s.openBills(*party) : std::optional<QList<OpenBill>>{};
    if (!party || (*party > 0 && !bills)) {
        errorTail(QStringLiteral("The open bills could not be read: ") + s.lastError(), -1);
        return;
    }
    if (!bills)
        return;
    for (const OpenBill& b : *bills) {
        auto* item = new QListWidgetItem(b.invNo, list);
        item->setData(Qt::UserRole, b.key);
    }
}

Decimal VoucherScreen::Get_Bill_Balance(const QString& billNo)
{
    const accounts::BillKind* kind = billKind(isExpenseSide(), m_head);
    if (!kind)
        return Decimal(0);
    Settlement s(prod().dbconnection, *kind);
    const std::optional<int> party = s.partyKey(txtToWhom->text());
    const std::optional<OpenBill> bill = party && *party > 0 ? s.findBill(*party, billNo) : std::nullopt;
    return bill ? bill->balance : Decimal(0);
}

// ---- the balance panel ------------------------------------------------------------------------

bool VoucherScreen::panelForHead() const
{
    return !(isExpenseSide() && (m_head == 1 || m_head == 2));
}

void VoucherScreen::sizeBalancePanel(bool shortened)
{
    if (!m_cfg.panelOneSize)
        balPanel->Size_Balance_Panel(shortened);
}

void VoucherScreen::Reset_Balance_Panel()
{
    balPanel->Reset_Balance_Panel(m_cfg.kind, isExpenseSide(), m_head);
}

void VoucherScreen::Show_Party_Balances()
{
    if (m_head <= 0 || !panelForHead()) {
        Reset_Balance_Panel();
        return;
    }
    QString error;
    if (!balPanel->Show_Party_Balances(prod().dbconnection, m_cfg.kind, isExpenseSide(), m_head, txtToWhom->text(), &error))
        errorTail(QStringLiteral("The party's balances could not be read: ") + error, -1);
}

// Select_By_Prefix of the party box: its balances once the text names an entry of
// the list, nothing while it only begins one, an empty panel when it begins none.
void VoucherScreen::partyTextChanged()
{
    if (pickList->owner() != txtToWhom)
        return;
    const int row = pickList->selectByPrefix(txtToWhom->text());
    if (row < 0) {
        Reset_Balance_Panel();
        return;
    }
    if (lstView->item(row)->text().trimmed() == txtToWhom->text().trimmed())
        Show_Party_Balances();
}

// The amount proposed from the panel for the type when the box is entered empty (or 0).
void VoucherScreen::proposeAmount()
{
    if (!cmdSave->isEnabled() || !txtAmount->isEnabled())
        return;
    const Decimal typed = parseNumber(txtAmount->text());
    if (typed.isValid() && !typed.isZero())
        return;
    Decimal proposal = parseNumber(balPanel->Get_Panel_Balance(panelRowFor(m_cfg.kind, m_type))).money();
    if (!proposal.isValid() || proposal == Decimal(-1))
        proposal = Decimal(0);
    txtAmount->setText(m_cfg.proposalTwoDecimals ? proposal.toString(2) : proposal.toPlainString());
    selectProposal(txtAmount);  // typing replaces the proposal, after a click too
}

void VoucherScreen::Apply_Rights()
{
    const RightsButtons b = rightsButtons(rightsValue());
    if (b.known) {
        cmdNew->setEnabled(b.cmdNew);
        cmdModify->setEnabled(b.cmdModify);
        cmdDelete->setEnabled(b.cmdDelete);
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(b.cmdNew);
    }
    cmdChequePrint->setEnabled(true);
    if (m_shownId <= 0) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    refreshCorrespondenceLabel(cmdModify->isEnabled());
}

QString VoucherScreen::correspondenceKey() const
{
    return m_shownId > 0 && !cmdSave->isEnabled() ? QString::number(m_shownId) : QString();
}

// ---- New ---------------------------------------------------------------------------------------

void VoucherScreen::Lock_Voucher_Fields(bool locked)
{
    for (QLineEdit* box : {txtExpType, txtToWhom, txtPayType})
        box->setReadOnly(locked);
    txtAmount->setReadOnly(locked);
}

void VoucherScreen::Clear_Voucher()
{
    lblWords->hide();
    lblWords->clear();
    Reset_Balance_Panel();
    balPanel->hide();
    lblPayId->clear();
    DTPPayDate->setDate(Clock::today());
    optBank->setChecked(true);
    cmbBank->setCurrentIndex(cmbBank->count() == 1 ? 0 : -1);
    txtChNo->clear();
    DTPCHDate->clear();
    pickList->release();
    for (QLineEdit* box : {txtExpType, txtToWhom, txtPayType, txtAmount, txtDesc})
        box->clear();
    m_shownId = 0;
    m_shownDate = QDateTime();
}

void VoucherScreen::cmdNew_Click()
{
    if (rightsValue() < rights::ViewNew && rightsButtons(rightsValue()).known)
        return;
    restoreNewDocumentState();
    Clear_Voucher();
    cmdNew->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdModify->setEnabled(false);
    cmdDelete->setEnabled(false);
    msflexBills->setEditable(true);
    const Proposal p = proposeVoucher(prod().dbconnection, m_cfg.kind);
    if (!p.error.isEmpty()) {
        errorTail(QStringLiteral("The voucher numbers could not be read: ") + p.error, -1);
    } else {
        lblId->setText(QString::number(p.id));
        lblPayId->setText(QString::number(p.number));
    }
    m_numbers.standAt(-1);
    refreshCorrespondenceLabel(false);
    focusHead();
}

// The head box takes the focus and, as a focus change would, the pick list (it may
// hold the focus already, and then no focus change comes).
void VoucherScreen::focusHead()
{
    txtExpType->setFocus();
    if (txtExpType->hasFocus() && pickList->owner() != txtExpType)
        pickList->own(txtExpType, [this](QListWidget* l) { Fill_Head_List(l); });
}

// ---- codes and what they show -----------------------------------------------------------

void VoucherScreen::headChanged()
{
    const QString t = txtExpType->text().trimmed();
    Sql sql(prod().dbconnection);
    const bool expense = isExpenseSide();
    const QVariant code = t.isEmpty() ? QVariant()
                                      : sql.scalar(expense ? QStringLiteral("SELECT ExpenseCode FROM Expense WHERE ExpenseName = ?")
                                                           : QStringLiteral("SELECT IncomeCode FROM Income WHERE IncomeName = ?"),
                                                   {t});
    const int was = m_head;
    m_head = code.toInt();
    Show_Bills_For_Type();
    if (m_head != was && !cmdModify->isEnabled())
        Reset_Balance_Panel();
    headCodeChanged();
}

void VoucherScreen::typeChanged()
{
    m_type = typeFromText(m_cfg.kind, txtPayType->text());
    Show_Bills_For_Type();
}

void VoucherScreen::chooseManualSelection()
{
    txtPayType->setText(typeName(type::Manual));
}

void VoucherScreen::setTypeCode(int code)
{
    m_type = code;
    Show_Bills_For_Type();
}

void VoucherScreen::recomputeHead()
{
    headChanged();
}

void VoucherScreen::Show_Bills_For_Type()
{
    const bool bills = isBillHead(isExpenseSide(), m_head)
                       && (m_type == type::Automatic || m_type == type::Manual);
    if (!bills)
        Reset_Bills_Grid();
    msflexBills->setVisible(bills);
    lblBill->setVisible(bills);
    txtAmount->setEnabled(m_type != type::Manual);
}

void VoucherScreen::wayChanged()
{
    fraBankDetails->setEnabled(optBank->isChecked());
}

// ---- pick lists -----------------------------------------------------------------------------

void VoucherScreen::Fill_Head_List(QListWidget* list)
{
    const bool expense = isExpenseSide();
    // Built-in heads first, then bill heads, then the firm's own heads; by name within each.
    const QString sql = expense
        ? QStringLiteral("SELECT ExpenseCode, ExpenseName FROM Expense ORDER BY CASE WHEN ExpenseCode <= 2 THEN 0 "
                         "WHEN ExpenseCode <= 4 THEN 1 ELSE 2 END, ExpenseName")
        : QStringLiteral("SELECT IncomeCode, IncomeName FROM Income ORDER BY CASE WHEN IncomeCode <= 2 THEN 0 ELSE 1 END, "
                         "IncomeName");
    load_list(prod(), list, sql);
}

void VoucherScreen::Fill_Party_List(QListWidget* list)
{
    const bool expense = isExpenseSide();
    if (m_head <= 0)
        return;
    if (expense && (m_head == 1 || m_head == 2)) {
        load_list(prod(), list, QStringLiteral("SELECT StaffId, StaffName FROM staff WHERE StatusC <> 0 ORDER BY StaffName, StaffId"));
        balPanel->hide();
        return;
    }
    balPanel->show();
    if (expense && m_head == 3)
        load_list(prod(), list, QStringLiteral("SELECT VendorCode, VendorName FROM Vendor ORDER BY VendorName, VendorCode"));
    else if (expense && m_head == 4)
        load_list(prod(), list, QStringLiteral("SELECT SuppId, SuppName FROM Supplier ORDER BY SuppName, SuppId"));
    else if (!expense && (m_head == 1 || m_head == 2))
        load_list(prod(), list, QStringLiteral("SELECT CustId, CustName FROM Customer ORDER BY CustName, CustId"));
    else if (const auto names = ownHeadPayees(prod().dbconnection, m_cfg.kind, m_head))
        list->addItems(*names);
}

void VoucherScreen::Fill_Type_List(QListWidget* list)
{
    for (int code : typesOffered(m_cfg.kind, m_head)) {
        auto* item = new QListWidgetItem(typeName(code), list);
        item->setData(Qt::UserRole, code);
    }
}

void VoucherScreen::boxEnter(QLineEdit* box)
{
    if (pickList->owner() == box)
        pickList->copySelected();
    if (box == txtExpType) {
        txtToWhom->setFocus();
    } else if (box == txtToWhom) {
        // Without a type box (the advance adjustment) the party leads to the amount.
        if (!txtPayType->isHidden())
            txtPayType->setFocus();
        else if (txtAmount->isEnabled())
            txtAmount->setFocus();
    } else if (box == txtPayType) {
        if (!txtAmount->isEnabled())
            billsGridClicked(msflexBills->firstDataRow(), 1);
        else
            txtAmount->setFocus();
    }
}

void VoucherScreen::refreshCashPanel()
{
    QString error;
    if (!Refresh_Cash_Bank_Panel(msfCash, prod().dbconnection, &error))
        errorTail(QStringLiteral("The cash and bank position could not be read: ") + error, -1);
}

bool VoucherScreen::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && watched == msfCash->table()) {
        // The position's grid closes the pick list and gives the balance panel its height.
        pickList->release();
        msflexBills->hideEditor();
        sizeBalancePanel(false);
    }
    if (e->type() == QEvent::FocusIn) {
        QWidget* w = qobject_cast<QWidget*>(watched);
        const bool box = w == txtExpType || w == txtToWhom || w == txtPayType;
        const bool input = w == optCash || w == optBank || w == cmbBank || w == txtChNo || w == txtDesc || w == txtAmount
                           || (w && (w == DTPCHDate || DTPCHDate->isAncestorOf(w)));
        const bool date = w && (w == DTPPayDate || DTPPayDate->isAncestorOf(w));
        if (box || input || date)
            msflexBills->hideEditor();
        if (box)
            sizeBalancePanel(true);
        else if (input || date)
            sizeBalancePanel(false);
        if (w == txtExpType)
            pickList->own(txtExpType, [this](QListWidget* l) { Fill_Head_List(l); });
        else if (w == txtToWhom)
            pickList->own(txtToWhom, [this](QListWidget* l) { Fill_Party_List(l); });
        else if (w == txtPayType)
            pickList->own(txtPayType, [this](QListWidget* l) { Fill_Type_List(l); });
        else if (input)
            pickList->release();
        if (w == txtAmount) {
            proposeAmount();
            Show_Amount_In_Words();
        }
    } else if (e->type() == QEvent::FocusOut && watched == txtAmount) {
        lblWords->clear();
        lblWords->hide();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool down = enter || k->key() == Qt::Key_Down;
        const bool up = k->key() == Qt::Key_Up;
        QWidget* w = qobject_cast<QWidget*>(watched);
        auto inside = [w](QWidget* box) { return w && (w == box || box->isAncestorOf(w)); };
        if (enter && (w == txtExpType || w == txtToWhom || w == txtPayType)) {
            boxEnter(static_cast<QLineEdit*>(w));
            return true;
        }
        if (enter && w == txtAmount) {
            if (!txtAmount->isEnabled() || m_type == type::Manual) {
                if (!msflexBills->isHidden())
                    billsGridClicked(msflexBills->firstDataRow(), 1);
            } else {
                if (!msflexBills->isHidden() && m_type == type::Automatic) {
                    Reset_Bills_Grid();
                    Fill_Bills_Auto();
                }
                txtDesc->setFocus();
            }
            return true;
        }
        if (inside(DTPPayDate) && down) {
            (optBank->isChecked() ? static_cast<QWidget*>(cmbBank) : txtExpType)->setFocus();
            return true;
        }
        if (w == cmbBank && (down || up)) {
            (down ? static_cast<QWidget*>(txtChNo) : DTPPayDate)->setFocus();
            return true;
        }
        if (w == txtChNo && (down || up)) {
            (down ? static_cast<QWidget*>(DTPCHDate) : cmbBank)->setFocus();
            return true;
        }
        if (inside(DTPCHDate) && (down || up)) {
            (down ? static_cast<QWidget*>(txtExpType) : txtChNo)->setFocus();
            return true;
        }
        if (w == txtDesc && down) {
            for (QPushButton* b : {cmdSave, cmdModify, cmdLast, cmdExit})
                if (b->isEnabled()) {
                    b->setFocus();
                    break;
                }
            return true;
        }
        if (w == txtDesc && up) {
            if (txtAmount->isEnabled())
                txtAmount->setFocus();
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

// ---- amount ------------------------------------------------------------------------------------

Decimal VoucherScreen::typedAmount() const
{
    return parseNumber(txtAmount->text()).money();
}

void VoucherScreen::Show_Amount_In_Words()
{
    lblWords->setText(amountInWords(typedAmount()));
    lblWords->show();
}

// ---- save, modify, delete ---------------------------------------------------------------------

bool VoucherScreen::isNewVoucher() const
{
    return cmdSave->isEnabled();
}

bool VoucherScreen::mayRun(bool right)
{
    if (!right)
        return false;
    return !lockRefuses();
}

bool VoucherScreen::checkChequePair()
{
    if (!optBank->isChecked())
        return true;
    const bool number = !txtChNo->text().trimmed().isEmpty();
    const bool date = !DTPCHDate->isEmpty();
    if (number == date)
        return true;
    msgStop(number ? QStringLiteral("Please enter the cheque Date...") : QStringLiteral("Please enter the cheque number..."),
            session().msgtxt);
    txtChNo->setFocus();
    return false;
}

bool VoucherScreen::Validate_Voucher()
{
    const QString title = session().msgtxt;
    if (optBank->isChecked() && cmbBank->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a bank..."), title);
        cmbBank->setFocus();
        return false;
    }
    if (!checkChequePair())
        return false;
    if (m_head == 0) {
        txtExpType->setFocus();
        msgStop(m_cfg.headMissingText, title);
        return false;
    }
    if (txtToWhom->text().trimmed().isEmpty()) {
        txtToWhom->setFocus();
        msgStop(m_cfg.partyMissingText, title);
        return false;
    }
    if (!typeAllowed(m_cfg.kind, m_head, m_type)) {
        QStringList names;
        for (int code : typesInRefusalOrder(m_cfg.kind, m_head))
            names << typeName(code);
        txtPayType->setFocus();
        msgStop(m_cfg.badTypeText + names.join(QStringLiteral(" / ")), title);
        return false;
    }
    const Decimal amount = typedAmount();
    if (!amount.isValid() || amount <= Decimal(0)) {
        if (txtAmount->isEnabled())
            txtAmount->setFocus();
        msgStop(QStringLiteral("Please Enter the Amount..."), title);
        return false;
    }
    const bool expense = isExpenseSide();
    if (isBuiltInHead(expense, m_head)) {
        const std::optional<QString> name = masterPartyName(prod().dbconnection, expense, m_head, txtToWhom->text());
        if (!name) {
            // A check that cannot read stops the save.
            errorTail(QStringLiteral("The payee could not be checked"), -1);
            msgStop(QStringLiteral("The payee could not be checked; nothing was saved."), title);
            return false;
        }
        if (name->isEmpty()) {
            txtToWhom->setFocus();
            msgStop(partyMissingText(expense, m_head), title);
            return false;
        }
    }
    return Check_Amount_Limits();
}

Voucher VoucherScreen::screenVoucher() const
{
    Voucher v;
    v.kind = m_cfg.kind;
    v.id = m_shownId;
    v.number = lblPayId->text().toInt();
    v.isExpense = isExpenseSide();
    // The stored time of day stays while the date is unchanged.
    v.date = m_shownDate.isValid() && m_shownDate.date() == DTPPayDate->date() ? m_shownDate
                                                                               : QDateTime(DTPPayDate->date(), QTime(0, 0));
    v.head = m_head;
    v.headName = txtExpType->text().trimmed();
    v.party = txtToWhom->text().trimmed();
    v.way = optBank->isChecked() ? Way::Bank : Way::Cash;
    v.bankId = itemData(cmbBank, cmbBank->currentIndex());
    v.bankName = cmbBank->currentText().trimmed();
    v.chequeNo = txtChNo->text();
    v.chequeDate = DTPCHDate->dateOrNull();
    v.type = m_type;
    v.desc = txtDesc->text();
    if (!msflexBills->isHidden()) {
        // One line per bill row, each naming its bill.
        for (int r = msflexBills->firstDataRow(); r <= msflexBills->lastRow(); ++r)
            v.lines << VoucherLine{parseNumber(msflexBills->TextMatrix(r, 2)).money(), msflexBills->TextMatrix(r, 1).trimmed(),
                                   {}, msflexBills->TextMatrix(r, BillKeyCol).toInt()};
    } else {
        v.lines = {{typedAmount(), {}, {}}};
    }
    return v;
}

// A refusal of a bill row: the editor on that row's cell the refusal names (its
// Amount, or its Bill No).
void VoucherScreen::openBillCell(const DocOutcome& o)
{
    if (o.line < 0 || msflexBills->isHidden() || msflexBills->firstDataRow() + o.line > msflexBills->lastRow())
        return;
    msflexBills->openCell(msflexBills->firstDataRow() + o.line, o.field == BillAmountField ? AmountCol : BillNoCol);
}

void VoucherScreen::tellRefusal(const DocOutcome& o)
{
    msgStop(o.text, session().msgtxt);
    if (o.line >= 0)
        openBillCell(o);
    else if (o.field == QLatin1String("party"))
        txtToWhom->setFocus();
    else if (o.field == QLatin1String("type"))
        txtPayType->setFocus();
    else if (o.field == QLatin1String("amount") && txtAmount->isEnabled())
        txtAmount->setFocus();
    else if (o.field == QLatin1String("bank")) {
        loadBanks();  // a bank deleted meanwhile leaves the list
        cmbBank->setFocus();
    }
    else if (o.field == QLatin1String("head"))
        txtExpType->setFocus();
}

bool VoucherScreen::cmdSave_Click()
{
    if (!cmdSave->isEnabled() || !mayRun(rightsValue() >= rights::ViewNew))
        return false;
    if (!Validate_Voucher())
        return false;
    if (!msgYesNo(QStringLiteral("Are You Sure To Save?"), session().msgtxt))
        return false;
    Voucher v = screenVoucher();
    const DocOutcome o = saveVoucher(prod().dbconnection, &v);
    if (o.refusedToUser()) {
        tellRefusal(o);
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The voucher was not saved.\n") + o.text, session().msgtxt);
        return false;
    }
    msgInfo(m_cfg.savedText, session().msgtxt);
    refreshCashPanel();
    requeryNumbers();
    Reset_Balance_Panel();
    Reset_Bills_Grid();
    Show_Last_Or_New();
    return true;
}

bool VoucherScreen::cmdModify_Click()
{
    if (!cmdModify->isEnabled() || m_shownId <= 0 || !mayRun(rightsValue() >= rights::ViewNewModify))
        return false;
    if (optBank->isChecked() && cmbBank->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a bank..."), session().msgtxt);
        cmbBank->setFocus();
        return false;
    }
    if (!checkChequePair())
        return false;
    const DocOutcome untouched = checkAdvanceUntouched(prod().dbconnection, m_cfg.kind, m_shownId);
    if (!untouched.ok() && !untouched.gone) {
        if (untouched.refusedToUser())
            msgStop(untouched.text, session().msgtxt);
        else
            errorTail(untouched.text, -1);
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Modify?"), session().msgtxt))
        return false;
    const DocOutcome o = modifyVoucher(prod().dbconnection, screenVoucher());
    if (o.refusedToUser()) {
        tellRefusal(o);
        if (o.gone) {
            requeryNumbers();
            Show_Last_Or_New();
        }
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The voucher was not modified.\n") + o.text, session().msgtxt);
        return false;
    }
    msgInfo(QStringLiteral("Record Modified Successfully..."), session().msgtxt);
    refreshCashPanel();
    requeryNumbers();
    Show_Last_Or_New();
    return true;
}

bool VoucherScreen::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || m_shownId <= 0 || !mayRun(rightsValue() >= rights::All))
        return false;
    const DocOutcome untouched = checkAdvanceUntouched(prod().dbconnection, m_cfg.kind, m_shownId);
    if (!untouched.ok() && !untouched.gone) {
        if (untouched.refusedToUser())
            msgStop(untouched.text, session().msgtxt);
        else
            errorTail(untouched.text, -1);
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure to Delete This Record...?\n\nMake sure to Delete this Record"),
                  session().msgtxt))
        return false;
    const DocOutcome o = deleteVoucher(prod().dbconnection, m_cfg.kind, m_shownId);
    if (o.refusedToUser()) {
        tellRefusal(o);
        if (o.gone) {
            requeryNumbers();
            Show_Last_Or_New();
        }
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The voucher was not deleted.\n") + o.text, session().msgtxt);
        return false;
    }
    msgInfo(QStringLiteral("Record Deleted Successfully..."), session().msgtxt);
    refreshCashPanel();
    requeryNumbers();
    Reset_Balance_Panel();
    Show_Last_Or_New();
    return true;
}

} // namespace velto
