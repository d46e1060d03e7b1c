/*
 * Takes the user from the system date check to a recorded login. Form_Load confirms the date,
 * lists the financial years, takes the instance lock and opens the marked year through
 * SelectFinancialYear, which also registers the workstation and refills the user list. The Login
 * button settles which year is meant, then CheckLogin tests the name and password and writes the
 * log row. The results gather in session(): year and workstation first, the user only after the
 * log row exists. m_prod holds the connection between these steps until closeEvent releases it.
 */
#include "core/admin/screens/frmlogin.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/database.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/fieldwatch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {

// Filled in from outside, so showMainWindow can create the window without knowing its class. It is
// empty until setMainWindowFactory has been called.
MainWindowFactory g_factory;

const QString kLoginFailed = QStringLiteral("VELTO ERP LOGIN FAILED");

// Qt reports the main key as Key_Return and the one on the keypad as Key_Enter.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

void setMainWindowFactory(MainWindowFactory factory) { g_factory = std::move(factory); }
MainWindowFactory mainWindowFactory() { return g_factory; }

// Returns nullptr when no factory is set or the factory makes no window, so the caller must test
// the result.
QWidget* showMainWindow()
{
    if (!g_factory)
        return nullptr;
    QWidget* w = g_factory();
    if (!w)
        return nullptr;
    // The window deletes itself when closed; the caller must neither delete it afterwards nor keep
    // using the pointer.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->showMaximized();
    return w;
}

frmLogin::frmLogin(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("VELTO - Login"));

    lblTitle = new QLabel(QStringLiteral("VELTO"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    lblTitle->setFont(big);
    lblTitle->setAlignment(Qt::AlignCenter);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    lblYear = new QLabel(QStringLiteral("Financial Year"), this);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    cmbAccYears = new QComboBox(this);
    cmbAccYears->setObjectName(QStringLiteral("cmbAccYears"));
    cmbAccYears->setEditable(false);

    lblUserName = new QLabel(QStringLiteral("User Name"), this);
    lblUserName->setObjectName(QStringLiteral("lblUserName"));
    cmbUserName = new QComboBox(this);
    cmbUserName->setObjectName(QStringLiteral("cmbUserName"));
    cmbUserName->setEditable(true);
    // Names can be typed, but Enter must not add the typed text to the list of users.
    cmbUserName->setInsertPolicy(QComboBox::NoInsert);

    lblPassword = new QLabel(QStringLiteral("Password"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setToolTip(QStringLiteral("Enter The User Password"));

    cmdLogin = new QPushButton(QStringLiteral("Login"), this);
    cmdLogin->setObjectName(QStringLiteral("cmdLogin"));
    cmdLogin->setMinimumWidth(96);

    lblYear->setBuddy(cmbAccYears);
    lblUserName->setBuddy(cmbUserName);
    lblPassword->setBuddy(txtPassword);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->addRow(lblYear, cmbAccYears);
    form->addRow(lblUserName, cmbUserName);
    form->addRow(lblPassword, txtPassword);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdLogin);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 18, 24, 18);
    outer->setSpacing(12);
    outer->addWidget(lblTitle);
    outer->addWidget(line);
    outer->addLayout(form);
    outer->addStretch();
    outer->addLayout(buttons);

    setTabOrder(cmbAccYears, cmbUserName);
    setTabOrder(cmbUserName, txtPassword);
    setTabOrder(txtPassword, cmdLogin);

    watchFields(this, {cmbAccYears, cmbUserName, txtPassword, cmdLogin});

    connect(cmdLogin, &QPushButton::clicked, this, &frmLogin::cmdLogin_Click);
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmLogin::cmdLogin_Click);
    // activated fires only for a choice made by the user. Code that calls setCurrentIndex must
    // therefore call SelectFinancialYear itself, as Form_Load and cmdLogin_Click do.
    connect(cmbAccYears, &QComboBox::activated, this, &frmLogin::cmbAccYears_Click);

    setFixedSize(380, 232);
}

frmLogin::~frmLogin() = default;

// Returns true when the form is ready for a login. A refused date, a second copy or an unsuitable
// date format ends the program before returning false; a failed Get_Start only returns false.
bool frmLogin::Form_Load()
{
    const QDate today = Clock::today();
    // Asked before any database is touched, because the financial year and the later login checks
    // are worked out from this date.
    if (!msgYesNo(LoginService::dateQuestion(today), QStringLiteral("VELTO ERP SYSTEM DATE"))) {
        msgStop(QStringLiteral("Please Change the System Date and Log Again !!!"), QStringLiteral("DATE INCORRECT"));
        endProgram();
        return false;
    }
    cmbUserName->setFocus();

    m_prod = std::make_unique<clsProd>();
    if (!m_prod->Get_Start())
        return false;

    m_years = LoginService::readYears(m_prod->dbconnection);
    // Stays 0 when no years are listed, so the advice below appears then too. With 2023 as the
    // latest year and 2024 as the financial year it also appears; with 2024 for both it does not.
    int latest = 0;
    for (const YearEntry& y : m_years)
        latest = qMax(latest, y.minYear);
    const int finYear = clsProd::get_FinYear(today);
    if (latest != finYear)
        msgInfo(LoginService::newYearAdvice(finYear), QStringLiteral("VELTO SOFTWARE - ALERT"));

    cmbAccYears->clear();
    // The first marked year wins. If none is marked, -1 leaves the box without a choice, no year
    // is opened during loading, and the user has to pick one.
    int current = -1;
    for (int i = 0; i < m_years.size(); ++i) {
        cmbAccYears->addItem(m_years[i].text(), m_years[i].minYear);
        if (m_years[i].current && current < 0)
            current = i;
    }
    cmbAccYears->setCurrentIndex(current);
    InitialYearDbName = current >= 0 ? m_years[current].yearDbName() : QString();
    m_markedYearDbName = InitialYearDbName;
    // The years are already copied into m_years, so the start database can be let go;
    // SelectFinancialYear opens it again briefly when the mark has to move.
    m_prod->Leave_DBstart();

    // A second copy on this workstation ends without a word.
    if (!InstanceLock::acquire(ProgramFolder::root())) {
        // The lock is tested before SelectFinancialYear, so a second copy never gets as far as
        // registering the workstation or calling Clear_Scr_Log_For_SysId.
        endProgram();
        return false;
    }
    if (!LoginService::dateFormatOk(Workstation::shortDateFormat())) {
        msgStop(LoginService::dateFormatMessage(), QStringLiteral("VELTO"));
        endProgram();
        return false;
    }
    if (cmbAccYears->currentIndex() >= 0 && !SelectFinancialYear())
        return false;
    // The English locale keeps the AM/PM text independent of the workstation's language: 14:05:09
    // becomes "02:05:09 PM".
    session().LoginTimeText = QLocale(QLocale::English).toString(Clock::now().time(), QStringLiteral("hh:mm:ss AP"));
    return true;
}

void frmLogin::cmbAccYears_Click() { SelectFinancialYear(); }

// Opens the chosen year and prepares the form for it. Having no valid choice counts as success
// with nothing done; false means the connection failed or the clock is behind the last login.
bool frmLogin::SelectFinancialYear()
{
    const int idx = cmbAccYears->currentIndex();
    if (idx < 0 || idx >= m_years.size())
        return true;
    // The box was filled from m_years in the same order, so its index fits the list directly.
    const YearEntry year = m_years[idx];
    // Get_Connection takes no arguments, so the session has to name the year before it is called.
    // If it fails, the session still names the new year.
    session().YearDbName = year.yearDbName();
    session().CurrentMinYear = year.minYear;
    // closeEvent drops m_prod, so it may have to be made again.
    if (!m_prod)
        m_prod = std::make_unique<clsProd>();
    if (!m_prod->Get_Connection())
        return false;

    // The mark follows the year last opened here, so the next start preselects it.
    if (!m_markedYearDbName.isEmpty() && session().YearDbName != m_markedYearDbName) {
        QSqlDatabase start = Database::open(ProgramFolder::startDbPath());
        // The remembered name moves only when the write succeeds, so a failed attempt is repeated
        // at the next selection of a year.
        if (start.isOpen() && LoginService::markCurrentYear(start, year.minYear))
            m_markedYearDbName = session().YearDbName;
        Database::close(start);
    }

    // Comes before the id is asked for, so that a workstation new to this year's database can be
    // found by its address.
    RegisterWorkstation();
    LoginService svc(m_prod->dbconnection);
    session().WorkstationId = svc.workstationId(session().WorkstationIp);
    m_prod->Clear_Scr_Log_For_SysId();

    // A name already typed stays: the login may switch years on its way.
    const QString typed = cmbUserName->currentText();
    cmbUserName->clear();
    cmbUserName->addItems(svc.userNames());
    // Adding items to an empty box selects the first one; -1 undoes that, so no user's name is
    // offered by default.
    cmbUserName->setCurrentIndex(-1);
    cmbUserName->setEditText(typed);

    const QDateTime latest = svc.latestLogin();
    // A login recorded later than the present time means the clock has been set back. A year
    // without logins gives an invalid time and passes.
    if (latest.isValid() && latest > Clock::now()) {
        msgStop(LoginService::clockBehindMessage(latest), kLoginFailed);
        endProgram();
        return false;
    }
    return true;
}

// Needs an open connection in m_prod, so it may only run after Get_Connection has succeeded.
void frmLogin::RegisterWorkstation()
{
    session().WorkstationIp = Workstation::ipAddress();
    session().WorkstationName = Workstation::hostName();
    LoginService(m_prod->dbconnection)
        .registerWorkstation(session().WorkstationIp, session().WorkstationName, Clock::now());
}

void frmLogin::cmdLogin_Click()
{
    int idx = cmbAccYears->currentIndex();
    if (idx < 0 || idx >= m_years.size()) {
        msgStop(QStringLiteral("select a Financial Year from the list..."), QStringLiteral("VELTO"));
        cmbAccYears->setFocus();
        return;
    }
    const YearEntry& year = m_years[idx];
    if (LoginService::isEarlierYear(year.minYear, Clock::today())) {
        // No is the default button, so a hasty Enter does not lead into an earlier year.
        const MsgAnswer a = msgBox(LoginService::earlierYearQuestion(year.text()), MsgButtons::YesNo,
                                   MsgIcon::Question, QStringLiteral("VELTO"), MsgAnswer::No);
        if (a != MsgAnswer::Yes) {
            // Declining does not cancel the login: the last year in the list is selected and
            // opened, and the same name and password are then checked there.
            cmbAccYears->setCurrentIndex(m_years.size() - 1);
            if (!SelectFinancialYear())
                return;
        }
    }
    CheckLogin();
}

// Each refused check puts the focus where the correction is needed and leaves the form open. Only
// a recorded login closes it.
void frmLogin::CheckLogin()
{
    if (!m_prod || !m_prod->isOpen())
        return;
    LoginService svc(m_prod->dbconnection);
    const Credentials c = svc.checkCredentials(cmbUserName->currentText(), txtPassword->text());
    switch (c.result) {
    case Credentials::UnknownUser:
        msgStop(QStringLiteral("Not a Valid User... Sorry! "), kLoginFailed);
        cmbUserName->setFocus();
        return;
    case Credentials::EmptyPassword:
        msgBox(QStringLiteral(" Invalid Password ..."), MsgButtons::Ok, MsgIcon::Exclamation, kLoginFailed);
        txtPassword->setFocus();
        return;
    case Credentials::WrongPassword:
        msgBox(QStringLiteral(" Invalid Password ..."), MsgButtons::Ok, MsgIcon::Exclamation, kLoginFailed);
        // Selecting the wrong password lets the next keystroke replace it.
        txtPassword->selectAll();
        txtPassword->setFocus();
        return;
    case Credentials::Ok:
        break;
    }

    const QDateTime now = Clock::now();
    const QDateTime latest = svc.latestLogin();
    if (!latest.isValid() || latest <= now) {
        // The gap is measured before writeLoginLog adds a row for this login. An empty question
        // means there is nothing to confirm.
        const int days = LoginService::daysSince(svc.previousLogin(), now.date());
        const QString question = LoginService::gapQuestion(days, now.date());
        if (!question.isEmpty() && !msgYesNo(question, QStringLiteral("SYSTEM DATE"))) {
            msgStop(QStringLiteral("Please Change the System Date !!!"), QStringLiteral("VELTO ERP DATE INCORRECT"));
            endProgram();
            return;
        }
    }

    // The time is read again because the question above may have stood open for a while. An id of
    // 0 means that no row was written.
    const int logId = svc.writeLoginLog(c.userId, Clock::now());
    if (logId == 0) {
        // Nobody works unrecorded: the user may try again once the database is free.
        msgStop(QStringLiteral("The login could not be recorded. Please try again."), kLoginFailed);
        return;
    }
    session().CurrentUserId = c.userId;
    session().CurrentUserName = c.userName;
    session().LoginLogId = logId;
    // Emitted after the session is filled and before close(), which releases m_prod; a directly
    // connected slot thus finds the user set and the connection still held.
    emit loggedIn();
    close();
}

// Handles typing in the user name box; true means the key is used up, false lets the box treat it
// as usual. Enter is used up even when the name is blank, but moves to the password only when it
// is not.
bool frmLogin::userNameKey(QKeyEvent* key)
{
    if (isEnter(key->key())) {
        if (!cmbUserName->currentText().trimmed().isEmpty())
            txtPassword->setFocus();
        return true;
    }
    const QString text = key->text();
    if (text.size() != 1 || key->key() == Qt::Key_Backspace || !text.at(0).isPrint())
        return false;  // editing and moving keys keep their meaning
    const QChar ch = text.at(0);
    if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) {
        // The capital is inserted in place of the typed letter, so "a" arrives as "A"; the
        // original key must then be swallowed or both would appear.
        cmbUserName->lineEdit()->insert(QString(ch.toUpper()));
        return true;
    }
    // Capitals, digits and the space go through to the box; other printable characters, such as
    // "-", are dropped.
    const bool passes = (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || ch.isDigit() || ch == QLatin1Char(' ');
    return !passes;
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // End closes the form from whichever watched field has the focus, so it does not move the
        // cursor in a text field.
        if (key->key() == Qt::Key_End) {
            close();
            return true;
        }
        // A push button normally answers Enter only inside a QDialog, and this form is a plain
        // QWidget, so the key is turned into a click.
        if (watched == cmdLogin && isEnter(key->key())) {
            cmdLogin->click();
            return true;
        }
        if (watched == cmbUserName)
            return userNameKey(key);
    }
    return QWidget::eventFilter(watched, event);
}

// Runs after a successful login as well as when the user gives up. m_prod is still null if the
// form closes before the date has been confirmed, hence the test.
void frmLogin::closeEvent(QCloseEvent* event)
{
    if (m_prod)
        m_prod->Leave_Connection();
    m_prod.reset();
    QWidget::closeEvent(event);
}

} // namespace velto
