/*
 * Builds a mouse-driven calculator window whose keys pass their presses to one calculator object
 * and then repaint the display from it. The window keeps no number or pending operation of its
 * own: a digit, percent or clear key calls its method on m_calc and then showDisplay. Operators go
 * through Operator_Click, which also reports a refused division. The display is copied, not bound,
 * so a handler that changes m_calc must call showDisplay itself.
 */
#include "utilities/screens/frmcal.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/ui/screenbase.h"
#include "core/ui/windowdrag.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {

// NoFocus keeps a clicked key from taking the keyboard focus, and switching autoDefault off keeps
// Enter from pressing one if the window stands in a dialog.
QPushButton* calcKey(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(48, 36);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return b;
}

} // namespace

frmCal::frmCal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCal"));
    setWindowTitle(QStringLiteral("VELTO - Calculator"));

    ReadOut = new QLabel(m_calc.display(), this);
    ReadOut->setObjectName(QStringLiteral("ReadOut"));
    ReadOut->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ReadOut->setFrameShape(QFrame::Panel);
    ReadOut->setFrameShadow(QFrame::Sunken);
    ReadOut->setAutoFillBackground(true);
    ReadOut->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 2px 6px; }"));
    QFont f = ReadOut->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    ReadOut->setFont(f);
    // Measured after setFont, since the height has to fit the enlarged font.
    ReadOut->setMinimumHeight(ReadOut->fontMetrics().height() + 12);
    ReadOut->setTextInteractionFlags(Qt::TextSelectableByMouse);

    for (int d = 0; d <= 9; ++d) {
        QPushButton* b = calcKey(this, QStringLiteral("cmdNumber(%1)").arg(d), QString::number(d));
        connect(b, &QPushButton::clicked, this, [this, d] {
            m_calc.digit(d);
            showDisplay();
        });
        cmdNumber << b;
    }
    cmdDecimal = calcKey(this, QStringLiteral("cmdDecimal"), QStringLiteral("."));
    connect(cmdDecimal, &QPushButton::clicked, this, [this] {
        m_calc.decimalPoint();
        showDisplay();
    });
    // The position here is the index Operator_Click receives and the one the layout below uses:
    // "/" is 0 and "=" is 4. Reordering the list means changing the grid cells too.
    const QStringList ops = {"/", "+", "*", "-", "="};
    for (int i = 0; i < ops.size(); ++i) {
        QPushButton* b = calcKey(this, QStringLiteral("cmdOperator(%1)").arg(i), ops[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { Operator_Click(i); });
        cmdOperator << b;
    }
    cmdpercent = calcKey(this, QStringLiteral("cmdpercent"), QStringLiteral("%"));
    connect(cmdpercent, &QPushButton::clicked, this, [this] {
        m_calc.percent();
        showDisplay();
    });
    cmdCancel = calcKey(this, QStringLiteral("cmdCancel"), QStringLiteral("C"));
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_calc.clear();
        showDisplay();
    });
    cmdCancelEntry = calcKey(this, QStringLiteral("cmdCancelEntry"), QStringLiteral("CE"));
    connect(cmdCancelEntry, &QPushButton::clicked, this, [this] {
        m_calc.clearEntry();
        showDisplay();
    });
    Command1 = calcKey(this, QStringLiteral("Command1"), QStringLiteral("E&xit"));
    connect(Command1, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });

    // The keys as on a pocket calculator: digits on the left, operators beside them.
    auto* keys = new QGridLayout;
    keys->setSpacing(6);
    keys->addWidget(cmdCancel, 0, 0);
    keys->addWidget(cmdCancelEntry, 0, 1);
    keys->addWidget(cmdpercent, 0, 2);
    keys->addWidget(cmdOperator[0], 0, 3);
    // Digit n is at index n of cmdNumber, so these digits serve directly as indexes: 7 lands in
    // layout row 1, column 0, under the clear keys.
    const int grid[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            keys->addWidget(cmdNumber[grid[r][c]], r + 1, c);
    keys->addWidget(cmdOperator[2], 1, 3);
    keys->addWidget(cmdOperator[3], 2, 3);
    keys->addWidget(cmdOperator[1], 3, 3);
    keys->addWidget(cmdNumber[0], 4, 0, 1, 2);
    keys->addWidget(cmdDecimal, 4, 2);
    keys->addWidget(cmdOperator[4], 4, 3);
    keys->addWidget(Command1, 5, 0, 1, 4);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(10, 10, 10, 10);
    lay->setSpacing(10);
    lay->addWidget(ReadOut);
    lay->addLayout(keys);

    dragByBackground(this);
}

void frmCal::Operator_Click(int index)
{
    // The key's own caption is the operator handed to the calculator, so index 2 sends "*".
    // Changing a caption would change the arithmetic.
    const QChar op = cmdOperator[index]->text().at(0);
    const bool done = m_calc.operatorKey(op);
    // Refreshed before the message, so the display behind it already shows the state after the
    // refusal.
    showDisplay();
    if (!done)
        msgWarn(utilities::Calculator::divideByZeroText(), session().msgtxt);
}

void frmCal::showDisplay() { ReadOut->setText(m_calc.display()); }

} // namespace velto
