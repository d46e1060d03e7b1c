#pragma once
// The stock of one item in every store (F5 on the stock position): a small window
// without a title bar, dragged by its background.
#include "stock/stockposition.h"

#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QPushButton;

namespace velto {

class FlexGrid;

class frmStockDetails : public QDialog {
    Q_OBJECT
public:
    // stores: the stock screen's store list after "ALL", in its order.
    frmStockDetails(QSqlDatabase db, const QString& itemCode, const QList<stock::ListEntry>& stores, QWidget* parent = nullptr);

    QLabel* lblName = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdExit = nullptr;
};

} // namespace velto
