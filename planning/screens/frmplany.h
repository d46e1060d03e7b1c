#pragma once
// The production plan chart screen: a yearly chart per machine, 52 weeks of 7 days,
// on which the planner paints with the colours of a legend of items, shifts the
// plans by whole weeks, stores the chart with its legend and prints it.
#include "core/ui/clsexcelprint.h"
#include "core/ui/screenbase.h"
#include "planning/planchart.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmPlanY : public ScreenBase {
    Q_OBJECT
public:
    explicit frmPlanY(QWidget* parent = nullptr);
    ~frmPlanY() override;

    QComboBox* cmbYear = nullptr;
    QComboBox* cmbMachine = nullptr;
    FlexGrid* msflex = nullptr;        // the chart
    FlexGrid* msflexBk = nullptr;      // the item layer (hidden)
    FlexGrid* msflexcolors = nullptr;  // the legend
    QListWidget* lstItems = nullptr;
    QGroupBox* frame1 = nullptr;
    QLineEdit* txtSftRo = nullptr;
    QLineEdit* txtSftWk = nullptr;
    QLabel* lblUp = nullptr;
    QLabel* lblDown = nullptr;
    QPushButton *cmdShiftGo, *cmdSave, *cmdPrint, *cmdExit;

    // The colour dialog (0: cancelled) and the legend's random numbers in [0, 1);
    // tests put their own in.
    void setColourPicker(std::function<int(int current)> picker) { m_pickColour = std::move(picker); }
    void setRandomSource(std::function<double()> random) { m_random = std::move(random); }

    int year() const;
    int machineId() const;
    int currentColour() const { return m_colour; }
    int currentItem() const { return m_item; }
    // The chart's background colour as stored (red + 256 green + 65536 blue).
    int backgroundValue() const;

    void cmbYear_Click();
    void cmbMachine_Click();
    void lstItems_DblClick(int index);
    void legend_Click(int row);
    void legend_RightClick(int row);
    void legend_DblClick(int row);
    // Paints the block of the chart (as a mouse selection released over it).
    void paintBlock(int row1, int row2, int col1, int col2);
    void lblUp_Click();
    void lblDown_Click();
    bool shiftingDown() const;
    void cmdShiftGo_Click();
    // Moves the plans of the weeks from fromWeek on by that many weeks, later or earlier.
    void ShiftPlanWeeks(int fromWeek, int weeks, bool down);
    void cmdSave_Click();
    void cmdPrint_Click();
    QSize sizeHint() const override { return QSize(1100, 700); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildPlanChartGrid();
    void writeWeeks();
    void LoadPlanChart();
    void paintCell(int row, int col, int colour);
    void setButtonsByRights();
    bool isPainted(int itemId) const;
    QList<int> swatches() const;
    planning::ChartLayer layer(const FlexGrid* g) const;
    void setLayer(FlexGrid* g, const planning::ChartLayer& l);
    void repaintFromTexts();
    int addLegendRow(const QString& code, int itemId, int colour);
    void setArrow(QLabel* on, QLabel* off);

    std::function<int(int)> m_pickColour;
    std::function<double()> m_random;
    clsExcelPrint m_chartPrint;  // the chart document, kept open while the screen is
    int m_colour = 0;
    int m_item = 0;
    bool m_pressInMonth = false;
    bool m_readFailed = false;
    bool m_building = false;
};

} // namespace velto
