#pragma once
// OfferScreen: the screen of an offer document, the quotation to a customer
// (frmQuote) and the enquiry to a vendor (frmEnquiry), which differ only in what
// OfferScreenConfig says. A browser over the documents in key order with the four
// wrapping browse buttons and the search by number; New proposes the key and the
// number; the party pick offers the names earlier documents went to and the last
// covering text; the lines are typed on the grid (OfferLines); Save, Modify and
// Delete ask first, write in one transaction (OfferBook) and tell the outcome
// after it; the Printer button prints what the screen shows.
//
// The controls carry the names the system gives them (cmbCust, txtQuoteNo,
// dtpQuoteDate, msflex, ... on both screens).
#include "core/platform/browselist.h"
#include "core/ui/handover.h"
#include "core/ui/screenbase.h"
#include "documents/offerdoc.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace velto {

class FlexGrid;
class OfferLines;

struct OfferScreenConfig {
    const offer::OfferKind* kind = nullptr;
    QString formName;      // "frmQuote"
    QString rightsColumn;  // "mnuQuote"
    QString helpPage;      // "TransQuote.htm"
    QString title;         // window title
    QString frameCaption;  // "Quotation Mfg/Labour Work"
    QString partyFrame;    // "Customer Details"
    QString partyLabel;    // "To Customer"
    QString addressLabel;  // "CUSTOMER's   ADDRESS   "; empty: the screen shows no address
    QString idLabel;       // "Quote Id"
    QString numberLabel;   // "Quotation No."
    QString dateLabel;     // "Quote Dt."
    QString bodyLabel;     // caption of the covering text
    QString totalLabel;    // "Total Quote Value"
    QString totalHint;     // "(For Total Quote Value, Double Click the above box )"
    QString searchLabel;   // "Search Quote No."
    QString testCertLabel; // the test-certificate box; empty: none
    QString partyListSql;  // id and name of the parties offered (active ones)
    QString documentWord;  // "quotation": in the failure messages of the writes
};

class OfferScreen : public ScreenBase, public handover::ItemListOwner {
    Q_OBJECT
public:
    OfferScreen(const OfferScreenConfig& config, QWidget* parent = nullptr);
    ~OfferScreen() override;

    const OfferScreenConfig& config() const { return m_config; }

    // ---- controls ------------------------------------------------------------------------
    QGroupBox* fraMain = nullptr;
    QComboBox* cmbCust = nullptr;
    QComboBox* cmbKindAttn = nullptr;
    QTextEdit* rtbAddr = nullptr;  // the quotation only
    QLineEdit* txtId = nullptr;
    QLineEdit* txtPrefix = nullptr;
    QLineEdit* txtQuoteNo = nullptr;
    QDateEdit* dtpQuoteDate = nullptr;
    QLineEdit* txtRefEnqNo = nullptr;
    QDateEdit* dtpRefEnqDate = nullptr;
    QGroupBox* frmMfgLab = nullptr;
    QRadioButton* optMfg = nullptr;
    QRadioButton* OptLab = nullptr;
    QCheckBox* chkTestCert = nullptr;  // the enquiry only
    QLineEdit* txtRem = nullptr;
    QTextEdit* rtbTerms = nullptr;
    QLineEdit* txtTotVal = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItemCode = nullptr;
    QLineEdit* txtGO = nullptr;
    ClickableLabel* lblGO = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLineEdit* txtEdit() const;
    OfferLines& lines() { return *m_lines; }

    // ---- state ---------------------------------------------------------------------------
    bool newEntry() const { return m_newEntry; }
    // The key of the document on screen (0 when none).
    int shownId() const;
    // The document as the screen holds it.
    offer::OfferDoc document() const;
    // The chosen party's id (0 when none).
    int partyId() const;

    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    QString correspondenceKey() const override;
    int correspondenceNameId() const override { return partyId(); }

public slots:
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    // A party chosen from the list.
    void cmbCust_Click();
    void lblGO_Click();
    // The total: the sum of the line amounts.
    void txtTotVal_DblClick();

protected:
    void onLoad() override;
    bool functionKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void connectHandlers();
    offer::OfferBook book();

    void loadLists();
    void openBrowse();
    void showNothingStored();
    void move(BrowseMove where);
    void showAt(int index);
    void showDocument(int id);
    void clearFields();
    void setEntryEnabled(bool enabled);
    void setBrowseState();
    void applyRights();
    void showPartyAddress();
    void loadLastBody();
    void selectParty(int id, const QString& name);
    void hideEditors();

    bool checkBeforeWrite(const offer::OfferDoc& doc);
    void tellRefusal(const offer::Refusal& r);
    void tellFailure(const QString& what, const QString& why);

    OfferScreenConfig m_config;
    OfferLines* m_lines = nullptr;
    bool readBrowseIds(QList<int>* out, QString* error);
    BrowseList<int> m_browse{[this](QList<int>* out, QString* error) { return readBrowseIds(out, error); }};
    int m_shownId = 0;
    bool m_newEntry = false;
    bool m_reloadItems = false;
    bool m_loading = false;
};

} // namespace velto
