#include "core/ui/optionaldateedit.h"

#include "core/platform/platform.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace velto {

namespace {
// The empty box is the minimum date shown through the special value text.
const QDate EmptyMark(1752, 9, 14);
}

OptionalDateEdit::OptionalDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(EmptyMark);
    setSpecialValueText(QStringLiteral(" "));
    setDate(EmptyMark);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate&) { emit optionalDateChanged(dateOrNull()); });
}

QDate OptionalDateEdit::dateOrNull() const
{
    return isEmpty() ? QDate() : date();
}

void OptionalDateEdit::setDateOrNull(const QDate& d)
{
    setDate(d.isValid() && d > EmptyMark ? d : EmptyMark);
}

void OptionalDateEdit::clear()
{
    setDate(EmptyMark);
}

void OptionalDateEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) {
        clear();
        return;
    }
    // Typing into an empty box starts from today with the day selected, so the digits
    // typed fill the day and move on through the date.
    if (isEmpty() && !e->text().isEmpty() && e->text().at(0).isDigit()) {
        setDate(Clock::today());
        setSelectedSection(sectionAt(0));
    }
    QDateEdit::keyPressEvent(e);
}

void OptionalDateEdit::mousePressEvent(QMouseEvent* e)
{
    // The calendar of an empty box opens on today, not on the empty mark.
    if (isEmpty() && calendarWidget())
        calendarWidget()->setSelectedDate(Clock::today());
    QDateEdit::mousePressEvent(e);
}

} // namespace velto
