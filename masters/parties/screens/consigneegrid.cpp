/*
 * Shows consignees as grid rows and reads them back, with the number in column 0 and the texts in
 * columns 1 to 8. The key rules set in the constructor govern adding and removing rows.
 * consignees() returns unnamed rows as well, so check() has to pass before its result is saved.
 */
#include "masters/parties/screens/consigneegrid.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/ui/prodwidgets.h"

namespace velto {

namespace {
constexpr int NameCol = 1;
constexpr int LastCol = 8;
} // namespace

ConsigneeGrid::ConsigneeGrid(const QString& tip, QWidget* parent) : FlexGrid(parent)
{
    setObjectName(QStringLiteral("msflex"));
    setFormatString(QStringLiteral("SlNo  | Party Name               |  Address  1      |  Address  2        | City      "
                                   "| Country       | Phone/eMail    | TIN         | CE Reg. No. "));
    setFixedRows(1);
    setFixedCols(1);  // the number column is never edited
    setNumberColumn(0);
    setToolTip(tip);
    // Indexed by column, so it needs LastCol + 1 entries; the first is unused because column 0 is
    // not typed.
    const int limits[] = {0, 50, 200, 200, 100, 50, 100, 35, 35};
    for (int c = 1; c <= LastCol; ++c)
        setColMaxLength(c, limits[c]);
    setColEnterMove(NameCol, EnterMove::NextColumnIfFilled);
    setColEnterMove(LastCol, EnterMove::NextRow);

    KeyRules& r = keyRules();
    r.rightNeedsText = true;
    // A row is added below one that has a name; a last row without a name and
    // address goes again on Up.
    r.canAppend = [this](int row) { return !TextMatrix(row, NameCol).trimmed().isEmpty(); };
    // Only the name and the two addresses count: a row holding just a city is still blank.
    r.isBlankRow = [this](int row) {
        for (int c : {1, 2, 3})
            if (!TextMatrix(row, c).trimmed().isEmpty())
                return false;
        return true;
    };
}

void ConsigneeGrid::setConsignees(const QList<Consignee>& rows)
{
    // Clearing first makes a second call replace the rows, not add to them.
    clearData();
    for (const Consignee& c : rows)
        addRow(QStringList{QString::number(c.number)} + c.texts);
}

QList<Consignee> ConsigneeGrid::consignees() const
{
    QList<Consignee> out;
    for (int r = firstDataRow(); r <= lastRow(); ++r) {
        Consignee c;
        c.number = TextMatrix(r, 0).trimmed().toInt();
        // Text i sits in column i + 1, after the number.
        for (int i = 0; i < Consignee::FieldCount; ++i)
            c.texts[i] = TextMatrix(r, i + 1).trimmed();
        out << c;
    }
    return out;
}

bool ConsigneeGrid::check()
{
    // A party without consignees is valid.
    if (!hasDataRows())
        return true;
    if (!msf_check_valid_itm(this, NameCol, QStringLiteral("Party Names"))) {
        openCell(firstDataRow(), NameCol);
        return false;
    }
    // Stops at the first unnamed row.
    for (int r = firstDataRow(); r <= lastRow(); ++r) {
        if (TextMatrix(r, NameCol).trimmed().isEmpty()) {
            msgStop(QStringLiteral("Enter a Valid Party Name..... for the slno. ") + TextMatrix(r, 0), session().msgtxt);
            openCell(r, NameCol);
            return false;
        }
    }
    return true;
}

} // namespace velto
