/*
 * Serves customers, suppliers and vendors with one form, whose captions come from wordsOf and
 * whose tables and columns come from partyDef. The base class drives it through the overrides:
 * showExtra and clearExtra fill and empty what it does not handle, checkFields reads the input,
 * and writeBefore and writeRelated add the ledger, opening balance and consignee changes to a
 * save. checkFields must run before writeBefore, because the typed balance passes between them in
 * m_typedOpenBal. The consignee grid and the EOU link exist for some kinds only, so their pointers
 * may be null and are tested before use.
 */
#include "masters/parties/screens/frmparty.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/prodwidgets.h"
#include "masters/parties/consignees.h"
#include "masters/parties/screens/consigneegrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {

// The captions in which the three screens differ.
struct Words {
    const char* outer;
    const char* detail;
    const char* nameLabel;
    const char* idLabel;
    const char* listLabel;
    // Object name of the code box, which differs by kind: txtVendCode for customers, txtCustCode
    // for the other two.
    const char* codeBox;
    const char* codeLabel;
    const char* codeTip;
    const char* inactive;
    const char* showHidden;
    const char* help;
    // Used only when the kind has consignees; the supplier entry leaves it empty.
    const char* gridTip;
    const char* eou;
    const char* openBalLabel;
    const char* scopeLabel;
    const char* diviLabel;
    const char* first;
    const char* last;
    const char* busiFlag;    // column of businesstype offering the kind on this screen
    bool balanceTwoPlaces;   // the opening balance shown with two decimals
};

// The entries are filled by position, so their order must follow the fields of Words exactly. Two
// texts swapped would still compile and simply show in the wrong place. Each table is built once
// and lives as long as the program, which makes the returned reference safe to keep.
const Words& wordsOf(PartyKind kind)
{
    static const Words customer{"Customer ", "Customer Details", "Customer Name", "Customer  ID",
                                "List of Available Customers:", "txtVendCode", "* Vendor /Supplier Code",
                                "Assigned by Customer to You", "Inactivate Customer", "Display Inactive Customers",
                                "MasGenCust.htm", "Enter Party's Details  - if  Other than this Consignee(Customer)",
                                "EOU...", "* Opening Balance", "* Scope of Supply", "* Division", "|<<", ">>|", "cust",
                                true};
    static const Words supplier{"MASTER - General - Supplier / Sub-Contractor", "Supplier (Sub-Contracor) Details",
                                "Sub-Contractor", "Supplier  ID", "List of Available Suppliers: ", "txtCustCode",
                                "* Supplier Code", "Assigned to Subcontractors by You", "Inactivate Supplier",
                                "Display Inactive Supplier", "MasGenSupp.htm", "", "", "*  Opening Balance",
                                "*  Scope of Supply", "* Division", "|<<", ">>|", "supp", false};
    static const Words vendor{"MASTER - General - Vendor", "Vendor Details", "Vendor Name", "Vendor  ID",
                              "List of Available Vendors:", "txtCustCode", "* Vendor Code", "Assigned to Vendor by You",
                              "Inactive", "Display Inactive", "MasGenVend.htm",
                              "Enter Party's Details  - if  Other than this Consignee(Vendor)", "EOU..",
                              "* Opening Balance", "*  Scope of Supply", "*  Division", "<<|", "|>>", "vendor", false};
    switch (kind) {
    case PartyKind::Customer: return customer;
    case PartyKind::Supplier: return supplier;
    case PartyKind::Vendor: break;
    }
    return vendor;
}

QString s(const char* text) { return QString::fromUtf8(text); }

} // namespace

// The base class is built before m_def, so its arguments call partyDef(kind) directly; reading
// m_def there would use a member that does not exist yet.
frmParty::frmParty(PartyKind kind, QWidget* parent)
    : MasterScreen(partyDef(kind).formName, partyDef(kind).rightsColumn, parent), m_def(partyDef(kind))
{
    const Words& w = wordsOf(kind);
    setDeclaration(partyDecl(kind));
    setCaptions(s(w.outer), s(w.detail), s(w.listLabel));
    setFirstLastCaptions(s(w.first), s(w.last));
    setHelpPage(s(w.help));

    // Adds a text box and also watches its typing, which disables New and Delete while an edit is
    // under way. Fields that must not do so call addText directly.
    auto text = [this](const QString& column, const char* name, const QString& caption, int limit,
                       Stored stored = Stored::BlankForEmpty) {
        QLineEdit* box = addText(column, QString::fromLatin1(name), caption, limit, stored);
        watchTyping(box);
        return box;
    };
    txtId = addIdBox(QStringLiteral("txtId"), s(w.idLabel));
    txtName = addNameBox(QStringLiteral("txtName"), s(w.nameLabel), 49);
    rtbAddr = addMultiLine(m_def.addrColumn, QStringLiteral("rtbAddr"), QStringLiteral("Address"), 4000, Stored::Trimmed);
    {
        // Typed address text shows dark red.
        QPalette pal = rtbAddr->palette();
        pal.setColor(QPalette::Text, QColor(128, 0, 0));
        rtbAddr->setPalette(pal);
    }
    txtKST = text(QStringLiteral("KSTNo"), "txtKST", QStringLiteral("* LST   No."), 34);
    txtKST->setToolTip(QStringLiteral("Local Sales Tax"));
    txtCST = text(QStringLiteral("CSTNo"), "txtCST", QStringLiteral("* CST  No. "), 34);
    txtVATRegNo = text(QStringLiteral("VATRegNo"), "txtVATRegNo", QStringLiteral("* TIN  No. "), 34);
    txtCode = text(m_def.codeColumn, w.codeBox, s(w.codeLabel), 11);
    txtCode->setToolTip(s(w.codeTip));
    txtPhMail = text(QStringLiteral("phmail"), "txtPhMail", QStringLiteral("* Phone "), 99);
    // The e-mail and the business type do not disable New and Delete.
    txtEmail = addText(QStringLiteral("email"), QStringLiteral("txtEmail"), QStringLiteral("* E-mail"), 99,
                       Stored::BlankForEmpty);

    // The kinds of business offered on this screen.
    cmbBusiType = addCombo(QStringLiteral("BusiType"), QStringLiteral("cmbBusiType"), QStringLiteral("* Business Type"),
                           QStringLiteral("SELECT BusiType, BusiTypeName FROM businesstype WHERE %1 = 1 ORDER BY BusiType")
                               .arg(s(w.busiFlag)));
    addDetailColumn();
    // activated fires only when the user picks an entry, not when code sets one, so showing a
    // party does not move the focus.
    connect(cmbBusiType, &QComboBox::activated, this, [this] { focusNextChild(); });

    // The opening balance is read whole by the number parser at Save; its columns
    // are decided inside the save from the stored row.
    txtOpenBal = new QLineEdit(this);
    txtOpenBal->setObjectName(QStringLiteral("txtOpenBal"));
    txtOpenBal->setMaxLength(39);
    keepFigureWhole(txtOpenBal, Figure::Amount);
    txtOpenBal->installEventFilter(this);
    watchTyping(txtOpenBal);
    // This box is made by hand and not by addText, so the class carries its value itself:
    // showExtra fills it, clearExtra empties it, checkFields reads it and writeBefore turns it
    // into columns.
    detailLayout()->addRow(s(w.openBalLabel), txtOpenBal);

    txtContact = text(QStringLiteral("contact"), "txtContact", QStringLiteral("* Contact Person"), 99);
    txtScope = addMultiLine(QStringLiteral("Scope"), QStringLiteral("txtScope"), s(w.scopeLabel), 250,
                            Stored::BlankForEmpty);
    auto* excise = new QLabel(QStringLiteral("<b>Central Excise</b>"), this);
    excise->setObjectName(QStringLiteral("fraExcise"));
    detailLayout()->addRow(excise);
    txtRng = text(QStringLiteral("RNG"), "txtRng", QStringLiteral("* Range"), 25);
    txtDivi = text(QStringLiteral("Divi"), "txtDivi", s(w.diviLabel), 25);
    txtcommission = text(QStringLiteral("Commission"), "txtcommission", QStringLiteral("* Commissionerate"), 25);
    txtCERegNo = text(QStringLiteral("CERegNo"), "txtCERegNo", QStringLiteral("* Cen. Reg. Cert. No."), 25);
    setLastField(txtCERegNo);
    chkInactive = addCheck(QStringLiteral("Inactive"), QStringLiteral("chkInactive"), s(w.inactive), false);

    // Only chooses which parties the list shows and is no column of the party, unlike chkInactive
    // above. It is therefore created directly and not through addCheck.
    chkShowHidden = new QCheckBox(s(w.showHidden), this);
    chkShowHidden->setObjectName(QStringLiteral("chkShowHidden"));
    addUnderList(chkShowHidden);
    connect(chkShowHidden, &QCheckBox::toggled, this, [this] {
        if (isLoaded())
            FillNameList();
    });

    // Kinds without an EOU party kind get no link, and lblEOU stays null.
    if (m_def.eouPartyKind) {
        lblEOU = ClickableLabel::link(this, "lblEOU", s(w.eou));
        keepPlaceWhenHidden({lblEOU});  // shown with a saved party only
        lblEOU->hide();
        detailLayout()->addRow(lblEOU);
        connect(lblEOU, &ClickableLabel::clicked, this, [this] { openEouDetails(); });
    }
    if (m_def.hasConsignees()) {
        auto* frame = new QGroupBox(QStringLiteral("Other than Consignee Address "), this);
        frame->setObjectName(QStringLiteral("fraConsignee"));
        auto* box = new QVBoxLayout(frame);
        msflex = new ConsigneeGrid(s(w.gridTip), frame);
        msflex->setMinimumHeight(130);
        box->addWidget(msflex);
        addBelow(frame);
    }
}

// chkInactive is left out on purpose of its role: it has to stay usable on an inactive party, or
// the party could not be made active again.
QList<QWidget*> frmParty::editingControls() const
{
    return {txtName, rtbAddr, txtKST,  txtCST,     txtVATRegNo, txtCode, txtPhMail,     txtEmail,
            cmbBusiType, txtOpenBal, txtContact, txtScope, txtRng, txtDivi, txtcommission, txtCERegNo};
}

// Works in two steps. The loop sets every editing control, the opening balance included, by the
// Inactive box; then an active party has its balance box narrowed to openBalanceEditable. An
// inactive party keeps the balance disabled even when true is passed.
void frmParty::applyEnabledState(bool openBalanceEditable)
{
    const bool active = !chkInactive->isChecked();
    for (QWidget* c : editingControls())
        c->setEnabled(active);
    if (active)
        txtOpenBal->setEnabled(openBalanceEditable);
}

void frmParty::onLoad()
{
    // Emptied before the base class loads; done afterwards, it would wipe consignees that
    // showExtra had just put in the grid.
    if (msflex)
        msflex->clearData();
    MasterScreen::onLoad();
}

// Completes the display of a stored party. A balance of 1500 reads 1500.00 for a customer, while
// the other kinds show the plain number. Whether it may be edited is judged from the stored
// OpenBal and OpenBalPndg together.
void frmParty::showExtra(const Recordset& row)
{
    const Decimal balance = Decimal::fromVariant(row.value(QStringLiteral("OpenBal")));
    txtOpenBal->setText(wordsOf(kind()).balanceTwoPlaces ? balance.toString(2) : balance.toPlainString());
    applyEnabledState(openingBalanceEditable(row.value(QStringLiteral("OpenBal")), row.value(QStringLiteral("OpenBalPndg"))));
    if (lblEOU)
        lblEOU->show();
    if (msflex) {
        QList<Consignee> rows;
        if (!loadConsignees(prod(), kind(), row.value(m_def.keyColumn).toInt(), &rows))
            errorTail(QStringLiteral("The consignee addresses could not be read"), -1);
        msflex->setConsignees(rows);
    }
}

void frmParty::clearExtra()
{
    // A new party starts active and editable, also when an inactive one was shown.
    chkInactive->setChecked(false);
    txtOpenBal->clear();
    // Must come after the Inactive box is cleared, because applyEnabledState reads that box; the
    // other way round, a new party would start with its fields disabled.
    applyEnabledState(true);
    if (lblEOU)
        lblEOU->hide();
    if (msflex)
        msflex->clearData();
}

// Tests the address, then the consignee grid, then the opening balance, and stops at the first one
// refused. m_typedOpenBal is set only when all have passed, so writeBefore never works with a
// balance from a refused input.
bool frmParty::checkFields()
{
    const QString title = session().msgtxt;
    if (rtbAddr->toPlainText().trimmed().isEmpty()) {
        msgStop(QStringLiteral("Please Enter the %1 Address.....").arg(m_def.noun), title);
        rtbAddr->setFocus();
        return false;
    }
    if (msflex && !msflex->check())
        return false;
    // The whole text is read ("1,000" is 1000); a text that is not a number is refused.
    const QString typed = txtOpenBal->text();
    if (!typedNumberOk(txtOpenBal, typed, QStringLiteral("Opening Balance"), title, false, 2)) {
        txtOpenBal->selectAll();
        return false;
    }
    m_typedOpenBal = parseNumber(typed);
    return true;
}

// Runs up to three steps before the party row is written and stops at the first that does not
// succeed. A new party skips the consignee check and the ledger rename, as it has no earlier
// state; the opening balance columns are worked out in both cases and added to values.
MasterOutcome frmParty::writeBefore(clsProd& p, int key, bool adding, ColumnValues& values)
{
    // A consignee number a document names stays (checked here, under the write lock).
    if (!adding && msflex)
        if (MasterOutcome kept = keepNamedConsignees(p, kind(), key, msflex->consignees()); !kept.done())
            return kept;
    // The ledger rows are found by the name the party has before this save.
    QString why;
    if (!adding && !renamePartyInLedger(p, kind(), key, txtName->text(), &why))
        return MasterOutcome::failed(why);
    if (!openingBalanceColumns(p, kind(), key, adding, m_typedOpenBal, Clock::today(), &values, &why))
        return MasterOutcome::failed(why);
    return MasterOutcome::ok();
}

// Replaces the stored consignees of the party by the rows now in the grid, for a new party as well
// as a changed one. A kind without a grid has nothing to write and reports success.
bool frmParty::writeRelated(clsProd& p, int key, bool)
{
    if (!msflex)
        return true;
    QString why;
    return replaceConsignees(p, kind(), key, msflex->consignees(), &why);
}

// Acts only on an InUse refusal, the case where a document still names a consignee; after any
// other refusal the grid stays as the user left it.
void frmParty::afterRefusal(const MasterOutcome& refusal)
{
    if (!msflex || refusal.reason != MasterOutcome::Reason::InUse)
        return;
    // The consignees the Modify would have taken away come back on screen, below
    // the rows as edited: rows go only from the end, so they are the stored rows
    // beyond the grid's last number.
    QList<Consignee> rows = msflex->consignees();
    QList<Consignee> stored;
    if (!loadConsignees(prod(), kind(), shownKey(), &stored)) {
        errorTail(QStringLiteral("The consignee addresses could not be read"), -1);
        return;
    }
    // With stored numbers 1, 2 and 3 and a grid cut down to 1, last is 1, so 2 and 3 are appended
    // and the edits in row 1 survive. An empty grid gives 0, which brings back every stored row
    // numbered from 1.
    const int last = rows.isEmpty() ? 0 : rows.last().number;
    for (const Consignee& c : stored)
        if (c.number > last)
            rows << c;
    msflex->setConsignees(rows);
    msflex->setFocus();
}

// Removes the consignees of a party that is being deleted. Unlike writeRelated it does not look at
// the grid, so the call is made for each kind.
bool frmParty::deleteRelated(clsProd& p, int key)
{
    QString why;
    return deleteConsignees(p, kind(), key, &why);
}

void frmParty::afterSave(int, bool adding)
{
    // Save and Modify return to the list of active parties: the box is cleared and
    // the list read again, so the two agree.
    {
        // Clearing the box would otherwise fire toggled and read the list once there and a second
        // time below.
        const QSignalBlocker block(chkShowHidden);
        chkShowHidden->setChecked(false);
    }
    FillNameList();
    // After adding, the balance box is open for an active party. After a modification it keeps the
    // state it had, as no stored row is at hand here to judge it again.
    applyEnabledState(adding || txtOpenBal->isEnabled());
    if (lblEOU)
        lblEOU->show();
}

// Lists either the active or the inactive parties, not both together. A null Inactive counts as 0,
// so such a party is listed as active. Equal names are ordered by key, which keeps their order
// steady.
QString frmParty::nameListSql() const
{
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE COALESCE(Inactive, 0) = %4 ORDER BY %2, %1")
        .arg(m_def.keyColumn, m_def.nameColumn, m_def.table)
        .arg(chkShowHidden->isChecked() ? 1 : 0);
}

// Builds the address block of a letter from the boxes on screen, so edits not yet saved are
// included. The result has "To", then "M/s." with the name, then the address lines, all parted by
// a plain line feed.
QString frmParty::correspondenceAddressee() const
{
    QString addr = rtbAddr->toPlainText().trimmed();
    addr.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QStringLiteral("To\nM/s. ") + txtName->text().trimmed() + QLatin1Char('\n') + addr;
}

void frmParty::openEouDetails()
{
    // Set before the opener runs, so the kind of party is already in the session when the details
    // open. With no opener registered, nothing opens.
    session().EouPartyKind = m_def.eouPartyKind;
    if (auto& open = handover::eouDetailsOpener())
        open(*this, this);
}

// Returns 0 when there is no party whose details could be shown: the kind has no link, or the link
// is hidden because a new party is being entered.
int frmParty::eouPartyKey() const
{
    // The link shows only while a saved party is on screen.
    return lblEOU && lblEOU->isVisible() ? shownKey() : 0;
}

bool frmParty::eouMayChange(bool hasDetails) const
{
    // The details are part of the party: the right to modify the party changes them,
    // the right to add parties only fills them in once. rightsValue() is already
    // lowered to view-only while another workstation holds the screen.
    const int r = rightsValue();
    return r == rights::ViewNewModify || r == rights::All || (r == rights::ViewNew && !hasDetails);
}

} // namespace velto
