#pragma once
// The production capacity screen: a worksheet of periods, items and processes that
// works out the machines each process needs and what is left over; each sheet is
// stored whole. Sheets are browsed, created, modified, deleted and printed.
#include "core/ui/screenbase.h"
#include "planning/capacity.h"

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmPlanProdCapacity : public ScreenBase {
    Q_OBJECT
public:
    explicit frmPlanProdCapacity(QWidget* parent = nullptr);
    ~frmPlanProdCapacity() override;

    QLineEdit* txtPlanId = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItem = nullptr;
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
    // A click on the grid (rows 0 and 1 are the heading rows).
    void msflex_Click(int row, int col);
    void PlaceCapacityEditor(int row, int col);
    int shownId() const { return m_shownId; }
    QSize sizeHint() const override { return QSize(1100, 600); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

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
    void setButtonsByRights();
    bool readBrowse();
    void showAt(int pos);
    void moveEditor(int row, int col) { PlaceCapacityEditor(row, col); }

    QList<int> m_ids;
    int m_pos = -1;
    int m_shownId = 0;
    int m_listCol = -1;
    bool m_readFailed = false;
    bool m_placing = false;
};

} // namespace velto
