#pragma once
// frmMiscProdnMaster: the production settings, opened from the company settings.
// The stoppage types with the share of their time credited to the operator, and
// for each supervisor or head the employees he leads directly. Each list is stored
// whole (ProductionSettings, production/prodsettings.h). Like the company settings'
// other dialogs it reads no rights of its own.
#include "core/platform/clsprod.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmMiscProdnMaster : public QDialog {
    Q_OBJECT
public:
    explicit frmMiscProdnMaster(QWidget* parent = nullptr);
    ~frmMiscProdnMaster() override;
    static void showModal(QWidget* caller);
    // False when its connection was refused (a busy database on a running desk):
    // the caller shows nothing.
    bool connected() const { return m_prod.isOpen(); }

    FlexGrid* msflex = nullptr;
    QPushButton* cmdModify = nullptr;
    QListWidget* lstEmp = nullptr;
    FlexGrid* msfEmp = nullptr;
    QListWidget* lstHelpEmp = nullptr;
    QPushButton* cmdSave2 = nullptr;
    QPushButton* cmdExit = nullptr;

    bool cmdModify_Click();
    bool cmdSave2_Click();
    // A click on a head of the list.
    void LoadStaffGroup();

private:
    void setupGrids();
    void LoadStoppageTypeGrid();
    bool readFailed(const QString& what, const QString& error);

    clsProd m_prod;
    bool m_typesRead = false;
    bool m_groupRead = false;
};

} // namespace velto
