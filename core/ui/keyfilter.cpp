#include "core/ui/keyfilter.h"

#include "core/platform/textnumber.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

namespace velto {

DecimalKeyFilter::DecimalKeyFilter(QLineEdit* box, const KeyFilterOptions& options)
    : QObject(box), m_options(options)
{
}

DecimalKeyFilter* DecimalKeyFilter::install(QLineEdit* box, const KeyFilterOptions& options)
{
    auto* f = new DecimalKeyFilter(box, options);
    box->installEventFilter(f);
    box->setValidator(new NumberTextValidator(options, f));
    WholeFigureClick::install(box);
    return f;
}

bool DecimalKeyFilter::accepts(const QString& text, int selStart, int selLength, int cursor,
                               const QString& typed, const KeyFilterOptions& o)
{
    if (typed.isEmpty())
        return true;
    // The typed text replaces the selection, so only what stays outside it counts.
    QString kept = text;
    int at = cursor;
    if (selLength > 0 && selStart >= 0) {
        kept.remove(selStart, selLength);
        at = selStart;
    }
    for (const QChar c : typed) {
        if (c == QLatin1Char('\b'))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            // nothing before a leading minus sign
            if (o.allowMinus && at == 0 && kept.startsWith(QLatin1Char('-')))
                return false;
            kept.insert(at++, c);
            continue;
        }
        if (c == QLatin1Char('.') && o.allowPoint) {
            if (kept.contains(QLatin1Char('.')))
                return false;
            kept.insert(at++, c);
            continue;
        }
        if (c == QLatin1Char('-') && o.allowMinus) {
            if (at != 0 || kept.contains(QLatin1Char('-')))
                return false;
            kept.insert(at++, c);
            continue;
        }
        if (!o.extraChars.isEmpty() && o.extraChars.contains(c)) {
            kept.insert(at++, c);
            continue;
        }
        return false;
    }
    return true;
}

bool DecimalKeyFilter::textAllowed(const QString& text, const KeyFilterOptions& o)
{
    return accepts(QString(), 0, 0, 0, text, o);
}

bool DecimalKeyFilter::accepts(const QLineEdit* box, const QKeyEvent* e, const KeyFilterOptions& o)
{
    // Copy and select-all change nothing, and a paste is held to the rules by the
    // box's validator; every other control character (cut, undo) is swallowed like
    // any other key that is not a digit or a point.
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll) || e->matches(QKeySequence::Paste))
        return true;
    const QString typed = e->text();
    if (typed.isEmpty() || e->key() == Qt::Key_Backspace)
        return true;
    switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_Escape: case Qt::Key_Delete:
        return true;
    default: break;
    }
    for (const QChar c : typed)
        if (c.unicode() < 32 && c != QLatin1Char('\b'))
            return false;
    return accepts(box->text(), box->selectionStart(), box->selectedText().size(), box->cursorPosition(),
                   typed, o);
}

bool DecimalKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || event->type() != QEvent::KeyPress)
        return false;
    // The key is judged against the selection it replaces: the whole figure after a
    // double-click, whichever filter the box hears first.
    if (WholeFigureClick* click = WholeFigureClick::of(box))
        click->beforeKey(box);
    auto* e = static_cast<QKeyEvent*>(event);
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_options.enterMovesFocus) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &tab);
        return true;
    }
    return !accepts(box, e, m_options);
}

WholeFigureClick::WholeFigureClick(QLineEdit* box) : QObject(box) {}

WholeFigureClick* WholeFigureClick::install(QLineEdit* box)
{
    if (WholeFigureClick* had = of(box))
        return had;
    auto* click = new WholeFigureClick(box);
    box->installEventFilter(click);
    return click;
}

WholeFigureClick* WholeFigureClick::of(const QLineEdit* box)
{
    return box->findChild<WholeFigureClick*>(QString(), Qt::FindDirectChildrenOnly);
}

void WholeFigureClick::beforeKey(QLineEdit* box)
{
    if (!m_selectWholeAfterDouble)
        return;
    m_selectWholeAfterDouble = false;
    box->selectAll();
}

bool WholeFigureClick::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (takeMiddleClick(box, m))
            return true;
        if (m->button() != Qt::LeftButton)
            return false;
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The box selects the word under the pointer, and the screen may act on the
            // double-click (a total recomputed): both have it before the whole text is
            // selected, as the button comes up.
            m_selectWholeAfterDouble = true;
        } else if (event->type() == QEvent::MouseButtonRelease && m_selectWholeAfterDouble) {
            m_selectWholeAfterDouble = false;
            box->selectAll();
        } else {
            m_selectWholeAfterDouble = false;  // a new click: the caret goes where it lands
        }
        return false;
    }
    case QEvent::FocusOut:
        m_selectWholeAfterDouble = false;
        return false;
    case QEvent::KeyPress:
        beforeKey(box);  // a double-click whose release did not reach the box
        return false;
    default:
        return false;
    }
}

namespace {
std::optional<QString>& middleClickTextGiven()
{
    static std::optional<QString> text;
    return text;
}
} // namespace

QString middleClickText()
{
    if (middleClickTextGiven())
        return *middleClickTextGiven();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
}

void setMiddleClickText(const std::optional<QString>& text) { middleClickTextGiven() = text; }

bool takeMiddleClick(QLineEdit* box, QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton)
        return false;
    // The press would put the caret under the pointer, inside the figure, and the
    // release paste there: "1" over 100.50 read 1010.50. The press (the focus is
    // given before the box has it) and a double press only keep the pointer out.
    if (event->type() != QEvent::MouseButtonRelease)
        return true;
    QString text = middleClickText();
    int at = int(text.size());
    // A box whose keys are its screen's own takes a figure, in the plain digits a number
    // box with a sign and a point would hold: never a name dropped into an amount.
    static const KeyFilterOptions AnyFigure{true, true, QString(), true};
    const NumberTextValidator figure(AnyFigure);
    const QValidator* rules = box->validator();
    const bool taken = rules ? rules->validate(text, at) == QValidator::Acceptable
                             : parseNumber(text, Blank::Refused).isValid()
                                   && figure.validate(text, at) == QValidator::Acceptable;
    const bool keeps = !text.isEmpty() && !box->isReadOnly() && taken && text.size() <= box->maxLength();
    if (keeps) {
        // Through the box's own insert, as a paste over the whole selection: the screen
        // hears an edit, and undo gives the figure back.
        box->selectAll();
        box->insert(text);
    }
    box->selectAll();
    return true;
}

QValidator::State NumberTextValidator::validate(QString& input, int& pos) const
{
    if (DecimalKeyFilter::textAllowed(input, m_options))
        return Acceptable;
    if (parseNumber(input, Blank::Refused).isValid()) {
        QString plain = input.trimmed();
        plain.remove(QLatin1Char(','));
        if (plain.startsWith(QLatin1Char('+')))
            plain.remove(0, 1);
        if (DecimalKeyFilter::textAllowed(plain, m_options)) {
            input = plain;
            pos = int(plain.size());
            return Acceptable;
        }
    }
    return Invalid;
}

} // namespace velto
