#pragma once
// The yearly production plan chart of a machine: 52 weeks of 7 days, each day
// painted in the colour of the item planned on it. A chart is kept per year and
// machine as two clip texts of its 52 x 7 day block (the items painted and the
// colours painted) joined by the layer separator, with its colour legend beside it
// (planchart, itm_legend); nothing else reads them. No widgets.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velto {

class clsProd;

namespace planning {

constexpr int ChartWeeks = 52;
constexpr int ChartDays = 7;
// Between the item layer and the colour layer of planData.
inline const QChar LayerSeparator = QChar(0x017D);

// Week n starts on 1 January + 7 (n - 1) days.
QDate weekStart(int year, int week);
// The headings of the seven day columns: the weekdays of 1 to 7 January, "ddd" in
// English whatever the workstation's language.
QStringList weekdayHeadings(int year);
// "st", "nd", "rd" or "th" after a number (11th, 12th, 13th; 21st, 22nd, 23rd).
QString ordinalSuffix(int n);

// A colour as stored: red + 256 x green + 65536 x blue.
int colourValue(int red, int green, int blue);

// The colour of an item added to the legend: red = 650 r1, green = 350 r2, blue =
// 250 r3 (each rounded, at most 255), drawn again as 250 r1, 1550 r2, 650 r3 while
// it equals a colour taken or the background. random gives numbers in [0, 1).
int drawLegendColour(const std::function<double()>& random, const QList<int>& taken, int background);

// The 52 week rows of 7 cells of one layer.
using ChartLayer = QList<QStringList>;
ChartLayer emptyLayer();
QString layerClip(const ChartLayer& layer);
// nullopt when the text is not 52 rows of 7 cells.
std::optional<ChartLayer> layerFromClip(const QString& clip);

// planData of the two layers, and back; nullopt when it cannot be read whole.
QString joinPlanData(const ChartLayer& items, const ChartLayer& colours);
struct ChartLayers {
    ChartLayer items, colours;
};
std::optional<ChartLayers> splitPlanData(const QString& planData);

// Moving the plans from a week on by whole weeks: the refusal, or an empty text.
QString shiftRefusal(int fromWeek, int weeks, bool down);
// The question asked before a shift.
QString shiftQuestion(int fromWeek, int weeks, bool down);
// Down: weeks empty weeks before fromWeek (plans pushed beyond week 52 are lost).
// Up: the weeks before fromWeek removed (their plans lost), empty weeks at the end.
ChartLayer shiftLayer(const ChartLayer& layer, int fromWeek, int weeks, bool down);

struct LegendEntry {
    int itemId = 0;
    int colour = 0;
    QString code;  // read back from the item master
};
struct StoredChart {
    bool exists = false;
    QString planData;
    QList<LegendEntry> legend;
};
// nullopt after a reported failure.
std::optional<StoredChart> readPlanChart(clsProd& p, int year, int machId);
struct ChartWrite {
    bool ok = false;
    QString error;
    bool reported = false;
};
// The chart and its whole legend replaced together, in one transaction.
// machineShown: the machine as the screen shows it.
ChartWrite savePlanChart(clsProd& p, int year, int machId, const QString& planData, const QList<LegendEntry>& legend,
                         const QString& machineShown = QString());

} // namespace planning
} // namespace velto
