#pragma once
// What a screen's boxes and labels look like for a new document, taken once when the
// screen opens (before it shows its first record) and put back by New.
//
// Showing a saved document locks boxes (a paid note's party, a challan that goods
// came back against), a refused click on the lines may switch the header off, and
// figures and guide labels of the document shown stay where the screen's own
// clearing does not reach. New puts every box and label back as the screen was built:
// enabled or disabled, writable or read-only, the texts of its figure boxes and labels,
// every grid scrolled back to its first row and column. A box that only a later choice
// enables is disabled when the screen is built, so New leaves it disabled. The
// command buttons are not touched (the rights and the mode set them), nor is what a
// box lists or whether a control is shown.
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

class QWidget;

namespace velto {

class NewDocumentState {
public:
    // Takes the state of every control inside `screen` (not of windows it owns).
    void take(QWidget* screen);
    // Puts the taken state back. A box's text is set as the screen's own clearing sets
    // it (its change signal runs); the screen's own New runs after it and fills in
    // what a new document starts with.
    void restore() const;
    // Controls whose state the screen keeps itself across New (a figure it reads from
    // the settings when it opens); a container keeps everything inside it.
    void keep(QWidget* w);

private:
    struct Entry {
        QPointer<QWidget> w;
        bool enabled = true;
        int readOnly = -1;  // -1: the control has no such flag
        bool hasText = false;
        QString text;
    };
    bool kept(const QWidget* w) const;

    QList<Entry> m_entries;
    QList<QPointer<QWidget>> m_grids;  // scrolled home on New
    QSet<const QWidget*> m_kept;
};

} // namespace velto
