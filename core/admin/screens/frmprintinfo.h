#pragma once
// frmPrintInfo: the print layout settings, one grid row per document topic with its
// item rows per printed sheet and the two row heights. A modal dialog opened from
// the company settings; it reads no rights value and takes no screen lock.
#include "core/platform/clsprod.h"
#include "core/print/printinfo.h"

#include <QDialog>

class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace velto {

class FlexGrid;

class frmPrintInfo : public QDialog {
    Q_OBJECT
public:
    // Grid columns: a hidden first column, the topic (shown only) and the numbers.
    enum Column { ColHidden = 0, ColTopic = 1, ColCurrRows = 2, ColTotRoHeight = 3, ColIndiviRoHt = 4 };

    explicit frmPrintInfo(QWidget* parent = nullptr);
    ~frmPrintInfo() override;

    // Opens the screen modally over its caller.
    static void showModal(QWidget* parent);
    // False when its connection was refused (a busy database on a running desk):
    // the caller shows nothing.
    bool connected() const { return m_prod.isOpen(); }

    QGroupBox* Frame1 = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdclose = nullptr;
    // The grid's floating edit box.
    QLineEdit* txtEdit() const;

    // The grid's rows as the table would receive them.
    QList<PrintInfo::Row> gridRows() const;

public slots:
    void done(int result) override;

private slots:
    void cmdSave_Click();
    void cmdclose_Click();

private:
    void setupGrid();
    void fillGrid();
    bool gridKey(QKeyEvent* e, int row, int col);

    clsProd m_prod;
};

} // namespace velto
