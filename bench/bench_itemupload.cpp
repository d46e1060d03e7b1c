// The item upload of 5,000 rows from an .xlsx sheet (read, check, insert, as the
// upload screen does it: the sheet read and checked when loaded, checked again and
// inserted in one transaction when saved), beside its two plain parts: reading the
// same sheet alone, and inserting the same rows with one prepared statement in one
// transaction.
// Target: the upload within 2 times the sum of the two parts.
#include "bench/benchfixture.h"
#include "itemsfixture.h"

#include "core/platform/clsprod.h"
#include "core/print/workbookreader.h"
#include "masters/items/itemupload.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>
#include <xlsxwriter.h>

using namespace velto;
using namespace velto::bench;

namespace {

// The shared Env writes a twelve-column workbook into a temporary directory and connects a
// clsProd, whose connection the two writing benchmarks use. The upload goes from the file path to
// a SheetData, to upload rows, to a check and then to the save; the other two benchmarks time the
// reading and the inserting separately. Both writing benchmarks first delete the Item rows left by
// an earlier pass, with the clock paused, so neither depends on which ran before. Any failure ends
// the program through qFatal, because a partial upload would give a meaningless time.
constexpr int Rows = 5000;

// Members are destroyed in reverse order, so prod goes before the temporary directory, which
// deletes the workbook with itself, and before the fixture.
struct Env {
    test::Fixture f;
    QTemporaryDir dir;
    QString path;
    clsProd prod;

    Env()
    {
        test::addItemMasters(f);
        path = dir.filePath(QStringLiteral("items.xlsx"));
        const QByteArray file = QFile::encodeName(path);
        lxw_workbook* wb = workbook_new(file.constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Items");
        const char* head[] = {"Item Code", "Item Description", "Category", "UOM", "Rack No", "ROL",
                              "Rate", "Tariff Sub-Head", "UOM Purchase", "UOM Conversion", "Cycle Time", "Hide"};
        for (int c = 0; c < 12; ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), head[c], nullptr);
        for (int r = 1; r <= Rows; ++r) {
            // The number is padded to five digits: row 1 gives BU-00001 and row 5000 gives
            // BU-05000, so no code repeats.
            const QByteArray code = QStringLiteral("BU-%1").arg(r, 5, 10, QLatin1Char('0')).toUtf8();
            const QByteArray name = QStringLiteral("Bulk part %1").arg(r).toUtf8();
            worksheet_write_string(ws, lxw_row_t(r), 0, code.constData(), nullptr);
            worksheet_write_string(ws, lxw_row_t(r), 1, name.constData(), nullptr);
            worksheet_write_number(ws, lxw_row_t(r), 2, 2, nullptr);
            worksheet_write_string(ws, lxw_row_t(r), 3, "Nos", nullptr);
            worksheet_write_string(ws, lxw_row_t(r), 4, "R1", nullptr);
            // The values vary a little by row: row 57 gets ROL 7 (57 % 50) and rate 13.5 (12.5 +
            // 57 % 7). Each row must pass the upload check, or the upload benchmark stops.
            worksheet_write_number(ws, lxw_row_t(r), 5, r % 50, nullptr);
            worksheet_write_number(ws, lxw_row_t(r), 6, 12.5 + r % 7, nullptr);
            worksheet_write_string(ws, lxw_row_t(r), 7, "7318", nullptr);
            worksheet_write_string(ws, lxw_row_t(r), 8, "Nos", nullptr);
            worksheet_write_number(ws, lxw_row_t(r), 9, 1, nullptr);
            worksheet_write_number(ws, lxw_row_t(r), 10, 0.75, nullptr);
            worksheet_write_number(ws, lxw_row_t(r), 11, 0, nullptr);
        }
        // The library assembles the file on closing and frees wb, so this must come before the
        // first read and wb can't be used afterwards.
        if (workbook_close(wb) != LXW_NO_ERROR)
            qFatal("the benchmark workbook was not written");
        if (!prod.Get_Connection())
            qFatal("no year database");
    }

    void clearUploaded()
    {
        QSqlQuery q(prod.dbconnection);
        // Items up to id 9 stay. The plain inserts start at id 10, so this removes exactly what
        // they added.
        if (!q.exec(QStringLiteral("DELETE FROM Item WHERE ItemId > 9")))
            qFatal("%s", qPrintable(q.lastError().text()));
    }
};

Env& env() { return SharedEnv<Env>::get(); }

// A new reader opens the file on each call, so the upload and the read alone both pay for opening
// it.
SheetData readSheet(const QString& path)
{
    WorkbookReader reader;
    SheetData s;
    if (!reader.open(path) || !reader.readSheet(0, &s))
        qFatal("%s", qPrintable(reader.error()));
    return s;
}

void BM_ItemUpload_Upload(benchmark::State& state)
{
    Env& e = env();
    for (auto _ : state) {
        state.PauseTiming();
        e.clearUploaded();
        state.ResumeTiming();
        const SheetData sheet = readSheet(e.path);
        const QList<items::UploadItemRow> rows = items::itemRowsFromSheet(sheet, uploadRowCount(sheet));
        const items::ItemUploadCheck loaded = items::checkItemUpload(e.prod, rows);
        QString why;
        // The save must report all 5,000 rows. If the first check fails, the save isn't called and
        // the message ends with an empty reason.
        if (!loaded.ok() || items::saveItemUpload(e.prod, rows, &why) != Rows)
            qFatal("upload failed: %s", qPrintable(why));
    }
    state.counters["rows"] = Rows;
}

void BM_ItemUpload_ReadSheetAlone(benchmark::State& state)
{
    Env& e = env();
    for (auto _ : state) {
        const SheetData sheet = readSheet(e.path);
        benchmark::DoNotOptimize(sheet.rowCount());
    }
}

void BM_ItemUpload_PreparedInsertsAlone(benchmark::State& state)
{
    Env& e = env();
    // Read before the loop, so the insert time holds no reading.
    const SheetData sheet = readSheet(e.path);
    for (auto _ : state) {
        state.PauseTiming();
        e.clearUploaded();
        state.ResumeTiming();
        QSqlQuery q(e.prod.dbconnection);
        // Takes SQLite's write lock at the start; the single transaction spares a commit for each
        // row.
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            qFatal("%s", qPrintable(q.lastError().text()));
        QSqlQuery ins(e.prod.dbconnection);
        ins.prepare(QStringLiteral("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, RackNo, ROL, "
                                   "Rate, TariffSubHead, PurchaseUnit, UnitConvert, CycleTime, Hide) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The reader counts rows and columns from 1, the writer from 0. Row 1 holds the headings,
        // so data runs from row 2 to row 5001 and the ids from 10 to 5009.
        for (int r = 2; r <= Rows + 1; ++r) {
            ins.addBindValue(r + 8);
            // Values bind by position, so these calls must keep the column order of the INSERT;
            // after each exec the positions start again at the first.
            ins.addBindValue(sheet.cell(r, 1));
            ins.addBindValue(sheet.cell(r, 2));
            ins.addBindValue(sheet.cell(r, 3).toInt());
            ins.addBindValue(sheet.cell(r, 4));
            ins.addBindValue(sheet.cell(r, 5));
            ins.addBindValue(sheet.cell(r, 6).toDouble());
            ins.addBindValue(sheet.cell(r, 7).toDouble());
            ins.addBindValue(sheet.cell(r, 8));
            ins.addBindValue(sheet.cell(r, 9));
            ins.addBindValue(sheet.cell(r, 10).toDouble());
            ins.addBindValue(sheet.cell(r, 11).toDouble());
            ins.addBindValue(sheet.cell(r, 12).toInt());
            if (!ins.exec())
                qFatal("%s", qPrintable(ins.lastError().text()));
        }
        if (!q.exec(QStringLiteral("COMMIT")))
            qFatal("%s", qPrintable(q.lastError().text()));
    }
}


} // namespace

BENCHMARK(BM_ItemUpload_Upload)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minOf);
BENCHMARK(BM_ItemUpload_ReadSheetAlone)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minOf);
BENCHMARK(BM_ItemUpload_PreparedInsertsAlone)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minOf);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
