#pragma once
// The production capacity screen: a worksheet of periods, items and processes that
// works out the machines each process needs and what is left over; each sheet is
// stored whole. Sheets are browsed, created, modified, deleted and printed.
#include "planning/capacity.h"
#include "planning/screens/planbrowsescreen.h"

class QKeyEvent;
class QLineEdit;
class QListWidget;

namespace velto {

class FlexGrid;

class frmPlanProdCapacity : public PlanBrowseScreen {
    Q_OBJECT
public:
    explicit frmPlanProdCapacity(QWidget* parent = nullptr);
    ~frmPlanProdCapacity() override;

    QLineEdit* txtPlanId = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItem = nullptr;

    void cmdNew_Click() override;
    void cmdSave_Click() override;
    void cmdModify_Click() override;
    void cmdDelete_Click() override;
    void cmdPrint_Click() override;
    // A click on the grid (rows 0 and 1 are the heading rows).
    void msflex_Click(int row, int col);
    void PlaceCapacityEditor(int row, int col);
    QSize sizeHint() const override { return QSize(1100, 600); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showStored(int id) override { ShowCapacityPlan(id); }
    void showNothingStored() override;

private:
    class Cells;
    void BuildCapacityGrid();
    int addDataRow(const QStringList& cells = {});
    void colourRow(int row);
    bool CheckCapacityRow();
    bool capacityKey(QKeyEvent* k, int row, int col);
    void afterTyped(int row, int col);
    void afterRelease();
    bool rowAllFilled(int row) const;
    bool rowAllBlank(int row) const;
    bool isItem(const QString& code);
    bool isProcess(const QString& name);
    void fillList(int col);
    void saveSheet(bool modify);
    void ShowCapacityPlan(int id);
    bool readBrowse();
    std::optional<QList<int>> storedIds() override;
    void moveEditor(int row, int col) { PlaceCapacityEditor(row, col); }

    int m_listCol = -1;
    bool m_placing = false;
};

} // namespace velto
