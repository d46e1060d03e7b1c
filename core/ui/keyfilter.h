#pragma once
// Key rules of number boxes. The amount and rate boxes take the digits, Backspace
// and one decimal point; every other typed character (the minus sign too) is
// swallowed, and Enter moves the focus on to the next control. Variants: whole
// numbers only (no point), a leading minus sign, or a few extra characters.
// Navigation keys (arrows, Home, End, Delete, Tab) are never touched.
#include <QObject>
#include <QString>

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

    const KeyFilterOptions& options() const { return m_options; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DecimalKeyFilter(QLineEdit* box, const KeyFilterOptions& options);
    KeyFilterOptions m_options;
};

} // namespace velto
