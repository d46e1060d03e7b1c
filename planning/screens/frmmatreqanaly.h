#pragma once
// The material requirement analysis screen: a matrix of assemblies by the items of
// their bills (or of components by raw materials), build quantities proposed from
// the open customer orders and editable under each product, and per row the
// requirement, stock, deficit and raw material; Calculate works the matrix again
// after the build quantities were changed. It writes nothing but its screen-lock
// registration.
#include "core/ui/screenbase.h"
#include "planning/matreq.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velto {

class FlexGrid;

class frmMatReqAnaly : public ScreenBase {
    Q_OBJECT
public:
    explicit frmMatReqAnaly(QWidget* parent = nullptr);

    QRadioButton* optAssm = nullptr;
    QRadioButton* optComp = nullptr;
    QListWidget* lstItem = nullptr;
    FlexGrid* msflex = nullptr;
    QLineEdit* txtEdit = nullptr;
    QGroupBox* fraShow = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optPndgPO = nullptr;
    QRadioButton* optDeficit = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCalc = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmdView_Click();
    void cmdCalc_Click();
    void cmdPrint_Click();
    // A click on a grid cell (rows and columns of the grid, the heading row 0).
    void msflex_Click(int row, int col);

    // Where things stand in the grid.
    int productCol(int product) const { return 2 + product; }
    int poRow() const;
    const planning::Matrix& matrix() const { return m_matrix; }
    QSize sizeHint() const override { return QSize(1000, 620); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    planning::MatrixMode mode() const;
    void modeChosen();
    void fillList(bool obsoleteToo);
    void cutGrid();
    void headerBlue(int col);
    void showMatrix();
    void writeSummary();
    void paintBuildCells();
    void placeEditor(int col);
    void editorChanged(const QString& text);
    void showAll();
    void showPending();
    void showDeficit();

    planning::Matrix m_matrix;
    bool m_built = false;
    int m_editCol = -1;
};

} // namespace velto
