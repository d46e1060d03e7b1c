#pragma once
// ProdnTimeHelp: the times already logged for one machine on one date, every item,
// so the user sees which window his new run overlaps. Modal; given the date and the
// machine by the screen that opens it.
#include <QDate>
#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QPushButton;

namespace velto {

class FlexGrid;

class ProdnTimeHelp : public QDialog {
    Q_OBJECT
public:
    ProdnTimeHelp(QSqlDatabase db, const QDate& day, const QString& machine, QWidget* parent = nullptr);

    QLabel* lblOnDate = nullptr;
    FlexGrid* MSFlex = nullptr;
    QPushButton* cmdOk = nullptr;
};

} // namespace velto
