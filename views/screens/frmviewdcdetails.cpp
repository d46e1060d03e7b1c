/*
 * Shows the history of one job-work challan in a popup built on HistoryPopup. load reads it
 * through dcHistory and fills labels, status and grid; printing later takes its head lines from
 * those labels and does not read again, so load must have run before. showModal ties the steps
 * together for callers.
 */
#include "views/screens/frmviewdcdetails.h"

#include "core/print/printdoc.h"
#include "core/ui/flexgrid.h"
#include "views/dchistory.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velto {

frmViewDCDetails::frmViewDCDetails(const QString& topic, int dcId, QWidget* parent)
    : HistoryPopup("frmViewDCDetails", 7, parent), m_topic(topic), m_dcId(dcId)
{
    setWindowTitle(QStringLiteral("DC History"));
    lblDC = new QLabel(QStringLiteral("DC No.:"), this);
    lblDC->setObjectName(QStringLiteral("lblDC"));
    lblDCno = new QLabel(this);
    lblDCno->setObjectName(QStringLiteral("lblDCno"));
    lblDcDate = new QLabel(this);
    lblDcDate->setObjectName(QStringLiteral("lblDcDate"));
    labels()->addWidget(lblDC, 2, 0);
    labels()->addWidget(lblDCno, 2, 1);
    labels()->addWidget(new QLabel(QStringLiteral("Date :"), this), 2, 2);
    labels()->addWidget(lblDcDate, 2, 3);
    labels()->setColumnStretch(4, 1);
    // Whole-number division: 1200 / 15 gives 80, and 2500 / 15 further down gives 166.
    msflex->setColWidth(1, 1200 / 15);
    msflex->setColWidth(2, 84);
    msflex->setColWidth(3, 2500 / 15);
    for (int c = 4; c < 7; ++c)
        msflex->setColWidth(c, 96);
    resize(760, 480);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
}

bool frmViewDCDetails::load()
{
    if (!m_prod.Get_Connection())
        return false;
    clearGrid();
    const views::DcHistory h = views::dcHistory(m_prod.dbconnection, m_topic, m_dcId);
    // Reported but not final: what was read is still shown and the popup opens. Only a missing
    // connection makes load return false.
    if (!h.error.isEmpty())
        m_prod.reportFailure(QStringLiteral("frmViewDCDetails: ") + h.error);
    if (!h.known)
        return true;  // the design captions and an empty grid
    lblTopic->setText(h.lblTopic);
    lblDC->setText(h.lblDC);
    // Without the challan's row these labels keep their earlier text, while topic, caption and
    // status are set regardless.
    if (h.found) {
        lblDCno->setText(h.lblDCno);
        lblDcDate->setText(h.lblDcDate);
        lblFromToWhom->setText(h.lblFromToWhom);
        lblPO->setText(h.lblPO);
    }
    setStatus(h.status);
    addSection(h.section);
    return true;
}

void frmViewDCDetails::cmdPrint_Click()
{
    // Any topic other than LAB prints the sub-contract texts.
    const bool lab = m_topic.trimmed().toUpper() == QLatin1String("LAB");
    // mid(8) drops the label's first eight characters, so this line depends on the width of the
    // prefix in lblFromToWhom; change the two together.
    const QString a1 = (lab ? QStringLiteral("TOPIC : LABOUR WORK    From Customer ")
                            : QStringLiteral("TOPIC : SUB-CONTRACT    To Supplier "))
        + lblFromToWhom->text().mid(8);
    const QString a2 = lblPO->text();
    const QString a3 = (lab ? QStringLiteral("CUSTOMER DC NO. : ") : QStringLiteral("OUR DC NO. : ")) + lblDCno->text();
    printGrid(3, [&](print::Sheet& s) {
        s.setText(QStringLiteral("A1"), a1);
        s.setText(QStringLiteral("A2"), a2);
        s.setText(QStringLiteral("A3"), a3);
    });
}

void frmViewDCDetails::showModal(const QString& topic, int dcId, QWidget* caller)
{
    // A local object: the popup and its widgets are gone when this returns.
    frmViewDCDetails dlg(topic, dcId, caller);
    if (!dlg.load())
        return;
    dlg.showOverCaller(caller);
}

} // namespace velto
