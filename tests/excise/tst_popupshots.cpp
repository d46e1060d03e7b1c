// Pictures of the excise popups over their callers inside the main window, as the
// user sees them: the caller opened from its menu command, the popup opened from
// its label, and the popup painted over the main window where it stands.
#include "excisedata.h"
#include "labour/screens/frminvoicel.h"
#include "sales/screens/frmdc.h"
#include "sales/screens/frminvoice.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QTimer>
#include <QtTest>

using namespace velto;
using velto::test::Fixture;
namespace xd = velto::test::excisedata;

namespace {

// Runs open() (which shows a modal popup) and saves the main window with the popup
// over it; true when the popup showed and the picture was written.
bool shotWithPopup(QWidget* screen, const QString& fileName, const std::function<void()>& open)
{
    bool saved = false;
    QTimer::singleShot(200, [&] {
        QWidget* popup = QApplication::activeModalWidget();
        if (!popup)
            return;
        QWidget* main = screen->window();
        QPixmap pm = main->grab();
        QPainter painter(&pm);
        painter.drawPixmap(main->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        painter.end();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        saved = pm.save(dir + QLatin1Char('/') + fileName);
        static_cast<QDialog*>(popup)->reject();
    });
    open();
    return saved;
}

} // namespace

class TestPopupShots : public QObject {
    Q_OBJECT
private slots:
    void excisePrintOverTheInvoice();
    void form515OverTheChallan();
};

void TestPopupShots::excisePrintOverTheInvoice()
{
    xd::SeededFixture f;
    f.exec("UPDATE DcInv SET InvoiceRemovalDate = '10/06/2026 10:00:00 AM', GoodsRemovalDate = '10/06/2026 10:30:00 AM', "
           "TariffClass = 'Forged steel pins' WHERE InvNo = 'INV-7'");
    bool shown = false;
    QVERIFY(velto::test::screenshotInMainWindow(f, QStringLiteral("mnuMfgInvoice"), QStringLiteral("frminvoice_main.png"),
                                                [&](QWidget* w) {
                                                    auto* inv = qobject_cast<frmInvoice*>(w);
                                                    QVERIFY(inv);
                                                    shown = shotWithPopup(w, QStringLiteral("frmexcise_over_invoice.png"),
                                                                          [inv] { inv->lblExciseInv_Click(); });
                                                }));
    QVERIFY(shown);
}

void TestPopupShots::form515OverTheChallan()
{
    xd::SeededFixture f;
    bool shown = false;
    QVERIFY(velto::test::screenshotInMainWindow(f, QStringLiteral("mnuMfgDc"), QStringLiteral("frmdc_main.png"),
                                                [&](QWidget* w) {
                                                    auto* dc = qobject_cast<frmDC*>(w);
                                                    QVERIFY(dc);
                                                    shown = shotWithPopup(w, QStringLiteral("frmform39_over_challan.png"),
                                                                          [dc] { dc->lblForm39_Click(); });
                                                }));
    QVERIFY(shown);
}

QTEST_MAIN(TestPopupShots)
#include "tst_popupshots.moc"
