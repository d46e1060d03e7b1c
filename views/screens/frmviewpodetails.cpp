/*
 * Fills a read-only popup with the history of one order, picked by topic and order id. showModal
 * builds the dialog, has load read everything through one call to orderHistoryFor, and shows it if
 * load returns true. The constructor adds three captions and their labels to what the base class
 * provides. Printing takes its headings from those labels, so it relies on load having filled
 * them.
 */
#include "views/screens/frmviewpodetails.h"

#include "core/platform/appstate.h"
#include "core/print/printdoc.h"
#include "core/ui/flexgrid.h"
#include "views/orderhistory.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velto {

frmViewPODetails::frmViewPODetails(const QString& topic, int orderId, QWidget* parent)
    : HistoryPopup("frmViewPODetails", 9, parent), m_topic(topic), m_orderId(orderId)
{
    setWindowTitle(QStringLiteral("Order History"));
    lblFrom = new QLabel(this);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    lblTo = new QLabel(this);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    lblValue = new QLabel(this);
    lblValue->setObjectName(QStringLiteral("lblValue"));
    labels()->addWidget(new QLabel(QStringLiteral("Valid From :"), this), 2, 0);
    labels()->addWidget(lblFrom, 2, 1);
    labels()->addWidget(new QLabel(QStringLiteral("To :"), this), 2, 2);
    labels()->addWidget(lblTo, 2, 3);
    labels()->addWidget(new QLabel(QStringLiteral("Value :  Rs.  "), this), 3, 0);
    labels()->addWidget(lblValue, 3, 1);
    labels()->setColumnStretch(4, 1);
    // 1800 twips at 15 to the pixel, which makes 120 pixels.
    msflex->setColWidth(1, 1800 / 15);
    for (int c = 2; c < 9; ++c)
        msflex->setColWidth(c, 84);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
}

bool frmViewPODetails::load()
{
    if (!m_prod.Get_Connection())
        return false;
    clearGrid();
    const views::OrderHistory h = views::orderHistoryFor(m_prod.dbconnection, m_topic, m_orderId, session().CurrentUserId);
    // A read error is reported but does not end the load: what the history holds is still shown,
    // and the result stays true.
    if (!h.error.isEmpty())
        m_prod.reportFailure(QStringLiteral("frmViewPODetails: ") + h.error);
    if (!h.known)
        return true;  // the design captions and an empty grid
    lblTopic->setText(h.lblTopic);
    // For an order that was not found these labels keep their texts, while the topic, status and
    // sections are still taken over.
    if (h.found) {
        lblFromToWhom->setText(h.lblFromToWhom);
        lblPO->setText(h.lblPO);
        lblFrom->setText(h.lblFrom);
        lblTo->setText(h.lblTo);
        lblValue->setText(h.lblValue);
    }
    setStatus(h.status);
    for (const views::HistorySection& s : h.sections)
        addSection(s);
    return true;
}

void frmViewPODetails::cmdPrint_Click()
{
    const QString a1 = views::orderHistoryPrintTopic(m_topic, lblFromToWhom->text());
    const QString a2 = lblPO->text();
    // The lambda holds a1 and a2 by reference, so it may run only while this method is active.
    printGrid(2, [&](print::Sheet& s) {
        s.setText(QStringLiteral("A1"), a1);
        s.setText(QStringLiteral("A2"), a2);
    });
}

void frmViewPODetails::showModal(const QString& topic, int orderId, QWidget* caller)
{
    // The dialog is a local object and is destroyed on return, so showOverCaller has to last until
    // the user closes it.
    frmViewPODetails dlg(topic, orderId, caller);
    if (!dlg.load())
        return;
    dlg.showOverCaller(caller);
}

} // namespace velto
