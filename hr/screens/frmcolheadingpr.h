#pragma once
// The salary heads of the pay slips: the printed name and print switch of each
// earning, deduction and general head. Modify places the printed heads on the
// slip block and writes the three groups together.
#include "core/ui/screenbase.h"
#include "hr/salaryheads.h"

class QPushButton;

namespace velto {

class FlexGrid;

class frmColHeadingPR : public ScreenBase {
    Q_OBJECT
public:
    enum Column { ColId, ColScreen, ColPrinted, ColPrint };
    explicit frmColHeadingPR(QWidget* parent = nullptr);

    FlexGrid* msflexEAR = nullptr;
    FlexGrid* msflexDED = nullptr;
    FlexGrid* msflexGEN = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

    bool isPrinted(FlexGrid* grid, int row) const;
    // A click on a grid cell: the switch toggles, any other column edits the name.
    void gridClick(FlexGrid* grid, int row, int col);
    bool cmdModify_Click();
    QList<hr::SalaryHead> heads(FlexGrid* grid) const;

protected:
    void onLoad() override;

private:
    FlexGrid* makeGrid(const char* name, const char* editName);
    bool LoadSalaryHeads(FlexGrid* grid, int type);
    bool editorKey(FlexGrid* grid, int key, int row);
    QList<hr::SalaryHead> m_loaded[4];
    bool m_readFailed = false;
};

} // namespace velto
