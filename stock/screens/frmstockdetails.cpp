/*
 * Shows one item's quantity and value in each store of the list it is given, in a small frameless
 * dialog. All the work is done in the constructor: it builds the widgets, finds the item's id from
 * its code, reads the stock through StockPosition and fills the grid. Nothing is read again
 * afterwards, so the figures are those of the moment it was opened.
 */
#include "stock/screens/frmstockdetails.h"

#include "core/platform/docsave.h"
#include "core/ui/flexgrid.h"
#include "core/ui/windowdrag.h"

#include <QGroupBox>
#include <QLabel>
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
    // Columns count from 0, so 2 is the quantity and 3 the value.
    msflex->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigure(2, FlexGrid::Figure::StoredQuantity);
    msflex->setColFigure(3, FlexGrid::Figure::Amount);
    msflex->setTextsFit(true);
    fl->addWidget(msflex);
    cmdExit = new QPushButton(QStringLiteral("&CLOSE"), frame);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    fl->addWidget(cmdExit, 0, Qt::AlignRight);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    resize(460, 300);
    // A frameless window has no title bar to move it by, so its background takes that part.
    dragByBackground(this, Qt::AllButtons);

    bool ok = false;
    const qint64 item = docsql::scalar(db, QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {itemCode.trimmed()}, &ok)
                            .toLongLong();
    stock::StockPosition pos(db);
    // The result is optional; without one the loop below runs over an empty list and the dialog
    // opens with no lines.
    const auto rows = pos.byStore(item, stores);
    int n = 0;
    // Every store is listed, with 0 where the item has no stock.
    for (const stock::StoreStock& s : rows.value_or(QList<stock::StoreStock>()))
        msflex->addRow({QString::number(++n), s.storeName, s.qty.toPlainString(), s.value.toPlainString()});
    // The window opens wide enough for every column, each store's name whole: the
    // figures stand at the right.
    msflex->keepColumnsInView();
}

} // namespace velto
