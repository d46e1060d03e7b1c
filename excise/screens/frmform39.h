#pragma once
// frmForm39: the Form VAT 515 delivery note of a sales challan, a labour DC outwards
// or a sub-contract DC outwards. It proposes the next number of the year and the
// goods, quantity, value and documents from the challan as its screen shows it,
// stores the form on the challan's row and prints it. A modal dialog without a
// title bar over the challan screen, dragged by its background; the rights are the
// sub-contract DC outwards' for all three callers.
#include "core/ui/handover.h"
#include "excise/form515.h"
#include "excise/screens/challanpopup.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velto {

class clsProd;

class frmForm39 : public ChallanPopup {
    Q_OBJECT
public:
    frmForm39(clsProd& prod, handover::ChallanSource& challan, handover::ChallanKind kind, QWidget* parent = nullptr);
    ~frmForm39() override;

    static void showModal(handover::ChallanSource& challan, handover::ChallanKind kind, QWidget* parentScreen);

    QLineEdit* txtForm39No = nullptr;
    QComboBox* cmbGoodsName = nullptr;
    QLineEdit* txtGoodsQty = nullptr;
    QLineEdit* txtGoodsVal = nullptr;
    QLineEdit* txtTransMode = nullptr;
    QLineEdit* txtVehicleNo = nullptr;
    QLineEdit* txtLRNo = nullptr;
    QLineEdit* txtPurpose = nullptr;
    QLineEdit* txtdocuNature = nullptr;
    QPushButton* cmdPrint = nullptr;

public slots:
    bool cmdModify_Click();
    void cmdPrint_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void loadGoodsNames();
    void showForm();
    void NextForm515No();
    // After a save refused because the challan changed meanwhile: the quantity and
    // value proposed from its lines as stored now; the other boxes keep what was typed.
    void proposeAgain();
    bool refuse(const QString& text, QWidget* focus, bool stop);
    void print();

    handover::ChallanSource& m_challan;
    handover::ChallanKind m_kind;
    excise::Form515Challan m_table;
    QList<QWidget*> m_enterOrder;
    // What the quantity and value were proposed as from the challan's lines (the save
    // checks that the lines still give it); none when it could not be worked out.
    std::optional<excise::Form515Proposal> m_proposal;
};

} // namespace velto
