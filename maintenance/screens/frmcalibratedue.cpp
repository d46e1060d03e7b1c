/*
 * Shows the instruments and gauges whose calibration falls due within one number of days, or is
 * overdue by up to another, in a modal dialog that can refill and print the list. showModal builds
 * the window, load opens the database connection and fills the grid, and the window is run only
 * once the connection is open. load and the View button share FillCalibrationDueList, which takes
 * its limits from the two day boxes, while Print works from the rows already in the grid. The
 * connection stays open as long as the window is up, so View can read again, and done releases it.
 */
#include "maintenance/screens/frmcalibratedue.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/flexgridsource.h"
#include "core/ui/keyfilter.h"
#include "core/ui/windowdrag.h"
#include "maintenance/calibration.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

using namespace maintenance;

namespace {

QString dueTitle() { return session().msgtxt; }

QLineEdit* daysBox(QWidget* parent, const char* name, const QString& value)
{
    // Five characters are at most 99999, so the conversion in days() stays far inside the range of
    // an int.
    auto* box = new QLineEdit(value, parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(5);
    box->setFixedWidth(60);
    KeyFilterOptions digits;
    digits.allowPoint = false;
    DecimalKeyFilter::install(box, digits);
    return box;
}

QPushButton* dueButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the
    // day boxes would then press one of them.
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

// An empty box counts as 0.
int days(const QLineEdit* box) { return box->text().trimmed().toInt(); }

} // namespace

frmCalibrateDUE::frmCalibrateDUE(QWidget* parent) : QDialog(parent), m_prod(std::make_unique<clsProd>())
{
    setObjectName(formName());
    setWindowTitle(QStringLiteral("Calibration Due Status"));
    auto* root = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    root->addLayout(boxes);

    auto* fraBefore = new QGroupBox(QStringLiteral(" (Not Reached Due Date)"), this);
    auto* before = new QHBoxLayout(fraBefore);
    before->addWidget(new QLabel(QStringLiteral("Due Before "), fraBefore));
    txtBefore = daysBox(fraBefore, "txtBefore", QStringLiteral("30"));
    before->addWidget(txtBefore);
    before->addWidget(new QLabel(QStringLiteral("days"), fraBefore));
    boxes->addWidget(fraBefore);

    auto* fraAfter = new QGroupBox(QStringLiteral("(Crossed Due Date)"), this);
    auto* after = new QHBoxLayout(fraAfter);
    after->addWidget(new QLabel(QStringLiteral("Due After"), fraAfter));
    txtAfter = daysBox(fraAfter, "txtAfter", QStringLiteral("90"));
    after->addWidget(txtAfter);
    after->addWidget(new QLabel(QStringLiteral("days"), fraAfter));
    boxes->addWidget(fraAfter);
    boxes->addStretch();

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setFixedRows(1);
    msflex->setFormatString(QStringLiteral(
        "SlNo   | Item code (Item Name)                   | Unique Id No.  |Calibration Due On  |  Days Left |  Due  by       "));
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setColFigure(4, QStringLiteral("-99999"));  // the days left, below zero when overdue
    msflex->setMinimumSize(640, 220);
    resize(860, 440);
    root->addWidget(msflex, 1);

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    cmdView = dueButton(this, "cmdView", QStringLiteral("&View"));
    cmdPrint = dueButton(this, "cmdPrint", QStringLiteral("&Print"));
    cmdExit = dueButton(this, "cmdExit", QStringLiteral("&Close"));
    for (QPushButton* b : {cmdView, cmdPrint, cmdExit})
        commands->addWidget(b);
    root->addLayout(commands);

    connect(cmdView, &QPushButton::clicked, this, [this] { FillCalibrationDueList(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    // reject ends in done(), so this button releases the connection in the same way as Escape
    // does.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    dragByBackground(this);
}

// Defined here and not in the header, because the unique_ptr needs the complete clsProd to delete
// it and the header only declares that class.
frmCalibrateDUE::~frmCalibrateDUE() = default;

bool frmCalibrateDUE::load()
{
    if (!m_prod->Get_Connection())
        return false;
    // The result is left aside on purpose: when the list cannot be read the user has been told
    // already, and the window still opens so that View can try again with the connection held.
    FillCalibrationDueList();
    return true;
}

void frmCalibrateDUE::showModal(QWidget* parent)
{
    // The dialog lives on the stack: exec blocks until it is closed, and its grid, boxes and
    // clsProd go when this method returns. When load fails the window is never shown.
    frmCalibrateDUE w(parent);
    if (!w.load())
        return;
    // 3500 twips from the caller's window's corner.
    if (parent)
        w.move(parent->window()->geometry().topLeft() + QPoint(233, 233));
    w.exec();
}

void frmCalibrateDUE::done(int r)
{
    // The list's connection goes with its window.
    m_prod->Leave_Connection();
    QDialog::done(r);
}

bool frmCalibrateDUE::FillCalibrationDueList()
{
    // Emptied before the read, so that after a failure the grid does not keep rows found for
    // earlier limits; Print then has nothing to send.
    msflex->clearData();
    QList<DueRow> rows;
    QString why;
    if (!calibrationDueList(m_prod->dbconnection, Clock::today(), days(txtBefore), days(txtAfter), &rows, &why)) {
        // Never an empty list for one that could not be read.
        m_prod->errorTail(why, -1, formName(), QString());
        msgStop(QStringLiteral("The calibration due list could not be read.\n") + why, dueTitle());
        return false;
    }
    int sl = 0;
    // The serial number is counted here and not read: it is raised before use, so the first row
    // gets 1, and each refill starts over.
    for (const DueRow& r : rows)
        msflex->addRow({QString::number(++sl), r.item, r.idNo, r.next.toString(QStringLiteral("dd/MM/yyyy")),
                        QString::number(r.daysLeft), r.category});
    return true;
}

void frmCalibrateDUE::cmdPrint_Click()
{
    if (!msflex->hasDataRows()) {
        msgWarn(QStringLiteral("No data to Print..."), dueTitle());
        return;
    }
    const QString header = QStringLiteral("List of Instruments and Gauges Due as on ")
                           + Clock::today().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\n\nDue before ")
                           + txtBefore->text() + QStringLiteral(" days ") + QStringLiteral("    AND     Due date Crossed upto ")
                           + txtAfter->text() + QStringLiteral(" days \n");
    clsExcelPrint xl;
    // The rows printed are those of the grid, handed over through FlexGridSource; the due list is
    // not read again for it.
    xl.print_preview_XL(FlexGridSource(*msflex), true, header, m_prod->dbconnection);
    if (!xl.PrintPreview(this))
        msgWarn(QStringLiteral("Printer Error !!!"), dueTitle());
}

} // namespace velto
