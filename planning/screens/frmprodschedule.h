#pragma once
// The production schedule screen: one plan per calendar month, three grid rows per
// item (the plan, and what the sales challans and the labour DCs delivered of it
// day by day); schedules are browsed, created, modified, deleted and printed.
#include "planning/schedule.h"
#include "planning/screens/planbrowsescreen.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;

namespace velto {

class FlexGrid;

class frmProdSchedule : public PlanBrowseScreen, public handover::ItemListOwner {
    Q_OBJECT
public:
    explicit frmProdSchedule(QWidget* parent = nullptr);
    ~frmProdSchedule() override;

    QComboBox* cmbYears = nullptr;
    QComboBox* cmbMonths = nullptr;
    QLineEdit* txtId = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItemCode = nullptr;
    ItemGuide* lblUnitGuide = nullptr;
    QCheckBox* chkLockCOLS = nullptr;
    QCheckBox* chkDistinct = nullptr;

    void cmdNew_Click() override;
    void cmdSave_Click() override;
    void cmdModify_Click() override;
    void cmdDelete_Click() override;
    void cmdPrint_Click() override;
    // A click on the grid that its gate let through (row 0 is the heading row).
    void msflex_Click(int row, int col);
    // The year and month picked (-1: none).
    int year() const;
    int month() const;
    int dayCount() const { return m_days; }

    // ItemListOwner: the item master changed the items.
    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    QSize sizeHint() const override { return QSize(1100, 640); }

protected:
    void onLoad() override;
    bool functionKey(int key) override;
    void setButtonsByRights() override;
    void showStored(int id) override { ShowSchedule(id); }
    void showNothingStored() override;
    void leaveGrid() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The grid opens only on a month picked (told otherwise): the gate of every way into it.
    bool monthPicked();
    void PickScheduleMonth();
    void startOfEntry();
    void ShowSchedule(int id);
    void BuildScheduleGrid();
    void LoadScheduleLines(const planning::Schedule& s);
    int addGroup();
    void removeGroup(int itemRow);
    void styleGroup(int itemRow);
    // The delivered rows of an item's group: what its sales challans (row + 1) and its
    // labour DCs outwards (row + 2) delivered in the month, then their total.
    void LoadAchieved(int itemRow);
    void LoadAchievedMfg(int itemRow);
    void LoadAchievedLabour(int itemRow);
    void loadDelivered(int itemRow, int offset, planning::DeliverySource source);
    void writeDelivered(int row, const planning::Delivered& d);
    void ShowAchievedTotal(int itemRow);
    void planTotal(int itemRow);
    void PlaceScheduleEditor(int row, int col);
    bool scheduleKey(QKeyEvent* k, int row, int col);
    void takeListEntry(int row);
    void showUnit(int row);
    bool ValidateScheduleGrid();
    void saveShown(bool modify);
    bool readBrowse();
    std::optional<QList<int>> storedIds() override;
    void applyDistinct();
    void fillItemList();
    int itemIdOf(const QString& code);
    planning::Schedule fromGrid() const;
    int groups() const;
    bool isItemRow(int row) const { return row >= 1 && (row - 1) % 3 == 0; }

    int m_days = 0;  // the month's days (0 without year and month)
    bool m_showing = false;
    bool m_reloadItems = false;
};

} // namespace velto
