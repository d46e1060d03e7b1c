#include "core/ui/figurebox.h"

#include "core/ui/gridfigures.h"
#include "core/ui/windowplace.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <algorithm>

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
                if (tooWide()) {
                    paintPanel(true);
                    return true;
                }
                if (!textInSight()) {
                    paintPanel(false);
                    return true;
                }
                break;
            case QEvent::ToolTip:
                // The mark stands for a figure: the whole of it is read here.
                if (tooWide() && m_box->toolTip().isEmpty()) {
                    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), m_box->displayText(), m_box);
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
    // The line the box lays its text in: its contents less the text margins and the
    // edit's own 2 pixels a side.
    QRect textLine() const
    {
        QStyleOptionFrame panel;
        panelOption(&panel);
        return m_box->style()->subElementRect(QStyle::SE_LineEditContents, &panel, m_box)
            .marginsRemoved(m_box->textMargins())
            .adjusted(2, 0, -2, 0);
    }

    // A text the line cannot hold, which the box would scroll to show its end: the
    // tail of a figure reads as another, smaller one.
    bool tooWide() const
    {
        // While the clerk types in it, the box shows what is typed at the caret, as any
        // box does: the mark is for a figure read, never for one being typed.
        if (m_box->hasFocus() && !m_box->isReadOnly())
            return false;
        const QString text = m_box->displayText();
        return !text.isEmpty() && qRound(QFontMetricsF(m_box->font()).horizontalAdvance(text)) + 1 > textLine().width();
    }

    // Where the box lays its text: aligned in its line (the whole line when it is wider).
    QRect textPlace() const
    {
        const QRect line = textLine();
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

    // The frame and background, and with `mark` the grids' mark of a figure too wide
    // for its place, where all of the line is in sight: laid out as the box lays out a
    // text that fits it.
    void paintPanel(bool mark)
    {
        QPainter p(m_box);
        QStyleOptionFrame panel;
        panelOption(&panel);
        m_box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, m_box);
        const QRect line = textLine();
        const QRect seen = unclippedPart(m_box);
        if (!mark || line.left() < seen.left() || line.right() > seen.right())
            return;
        const QString text = figureMark(m_box->font(), line.width() - 1);
        const QFontMetrics fm(m_box->font());
        const int used = qRound(QFontMetricsF(m_box->font()).horizontalAdvance(text)) + 1;
        const Qt::Alignment align = QStyle::visualAlignment(m_box->layoutDirection(), m_box->alignment());
        int x = line.left();
        if (align & Qt::AlignRight)
            x -= used - line.width() + 1;
        else if (align & Qt::AlignHCenter)
            x -= (used - line.width()) / 2;
        const int height = std::max(fm.boundingRect(text).height(), fm.height());
        int y = line.top() + (line.height() - height + 1) / 2;
        if (align & Qt::AlignTop)
            y = line.top() + 1;
        else if (align & Qt::AlignBottom)
            y = line.bottom() - height;
        p.setFont(m_box->font());
        p.setPen(panel.palette.color(QPalette::Text));
        p.drawText(QPoint(x, y + fm.ascent()), text);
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
