#include "core/ui/figurebox.h"

#include "core/ui/windowplace.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

namespace velto {

namespace {

class WholeFigureBox : public QObject {
public:
    static constexpr const char* Name = "veltoWholeFigureBox";

    explicit WholeFigureBox(QLineEdit* box) : QObject(box), m_box(box)
    {
        setObjectName(QLatin1String(Name));
        box->installEventFilter(this);
        watchAncestors();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_box) {
            switch (e->type()) {
            case QEvent::Paint:
                if (!textInSight()) {
                    paintPanel();
                    return true;
                }
                break;
            case QEvent::ParentChange:
                watchAncestors();
                repaintWhenUncovered();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
                repaintWhenUncovered();
                break;
            default:
                break;
            }
        } else if (e->type() == QEvent::ParentChange) {
            watchAncestors();
            repaintWhenUncovered();
        } else if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show) {
            repaintWhenUncovered();
        }
        return false;
    }

private:
    // Where the box lays its text: its contents less the text margins and the edit's
    // own 2 pixels a side, the text aligned in that (the whole line when it is wider).
    QRect textPlace() const
    {
        QStyleOptionFrame panel;
        panelOption(&panel);
        const QRect line = m_box->style()->subElementRect(QStyle::SE_LineEditContents, &panel, m_box)
                               .marginsRemoved(m_box->textMargins())
                               .adjusted(2, 0, -2, 0);
        const int width = m_box->fontMetrics().horizontalAdvance(m_box->displayText());
        if (width >= line.width())
            return line;
        return QStyle::alignedRect(m_box->layoutDirection(), QStyle::visualAlignment(m_box->layoutDirection(), m_box->alignment()),
                                   QSize(width, line.height()), line);
    }

    bool textInSight() const
    {
        if (m_box->displayText().isEmpty())
            return true;
        const QRect text = textPlace();
        const QRect seen = unclippedPart(m_box);
        return text.left() >= seen.left() && text.right() <= seen.right();
    }

    // The frame and background as the box draws them (QLineEdit's own panel option).
    void panelOption(QStyleOptionFrame* panel) const
    {
        panel->initFrom(m_box);
        panel->rect = m_box->contentsRect();
        panel->lineWidth = m_box->hasFrame() ? m_box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, panel, m_box) : 0;
        panel->midLineWidth = 0;
        panel->state |= QStyle::State_Sunken;
        if (m_box->isReadOnly())
            panel->state |= QStyle::State_ReadOnly;
        panel->features = QStyleOptionFrame::None;
    }

    void paintPanel()
    {
        QPainter p(m_box);
        QStyleOptionFrame panel;
        panelOption(&panel);
        m_box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, m_box);
    }

    void watchAncestors()
    {
        for (const QPointer<QWidget>& a : std::as_const(m_ancestors))
            if (a)
                a->removeEventFilter(this);
        m_ancestors.clear();
        for (QWidget* a = m_box->isWindow() ? nullptr : m_box->parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget()) {
            a->installEventFilter(this);
            m_ancestors << a;
        }
    }

    // The working area moves the screen under its edge and Qt paints only the strip a
    // move uncovers: a figure it brings wholly into sight, or cuts, is painted again.
    void repaintWhenUncovered()
    {
        const QRect now = unclippedPart(m_box);
        if (now == m_seen)
            return;
        m_seen = now;
        m_box->update();
    }

    QLineEdit* m_box;
    QList<QPointer<QWidget>> m_ancestors;
    QRect m_seen;
};

} // namespace

void showFigureWholeOrNone(QLineEdit* box)
{
    if (box && !box->findChild<QObject*>(QLatin1String(WholeFigureBox::Name), Qt::FindDirectChildrenOnly))
        new WholeFigureBox(box);
}

} // namespace velto
