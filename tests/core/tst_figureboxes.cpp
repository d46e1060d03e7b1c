// Every box of every registered screen that shows an amount, a total, a balance or a
// quantity shows its whole figure at the longest a document holds (123456789.00, a
// quantity 123456.789, as many digits as a box's shorter typing limit takes), inside
// the main window at a small office screen's size and a large one: a narrow box shows
// the tail of it, and a clerk reads 000.00 for 1,000.00. Such a box says what it
// holds in its "veltoFigure" property (keepFigureWhole); a number box that says
// nothing is named below as holding neither, so a new amount box cannot slip by.
// Where the main window's working area cuts a screen larger than it (a small office
// screen), a box that its edge cuts shows its whole figure or none of it, as the
// screen opens and as the working area follows the keys along a grid's line; measured
// from the painted pixels.
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "gridfigures.h"
#include "itemsfixture.h"
#include "keyboardmoves.h"
#include "mastersfixture.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTest>
#include <QToolTip>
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

// The figure boxes of the screen (shown, a figure's "veltoFigure" given).
QList<QLineEdit*> figureBoxes(QWidget* screen)
{
    QList<QLineEdit*> boxes;
    for (QLineEdit* e : screen->findChildren<QLineEdit*>())
        if (e->isVisible() && !insideCompound(e, screen) && !e->property("veltoFigure").toString().isEmpty())
            boxes << e;
    return boxes;
}

// Each figure box given its longest figure, measured and not acted on.
void setLongestFigures(const QList<QLineEdit*>& boxes)
{
    for (QLineEdit* e : boxes) {
        const QSignalBlocker quiet(e);
        e->setText(longestFigure(e->property("veltoFigure").toString(), e->maxLength()));
    }
}

// Where a box lays its text: inside its frame, text margins and 2 pixels a side,
// aligned as the box is (the whole of that room when the text is wider).
QRect boxTextPlace(const QLineEdit* e)
{
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins m = e->textMargins();
    const QRect room = e->rect().adjusted(frame + m.left() + 2, frame, -frame - m.right() - 2, -frame);
    const int width = e->fontMetrics().horizontalAdvance(e->displayText());
    if (width >= room.width())
        return room;
    return QStyle::alignedRect(e->layoutDirection(), QStyle::visualAlignment(e->layoutDirection(), e->alignment()),
                               QSize(width, room.height()), room);
}

// Whether the box paints anything in `part` of its text's line: a pixel unlike its
// background there.
bool boxInk(const QImage& picture, const QLineEdit* e, QRect part)
{
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const int line = e->fontMetrics().height();
    const QRect inside = e->rect().adjusted(frame + 1, frame + 1, -frame - 1, -frame - 1);
    part &= QRect(inside.left(), (e->height() - line) / 2, inside.width(), line) & inside;
    if (part.isEmpty())
        return false;
    return test::inkIn(picture, part, picture.pixelColor(part.left(), inside.top()));
}

// The boxes as the main window shows them now: a figure that anything around its box
// cuts (the working area's edge) shows no part, one wholly in sight shows.
QStringList cutFigureFaults(const QList<QLineEdit*>& boxes, const QString& when)
{
    QStringList faults;
    for (QLineEdit* e : boxes) {
        if (e->text().isEmpty() || !e->isVisible())
            continue;
        const QRect seen = test::insideItsWindow(e);
        const QRect text = boxTextPlace(e);
        const bool whole = text.left() >= seen.left() && text.right() <= seen.right() && !seen.isEmpty();
        const QImage picture = e->grab().toImage();
        const bool inked = boxInk(picture, e, text & seen);
        if (!whole && inked)
            faults << QStringLiteral("%1: %2 shows part of \"%3\" (%4 of its %5 px in sight)").arg(when, e->objectName(), e->text())
                          .arg(std::max(0, (text & seen).width())).arg(text.width());
        else if (whole && !inked)
            faults << QStringLiteral("%1: %2 does not show \"%3\", wholly in sight").arg(when, e->objectName(), e->text());
    }
    return faults;
}

// The boxes measured as the screen opens, then as the working area follows the keys:
// Tab round the screen's boxes, and along the first line of each grid the keys type in
// (started as a click starts one). The boxes are given their longest figures again at
// each step: a box or a cell left may write a total.
QStringList cutFiguresAlongKeys(QWidget* screen)
{
    const QList<QLineEdit*> boxes = figureBoxes(screen);
    QStringList faults;
    auto measure = [&](const QString& when) {
        QApplication::processEvents();
        QApplication::processEvents();  // the working area follows after the move
        setLongestFigures(boxes);
        faults << cutFigureFaults(boxes, when);
    };
    measure(QStringLiteral("as opened"));
    for (int i = 0; i < 60; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (!at || !screen->isAncestorOf(at))
            break;
        QTest::keyClick(at, Qt::Key_Tab);
        measure(QStringLiteral("Tab to %1").arg(test::focusedName()));
    }
    for (FlexGrid* g : screen->findChildren<FlexGrid*>()) {
        if (!g->isVisible() || !g->isEditable())
            continue;
        if (!g->hasDataRows() && g->clickAppendsFirstRow())
            QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        if (!g->hasDataRows())
            continue;
        const int r = g->firstDataRow();
        int first = 0;
        while (first < g->Cols() && !g->isCellEditable(r, first))
            ++first;
        g->openCell(r, first);
        for (int step = 0; step < 12 && g->isEditorVisible() && g->Row() == r; ++step) {
            measure(QStringLiteral("%1[%2, %3] open").arg(g->objectName()).arg(r).arg(g->Col()));
            QTest::keyClick(g->editor(), Qt::Key_Tab);
        }
        g->hideEditor();
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace

class tst_figureboxes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MastersFixture>();
        test::prepareEveryScreen(*m_fixture);
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void everyScreen_data();
    void everyScreen();
    void checkFindsFaults();
    void cutBoxShowsWholeOrNone();
    void tooNarrowBoxShowsMark();

private:
    std::unique_ptr<MastersFixture> m_fixture;
};

void tst_figureboxes::everyScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("size");
    test::addRowPerScreen({QSize(1024, 700), QSize(1600, 1000)});
}

void tst_figureboxes::everyScreen()
{
    QFETCH(QString, command);
    QFETCH(QSize, size);
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    QVERIFY(entry);
    auto w = test::activeMainWindow(size);
    QVERIFY(w);
    QStringList faults;
    const bool opened = test::lookAtScreenOf(*w, command, [&](QWidget* screen) {
        QApplication::processEvents();
        faults = figureFaults(screen);
        if (entry->manner != OpenManner::ModalWhereLast && entry->manner != OpenManner::OwnWindow)
            faults << cutFiguresAlongKeys(screen);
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

// A working area narrower than its screen, as at a small office screen: a figure box
// its edge cuts shows nothing, where a box that does not keep its figure whole shows
// the part in sight and the measure says so; scrolled into sight, the box shows its
// figure whole in the window itself, not only in the strip the scroll uncovered.
void tst_figureboxes::cutBoxShowsWholeOrNone()
{
    QWidget area;
    area.resize(300, 100);
    auto* screen = new QWidget(&area);
    screen->setGeometry(0, 0, 600, 100);
    auto box = [&](const QString& name, int y, bool kept) {
        auto* e = new QLineEdit(screen);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight);
        if (kept)
            keepFigureWhole(e, Figure::Amount);
        else
            e->setProperty("veltoFigure", QStringLiteral("amount"));
        e->setGeometry(230, y, std::max(e->minimumWidth(), 120), 24);
        return e;
    };
    const QList<QLineEdit*> boxes{box(QStringLiteral("txtPlain"), 10, false), box(QStringLiteral("txtTotVal"), 50, true)};
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    setLongestFigures(boxes);
    QApplication::processEvents();
    QVERIFY(test::insideItsWindow(boxes[1]).width() < boxes[1]->width());
    const QString faults = cutFigureFaults(boxes, QStringLiteral("cut")).join(QStringLiteral("; "));
    QVERIFY2(faults.contains(QLatin1String("txtPlain shows part of \"123456789.00\"")), qPrintable(faults));
    QVERIFY2(!faults.contains(QLatin1String("txtTotVal")), qPrintable(faults));

    // The area scrolled as the working area scrolls: the screen's pixels moved and only
    // the strip uncovered painted anew, unless the box asks for more.
    area.scroll(-150, 0);
    QApplication::processEvents();
    QCOMPARE(test::insideItsWindow(boxes[1]), boxes[1]->rect());
    QVERIFY2(cutFigureFaults(boxes, QStringLiteral("in sight")).isEmpty(),
             qPrintable(cutFigureFaults(boxes, QStringLiteral("in sight")).join(QStringLiteral("; "))));
    const QImage shown = area.screen()->grabWindow(area.winId()).toImage();
    const QRect at(boxes[1]->mapTo(&area, QPoint(0, 0)), boxes[1]->size());
    const qreal ratio = shown.width() / qreal(area.width());
    QCOMPARE(shown.copy(QRect(at.topLeft() * ratio, at.size() * ratio)).convertToFormat(QImage::Format_RGB32),
             boxes[1]->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// A figure wider than its box (a labour invoice's total of 1,23,456.78 at 10,00,000.00,
// 1,23,45,67,84,020.00, in a box sized for 12,34,56,789.00) shows the grids' mark, as a
// figure column's cell does, never its tail "3456784020.00", which reads as another
// total; the pointer resting on it reads the whole figure. Cut by the working area's
// edge, the mark shows not at all.
void tst_figureboxes::tooNarrowBoxShowsMark()
{
    QWidget area;
    area.resize(300, 60);
    auto* total = new QLineEdit(&area);
    total->setObjectName(QStringLiteral("txtTotVal"));
    total->setAlignment(Qt::AlignRight);
    keepFigureWhole(total, Figure::Amount);
    total->setGeometry(10, 10, total->minimumWidth(), 24);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    total->clearFocus();  // read, not typed in: no caret
    const QString figure = QStringLiteral("1234567884020.00");
    total->setText(figure);
    QVERIFY(textRoom(total) < total->fontMetrics().horizontalAdvance(figure));
    const QImage shown = total->grab().toImage();
    QVERIFY2(boxInk(shown, total, total->rect()), "the figure too wide for its box shows blank");

    // What the box shows is the mark: the box holding the mark itself looks the same.
    const QString mark = figureMark(total->font(), textRoom(total) - 1);
    QVERIFY(!mark.isEmpty() && mark.count(QLatin1Char('#')) == mark.size());
    {
        const QSignalBlocker quiet(total);
        total->setText(mark);
    }
    QCOMPARE(total->grab().toImage(), shown);
    total->setText(figure);

    QHelpEvent help(QEvent::ToolTip, total->rect().center(), total->mapToGlobal(total->rect().center()));
    QApplication::sendEvent(total, &help);
    QTRY_COMPARE(QToolTip::text(), figure);
    QToolTip::hideText();

    // The longest figure the box was sized for shows itself, whole.
    total->setText(QStringLiteral("123456789.00"));
    QVERIFY(cutFigureFaults({total}, QStringLiteral("sized for")).isEmpty());
    QVERIFY(total->grab().toImage() != shown);

    // The working area's edge across the box: no part of the mark.
    total->setText(figure);
    area.resize(total->geometry().center().x(), 60);
    QApplication::processEvents();
    QVERIFY2(!boxInk(total->grab().toImage(), total, test::insideItsWindow(total)), "the mark cut by the edge shows in part");

    // Typed in, the box shows what is typed at the caret, as any box does: ones, far
    // lighter in ink than the mark's row of '#'.
    area.resize(300, 60);
    const auto darkInk = [total] {
        const QImage picture = total->grab().toImage();
        const QRect inside = total->rect().adjusted(4, 4, -4, -4);
        int dark = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                dark += picture.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        return dark;
    };
    total->setText(QStringLiteral("1111111111111.11"));
    QApplication::processEvents();
    const int markInk = darkInk();
    area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    total->setFocus();
    QTRY_VERIFY(total->hasFocus());
    QApplication::processEvents();
    const int typedInk = darkInk();
    QVERIFY2(typedInk * 4 < markInk * 3, qPrintable(QStringLiteral("typed in, the box shows %1 dark pixels, the mark %2")
                                                        .arg(typedInk).arg(markInk)));
}

QTEST_MAIN(tst_figureboxes)
#include "tst_figureboxes.moc"
