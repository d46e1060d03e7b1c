/*
 * Builds a modal, read-only list of the time windows one machine ran on one day. The constructor
 * does all the work: it lays out the widgets, reads the runs once through ProductionLog and fills
 * the grid, so a later change in the log shows only in a new dialog.
 */
#include "production/screens/prodntimehelp.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "production/prodlog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

ProdnTimeHelp::ProdnTimeHelp(QSqlDatabase db, const QDate& day, const QString& machine, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProdnTimeHelp"));
    setWindowTitle(QStringLiteral("PRODUCTION TIME"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    lblOnDate = new QLabel(QStringLiteral("DATE: ") + day.toString(QStringLiteral("dd/MM/yyyy")), this);
    lblOnDate->setObjectName(QStringLiteral("lblOnDate"));
    QFont bold = lblOnDate->font();
    bold.setBold(true);
    lblOnDate->setFont(bold);
    v->addWidget(lblOnDate);
    MSFlex = new FlexGrid(this);
    MSFlex->setObjectName(QStringLiteral("MSFlex"));
    MSFlex->setFixedRows(1);
    MSFlex->setFixedCols(0);
    MSFlex->setFormatString(QStringLiteral("   From Time      |     To  Time      "));
    MSFlex->setHeaderBold(true);
    MSFlex->setEditable(false);
    MSFlex->setTextsFit(true);  // a report: its texts read whole
    MSFlex->setMinimumSize(300, 180);
    v->addWidget(MSFlex);
    cmdOk = new QPushButton(QStringLiteral("&CLOSE"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    v->addWidget(cmdOk, 0, Qt::AlignHCenter);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    // With "ap" in the format, Qt counts hours to 12: 14:05:00 reads 02:05:00 pm. No date is
    // shown.
    const QString format = QStringLiteral("hh:mm:ss ap");
    const std::optional<QList<RunWindow>> runs = ProductionLog(db).machineRuns(day, machine);
    // An empty optional means the read failed, while an empty list is a day without runs and gives
    // no message. After a failure the dialog is still fully built, with its heading row alone.
    if (!runs) {
        msgStop(QStringLiteral("The runs of the machine could not be read."), session().msgtxt);
        return;
    }
    for (const RunWindow& r : *runs)
        MSFlex->addRow({r.from.toString(format), r.to.toString(format)});
}

} // namespace velto
