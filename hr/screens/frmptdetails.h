#pragma once
// The professional-tax slabs: the tax of a month for each range of gross pay, kept
// as typed in grid order. Modal from the company settings; no rights of its own.
#include "core/platform/clsprod.h"
#include "hr/ptslabs.h"

#include <QDialog>

class QPushButton;

namespace velto {

class FlexGrid;

class frmPTDetails : public QDialog {
    Q_OBJECT
public:
    enum Column { ColHidden, ColAmount, ColLower, ColUpper };
    explicit frmPTDetails(QWidget* parent = nullptr);
    // False when its connection was refused (a busy database on a running desk):
    // the caller shows nothing.
    bool connected() const { return m_prod.isOpen(); }

    FlexGrid* msflex = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    QList<hr::PtSlabText> gridRows() const;
    bool cmdSave_Click();

private:
    void fillGrid();
    void keepEmptyLastRow(int row);
    clsProd m_prod;
    bool m_readFailed = false;
};

} // namespace velto
