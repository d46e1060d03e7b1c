#pragma once
// VendorOrderScreen: what the screens of the orders placed with a vendor or a
// sub-contractor share on top of the order screen (orderscreen.h): the party with
// its address, tax numbers and items (PartyPanel), the order-number prefix, the
// addressee (Kind Attn.) offered from the party's earlier orders, the quotation
// reference, the terms, the upper rows of the header and the screen's layout.
//
// A screen configures it with its party (VendorOrderParty), builds the rest of its
// header into the rows laidOutQuoteRows leaves, and keeps its own checks, records
// and print.
#include "core/platform/platform.h"
#include "core/ui/prodwidgets.h"
#include "documents/orderprint.h"
#include "documents/screens/orderscreen.h"
#include "documents/screens/partypanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

class QGroupBox;
class QTextEdit;

namespace velto {

struct VendorOrderParty {
    PartyTable master;        // the party master ("Vendor")
    const char* boxName;      // the party box's object name ("cmbVendor")
    QString orderTable;       // the kind's order headers ("PurchPO")
    QString partyColumn;      // the party's column in them ("VendorCode")
    QString prefixColumn;     // the number prefix in Misc ("PrefixPO")
};

class VendorOrderScreen : public OrderScreen {
    Q_OBJECT
public:
    QTextEdit* rtbAddr = nullptr;
    QLineEdit* txtCST = nullptr;
    QLineEdit* txtKST = nullptr;
    QLineEdit* txtPrefix = nullptr;
    QComboBox* cmbKindAttn = nullptr;
    QLineEdit* txtRefQuoteNo = nullptr;
    QDateEdit* dtpRefQuoteDate = nullptr;
    QPlainTextEdit* rtbTerms = nullptr;

protected:
    VendorOrderScreen(const OrderScreenConfig& config, const VendorOrderParty& party, QWidget* parent);
    ~VendorOrderScreen() override;

    // The party, prefix, addressee and quotation controls in the header box; returns
    // the party box.
    QComboBox* buildQuoteControls(QGroupBox* head);
    // The header's first rows: the id with the cancel mark, the prefixed number and
    // the date; the party, the quotation number and date; the address in column 1
    // of the next two rows. Returns the first row left to the screen.
    int layQuoteRows(QGridLayout* h, const QString& idCaption, const QString& numberCaption, const QString& dateCaption,
                     const QString& partyCaption);
    // The screen: the header, the grid, the value row, the terms (their box made
    // here), the commands and the notes.
    void layOutScreen(QGroupBox* head, QLayout* valueRow, const QString& searchLabel, const QList<QWidget*>& links);

    // The party as the order holds it: a listed one, or for some screens one named
    // in the box; 0 for none.
    virtual int chosenParty() const = 0;
    // The party named in the box, listed or not (its details and items); 0 for none.
    int namedParty() const;

    void onLoad() override;
    void reloadLists() override;
    void loadPartyItems() override;
    void showPartyDetails();
    // Shows the stored party by name (an inactive one as typed text).
    void showPartyName(const QString& name);
    // The addressees of the party's earlier orders; else its contact.
    void loadKindAttn();
    // A party taken: its addressees (when asked), items and details. The party's id;
    // 0 when none is chosen (nothing taken).
    int takeParty(bool withKindAttn);
    // The latest order of the party; 0 when none.
    int lastOrderOf(int partyId);
    // The shared controls and the party's cleared.
    void clearQuoteHeader();

    // What every order placed takes alike from the screen into its entry (the party
    // and the kind's own fields are the screen's).
    template <class Entry>
    void takeQuoteEntry(Entry& e) const
    {
        e.poId = shownId();
        e.poNo = txtPOno->text();
        e.poDate = dtpPODate->date();
        e.kindAttn = cmbKindAttn->currentText();
        e.refQuoteNo = txtRefQuoteNo->text();
        e.refQuoteDate = dtpRefQuoteDate->date();
        e.validFrom = dtpValidFrom->date();
        e.validTo = dtpValidTo->date();
        e.isOpen = chkIsOpenPO->isChecked();
        e.isScheduled = chkIsSchPO->isChecked();
        costCentreOf(&e.costCentreValid, &e.costCntrId);
        e.remark = txtRem->toPlainText();
        e.body = rtbTerms->toPlainText();
        e.lines = entryLines();
    }

    // What every order placed shows alike of its stored record (the party and the
    // kind's own fields are the screen's). A missing quotation date shows the order's
    // date, a missing end of validity today.
    template <class Record>
    void showQuoteRecord(const Record& r)
    {
        txtId->setText(QString::number(r.poId));
        txtPOno->setText(r.poNo);
        orderui::setBoundedDate(dtpPODate, r.poDate);
        cmbKindAttn->setEditText(r.kindAttn);
        txtRefQuoteNo->setText(r.refQuoteNo);
        dtpRefQuoteDate->setDate(r.refQuoteDate.isValid() ? r.refQuoteDate : r.poDate);
        orderui::setBoundedDate(dtpValidFrom, r.validFrom);
        dtpValidTo->setDate(r.validTo.isValid() ? r.validTo : Clock::today());
        chkIsOpenPO->setChecked(r.isOpen);
        chkIsSchPO->setChecked(r.isScheduled);
        cmbCostCntr->setCurrentIndex(r.costCntrId > 0 ? Get_cmbRlist_ListIndex(cmbCostCntr, r.costCntrId) : -1);
        txtRem->setPlainText(r.remark);
        rtbTerms->setPlainText(r.body);
    }

    // What an order print takes from the firm's settings (its heading and tax
    // numbers) and the grid's lines as shown.
    template <class Print>
    void takeFirmAndLines(Print& p)
    {
        p.printHead = firmSetting("PrintHead");
        p.myVat = firmSetting("MyVATRegNo");
        p.myKst = firmSetting("MyKST");
        p.myCst = firmSetting("MyCST");
        p.myCe = firmSetting("MyCERegNo");
        p.lines = printLines();
    }
    QString firmSetting(const char* column);
    QList<orderprint::Line> printLines() const;

    std::unique_ptr<PartyPanel> m_party;

private:
    VendorOrderParty m_partyConfig;
};

} // namespace velto
