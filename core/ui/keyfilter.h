#pragma once
// Key rules of number boxes. The amount and rate boxes take the digits, Backspace
// and one decimal point; every other typed character (the minus sign too) is
// swallowed, and Enter moves the focus on to the next control. Variants: whole
// numbers only (no point), a leading minus sign, or a few extra characters.
// Navigation keys (arrows, Home, End, Delete, Tab) are never touched.
//
// Pasted and dropped text (keyboard, context menu, middle click) is held to the
// same rules by a validator on the box: a paste that would leave a text the keys
// could not have typed changes nothing. A pasted number with blanks around it or
// grouping commas ("1,000") goes in as its plain digits when those keep the rules.
// Text a program sets is not filtered: the save reads every number box with
// parseNumber and refuses what is not a number.
#include <QObject>
#include <QString>
#include <QValidator>

class QKeyEvent;
class QLineEdit;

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
