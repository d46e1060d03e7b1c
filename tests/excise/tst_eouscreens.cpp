// Pictures of the export-unit popups over their callers inside the main window
// (build/screenshots/eou_*.png), each popup opened as its caller's link opens it.
#include "core/platform/clsprod.h"
#include "core/ui/handover.h"
#include "eoufixture.h"
#include "excise/screens/frmeouagnstinv.h"
#include "excise/screens/frmeouagnstpo.h"
#include "excise/screens/frmeoumaster.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::Fixture;
namespace eou = velto::test::eou;

namespace {

// The main window with the popup drawn where it stands over it.
bool savePopupOver(QWidget* caller, QDialog& popup, const QString& name)
{
    // The popup is a window of its own and is placed in screen coordinates, so the offset inside
    // the caller is converted first.
    popup.move(caller->mapToGlobal(QPoint(233, 120)));
    popup.show();
    if (!QTest::qWaitForWindowExposed(&popup))
        return false;
    QApplication::processEvents();
    QWidget* main = caller->window();
    // Grabbing the main window does not include other windows over it, so the popup is grabbed
    // separately and painted in at its screen position, converted back to the main window's
    // coordinates.
    QPixmap picture = main->grab();
    QPainter painter(&picture);
    painter.drawPixmap(main->mapFromGlobal(popup.pos()), popup.grab());
    // The painter must let go of the pixmap before it is saved.
    painter.end();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return picture.save(dir + QLatin1Char('/') + name);
}

} // namespace

class TestEouScreens : public QObject {
    Q_OBJECT
private slots:
    void popupsOverTheirCallers_data();
    void popupsOverTheirCallers();
};

// Each row gives the menu command that opens the caller and the file name of the picture; the
// caller's own picture gets the same name with a prefix.
void TestEouScreens::popupsOverTheirCallers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("picture");
    QTest::newRow("vendor") << "mnuVendor" << "eou_details_vendor.png";
    QTest::newRow("customer") << "mnuCustomer" << "eou_details_customer.png";
    QTest::newRow("firm") << "mnuMisc" << "eou_details_firm.png";
    QTest::newRow("customer order") << "mnuMfgPOIn" << "eou_papers_customer_order.png";
    QTest::newRow("purchase order") << "mnuPurchPOout" << "eou_papers_purchase_order.png";
    QTest::newRow("sales invoice") << "mnuMfgInvoice" << "eou_papers_sales_invoice.png";
    QTest::newRow("supplier's invoice") << "mnuInvPurchIn" << "eou_papers_purchase_invoice.png";
}

void TestEouScreens::popupsOverTheirCallers()
{
    QFETCH(QString, command);
    QFETCH(QString, picture);
    eou::OrdersFixture f;
    // A QVERIFY inside the lambda leaves only the lambda. The flag then stays false, and the check
    // at the end fails the test.
    bool saved = false;
    const bool opened = test::screenshotInMainWindow(f, command, QStringLiteral("eou_caller_") + picture, [&](QWidget* screen) {
        clsProd prod;
        QVERIFY(prod.Get_Connection());
        std::unique_ptr<QDialog> popup;
        // The interface the screen implements decides which popup is opened. Screens with neither
        // interface get the invoice popup with an empty view, and the command chooses between 2
        // for sales and 1 for purchases.
        if (auto* party = dynamic_cast<handover::EouPartyContext*>(screen))
            popup = std::make_unique<frmEOUMaster>(prod, *party, screen);
        else if (auto* order = dynamic_cast<handover::EouOrderSource*>(screen))
            popup = std::make_unique<frmEOUAgnstPO>(prod, *order, command == QLatin1String("mnuPurchPOout") ? 1 : 2, screen);
        else if (command == QLatin1String("mnuMfgInvoice"))
            popup = std::make_unique<frmEOUAgnstInv>(prod, EouInvoiceView{}, 2, screen);
        else
            popup = std::make_unique<frmEOUAgnstInv>(prod, EouInvoiceView{}, 1, screen);
        saved = savePopupOver(screen, *popup, picture);
        // The screen is also the popup's Qt parent, so the popup is deleted here while the screen
        // still exists; otherwise both could delete it.
        popup.reset();
    }, QSize(1280, 800));
    QVERIFY(opened);
    QVERIFY(saved);
}

QTEST_MAIN(TestEouScreens)
#include "tst_eouscreens.moc"
