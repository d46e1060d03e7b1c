// What New puts back on a screen (core/ui/newdocumentstate.h): a small form whose
// boxes a shown document locked, filled and scrolled, restored to the state it had
// when it opened; the command buttons, links and boxes the screen keeps are left alone.
#include "core/ui/flexgrid.h"
#include "core/ui/newdocumentstate.h"
#include "core/ui/screenbase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace velto;

namespace {

// A document form as a screen opens it: the party and the remarks open, the total
// "0.00", the unit guide's caption, the order box only a later choice enables, Save
// off until New, a grid wider than the form.
struct Form {
    QWidget window;
    QGroupBox* head = new QGroupBox(&window);
    QComboBox* party = new QComboBox(head);
    QLineEdit* order = new QLineEdit(head);
    QPlainTextEdit* terms = new QPlainTextEdit(head);
    QLineEdit* total = new QLineEdit(QStringLiteral("0.00"), &window);
    QLabel* guide = new QLabel(QStringLiteral("ITEM:                  UOM:"), &window);
    QLineEdit* prefix = new QLineEdit(QStringLiteral("PO/"), &window);
    ClickableLabel* link = ClickableLabel::link(&window, "lblCorres", QStringLiteral("Correspondences (0 / 0)"));
    QPushButton* cmdSave = new QPushButton(QStringLiteral("&Save"), &window);
    FlexGrid* grid = new FlexGrid(&window);

    Form()
    {
        auto* headRows = new QVBoxLayout(head);
        for (QWidget* w : std::initializer_list<QWidget*>{party, order, terms})
            headRows->addWidget(w);
        auto* rows = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{head, total, guide, prefix, link, cmdSave, grid})
            rows->addWidget(w);
        order->setEnabled(false);
        terms->setReadOnly(true);
        cmdSave->setEnabled(false);
        grid->setCols(4);
        for (int c = 0; c < 4; ++c)
            grid->setColWidth(c, 400);
        grid->addRow({QStringLiteral("1"), QStringLiteral("CP-200"), QStringLiteral("Nos"), QStringLiteral("4")});
        window.resize(500, 400);
        window.show();
    }
};

} // namespace

class TstNewDocumentState : public QObject {
    Q_OBJECT
private slots:
    void newGivesBackWhatTheFormOpenedWith()
    {
        Form f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        NewDocumentState state;
        state.take(&f.window);
        state.keep(f.prefix);

        // A paid document shown: its head switched off, its remarks opened, its
        // figures and guide filled, the grid scrolled to its last column and a cell open.
        f.head->setEnabled(false);
        f.party->setEnabled(false);
        f.order->setEnabled(true);
        f.terms->setReadOnly(false);
        f.total->setText(QStringLiteral("727.50"));
        f.guide->setText(QStringLiteral("ITEM : CP-200    UOM :  Nos"));
        f.prefix->setText(QStringLiteral("WO/"));
        f.link->setText(QStringLiteral("Correspondences (2 / 9)"));
        f.cmdSave->setEnabled(true);
        QScrollBar* sideways = f.grid->table()->horizontalScrollBar();
        sideways->setValue(sideways->maximum());
        QVERIFY(sideways->value() > 0);
        f.grid->openCell(1, 3);
        QVERIFY(f.grid->isEditorVisible());

        state.restore();
        QVERIFY(f.head->isEnabled() && f.party->isEnabled());
        QVERIFY(!f.order->isEnabled());  // it waits for its choice again
        QVERIFY(f.terms->isReadOnly());
        QCOMPARE(f.total->text(), QString("0.00"));
        QCOMPARE(f.guide->text(), QString("ITEM:                  UOM:"));
        QVERIFY(!f.grid->isEditorVisible());
        QCOMPARE(sideways->value(), 0);
        // What the screen keeps, its links and its command buttons are its own.
        QCOMPARE(f.prefix->text(), QString("WO/"));
        QCOMPARE(f.link->text(), QString("Correspondences (2 / 9)"));
        QVERIFY(f.cmdSave->isEnabled());
    }
};

QTEST_MAIN(TstNewDocumentState)
#include "tst_newdocumentstate.moc"
