#pragma once
// frmEOUMaster: the export-unit registration details of a vendor, a customer or the
// firm, a modal popup without a title bar over the screen that shows the party. It
// reads no rights of its own: the caller says whether its user may change the
// record (EouPartyContext::eouMayChange), and Save follows that.
#include "excise/eoudetails.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velto {

class clsProd;

namespace handover {
class EouPartyContext;
}

class frmEOUMaster : public QDialog {
    Q_OBJECT
public:
    frmEOUMaster(clsProd& prod, handover::EouPartyContext& caller, QWidget* parent = nullptr);

    // Opens the popup modally over the caller, on a connection of its own.
    static void showModal(handover::EouPartyContext& caller, QWidget* parent);

    QLabel* lblId = nullptr;
    QLineEdit* txtEOULicNo = nullptr;
    QDateEdit* dtpEOULicDate = nullptr;
    QDateEdit* dtpEOULicUpto = nullptr;
    QLineEdit* txtEOUFormType = nullptr;
    QLineEdit* txtEOUBondNo = nullptr;
    QDateEdit* dtpEOUFormDate = nullptr;
    QLineEdit* txtEOUBondAmt = nullptr;
    QLineEdit* txtNotificationNo = nullptr;
    QDateEdit* dtpNotificationDate = nullptr;
    QLineEdit* txtAuthorisedSign = nullptr;
    QLineEdit* txtAuthorisedContact = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cmdModify_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LoadEouDetails();
    excise::EouDetails typedDetails() const;
    void applyRights();
    bool write(const excise::EouDetails& d);

    clsProd& m_prod;
    handover::EouPartyContext& m_caller;
    excise::EouParty m_kind = excise::EouParty::Firm;
    int m_id = 0;
    bool m_readOk = false;
    bool m_hasDetails = false;
    QList<QWidget*> m_enterOrder;
};

} // namespace velto
