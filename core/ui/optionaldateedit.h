#pragma once
// A date box that may be left empty (a cheque date not given). Empty shows as a
// blank box and reports a null QDate; Delete or Backspace empties it, and typing or
// the calendar gives it a date again; a digit typed into an empty box starts it at
// today with the day selected. Dates are shown "dd/MM/yyyy". What every date box does
// (a click selects the part it is on, Tab passes a blank box) is in dateboxes.cpp.
#include <QDateEdit>

namespace velto {

class OptionalDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit OptionalDateEdit(QWidget* parent = nullptr);

    // The date, or a null QDate when the box is empty.
    QDate dateOrNull() const;
    // A null date empties the box.
    void setDateOrNull(const QDate& d);
    bool isEmpty() const { return date() == minimumDate(); }
    void clear() override;

signals:
    // The date, or a null one when the box was emptied.
    void optionalDateChanged(const QDate& d);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

} // namespace velto
