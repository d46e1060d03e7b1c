#include "stock/screens/frmstockdetails.h"

#include "core/platform/docsave.h"
#include "core/ui/flexgrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

frmStockDetails::frmStockDetails(QSqlDatabase db, const QString& itemCode, const QList<stock::ListEntry>& stores,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmStockDetails"));
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Stock Details"), this);
    root->addWidget(frame);
    auto* fl = new QVBoxLayout(frame);
    lblName = new QLabel(QStringLiteral("ITEM NAME:  ") + itemCode, frame);
    lblName->setObjectName(QStringLiteral("lblName"));
    fl->addWidget(lblName);
    msflex = new FlexGrid(frame);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setFormatString(QStringLiteral("SlNo   |  Store Name                  | Qty         |  Value  in Rs.     "));
    msflex->setEditable(false);
    msflex->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    fl->addWidget(msflex);
    cmdExit = new QPushButton(QStringLiteral("&CLOSE"), frame);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    fl->addWidget(cmdExit, 0, Qt::AlignRight);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    resize(460, 300);

    bool ok = false;
    const qint64 item = docsql::scalar(db, QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {itemCode.trimmed()}, &ok)
                            .toLongLong();
    stock::StockPosition pos(db);
    const auto rows = pos.byStore(item, stores);
    int n = 0;
    // Every store is listed, with 0 where the item has no stock.
    for (const stock::StoreStock& s : rows.value_or(QList<stock::StoreStock>()))
        msflex->addRow({QString::number(++n), s.storeName, s.qty.toPlainString(), s.value.toPlainString()});
}

void frmStockDetails::mousePressEvent(QMouseEvent* e)
{
    m_dragging = true;
    m_dragFrom = e->globalPosition().toPoint();
    QDialog::mousePressEvent(e);
}

void frmStockDetails::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragging) {
        const QPoint now = e->globalPosition().toPoint();
        move(pos() + (now - m_dragFrom));
        m_dragFrom = now;
    }
    QDialog::mouseMoveEvent(e);
}

void frmStockDetails::mouseReleaseEvent(QMouseEvent* e)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(e);
}

} // namespace velto
