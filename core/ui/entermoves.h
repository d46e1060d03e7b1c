#pragma once
// Enter moves of a screen's boxes: Enter (or Return) in a control moves the focus
// to the control its rule gives, and does nothing more there (no line added, no
// entry taken by an editable list, no default button pressed). A rule that gives
// nothing keeps the focus where it is.
#include <QHash>
#include <QObject>
#include <functional>
#include <initializer_list>

class QWidget;

namespace velto {

class EnterMoves : public QObject {
    Q_OBJECT
public:
    explicit EnterMoves(QObject* parent) : QObject(parent) {}

    void add(QWidget* from, std::function<QWidget*()> next);
    // A fixed move.
    void add(QWidget* from, QWidget* to);

    // The first of the controls that is enabled now (Save, else Modify); null if none.
    static QWidget* firstEnabled(std::initializer_list<QWidget*> controls);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QHash<QObject*, std::function<QWidget*()>> m_moves;
};

} // namespace velto
