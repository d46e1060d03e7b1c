#pragma once
// frmCompHelp: the open balances of a party's job-work documents (or of the open
// internal work orders), document by document, over the screen that draws on them.
// Read only and modal; Close or Esc closes it.
#include "core/platform/clsprod.h"

#include <QDialog>

class QGroupBox;
class QPushButton;

namespace velto {

class FlexGrid;

class frmCompHelp : public QDialog {
    Q_OBJECT
public:
    // callerTable: "DCOUTGOINGINV", "DCSUBCONINCOMING" or the production return's
    // table; partyId the customer or sub-contractor chosen on the caller.
    frmCompHelp(const QString& callerTable, int partyId, QWidget* parent = nullptr);

    // Opens the popup over its caller and waits until it is closed.
    static void showModal(const QString& callerTable, int partyId, QWidget* caller);
    // Reads the balances into the grid; false without a connection.
    bool load();

    QGroupBox* fraComp = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void done(int result) override;

private:
    clsProd m_prod;
    QString m_callerTable;
    int m_partyId = 0;
};

} // namespace velto
