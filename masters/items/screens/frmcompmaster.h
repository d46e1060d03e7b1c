#pragma once
// The technical data of one part, opened from the item master's "More Details."
// link: raw material and weight per piece, size, other details, customer, and the
// process flow chart (process, tool, fixture or gauge, cycle time, remarks), all
// written in one transaction.
#include "core/platform/docsave.h"
#include "core/ui/screenbase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmCompMaster : public ScreenBase {
    Q_OBJECT
public:
    enum Column { ColSl, ColProcess, ColTool, ColFixture, ColCycle, ColRemarks };

    frmCompMaster(int itemId, QWidget* parent = nullptr);

    QLineEdit* txtItemId = nullptr;
    QLabel* lblItemCode = nullptr;
    QComboBox* cmbRM = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLabel* lblUnit = nullptr;
    QLineEdit* txtSize = nullptr;
    QLineEdit* txtOtherDet = nullptr;
    QComboBox* cmbCust = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItem = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmbRM_Click();
    bool cmdSave_Click();

protected:
    void onLoad() override;

private:
    void fillPickList(int col);
    void showData();
    // The lists read (again), none chosen.
    void fillCustomers();
    void fillRawMaterials();
    // After a refusal of the save: the control it names, its list read again.
    void showRefused(const DocOutcome& o);

    int m_itemId = 0;
    bool m_readFailed = false;  // the stored data could not be read
};

} // namespace velto
