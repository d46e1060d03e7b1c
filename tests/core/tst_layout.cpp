// Every registered screen opened inside the main window at a small office screen's
// size and at a large one: no label, button, check box or column heading narrower
// than its text, no label's text under another control, no box whose text does not
// fit it, no list that needs both scroll bars, no two input controls on top of each
// other, nothing outside the screen, and the screen never squeezed below its
// minimum size. A screen registered later joins the table by being registered.
#include "accounts/voucher.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "itemsfixture.h"
#include "production/screens/frmprodnwoissue.h"
#include "screendriving.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtMath>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>

using namespace velto;
using velto::test::Fixture;

namespace {

// A control named for the failure message: its object name, else its class and text
// under the nearest named ancestor.
QString nameOf(const QWidget* w, const QWidget* screen)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    QString owner;
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (!p->objectName().isEmpty()) {
            owner = p->objectName() + QLatin1Char('/');
            break;
        }
    return owner + QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + text
         + QLatin1Char('"');
}

// Parts of a compound control (a combo box's line edit, a grid's editor and scroll
// bars, a spin box's buttons) are that control's business, not the screen's.
bool insideCompound(const QWidget* w, const QWidget* screen)
{
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTextEdit*>(p)
            || qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QTabBar*>(p)
            || qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QScrollBar*>(p))
            return true;
        if (p->inherits("velto::FlexGrid"))
            return true;
    }
    return false;
}

bool isInput(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || qobject_cast<const QAbstractButton*>(w) || w->inherits("velto::FlexGrid");
}

int textWidth(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The width a label's text needs inside the label's contents.
QSize labelTextNeeds(const QLabel* l)
{
    const QString text = l->text();
    if (Qt::mightBeRichText(text) && l->textFormat() != Qt::PlainText) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        return QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    }
    const QFontMetrics fm(l->font());
    const QString plain = l->buddy() ? withoutMnemonic(text) : text;
    const int lines = int(plain.count(QLatin1Char('\n'))) + 1;
    return QSize(textWidth(fm, plain), fm.height() * lines);
}

// The faults of one control's own text.
void textFaults(const QWidget* w, const QWidget* screen, QStringList& faults)
{
    auto cut = [&](int have, int need) {
        faults << QStringLiteral("%1 is %2 px wide, its text needs %3").arg(nameOf(w, screen)).arg(have).arg(need);
    };
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().trimmed().isEmpty())
            return;
        const QRect room = l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height() + 1)
                faults << QStringLiteral("%1 is %2 px high, its wrapped text needs %3")
                              .arg(nameOf(w, screen)).arg(l->height()).arg(l->heightForWidth(l->width()));
            return;
        }
        const QSize need = labelTextNeeds(l);
        if (room.width() < need.width())
            cut(room.width(), need.width());
        else if (room.height() < need.height() - 2)  // descenders may touch the edge
            faults << QStringLiteral("%1 is %2 px high, its text needs %3")
                          .arg(nameOf(w, screen)).arg(room.height()).arg(need.height());
        return;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        auto* b = static_cast<const QAbstractButton*>(w);
        if (!b->text().trimmed().isEmpty() && b->width() < b->sizeHint().width())
            cut(b->width(), b->sizeHint().width());
        return;
    }
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)) {
        auto* b = static_cast<const QAbstractButton*>(w);
        const QString text = withoutMnemonic(b->text());
        if (text.trimmed().isEmpty())
            return;
        const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        const int need = textWidth(QFontMetrics(b->font()), text) + icon + 2 * frame + 2;
        if (b->width() < need)
            cut(b->width(), need);
        return;
    }
    if (auto* h = qobject_cast<const QHeaderView*>(w)) {
        if (h->orientation() != Qt::Horizontal || !h->model())
            return;
        const QFontMetrics fm(h->font());
        const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        // A column its grid narrowed below the screen's width to lie in the grid's view
        // shows its heading shortened; a width the screen set holds its heading.
        const auto* grid = qobject_cast<const FlexGrid*>(h->parentWidget() ? h->parentWidget()->parentWidget() : nullptr);
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
                continue;
            if (grid && grid->table()->horizontalHeader() == h && h->sectionSize(i) < grid->designedWidth(i))
                continue;
            const QString text = h->model()->headerData(i, Qt::Horizontal).toString().trimmed();
            if (text.isEmpty())
                continue;
            const int need = textWidth(fm, text) + margin;
            if (h->sectionSize(i) < need)
                faults << QStringLiteral("%1 column %2 \"%3\" is %4 px wide, its heading needs %5")
                              .arg(nameOf(h->parentWidget() ? h->parentWidget() : h, screen))
                              .arg(i).arg(text).arg(h->sectionSize(i)).arg(need);
        }
    }
}

// ---- contents: what a box or a result grid shows must show whole ----------------------

// The room a line edit gives its text: its width less its frame, the text margins
// and the edit's own margin of 2 pixels a side.
int textRoom(const QLineEdit* e)
{
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins m = e->textMargins();
    return e->width() - 2 * frame - m.left() - m.right() - 4;
}

// The least a box that takes typing must show: five figures (a cheque number's
// first five, an amount in thousands), fewer when its length allows fewer.
QString sampleFigure(const QLineEdit* e) { return QString(std::min(e->maxLength(), 5), QLatin1Char('0')); }

// A cell that shows a figure: an amount, a quantity, a balance with its side ("0.00 Cr.").
bool isFigure(const QString& text)
{
    const QString t = text.trimmed();
    const int at = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    return t.size() > at && (t[at].isDigit() || (t[at] == QLatin1Char('.') && t.size() > at + 1 && t[at + 1].isDigit()));
}

// Date boxes and spin boxes show their whole text (an empty date box the widest date
// of its format); an editable box shows what it holds and at least the figure its
// length allows; the filled cells of a grid that shows results fit their columns.
void contentFaults(const QWidget* w, const QWidget* screen, QStringList& faults)
{
    auto cut = [&](const QString& what, int have, int need) {
        faults << QStringLiteral("%1 shows %2 px of %3, which needs %4").arg(nameOf(w, screen), QString::number(have), what).arg(need);
    };
    if (auto* sb = qobject_cast<const QAbstractSpinBox*>(w)) {
        // A spin box whose text field is hidden is a pair of arrows beside a box of
        // its own, which is checked as that box.
        const auto* inner = sb->findChild<QLineEdit*>();
        if (!inner || inner->isHidden())
            return;
        QString text = sb->text();
        if (text.trimmed().isEmpty())
            if (auto* de = qobject_cast<const QDateTimeEdit*>(sb))
                text = QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)).toString(de->displayFormat());
        if (text.trimmed().isEmpty())
            return;
        const int need = QFontMetrics(inner->font()).horizontalAdvance(text);
        if (textRoom(inner) < need)
            cut(QStringLiteral("\"%1\"").arg(text), textRoom(inner), need);
        return;
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (e->echoMode() != QLineEdit::Normal)
            return;
        const QFontMetrics fm(e->font());
        const QString text = e->text();
        // What a box holds shows whole: a name scrolled in its box shows its end
        // ("ed Goods Store"), a figure its last digits.
        if (!text.trimmed().isEmpty() && textRoom(e) < fm.horizontalAdvance(text))
            cut(QStringLiteral("\"%1\"").arg(text), textRoom(e), fm.horizontalAdvance(text));
        else if (!e->isReadOnly() && textRoom(e) < fm.horizontalAdvance(sampleFigure(e)))
            cut(QStringLiteral("the figure \"%1\"").arg(sampleFigure(e)), textRoom(e), fm.horizontalAdvance(sampleFigure(e)));
        return;
    }
    // A list is laid out to show its entries' width: one that needs a scroll bar
    // both ways is a peephole.
    if (auto* list = qobject_cast<const QListView*>(w)) {
        if (list->horizontalScrollBar()->isVisible() && list->verticalScrollBar()->isVisible())
            faults << QStringLiteral("%1 is a list of %2 x %3 px that needs both scroll bars")
                          .arg(nameOf(w, screen)).arg(list->width()).arg(list->height());
        return;
    }
    // A grid that shows results (no typing into it): every filled cell shows whole.
    const auto* grid = w->inherits("velto::FlexGrid") ? static_cast<const FlexGrid*>(w) : nullptr;
    if (!grid || grid->isEditable())
        return;
    const QTableWidget* t = grid->table();
    const int margin = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->isRowHidden(r) || t->rowHeight(r) == 0)
            continue;
        for (int c = 0; c < t->columnCount(); ++c) {
            if (t->isColumnHidden(c) || t->columnWidth(c) == 0 || t->columnSpan(r, c) > 1)
                continue;
            const QTableWidgetItem* it = t->item(r, c);
            if (!it || it->text().trimmed().isEmpty())
                continue;
            // Text painted in its cell's own colour (a colour swatch's value) is not shown at all.
            if (it->foreground().style() != Qt::NoBrush && it->foreground().color() == it->background().color())
                continue;
            const int need = textWidth(QFontMetrics(it->font()), it->text()) + margin;
            if (t->columnWidth(c) < need) {
                faults << QStringLiteral("%1 row %2 column %3 \"%4\" is %5 px wide, its text needs %6")
                              .arg(nameOf(w, screen)).arg(r + grid->firstDataRow()).arg(c).arg(it->text()).arg(t->columnWidth(c)).arg(need);
                return;  // one cell a grid tells enough
            }
            // A column of figures that the grid's edge cuts shows part of them: 29500
            // reads 295. (One wholly beyond the edge is scrolled to, and the bar says
            // so; a name cut by the edge of a grid shrunk by the user reads as cut.)
            const int left = t->columnViewportPosition(c);
            const int inSight = t->viewport()->width() - left;
            if (isFigure(it->text()) && left < t->viewport()->width() && inSight < t->columnWidth(c)) {
                faults << QStringLiteral("%1 row %2 column %3 \"%4\" shows %5 of its %6 px, the grid's edge cuts it")
                              .arg(nameOf(w, screen)).arg(r + grid->firstDataRow()).arg(c).arg(it->text()).arg(inSight).arg(t->columnWidth(c));
                return;
            }
        }
    }
}

// A label's text where it is painted inside the label.
QRect labelTextRect(const QLabel* l)
{
    const QRect room = l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
    const QSize need = labelTextNeeds(l);
    return QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                               need.boundedTo(room.size()), room);
}

// A label whose text does not show whole inside its screen: cut off by a frame or
// panel of the screen, or lying under another control. (What the main window's
// working area hides, it shows by scrolling.)
void labelCut(const QLabel* l, const QWidget* screen, QStringList& faults)
{
    if (l->text().trimmed().isEmpty() || l->wordWrap())
        return;
    const QRect text = labelTextRect(l);
    // In sight within the screen: clipped by the ancestors below the screen alone.
    QRect seen = text;
    for (const QWidget* p = l->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return;  // scrolled contents
        seen &= QRect(l->mapFrom(p, QPoint(0, 0)), p->size());
        if (p == screen)
            break;
    }
    QRegion hidden = QRegion(text).subtracted(seen);
    QString under;
    for (const QWidget* o : screen->findChildren<QWidget*>()) {
        if (!o->isVisible() || o == l || o->isAncestorOf(l) || !isInput(o) || insideCompound(o, screen))
            continue;
        const QRect r(o->mapTo(screen, QPoint(0, 0)) - l->mapTo(screen, QPoint(0, 0)), o->size());
        if (r.intersects(seen)) {
            hidden += r & seen;
            under = nameOf(o, screen);
        }
    }
    if (hidden.isEmpty())
        return;
    faults << QStringLiteral("%1 shows its text cut: %2 of its %3 x %4 px are %5")
                  .arg(nameOf(l, screen)).arg(hidden.boundingRect().width()).arg(text.width()).arg(text.height())
                  .arg(under.isEmpty() ? QStringLiteral("out of sight") : QStringLiteral("under ") + under);
}

// The first ancestor (up to the screen) that cuts the control off, if any. Inside a
// scroll area's viewport the contents may rightly scroll out of view.
const QWidget* clippedBy(const QWidget* w, const QWidget* screen)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return nullptr;
        const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
        if (!p->rect().contains(r))
            return p;
        if (p == screen)
            return nullptr;
    }
    return nullptr;
}

QStringList layoutFaults(QWidget* screen)
{
    QStringList faults;
    const QSize minimum = screen->minimumSizeHint().expandedTo(screen->minimumSize());
    if (screen->width() < minimum.width() || screen->height() < minimum.height())
        faults << QStringLiteral("the screen is squeezed to %1 x %2 below its minimum %3 x %4")
                      .arg(screen->width()).arg(screen->height()).arg(minimum.width()).arg(minimum.height());

    QList<QWidget*> inputs;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        // A grid's column headings are checked wherever the grid is.
        if (qobject_cast<QHeaderView*>(w)) {
            textFaults(w, screen, faults);
            continue;
        }
        if (insideCompound(w, screen))
            continue;
        textFaults(w, screen, faults);
        contentFaults(w, screen, faults);
        if (auto* l = qobject_cast<QLabel*>(w))
            labelCut(l, screen, faults);
        const bool checked = isInput(w) || qobject_cast<QLabel*>(w);
        if (!checked)
            continue;
        if (const QWidget* p = clippedBy(w, screen))
            faults << QStringLiteral("%1 lies outside %2").arg(nameOf(w, screen), p == screen ? QStringLiteral("the screen") : nameOf(p, screen));
        if (isInput(w))
            inputs << w;
    }
    for (int i = 0; i < inputs.size(); ++i) {
        const QRect a(inputs[i]->mapTo(screen, QPoint(0, 0)), inputs[i]->size());
        for (int j = i + 1; j < inputs.size(); ++j) {
            if (inputs[i]->isAncestorOf(inputs[j]) || inputs[j]->isAncestorOf(inputs[i]))
                continue;
            const QRect b(inputs[j]->mapTo(screen, QPoint(0, 0)), inputs[j]->size());
            if (a.intersects(b))
                faults << QStringLiteral("%1 overlaps %2").arg(nameOf(inputs[i], screen), nameOf(inputs[j], screen));
        }
    }
    return faults;
}

// The correspondence link of a screen that shows none yet, shown as a saved record
// brings it (the user's correspondence right being above 1), with counts of two and
// three figures. A record is on few screens of the test's year, and the link is what
// changes their footer: the row that holds it must give it its room, and keeps that
// room after New, when the link hides but keeps its place. False when the screen has
// no such link or shows it already.
bool showCorrespondenceLink(QWidget* screen)
{
    auto* link = screen->findChild<QLabel*>(QStringLiteral("lblCorres"));
    if (!link || !link->isHidden() || !link->parentWidget()->isVisible())
        return false;
    link->setText(QStringLiteral("Correspondences (12 / 345)"));
    link->show();
    return true;
}

// A screen that needs more room than a small main window has.
class WideScreen : public QWidget {
public:
    explicit WideScreen(QWidget* parent) : QWidget(parent)
    {
        setMinimumSize(1400, 900);
        auto* far = new QLineEdit(this);
        far->setObjectName(QStringLiteral("txtFar"));
        far->setGeometry(1300, 850, 90, 24);
    }
};

// Where every named control of the screen stands now, in the screen's coordinates.
QHash<QString, QRect> places(QWidget* screen)
{
    QHash<QString, QRect> at;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->isVisible() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            at.insert(w->objectName(), QRect(w->mapTo(screen, QPoint(0, 0)), w->size()));
    return at;
}

// What a row of a table does to a screen.
using Change = std::function<void(QWidget*, Fixture&)>;

// A store saved through the store master as the user saves one.
Change storeSaved(const QString& name)
{
    return [name](QWidget* s, Fixture& f) {
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("cmdNew")), Qt::LeftButton);
        QTest::mouseClick(s->findChild<QLineEdit*>(QStringLiteral("txtStoreName")), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), name);
        f.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
        QCOMPARE(f.count(QStringLiteral("Stores"), QStringLiteral("StoreName = ?"), {name}), 1);
    };
}

// An internal work order typed and saved as the user does it: the store picked, one
// line issuing bar and expecting shafts back, Save answered Yes.
void workOrderSaved(QWidget* s, Fixture& f)
{
    using C = frmProdnWOIssue::Column;
    auto* w = qobject_cast<frmProdnWOIssue*>(s);
    QVERIFY(w);
    QTest::mouseClick(w->cmdNew, Qt::LeftButton);
    test::pickEntry(w->cmbStore, QStringLiteral("Main Stores"));
    w->msflex->clickCell(0, C::ColCodeOut);
    test::typeOverCell(*w, 1, C::ColCodeOut, QStringLiteral("RM-EN8-40"));
    QTest::keyClick(w->msflex->editor(), Qt::Key_Return);
    test::typeOverCell(*w, 1, C::ColQtyOut, QStringLiteral("40"));
    QTest::keyClick(w->msflex->editor(), Qt::Key_Return);
    test::typeOverCell(*w, 1, C::ColCodeIn, QStringLiteral("C-SHAFT-01"));
    QTest::keyClick(w->msflex->editor(), Qt::Key_Return);
    test::typeOverCell(*w, 1, C::ColQtyIn, QStringLiteral("100"));
    QTest::keyClick(w->msflex->editor(), Qt::Key_Return);
    const int before = f.count(QStringLiteral("ProdnIWOiss"));
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(f.count(QStringLiteral("ProdnIWOiss")), before + 1);
    QVERIFY(!w->isNewState());
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(QWidget*, velto::test::Fixture&)>)

class tst_layout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<Fixture>();
        test::addItemMasters(*m_fixture);
        // A store whose name takes most of its 24 characters; the store master shows it.
        m_fixture->exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue, StoreDesc) "
                        "VALUES (4, 'Finished Goods Store', 1, 1, ' ')");
        // A filed letter: the correspondence window shows it instead of starting New.
        m_fixture->exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
                        "VALUES ('Rates.Doc', '_GENERAL_', ' ', 0, 'Rates', 1)");
        test::grantAllRights(*m_fixture);
        // As the main window sets it for a user whose correspondence right is above 1:
        // a saved record on a screen shows its correspondence link.
        session().CorresEnabled = true;
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void everyScreen_data();
    void everyScreen();
    void searchReport_data();
    void searchReport();
    void checkFindsFaults();
    void smallWindowScrollsTheScreen();
    void popupOpensCentredOnMainWindow();
    void controlsKeepTheirPlaces_data();
    void controlsKeepTheirPlaces();
    void savedRecordShown_data();
    void savedRecordShown();
    void stockDetailsPopup_data();
    void stockDetailsPopup();
    void afterDelete_data();
    void afterDelete();
    void screenshots();

private:
    std::unique_ptr<Fixture> m_fixture;
};

void tst_layout::everyScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("size");
    test::addRowPerScreen({QSize(1024, 700), QSize(1600, 1000)});
    QStringList commands = ScreenRegistry::instance().commands();
    commands.sort();
    // No size: the screen's window shrunk by the user as far as it goes.
    for (const QString& c : std::as_const(commands))
        QTest::addRow("%s smallest", qPrintable(c)) << c << QSize();
}

void tst_layout::everyScreen()
{
    QFETCH(QString, command);
    QFETCH(QSize, size);
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    const bool smallest = !size.isValid();
    auto w = test::shownMainWindow(smallest ? QSize(1600, 1000) : size);
    QVERIFY(w);
    QStringList faults;
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    QVERIFY(entry);
    const bool opened = test::lookAtScreenOf(*w, command, [&](QWidget* screen) {
        if (entry->manner == OpenManner::ModalWhereLast) {
            faults = layoutFaults(screen);  // a modal screen while it is up
            return;
        }
        // Shrunk by the user as far as the window goes, with what the screen shows now.
        auto shrink = [&] {
            if (smallest && entry->manner == OpenManner::OwnWindow) {
                screen->resize(1, 1);  // a window of its own keeps the size its layout needs
            } else if (smallest) {
                auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
                QVERIFY(sub);
                sub->resize(1, 1);
                QCOMPARE(sub->size(), sub->minimumSize());
            }
            QApplication::processEvents();
        };
        shrink();
        faults = layoutFaults(screen);
        if (faults.isEmpty() && showCorrespondenceLink(screen)) {
            shrink();
            for (const QString& fault : layoutFaults(screen))
                faults << QStringLiteral("with a saved record's correspondence link: ") + fault;
        }
    });
    QVERIFY2(opened, "the command opened no screen");
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 (%2): ").arg(entry->formName, command)
                                          + faults.join(QStringLiteral("; "))));
}

void tst_layout::searchReport_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x700") << QSize(1024, 700);
    QTest::newRow("1600x1000") << QSize(1600, 1000);
}

void tst_layout::searchReport()
{
    // The search report opens from a document screen's label, not from a menu: it is
    // looked at over the screen that opened it.
    QFETCH(QSize, size);
    session().Is_Srch_Scr_Allowed = true;
    auto w = test::shownMainWindow(size);
    QVERIFY(w);
    QVERIFY(w->runCommand(QStringLiteral("mnuMfgDc")));
    QWidget* caller = w->openedScreen(QStringLiteral("mnuMfgDc"));
    QVERIFY(caller);
    struct Topic : handover::SearchReportContext {
        QString searchTopic() const override { return QStringLiteral("MFGDC"); }
    } topic;
    QVERIFY(bool(handover::searchReportOpener()));
    handover::searchReportOpener()(topic, caller);
    QWidget* report = nullptr;
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == QLatin1String("frmViewSearch"))
            report = sub->widget();
    QVERIFY(report);
    QApplication::processEvents();
    const QStringList faults = layoutFaults(report);
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void tst_layout::checkFindsFaults()
{
    // A label cut short, a check box squeezed, a heading wider than its column, two
    // boxes on top of each other and a box beyond the screen's edge.
    QWidget screen;
    screen.resize(400, 260);
    auto* label = new QLabel(QStringLiteral("Round Off Bill Amount"), &screen);
    label->setObjectName(QStringLiteral("lblRound"));
    label->setGeometry(0, 0, 60, 20);
    auto* check = new QCheckBox(QStringLiteral("Inactivate Customer"), &screen);
    check->setObjectName(QStringLiteral("chkInactive"));
    check->setGeometry(0, 30, 50, 20);
    auto* a = new QLineEdit(&screen);
    a->setObjectName(QStringLiteral("txtAddr"));
    a->setGeometry(170, 0, 100, 40);
    auto* b = new QLineEdit(&screen);
    b->setObjectName(QStringLiteral("txtKST"));
    b->setGeometry(220, 20, 100, 24);
    auto* outside = new QPushButton(QStringLiteral("OK"), &screen);
    outside->setObjectName(QStringLiteral("cmdOK"));
    outside->setGeometry(380, 240, 60, 24);
    // A date box, a figure in a narrow box and a result grid's figure cut short.
    auto* date = new QDateEdit(QDate(2026, 11, 15), &screen);
    date->setObjectName(QStringLiteral("dtpFrom"));
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setGeometry(0, 190, 50, 24);
    auto* figure = new QLineEdit(QStringLiteral("14500.00"), &screen);
    figure->setObjectName(QStringLiteral("txtNet"));
    figure->setReadOnly(true);
    figure->setGeometry(60, 190, 30, 24);
    auto* cheque = new QLineEdit(&screen);
    cheque->setObjectName(QStringLiteral("txtChNo"));
    cheque->setGeometry(100, 190, 24, 24);
    auto* result = new FlexGrid(&screen);
    result->setObjectName(QStringLiteral("msflexResult"));
    result->setCols(2);
    result->setEditable(false);
    result->addRow({QStringLiteral("Basic"), QStringLiteral("14500.00")});
    result->setColWidth(1, 30);
    result->setGeometry(260, 80, 130, 100);
    // A result grid narrower than its columns: its edge cuts the value column.
    auto* edge = new FlexGrid(&screen);
    edge->setObjectName(QStringLiteral("msflexEdge"));
    edge->setCols(2);
    edge->setEditable(false);
    edge->addRow({QStringLiteral("Main Stores"), QStringLiteral("29500")});
    edge->setColWidth(0, 120);
    edge->setColWidth(1, 80);
    edge->setGeometry(0, 370, 150, 60);
    auto* table = new QTableWidget(1, 1, &screen);
    table->setObjectName(QStringLiteral("msflex"));
    table->setGeometry(0, 80, 250, 100);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Qty Despatched")));
    table->setColumnWidth(0, 20);
    // A name scrolled in its box, a list too narrow for its entries and too short for
    // their number, and a label whose text lies under a box.
    auto* name = new QLineEdit(QStringLiteral("Finished Goods Store"), &screen);
    name->setObjectName(QStringLiteral("txtStoreName"));
    name->setGeometry(190, 250, 60, 24);
    auto* list = new QListWidget(&screen);
    list->setObjectName(QStringLiteral("lstCategoryCode"));
    for (const char* c : {"Assembly", "Component", "GAUGES & INSTRUMENTS", "Raw Material", "Semi-Finished Goods", "Tools"})
        list->addItem(QLatin1String(c));
    list->setGeometry(0, 280, 70, 40);
    auto* search = new QLabel(QStringLiteral("Search Internal Work Order No."), &screen);
    search->setObjectName(QStringLiteral("lblGO"));
    search->setGeometry(80, 285, search->sizeHint().width(), 20);
    auto* go = new QLineEdit(&screen);
    go->setObjectName(QStringLiteral("txtGO"));
    go->setGeometry(80 + search->sizeHint().width() - 30, 285, 60, 24);
    screen.resize(400, 440);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QApplication::processEvents();
    const QString faults = layoutFaults(&screen).join(QLatin1Char('\n'));
    for (const char* expected : {"lblRound is", "chkInactive is", "txtAddr overlaps txtKST", "cmdOK lies outside the screen",
                                 "msflex column 0 \"Qty Despatched\"", "dtpFrom shows", "txtNet shows", "txtChNo shows 18 px of the figure \"00000\"",
                                 "msflexResult row 1 column 1 \"14500.00\"", "msflexEdge row 1 column 1 \"29500\" shows",
                                 "txtStoreName shows", "lstCategoryCode is a list",
                                 "lblGO shows its text cut", "under txtGO"})
        QVERIFY2(faults.contains(QLatin1String(expected)), qPrintable(QStringLiteral("missing \"%1\" in:\n%2")
                                                                         .arg(QLatin1String(expected), faults)));

    // Laid out properly, none of them is a fault.
    label->setGeometry(0, 0, label->sizeHint().width(), label->sizeHint().height());
    check->setGeometry(0, 30, check->sizeHint().width(), 20);
    b->move(170, 44);
    outside->move(300, 200);
    table->setColumnWidth(0, 150);
    date->setGeometry(0, 190, date->sizeHint().width(), 24);
    figure->setGeometry(date->width() + 4, 190, 90, 24);
    cheque->setGeometry(date->width() + 98, 190, 80, 24);
    result->setColWidth(0, 40);
    result->setColWidth(1, 80);
    result->setGeometry(260, 80, 130, 100);
    edge->setGeometry(0, 370, 220, 60);
    name->setGeometry(190, 250, 200, 24);
    list->setGeometry(0, 280, list->sizeHintForColumn(0) + 30, 75);
    search->move(list->width() + 6, 285);
    go->move(search->x(), 310);
    QApplication::processEvents();
    const QStringList none = layoutFaults(&screen);
    QVERIFY2(none.isEmpty(), qPrintable(none.join(QLatin1Char('\n'))));
}

void tst_layout::smallWindowScrollsTheScreen()
{
    // A screen larger than the working area keeps its size; the area scrolls to its far corner.
    ScreenRegistry::instance().add(QStringLiteral("mnuCalculator"), [](QWidget* p) -> QWidget* { return new WideScreen(p); });
    auto w = test::shownMainWindow(QSize(1024, 700));
    QVERIFY(w);
    QWidget* screen = test::openedByCommand(*w, QStringLiteral("mnuCalculator"));
    QVERIFY2(screen, "the command opened no screen");
    QCOMPARE(screen->size().expandedTo(QSize(1400, 900)), screen->size());
    QMdiArea* area = w->mdiArea();
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QApplication::processEvents();
    auto* far = screen->findChild<QLineEdit*>(QStringLiteral("txtFar"));
    const QRect seen(far->mapTo(area->viewport(), QPoint(0, 0)), far->size());
    QVERIFY2(area->viewport()->rect().contains(seen), qPrintable(QStringLiteral("txtFar at %1,%2 in %3 x %4")
                                                                   .arg(seen.x()).arg(seen.y())
                                                                   .arg(area->viewport()->width())
                                                                   .arg(area->viewport()->height())));

    // Maximised, it still keeps its size and the area still scrolls to its corner.
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    sub->showMaximized();
    QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0 && area->verticalScrollBar()->maximum() > 0);
    QCOMPARE(screen->size().expandedTo(QSize(1400, 900)), screen->size());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect seenMax(far->mapTo(area->viewport(), QPoint(0, 0)), far->size());
    QVERIFY2(area->viewport()->rect().contains(seenMax), qPrintable(QStringLiteral("maximised: txtFar at %1,%2")
                                                                      .arg(seenMax.x()).arg(seenMax.y())));
    ScreenRegistry::instance().remove(QStringLiteral("mnuCalculator"));
}

void tst_layout::popupOpensCentredOnMainWindow()
{
    // The item master's "Add Units" opens the units screen as a window of its own: it
    // stands over the middle of the main window, wherever that is, not at the desktop's corner.
    auto w = test::shownMainWindow(QSize(700, 500));  // inside the test platform's 800 x 600 desktop
    QVERIFY(w);
    w->move(50, 40);
    QVERIFY(w->runCommand(QStringLiteral("mnuItem")));
    QWidget* item = w->openedScreen(QStringLiteral("mnuItem"));
    QVERIFY(item);
    auto* add = item->findChild<QPushButton*>(QStringLiteral("cmdMeasureAdd"));
    QVERIFY(add);
    QRect popup;
    QTimer::singleShot(0, w.get(), [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmMeasure") && top->isVisible()) {
                popup = top->frameGeometry();
                top->close();
            }
    });
    add->click();
    QVERIFY(popup.isValid());
    const QPoint off = popup.center() - w->frameGeometry().center();
    QVERIFY2(off.manhattanLength() <= 4, qPrintable(QStringLiteral("units screen at %1,%2 %3 x %4, main window at %5,%6")
                                                       .arg(popup.x()).arg(popup.y()).arg(popup.width())
                                                       .arg(popup.height()).arg(w->x()).arg(w->y())));
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
}

void tst_layout::controlsKeepTheirPlaces_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Change>("change");
    // A store saved: the correspondence link appears under the buttons.
    QTest::newRow("store saved") << QStringLiteral("mnuStores") << storeSaved(QStringLiteral("Finished Goods"));
    // Another category picked: its last item shows with its links and, bought in
    // tonnes and stocked in kilograms, the ordering unit's equation.
    QTest::newRow("item category picked") << QStringLiteral("mnuItem") << Change(
        [](QWidget* s, Fixture&) {
            auto* cats = s->findChild<QListWidget*>(QStringLiteral("lstCategoryCode"));
            const QList<QListWidgetItem*> raw = cats->findItems(QStringLiteral("Raw Material"), Qt::MatchExactly);
            QCOMPARE(raw.size(), 1);
            cats->setCurrentItem(raw.first());
            QVERIFY(s->findChild<QLineEdit*>(QStringLiteral("txtEquate"))->isVisible());
        });
}

void tst_layout::controlsKeepTheirPlaces()
{
    QFETCH(QString, command);
    QFETCH(Change, change);
    session().CorresEnabled = true;
    auto w = test::shownMainWindow(QSize(1600, 1000));
    QVERIFY(w);
    QVERIFY(w->runCommand(command));
    QWidget* screen = w->openedScreen(command);
    QVERIFY(screen);
    QApplication::processEvents();
    const QHash<QString, QRect> before = places(screen);
    change(screen, *m_fixture);
    QApplication::processEvents();
    QStringList moved;
    const QHash<QString, QRect> after = places(screen);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.contains(it.key()) && before.value(it.key()).topLeft() != it.value().topLeft())
            moved << it.key();
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    moved.sort();
    QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("moved: ") + moved.join(QStringLiteral(", "))));
}

void tst_layout::savedRecordShown_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QSize>("size");
    // Maximised too: over the whole screen's desktop.
    for (const QSize& size : {QSize(1024, 700), QSize(1600, 1000), QSize()}) {
        const QString at = size.isEmpty() ? QStringLiteral("maximised")
                                          : QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        // The store master's link stands in a row of its own under the buttons; the
        // document screens' link in the footer shared by all of them.
        QTest::addRow("store %s", qPrintable(at))
            << QStringLiteral("mnuStores") << storeSaved(QStringLiteral("Store ") + at) << size;
        QTest::addRow("internal work order %s", qPrintable(at))
            << QStringLiteral("mnuIWOIss") << Change(workOrderSaved) << size;
    }
}

void tst_layout::savedRecordShown()
{
    // A record saved through the screen shows with its correspondence link, and New
    // hides the link while its place stays: every text shows whole in both.
    QFETCH(QString, command);
    QFETCH(Change, change);
    QFETCH(QSize, size);
    auto w = test::shownMainWindow(size);
    QVERIFY(w);
    w->activateWindow();  // the keys go where the focus is
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QVERIFY(w->runCommand(command));
    QWidget* screen = w->openedScreen(command);
    QVERIFY(screen);
    QApplication::processEvents();
    change(screen, *m_fixture);
    QApplication::processEvents();
    auto* link = screen->findChild<QLabel*>(QStringLiteral("lblCorres"));
    QVERIFY(link && link->isVisible());
    QStringList faults = layoutFaults(screen);
    // A picture to look at: build/screenshots/layout_saved_<command>_<size>.png.
    QVERIFY(test::savedPicture(w.get(), QStringLiteral("layout_saved_%1_%2.png")
                                            .arg(command, QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), -1))));
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdNew")), Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(!link->isVisible());
    for (const QString& fault : layoutFaults(screen))
        faults << QStringLiteral("after New: ") + fault;
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void tst_layout::stockDetailsPopup_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x700") << QSize(1024, 700);
    QTest::newRow("maximised") << QSize();
}

void tst_layout::stockDetailsPopup()
{
    // F5 on the stock position opens the item's stock in every store as a window of
    // its own: its figures show whole where it opens, as the screens' figures do.
    QFETCH(QSize, size);
    Fixture& f = *m_fixture;
    // 100 pump assemblies at 295 in the main stores: 29500 in the value column.
    f.exec("INSERT INTO StoreAdd (Id, StoreId) VALUES (900, 1)");
    f.exec("INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (900, 1, 3, 100, 100, 295)");
    auto w = test::shownMainWindow(size);
    QVERIFY(w);
    w->activateWindow();  // the keys go where the focus is
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QVERIFY(w->runCommand(QStringLiteral("mnuStock")));
    QWidget* screen = w->openedScreen(QStringLiteral("mnuStock"));
    QVERIFY(screen);
    auto* stores = screen->findChild<QComboBox*>(QStringLiteral("cmbStore"));
    test::pickEntry(stores, QStringLiteral("ALL"));
    QTest::mouseClick(screen->findChild<QCheckBox*>(QStringLiteral("chkShowAll")), Qt::LeftButton);
    auto* grid = screen->findChild<FlexGrid*>(QStringLiteral("msflex"));
    QVERIFY(grid && grid->hasDataRows());
    QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, grid->cellRect(grid->firstDataRow(), 1).center());
    QStringList faults;
    QStringList values;
    bool shown = false;
    QTimer::singleShot(0, w.get(), [&] {
        QWidget* popup = QApplication::activeModalWidget();
        if (!popup || popup->objectName() != QLatin1String("frmStockDetails"))
            return;
        shown = true;
        QApplication::processEvents();
        auto* details = popup->findChild<FlexGrid*>(QStringLiteral("msflex"));
        for (int r = details->firstDataRow(); r <= details->lastRow(); ++r)
            values << details->TextMatrix(r, 3);
        faults = layoutFaults(popup);
        // A picture to look at: build/screenshots/layout_stockdetails_<size>.png.
        test::screenshotWithDialog(popup, QStringLiteral("layout_stockdetails_%1.png").arg(QLatin1String(QTest::currentDataTag())));
        popup->close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    f.exec("DELETE FROM StoreAddSub WHERE Id = 900");
    f.exec("DELETE FROM StoreAdd WHERE Id = 900");
    QVERIFY(shown);
    QVERIFY2(values.contains(QStringLiteral("29500")), qPrintable(values.join(QLatin1Char(' '))));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void tst_layout::afterDelete_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x700") << QSize(1024, 700);
    QTest::newRow("1600x1000") << QSize(1600, 1000);
    QTest::newRow("maximised") << QSize();
}

void tst_layout::afterDelete()
{
    // The advance adjustment opens on the last adjustment, one of bills, whose place
    // the bank details give up to the bills; the clerk deletes it and the screen goes
    // on to New, where the bank details show: whole and apart, as on a screen opened
    // in New.
    QFETCH(QSize, size);
    Fixture& f = *m_fixture;
    f.exec("INSERT INTO Vendor (VendorCode, VendorName, Inactive) VALUES (90, 'Steel Traders', 0)");
    f.exec("INSERT INTO FundTrans (Id, SlNo, FundTransId, P_R_A, IsExpense, ExpIncId, PartyName, P_R_A_SRC_DST, "
           "P_R_A_Type, Amt, AmtBal, DateT) VALUES (900, 1, 900, 1, 1, 3, 'Steel Traders ', 2, 4, 400, 400, "
           "'2026-05-01 00:00:00')");
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, InvNo, InvDateT, Balance, TotVal) "
           "VALUES (900, 90, 'S-1', '2026-05-02 00:00:00', 400, 400)");
    accounts::Voucher v;
    v.kind = accounts::Kind::Adjustment;
    v.date = QDateTime(QDate(2026, 6, 15), QTime(0, 0));
    v.head = 3;  // Vendors
    v.party = QStringLiteral("Steel Traders");
    v.way = accounts::Way::AutoBills;
    v.type = accounts::type::Automatic;
    v.lines = {{Decimal(400), QStringLiteral("S-1"), {}, 900}};
    const DocOutcome saved = accounts::saveVoucher(f.open(), &v);
    QVERIFY2(saved.ok(), qPrintable(saved.text));

    auto w = test::shownMainWindow(size);
    QVERIFY(w);
    QVERIFY(w->runCommand(QStringLiteral("mnuAdvAdjust")));
    QWidget* screen = w->openedScreen(QStringLiteral("mnuAdvAdjust"));
    QVERIFY(screen);
    QApplication::processEvents();
    auto* bank = screen->findChild<QWidget*>(QStringLiteral("fraBankDetails"));
    QVERIFY(bank && !bank->isVisible());
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdDelete")), Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(f.count(QStringLiteral("FundTrans"), QStringLiteral("P_R_A = 3")), 0);
    QVERIFY(bank->isVisible());
    const QStringList faults = layoutFaults(screen);
    // A picture to look at: build/screenshots/layout_afterdelete_<size>.png.
    QVERIFY(test::savedPicture(w.get(), QStringLiteral("layout_afterdelete_%1.png").arg(QLatin1String(QTest::currentDataTag()))));
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    f.exec("DELETE FROM Purchase WHERE PurchId = 900");
    f.exec("DELETE FROM FundTrans WHERE Id = 900");
    f.exec("DELETE FROM Vendor WHERE VendorCode = 90");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void tst_layout::screenshots()
{
    // Pictures of the screens a clerk meets first and of the newest ones, in a small and a large main window
    // (build/screenshots/layout_*.png), to be looked at after a layout change.
    for (const char* command : {"mnuCustomer", "mnuMfgInvoice", "mnuLabDcOut", "mnuMisc", "mnuSubConPOOut", "mnuDcSubConOut", "mnuDcSubConIn", "mnuDcSubConStoreCrNote", "mnuInvSubConIn",
                                "mnuPayments", "mnuReceipts", "mnuBankTrans", "mnuAdvAdjust", "mnuIWOIss", "mnuIWOret", "mnuProdnStoreCrNote",
                                "mnuProductionLog", "mnuInsCommon", "mnuAttendance", "mnuShiftAlloc", "mnuMaintainSch", "mnuMaintainPro", "mnuBreak",
                                "mnuCalibrate", "mnuAssmReqAnaly", "mnuMatlReqAnaly", "mnuEsti", "mnuInsMfgLabRand", "mnuInsSubCon", "mnuInsMfgLabIndivi",
                                "mnuStaffLoan", "mnuSalary", "mnuSalHead", "mnuProdSchd", "mnuPlanProdCapa", "mnuPlanChart", "mnuMessenger",
                                "mnuCalculator", "mnuConversion", "mnuPurchPOout", "mnuUserRight", "mnuCostCntr", "mnuLabInv"})
        for (const QSize& size : {QSize(1024, 700), QSize(1600, 1000)})
            QVERIFY2(test::screenshotInMainWindow(*m_fixture, QLatin1String(command),
                                                  QStringLiteral("layout_%1_%2x%3.png")
                                                      .arg(QLatin1String(command)).arg(size.width()).arg(size.height()),
                                                  {}, size),
                     command);
}

QTEST_MAIN(tst_layout)
#include "tst_layout.moc"
