#pragma once
// The material requirement analysis: a matrix of products (assemblies, or
// components) by what they take (the items of their bills, or raw materials), a
// build quantity under each product proposed from the open customer orders, and per
// row the requirement, the stock over all stores, the deficit and the raw material
// the deficit takes. View reads everything once (matrixOf); Calculate runs the two
// computations again on the matrix as it stands. Reads only; no widgets.
#include "core/platform/decimal.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace velto {

class clsProd;

namespace planning {

enum class MatrixMode { Assembly, Component };

struct MatrixItem {
    int itemId = 0;
    QString code;
};

struct MatrixRow {
    MatrixItem item;
    QMap<int, Decimal> cells;  // by product index: only where the product takes the row's item
    std::optional<Decimal> req;           // written only when above 0
    Decimal stock;
    std::optional<Decimal> deficit;
    // Assembly mode: the component's raw material (category 2 rows only), its
    // weight per piece to three places (0 when none) and the unit the raw-material
    // requirement is given in. Component mode: the row's own unit.
    QString rmCode;
    Decimal rmPerUnit;
    std::optional<Decimal> rmReq;
    QString unit;
};

struct Matrix {
    MatrixMode mode = MatrixMode::Assembly;
    QList<MatrixItem> products;
    QList<Decimal> build;  // build quantity per product, as typed (whole numbers)
    QList<MatrixRow> rows;
};

// The matrix of every product ("All", productId 0) or of one, with the build
// quantities proposed from the open order balances, the stock and raw-material
// details read, and the requirement and deficit computed. nullopt after a failed
// read: *error tells which (the caller shows and logs it).
std::optional<Matrix> matrixOf(clsProd& p, MatrixMode mode, int productId, QString* error);

// Requirement per row: the sum over the products of cell x build quantity (rounded
// half to even to a whole number); kept only when above 0.
void sumMatrixRequirement(Matrix& m);
// Deficit (requirement above stock) and, in assembly mode, the raw material the
// deficit takes. Cells that no longer qualify are cleared.
void calcMatrixDeficit(Matrix& m);

// The texts of the summary columns of a row, left to right: assembly mode "Req. Qty",
// "Stock", "Deficit Qty", "Raw Material Name", "RM Qty / Unit", "Req. RM Qty";
// component mode "RM Req. Qty", "RM Stock ", "RM Deficit".
QStringList summaryHeaders(MatrixMode mode);
QStringList summaryTexts(const Matrix& m, int row);
// "Only Deficit Items": whether a row shows (it has a deficit).
bool rowShort(const Matrix& m, int row);

// The lists of the screen: products of the mode by code, (id, code).
// obsoleteToo: assemblies whose every bill row is obsolete are listed as well.
std::optional<QList<MatrixItem>> productList(clsProd& p, MatrixMode mode, bool obsoleteToo);

} // namespace planning
} // namespace velto
