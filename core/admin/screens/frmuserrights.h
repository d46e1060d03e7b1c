#pragma once
// frmUserRights: edits one user's UserRights row through a grid of tick marks.
// The grid rows come from the screen catalogue ViewRights; each row edits the
// UserRights column named in its hidden column 7. Rows that name the same column
// always show the same ticks, so what is shown is what is stored.
#include "core/ui/screenbase.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmUserRights : public ScreenBase {
    Q_OBJECT
public:
    // Grid columns.
    enum Column { ColTopic = 0, ColSubTopic = 1, ColAll = 2, ColRead = 3, ColWrite = 4, ColModify = 5, ColDelete = 6, ColKey = 7 };
    static constexpr int RightsRows = 105;
    // The text of a ticked cell.
    static QString tick();

    explicit frmUserRights(QWidget* parent = nullptr);
    ~frmUserRights() override;

    static QString formName() { return QStringLiteral("frmUserRights"); }
    // The value the ticks of a grid row stand for (12, 7, 3, 1 or 0).
    int rowValue(int row) const;
    bool isTicked(int row, int col) const;

    QGroupBox* fraMain = nullptr;
    QLabel* lblUsers = nullptr;
    QListWidget* lstUsers = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void lstUsers_Click();
    void msflex_Click(int row, int col);
    void cmdModify_Click();

protected:
    void onLoad() override;

private:
    void layGrid();
    void fillRights();
    void clearTicks();
    void setTicks(int row, int value);
    void setTick(int row, int col, bool on);
    // Copies the ticks of `row` to every other row naming the same column.
    void propagate(int row);
    int selectedUserId() const;
};

} // namespace velto
