#pragma once
// frmOrganise: the organiser, a small window of its own beside the main window.
// A month calendar is always shown; the note panel (the selected day's note, its
// alarm days and the note commands) opens only after the user types his own
// password. The notes, the password and the alarm-days setting are kept by the
// utilities domain (utilities/organiser.h); this window lays the calendar, asks
// through its input box (frmOrganiseIn) and tells.
#include "core/platform/clsprod.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace velto {

class ClickableLabel;
namespace utilities {
class Organiser;
}

class frmOrganise : public QWidget {
    Q_OBJECT
public:
    explicit frmOrganise(QWidget* parent = nullptr);
    ~frmOrganise() override;

    // Connects, shows today's month with today selected and announces the due
    // notes. False without a connection.
    bool load();

    // The calendar.
    QLabel* lbl = nullptr;       // "June 2026"
    QWidget* UpDown1 = nullptr;  // its two arrows move a month up (earlier) or down (later)
    QToolButton* cmdUp = nullptr;
    QToolButton* cmdDown = nullptr;
    QLabel* Label2 = nullptr;    // "Su Mo Tu We Th Fr Sa"
    std::array<ClickableLabel*, 35> lblDay{};
    ClickableLabel* img1 = nullptr;  // opens and closes the note panel

    // The note panel.
    QWidget* fraNote = nullptr;
    QLabel* lblCaption = nullptr;
    QTextEdit* rtbOrg = nullptr;
    QLineEdit* txtAlarmB4 = nullptr;
    ClickableLabel* lblAlarm = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelday = nullptr;
    QPushButton* cmdDelMon = nullptr;
    ClickableLabel* ImgPass = nullptr;

    // The answer to the last question of the input box.
    QString curr_pass;

    int shownMonth() const { return m_month; }
    int shownYear() const { return m_year; }
    int selectedCell() const { return m_selected; }
    // The day in a cell, 0 for an empty one.
    int dayIn(int cell) const { return m_cells[cell]; }
    QDate selectedDate() const;
    bool panelOpen() const { return m_panelOpen; }
    QColor dayColour(int cell) const { return m_colour[cell]; }
    QColor dayBackColour(int cell) const { return m_back[cell]; }
    // The caption line's usual text.
    static QString usualCaption() { return QStringLiteral("Schedule of the selected day"); }

    void BuildMonthCalendar();
    void MarkNotesAndSelectDay();
    void ShowDayNote();
    void ShowDueNotes();
    void ResetDayColours();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void lblDay_Click(int cell);
    void img1_Click();
    void cmdSave_Click();
    void cmdDelday_Click();
    void cmdDelMon_Click();
    void lblAlarm_Click();
    void ImgPass_Click();

    // Ask through the input box; tests may answer it as a user would.
    QString askUser(const QString& question, bool password, const QString& prefill = QString());

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void showMonth();
    void selectCell(int cell);
    void paintCell(int cell);
    QColor plainColour(int cell) const;
    void SaveScheduleNote();
    void openPanel();
    void closePanel();
    void setArrow();
    void fitWidth();
    void keepOnScreen();
    void failed(const QString& error);

    clsProd m_prod;
    std::unique_ptr<utilities::Organiser> m_org;
    int m_user = 0;
    int m_month = 1;
    int m_year = 2000;
    int m_selected = 0;
    int m_wantedDay = 1;
    bool m_fallback = false;
    int m_restoreDay = 0;
    bool m_panelOpen = false;
    int m_leftBefore = -1;
    bool m_keeping = false;
    std::array<int, 35> m_cells{};
    std::array<QColor, 35> m_colour{};
    std::array<QColor, 35> m_back{};
};

} // namespace velto
