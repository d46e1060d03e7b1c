#pragma once
// The bill-of-materials fill (F9 of the issue note, the sub-contract DC and the
// internal work order): pick a bill in use, the number of assemblies and the
// components, and append them to the caller's grid in its layout with their exact
// quantities and, where the caller keeps stock, their stock in the caller's store.
// Writes nothing to the database.
#include "core/ui/handover.h"
#include "masters/items/bomfill.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velto {

class clsProd;

class frmAutoFillBOMList : public QDialog {
    Q_OBJECT
public:
    frmAutoFillBOMList(handover::BomFillTarget& caller, QWidget* parent = nullptr);
    ~frmAutoFillBOMList() override;
    // Opens the connection, fills the assembly list and reads the caller's store.
    bool load();

    QComboBox* cmbAssembly = nullptr;
    QRadioButton* OptListOnlyInStock = nullptr;
    QRadioButton* OptListAll = nullptr;
    QLabel* lblStore = nullptr;
    QLabel* lblStoreName = nullptr;
    QLineEdit* txtQty = nullptr;
    QLabel* lblCount = nullptr;
    QListWidget* lstAddList = nullptr;
    QRadioButton* OptSelectAll = nullptr;
    QRadioButton* optSelectNone = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdExit = nullptr;

    void chooseAssembly(const QString& code);
    bool cmdShow_Click();
    bool cmdAdd_Click();
    int storeId() const { return m_storeId; }
    // The quantities of the listed components per assembly, in list order.
    const QList<items::BomComponent>& listed() const { return m_listed; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ReadCallerStore();
    void clearList();
    int chosenAssembly() const;

    handover::BomFillTarget& m_caller;
    std::unique_ptr<clsProd> m_prod;
    QList<items::BomComponent> m_listed;
    int m_storeId = 0;
};

} // namespace velto
