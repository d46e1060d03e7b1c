#pragma once
// frmConv, "Convertions": converts a typed number between the units of one of
// twenty quantities. Open to every user; it reads and writes no data. The unit
// tables and the arithmetic are the utilities domain's (utilities/unitconverter.h).
#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velto {

class frmConv : public QWidget {
    Q_OBJECT
public:
    explicit frmConv(QWidget* parent = nullptr);

    QGroupBox* fraConv = nullptr;    // "Convertions"
    QGroupBox* fraSelect = nullptr;  // "Select one"
    QList<QRadioButton*> optQuantity;  // optAccl ... optVolD, in the order of the tables
    QRadioButton* optCust = nullptr;
    QLabel* lblInput = nullptr;   // "INPUT"
    QLabel* lblOutput = nullptr;  // "OUTPUT"
    QListWidget* lstIn = nullptr;
    QListWidget* lstOut = nullptr;
    QLabel* lblIn = nullptr;
    QLabel* lblOut = nullptr;
    QLineEdit* txtIn = nullptr;
    QLineEdit* txtOut = nullptr;
    QPushButton* cmdInvert = nullptr;
    QPushButton* cmdExit = nullptr;

    // The caption of the quantity in use; empty before one is chosen.
    QString quantity() const { return m_quantity; }
    QRadioButton* option(const QString& name) const;

    void FillUnitList(QListWidget* list, const QStringList& units);
    void SelectFirstUnits();
    void ConvertValue();
    void SwapUnits();

private:
    void chooseQuantity(const QString& caption);
    void unitChosen(QListWidget* list, QLabel* label);

    QString m_quantity;
};

} // namespace velto
