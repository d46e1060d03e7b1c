#pragma once
// frmProdnMore: the daily efficiency of leaders and heads for one date. Each head's
// figure averages the operators below him (HeadsEfficiency,
// production/headseff.h); the work grid shows the expansion of the last head
// computed. Opened from the production log's "Update Daily" with its date; like
// the settings dialog it reads no rights of its own.
#include "core/platform/clsprod.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace velto {

class FlexGrid;
struct StaffTreeRow;

class frmProdnMore : public QDialog {
    Q_OBJECT
public:
    frmProdnMore(const QDate& day, QWidget* parent = nullptr);
    ~frmProdnMore() override;
    static void showModal(QWidget* caller, const QDate& day);
    // False when its connection was refused (a busy database on a running desk):
    // the caller shows nothing.
    bool connected() const { return m_prod.isOpen(); }

    QDateEdit* dtpFrom = nullptr;
    QPushButton* cmdCalc = nullptr;
    FlexGrid* msflex = nullptr;
    FlexGrid* msfBG = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblTot = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    bool cmdCalc_Click();
    bool cmdSave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LoadOrCalculateHeads();
    bool CalculateAllHeads();
    void setWorkHeading(bool calculated);
    void emptyGrids();
    void failed(const QString& what);

    clsProd m_prod;
};

} // namespace velto
