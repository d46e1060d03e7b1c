#pragma once
// Captions over runs of a grid's columns ("Items Received" over the IN columns, say),
// kept above their columns as the columns are resized or the grid scrolls sideways.
// The strip goes into the layout directly above the grid.
#include <QList>
#include <QWidget>

class QLabel;

namespace velto {

class FlexGrid;

class GridCaptions : public QWidget {
    Q_OBJECT
public:
    explicit GridCaptions(FlexGrid* grid, QWidget* parent = nullptr);
    // A caption over columns first..last; the label is named for tests and styles.
    QLabel* addSpan(const QString& text, int first, int last, const char* name = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Span {
        QLabel* label;
        int first;
        int last;
    };
    void place();
    FlexGrid* m_grid;
    QList<Span> m_spans;
};

// The grid's own title ("Items Details"), bold, on a line of its own directly above
// the grid (and above any captions strip inserted after it).
QLabel* addGridTitle(FlexGrid* grid, const QString& text);

} // namespace velto
