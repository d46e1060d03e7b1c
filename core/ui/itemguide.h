#pragma once
// The guide beside a line grid that names the item of the open cell's line: its code
// and its unit ("ITEM : 4006381333931    UOM :  Nos"), on some screens followed by the
// item's name ("    DETAILS: " and the name), or the name alone after its label
// ("ITEM NAME: " and the name).
//
// The guide stands in the room its screen gives it (keepGuideRoom, core/ui/screenbase.h)
// and never asks for more, so it reads what fits there: the code and the unit always
// whole, the name giving way, cut with an ellipsis, where the room is short, and
// dropped with its label where not even its first letters fit. A code is never cut:
// a right-aligned text too wide for its room would lose its start, and a clerk reads
// "31333931" as another item's code. Where even the code and the unit do not fit, they
// stand from the left, so the code reads and the unit's end is what the edge takes.
// The guide's text() is its whole text; shownText() is what it shows in its width now,
// and the whole text is its tooltip while the name gives way.
//
// Every screen's item guide is one of these, so a test finds them all by their class.
#include <QLabel>

namespace velto {

class ItemGuide : public QLabel {
    Q_OBJECT
public:
    // The caption a guide stands with before it names a line's item.
    static QString emptyCaption();
    // "ITEM : code    UOM :  unit", both trimmed.
    static QString itemText(const QString& code, const QString& unit);

    // A guide showing `text` whole (the caption, or nothing).
    explicit ItemGuide(const QString& text, QWidget* parent = nullptr);
    explicit ItemGuide(QWidget* parent = nullptr) : ItemGuide(QString(), parent) {}

    // The line's item: its code and unit.
    void setItem(const QString& code, const QString& unit);
    // The line's item, its code and unit followed by "    DETAILS: " and its name, which
    // gives way.
    void setItemWithName(const QString& code, const QString& unit, const QString& name);
    // A name after its label ("ITEM NAME: "): the label whole, the name giving way.
    void setName(const QString& label, const QString& name);
    // A text shown whole (a caption); a text given through QLabel::setText is taken so too.
    void setWhole(const QString& text);

    // What the guide shows in its width now.
    QString shownText() const;
    // What it shows in a room `width` pixels wide.
    QString fittedText(int width) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    void setParts(const QString& whole, const QString& label, const QString& name);
    int room() const;

    QString m_whole;  // read whole: the code and the unit, or a caption
    QString m_label;  // before the name: "    DETAILS: ", "ITEM NAME: "
    QString m_name;   // gives way
};

} // namespace velto
