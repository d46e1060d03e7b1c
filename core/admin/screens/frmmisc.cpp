/*
 * Builds and runs the "My Company Details" screen, which shows the company settings row, lets the
 * user edit it and stores it again. buildUi() makes the controls, readSettings() fills them from
 * CompanySettings::read, and save() collects them through details() and hands the result to
 * CompanySettingsWriter. Most neighbouring screens are reached through callbacks in the table that
 * links() shares between all instances; that table must be filled before a screen is built,
 * because buildUi() enables each link by it once. Key and focus events of the edit controls pass
 * through one ControlEvents object to controlEvent(), which moves the focus on Enter and tidies
 * the two address boxes. Changing anything needs a rights value above 3, and this is tested both
 * for the button and again in save().
 */
#include "core/admin/screens/frmmisc.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/admin/screens/frmmiscmore.h"
#include "core/platform/messages.h"
#include "core/admin/misc.h"
#include "core/platform/rights.h"
#include "core/ui/windowplace.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velto {

// The base class handles the release first, then the click is raised. Qt sends no mouse events to
// a disabled widget, so a link that buildUi() disabled does not react.
void LinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    click();
}

// The table is a static local: it is made on the first call and the same one is returned to every
// screen and to whoever installs the targets. A target installed after a screen was built leaves
// that screen's button disabled, though one installed earlier may still be replaced, as the click
// handlers look it up anew.
frmMisc::Links& frmMisc::links()
{
    static Links l;
    return l;
}

namespace {

// Returns the pointer it was given, so a control can be created and named in one expression. The
// names are more than labels: controlEvent() finds the next control for Enter by them.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The limit holds for text set by code as well as for typed text, so a stored value longer than
// the limit appears shortened.
QLineEdit* box(const char* name, int limit)
{
    auto* e = named(new QLineEdit, name);
    e->setMaxLength(limit);
    return e;
}

// Caption of a label as the screen shows it: a link in blue, underlined.
LinkLabel* makeLink(const char* name, const QString& caption)
{
    auto* l = named(new LinkLabel(caption), name);
    // The disabled rule shows in grey a link that has no target installed.
    l->setStyleSheet(QStringLiteral("QLabel { color: #0000c0; text-decoration: underline; }"
                                    "QLabel:disabled { color: #808080; }"));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QLabel* guide(const QString& text)
{
    auto* l = new QLabel(text);
    l->setStyleSheet(QStringLiteral("color: #404080;"));
    return l;
}

// Form of a two-column frame of labelled boxes.
void addRow(QGridLayout* g, int row, const QString& label, QWidget* w)
{
    // The grid takes the label and the box into the widget it is laid out on, which then owns
    // both.
    g->addWidget(new QLabel(label), row, 0);
    g->addWidget(w, row, 1);
}

// Keeps the stored setting from growing without bound in a rich-text box.
void limitText(QTextEdit* box, int limit)
{
    // The box is also the context object, so the connection ends with the box and the captured
    // pointer can't outlive it.
    QObject::connect(box, &QTextEdit::textChanged, box, [box, limit] {
        const QString t = box->toPlainText();
        if (t.size() <= limit)
            return;
        // setPlainText() emits textChanged itself; with signals blocked this handler is not
        // entered again during the cut.
        QSignalBlocker block(box);
        box->setPlainText(t.left(limit));
        // setPlainText() puts the cursor at the start. Moving it to the end lets the user go on
        // typing or deleting where the text was cut.
        box->moveCursor(QTextCursor::End);
    });
}

} // namespace

namespace {

// Hands the events of the controls it is installed on to the screen.
class ControlEvents : public QObject {
public:
    // The parent owns the filter, so it lives as long as the screen whose pointer the handler
    // captures. The handler's answer is the filter's answer: true stops the event, false lets the
    // control have it.
    ControlEvents(QObject* parent, std::function<bool(QObject*, QEvent*)> handler)
        : QObject(parent), m_handler(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* e) override { return m_handler(watched, e); }

private:
    std::function<bool(QObject*, QEvent*)> m_handler;
};

} // namespace

// The event filter has to exist before buildUi() runs, because buildUi() installs it on the
// controls.
frmMisc::frmMisc(QWidget* parent)
    : ScreenBase(QString::fromLatin1(FormName), QString::fromLatin1(RightsColumn), parent)
{
    setHelpPage(QString::fromLatin1(HelpPage));
    m_controlEvents = new ControlEvents(this, [this](QObject* w, QEvent* e) { return controlEvent(w, e); });
    setWindowTitle(QStringLiteral("My Company Details"));
    buildUi();
}

frmMisc::~frmMisc() = default;

void frmMisc::buildUi()
{
    rtbHeadP = named(new QTextEdit, "rtbHeadP");
    rtbPrintShortAddr = named(new QTextEdit, "rtbPrintShortAddr");
    for (QTextEdit* t : {rtbHeadP, rtbPrintShortAddr}) {
        // details() reads these boxes as plain text, so formatting from pasted text is not
        // accepted in the first place.
        t->setAcceptRichText(false);
        // Tab leaves the box instead of putting a tab character into the address.
        t->setTabChangesFocus(true);
        t->setFixedHeight(76);
        limitText(t, HeadingLimit);
        t->installEventFilter(m_controlEvents);
    }
    txtMyKST = box("txtMyKST", 25);
    txtMyCST = box("txtMyCST", 25);
    txtMyVATRegNo = box("txtMyVATRegNo", 25);
    txtMyServRegNo = box("txtMyServRegNo", 25);
    txtMyPANno = box("txtMyPANno", 25);
    txtRng = box("txtRng", 25);
    txtDivi = box("txtDivi", 25);
    txtcommission = box("txtcommission", 25);
    txtMyCERegNo = box("txtMyCERegNo", 24);
    txtAcctCircle = box("txtAcctCircle", 25);
    txtPrefixQuote = box("txtPrefixQuote", 50);
    txtPrefixPO = box("txtPrefixPO", 50);
    txtPrefixWO = box("txtPrefixWO", 50);
    txtPrefixEnq = box("txtPrefixEnq", 50);

    chkROffPurchase = named(new QCheckBox(QStringLiteral("Purchase")), "chkROffPurchase");
    chkRoffSales = named(new QCheckBox(QStringLiteral("Manufacturing Sales")), "chkRoffSales");
    chkROffLabour = named(new QCheckBox(QStringLiteral("Labour (Sales)")), "chkROffLabour");
    chkROffSubContract = named(new QCheckBox(QStringLiteral("SubContract Job")), "chkROffSubContract");
    chkStkSales = named(new QCheckBox(QStringLiteral("Sales ")), "chkStkSales");
    chkStkLabour = named(new QCheckBox(QStringLiteral("Labour work ")), "chkStkLabour");
    chkStkSubCon = named(new QCheckBox(QStringLiteral("SubContract ")), "chkStkSubCon");
    chkStkIWO = named(new QCheckBox(QStringLiteral("Production")), "chkStkIWO");
    chkReTrkRejPurch = named(new QCheckBox(QStringLiteral("Purchase")), "chkReTrkRejPurch");
    chkReTrkRejMfgSale = named(new QCheckBox(QStringLiteral("Manufacturing Sales")), "chkReTrkRejMfgSale");

    optBookType1 = named(new QRadioButton(QStringLiteral("Sales, Labour, SubContract - ALL SEPARATE BOOKS")), "optBookType1");
    // A doubled ampersand shows as one; a single one would be taken by Qt as the mark of a
    // shortcut key.
    optBookType2 = named(new QRadioButton(QStringLiteral("Sales && Labour - ONE COMBINED BOOK, SubContract - ONE BOOK")), "optBookType2");
    optBookType3 = named(new QRadioButton(QStringLiteral("Sales, Labour, SubContract - ALL IN ONE BOOK")), "optBookType3");
    optBookTypeINV1 = named(new QRadioButton(QStringLiteral("Sales && Labour - ONE COMBINED BOOK")), "optBookTypeINV1");
    optBookTypeINV2 = named(new QRadioButton(QStringLiteral("Sales && Labour - SEPARATE BOOKS")), "optBookTypeINV2");
    // Each frame is its own group, so none is chosen until the row says which.
    auto* books = new QButtonGroup(this);
    for (QRadioButton* o : {optBookType1, optBookType2, optBookType3})
        books->addButton(o);
    // A second exclusive group lets one of the two invoice books be chosen independently of the
    // three challan books.
    auto* booksInv = new QButtonGroup(this);
    for (QRadioButton* o : {optBookTypeINV1, optBookTypeINV2})
        booksInv->addButton(o);
    // clicked comes from the user's action and not from setChecked(), so code that sets a book
    // must call colourBooks() itself, as readSettings() does.
    for (QRadioButton* o : {optBookType1, optBookType2, optBookType3, optBookTypeINV1, optBookTypeINV2})
        connect(o, &QRadioButton::clicked, this, &frmMisc::colourBooks);

    cmdModify = named(new QPushButton(QStringLiteral("&Modify")), "cmdModify");
    cmdExit = named(new QPushButton(QStringLiteral("&Close")), "cmdExit");
    cmdMore = named(new QPushButton(QStringLiteral("M&ore...")), "cmdMore");
    cmdPT = named(new QPushButton(QStringLiteral("&PT Details")), "cmdPT");
    Command1 = named(new QPushButton(QStringLiteral("PrintInfo")), "Command1");
    lblProd = makeLink("lblProd", QStringLiteral("Production"));
    lblEOU = makeLink("lblEOU", QStringLiteral("EOU"));
    lblCorres = makeLink("lblCorres", QStringLiteral("Correspondences (0 / 0)"));

    connect(cmdModify, &QPushButton::clicked, this, &frmMisc::save);
    connect(cmdExit, &QPushButton::clicked, this, &ScreenBase::closeScreen);
    connect(cmdMore, &QPushButton::clicked, this, &frmMisc::openMore);
    // The lambda asks links() at the moment of the click, not when the screen is built.
    connect(cmdPT, &QPushButton::clicked, this, [this] { openLink(links().ptDetails); });
    connect(Command1, &QPushButton::clicked, this, [this] { openLink(links().printInfo); });
    lblProd->onClick = [this] { openLink(links().production); };
    lblEOU->onClick = [this] {
        // Set before the target is called, so the session already holds the value while the target
        // runs.
        session().EouPartyKind = 3;
        openLink(links().eouDetails);
    };
    // The counts are read again as soon as the target returns, so entries added or removed during
    // that call show in the caption.
    lblCorres->onClick = [this] {
        openLink(links().correspondence);
        refreshCorrespondence();
    };
    // Targets are tested only here. A button without one stays disabled for the life of the
    // screen.
    cmdPT->setEnabled(bool(links().ptDetails));
    Command1->setEnabled(bool(links().printInfo));
    lblProd->setEnabled(bool(links().production));
    lblEOU->setEnabled(bool(links().eouDetails));
    lblCorres->setEnabled(bool(links().correspondence));

    // Enter moves the focus along the screen's order.
    const QList<QWidget*> order{txtMyKST, txtMyCST, txtMyVATRegNo, txtMyServRegNo, txtMyPANno, txtRng, txtDivi,
                                txtcommission, txtMyCERegNo, txtAcctCircle, txtPrefixQuote, txtPrefixPO, txtPrefixWO,
                                txtPrefixEnq, chkROffPurchase, chkRoffSales, chkROffLabour, chkROffSubContract,
                                chkStkSales, optBookType1, optBookType2, optBookType3, chkReTrkRejPurch,
                                chkReTrkRejMfgSale, chkStkLabour, chkStkSubCon, chkStkIWO};
    // The list only decides which controls hand over their events; the path Enter takes is written
    // out in controlEvent(). A control added here but not there would swallow Enter without moving
    // the focus.
    for (QWidget* w : order)
        w->installEventFilter(m_controlEvents);

    // ---- frames ----------------------------------------------------------------
    auto* head = new QGroupBox(QStringLiteral("Print Page Heading"));
    {
        auto* g = new QGridLayout(head);
        g->addWidget(rtbHeadP, 0, 0, 3, 1);
        g->addWidget(guide(QStringLiteral("Line 1 : Company Name")), 0, 1);
        g->addWidget(guide(QStringLiteral("Line 2 : Full Address")), 1, 1);
        g->addWidget(guide(QStringLiteral("Line 3 : Phone  & Email")), 2, 1);
        g->setColumnStretch(0, 1);
    }
    auto* shortAddr = new QGroupBox(QStringLiteral("Print  Address in Statutory forms"));
    {
        auto* g = new QGridLayout(shortAddr);
        g->addWidget(rtbPrintShortAddr, 0, 0, 3, 1);
        g->addWidget(guide(QStringLiteral("Line 1 : Company Name")), 0, 1);
        g->addWidget(guide(QStringLiteral("Line 2,3,4 : Full Address")), 1, 1);
        g->setColumnStretch(0, 1);
    }
    auto* tax = new QGroupBox(QStringLiteral("Tax Identification Details"));
    {
        auto* g = new QGridLayout(tax);
        addRow(g, 0, QStringLiteral("* My LST No."), txtMyKST);
        addRow(g, 1, QStringLiteral("* My CST No."), txtMyCST);
        addRow(g, 2, QStringLiteral("* My TIN. No."), txtMyVATRegNo);
        addRow(g, 3, QStringLiteral("* My Serv. Reg. No."), txtMyServRegNo);
        addRow(g, 4, QStringLiteral("* My PAN. No."), txtMyPANno);
    }
    auto* excise = new QGroupBox(QStringLiteral("My Excise Details"));
    {
        auto* g = new QGridLayout(excise);
        addRow(g, 0, QStringLiteral("* Range"), txtRng);
        addRow(g, 1, QStringLiteral("*  Division"), txtDivi);
        addRow(g, 2, QStringLiteral("* Commissionerate"), txtcommission);
        addRow(g, 3, QStringLiteral("* Central Exice No."), txtMyCERegNo);
        addRow(g, 4, QStringLiteral("* LVO No."), txtAcctCircle);
    }
    auto* prefixes = new QGroupBox(QStringLiteral("Prefix to Your Documents"));
    {
        auto* g = new QGridLayout(prefixes);
        addRow(g, 0, QStringLiteral("* Prefix  to Quotation No."), txtPrefixQuote);
        addRow(g, 1, QStringLiteral("* Prefix to P.O.(Purchase)"), txtPrefixPO);
        addRow(g, 2, QStringLiteral("* Prefix to P.O.(SubCon)"), txtPrefixWO);
        addRow(g, 3, QStringLiteral("* Prefix  to Enquiry No."), txtPrefixEnq);
    }
    // Stacks the given controls in a captioned frame. The stretch at the end keeps them together
    // at the top when a taller neighbour in the same row stretches the frame.
    auto column = [](const QString& caption, const QList<QWidget*>& ws) {
        auto* gb = new QGroupBox(caption);
        auto* v = new QVBoxLayout(gb);
        for (QWidget* w : ws)
            v->addWidget(w);
        v->addStretch();
        return gb;
    };
    auto* roff = column(QStringLiteral("Round Off Bill Amount"),
                        {chkROffPurchase, chkRoffSales, chkROffLabour, chkROffSubContract});
    auto* stock = column(QStringLiteral("Link with Stock"), {chkStkSales, chkStkLabour, chkStkSubCon, chkStkIWO});
    auto* retrack = column(QStringLiteral("Re-track Rejections with PO"), {chkReTrkRejPurch, chkReTrkRejMfgSale});
    auto* dcBooks = column(QStringLiteral("Choose DC  Outgoing Type (for Auto Running No.)"),
                           {optBookType1, optBookType2, optBookType3});
    auto* invBooks = column(QStringLiteral("Choose Inv. Type (for Auto Running No.)"), {optBookTypeINV1, optBookTypeINV2});
    auto* linksBox = new QGroupBox(QStringLiteral("Click here for"));
    {
        auto* g = new QGridLayout(linksBox);
        g->addWidget(cmdMore, 0, 0);
        g->addWidget(cmdPT, 0, 1);
        g->addWidget(Command1, 1, 0);
        g->addWidget(lblProd, 1, 1, Qt::AlignCenter);
        g->addWidget(lblEOU, 2, 1, Qt::AlignCenter);
    }

    // The grid has four columns: most frames take two of them, and the last row is split into two,
    // one and one.
    auto* grid = new QGridLayout;
    grid->addWidget(head, 0, 0, 1, 2);
    grid->addWidget(shortAddr, 0, 2, 1, 2);
    grid->addWidget(tax, 1, 0, 1, 2);
    grid->addWidget(excise, 1, 2, 1, 2);
    grid->addWidget(prefixes, 2, 0, 1, 2);
    auto* switches = new QHBoxLayout;
    switches->addWidget(roff);
    switches->addWidget(stock);
    switches->addWidget(retrack);
    grid->addLayout(switches, 2, 2, 1, 2);
    grid->addWidget(dcBooks, 3, 0, 1, 2);
    grid->addWidget(invBooks, 3, 2);
    grid->addWidget(linksBox, 3, 3);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("* Optional Fields")));
    bottom->addWidget(lblCorres);
    bottom->addStretch();
    bottom->addWidget(cmdModify);
    bottom->addWidget(cmdExit);

    // Laying out on the screen makes the frames and loose controls its children. Until then they
    // have no parent, and findChild() in controlEvent() could not find them.
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(bottom);
}

void frmMisc::onLoad()
{
    readSettings();
    // Must come before refreshCorrespondence(), which takes the enabled state of this button as
    // its sign that the user may change the settings.
    cmdModify->setEnabled(rightsValue() > 3);
    refreshCorrespondence();
}

void frmMisc::readSettings()
{
    // The row is read as stored (readers of the whole program take the first row).
    const CompanySettings s = CompanySettings::read(prod().dbconnection);
    // Without a row the function ends below and the boxes stay as buildUi() left them, empty and
    // unticked, with the button reading Save.
    showRowState(s.exists);
    if (!s.exists) {
        // No book is stored yet, so none is shown: a book shown chosen would be taken
        // for the one the challans and invoices number by. The user chooses them.
        colourBooks();
        return;
    }
    rtbHeadP->setPlainText(settingsText::multiLineForBox(s.printHead));
    rtbPrintShortAddr->setPlainText(settingsText::multiLineForBox(s.printShortAddr));
    // These pairs and the check box pairs below mirror details(). A field missing here would show
    // empty, and the next save would hand that empty value to the writer.
    const QList<QPair<QLineEdit*, QString>> texts{
        {txtMyKST, s.myKST},           {txtMyCST, s.myCST},     {txtMyVATRegNo, s.myVATRegNo},
        {txtMyServRegNo, s.myServRegNo}, {txtMyPANno, s.myPANNo}, {txtRng, s.rng},
        {txtDivi, s.divi},             {txtcommission, s.commission}, {txtMyCERegNo, s.myCERegNo},
        {txtAcctCircle, s.acctCircle}, {txtPrefixQuote, s.prefixQuote}, {txtPrefixPO, s.prefixPO},
        {txtPrefixWO, s.prefixWO},     {txtPrefixEnq, s.prefixEnq}};
    for (const auto& [edit, text] : texts)
        edit->setText(text);
    const QList<QPair<QCheckBox*, bool>> flags{
        {chkStkSales, s.redStkM},       {chkStkLabour, s.redStkL},       {chkStkSubCon, s.redStkSC},
        {chkStkIWO, s.redStkIWO},       {chkROffPurchase, s.roffPurch},  {chkRoffSales, s.roffSales},
        {chkROffLabour, s.roffLabour},  {chkROffSubContract, s.roffSubCon},
        {chkReTrkRejPurch, s.reTrkRejPurch}, {chkReTrkRejMfgSale, s.reTrkRejMfgSale}};
    for (const auto& [box, on] : flags)
        box->setChecked(on);
    // The stored number counts from 1 and the list from 0: book 2 picks books[1], which is
    // optBookType2. A number outside 1 to 3, such as the 0 that details() gives for no choice,
    // ticks nothing and never reaches the index.
    const QList<QRadioButton*> books{optBookType1, optBookType2, optBookType3};
    if (s.bookType >= 1 && s.bookType <= 3)
        books[s.bookType - 1]->setChecked(true);
    // The same for the invoice books, with 1 and 2 as the valid numbers.
    const QList<QRadioButton*> booksInv{optBookTypeINV1, optBookTypeINV2};
    if (s.bookTypeINV >= 1 && s.bookTypeINV <= 2)
        booksInv[s.bookTypeINV - 1]->setChecked(true);
    // setChecked() emits no clicked signal, so the colours have to be brought up to date by hand.
    colourBooks();
}

// A missing row means the first save will add it, so the button reads Save. The More button and
// the EOU link stay hidden until a row exists; save() calls this again with true after success.
void frmMisc::showRowState(bool rowExists)
{
    cmdModify->setText(rowExists ? QStringLiteral("&Modify") : QStringLiteral("&Save"));
    cmdMore->setVisible(rowExists);
    lblEOU->setVisible(rowExists);
}

// All five buttons are repainted on each call, because choosing one book also unticks another,
// which must go back to black.
void frmMisc::colourBooks()
{
    for (QRadioButton* o : {optBookType1, optBookType2, optBookType3, optBookTypeINV1, optBookTypeINV2})
        o->setStyleSheet(o->isChecked() ? QStringLiteral("color: blue;") : QStringLiteral("color: black;"));
}

void frmMisc::refreshCorrespondence()
{
    // The link is hidden, and nothing is counted, unless the screen is loaded, Modify is enabled
    // and the session has correspondence switched on.
    if (!isLoaded() || !cmdModify->isEnabled() || !session().CorresEnabled) {
        lblCorres->setVisible(false);
        return;
    }
    const QString form = QString::fromLatin1(FormName);
    // The first count is asked for with the key "1" and the second with no key. Counts of 2 and 5
    // give the caption "Correspondences (2 / 5)".
    const int record = prod().Count_File_Corres(form, QStringLiteral("1"), 0);
    const int all = prod().Count_File_Corres(form, QString(), 0);
    lblCorres->setText(QStringLiteral("Correspondences (%1 / %2)").arg(record).arg(all));
    lblCorres->setVisible(true);
}

// Gathers the screen into one value and writes nothing itself. It is the counterpart of
// readSettings(), so a new setting needs a line in both.
CompanyDetails frmMisc::details() const
{
    CompanyDetails d;
    d.printHead = rtbHeadP->toPlainText();
    d.printShortAddr = rtbPrintShortAddr->toPlainText();
    d.myKST = txtMyKST->text();
    d.myCST = txtMyCST->text();
    d.myVATRegNo = txtMyVATRegNo->text();
    d.myServRegNo = txtMyServRegNo->text();
    d.myPANNo = txtMyPANno->text();
    d.rng = txtRng->text();
    d.divi = txtDivi->text();
    d.commission = txtcommission->text();
    d.myCERegNo = txtMyCERegNo->text();
    d.acctCircle = txtAcctCircle->text();
    d.prefixQuote = txtPrefixQuote->text();
    d.prefixPO = txtPrefixPO->text();
    d.prefixWO = txtPrefixWO->text();
    d.prefixEnq = txtPrefixEnq->text();
    d.redStkM = chkStkSales->isChecked();
    d.redStkL = chkStkLabour->isChecked();
    d.redStkSC = chkStkSubCon->isChecked();
    d.redStkIWO = chkStkIWO->isChecked();
    d.roffPurch = chkROffPurchase->isChecked();
    d.roffSales = chkRoffSales->isChecked();
    d.roffLabour = chkROffLabour->isChecked();
    d.roffSubCon = chkROffSubContract->isChecked();
    d.reTrkRejPurch = chkReTrkRejPurch->isChecked();
    d.reTrkRejMfgSale = chkReTrkRejMfgSale->isChecked();
    // No choice gives 0, which readSettings() shows again as no choice. With optBookType2 and
    // optBookTypeINV1 ticked, bookType is 2 and bookTypeINV is 1.
    d.bookType = optBookType1->isChecked() ? 1 : optBookType2->isChecked() ? 2 : optBookType3->isChecked() ? 3 : 0;
    d.bookTypeINV = optBookTypeINV1->isChecked() ? 1 : optBookTypeINV2->isChecked() ? 2 : 0;
    return d;
}

void frmMisc::save()
{
    // The button follows the rights, and so does the handler itself.
    if (!isLoaded() || rightsValue() <= 3)
        return;
    // Asked after the rights and before the writer is made, so a refusal ends the save with
    // nothing written.
    if (lockRefuses())
        return;
    CompanySettingsWriter writer(prod());
    const auto outcome = writer.saveDetails(details());
    // On failure the error is logged through errorTail() and shown, and the function leaves the
    // screen as it is: the entries stay in place for another try.
    if (outcome == CompanySettingsWriter::Outcome::Failed) {
        errorTail(writer.lastError(), -1);
        msgStop(QStringLiteral("The settings were not saved: ") + writer.lastError(), session().msgtxt);
        return;
    }
    msgInfo(outcome == CompanySettingsWriter::Outcome::Added ? QStringLiteral("Records Saved...")
                                                             : QStringLiteral("Records Modified..."),
            session().msgtxt);
    // Reached after adding as well as after modifying, so the row surely exists now: the button
    // turns to Modify, and More and EOU appear.
    showRowState(true);
}

// The argument is unnamed because the answer doesn't depend on it.
bool frmMisc::eouMayChange(bool) const
{
    // As save(): the settings row is changed with a rights value above 3 only.
    return isLoaded() && rightsValue() > rights::ViewNew;
}

// Calling an empty std::function throws, so a target that isn't installed is passed over here too,
// besides its button being disabled. The target gets this screen as its widget argument.
void frmMisc::openLink(const std::function<void(QWidget*)>& target)
{
    if (!target)
        return;
    target(this);
}

// Unlike the other links, this one opens its dialog directly and needs no installed target. The
// dialog lives on the stack, so it is gone when the function ends.
void frmMisc::openMore()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmMiscMore more(this);
    const bool ok = more.load();
    // Restored before the result is tested, so the wait cursor remains neither after a failed load
    // nor over the open dialog.
    QApplication::restoreOverrideCursor();
    if (!ok)
        return;
    // Placed over the settings screen, 1950 and 3500 twips from the main window's corner.
    placeAt(&more, window(), QPoint(130, 233));
    // Blocks until the dialog is closed; the settings are not read again afterwards. The offsets
    // above are the twips divided by 15, the size of a pixel at 96 dpi: 1950 gives 130, and 3500
    // gives 233 with the fraction dropped.
    more.exec();
}

// Returns true when the key is used up. With "A" in the box, the first Enter returns false and the
// box makes it "A" plus a line break; the second finds that break, moves the focus and is
// swallowed. The test looks at the end of the whole text, wherever the cursor stands.
bool frmMisc::headingKey(QTextEdit* box, QKeyEvent* e)
{
    // Key_Return is the main key and Key_Enter the one on the number pad; both count as Enter.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    if (!box->toPlainText().endsWith(QLatin1Char('\n')))
        return false;  // the box adds the line break
    // A second Enter in a row ends the box.
    (box == rtbHeadP ? static_cast<QWidget*>(rtbPrintShortAddr) : txtMyKST)->setFocus();
    return true;
}

// Handler behind the ControlEvents filter. The two address boxes are dealt with first and always
// leave through that branch, so the Enter path further down applies to the single-line boxes,
// check boxes and option buttons.
bool frmMisc::controlEvent(QObject* watched, QEvent* e)
{
    auto* rtb = qobject_cast<QTextEdit*>(watched);
    if (rtb && (rtb == rtbHeadP || rtb == rtbPrintShortAddr)) {
        if (e->type() == QEvent::KeyPress)
            return headingKey(rtb, static_cast<QKeyEvent*>(e));
        // Leaving the heading box sends its FocusOut before the FocusIn of the next control, so
        // the heading is already tidied when the short address copies it below.
        if (e->type() == QEvent::FocusOut) {
            const QString t = rtb->toPlainText();
            const QString cut = clsProd::remove_all_vbcrlf(t);
            // Written back only when something changed, since setPlainText() also resets the
            // cursor and the undo history.
            if (cut != t)
                rtb->setPlainText(cut);
        } else if (e->type() == QEvent::FocusIn && rtb == rtbPrintShortAddr
                   && rtbPrintShortAddr->toPlainText().trimmed().isEmpty()) {
            // A start for the shorter address.
            rtbPrintShortAddr->setPlainText(rtbHeadP->toPlainText());
        }
        // Focus events are only watched: the box must still get them to show or hide its cursor.
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        // Enter goes from each name to the one after it. The names must match those given in
        // buildUi(); a mistyped one makes findChild() return null, and the focus stays put without
        // any message.
        static const QStringList order{
            "txtMyKST", "txtMyCST", "txtMyVATRegNo", "txtMyServRegNo", "txtMyPANno", "txtRng", "txtDivi",
            "txtcommission", "txtMyCERegNo", "txtAcctCircle", "txtPrefixQuote", "txtPrefixPO", "txtPrefixWO",
            "txtPrefixEnq", "chkROffPurchase", "chkRoffSales", "chkROffLabour", "chkROffSubContract", "chkStkSales",
            "optBookType1", "optBookType2", "optBookType3", "chkReTrkRejPurch", "chkReTrkRejMfgSale"};
        const QString name = watched->objectName();
        QWidget* next = nullptr;
        // These stock boxes are not in the list: Enter runs from Labour to SubContract to
        // Production and joins the list at optBookType1. From chkStkSales the list goes straight
        // to optBookType1, so Enter passes them by.
        if (name == QLatin1String("chkStkLabour"))
            next = chkStkSubCon;
        else if (name == QLatin1String("chkStkSubCon"))
            next = chkStkIWO;
        else if (name == QLatin1String("chkStkIWO"))
            next = optBookType1;
        else if (name == QLatin1String("chkReTrkRejMfgSale"))
            next = cmdModify->isEnabled() ? cmdModify : nullptr;
        else {
            // indexOf() gives -1 for an unknown name, and the bounds test then leaves next empty.
            const int at = order.indexOf(name);
            if (at >= 0 && at + 1 < order.size())
                next = findChild<QWidget*>(order[at + 1]);
        }
        if (next)
            next->setFocus();
        // Enter is used up even when there is nowhere to go. On chkReTrkRejMfgSale with Modify
        // disabled, for example, the key does nothing.
        return true;
    }
    return false;
}

} // namespace velto
