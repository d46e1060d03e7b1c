#pragma once
// The production schedule screen: one plan per calendar month, three grid rows per
// item (the plan, and what the sales challans and the labour DCs delivered of it
// day by day); schedules are browsed, created, modified, deleted and printed.
#include "core/ui/screenbase.h"
#include "planning/schedule.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmProdSchedule : public ScreenBase, public handover::ItemListOwner {
    Q_OBJECT
public:
    explicit frmProdSchedule(QWidget* parent = nullptr);
    ~frmProdSchedule() override;

    QComboBox* cmbYears = nullptr;
    QComboBox* cmbMonths = nullptr;
    QLineEdit* txtId = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItemCode = nullptr;
    QLabel* lblUnitGuide = nullptr;
    QCheckBox* chkLockCOLS = nullptr;
    QCheckBox* chkDistinct = nullptr;
    QPushButton *cmdNew, *cmdSave, *cmdModify, *cmdDelete, *cmdMoveFirst, *cmdMovePrevious, *cmdMoveNext, *cmdMoveLast,
        *cmdPrint, *cmdExit;

    void cmdNew_Click();
    void cmdSave_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    // A click on the grid (row 0 is the heading row).
    void msflex_Click(int row, int col);
    // The year and month picked (-1: none).
    int year() const;
    int month() const;
    int dayCount() const { return m_days; }
    int shownId() const { return m_shownId; }

    // ItemListOwner: the item master changed the items.
    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    QSize sizeHint() const override { return QSize(1100, 640); }

protected:
    void onLoad() override;
    bool functionKey(int key) override;

private:
    void PickScheduleMonth();
    void startOfEntry();
    void ShowSchedule(int id);
    void BuildScheduleGrid();
    void LoadScheduleLines(const planning::Schedule& s);
    int addGroup();
    void removeGroup(int itemRow);
    void styleGroup(int itemRow);
    void LoadAchieved(int itemRow);
    void writeDelivered(int row, const planning::Delivered& d);
    void ShowAchievedTotal(int itemRow);
    void planTotal(int itemRow);
    void PlaceScheduleEditor(int row, int col);
    bool scheduleKey(QKeyEvent* k, int row, int col);
    void takeListEntry(int row);
    void showUnit(int row);
    bool ValidateScheduleGrid();
    void saveShown(bool modify);
    void setButtonsByRights();
    bool readBrowse();
    void showAt(int pos);
    void applyDistinct();
    void fillItemList();
    int itemIdOf(const QString& code);
    planning::Schedule fromGrid() const;
    int groups() const;
    bool isItemRow(int row) const { return row >= 1 && (row - 1) % 3 == 0; }

    QList<int> m_ids;   // the browse, by SchId
    int m_pos = -1;
    int m_shownId = 0;  // the stored schedule shown; 0 in the start-of-entry state
    int m_days = 0;     // the month's days (0 without year and month)
    bool m_showing = false;
    bool m_readFailed = false;
    bool m_reloadItems = false;
};

} // namespace velto
