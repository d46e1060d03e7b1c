#pragma once
// frmViewSearch, the search report: the user picks a topic (or the report takes
// the one of the screen it was opened from), ticks the fields to show and up to
// five to search, types a condition for each, and presses View. The catalogue, the
// query and its reading are the views domain's (searchcatalogue.h, searchquery.h);
// this window fills its controls from them and asks and tells the user.
#include "core/platform/clsprod.h"
#include "views/searchcatalogue.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace velto::views {
struct Condition;
}

namespace velto {

class FlexGrid;

class frmViewSearch : public QWidget {
    Q_OBJECT
public:
    static constexpr int Rows = 5;

    // activeForm: the form name of the main window's active screen when the report
    // opens (empty when none); it decides the topic once, at load.
    explicit frmViewSearch(const QString& activeForm, QWidget* parent = nullptr);
    ~frmViewSearch() override;

    // The opener of the document screens' "Click me for Search Report": refuses
    // without the search right, brings an open report forward unchanged, else opens
    // one on the main window's working area at its top-left corner.
    static void open(QWidget* caller);
    // The report while one is open; nullptr otherwise.
    static frmViewSearch* current();

    // The load steps; each goes on when an earlier one fails. False without a connection.
    bool load();

    QListWidget* lstTopics = nullptr;
    QGroupBox* fraFields = nullptr;
    QListWidget* lstFields = nullptr;
    QGroupBox* fraFieldsSrch = nullptr;
    QListWidget* lstFieldsSrch = nullptr;
    QGroupBox* FrameSrch = nullptr;
    QWidget* rowSrch[Rows] = {};
    QLabel* lblSrchTopic[Rows] = {};
    QRadioButton* optSrchTypeONE[Rows] = {};
    QRadioButton* optSrchTypeTWO[Rows] = {};
    QRadioButton* optSrchTypeTHREE[Rows] = {};
    QRadioButton* optSrchTypeFOUR[Rows] = {};
    QComboBox* cmbSrchKeyONE[Rows] = {};
    QComboBox* cmbSrchKeyTWO[Rows] = {};
    QGroupBox* FrameANDOR = nullptr;
    QRadioButton* optAND = nullptr;
    QRadioButton* optOR = nullptr;
    QGroupBox* frameDate = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QCheckBox* chkDateAuto = nullptr;
    QLabel* lblDays = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    FlexGrid* msflex = nullptr;
    QGroupBox* FrameSrchAgain = nullptr;
    QLineEdit* txtsrch = nullptr;
    QPushButton* cmdSrch = nullptr;
    QCheckBox* chkExact = nullptr;
    QLabel* lblTot = nullptr;

    QString topic() const { return m_topic; }
    // The display and search choices' headings, in ticked order.
    QStringList displayChoice() const;
    QStringList searchChoice() const;

    // Chooses the topic of a list row (the list's click).
    void chooseTopic(int row);
    // View: stores the choice, checks the conditions and runs the search.
    void cmdView_Click();
    // "Date by Computer" clicked.
    void chkDateAuto_Click();
    // The results: a double-click on a column sorts by it, Search narrows the rows,
    // Print sends the grid to the print preview.
    void sortByColumn(int col);
    void cmdSrch_Click();
    void cmdPrint_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTopics();
    void topicFromActiveForm();
    void loadTopicFields();
    void restoreFieldChoice();
    bool saveFieldChoice();
    void displayTicked(QListWidgetItem* item);
    void searchTicked(QListWidgetItem* item);
    void layoutConditionRows();
    void buildConditionRows();
    void fillPickList(int row);
    void optionClicked(int row);
    void buildGridHeading();
    void showDays();
    void autoDateRange();
    void resetDateLimits();
    void clearAfterChange();
    bool goOn();
    // While a View reads, what would change its query or its grid waits for it.
    void setReadingControls(bool reading);
    void closeAfterRead();
    // Builds the query of the topic, fields and conditions, reads it into the grid,
    // then the names for ids and the totals row. False when the window was closed
    // during the read (it is gone then: nothing more may touch it).
    bool BuildAndRunSearch(const QList<views::Condition>& conditions);
    // The ids of the read columns become names, column by column; false when the
    // user ended the display between columns (the grid is emptied then).
    bool TranslateIdColumns();
    // The sums of the summary fields under at least two records.
    void addTotalsRow();
    const views::TopicField* fieldByHeading(const QString& heading) const;

    clsProd m_prod;
    QString m_activeForm;
    int m_screenId = 0;
    bool m_registered = false;
    bool m_filling = false;  // the lists are being refilled: ticks are not the user's
    bool m_stop = false;     // Esc pressed while records are read
    bool m_running = false;  // Esc is watched (records or names are being read)
    bool m_reading = false;  // a View is running: its read gives the user the events
    bool m_cancel = false;   // the running read ends at its next record, unasked
    bool m_closeWanted = false;
    bool m_topicsWereEnabled = true;  // closed during the read: the window goes when it has ended
    QString m_topic;
    QString m_mainTable;
    bool m_dated = false;
    QList<views::TopicField> m_fields;
    QList<views::TopicField> m_display;
    QList<views::TopicField> m_search;
    QList<QStringList> m_parties;  // per record read, the party of each consignee cell
    int m_rowType[Rows] = {};
    int m_sortCol = -1;  // the column sorted last, kept across searches
    bool m_sortAscending = true;
};

} // namespace velto
