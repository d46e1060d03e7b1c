// The mouse on a figure: a double-click (or a triple-click) on a number box selects its
// whole text, so that what is typed replaces the whole figure (a double-clicked 40.00
// with 3.5 typed once read 35.00: the word "40" was selected, the point refused since
// ".00" stayed, and the 5 joined the whole part), while a single click still places the
// caret; a screen's own double-click action on a box still runs. A middle click never
// pastes inside a figure, in a number box or an open figure cell. Every box that shows a
// figure on every screen of the menus is double-clicked as a clerk does: the number
// boxes (found by their key filter) and the boxes that show a figure whatever keys they
// take (an opening balance, a rate of the day, a percentage), found by what they show;
// and, by name, the figure boxes that come up only after a click on a screen (a popup
// over its shown challan, an upload's row count, the materials matrix's cell box).
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "gridfigures.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <memory>

using namespace velto;
using velto::test::MastersFixture;

namespace {

// Boxes that show a figure whatever keys they take, by screen: each is found open to
// typing as its screen opens (or on New). The percentages and the rate of the day have
// neither the key filter nor keepFigureWhole's mark; the others carry the mark.
const QHash<QString, QStringList>& namedFigureBoxes()
{
    static const QStringList openingBalance{QStringLiteral("txtOpenBal")};
    static const QStringList orderValue{QStringLiteral("txtVal")};
    static const QHash<QString, QStringList> boxes{
        {QStringLiteral("frmCustomer"), openingBalance},
        {QStringLiteral("frmSupplier"), openingBalance},
        {QStringLiteral("frmVendor"), openingBalance},
        {QStringLiteral("frmCurrToday"), {QStringLiteral("txtCurrValInRs")}},
        {QStringLiteral("frmProdn"), {QStringLiteral("txtFullTargQty"), QStringLiteral("txtTargQty")}},
        {QStringLiteral("frmEstimation"), {QStringLiteral("txtOverp"), QStringLiteral("txtMarp"), QStringLiteral("txtRiskp")}},
        {QStringLiteral("frmPurchasePO"), orderValue},
        {QStringLiteral("frmSubConPO"), orderValue},
        {QStringLiteral("frmLabourPO"), orderValue},
        {QStringLiteral("frmInvoice"), {QStringLiteral("txtCST")}},
    };
    return boxes;
}

// Whether the box on the screen shows a figure.
bool showsFigure(const QWidget* screen, const QLineEdit* box)
{
    return box->findChild<DecimalKeyFilter*>(QString(), Qt::FindDirectChildrenOnly)
           || box->property("veltoFigure").isValid()
           || namedFigureBoxes().value(screen->objectName()).contains(box->objectName());
}

// Where the mouse stands on the left half of the box's character `at`, in its window;
// a null point when the character does not show in the box.
QPoint onCharacter(QLineEdit* box, int at)
{
    const QPoint p = test::characterPoint(box, at);
    return p.isNull() ? p : box->mapTo(box->window(), p);
}

void doubleClick(QLineEdit* box, QPoint inWindow)
{
    QTest::mouseDClick(box->window()->windowHandle(), Qt::LeftButton, {}, inWindow);
}

// The total box of a screen: a double-click recomputes it (to 1200.00), as the
// supplier's invoice and the offers have it.
class RecomputeOnDoubleClick : public QObject {
public:
    using QObject::QObject;
    int times = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            ++times;
            static_cast<QLineEdit*>(watched)->setText(QStringLiteral("1200.00"));
        }
        return false;
    }
};

// A number box and a grid with a figure column (Qty, up to 8 characters) and a text
// column, in one window.
struct Form {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    FlexGrid* grid = new FlexGrid(&window);
    RecomputeOnDoubleClick* recompute = nullptr;

    // watched: the box recomputes on a double-click, its watcher installed before or
    // after the key filter.
    explicit Form(const QString& watched = QString())
    {
        window.resize(600, 300);
        auto* lay = new QVBoxLayout(&window);
        box->setObjectName(QStringLiteral("txtAmount"));
        box->setAlignment(Qt::AlignRight);
        lay->addWidget(box);
        lay->addWidget(grid);
        if (watched == QLatin1String("watched first"))
            box->installEventFilter(recompute = new RecomputeOnDoubleClick(box));
        DecimalKeyFilter::install(box);
        if (watched == QLatin1String("watched after"))
            box->installEventFilter(recompute = new RecomputeOnDoubleClick(box));
        grid->setCols(3);
        grid->setFixedCols(0);
        grid->setFormatString(QStringLiteral("Item Code          |>Qty         |Remarks            "));
        grid->setColKeyFilter(1, FlexGrid::KeyFilter::Decimal);
        grid->setColMaxLength(1, 8);
        grid->addRow({QStringLiteral("BOLT"), QStringLiteral("100.50"), QStringLiteral("for die")});
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

// 40.00 in the box double-clicked at its whole part and at its point, then 3.5 typed,
// reads as 3.5 typed over the whole figure (what the box's keys make of it); a middle
// click inside it pasting 1 reads as 1 typed over it. What differs goes to faults.
void tryFigureBox(QLineEdit* box, QStringList& faults)
{
    const auto* filter = box->findChild<DecimalKeyFilter*>(QString(), Qt::FindDirectChildrenOnly);
    // A whole figure where the box's keys or its validator take no point.
    QString decimals = QStringLiteral("40.00");
    int end = int(decimals.size());
    const bool point = filter ? filter->options().allowPoint
                              : !box->validator() || box->validator()->validate(decimals, end) != QValidator::Invalid;
    const QString figure = point ? QStringLiteral("40.00") : QStringLiteral("4000");
    const QString typed = point ? QStringLiteral("3.5") : QStringLiteral("35");
    // What the keys make of the figure reached by Tab, selected whole; the screen
    // may cut it back (a day count to the month's days).
    auto reached = [&] {
        box->setFocus();  // the working area brings it into sight
        QApplication::processEvents();
        box->setText(figure);
    };
    reached();
    if (box->text().isEmpty())
        return;  // no figure is taken yet (a rejection beyond an empty delivered quantity)
    box->selectAll();
    QTest::keyClicks(box, typed);
    const QString byTab = box->text();
    for (const int at : {0, int(figure.indexOf(QLatin1Char('.')))}) {
        if (at < 0)
            continue;
        reached();
        const QPoint p = onCharacter(box, at);
        if (p.isNull() || box->window()->childAt(p) != box
            || !test::insideItsWindow(box).contains(box->mapFrom(box->window(), p))) {
            faults << QStringLiteral("%1: the mouse cannot reach its character %2 in \"%3\"")
                          .arg(box->objectName()).arg(at).arg(box->text());
            continue;
        }
        doubleClick(box, p);
        if (box->selectedText() != box->text()) {
            faults << QStringLiteral("%1 double-clicked at %2 selects \"%3\" of \"%4\"")
                          .arg(box->objectName()).arg(at).arg(box->selectedText(), box->text());
            continue;
        }
        QTest::keyClicks(box, typed);
        if (box->text() != byTab)
            faults << QStringLiteral("%1 double-clicked at %2 and %3 typed reads %4, reached by Tab %5")
                          .arg(box->objectName()).arg(at).arg(typed, box->text(), byTab);
    }
    // A middle click inside the figure with "1" selected elsewhere reads as 1 typed
    // over the whole figure (1, never 410.00).
    reached();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1"));
    const QString oneByTab = box->text();
    reached();
    if (const QPoint p = onCharacter(box, 1); !p.isNull()) {
        setMiddleClickText(QStringLiteral("1"));
        QTest::mouseClick(box->window()->windowHandle(), Qt::MiddleButton, {}, p);
        setMiddleClickText(std::nullopt);
        if (box->text() != oneByTab)
            faults << QStringLiteral("%1 middle-clicked with \"1\" reads %2, 1 typed over it %3")
                          .arg(box->objectName(), box->text(), oneByTab);
    }
}

} // namespace

class tst_numberboxes : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setMiddleClickText(std::nullopt); }
    void initTestCase()
    {
        m_fixture = std::make_unique<MastersFixture>();
        test::prepareEveryScreen(*m_fixture);
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void clicksOnABox_data();
    void clicksOnABox();
    void doubleClickKeepsTheScreensAction_data();
    void doubleClickKeepsTheScreensAction();
    void middleClickOnAFigure_data();
    void middleClickOnAFigure();

    void everyScreen_data();
    void everyScreen();
    void boxesBehindAStep_data();
    void boxesBehindAStep();

private:
    std::unique_ptr<MastersFixture> m_fixture;
};

void tst_numberboxes::clicksOnABox_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("at");  // the character under the pointer
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reads");
    QTest::newRow("double-click on the whole part") << "double" << 0 << "3.5" << "3.5";
    QTest::newRow("double-click on the point") << "double" << 2 << "3.5" << "3.5";
    QTest::newRow("double-click on the decimals") << "double" << 4 << "3.5" << "3.5";
    QTest::newRow("triple-click") << "triple" << 1 << "3.5" << "3.5";
    // The keys correct one digit where the single click put the caret.
    QTest::newRow("click before the second digit") << "click" << 1 << "5" << "450.00";
    QTest::newRow("a click once a double-click has selected") << "double, click" << 1 << "5" << "450.00";
}

void tst_numberboxes::clicksOnABox()
{
    QFETCH(QString, how);
    QFETCH(int, at);
    QFETCH(QString, typed);
    QFETCH(QString, reads);
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.box->setText(QStringLiteral("40.00"));
    const QPoint p = onCharacter(f.box, at);
    QVERIFY(!p.isNull());
    if (how != QLatin1String("click")) {
        doubleClick(f.box, p);
        QCOMPARE(f.box->selectedText(), QStringLiteral("40.00"));
    }
    if (how == QLatin1String("triple")) {
        QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, p);
        QCOMPARE(f.box->selectedText(), QStringLiteral("40.00"));
    } else if (how.endsWith(QLatin1String("click"))) {
        if (how != QLatin1String("click"))
            QTest::qWait(QApplication::doubleClickInterval() + 50);  // not the third click of the two
        QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, p);
        QVERIFY(!f.box->hasSelectedText());
        QCOMPARE(f.box->cursorPosition(), at);
    }
    QTest::keyClicks(f.box, typed);
    QCOMPARE(f.box->text(), reads);
}

void tst_numberboxes::doubleClickKeepsTheScreensAction_data()
{
    QTest::addColumn<QString>("watched");
    QTest::newRow("screen's watcher installed first") << "watched first";
    QTest::newRow("screen's watcher installed after") << "watched after";
}

// The recomputed total is selected whole, and the screen heard the double-click once.
void tst_numberboxes::doubleClickKeepsTheScreensAction()
{
    QFETCH(QString, watched);
    Form f(watched);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.box->setText(QStringLiteral("40.00"));
    doubleClick(f.box, onCharacter(f.box, 0));
    QCOMPARE(f.recompute->times, 1);
    QCOMPARE(f.box->text(), QStringLiteral("1200.00"));
    QCOMPARE(f.box->selectedText(), QStringLiteral("1200.00"));
}

void tst_numberboxes::middleClickOnAFigure_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("reads");
    for (const char* where : {"box", "cell"}) {
        // The number "1" (a PO number double-clicked elsewhere) replaces the figure.
        QTest::addRow("%s, a number", where) << where << "1" << "1";
        QTest::addRow("%s, a grouped number", where) << where << " 1,000 " << "1000";
        // A text, a second point, nothing selected: the figure stays.
        QTest::addRow("%s, a name", where) << where << "Peenya" << "100.50";
        QTest::addRow("%s, two points", where) << where << "1.2.3" << "100.50";
        QTest::addRow("%s, nothing selected", where) << where << "" << "100.50";
    }
    // Longer than the cell takes: not cut to a figure nobody pasted.
    QTest::newRow("cell, longer than the column takes") << "cell" << "123456789" << "100.50";
}

// The middle click lands inside the figure ("100.50" between its 1 and 0), where it
// once pasted (1010.50) or left the caret (3.5 typed then gave 10350.50). It replaces
// the whole figure or nothing, and leaves it selected: what is typed next replaces it.
void tst_numberboxes::middleClickOnAFigure()
{
    QFETCH(QString, where);
    QFETCH(QString, pasted);
    QFETCH(QString, reads);
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QLineEdit* box = f.box;
    f.box->setText(QStringLiteral("100.50"));
    if (where == QLatin1String("cell")) {
        f.grid->clickCell(1, 1);
        box = f.grid->editor();
        QVERIFY(f.grid->isEditorVisible());
    }
    setMiddleClickText(pasted);
    const QPoint p = onCharacter(box, 1);
    QVERIFY(!p.isNull());
    QTest::mouseClick(f.window.windowHandle(), Qt::MiddleButton, {}, p);
    QCOMPARE(box->text(), reads);
    QCOMPARE(box->selectedText(), reads);
    if (where == QLatin1String("cell"))
        QCOMPARE(f.grid->TextMatrix(1, 1), reads);
    QTest::keyClicks(box, QStringLiteral("3.5"));
    QCOMPARE(box->text(), QStringLiteral("3.5"));
}

void tst_numberboxes::everyScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("size");
    test::addRowPerScreen({QSize(1024, 700)});
}

// Each box showing a figure that the screen shows open to typing, as the screen opens:
// 40.00 double-clicked at its whole part and at its point, then 3.5 typed, reads as
// 3.5 typed over the whole figure (what the box's keys make of it); a middle click
// inside it pasting 1 reads as 1 typed over it. A box listed by
// name and not open to typing on its screen fails, so the list follows the screens.
void tst_numberboxes::everyScreen()
{
    QFETCH(QString, command);
    QFETCH(QSize, size);
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    auto w = test::activeMainWindow(size);
    QVERIFY(w);
    QStringList faults;
    QSet<QLineEdit*> done;
    auto tryBoxes = [&](QWidget* screen) {
        for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
            if (!showsFigure(screen, box) || !box->isVisible() || !box->isEnabled() || box->isReadOnly()
                || done.contains(box))
                continue;
            done << box;
            tryFigureBox(box, faults);
        }
    };
    const bool opened = test::lookAtScreenOf(*w, command, [&](QWidget* screen) {
        QApplication::processEvents();
        tryBoxes(screen);
        // A master screen shows its last record closed to typing: its boxes open on New.
        bool closed = false;
        for (QLineEdit* box : screen->findChildren<QLineEdit*>())
            closed = closed || (showsFigure(screen, box) && box->isVisible() && !box->isEnabled());
        auto* cmdNew = screen->findChild<QPushButton*>(QStringLiteral("cmdNew"));
        if (closed && cmdNew && cmdNew->isVisible() && cmdNew->isEnabled()) {
            QTest::mouseClick(cmdNew, Qt::LeftButton);
            QApplication::processEvents();
            tryBoxes(screen);
        }
        for (const QString& name : namedFigureBoxes().value(screen->objectName())) {
            auto* box = screen->findChild<QLineEdit*>(name);
            if (!box || !done.contains(box))
                faults << name + QStringLiteral(" was not found open to typing");
        }
    });
    QVERIFY2(opened, "the command opened no screen");
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    m_fixture->messages.clear();  // what the screen said as it opened and was typed in
    QVERIFY2(faults.isEmpty(), qPrintable(command + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
}

void tst_numberboxes::boxesBehindAStep_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("control");  // what the clerk clicks on the screen
    QTest::addColumn<QString>("popup");    // the window it opens; empty: a box on the screen
    QTest::addColumn<QStringList>("boxes");
    // Over the sub-contract DC shown: its Form VAT 515 and its Annexure II.
    QTest::newRow("Form VAT 515") << "mnuDcSubConOut" << "lblForm39" << "frmForm39"
                                  << QStringList{"txtGoodsQty", "txtGoodsVal"};
    QTest::newRow("Annexure II") << "mnuDcSubConOut" << "lblAnnexureII" << "frmAnnexure"
                                 << QStringList{"txtQty", "txtInput"};
    QTest::newRow("item upload") << "mnuItem" << "cmdUpload" << "frmUpload" << QStringList{"txtRows"};
    QTest::newRow("assembly upload") << "mnuBOM" << "cmdUpload" << "frmUploadAssembly" << QStringList{"txtRows"};
    // The build quantity of the materials matrix: its box opens on the clicked cell.
    QTest::newRow("materials matrix") << "mnuMatlReqAnaly" << "msflex" << QString() << QStringList{"txtEdit"};
}

// Boxes showing a figure that come up only after a click on a screen: a popup over its
// shown document, or a box over a cell. Each is open to typing when it comes up and is
// clicked as the boxes of the screens are (tryFigureBox).
void tst_numberboxes::boxesBehindAStep()
{
    QFETCH(QString, command);
    QFETCH(QString, control);
    QFETCH(QString, popup);
    QFETCH(QStringList, boxes);
    MastersFixture& f = *m_fixture;
    // A sub-contract DC to show, and an assembly with its bill and an open order.
    f.exec("INSERT OR IGNORE INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, DcDateT, PONo, cancl, DcTally, CostCntrId) "
           "VALUES (1, 1, '1', '10/06/2026', '2026-06-10 09:00:00', ' ', 0, 0, 0)");
    f.exec("INSERT OR IGNORE INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty) VALUES "
           "(1, 1, 1, 10, NULL, 0, 0), (1, 1.01, NULL, 0, 2, 10, 10)");
    f.exec("INSERT OR IGNORE INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) VALUES (3, 2, 2, 1, 0)");
    f.exec("INSERT OR IGNORE INTO MfgPO (POId, PONo, CustId, cancl, IsOpenPO, POTally) VALUES (1, '1', 1, 0, 0, 0)");
    f.exec("INSERT OR IGNORE INTO MfgPOsub (POId, SlNo, ItemId, QtyToSend) VALUES (1, 1, 3, 4)");
    auto w = test::activeMainWindow(QSize(1024, 700));
    QVERIFY(w);
    QStringList faults;
    auto tryNamed = [&](QWidget* on) {
        for (const QString& name : boxes) {
            // The one shown: a grid's own cell box may carry the name too.
            QLineEdit* box = nullptr;
            for (QLineEdit* e : on->findChildren<QLineEdit*>(name))
                box = box && box->isVisible() ? box : e;
            if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
                faults << name + QStringLiteral(" was not found open to typing");
            else
                tryFigureBox(box, faults);
        }
    };
    QWidget* screen = test::openedByCommand(*w, command);
    QVERIFY2(screen, "the command opened no screen");
    if (popup.isEmpty()) {
        // The list's first entry viewed, then the first cell of the order row clicked.
        auto* list = screen->findChild<QListWidget*>(QStringLiteral("lstItem"));
        QVERIFY(list && list->count() > 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(screen->findChild<QAbstractButton*>(QStringLiteral("cmdView")), Qt::LeftButton);
        auto* grid = screen->findChild<FlexGrid*>(control);
        QVERIFY(grid && grid->Rows() > 1);
        const QRect cell = grid->cellRect(grid->Rows() - 1, 2);
        QVERIFY(!cell.isEmpty());
        QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        tryNamed(screen);
    } else {
        bool looked = false;
        auto* timer = new QTimer(screen);
        timer->setInterval(20);
        connect(timer, &QTimer::timeout, screen, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != popup)
                return;
            timer->stop();
            looked = true;
            tryNamed(modal);
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
        });
        timer->start();
        QTimer::singleShot(10000, timer, &QTimer::stop);
        auto* clicked = screen->findChild<QWidget*>(control);
        QVERIFY2(clicked && clicked->isVisible() && clicked->isEnabled(), qPrintable(control + " cannot be clicked"));
        QTest::mouseClick(clicked, Qt::LeftButton);
        QApplication::processEvents();
        timer->stop();
        QVERIFY2(looked, qPrintable(control + " opened no " + popup));
    }
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    f.messages.clear();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_numberboxes)
#include "tst_numberboxes.moc"
