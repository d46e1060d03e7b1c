#pragma once
// frmMisc, "My Company Details": the firm's identity, tax numbers, document
// prefixes, print headings and the switches of the business screens, kept in the
// one row of Misc. The first save creates that row; until then "M&ore..." and
// "EOU" are hidden, because their screens write into the existing row only.
// Saving is for rights values above 3; the other links open whatever the rights.
#include "companysettings_writer.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace velto {

class clsProd;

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

class frmMisc : public QWidget {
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

    // Opens the screen: connection, rights, screen lock, then the settings row.
    // False when the year database could not be opened (the program is ending).
    bool load();
    // Unregisters the screen and closes its connection (closing the window does it).
    void unload();

    int rightsValue() const { return m_rights; }
    int screenId() const { return m_screenId; }
    clsProd& prod() { return *m_prod; }

    // Click of cmdModify: saves the settings when the rights allow it.
    void save();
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
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildUi();
    void readSettings();
    CompanyDetails details() const;
    void showRowState(bool rowExists);
    void colourBooks();
    void refreshCorrespondence();
    void openLink(const std::function<void(QWidget*)>& link);
    bool headingKey(QTextEdit* box, QKeyEvent* e);

    // ---- the screen life cycle (opening, rights, screen lock, closing) ----------
    bool openLifeCycle();
    void closeLifeCycle();
    // Chk_More_Users_In_Screen: true when the save must stop.
    bool lockRefuses();
    void errorTail(const QString& description);

    std::unique_ptr<clsProd> m_prod;
    int m_rights = 0;
    int m_screenId = 0;
    bool m_registered = false;
    // --------------------------------------------------------------------------
};

} // namespace velto
