#pragma once
// What the two read-only history popups share: the labels over the grid, the four
// status options (display only, the chosen one blue and bold), the grid of stacked
// sections (title rows merged and painted, heading rows painted), Print and Close.
// Each popup opens its own connection and changes nothing.
#include "core/platform/clsprod.h"
#include "views/historytext.h"

#include <QDialog>
#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velto {

class FlexGrid;
namespace print {
class Sheet;
}

class HistoryPopup : public QDialog {
    Q_OBJECT
public:
    HistoryPopup(const char* objectName, int cols, QWidget* parent);

    QLabel* lblTopic = nullptr;
    QLabel* lblFromToWhom = nullptr;
    QLabel* lblPO = nullptr;
    QRadioButton* optNoTrans = nullptr;
    QRadioButton* optContinue = nullptr;
    QRadioButton* optCancel = nullptr;
    QRadioButton* optFinish = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // Places the popup 1950 x 450 twips from the main window's corner and waits
    // until it is closed.
    void showOverCaller(QWidget* caller);
    // The rows of the title and heading rows of the sections shown.
    QList<int> titleRows() const { return m_titleRows; }

protected:
    // The labels' own place in the popup (under the topic).
    QGridLayout* labels() const { return m_labels; }
    void setStatus(views::HistoryStatus status);
    // Clears the grid to its strip row.
    void clearGrid();
    void addSection(const views::HistorySection& s);
    // "No data to Print..." with 3 rows or fewer; else the grid's workbook with its
    // title rows merged, `insert` rows put above it and filled by `fill`.
    void printGrid(int insert, const std::function<void(print::Sheet&)>& fill);
    void done(int result) override;
    clsProd m_prod;

private:
    void paintRow(int row);
    QGridLayout* m_labels = nullptr;
    QList<int> m_titleRows;
    QList<QPair<int, int>> m_merged;  // title row, last column merged
    int m_cols;
};

} // namespace velto
