#pragma once
// Bills of materials: choose an assembly, see and edit its bill in the grid, save
// it as a whole (marked obsolete or not), fill a new bill from an existing one,
// copy an assembly with its sub-assemblies into new items, and upload bills from a
// workbook. F5 opens the item master; the next activation reads the item lists again.
#include "core/ui/screenbase.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmStkRedDefine : public ScreenBase, public handover::ItemListOwner {
    Q_OBJECT
public:
    enum Column { ColSl, ColItem, ColUnit, ColQty, ColName };

    explicit frmStkRedDefine(QWidget* parent = nullptr);

    // The question of Load Data ("Please enter the Assembly Name to load "); tests
    // put an answer of their own here. Cancel gives an empty text.
    static std::function<QString(const QString& prompt, const QString& title, QWidget* parent)>& askText();

    QComboBox* cmbAssem = nullptr;
    QLabel* lblAssyName = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItem = nullptr;
    QListWidget* lstItemName = nullptr;
    QCheckBox* chkIsObsolete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* Label11 = nullptr;

    // The assembly chosen in the list: its item id, 0 when none.
    int chosenAssembly() const;
    void chooseAssembly(const QString& code);
    void ShowAssembly(int assemblyId);
    bool cmdSave_Click() { return saveOrModify(false); }
    bool cmdModify_Click() { return saveOrModify(true); }
    bool cmdLoad_Click();
    bool cmdCopy_Click();
    void cmdUpload_Click();

    void reloadItemListsOnNextActivation() override { m_reloadLists = true; }

protected:
    void onLoad() override;
    bool functionKey(int key) override;
    bool event(QEvent* e) override;

private:
    void fillAssemblies();
    void fillItemLists();
    void setModifyEnabled(bool on);
    bool saveOrModify(bool modify);
    bool validateBom();
    void onCellChanged(int row, int col);
    QString title() const;

    bool m_reloadLists = false;
    bool m_readFailed = false;  // the shown assembly's bill could not be read
};

} // namespace velto
