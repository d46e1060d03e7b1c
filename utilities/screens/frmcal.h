#pragma once
// frmCal, "VELTO - Calculator": the desk calculator worked with the mouse. Open
// to every user; it reads and writes no data. The keys' rules are the utilities
// domain's (utilities/calculator.h); this window shows its display and tells of
// a refused division.
#include "utilities/calculator.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velto {

class frmCal : public QWidget {
    Q_OBJECT
public:
    explicit frmCal(QWidget* parent = nullptr);

    QLabel* ReadOut = nullptr;
    QList<QPushButton*> cmdNumber;    // 0 to 9
    QPushButton* cmdDecimal = nullptr;
    QList<QPushButton*> cmdOperator;  // "/", "+", "*", "-", "="
    QPushButton* cmdpercent = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdCancelEntry = nullptr;
    QPushButton* Command1 = nullptr;

    const utilities::Calculator& calculator() const { return m_calc; }

private:
    void Operator_Click(int index);
    void showDisplay();

    utilities::Calculator m_calc;
};

} // namespace velto
