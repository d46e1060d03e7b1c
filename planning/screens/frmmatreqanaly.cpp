/*
 * Shows a requirement matrix with a row for each item, a column for each product, summary columns
 * behind them and a bottom row of build quantities the user can type over. View reads the matrix
 * into m_matrix and paints the grid from it. Typing in the bottom row writes to both the grid and
 * m_matrix.build, and Calculate then works from m_matrix and rewrites only the summary cells.
 * m_built says whether a matrix stands: calculating, filtering, printing and editing depend on it,
 * and changing the mode or clicking a list item drops it, so View has to come first.
 */
#include "planning/screens/frmmatreqanaly.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/flexgridsource.h"
#include "core/ui/keyfilter.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace planning;

namespace {

const QString AssemblyCorner = QStringLiteral("Item\\Assembly--\u203A  \u2021");
const QString ComponentCorner = QStringLiteral("Raw Material\\Component--\u203A  \u2021");
const QColor SummaryBack(224, 224, 224);
const int ColWidth = 90;
const int RowHeight = 22;
// The longest quantity the matrix shows: six whole digits with a sign (stock below
// zero) and a stored quantity's three decimals.
const QString LongestQuantity = QStringLiteral("-123456.789");
// The deficit and the raw material it asks for, given with their unit: above zero, a
// deficit in three decimals and the raw material (the deficit times the weight a
// piece takes, three decimals each) in six, then a unit code as long as the
// measurement master takes (ten characters), in its widest letters.
const QString LongestUnit = QStringLiteral("  WWWWWWWWWW");
const QString LongestDeficitWithUnit = QStringLiteral("123456.789") + LongestUnit;
const QString LongestRawMaterialWithUnit = QStringLiteral("123456.789999") + LongestUnit;

// Read at each call rather than kept, so a message box takes the title the session holds at that
// moment.
QString matTitle() { return session().msgtxt; }

QPushButton* matButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog, Qt lets Enter press an auto-default button; here Enter belongs to the cell
    // editor, which uses it to move to the next product.
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

QRadioButton* matOption(QWidget* parent, const char* name, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

} // namespace

frmMatReqAnaly::frmMatReqAnaly(QWidget* parent) : ScreenBase(QStringLiteral("frmMatReqAnaly"), QString(), parent)
{
    setWindowTitle(QStringLiteral("Material Requirement Analysis"));
    auto* root = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* modes = new QGroupBox(this);
    auto* ml = new QHBoxLayout(modes);
    optAssm = matOption(modes, "optAssm", QStringLiteral("Assembly"));
    optComp = matOption(modes, "optComp", QStringLiteral("Component"));
    ml->addWidget(optAssm);
    ml->addWidget(optComp);
    left->addWidget(modes);
    lstItem = new QListWidget(this);
    lstItem->setObjectName(QStringLiteral("lstItem"));
    lstItem->setMinimumWidth(170);
    left->addWidget(lstItem, 1);
    auto* leftButtons = new QHBoxLayout;
    cmdView = matButton(this, "cmdView", QStringLiteral("&View"));
    cmdCalc = matButton(this, "cmdCalc", QStringLiteral("&Calculate"));
    leftButtons->addWidget(cmdView);
    leftButtons->addWidget(cmdCalc);
    left->addLayout(leftButtons);
    root->addLayout(left);

    auto* right = new QVBoxLayout;
    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setEditable(false);
    right->addWidget(msflex, 1);
    // A child of the table's viewport, so that the cell rectangle placeEditor takes from the grid
    // can serve directly as its geometry.
    txtEdit = new QLineEdit(msflex->table()->viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    // Digits only, with empty text allowed: no sign and no decimal point can be typed into a build
    // quantity.
    txtEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtEdit));
    WholeFigureClick::install(txtEdit);  // the keys stay the validator's digits
    txtEdit->hide();

    auto* bottom = new QHBoxLayout;
    fraShow = new QGroupBox(QStringLiteral("Show"), this);
    fraShow->setObjectName(QStringLiteral("fraShow"));
    auto* sl = new QHBoxLayout(fraShow);
    optAll = matOption(fraShow, "optAll", QStringLiteral("All "));
    optPndgPO = matOption(fraShow, "optPndgPO", QStringLiteral("Pending PO Items"));
    optDeficit = matOption(fraShow, "optDeficit", QStringLiteral("Only Deficit Items"));
    sl->addWidget(optAll);
    sl->addWidget(optPndgPO);
    sl->addWidget(optDeficit);
    bottom->addWidget(fraShow);
    bottom->addStretch();
    cmdPrint = matButton(this, "cmdPrint", QStringLiteral("&Printer"));
    cmdExit = matButton(this, "cmdExit", QStringLiteral("&Close"));
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdExit);
    right->addLayout(bottom);
    root->addLayout(right, 1);
    keepPlaceWhenHidden({fraShow});

    // The options are wired to clicked, which Qt emits for the user's click but not for
    // setChecked. Code can therefore check an option, as onLoad and modeChosen do, without running
    // its handler.
    connect(optAssm, &QRadioButton::clicked, this, [this] { modeChosen(); });
    connect(optComp, &QRadioButton::clicked, this, [this] { modeChosen(); });
    connect(lstItem, &QListWidget::itemClicked, this, [this] {
        fraShow->hide();
        txtEdit->hide();
        cutGrid();
    });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    connect(optAll, &QRadioButton::clicked, this, [this] { showAll(); });
    connect(optPndgPO, &QRadioButton::clicked, this, [this] { showPending(); });
    connect(optDeficit, &QRadioButton::clicked, this, [this] { showDeficit(); });
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int col) { msflex_Click(row, col); });
    // The editor gets its rectangle once, when it is placed. Scrolling takes it off the grid
    // instead of placing it again; nothing is lost, as each edit has already been stored.
    connect(msflex->table()->horizontalScrollBar(), &QScrollBar::valueChanged, txtEdit, &QWidget::hide);
    connect(msflex->table()->verticalScrollBar(), &QScrollBar::valueChanged, txtEdit, &QWidget::hide);
    // textEdited leaves out setText, so placing the editor on a cell does not write that cell's
    // quantity back as if it had been typed.
    connect(txtEdit, &QLineEdit::textEdited, this, [this](const QString& t) { editorChanged(t); });
    txtEdit->installEventFilter(this);
}

// Assembly is also the answer while neither option is checked, as before onLoad has run.
MatrixMode frmMatReqAnaly::mode() const
{
    return optComp->isChecked() ? MatrixMode::Component : MatrixMode::Assembly;
}

// Holds only while a matrix is shown: showMatrix adds the PO Balance row after all item rows, and
// no row may be added behind it.
int frmMatReqAnaly::poRow() const { return msflex->lastRow(); }

void frmMatReqAnaly::onLoad()
{
    // The screen opens on assemblies, whose list (as the screen first fills it)
    // also names assemblies whose bills are all obsolete.
    optAssm->setChecked(true);
    cutGrid();
    fraShow->hide();
    fillList(true);
}

// The list starts with All under id 0, the id cmdView_Click passes on for every product. If the
// read gives no list, All still stands there alone.
void frmMatReqAnaly::fillList(bool obsoleteToo)
{
    lstItem->clear();
    const auto list = productList(prod(), mode(), obsoleteToo);
    auto* all = new QListWidgetItem(QStringLiteral("All"));
    all->setData(Qt::UserRole, 0);
    lstItem->addItem(all);
    for (const MatrixItem& it : list.value_or(QList<MatrixItem>{})) {
        auto* e = new QListWidgetItem(it.code);
        e->setData(Qt::UserRole, it.itemId);
        lstItem->addItem(e);
    }
}

void frmMatReqAnaly::modeChosen()
{
    fraShow->hide();
    optAll->setChecked(true);
    txtEdit->hide();
    cutGrid();
    // Unlike at opening, assemblies whose bills are all obsolete are left out, so going back to
    // Assembly can give a shorter list than the first one.
    fillList(false);
}

// Drops the matrix together with the picture of it, leaving just the hidden id column and the
// corner heading of the current mode. Resetting m_editCol makes editorChanged ignore edits until
// the editor is placed again.
void frmMatReqAnaly::cutGrid()
{
    m_built = false;
    m_matrix = Matrix{};
    m_editCol = -1;
    msflex->clearData();
    msflex->setCols(2);
    msflex->setHeaders({QString(), mode() == MatrixMode::Assembly ? AssemblyCorner : ComponentCorner});
    msflex->setColWidth(0, 0);
    msflex->setColHidden(0, true);
    msflex->setColWidth(1, mode() == MatrixMode::Assembly ? 141 : 210);
    msflex->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    headerBlue(1);
}

void frmMatReqAnaly::headerBlue(int col)
{
    // The header item exists only once headings are set, so callers colour a column after
    // setHeaders; a column without one is passed over.
    if (QTableWidgetItem* h = msflex->table()->horizontalHeaderItem(col))
        h->setForeground(Qt::blue);
}

void frmMatReqAnaly::cmdView_Click()
{
    QListWidgetItem* chosen = lstItem->currentItem();
    // A list can have a current item that is not selected, so both are checked before the item
    // counts as chosen.
    if (!chosen || !chosen->isSelected()) {
        msgInfo(QStringLiteral("Select the Item "), matTitle());
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    txtEdit->hide();
    cutGrid();
    QString why;
    const int id = chosen->text().toUpper() == QLatin1String("ALL") ? 0 : chosen->data(Qt::UserRole).toInt();
    std::optional<Matrix> m = matrixOf(prod(), mode(), id, &why);
    // Restored before the result is tested, so that a failed read does not leave the wait cursor
    // on.
    QGuiApplication::restoreOverrideCursor();
    if (!m)
        return;  // the failed read was shown and logged; the grid stays empty
    m_matrix = *m;
    // For a single product the heading takes the text the user picked from the list. This has to
    // happen before showMatrix, which copies the codes into the headers.
    if (id != 0 && !m_matrix.products.isEmpty())
        m_matrix.products[0].code = chosen->text();
    m_built = true;
    showMatrix();
    fraShow->show();
}

// Lays the grid out as hidden item id, item code, products, then summary. With three products
// these take columns 2 to 4 and the summary starts at column 5. Item rows go in the order of
// m_matrix.rows, which writeSummary and showDeficit rely on to find a row by its index.
void frmMatReqAnaly::showMatrix()
{
    const QStringList summary = summaryHeaders(m_matrix.mode);
    const int products = int(m_matrix.products.size());
    QStringList headers{QString(), mode() == MatrixMode::Assembly ? AssemblyCorner : ComponentCorner};
    for (const MatrixItem& p : m_matrix.products)
        headers << p.code;
    headers << summary;
    msflex->clearData();
    msflex->setCols(int(headers.size()));
    msflex->setHeaders(headers);
    msflex->setColWidth(0, 0);
    msflex->setColHidden(0, true);
    headerBlue(1);
    for (int c = 2; c < headers.size(); ++c) {
        msflex->setColWidth(c, ColWidth);
        msflex->setColHidden(c, false);
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const MatrixRow& r : m_matrix.rows) {
        QStringList cells{QString::number(r.item.itemId), r.item.code};
        // A product with no entry for the item gets a blank cell, which keeps it apart from an
        // entry of zero.
        for (int c = 0; c < m_matrix.products.size(); ++c)
            cells << (r.cells.contains(c) ? r.cells.value(c).toPlainString() : QString());
        msflex->addRow(cells);
    }
    QStringList po{QString(), QStringLiteral("PO Balance")};
    for (const Decimal& b : m_matrix.build)
        po << b.toPlainString();
    const int poRowIndex = msflex->addRow(po);
    msflex->setCellForeColor(poRowIndex, 1, Qt::blue);
    // Needs the rows to be in the grid already. It fills item rows only, so the summary cells of
    // the PO Balance row stay blank.
    writeSummary();
    const int first = 2 + products;
    for (int c = first; c < msflex->Cols(); ++c) {
        headerBlue(c);
        for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
            msflex->setCellBackColor(r, c, SummaryBack);
    }
    const int last = msflex->Cols() - 1;
    msflex->setColWidth(last, 168);
    if (m_matrix.mode == MatrixMode::Assembly)
        msflex->setColWidth(first + 3, 150);
    // A matrix of more products viewed before declared other columns: none is kept.
    QList<int> every;
    for (int c = 0; c < msflex->Cols(); ++c)
        every << c;
    msflex->setColFigures(every, FlexGrid::Figure::None);
    // The products' quantities and the summary's figures read whole, or as the mark
    // when longer still, also those given with their unit ("1.5  KG" cut to "1.…"
    // would read as 1); the raw material's name is text.
    QList<int> figures;
    // Covers the products and the first two summary columns. With three products first is 5, so
    // this takes columns 2 to 6; Assembly mode then adds 7 and 9 and leaves out 8, the raw
    // material's name.
    for (int c = 2; c < first + 2; ++c)
        figures << c;
    if (m_matrix.mode == MatrixMode::Assembly) {
        figures << first + 2 << first + 4;
        msflex->setColFigure(last, LongestRawMaterialWithUnit);
    } else {
        msflex->setColFigure(last, LongestDeficitWithUnit);
    }
    msflex->setColFigures(figures, LongestQuantity);
    paintBuildCells();
    msflex->setRow(msflex->firstDataRow());
    msflex->setCol(2);
}

// Rewrites the summary cells in place, so Calculate can refresh them without rebuilding the grid
// or losing the typed build quantities.
void frmMatReqAnaly::writeSummary()
{
    const int first = 2 + int(m_matrix.products.size());
    for (int i = 0; i < m_matrix.rows.size(); ++i) {
        const QStringList texts = summaryTexts(m_matrix, i);
        for (int k = 0; k < texts.size(); ++k)
            msflex->setTextMatrix(msflex->firstDataRow() + i, first + k, texts[k]);
    }
}

// Gives the build quantities the window's colour, marking them off as the cells that open for
// typing.
void frmMatReqAnaly::paintBuildCells()
{
    const QColor form = palette().color(QPalette::Window);
    for (int c = 0; c < m_matrix.products.size(); ++c)
        msflex->setCellBackColor(poRow(), productCol(c), form);
}

void frmMatReqAnaly::cmdCalc_Click()
{
    // Works on m_matrix, not on the grid's text; the typed quantities are already there, because
    // editorChanged stores them at each edit.
    if (m_built) {
        sumMatrixRequirement(m_matrix);
        calcMatrixDeficit(m_matrix);
        writeSummary();
    }
    if (!m_built) {
        msgInfo(QStringLiteral(" No data to calculate...."), matTitle());
        return;
    }
    paintBuildCells();
}

void frmMatReqAnaly::msflex_Click(int row, int col)
{
    // Only product cells of the PO Balance row open the editor. With three products that means
    // columns 2 to 4; a click on column 5, the first of the summary, hides it like a click
    // anywhere else.
    if (m_built && row == poRow() && col >= 2 && col < productCol(int(m_matrix.products.size()))) {
        placeEditor(col);
        return;
    }
    txtEdit->hide();
}

// The cell is made current before its rectangle is read and the editor shown, because a move that
// scrolls the table would change the rectangle and hide the editor.
void frmMatReqAnaly::placeEditor(int col)
{
    m_editCol = col;
    msflex->setRow(poRow());
    msflex->setCol(col);
    txtEdit->setGeometry(msflex->cellRect(poRow(), col));
    txtEdit->setText(msflex->TextMatrix(poRow(), col));
    txtEdit->show();
    txtEdit->setFocus();
}

void frmMatReqAnaly::editorChanged(const QString& text)
{
    if (m_editCol < 2)
        return;
    msflex->setTextMatrix(poRow(), m_editCol, text);
    // Products start at grid column 2, so an edit in column 4 goes to build[2].
    const int product = m_editCol - 2;
    if (product < m_matrix.build.size()) {
        const Decimal v = parseNumber(text);
        // Text that gives no valid number, such as an emptied cell, is stored as a default
        // Decimal, so no invalid value enters the calculation.
        m_matrix.build[product] = v.isValid() ? v : Decimal();
    }
}

// Moves the editor between products from the keyboard. Left acts only with the cursor at the start
// of the text and Right only at its end, so both still move inside a figure; Enter moves on from
// any position. At the first or last product the key is swallowed and the editor stays where it
// is.
bool frmMatReqAnaly::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtEdit && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int lastProduct = productCol(int(m_matrix.products.size())) - 1;
        if (k->key() == Qt::Key_Left && txtEdit->cursorPosition() == 0) {
            if (m_editCol > 2)
                placeEditor(m_editCol - 1);
            return true;
        }
        if ((k->key() == Qt::Key_Right && txtEdit->cursorPosition() == txtEdit->text().size())
            || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (m_editCol < lastProduct)
                placeEditor(m_editCol + 1);
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

// Undoes both filters at once: the row heights that showDeficit sets and the column widths that
// showPending sets.
void frmMatReqAnaly::showAll()
{
    // isHidden tells whether the Show box itself was hidden, whatever the state of the window
    // around it.
    if (fraShow->isHidden() || !m_built)
        return;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        msflex->setRowHeight(r, RowHeight);
    for (int c = 2; c < msflex->Cols(); ++c)
        msflex->setColWidth(c, ColWidth);
}

// Folds the columns of products whose build quantity is zero to no width. It reads m_matrix.build,
// so quantities typed since View count: a product set to 0 disappears at the next click. Row
// heights are left alone.
void frmMatReqAnaly::showPending()
{
    if (fraShow->isHidden() || !m_built)
        return;
    for (int i = 0; i < m_matrix.products.size(); ++i)
        msflex->setColWidth(productCol(i), m_matrix.build.value(i).isZero() ? 0 : ColWidth);
}

// Folds the rows that rowShort does not report to no height. The PO Balance row is not among
// m_matrix.rows, so it stays in view.
void frmMatReqAnaly::showDeficit()
{
    if (fraShow->isHidden() || !m_built)
        return;
    for (int i = 0; i < m_matrix.rows.size(); ++i)
        msflex->setRowHeight(msflex->firstDataRow() + i, rowShort(m_matrix, i) ? RowHeight : 0);
}

void frmMatReqAnaly::cmdPrint_Click()
{
    if (!m_built) {
        msgWarn(QStringLiteral("No data to Print..."), matTitle());
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor gives the cursor back however the function is left, after the preview and any
    // warning have closed.
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    clsExcelPrint xl;
    // The print takes its content from the grid, so build quantities typed without a new Calculate
    // are printed beside the earlier summary figures.
    xl.print_preview_XL(FlexGridSource(*msflex), optPndgPO->isChecked(), QString(), prod().dbconnection);
    if (!xl.PrintPreview(this))
        msgWarn(QStringLiteral("Printer Error !!!"), matTitle());
}

} // namespace velto
