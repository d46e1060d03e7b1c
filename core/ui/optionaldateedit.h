#pragma once
// A date box that may be left empty (a cheque date not given). Empty shows as a
// blank box and reports a null QDate; Delete or Backspace empties it, and typing or
// the calendar gives it a date again. Dates are shown "dd/MM/yyyy".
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
