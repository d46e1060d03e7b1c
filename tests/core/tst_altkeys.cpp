// The program-wide Alt key listener, which every application object gets at start-up,
// on a form with a box of each kind (a window of its own, as any popup is): an
// Alt+letter that no enabled button takes is neither text nor a pick in any of them,
// an enabled button's key fires from each (also from a box that claims keys before the
// shortcuts), a label's key moves the focus to its box, and the keys that are not
// Alt+letter (AltGr characters, plain letters, Alt+Down) work as before.
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace velto;

namespace {

// A box that claims every key with a modifier before the shortcuts are tried, as a
// box that handles such keys itself does.
class GreedyBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        return QLineEdit::event(e);
    }
};

// Save disabled (as on a shown record), Modify enabled, "&Name" labelling the name box;
// the boxes hold entries that begin with S, M, N and Q, so that a search would pick one.
struct Form {
    QWidget window;
    QLineEdit* name = new QLineEdit(QStringLiteral("Bharat Motors"));
    QLineEdit* password = new QLineEdit;
    GreedyBox* greedy = new GreedyBox(QStringLiteral("Kiran"));
    QComboBox* editable = new QComboBox;
    QComboBox* list = new QComboBox;
    QListWidget* entries = new QListWidget;
    QDateEdit* date = new QDateEdit;
    QSpinBox* spin = new QSpinBox;
    QPlainTextEdit* remarks = new QPlainTextEdit(QStringLiteral("Urgent"));
    QTextEdit* terms = new QTextEdit(QStringLiteral("Net 30"));
    FlexGrid* grid = new FlexGrid;
    QPushButton* save = new QPushButton(QStringLiteral("&Save"));
    QPushButton* modify = new QPushButton(QStringLiteral("&Modify"));

    Form()
    {
        auto* lay = new QGridLayout(&window);
        auto* label = new QLabel(QStringLiteral("&Name"));
        label->setBuddy(name);
        password->setEchoMode(QLineEdit::Password);
        const QStringList names{"Acme", "Nuts", "Quill", "Modern", "Sprockets"};
        editable->setEditable(true);
        editable->addItems(names);
        editable->setEditText(QStringLiteral("Ac"));
        list->addItems(names);
        entries->addItems(names);
        entries->setCurrentRow(0);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        makeDateBlankable(date);
        setDateOrBlank(date, QDate());
        spin->setValue(7);
        grid->setCols(2);
        grid->setFormatString(QStringLiteral("Item Code    |>Qty   "));
        grid->addRow({QStringLiteral("P-001"), QStringLiteral("5")});
        grid->setTypingOpensCell(true);
        save->setEnabled(false);
        int row = 0;
        lay->addWidget(label, row, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{name, password, greedy, editable, list, entries, date, spin,
                                                          remarks, terms, grid, save, modify})
            lay->addWidget(w, row++, 1);
        window.resize(500, 900);
        window.show();
        window.activateWindow();
    }

    // Every box's content, and where the focus is.
    QString state() const
    {
        QStringList s{name->text(), password->text(), greedy->text(), editable->currentText(),
                      QString::number(editable->currentIndex()), QString::number(list->currentIndex()),
                      QString::number(entries->currentRow()), date->text(), spin->text(), remarks->toPlainText(),
                      terms->toPlainText()};
        for (int c = 0; c < grid->Cols(); ++c)
            s << grid->TextMatrix(1, c);
        s << (grid->isEditorVisible() ? grid->editor()->text() : QStringLiteral("(closed)"));
        if (QWidget* f = QApplication::focusWidget())
            s << QString::fromLatin1(f->metaObject()->className());
        return s.join(QLatin1Char('|'));
    }

    // The box of the row's kind given the focus as Tab or a click gives it; the grid's
    // editor opened on the quantity, or the table with its first cell highlighted.
    QWidget* focus(const QString& kind)
    {
        const QHash<QString, QWidget*> boxes{{"line", name},     {"password", password}, {"greedy", greedy},
                                             {"editable list", editable}, {"list", list}, {"list widget", entries},
                                             {"date", date},     {"spin", spin},         {"remarks", remarks},
                                             {"rich text", terms}};
        if (kind == QLatin1String("grid editor")) {
            grid->openCell(1, 1);
            return grid->editor();
        }
        if (kind == QLatin1String("grid table")) {
            grid->table()->setCurrentCell(0, 0);
            grid->table()->setFocus(Qt::TabFocusReason);
            return grid->table();
        }
        QWidget* w = boxes.value(kind);
        w->setFocus(Qt::TabFocusReason);
        return w;
    }
};

const QStringList Kinds{"line",       "password", "greedy",  "editable list", "list",        "list widget",
                        "date",       "spin",     "remarks", "rich text",     "grid editor", "grid table"};

} // namespace

class tst_altkeys : public QObject {
    Q_OBJECT

private slots:
    void altKeyWithoutButtonDoesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // S: the disabled Save's key; Q: nobody's; Shift+Alt and a digit type as well.
        for (const QString& kind : Kinds) {
            QTest::addRow("%s Alt+S", qPrintable(kind)) << kind << int(Qt::Key_S) << int(Qt::AltModifier);
            QTest::addRow("%s Alt+Q", qPrintable(kind)) << kind << int(Qt::Key_Q) << int(Qt::AltModifier);
        }
        QTest::newRow("line Shift+Alt+S") << "line" << int(Qt::Key_S) << int(Qt::AltModifier | Qt::ShiftModifier);
        QTest::newRow("line Alt+7") << "line" << int(Qt::Key_7) << int(Qt::AltModifier);
        QTest::newRow("spin Alt+7") << "spin" << int(Qt::Key_7) << int(Qt::AltModifier);
        QTest::newRow("date Alt+D") << "date" << int(Qt::Key_D) << int(Qt::AltModifier);
        QTest::newRow("date Alt+3") << "date" << int(Qt::Key_3) << int(Qt::AltModifier);
    }
    void altKeyWithoutButtonDoesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QWidget* box = form.focus(kind);
        QVERIFY(box->hasFocus());
        QSignalSpy modified(form.modify, &QPushButton::clicked);
        const QString before = form.state();
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(50);
        QCOMPARE(form.state(), before);
        QCOMPARE(modified.count(), 0);
    }

    void enabledButtonFiresFromEveryBox_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : Kinds)
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void enabledButtonFiresFromEveryBox()
    {
        QFETCH(QString, kind);
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QWidget* box = form.focus(kind);
        QSignalSpy modified(form.modify, &QPushButton::clicked);
        const QString before = form.state();
        QTest::keyClick(box, Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(modified.count(), 1);
        // Where the focus goes with the click is the button's business; the boxes keep what they held.
        QCOMPARE(form.state().section(QLatin1Char('|'), 0, -2), before.section(QLatin1Char('|'), 0, -2));
    }

    void labelMovesTheFocusToItsBox()
    {
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        for (const QString& kind : {QStringLiteral("grid editor"), QStringLiteral("greedy"), QStringLiteral("remarks")}) {
            QTest::keyClick(form.focus(kind), Qt::Key_N, Qt::AltModifier);
            QVERIFY2(form.name->hasFocus(), qPrintable(kind));
        }
        QCOMPARE(form.name->text(), QStringLiteral("Bharat Motors"));
    }

    void otherKeysWorkAsBefore()
    {
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        // AltGr, sent as Ctrl+Alt, and a plain letter still type.
        form.focus(QStringLiteral("line"));
        form.name->end(false);
        QTest::sendKeyEvent(QTest::Click, form.name, Qt::Key_E, QStringLiteral("€"), Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(form.name, Qt::Key_S);
        QCOMPARE(form.name->text(), QStringLiteral("Bharat Motors€s"));
        // A plain letter still searches a list and picks.
        form.focus(QStringLiteral("list"));
        QTest::keyClick(form.list, Qt::Key_Q);
        QCOMPARE(form.list->currentText(), QStringLiteral("Quill"));
        // Alt+Down still opens a list.
        form.focus(QStringLiteral("editable list"));
        QTest::keyClick(form.editable, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(form.editable->view()->isVisible());
        QTest::keyClick(form.editable->view(), Qt::Key_Escape);
        QTRY_VERIFY(!form.editable->view()->isVisible());
        // A plain letter typed into the grid's table opens its cell with the letter.
        form.focus(QStringLiteral("grid table"));
        QTest::keyClick(form.grid->table(), Qt::Key_B);
        QVERIFY(form.grid->isEditorVisible());
        QCOMPARE(form.grid->editor()->text(), QStringLiteral("b"));
    }
};

QTEST_MAIN(tst_altkeys)
#include "tst_altkeys.moc"
