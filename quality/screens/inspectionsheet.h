#pragma once
// The measurement sheet of the inspection screens, on a FlexGrid: 15 columns
// (serial, description, dimension, two tolerances, ten samples), the marks of the
// values out of tolerance (red, underlined), the keys, the stored grid and the
// item's template.
//
// Two ways of typing: straight into the cell (Typing::Direct: every key goes
// through the grid's key hook, which appends, removes the last character or
// empties the cell; the first character typed into a cell just reached, its text
// shown wholly selected, takes the place of that text), or through the grid's floating editor (Typing::Editor: the
// editor edits as a one-line box and the hook only moves). The limits and the
// characters a cell takes are settings, so each screen's rules are a
// configuration of this one sheet.
#include "quality/inspectref.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QKeyEvent;

namespace velto {

class FlexGrid;

namespace quality {

struct SheetConfig {
    enum class Typing { Direct, Editor };
    enum class Chars { Any, SignedDecimal };  // SignedDecimal: digits, one ".", a sign only first (columns 2 to 14)
    Typing typing = Typing::Direct;
    int descLimit = 20;
    int cellLimit = 6;
    Chars chars = Chars::Any;
};

inline const QString DimensionFirstText = QStringLiteral("You must fill Atleast 'Dimension' column to goahead");
inline const QString DimensionFirstEnterText = QStringLiteral("You must fill Atleast 'Dimension' column to goahead!!!");
inline const QString DeleteLastRowText = QStringLiteral("Are You Sure to Delete the LastRow in the Matrix ? ");

class InspectionSheet : public QObject {
    Q_OBJECT
public:
    // title: the title of the sheet's messages (the screen's msgtxt).
    InspectionSheet(FlexGrid* grid, const SheetConfig& config, std::function<QString()> title, QObject* parent = nullptr);

    FlexGrid* grid() const { return m_grid; }
    const SheetConfig& config() const { return m_config; }
    void setHeadings(const QStringList& headings);

    // A fresh sheet: one measurement row numbered "1".
    void reset();
    // The stored form: the clip text of rows 1 to the last, columns 0 to 14, and the
    // row count with the heading row.
    QString insData() const;
    int totRows() const;
    // Shows a stored grid and works its marks out (markAll).
    void restore(int totRows, const QString& insData);

    // The test of one cell (the cell being left).
    void markCell(int row, int col);
    // The test of a shown grid: rows with a numeric dimension, non-empty samples.
    void markAll();
    bool isMarked(int row, int col) const;
    void setMarked(int row, int col, bool marked);

    // The template fill: the template's rows and first five columns (or one row
    // numbered "1"); the samples of the remaining rows are kept and their marks
    // worked out again. selectBlock: the written block is left selected and the
    // current cell stays (the common report); otherwise the first sample of row 1
    // becomes current.
    void fillTemplate(const InspectTemplate& t, bool selectBlock);

    // The first measurement row whose dimension is blank, -1 when none.
    int firstBlankDimensionRow() const;
    // "Delete Last Row": asks, then removes the last row (nothing with one row).
    bool deleteLastRow();

    QList<QStringList> rows() const;
    QList<QList<bool>> marks() const;

    // Opens the editor on a cell (the common report places it after each key).
    void placeAt(int row, int col);

    // Columns 0 to n-1 stay in view while the samples scroll, and those past the
    // serial take no typing (n = 1: only the serial, as the sheet starts).
    void lockFirstColumns(int n);
    // A blank last row goes away whenever the cursor moves onto the row above it, by
    // the mouse or by any key (Up, Left wrapping out of its first cell), so Save
    // never meets a row the user has left behind (a sheet with one row keeps it).
    void dropBlankLastRowOnMove();

private:
    void dropBlankLastRowBelow(int row);
    bool key(QKeyEvent* e, int row, int col);
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool typeDirect(QKeyEvent* e, int row, int col);
    bool accepts(int col, const QString& current, QChar c) const;
    bool lastRowHasDimension() const;
    void appendRow();
    void moveRight(int row, int col, const QString& refusal);
    void moveDown(int row, int col);
    void moveUp(int row, int col);
    void moveLeft(int row, int col);
    void applyLimits();

    FlexGrid* m_grid;
    SheetConfig m_config;
    std::function<QString()> m_title;
    int m_lockedCols = 1;
    bool m_dropBlankLastRow = false;
};

} // namespace quality
} // namespace velto
