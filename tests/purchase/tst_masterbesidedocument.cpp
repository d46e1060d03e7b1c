// A master screen open beside a document in the main window, as F5 opens the item
// master from a goods received note: the document keeps its own keys (Enter in its
// header moves on inside it), and a message box keeps Return, which answers it. The
// main window is pictured with both open, at 1024 x 700 and maximised.
#include "grndata.h"
#include "testsupport.h"

#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/ui/flexgrid.h"
#include "core/ui/messagebox.h"
#include "purchase/screens/frmpurchasegrn.h"
#include "screendriving.h"
#include "screenfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velto;
using namespace velto::test;
using G = velto::frmPurchaseGRN;

namespace {

// The program's own message boxes in place of the script while it lives. Each box
// shown is answered as the user answers it, by Return to its focused button; a box
// that Return leaves open is counted and closed by Escape, so that the test goes on.
class ReturnAnswersBoxes : public QObject {
public:
    explicit ReturnAnswersBoxes(ScriptedMessages& script) : m_script(script)
    {
        installMessageBoxes();
        MessageService::install(nullptr);
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start(20);
    }
    ~ReturnAnswersBoxes() override
    {
        MessageService::setProgramService(nullptr);
        MessageService::install(&m_script);
    }

    QStringList answered;  // the texts of the boxes Return closed
    QStringList stuck;     // the texts of the boxes Return left open

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || m_busy)
            return;
        m_busy = true;
        const QString text = box->text();
        box->activateWindow();  // as the window manager makes it the active window
        // The user presses Return once the box shows with its button focused; on a busy
        // machine the focus may arrive a little after the window is active.
        if (QTest::qWaitForWindowActive(box)
            && QTest::qWaitFor([box] { return box->isAncestorOf(QApplication::focusWidget()); }, 5000))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (box->isVisible()) {
            stuck << text + QStringLiteral(" (focus: ") + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()) + QLatin1Char(')');
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            answered << text;
        }
        m_busy = false;
    }

    ScriptedMessages& m_script;
    QTimer m_timer;
    bool m_busy = false;
};

QMdiSubWindow* frameOf(QWidget* screen) { return qobject_cast<QMdiSubWindow*>(screen->parentWidget()); }

// The main window at the size (maximised for an empty one) with a GRN opened from its
// menu and the item master brought forward by F5 in the GRN's DC box.
struct MasterBesideGrn {
    mdiKVT main;
    G* grn = nullptr;
    QWidget* master = nullptr;

    explicit MasterBesideGrn(const QSize& size)
    {
        if (!shownAtSize(main, size))
            return;
        main.firstActivation();
        if (!main.runCommand(QStringLiteral("mnuPurchBills")))
            return;
        grn = qobject_cast<G*>(main.openedScreen(QStringLiteral("mnuPurchBills")));
        if (!grn || !drive::focusOn(grn->txtDCNo))
            return;
        drive::pressHere(Qt::Key_F5);
        master = main.openedScreen(QStringLiteral("mnuItem"));
    }
    ~MasterBesideGrn()
    {
        // The screens close with the window.
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    }
    bool open() const
    {
        return grn && master && main.mdiArea()->activeSubWindow() == frameOf(master);
    }
    // Back on the GRN as the user goes back to it: its window brought forward, then a
    // click into its vendor box.
    void backToVendor()
    {
        main.mdiArea()->setActiveSubWindow(frameOf(grn));
        drive::clickOn(grn->cmbVendor, QPoint(12, grn->cmbVendor->height() / 2));
    }
};

} // namespace

class TstMasterBesideDocument : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = screenFixture<Fixture>([](Fixture& x) { addGrnWorld(x); });
        grantAllRights(*f);
        registerAllScreens();
    }
    void cleanup() { f.reset(); }

    // Back on the GRN with the item master open, Enter in the vendor box moves on to
    // the store inside the GRN, which stays in front; pictured with the master in
    // front, then with the GRN.
    void enterMovesOnInsideTheDocument_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024 x 700") << QSize(1024, 700);
        QTest::newRow("maximised") << QSize();
    }
    void enterMovesOnInsideTheDocument()
    {
        QFETCH(QSize, size);
        MasterBesideGrn m(size);
        QVERIFY(m.open());
        const QString name = size.isEmpty() ? QString("max") : QString("%1x%2").arg(size.width()).arg(size.height());
        QApplication::processEvents();
        QVERIFY(m.main.grab().save(printsFolder() + QString("/masterBesideGrn-%1-master.png").arg(name)));
        m.backToVendor();
        QCOMPARE(QApplication::focusWidget(), m.grn->cmbVendor);
        drive::typeHere("Steel Mart");
        drive::pressHere(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m.grn->cmbStore);
        QCOMPARE(m.main.mdiArea()->activeSubWindow(), frameOf(m.grn));
        QCOMPARE(m.grn->cmbVendor->currentText(), QString("Steel Mart"));

        QApplication::processEvents();
        QVERIFY(m.main.grab().save(printsFolder() + QString("/masterBesideGrn-%1-grn.png").arg(name)));
    }

    // With the item master open, Return answers the GRN's question and its message: the
    // GRN is saved.
    void returnAnswersAMessageBox()
    {
        MasterBesideGrn m(QSize(1024, 700));
        QVERIFY(m.open());
        m.backToVendor();
        drive::typeHere("Steel Mart");
        drive::pressHere(Qt::Key_Return);
        m.grn->pickOrder("1 /26-27");
        QCOMPARE(m.grn->dtpPODate->date(), QDate(2026, 6, 10));
        m.grn->txtDCNo->setText("DC-1");
        m.grn->msflex->clickCell(0, G::ColCode);
        typeOverCell(*m.grn, 1, G::ColCode, "T-2");
        QTest::keyClick(m.grn->msflex->editor(), Qt::Key_Return);
        typeOverCell(*m.grn, 1, G::ColDn, "10");
        typeOverCell(*m.grn, 1, G::ColRecd, "4");
        f->messages.clear();
        {
            ReturnAnswersBoxes boxes(f->messages);
            drive::clickOn(m.grn->cmdSave);
            QCOMPARE(boxes.stuck, QStringList());
            QCOMPARE(boxes.answered, QStringList({"Are You Sure To Save?", "Record Saved ."}));
        }
        QCOMPARE(f->count("Purchase"), 1);
    }
};

QTEST_MAIN(TstMasterBesideDocument)
#include "tst_masterbesidedocument.moc"
