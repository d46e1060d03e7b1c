#pragma once
// frmEOUAgnstPO: the export-unit papers of a saved order, a modal popup without a
// title bar over the order screen. On a customer's order (source 2) the proforma
// invoice the firm issues and prints, and the customer's CT-3; on a purchase order
// (source 1) the vendor's proforma invoice, the CT-3 the firm issues and prints, and
// who confirmed it to the vendor. The rights are the order screen's.
#include "excise/eouorderpapers.h"
#include "excise/screens/eoupopup.h"


namespace velto {

namespace handover {
class EouOrderSource;
}

class frmEOUAgnstPO : public EouPopup {
    Q_OBJECT
public:
    frmEOUAgnstPO(clsProd& prod, handover::EouOrderSource& order, int source, QWidget* parent = nullptr);

    // Opens the popup modally over the order screen, on a connection of its own.
    static void showModal(handover::EouOrderSource& order, int source, QWidget* caller);

    QGroupBox* FrameProInv = nullptr;
    QLineEdit* txtProfInvno = nullptr;
    QDateEdit* dtpProfInvDate = nullptr;
    QLabel* lblProfDate = nullptr;
    QDateEdit* dtpProfInvRecdDate = nullptr;
    QPushButton* cmdProfInvGenerate = nullptr;
    QPushButton* cmdPrintProfInv = nullptr;
    QGroupBox* FrameCT3 = nullptr;
    QLineEdit* txtCT3No = nullptr;
    QDateEdit* dtpCT3Date = nullptr;
    QDateEdit* dtpCT3ExpDate = nullptr;
    QComboBox* cmbCT3AuthorisedSign = nullptr;
    QPushButton* cmdCT3Generate = nullptr;
    QPushButton* cmdPrintCT3 = nullptr;
    QDateEdit* dtpCT3SentDate = nullptr;

public slots:
    void cmdModify_Click();
    void cmdProfInvGenerate_Click();
    void cmdCT3Generate_Click();
    void cmdPrintCT3_Click();
    void cmdPrintProfInv_Click();

private:
    void loadPapers();
    // After a save refused because the order was given another party meanwhile: the
    // order as it stands now, the papers typed kept.
    void showOrderAgain();
    excise::EouOrderTyped typed() const;

    handover::EouOrderSource& m_order;
    excise::EouOrder m_kind;
    int m_poId = 0;
    // The order's party as the order screen showed it, and after a refusal as read again.
    int m_partyId = 0;
    excise::EouSignatoryList m_signatories;
};

} // namespace velto
