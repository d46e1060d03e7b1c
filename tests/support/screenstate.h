#pragma once
// The whole state of a screen as a clerk sees it, to compare a screen kept open and
// used in a sequence of steps with the same screen freshly opened on the same
// document (or on a new one).
//
// A snapshot holds every control inside the screen (not windows it owns, nor the
// inner widgets of a list box, a date, a text box or a grid): whether it is shown and
// enabled, and by kind its text, read-only flag, tick, selected text; for a grid its
// row and column counts, hidden columns, every cell's text, its open editor and how far
// it is scrolled sideways; and
// which box has the focus. Controls are named by their object name, an unnamed one by
// its named parent, its class and its place among its kind ("fraHead/QLabel#2").
//
// ScreenSequence runs steps on a screen opened by its menu command inside the main
// window: browse buttons, New, Save, Modify, Delete, keys typed, a click on a grid
// cell, a search; then the kept screen's snapshot is taken, the screen closed and
// opened again, brought to the same document (the one of its browse set that differs
// least from the kept screen: the document a clerk would look for) or given a new one
// by New, and the two compared.
#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace velto {
class mdiKVT;
}

namespace velto::test {

class Fixture;

struct ScreenState {
    QMap<QString, QMap<QString, QString>> controls;  // by control name, by property
    QString focus;                                   // the focused box's name
};

// The snapshot of a screen now.
ScreenState screenState(QWidget* screen);

// What differs between a screen kept open (`kept`) and a freshly opened one
// (`fresh`), a line per control and property: "txtPODate text: '10/06/2026' where a
// fresh screen has '20/06/2026'". Controls named in `keptOnPurpose` (or inside one of
// them, "name/...") are left out.
QStringList stateDifferences(const ScreenState& kept, const ScreenState& fresh, const QStringList& keptOnPurpose = {});

// The same for the named controls only (a screen's header after a step a test is about).
QStringList stateDifferencesOf(const ScreenState& kept, const ScreenState& fresh, const QStringList& controls);

// The steps of a sequence, one a string:
//   First, Next, Previous, Last   a browse button clicked
//   New, Save, Modify, Delete     a command button clicked (questions answered Yes)
//   Delete all                    Delete clicked while it is enabled
//   Keys:<script>                 keys played where the focus is (playKeys)
//   Focus:<name>                  the focus given to a control
//   Click:<grid>[row,col]         a click on a grid's cell (refused or not)
//   Find:<text>                   the text typed in the search box, its label clicked
//   Told:<text>                   the step before told the clerk this (a refusal)
class ScreenSequence {
public:
    ScreenSequence(Fixture& f, mdiKVT& w, const QString& command);

    // Opens the screen, runs the steps and compares it with a fresh one; the
    // differences (empty when none), or the reason the sequence could not run. The
    // controls of `keptOnPurpose` are left out after a sequence that ends on a new
    // document or with Save.
    QStringList run(const QStringList& steps, const QStringList& keptOnPurpose = {});

    // The screen now open (the kept one while the steps run).
    QWidget* screen() const { return m_screen; }

    // Opens the screen and runs the steps, leaving it open for a look (screen()); the
    // first fault, or empty. close() closes it.
    QString play(const QStringList& steps);
    void close();

private:
    QWidget* open();
    QString step(const QString& s);
    bool isNew() const;
    bool clickButton(const QStringList& names);

    Fixture& m_f;
    mdiKVT& m_w;
    QString m_command;
    QWidget* m_screen = nullptr;
    QStringList m_told;  // what the step before showed the clerk
    bool m_asNew = false;  // the steps played end on a new document
};

} // namespace velto::test
