#pragma once
// frmMiscMore, "Master - My Company Details - More...": the second page of the
// company settings (one-challan-per-invoice switches, pre-printed stationery,
// excise invoice copies, PF and ESI rates, petty-cash opening balance, item
// editing method) and the default store of each transaction screen.
// A modal dialog of the company details screen; it reads no rights value and takes
// no part in the screen locks. It writes into the existing settings row only.
#include "core/admin/companysettings_writer.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velto {

class clsProd;
class FlexGrid;

class frmMiscMore : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmMiscMore";
    // Grid columns; the form name (the row's key) is kept in a hidden column.
    enum Col { ColSlNo = 0, ColScreen = 1, ColStore = 2, ColStoreId = 3, ColFrmName = 4 };

    explicit frmMiscMore(QWidget* parent = nullptr);
    ~frmMiscMore() override;

    // Opens the connection and fills the screen; false when the database could not
    // be opened (the program is ending).
    bool load();

    // Click of cmdModify.
    void save();
    // The store chooser on a grid row (the store-name cell becomes current).
    void placeChooser(int row);
    bool chooserShown() const;

    QCheckBox* ChkSales1to1;
    QCheckBox* chkLabour1to1;
    QCheckBox* chkSubCon1to1;
    QCheckBox* chkMfgPF;
    QCheckBox* chkLbrPF;
    QCheckBox* chkMfgDC;
    QCheckBox* chkLbrDc;
    QCheckBox* chkCombined;
    QCheckBox* chkOriginl;
    QCheckBox* chkDuplicate;
    QCheckBox* chkTriplicate;
    QCheckBox* chkExtracopy;
    QLineEdit* txtPF;
    QLineEdit* txtESI;
    QLineEdit* txtOpenBal;
    QDateEdit* dtpOpenBal;
    QRadioButton* OptEditType0;
    QRadioButton* OptEditType1;
    FlexGrid* msflex;
    QComboBox* cmbEdit;
    QPushButton* cmdModify;
    QPushButton* cmdExit;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildUi();
    void readSettings();
    void fillGrid();
    MoreSettings settings() const;
    void chooseStore(int index);
    void onGridScroll();
    void errorTail(const QString& description);

    std::unique_ptr<clsProd> m_prod;
    bool m_scrollFlag = false;  // keeps the chooser through the scroll a key move causes
};

} // namespace velto
