#include "utilities/screens/frmorganise.h"

#include "core/admin/mainwindowrules.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/screenbase.h"
#include "core/ui/windowdrag.h"
#include "core/ui/windowplace.h"
#include "utilities/organiser.h"
#include "utilities/screens/frmorganisein.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velto {

using utilities::DayNote;
using utilities::Organiser;

namespace {

// The window's sizes and offset were set out in twips; 15 twips make a pixel on
// the usual 96-dpi screen.
int twips(int t) { return t / 15; }

const QColor CellBack(Qt::black);
const QColor SelectedBack(224, 224, 224);
const QColor PlainNumber(128, 128, 128);
const QColor SundayNumber(255, 0, 0);
const QColor NotedNumber(255, 0, 255);

QString organiserTitle() { return QStringLiteral("ORGANISER"); }

QString monthName(int month) { return QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat); }

QPushButton* orgButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmOrganise::frmOrganise(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmOrganise"));
    setWindowTitle(QStringLiteral("Organiser"));
    // Without a title bar the window's edge is drawn, so it stands apart from what lies behind it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("velto--frmOrganise { border: 1px solid #404040; background: palette(window); }"));

    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lbl = new QLabel(this);
    lbl->setObjectName(QStringLiteral("lbl"));
    QFont bold = lbl->font();
    bold.setBold(true);
    lbl->setFont(bold);
    UpDown1 = new QWidget(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    cmdUp = new QToolButton(UpDown1);
    cmdUp->setObjectName(QStringLiteral("cmdUp"));
    cmdUp->setArrowType(Qt::UpArrow);
    cmdUp->setToolTip(QStringLiteral("Previous month"));
    cmdDown = new QToolButton(UpDown1);
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    cmdDown->setArrowType(Qt::DownArrow);
    cmdDown->setToolTip(QStringLiteral("Next month"));
    auto* arrows = new QVBoxLayout(UpDown1);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (QToolButton* b : {cmdUp, cmdDown}) {
        b->setFixedSize(18, 12);
        arrows->addWidget(b);
    }
    connect(cmdUp, &QToolButton::clicked, this, [this] { UpDown1_UpClick(); });
    connect(cmdDown, &QToolButton::clicked, this, [this] { UpDown1_DownClick(); });

    // The weekday heading and the cells share one fixed-pitch font, three
    // characters a column, so each heading stands over its column.
    Label2 = new QLabel(QStringLiteral("Su Mo Tu We Th Fr Sa"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(mono);
    Label2->setStyleSheet(QStringLiteral("color: #202020;"));
    const int cellWidth = QFontMetrics(mono).horizontalAdvance(QStringLiteral("Su ")) + 4;
    auto* days = new QGridLayout;
    days->setSpacing(0);
    for (int i = 0; i < 35; ++i) {
        auto* cell = new ClickableLabel(this);
        cell->setObjectName(QStringLiteral("lblDay(%1)").arg(i));
        cell->setFont(mono);
        cell->setFixedSize(cellWidth, QFontMetrics(mono).height() + 6);
        cell->setAlignment(Qt::AlignCenter);
        cell->setAutoFillBackground(true);
        connect(cell, &ClickableLabel::clicked, this, [this, i] { lblDay_Click(i); });
        days->addWidget(cell, i / 7, i % 7);
        lblDay[size_t(i)] = cell;
    }
    Label2->setIndent(2);
    {
        // The heading's letters are spaced to the cells' pitch.
        QFont spaced = mono;
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, (cellWidth - QFontMetrics(mono).horizontalAdvance(QStringLiteral("Su "))) / 3.0);
        Label2->setFont(spaced);
    }

    img1 = new ClickableLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setCursor(Qt::PointingHandCursor);
    img1->setToolTip(QStringLiteral("Notes"));
    connect(img1, &ClickableLabel::clicked, this, [this] { img1_Click(); });
    // The arrow is reached by Tab and worked by Space or Enter as well as by a click;
    // it shows a dotted frame while it has the focus.
    img1->setFocusPolicy(Qt::StrongFocus);
    img1->setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; } QLabel:focus { border: 1px dotted; }"));
    img1->installEventFilter(this);

    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(lbl, 1);
    head->addWidget(UpDown1);
    head->addWidget(img1);

    auto* calendar = new QVBoxLayout;
    calendar->setSpacing(2);
    calendar->addLayout(head);
    calendar->addWidget(Label2);
    calendar->addLayout(days);
    calendar->addStretch();

    // The note panel.
    fraNote = new QWidget(this);
    fraNote->setObjectName(QStringLiteral("fraNote"));
    lblCaption = new QLabel(usualCaption(), fraNote);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setFont(bold);
    rtbOrg = new QTextEdit(fraNote);
    rtbOrg->setObjectName(QStringLiteral("rtbOrg"));
    rtbOrg->setAcceptRichText(false);
    rtbOrg->setMinimumHeight(90);
    rtbOrg->setTabChangesFocus(true);
    rtbOrg->installEventFilter(this);
    txtAlarmB4 = new QLineEdit(QStringLiteral("0"), fraNote);
    txtAlarmB4->setObjectName(QStringLiteral("txtAlarmB4"));
    txtAlarmB4->setMaximumWidth(50);
    lblAlarm = new ClickableLabel(QStringLiteral("No. of days to ALARM prior to Schedule."), fraNote);
    lblAlarm->setObjectName(QStringLiteral("lblAlarm"));
    lblAlarm->setCursor(Qt::PointingHandCursor);
    lblAlarm->setToolTip(QStringLiteral("Click to set the alarm days of the installation"));
    connect(lblAlarm, &ClickableLabel::clicked, this, [this] { lblAlarm_Click(); });
    cmdSave = orgButton(fraNote, "cmdSave", QStringLiteral("&Save"));
    cmdDelday = orgButton(fraNote, "cmdDelday", QStringLiteral("&Delete"));
    cmdDelMon = orgButton(fraNote, "cmdDelMon", QStringLiteral("Delete &Month"));
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelday, &QPushButton::clicked, this, [this] { cmdDelday_Click(); });
    connect(cmdDelMon, &QPushButton::clicked, this, [this] { cmdDelMon_Click(); });
    ImgPass = ClickableLabel::link(fraNote, "ImgPass", QStringLiteral("Change password"));
    connect(ImgPass, &ClickableLabel::clicked, this, [this] { ImgPass_Click(); });

    auto* alarm = new QHBoxLayout;
    alarm->addWidget(txtAlarmB4);
    alarm->addWidget(lblAlarm, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelday);
    buttons->addWidget(cmdDelMon);
    auto* note = new QVBoxLayout(fraNote);
    note->setContentsMargins(0, 0, 0, 0);
    note->addWidget(lblCaption);
    note->addWidget(rtbOrg, 1);
    note->addLayout(alarm);
    note->addLayout(buttons);
    note->addWidget(ImgPass, 0, Qt::AlignRight);
    fraNote->hide();

    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(10);
    lay->addLayout(calendar);
    lay->addWidget(fraNote, 1);
    lay->setSizeConstraint(QLayout::SetMinimumSize);

    dragByBackground(this);
    setArrow();
}

frmOrganise::~frmOrganise() = default;

bool frmOrganise::load()
{
    if (!m_prod.Get_Connection())
        return false;
    m_user = session().CurrentUserId;
    m_org = std::make_unique<Organiser>(m_prod, m_user);
    m_panelOpen = false;
    fraNote->hide();
    setArrow();
    fitWidth();

    const QDate today = Clock::today();
    m_month = today.month();
    m_year = today.year();
    showMonth();
    ResetDayColours();

    // At the right edge: of the screen, or of a main window narrower than it.
    const QRect area = keepingArea(this, frameGeometry().width());
    move(area.right() + 1 - frameGeometry().width(), area.top() + twips(25));

    BuildMonthCalendar();
    m_wantedDay = today.day();
    ShowDayNote();
    MarkNotesAndSelectDay();
    ShowDueNotes();
    return true;
}

QDate frmOrganise::selectedDate() const
{
    const int day = m_cells[size_t(m_selected)];
    return day ? QDate(m_year, m_month, day) : QDate();
}

void frmOrganise::showMonth() { lbl->setText(monthName(m_month) + QLatin1Char(' ') + QString::number(m_year)); }

void frmOrganise::BuildMonthCalendar()
{
    if (const int day = m_cells[size_t(m_selected)])
        m_wantedDay = day;
    m_cells = utilities::monthCells(m_year, m_month);
    for (int i = 0; i < 35; ++i) {
        const int day = m_cells[size_t(i)];
        lblDay[size_t(i)]->setText(day ? QStringLiteral("%1").arg(day, 2) : QString());
    }
}

QColor frmOrganise::plainColour(int cell) const { return cell % 7 == 0 ? SundayNumber : PlainNumber; }

void frmOrganise::paintCell(int cell)
{
    lblDay[size_t(cell)]->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; }")
                                            .arg(m_back[size_t(cell)].name(), m_colour[size_t(cell)].name()));
}

void frmOrganise::ResetDayColours()
{
    for (int i = 0; i < 35; ++i) {
        m_back[size_t(i)] = CellBack;
        m_colour[size_t(i)] = plainColour(i);
        paintCell(i);
    }
}

void frmOrganise::MarkNotesAndSelectDay()
{
    rtbOrg->clear();
    ResetDayColours();
    QList<int> noted;
    if (!m_org->notedDays(m_year, m_month, &noted))
        failed(m_org->error());
    for (int i = 0; i < 35; ++i)
        if (m_cells[size_t(i)] && noted.contains(m_cells[size_t(i)])) {
            m_colour[size_t(i)] = NotedNumber;
            paintCell(i);
        }
    if (m_fallback)
        m_wantedDay = m_restoreDay;
    const int days = QDate(m_year, m_month, 1).daysInMonth();
    for (int i = 0; i < 35; ++i)
        if (m_cells[size_t(i)] == m_wantedDay) {
            selectCell(i);
            m_fallback = false;
            return;
        }
    if (m_wantedDay > days) {
        for (int i = 0; i < 35; ++i)
            if (m_cells[size_t(i)] == days)
                selectCell(i);
        m_restoreDay = m_wantedDay;
        m_fallback = true;
    }
}

void frmOrganise::selectCell(int cell)
{
    if (!m_cells[size_t(cell)])
        return;
    m_back[size_t(m_selected)] = CellBack;
    paintCell(m_selected);
    m_back[size_t(cell)] = SelectedBack;
    m_selected = cell;
    paintCell(cell);
    ShowDayNote();
}

void frmOrganise::lblDay_Click(int cell)
{
    if (!m_cells[size_t(cell)])
        return;
    // The user chose this day: a month change keeps it, not a day remembered earlier.
    m_fallback = false;
    selectCell(cell);
}

void frmOrganise::ShowDayNote()
{
    rtbOrg->clear();
    txtAlarmB4->setText(QStringLiteral("0"));
    const QDate day = selectedDate();
    if (!day.isValid() || !m_org)
        return;
    DayNote note;
    bool found = false;
    if (!m_org->dayNote(day, &note, &found)) {
            failed(m_org->error());
        return;
    }
    if (found) {
        rtbOrg->setPlainText(note.descr);
        txtAlarmB4->setText(QString::number(note.alarmB4));
    }
}

void frmOrganise::ShowDueNotes()
{
    QList<mainwin::OrganiserNote> notes;
    if (!m_org->dueNotes(Clock::today(), &notes)) {
        failed(m_org->error());
        return;
    }
    if (!notes.isEmpty())
        msgInfo(mainwin::organiserMessage(notes), session().msgtxt);
}

void frmOrganise::UpDown1_UpClick()
{
    if (--m_month < 1) {
        m_month = 12;
        --m_year;
    }
    showMonth();
    BuildMonthCalendar();
    MarkNotesAndSelectDay();
}

void frmOrganise::UpDown1_DownClick()
{
    if (++m_month > 12) {
        m_month = 1;
        ++m_year;
    }
    showMonth();
    BuildMonthCalendar();
    MarkNotesAndSelectDay();
}

// ---- notes ---------------------------------------------------------------------------------

void frmOrganise::cmdSave_Click()
{
    if (rtbOrg->toPlainText().trimmed().isEmpty())
        return;
    lblCaption->setText(QStringLiteral("Saving..."));
    SaveScheduleNote();
    // The word stays a moment so the user sees it; the program goes on meanwhile.
    QTimer::singleShot(1500, this, [this] { lblCaption->setText(usualCaption()); });
}

void frmOrganise::SaveScheduleNote()
{
    const QDate day = selectedDate();
    if (!day.isValid())
        return;
    if (!m_org->save(day, rtbOrg->toPlainText(), Organiser::typedAlarmB4(txtAlarmB4->text()))) {
        failed(m_org->error());
        return;
    }
    m_colour[size_t(m_selected)] = NotedNumber;
    paintCell(m_selected);
}

void frmOrganise::cmdDelday_Click()
{
    const QDate day = selectedDate();
    if (!day.isValid())
        return;
    const QString question = QStringLiteral("Are Your sure to Delete the %1/%2/%3 Schedule?")
                                 .arg(day.day())
                                 .arg(day.month())
                                 .arg(day.year());
    if (msgBox(question, MsgButtons::YesNo, MsgIcon::Information, session().msgtxt) != MsgAnswer::Yes)
        return;
    if (!m_org->deleteDay(day)) {
        failed(m_org->error());
        return;
    }
    rtbOrg->clear();
    m_colour[size_t(m_selected)] = plainColour(m_selected);
    paintCell(m_selected);
}

void frmOrganise::cmdDelMon_Click()
{
    const QString question = QStringLiteral("Are Your sure to Delete ALL Schedules for the Month of %1, %2")
                                 .arg(monthName(m_month))
                                 .arg(m_year);
    if (msgBox(question, MsgButtons::YesNo, MsgIcon::Information, session().msgtxt) != MsgAnswer::Yes)
        return;
    if (!m_org->deleteMonth(m_year, m_month)) {
        failed(m_org->error());
        return;
    }
    rtbOrg->clear();
    ResetDayColours();
    m_back[size_t(m_selected)] = SelectedBack;
    paintCell(m_selected);
}

// ---- panel, password, alarm days -------------------------------------------------------------

QString frmOrganise::askUser(const QString& question, bool password, const QString& prefill)
{
    curr_pass = frmOrganiseIn::ask(this, question, password ? frmOrganiseIn::Kind::Password : frmOrganiseIn::Kind::Plain,
                                   prefill);
    return curr_pass;
}

void frmOrganise::setArrow()
{
    const QString file = QDir(ProgramFolder::pic()).filePath(m_panelOpen ? QStringLiteral("left.ico") : QStringLiteral("right.ico"));
    const QPixmap picture = QFile::exists(file) ? QPixmap(file) : QPixmap();
    if (!picture.isNull()) {
        img1->setPixmap(picture.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        img1->setText(m_panelOpen ? QStringLiteral("\u25C0") : QStringLiteral("\u25B6"));
        QFont f = img1->font();
        f.setPointSizeF(f.pointSizeF() * 1.3);
        img1->setFont(f);
    }
    img1->setToolTip(m_panelOpen ? QStringLiteral("Close the notes") : QStringLiteral("Open the notes"));
}

void frmOrganise::fitWidth()
{
    // The set widths, or wider where this screen's font needs more room.
    layout()->activate();
    const int wanted = twips(m_panelOpen ? 7065 : 3100);
    const QSize need = layout()->totalMinimumSize();
    resize(qMax(wanted, need.width()), qMax(height(), need.height()));
    if (!m_panelOpen)
        resize(qMax(wanted, need.width()), need.height());
}

void frmOrganise::img1_Click()
{
    if (m_panelOpen) {
        closePanel();
        return;
    }
    img1->hide();
    const QString typed = askUser(QStringLiteral("Enter the Password"), true);
    if (!typed.isEmpty() && m_org->passwordMatches(typed))
        openPanel();
    else if (!m_org->error().isEmpty())
        failed(m_org->error());
    img1->show();
    // The opened notes take the keys at the day's note; a refused password leaves
    // them with the arrow, to try again.
    (m_panelOpen ? static_cast<QWidget*>(rtbOrg) : img1)->setFocus();
}

void frmOrganise::openPanel()
{
    const QRect closed = frameGeometry();
    m_panelOpen = true;
    fraNote->show();
    setArrow();
    fitWidth();
    // Dragged away from the main window, the screen's edge holds it.
    const QRect area = keepingArea(this, frameGeometry().width(), closed);
    if (frameGeometry().right() > area.right()) {
        m_leftBefore = x();
        m_keeping = true;
        move(area.right() + 1 - frameGeometry().width(), y());
        m_keeping = false;
    }
}

void frmOrganise::closePanel()
{
    m_panelOpen = false;
    fraNote->hide();
    setArrow();
    fitWidth();
    if (m_leftBefore >= 0) {
        m_keeping = true;
        move(m_leftBefore, y());
        m_keeping = false;
        m_leftBefore = -1;
    }
}

void frmOrganise::ImgPass_Click()
{
    if (!m_panelOpen)
        return;
    img1->hide();
    ImgPass->hide();
    const auto showAgain = qScopeGuard([this] {
        img1->show();
        ImgPass->show();
    });
    const QString current = askUser(QStringLiteral("Enter CURRENT Password"), true);
    if (!m_org->passwordMatches(current)) {
        if (!m_org->error().isEmpty())
            failed(m_org->error());
        return;
    }
    const QString fresh = askUser(QStringLiteral("Enter NEW Password"), true);
    if (!Organiser::newPasswordValid(fresh)) {
        msgInfo(QStringLiteral("Your NEW password is Not VALID!!!"), organiserTitle());
        return;
    }
    const QString confirmed = askUser(QStringLiteral("CONFIRM New Password."), true);
    if (confirmed != fresh) {
        msgInfo(QStringLiteral("Your passwords not Matching!!!"), organiserTitle());
        return;
    }
    if (!m_org->changePassword(fresh)) {
        failed(m_org->error());
        return;
    }
    msgInfo(QStringLiteral("Password successfully altered!!!"), organiserTitle());
}

void frmOrganise::lblAlarm_Click()
{
    if (!m_panelOpen)
        return;
    int days = 0;
    bool companyRow = false;
    if (!m_org->alarmDays(&days, &companyRow)) {
        failed(m_org->error());
        return;
    }
    if (!companyRow) {
        msgStop(Organiser::CompanyDetailsFirstText, organiserTitle());
        return;
    }
    const QString answer = askUser(QStringLiteral("No. of days to ALARM prior to Schedule."), false, QString::number(days));
    if (answer.trimmed().isEmpty())
        return;
    if (const QString no = Organiser::alarmDaysRefusal(answer); !no.isEmpty()) {
        msgBox(no, MsgButtons::Ok, MsgIcon::Exclamation, organiserTitle());
        return;
    }
    const int wanted = Organiser::answeredAlarmDays(answer);
    if (wanted == 0
        && msgBox(QStringLiteral("Are U sure to save, ALARM day as same Day of the schedule?"), MsgButtons::YesNo,
                  MsgIcon::Information, organiserTitle())
               != MsgAnswer::Yes)
        return;
    if (m_org->setAlarmDays(wanted))
        return;
    if (m_org->companyDetailsMissing())
        msgStop(m_org->error(), organiserTitle());
    else
        failed(m_org->error());
}

void frmOrganise::failed(const QString& error) { m_prod.reportFailure(QStringLiteral("frmOrganise: ") + error); }

// ---- keys and moving -----------------------------------------------------------------------

void frmOrganise::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (msgYesNo(QStringLiteral("Do you want to Exit Organiser?"), session().msgtxt))
            close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmOrganise::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == img1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            img1_Click();
            return true;
        }
    }
    if (watched == rtbOrg && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier)) {
            cmdSave_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frmOrganise::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (!m_keeping)
        keepOnScreen();
}

void frmOrganise::keepOnScreen()
{
    // Dragged, the window never passes the screen's right or bottom edge.
    const QRect area = desktopOf(this);
    const QRect f = frameGeometry();
    QPoint p = pos();
    if (f.right() > area.right())
        p.rx() -= f.right() - area.right();
    if (f.bottom() > area.bottom())
        p.ry() -= f.bottom() - area.bottom();
    if (p != pos()) {
        m_keeping = true;
        move(p);
        m_keeping = false;
    }
}

} // namespace velto
