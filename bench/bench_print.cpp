// Grid prints of a large grid (5,000 rows, 12 columns): copying it into the print
// model, and into the model and on to an .xlsx file, beside libxlsxwriter writing
// the same cells directly. The .xlsx path should stay within twice the direct one.
#include "bench/benchfixture.h"
#include "core/ui/clsexcelprint.h"
#include "core/print/xlsxexport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

using namespace velto;

namespace {

// Rows counts the data rows only; bigGrid puts a heading row above them, so the grid has 5,001
// rows and 60,012 cells.
constexpr int Rows = 5000, Cols = 12;

// The grid is built once, on the first call, and handed out by reference. The benchmarks fetch it
// before their loops, so building it is not timed.
const TableGrid& bigGrid() {
    static const TableGrid grid = [] {
        TableGrid g;
        QStringList head;
        for (int c = 0; c < Cols; ++c) head << QStringLiteral("Column %1").arg(c + 1);
        g.addRow(head);
        for (int r = 1; r <= Rows; ++r) {
            QStringList row;
            for (int c = 0; c < Cols; ++c) {
                switch (c % 4) {
                case 0: row << QStringLiteral("ITEM-%1").arg(r * 13 + c); break;
                case 1: row << QString::number(r * 1.25 + c, 'f', 2); break;
                case 2: row << QStringLiteral("Description of line %1").arg(r); break;
                default: row << QString::number(r + c); break;
                }
            }
            g.addRow(row);
        }
        return g;
    }();
    return grid;
}

QString tempFile(const char* name) {
    // The directory must outlive the call, since QTemporaryDir deletes itself and its files when
    // destroyed; being static, it stays until the program ends.
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void BM_GridToModel(benchmark::State& state) {
    const TableGrid& g = bigGrid();
    for (auto _ : state) {
        print::Workbook wb;
        fillGridWorkbook(wb, g, true, QStringLiteral("Stock Position"), QStringLiteral("ACME\r\nBengaluru"));
        benchmark::DoNotOptimize(wb.activeSheet().cellCount());
    }
}

void BM_GridToXlsx(benchmark::State& state) {
    const TableGrid& g = bigGrid();
    const QString path = tempFile("model.xlsx");
    for (auto _ : state) {
        print::Workbook wb;
        fillGridWorkbook(wb, g, true, QStringLiteral("Stock Position"), QStringLiteral("ACME\r\nBengaluru"));
        if (!print::saveXlsx(wb, path)) state.SkipWithError("saveXlsx failed");
    }
}

void BM_DirectXlsx(benchmark::State& state) {
    const TableGrid& g = bigGrid();
    // The library takes a plain char path, so the encoded bytes are held here for as long as the
    // loop uses them.
    const QByteArray path = QFile::encodeName(tempFile("direct.xlsx"));
    for (auto _ : state) {
        lxw_workbook* wb = workbook_new(path.constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
        lxw_format* bold = workbook_add_format(wb);
        format_set_bold(bold);
        for (int r = 0; r < g.rows(); ++r) {
            for (int c = 0; c < g.cols(); ++c) {
                const QString t = g.text(r, c);
                bool ok = false;
                const double v = t.toDouble(&ok);
                // Row 0 goes out as bold text whatever it holds. Below it a cell is a number only
                // when its whole text parses as one: "2.25" does, "ITEM-13" does not.
                if (ok && r > 0) worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v, nullptr);
                else worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), t.toUtf8().constData(), r == 0 ? bold : nullptr);
            }
        }
        worksheet_freeze_panes(ws, 1, 0);
        worksheet_autofilter(ws, 0, 0, 0, Cols - 1);
        worksheet_set_landscape(ws);
        // Closing writes the file and frees the workbook with its sheet and format, so it belongs
        // in the timed part and wb cannot be used after it.
        if (workbook_close(wb) != LXW_NO_ERROR) state.SkipWithError("workbook_close failed");
    }
}

} // namespace

BENCHMARK(BM_GridToModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridToXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectXlsx)->Unit(benchmark::kMillisecond);

// Fonts measure the fitted column widths.
int main(int argc, char** argv) { return velto::bench::runBenchmarks<QGuiApplication>(argc, argv); }
