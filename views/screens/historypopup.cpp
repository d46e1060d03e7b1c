/*
 * Shows stacked sections of records in one read-only grid inside a modal dialog, and turns that
 * grid into a printable workbook. A derived popup sets the status, clears the grid and appends
 * sections; every section notes the grid row numbers of its title and heading. Those notes are the
 * state shared with printing, which uses them to merge the titles again on the sheet, so they are
 * valid only as long as the grid's rows are. Closing the dialog runs through done, where the
 * popup's connection is given up.
 */
#include "views/screens/historypopup.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/flexgridsource.h"
#include "core/ui/windowplace.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace velto {

namespace {
// Shared by title and heading rows; paintRow pairs it with white text, so a lighter colour here
// would make both hard to read.
const QColor TitleBack(0, 64, 0);
// 15 twips to a pixel.
int px(int twips) { return twips / 15; }

// The grid as the print reads it: a section title stands in its first cell only
// (the print merges it over its columns), so the columns are fitted to their
// values and headings, not to the titles.
class TitledGrid : public FlexGridSource {
public:
    // Takes only the row of each pair. The last merged column is not needed, because text() blanks
    // everything right of column 0.
    TitledGrid(const FlexGrid& grid, const QList<QPair<int, int>>& titles) : FlexGridSource(grid)
    {
        for (const auto& t : titles)
            m_titles.insert(t.first);
    }
    // For a title over six columns, column 0 returns the title and columns 1 to 5 return an empty
    // string. Heading rows are not in the set and pass through whole.
    QString text(int row, int col) const override
    {
        return col > 0 && m_titles.contains(row) ? QString() : FlexGridSource::text(row, col);
    }

private:
    // Grid rows of the titles; a set because text() looks a row up for each cell right of the
    // first column.
    QSet<int> m_titles;
};
} // namespace

// cols is used twice, for the grid's width and, as m_cols, for the cells paintRow colours, so the
// two must stay equal.
HistoryPopup::HistoryPopup(const char* objectName, int cols, QWidget* parent) : QDialog(parent), m_cols(cols)
{
    setObjectName(QLatin1String(objectName));
    auto* root = new QVBoxLayout(this);
    lblTopic = new QLabel(QStringLiteral(" Topic :"), this);
    lblTopic->setObjectName(QStringLiteral("lblTopic"));
    QFont big = lblTopic->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    lblTopic->setFont(big);
    root->addWidget(lblTopic);

    auto* top = new QHBoxLayout;
    // Kept as a member so that a derived popup can add its own labels through labels(). Rows 0 and
    // 1 are taken here, across four columns.
    m_labels = new QGridLayout;
    lblFromToWhom = new QLabel(this);
    lblFromToWhom->setObjectName(QStringLiteral("lblFromToWhom"));
    lblPO = new QLabel(this);
    lblPO->setObjectName(QStringLiteral("lblPO"));
    m_labels->addWidget(lblFromToWhom, 0, 0, 1, 4);
    m_labels->addWidget(lblPO, 1, 0, 1, 4);
    top->addLayout(m_labels, 1);

    auto* status = new QGroupBox(QStringLiteral("Status"), this);
    auto* sl = new QGridLayout(status);
    const auto option = [status](const char* name, const QString& caption) {
        auto* o = new QRadioButton(caption, status);
        o->setObjectName(QLatin1String(name));
        // Display only: the user cannot change what the history reads.
        o->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Ignoring the mouse does not stop the keyboard: without this, Tab and the space bar could
        // still reach an option and change it.
        o->setFocusPolicy(Qt::NoFocus);
        // setStatus chooses one, or none when the status could not be read.
        o->setAutoExclusive(false);
        return o;
    };
    optNoTrans = option("optNoTrans", QStringLiteral("No Transactions"));
    optContinue = option("optContinue", QStringLiteral("Continuing"));
    optCancel = option("optCancel", QStringLiteral("Cancelled"));
    optFinish = option("optFinish", QStringLiteral("Finished"));
    sl->addWidget(optNoTrans, 0, 0);
    sl->addWidget(optContinue, 0, 1);
    sl->addWidget(optCancel, 1, 0);
    sl->addWidget(optFinish, 1, 1);
    top->addWidget(status);
    root->addLayout(top);

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setFixedRows(1);
    msflex->setFixedCols(0);
    msflex->setCols(cols);
    msflex->setHeaders(QStringList());
    // 100 twips become 6 pixels by integer division, so the fixed row is a thin strip. The
    // headings the user reads are ordinary rows added by addSection.
    msflex->setRowHeight(0, px(100));
    msflex->setColWidth(0, px(400));
    root->addWidget(msflex, 1);

    auto* buttons = new QHBoxLayout;
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // QDialog makes its push buttons auto-default, so Enter pressed anywhere in the popup could
    // otherwise start a print or close it.
    for (QPushButton* b : {cmdPrint, cmdExit})
        b->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    root->addLayout(buttons);
    // reject() ends in the virtual done(), as Esc does, so the connection is released by this path
    // too.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 520);
}

// Visits all four options on every call, because with auto-exclusive off nothing else unmarks the
// earlier one. Unknown leaves chosen null, which matches no option, so all four end up plain.
void HistoryPopup::setStatus(views::HistoryStatus status)
{
    const QList<QRadioButton*> all{optNoTrans, optContinue, optCancel, optFinish};
    QRadioButton* chosen = nullptr;
    switch (status) {
    case views::HistoryStatus::NoTransactions: chosen = optNoTrans; break;
    case views::HistoryStatus::Continuing: chosen = optContinue; break;
    case views::HistoryStatus::Cancelled: chosen = optCancel; break;
    case views::HistoryStatus::Finished: chosen = optFinish; break;
    case views::HistoryStatus::Unknown: break;
    }
    for (QRadioButton* o : all) {
        const bool on = o == chosen;
        o->setChecked(on);
        QFont f = o->font();
        f.setBold(on);
        o->setFont(f);
        QPalette p = o->palette();
        // The plain colour is taken from the application's palette, not from the option's own,
        // which may still hold the blue of an earlier call.
        p.setColor(QPalette::WindowText, on ? QColor(Qt::blue) : QApplication::palette().color(QPalette::WindowText));
        o->setPalette(p);
    }
}

// The row lists must go together with the rows. A pair left behind would make a later print blank
// and merge whatever record then stands in that row.
void HistoryPopup::clearGrid()
{
    msflex->clearData();
    m_titleRows.clear();
    m_merged.clear();
}

// Colours the full grid width, also right of a title that spans fewer columns.
void HistoryPopup::paintRow(int row)
{
    for (int c = 0; c < m_cols; ++c) {
        msflex->setCellBackColor(row, c, TitleBack);
        msflex->setCellForeColor(row, c, Qt::white);
    }
}

// Appends the title, then the headings, then the records, below what the grid already holds. A
// section without records still shows its two painted rows.
void HistoryPopup::addSection(const views::HistorySection& s)
{
    // The title fills the columns it spans, which the grid shows as one cell.
    QStringList title;
    for (int c = 0; c < s.titleCols; ++c)
        title << s.title;
    const int t = msflex->addRow(title);
    // Set for the title row alone; heading and record rows are not marked, so equal neighbouring
    // values there are not meant to join.
    msflex->setRowMergeable(t, true);
    paintRow(t);
    const int h = msflex->addRow(s.headings);
    paintRow(h);
    m_titleRows << t << h;
    // Stores the zero-based last column: a title over 6 columns gives 5. A span of one or none
    // gives 0 or -1, which printGrid skips.
    m_merged << qMakePair(t, s.titleCols - 1);
    for (const QStringList& r : s.rows)
        msflex->addRow(r);
    msflex->refreshMerges();
}

void HistoryPopup::printGrid(int insert, const std::function<void(print::Sheet&)>& fill)
{
    const QString title = session().msgtxt;
    // The strip, one title and one heading make 3 rows, so a single section without records counts
    // as no data. Two such sections make 5 rows and are printed.
    if (msflex->Rows() <= 3) {
        msgWarn(QStringLiteral("No data to Print..."), title);
        return;
    }
    // Override cursors stack, so each way out from here must restore exactly once, and before a
    // message box or the preview opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clsExcelPrint xl;
    try {
        xl.print_preview_XL(TitledGrid(*msflex, m_merged), true, QString(), m_prod.dbconnection);
        // Sheet rows and columns count from 1. A title in grid row 1 with last column 5 is merged
        // over row 2, columns 1 to 6.
        print::Sheet& s = xl.ActiveSheet();
        // Grid row r is sheet row r + 1.
        for (const auto& [row, last] : std::as_const(m_merged))
            if (last > 0)
                s.merge(print::Range{row + 1, 1, row + 1, last + 1});
        // Must follow the merges, whose row numbers are those of the sheet before the shift.
        // Inserting first would put each merge `insert` rows too high.
        s.insertRows(1, insert);
        fill(s);
    } catch (const print::PrintError& e) {
        QApplication::restoreOverrideCursor();
        // The detailed cause goes to the failure report, while the user gets only the general
        // printer message.
        m_prod.reportFailure(QStringLiteral("History print: ") + e.message());
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, title);
        return;
    }
    QApplication::restoreOverrideCursor();
    if (!xl.PrintPreview(this))
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, title);
}

// The common end of accept, reject and the window's close button, which makes it the one place to
// leave the connection.
void HistoryPopup::done(int result)
{
    m_prod.Leave_Connection();
    QDialog::done(result);
}

// The offsets come to 130 and 30 pixels. Without a caller the popup is not placed but still opens.
// exec() blocks, so the caller goes on only after the popup is closed.
void HistoryPopup::showOverCaller(QWidget* caller)
{
    // 1950 and 450 twips from the main window's corner, as the popups of the
    // document screens are placed.
    if (caller)
        placeAt(this, caller->window(), QPoint(px(1950), px(450)));
    exec();
}

} // namespace velto
