#pragma once
// The party masters: frmCustomer (customers of sales and job work), frmSupplier
// (sub-contractors) and frmVendor (vendors). One design in three configurations
// (PartyDef): their tables, words, ledger heads and deletion checks differ, and the
// customer and vendor screens keep consignee addresses in a grid below the party.
//
// An inactive party stays in the browse sequence with its fields disabled; the
// name list shows the active parties, or only the inactive ones with "show hidden".
// The opening balance can be changed only while no part of it has been settled.
// A rename is carried into the cash-flow ledger in the save's own transaction.
#include "core/ui/handover.h"
#include "core/ui/masterscreen.h"
#include "masters/parties/parties.h"

class QComboBox;

namespace velto {

class ConsigneeGrid;

class frmParty : public MasterScreen, public handover::EouPartyContext {
    Q_OBJECT
public:
    PartyKind kind() const { return m_def.kind; }

    QLineEdit* txtId = nullptr;
    QLineEdit* txtName = nullptr;
    QPlainTextEdit* rtbAddr = nullptr;
    QLineEdit* txtKST = nullptr;
    QLineEdit* txtCST = nullptr;
    QLineEdit* txtVATRegNo = nullptr;
    QLineEdit* txtCode = nullptr;  // txtVendCode on the customer screen, txtCustCode on the others
    QLineEdit* txtPhMail = nullptr;
    QLineEdit* txtEmail = nullptr;
    QComboBox* cmbBusiType = nullptr;
    QLineEdit* txtOpenBal = nullptr;
    QLineEdit* txtContact = nullptr;
    QPlainTextEdit* txtScope = nullptr;
    QLineEdit* txtRng = nullptr;
    QLineEdit* txtDivi = nullptr;
    QLineEdit* txtcommission = nullptr;
    QLineEdit* txtCERegNo = nullptr;
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkShowHidden = nullptr;
    ClickableLabel* lblEOU = nullptr;     // customers and vendors
    ConsigneeGrid* msflex = nullptr;      // customers and vendors

    // EouPartyContext
    int eouPartyKind() const override { return m_def.eouPartyKind; }
    int eouPartyKey() const override;
    bool eouMayChange(bool hasDetails) const override;
    QString correspondenceAddressee() const override;

protected:
    explicit frmParty(PartyKind kind, QWidget* parent);

    void onLoad() override;
    void showExtra(const Recordset& row) override;
    void clearExtra() override;
    bool checkFields() override;
    MasterOutcome writeBefore(clsProd& p, int key, bool adding, ColumnValues& values) override;
    bool writeRelated(clsProd& p, int key, bool adding) override;
    bool deleteRelated(clsProd& p, int key) override;
    void afterRefusal(const MasterOutcome& refusal) override;
    void afterSave(int key, bool adding) override;
    QString nameListSql() const override;

private:
    QList<QWidget*> editingControls() const;
    // Enables the party's fields by its inactive box, and the opening balance only
    // while it may still be edited.
    void applyEnabledState(bool openBalanceEditable);
    void openEouDetails();

    const PartyDef& m_def;
    Decimal m_typedOpenBal;
};

class frmCustomer : public frmParty {
    Q_OBJECT
public:
    explicit frmCustomer(QWidget* parent = nullptr) : frmParty(PartyKind::Customer, parent) {}
    static QString formName() { return QStringLiteral("frmCustomer"); }
};

class frmSupplier : public frmParty {
    Q_OBJECT
public:
    explicit frmSupplier(QWidget* parent = nullptr) : frmParty(PartyKind::Supplier, parent) {}
    static QString formName() { return QStringLiteral("frmSupplier"); }
};

class frmVendor : public frmParty {
    Q_OBJECT
public:
    explicit frmVendor(QWidget* parent = nullptr) : frmParty(PartyKind::Vendor, parent) {}
    static QString formName() { return QStringLiteral("frmVendor"); }
};

} // namespace velto
