/*
 * Shows one employee's leave for one year and changes nothing. The constructor builds the labels
 * and the grid, writes the employee and year it was handed, and calls fill once if the connection
 * opens. fill reads the whole status in one call, then writes twelve month rows, a total row and
 * the remaining leave. There is no reload, so another employee or year needs a new dialog.
 */
#include "hr/screens/frmleavestatus.h"

#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/windowdrag.h"
#include "hr/leave.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

frmLeaveStatus::frmLeaveStatus(int staffId, const QString& name, int year, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLeaveStatus"));
    setWindowTitle(QStringLiteral("Leave Status"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Each label gets an object name, so it can be found by that name from outside the class.
    auto label = [&](const char* objectName) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(objectName));
        return l;
    };
    lblStaffId = label("lblStaffId");
    lblName = label("lblName");
    lblDesig = label("lblDesig");
    lblYear = label("lblYear");
    lblLeaveAlloted = label("lblLeaveAlloted");
    lblLeaveRemaining = label("lblLeaveRemaining");
    g->addWidget(lblName, 0, 0, 1, 2);
    g->addWidget(lblStaffId, 0, 2);
    g->addWidget(lblDesig, 1, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Year : "), this), 2, 0);
    g->addWidget(lblYear, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Leave Alloted : "), this), 3, 0);
    g->addWidget(lblLeaveAlloted, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Leave Remaining: "), this), 4, 0);
    g->addWidget(lblLeaveRemaining, 4, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    // Nothing here is ever saved, so the cells cannot be opened for typing.
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setClickAppendsFirstRow(false);
    msflex->setCols(4);
    msflex->setHeaders({QStringLiteral("Month"), QStringLiteral("Leave Taken"), QStringLiteral("Absent"), QString()});
    msflex->setHeaderBold(true);
    msflex->setColWidth(0, 110);
    msflex->setColWidth(1, 90);
    msflex->setColWidth(2, 90);
    // The fourth column has no heading and no width, and fill gives it no text.
    msflex->setColWidth(3, 0);
    msflex->setColAlignment(1, Qt::AlignCenter);
    msflex->setColAlignment(2, Qt::AlignCenter);
    // Fourteen lines of 24 pixels, 336 in all: the header, twelve months and the total.
    msflex->setMinimumHeight(14 * 24);
    v->addWidget(msflex, 1);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(cmdExit);
    v->addLayout(foot);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    dragByBackground(this);
    resize(360, 520);

    // These three come from the caller, not from the database, so they are filled even when the
    // connection is refused.
    lblStaffId->setText(QString::number(staffId));
    lblName->setText(QStringLiteral("Emp. Name    : ") + name);
    lblYear->setText(QString::number(year));
    if (m_prod.Get_Connection())
        fill(staffId, year);
}

void frmLeaveStatus::fill(int staffId, int year)
{
    hr::LeaveStatus st;
    QString error;
    // On failure the grid stays empty and the designation, allotment and remaining labels stay
    // blank, so no partial figures are shown.
    if (!hr::readLeaveStatus(m_prod.dbconnection, staffId, year, &st, &error)) {
        m_prod.reportFailure(error);
        return;
    }
    lblDesig->setText(QStringLiteral("Designation  : ") + st.desig);
    lblLeaveAlloted->setText(st.allotted.toPlainString());
    // The arrays count months from 0 but QLocale counts from 1, so leave[0] stands beside January.
    // The month names follow the user's locale.
    for (int m = 0; m < 12; ++m)
        msflex->addRow({QLocale().standaloneMonthName(m + 1, QLocale::LongFormat), st.leave[m].toPlainString(),
                        st.absent[m].toPlainString()});
    // addRow returns the new row's number, which is needed to embolden the total; the loop covers
    // the three visible columns.
    const int total = msflex->addRow({QStringLiteral("Total"), st.totalLeave.toPlainString(), st.totalAbsent.toPlainString()});
    for (int c = 0; c < 3; ++c)
        msflex->setCellBold(total, c, true);
    // Less than zero means more leave was taken than allotted. Exactly zero is shown as a normal
    // figure, in black and not bold.
    const Decimal rest = st.remaining();
    // Changing a copy of the label's own font keeps its family and size and alters only the
    // weight.
    QFont f = lblLeaveRemaining->font();
    f.setBold(rest.isNegative());
    lblLeaveRemaining->setFont(f);
    lblLeaveRemaining->setStyleSheet(rest.isNegative() ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    // The word after the figure marks an overdrawn balance without relying on the colour alone.
    lblLeaveRemaining->setText(rest.toPlainString() + (rest.isNegative() ? QStringLiteral(" Minus") : QString()));
}

void frmLeaveStatus::keyPressEvent(QKeyEvent* e)
{
    // F1 opens the help page of the attendance screen and goes no further; the rest is left to the
    // dialog.
    if (e->key() == Qt::Key_F1) {
        show_help(QStringLiteral("TransHRattend.htm"));
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace velto
