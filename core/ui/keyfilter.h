#pragma once
// Key rules of number boxes. The amount and rate boxes take the digits, Backspace
// and one decimal point; every other typed character (the minus sign too) is
// swallowed, and Enter moves the focus on to the next control. Variants: whole
// numbers only (no point), a leading minus sign, or a few extra characters.
// Navigation keys (arrows, Home, End, Delete, Tab) are never touched.
//
// Pasted and dropped text (keyboard, context menu) is held to the same rules by a
// validator on the box: a paste that would leave a text the keys could not have
// typed changes nothing. A pasted number with blanks around it or grouping commas
// ("1,000") goes in as its plain digits when those keep the rules. A middle click
// never pastes inside the figure: it replaces the whole figure with the pasted text
// when that keeps the rules, and otherwise changes nothing (takeMiddleClick).
// Text a program sets is not filtered: the save reads every number box with
// parseNumber and refuses what is not a number.
//
// The mouse is WholeFigureClick's, which the filter installs on the box with it.
#include <QObject>
#include <QString>
#include <QValidator>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace velto {

struct KeyFilterOptions {
    bool allowPoint = true;      // one "." in the text
    bool allowMinus = false;     // one "-" at the start of the text
    QString extraChars;          // further characters taken as typed
    bool enterMovesFocus = true; // Enter/Return moves the focus to the next control
};

class DecimalKeyFilter : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the box (the filter is a child of the box).
    static DecimalKeyFilter* install(QLineEdit* box, const KeyFilterOptions& options = {});

    // Whether a typed text (one key press) is taken by a box holding the given text,
    // caret and selection. Keys without text are always taken.
    static bool accepts(const QLineEdit* box, const QKeyEvent* event, const KeyFilterOptions& options);
    static bool accepts(const QString& text, int selStart, int selLength, int cursor,
                        const QString& typed, const KeyFilterOptions& options);

    // Whether a whole text keeps the rules (could have been typed key by key).
    static bool textAllowed(const QString& text, const KeyFilterOptions& options);

    const KeyFilterOptions& options() const { return m_options; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DecimalKeyFilter(QLineEdit* box, const KeyFilterOptions& options);
    KeyFilterOptions m_options;
};

// The mouse on a box that shows a figure, whatever keys the box takes: a single click
// places the caret, so the keys can correct one digit; a double-click (and a
// triple-click) selects the whole text, never the word under the pointer ("40" of
// "40.00", where 3.5 typed then read 3.5.00 or 35.00), so what is typed replaces the
// whole figure. The screen's own double-click action on the box (a total recomputed)
// still runs, whichever watches the box first, as long as it lets the double-click
// through: the whole text is selected after it, as the button comes up. A middle
// click never pastes inside the figure (takeMiddleClick).
class WholeFigureClick : public QObject {
    Q_OBJECT
public:
    // Gives the box the click (once: a box that has it keeps the one it has).
    static WholeFigureClick* install(QLineEdit* box);
    // The click the box has, or nullptr.
    static WholeFigureClick* of(const QLineEdit* box);
    // A key is about to land in the box: a double-click whose release did not reach
    // the box selects the whole text now.
    void beforeKey(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WholeFigureClick(QLineEdit* box);
    // A double-click went to the box: its whole text is selected once the box (and
    // the screen) have had it, as the button comes up or before a key is taken.
    bool m_selectWholeAfterDouble = false;
};

// The middle click on a box that shows a figure or an open figure cell: its press
// places no caret, and its release replaces the box's whole text with the text a
// middle click pastes when that keeps the box's validator and length (as a paste over
// the whole selection does) and otherwise changes nothing; the box is left with its
// whole text selected. A box without a validator (its keys are its screen's own) takes
// a figure only: a number, with a sign and a point where it has them, put in as its
// plain digits (" 1,000 " as 1000); a name or any other text changes nothing. True
// when the event is the middle button's and was taken.
bool takeMiddleClick(QLineEdit* box, QMouseEvent* event);

// The text a middle click pastes: the primary selection of a windowing system that
// keeps one (X11), none elsewhere. Tests give a text in its place; std::nullopt gives
// the system's back.
QString middleClickText();
void setMiddleClickText(const std::optional<QString>& text);

// The paste rule of a number box (installed by DecimalKeyFilter::install; the grid
// sets it on its editor for each number column).
class NumberTextValidator : public QValidator {
    Q_OBJECT
public:
    explicit NumberTextValidator(const KeyFilterOptions& options, QObject* parent = nullptr)
        : QValidator(parent), m_options(options)
    {
    }
    void setOptions(const KeyFilterOptions& options) { m_options = options; }
    State validate(QString& input, int& pos) const override;

private:
    KeyFilterOptions m_options;
};

} // namespace velto
