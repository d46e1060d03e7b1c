#pragma once
// frmRejection: the rejected and rework quantities of a delivered document's lines,
// for a sales challan ("MFG") or a labour DC outwards ("LAB"). Each area is a screen
// of its own for rights and the screen lock; the records are sales/rejection.h's.
#include "sales/rejection.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velto {

class clsProd;
class FlexGrid;

class frmRejection : public QDialog {
    Q_OBJECT
public:
    frmRejection(clsProd& prod, const QString& area, qint64 docId, QWidget* parent = nullptr);
    ~frmRejection() override;

    // Opens the dialog modally over the calling screen (the openers the challan
    // screens call).
    static void showModal(const QString& area, qint64 docId, QWidget* caller);

    int rightsValue() const { return m_rights; }

    QLabel* lblFromToWhom = nullptr;
    QLabel* lblDCNo = nullptr;
    QLabel* lblId = nullptr;
    FlexGrid* msflex = nullptr;
    QLineEdit* txtRem = nullptr;
    QCheckBox* chkInvAlter = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cmdModify_Click();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void showRejections();
    // After a refusal on a document changed meanwhile: its customer and lines as they
    // stand, the figures typed kept on each line that still holds the same item.
    void showLinesAgain();
    void setButtons();

    clsProd& m_prod;
    bool m_known = false;  // an area the dialog serves
    sales::RejectionArea m_area = sales::RejectionArea::Mfg;
    qint64 m_docId = 0;
    int m_rights = 0;
    int m_screenId = 0;
    sales::RejectionDoc m_doc;
};

} // namespace velto
