// Every box of every registered screen that shows an amount, a total, a balance or a
// quantity shows its whole figure at the longest a document holds (123456789.00, a
// quantity 123456.789, as many digits as a box's shorter typing limit takes), inside
// the main window at a small office screen's size and a large one: a narrow box shows
// the tail of it, and a clerk reads 000.00 for 1,000.00. Such a box says what it
// holds in its "veltoFigure" property (keepFigureWhole); a number box that says
// nothing is named below as holding neither, so a new amount box cannot slip by.
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "itemsfixture.h"
#include "mastersfixture.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::MastersFixture;

namespace {

// Number boxes (digits only, or figures set to the right) that hold no amount and no
// quantity: rates in per cent, days and hours, sizes, factors, serial numbers.
const QSet<QString> NotFigures{
    // tax and charge rates in per cent
    QStringLiteral("txtPackForwd"), QStringLiteral("txtVAT"), QStringLiteral("txtServTax"),
    QStringLiteral("txtCessOnServTax"), QStringLiteral("txtHighCessOnServTax"), QStringLiteral("txtExcise"),
    QStringLiteral("txtCessED"), QStringLiteral("txtHighCessED"), QStringLiteral("txtCST"), QStringLiteral("txtKST"),
    QStringLiteral("txtCess"), QStringLiteral("txtTINperc"), QStringLiteral("txtCSTperc"), QStringLiteral("txtOverp"),
    QStringLiteral("txtMarp"), QStringLiteral("txtRiskp"), QStringLiteral("txtInsurance"),
    // days, hours, minutes, weeks
    QStringLiteral("txtWorkingDays"), QStringLiteral("txtDaysPresent"), QStringLiteral("txtLeaveDays"),
    QStringLiteral("txtOT"), QStringLiteral("txtOTtimes"), QStringLiteral("txtCycleTime"),
    QStringLiteral("txtMachIdleTime"), QStringLiteral("txtSftRo"), QStringLiteral("txtSftWk"),
    // a bar's sizes and its steel's density, a unit's factor
    QStringLiteral("txtRmth"), QStringLiteral("txtRmwd"), QStringLiteral("txtRmlen"), QStringLiteral("txtDen"),
    QStringLiteral("txtRmdia"), QStringLiteral("txtRm_len"), QStringLiteral("txtDensity"), QStringLiteral("txtEquate"),
    // numbers of documents and sheets
    QStringLiteral("txtDcID"), QStringLiteral("txtSno"), QStringLiteral("txtGO"), QStringLiteral("txtSCNGenNo"),
    QStringLiteral("txtISTno")};

// The longest figure a document holds for the box's kind, held to the box's typing
// limit: as many digits as that takes where it is shorter.
QString longestFigure(const QString& kind, int maxLength)
{
    const QString longest = kind == QLatin1String("quantity") ? QStringLiteral("123456.789") : QStringLiteral("123456789.00");
    if (maxLength >= longest.size())
        return longest;
    return QStringLiteral("1234567890").repeated(2).left(maxLength);
}

// A line edit of a compound control (a combo box, a spin box, a grid's editor) is
// that control's business.
bool insideCompound(const QWidget* w, const QWidget* screen)
{
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p) || p->inherits("velto::FlexGrid"))
            return true;
    return false;
}

bool isNumberBox(const QLineEdit* e)
{
    return qobject_cast<const NumberTextValidator*>(e->validator()) || (e->alignment() & Qt::AlignRight);
}

// The room a line edit gives its text: its width less its frame, the text margins and
// the edit's own margin of 2 pixels a side.
int textRoom(const QLineEdit* e)
{
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins m = e->textMargins();
    return e->width() - 2 * frame - m.left() - m.right() - 4;
}

// The first ancestor below the screen that cuts the box off (a scroll area's contents
// may rightly scroll out of view).
const QWidget* clippedBy(const QWidget* w, const QWidget* screen)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return nullptr;
        if (!p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size())))
            return p;
        if (p == screen)
            return nullptr;
    }
    return nullptr;
}

// Every figure box of the screen given its longest figure: what does not show whole.
QStringList figureFaults(QWidget* screen)
{
    QStringList faults;
    for (QLineEdit* e : screen->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || insideCompound(e, screen))
            continue;
        const QString kind = e->property("veltoFigure").toString();
        if (kind.isEmpty()) {
            if (isNumberBox(e) && !NotFigures.contains(e->objectName()))
                faults << QStringLiteral("%1 is a number box that says neither that it shows an amount or a quantity "
                                         "nor is named as holding neither")
                              .arg(e->objectName());
            continue;
        }
        const QString figure = longestFigure(kind, e->maxLength());
        const QString before = e->text();
        {
            const QSignalBlocker quiet(e);  // measured, not acted on
            e->setText(figure);
        }
        const int need = e->fontMetrics().horizontalAdvance(e->text());
        if (e->text() != figure)
            faults << QStringLiteral("%1 takes \"%2\" of the %3 \"%4\"").arg(e->objectName(), e->text(), kind, figure);
        else if (textRoom(e) < need)
            faults << QStringLiteral("%1 shows %2 px of the %3 \"%4\", which needs %5")
                          .arg(e->objectName()).arg(textRoom(e)).arg(kind, figure).arg(need);
        if (const QWidget* p = clippedBy(e, screen))
            faults << QStringLiteral("%1 is cut off by %2").arg(e->objectName(), p == screen ? QStringLiteral("the screen") : p->objectName());
        const QSignalBlocker quiet(e);
        e->setText(before);
    }
    return faults;
}

} // namespace

class tst_figureboxes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MastersFixture>();
        test::addItemMasters(*m_fixture);
        test::grantAllRights(*m_fixture);
        // A filed letter: the correspondence window opens on it rather than asking
        // what a new one is to be.
        m_fixture->exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
                        "VALUES ('Rates.Doc', '_GENERAL_', ' ', 0, 'Rates', 1)");
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void everyScreen_data();
    void everyScreen();
    void checkFindsFaults();

private:
    std::unique_ptr<MastersFixture> m_fixture;
};

void tst_figureboxes::everyScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("size");
    QStringList commands = ScreenRegistry::instance().commands();
    commands.sort();
    if (commands.isEmpty())
        QTest::newRow("no screens") << QString() << QSize(1024, 700);
    for (const QSize& size : {QSize(1024, 700), QSize(1600, 1000)})
        for (const QString& c : std::as_const(commands))
            QTest::addRow("%s %dx%d", qPrintable(c), size.width(), size.height()) << c << size;
}

void tst_figureboxes::everyScreen()
{
    QFETCH(QString, command);
    QFETCH(QSize, size);
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    QVERIFY(entry);
    auto w = test::shownMainWindow(size);
    QVERIFY(w);
    QStringList faults;
    const bool opened = test::lookAtScreenOf(*w, command, [&](QWidget* screen) {
        QApplication::processEvents();
        faults = figureFaults(screen);
        if (entry->manner == OpenManner::OwnWindow)
            screen->close();
    });
    QVERIFY2(opened, "the command opened no screen");
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    m_fixture->messages.clear();  // what a screen said as it opened
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 (%2): ").arg(entry->formName, command)
                                          + faults.join(QStringLiteral("; "))));
}

void tst_figureboxes::checkFindsFaults()
{
    // A total box as narrow as the sub-contractor's bill had it, a quantity box with
    // a short typing limit, an amount box its panel cuts off and a number box that
    // says nothing; beside them boxes made to show their figure, which pass.
    QWidget screen;
    screen.resize(600, 200);
    auto box = [&](const QString& name, QWidget* parent, int x, int width) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        e->setGeometry(x, 10, width, 24);
        return e;
    };
    box(QStringLiteral("txtTotVal"), &screen, 0, 49)->setProperty("veltoFigure", QStringLiteral("amount"));
    QLineEdit* rej = box(QStringLiteral("txtRejQty"), &screen, 60, 30);
    rej->setMaxLength(5);
    rej->setProperty("veltoFigure", QStringLiteral("quantity"));
    auto* panel = new QGroupBox(&screen);
    panel->setObjectName(QStringLiteral("fraTax"));
    panel->setGeometry(100, 50, 100, 60);
    QLineEdit* cut = box(QStringLiteral("txtOtherChrg"), panel, 40, 200);
    keepFigureWhole(cut, Figure::Amount);
    cut->resize(200, 24);
    DecimalKeyFilter::install(box(QStringLiteral("txtSurchrg"), &screen, 300, 150));
    DecimalKeyFilter::install(box(QStringLiteral("txtVAT"), &screen, 460, 30));  // a rate in per cent
    QLineEdit* amount = box(QStringLiteral("txtGross"), &screen, 0, 10);
    keepFigureWhole(amount, Figure::Amount);
    amount->move(0, 150);
    amount->resize(amount->minimumWidth(), 24);
    QLineEdit* quantity = box(QStringLiteral("txtDCqty"), &screen, 0, 10);
    keepFigureWhole(quantity, Figure::Quantity);
    quantity->move(200, 150);
    quantity->resize(quantity->minimumWidth(), 24);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    const QString faults = figureFaults(&screen).join(QStringLiteral("; "));
    for (const char* expected : {"txtTotVal shows", "\"123456789.00\"", "txtRejQty shows", "\"12345\"",
                                 "txtOtherChrg is cut off by fraTax", "txtSurchrg is a number box"})
        QVERIFY2(faults.contains(QLatin1String(expected)), qPrintable(QStringLiteral("%1 not in: %2").arg(QLatin1String(expected), faults)));
    for (const char* passes : {"txtVAT", "txtGross", "txtDCqty"})
        QVERIFY2(!faults.contains(QLatin1String(passes)), qPrintable(faults));
}

QTEST_MAIN(tst_figureboxes)
#include "tst_figureboxes.moc"
