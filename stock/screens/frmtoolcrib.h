#pragma once
// The tool crib screen: items lent out of a store to a named person ("&Issue") and
// taken back in whole or in part ("&Return"), with the stock of the chosen items in
// the store above and every entry not yet fully returned below. The working date
// gates the two buttons: Return needs today's date, and an earlier date disables
// Issue when an item is chosen. The chosen entry prints on the template toolcrib.
#include "core/ui/screenbase.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velto {

class FlexGrid;

class frmToolCrib : public ScreenBase {
    Q_OBJECT
public:
    explicit frmToolCrib(QWidget* parent = nullptr);

    QDateEdit* dtpStkIssue = nullptr;
    QComboBox* cmbStore = nullptr;
    QComboBox* cmbcatgry = nullptr;
    QComboBox* cmbItem = nullptr;
    FlexGrid* msflex = nullptr;      // stock position
    FlexGrid* msflexdata = nullptr;  // issued materials
    QLabel* lblUnit = nullptr;
    QLabel* lbIssue = nullptr;
    QLineEdit* txtIssQty = nullptr;
    QLineEdit* txtIssuedpers = nullptr;
    QPlainTextEdit* txtDesc = nullptr;
    QLineEdit* txtReturned = nullptr;
    QPlainTextEdit* txtRetnRem = nullptr;
    QLineEdit* txtid = nullptr;  // the next entry id (hidden)
    QPushButton* cmdSave = nullptr;    // "&Issue"
    QPushButton* cmdDelete = nullptr;  // "&Return"
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    bool cmdSave_Click();
    bool cmdDelete_Click();
    void cmdPrint_Click();
    void msflex_Click(int row);
    void msflexdata_Click(int row);
    void LoadIssuedTools();
    QSize sizeHint() const override { return QSize(1000, 700); }

protected:
    void onLoad() override;
    bool functionKey(int) override { return true; }  // no function keys, F1 included
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void storeChosen();
    void categoryChosen();
    void itemChosen();
    void LoadStockPosition();
    void clearStockGrid();
    bool dateIsToday() const;
    void setReturnByRule();
    qint64 storeId() const;

    bool oneRowRule(FlexGrid* grid, QEvent* e);

    bool m_loading = false;
    int m_pressedRow = -1;  // the grid row where the mouse went down
};

} // namespace velto
