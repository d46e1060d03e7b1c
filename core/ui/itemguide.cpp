#include "core/ui/itemguide.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace velto {

QString ItemGuide::emptyCaption() { return QStringLiteral("ITEM:                  UOM:"); }

QString ItemGuide::itemText(const QString& code, const QString& unit)
{
    return QStringLiteral("ITEM : ") + code.trimmed() + QStringLiteral("    UOM :  ") + unit.trimmed();
}

ItemGuide::ItemGuide(const QString& text, QWidget* parent) : QLabel(parent)
{
    setWhole(text);
}

void ItemGuide::setItem(const QString& code, const QString& unit) { setParts(itemText(code, unit), QString(), QString()); }

void ItemGuide::setItemWithName(const QString& code, const QString& unit, const QString& name)
{
    setParts(itemText(code, unit), QStringLiteral("    DETAILS: "), name.trimmed());
}

void ItemGuide::setName(const QString& label, const QString& name) { setParts(QString(), label, name.trimmed()); }

void ItemGuide::setWhole(const QString& text) { setParts(text, QString(), QString()); }

void ItemGuide::setParts(const QString& whole, const QString& label, const QString& name)
{
    m_whole = whole;
    m_label = label;
    m_name = name;
    setText(whole + label + name);
    update();
}

int ItemGuide::room() const { return contentsRect().width() - 2 * margin(); }

QString ItemGuide::shownText() const { return fittedText(room()); }

QString ItemGuide::fittedText(int width) const
{
    const QString full = m_whole + m_label + m_name;
    // A text given through QLabel::setText (or cleared) reads whole.
    if (text() != full)
        return text();
    const QFontMetrics fm = fontMetrics();
    if (m_name.isEmpty() || fm.horizontalAdvance(full) <= width)
        return full;
    const QString before = m_whole + m_label;
    const QString name = fm.elidedText(m_name, Qt::ElideRight, width - fm.horizontalAdvance(before));
    // A name that keeps a letter before its ellipsis; else the code and unit alone. A name
    // without a code before it keeps its label.
    if (name.size() >= 2 || m_whole.isEmpty())
        return before + name;
    return m_whole;
}

void ItemGuide::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fittedText(r.width());
    Qt::Alignment align = alignment();
    // What does not fit even so stands from the left: the code reads, the end is cut.
    if (fontMetrics().horizontalAdvance(shown) > r.width())
        align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), align)), opt.palette, isEnabled(), shown,
                          foregroundRole());
}

bool ItemGuide::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // The whole text while the name gives way; nothing otherwise.
        const QString shown = shownText();
        if (shown != text())
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(e);
}

} // namespace velto
