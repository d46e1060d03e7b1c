#pragma once
// frmMisc, "My Company Details": the firm's identity, tax numbers, document
// prefixes, print headings and the switches of the business screens, kept in the
// one row of Misc. The first save creates that row; until then "M&ore..." and
// "EOU" are hidden, because their screens write into the existing row only.
// Saving is for rights values above 3; the other links open whatever the rights.
#include "core/admin/companysettings_writer.h"
#include "core/ui/screenbase.h"

#include <QLabel>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace velto {

// A label used as a link: a click runs its action.
class LinkLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;
    // Acts as a click (keyboard users and tests).
    void click() { if (onClick && isEnabled()) onClick(); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class frmMisc : public ScreenBase, public handover::EouPartyContext {
    Q_OBJECT
public:
    // Screens of other parts of the program that this screen opens. A link whose
    // screen is not present stays disabled.
    struct Links {
        std::function<void(QWidget* caller)> ptDetails;      // professional-tax slabs
        std::function<void(QWidget* caller)> printInfo;      // print layout settings
        std::function<void(QWidget* caller)> production;     // production settings
        std::function<void(QWidget* caller)> eouDetails;     // export-unit details (EouPartyKind 3)
        std::function<void(QWidget* caller)> correspondence; // correspondence window
    };
    static Links& links();

    static constexpr const char* FormName = "frmMisc";
    static constexpr const char* RightsColumn = "mnuMisc";
    static constexpr const char* HelpPage = "MasMisc.htm";

    explicit frmMisc(QWidget* parent = nullptr);
    ~frmMisc() override;

    // Click of cmdModify: saves the settings when the rights allow it.
    void save();

    // EouPartyContext: the firm's own details, changed with the right to save here.
    int eouPartyKind() const override { return 3; }
    int eouPartyKey() const override { return 0; }
    bool eouMayChange(bool hasDetails) const override;
    // Click of cmdMore: the "More..." settings, modally.
    void openMore();

    // Controls, named as the screen names them.
    QTextEdit* rtbHeadP;
    QTextEdit* rtbPrintShortAddr;
    QLineEdit* txtMyKST;
    QLineEdit* txtMyCST;
    QLineEdit* txtMyVATRegNo;
    QLineEdit* txtMyServRegNo;
    QLineEdit* txtMyPANno;
    QLineEdit* txtRng;
    QLineEdit* txtDivi;
    QLineEdit* txtcommission;
    QLineEdit* txtMyCERegNo;
    QLineEdit* txtAcctCircle;
    QLineEdit* txtPrefixQuote;
    QLineEdit* txtPrefixPO;
    QLineEdit* txtPrefixWO;
    QLineEdit* txtPrefixEnq;
    QCheckBox* chkROffPurchase;
    QCheckBox* chkRoffSales;
    QCheckBox* chkROffLabour;
    QCheckBox* chkROffSubContract;
    QCheckBox* chkStkSales;
    QCheckBox* chkStkLabour;
    QCheckBox* chkStkSubCon;
    QCheckBox* chkStkIWO;
    QCheckBox* chkReTrkRejPurch;
    QCheckBox* chkReTrkRejMfgSale;
    QRadioButton* optBookType1;
    QRadioButton* optBookType2;
    QRadioButton* optBookType3;
    QRadioButton* optBookTypeINV1;
    QRadioButton* optBookTypeINV2;
    QPushButton* cmdModify;
    QPushButton* cmdExit;
    QPushButton* cmdMore;
    QPushButton* cmdPT;
    QPushButton* Command1;
    LinkLabel* lblProd;
    LinkLabel* lblEOU;
    LinkLabel* lblCorres;

    // The rich-text boxes take at most this many characters.
    static constexpr int HeadingLimit = 1000;

protected:
    // After the common opening: the settings row, Modify by rights, correspondence.
    void onLoad() override;

private:
    void buildUi();
    void readSettings();
    CompanyDetails details() const;
    void showRowState(bool rowExists);
    void colourBooks();
    void refreshCorrespondence();
    void openLink(const std::function<void(QWidget*)>& link);
    bool headingKey(QTextEdit* box, QKeyEvent* e);
    // The keys and focus changes of the heading boxes and the Enter order. The
    // controls report to a filter object of their own, so these steps never see
    // the events the screen watches application-wide for its function keys.
    bool controlEvent(QObject* watched, QEvent* e);

    QObject* m_controlEvents = nullptr;
};

} // namespace velto
