/*
 * Keeps a proposed figure selected through the first plain click on its box. selectProposal
 * selects the text and arms an event filter on the box; the next press, key or loss of focus
 * disarms it. proposeInCell does without the filter and selects the open cell's text directly.
 */
#include "core/ui/proposedfigure.h"

#include "core/ui/flexgrid.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace velto {

namespace {

// Watches one box while its proposal stands selected.
class ProposalKeeper : public QObject {
public:
    explicit ProposalKeeper(QLineEdit* box) : QObject(box), m_box(box)
    {
        setObjectName(QLatin1String(Name));
        box->installEventFilter(this);
    }

    static constexpr const char* Name = "velto_proposalKeeper";

    // An empty box stays disarmed, as it has no selection to keep.
    void arm() { m_armed = !m_box->text().isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_box || !m_armed)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            // Disarmed before the checks, so only one press can be swallowed: with 250 selected,
            // the first click keeps it and the second places the caret.
            m_armed = false;
            const auto* m = static_cast<QMouseEvent*>(e);
            const bool wholeSelected = m_box->hasSelectedText() && m_box->selectedText() == m_box->text();
            // A right click, a Shift-click or a partial selection goes on to the box as usual.
            if (m->button() != Qt::LeftButton || m->modifiers() != Qt::NoModifier || !wholeSelected)
                return false;
            if (!m_box->hasFocus())
                m_box->setFocus(Qt::MouseFocusReason);
            return true;  // the caret stays where the selection puts it
        }
        case QEvent::KeyPress:
        case QEvent::FocusOut:
            m_armed = false;
            return false;
        default:
            return false;
        }
    }

private:
    QLineEdit* m_box;
    bool m_armed = false;
};

} // namespace

void selectProposal(QLineEdit* box)
{
    // One keeper per box, found by its name (it has no meta-object of its own).
    auto* keeper = static_cast<ProposalKeeper*>(
        box->findChild<QObject*>(QLatin1String(ProposalKeeper::Name), Qt::FindDirectChildrenOnly));
    // The box owns its keeper, and later proposals reuse it rather than stacking filters.
    if (!keeper)
        keeper = new ProposalKeeper(box);
    box->selectAll();
    keeper->arm();
}

void proposeInCell(FlexGrid& grid, int row, int col, const QString& figure)
{
    grid.setTextMatrix(row, col, figure);
    // Otherwise the editor is closed or on another cell, whose focus and selection must stay.
    if (!grid.isEditorVisible() || grid.Row() != row || grid.Col() != col)
        return;
    QLineEdit* box = grid.editor();  // setTextMatrix gave it the figure
    box->setFocus();
    box->selectAll();
}

} // namespace velto
