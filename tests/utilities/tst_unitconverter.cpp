// The converter's tables and conversions: unit lists, factors checked against
// the units' standard definitions (a typo in a factor shows), the decimals kept
// as the converter has always stored them, temperatures, and reading the input.
#include "utilities/desknumbers.h"
#include "utilities/unitconverter.h"

#include <QTest>
#include <cmath>

using namespace velto::utilities;

namespace convtest {

// Sizes in SI units: metres for the lengths, kilograms for the pound, m/s² for gravity. The
// expected factors are worked out from these, independently of the converter's tables.
const double Ft = 0.3048, In = 0.0254, Yd = 0.9144, Mi = 1609.344, Lb = 0.45359237, G0 = 9.80665;
// Pound-force in newtons, then volumes in cubic metres. A US gallon has 128 fluid ounces and a UK
// gallon 160, so the two ounces differ and must not be swapped.
const double Lbf = Lb * G0, GalUS = 3.785411784e-3, GalUK = 4.54609e-3, FlOz = GalUS / 128, FlOzUK = GalUK / 160;
// Btu and Cal are in joules. Year is 365 days in seconds, 31,536,000, without a leap-day share,
// because the converter's "Year" is 365 days too.
const double Btu = 1055.05585262, Cal = 4.1868, Year = 365 * 86400.0, Pi = 3.14159265358979323846;

// Gives the unit's position in its list, which is how convert() addresses units, or -1 when the
// name is not there. Names must match to the letter, including double blanks and signs such as µ
// and ².
int row(const QString& quantity, const QString& unit) { return UnitConverter::unitNames(quantity).indexOf(unit); }
// A factor says how many of this unit make one of the quantity's first unit. Distance starts with
// the centimetre, so the metre has 0.01. Dividing by the source factor and multiplying by the
// target factor converts: 2 m is 2 / 0.01 * 1 = 200 cm.
double factor(const QString& quantity, const QString& unit)
{
    const int r = row(quantity, unit);
    // NaN makes a misspelt unit fail its test, since it compares as neither within tolerance nor
    // equal to a number. Otherwise the name's position also indexes units, so both lists must keep
    // the same order.
    return r < 0 ? std::nan("") : UnitConverter::quantity(quantity)->units[r].factor;
}

} // namespace convtest

using namespace convtest;

// The tests share no state and can run in any order, as UnitConverter is used only through static
// calls. Unit names act as keys throughout, so renaming one in the tables means changing it here
// in the same way.
class tst_UnitConverter : public QObject {
    Q_OBJECT
private slots:
    // One row for each of the 20 quantities. The first unit matters most, because the other
    // factors of its quantity are relative to it: another first unit would change them all.
    void unitLists_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("accl") << "Acceleration" << "optAccl" << 6 << "centimeter/sec² (cm/s²)" << "millimeter/sec² (mm/s²)";
        QTest::newRow("angl") << "Angle" << "optAngl" << 6 << "degree (°)" << "second (\")";
        QTest::newRow("area") << "Area" << "OptArea" << 10 << "acre" << "yard²";
        QTest::newRow("comp") << "Computer" << "optComp" << 13 << "bit" << "zettabyte";
        QTest::newRow("conc") << "Concentration" << "optConc" << 13 << "kilomole/meter³ (kmol/m³)" << "One elementary entity/meter³";
        QTest::newRow("dens") << "Density" << "optDens" << 8 << "gram/centimeter³" << "ton/yard³";
        QTest::newRow("dist") << "Distance" << "optDist" << 17 << "centimeter (cm)" << "yard (yd)";
        QTest::newRow("ener") << "Energy" << "optEner" << 29 << "attojoule" << "watt-second";
        QTest::newRow("flow") << "Flow" << "optFlow" << 34 << "centimeter³/hour" << "yard³/second";
        QTest::newRow("forc") << "Force" << "optForc" << 8 << "dyne" << "pound force (lbf)";
        QTest::newRow("ligh") << "Light" << "optLigh" << 4 << "flame" << "meter-candles";
        QTest::newRow("mass") << "Mass" << "optMass" << 16 << "carat" << "tonne (metric ton) (t)";
        QTest::newRow("powe") << "Power" << "optPowe" << 10 << "BTU/hour" << "watt";
        QTest::newRow("pres") << "Pressure" << "optPres" << 18 << "atmosphere" << "torr";
        QTest::newRow("spee") << "Speed" << "optSpee" << 18 << "C" << "mile/second";
        QTest::newRow("temp") << "Temperature" << "optTemp" << 4 << "Celcius" << "Rankine";
        QTest::newRow("time") << "Time" << "optTime" << 14 << "Century" << "Year";
        QTest::newRow("torq") << "Torque" << "optTorq" << 13 << "dyne centimeter (dyn.cm)" << "pound-force inch (lbf.in)";
        QTest::newRow("volu") << "Volume" << "optVolu" << 20 << "cubic centimeter (CC)" << "teaspoon";
        QTest::newRow("vold") << "Volume-Dry" << "optVolD" << 6 << "barrel" << "quart";
    }
    void unitLists()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, option);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const ConversionQuantity* q = UnitConverter::quantity(quantity);
        // Stops the test on an unknown quantity before the pointer is used.
        QVERIFY(q);
        QCOMPARE(q->option, option);
        const QStringList names = UnitConverter::unitNames(quantity);
        QCOMPARE(names.size(), count);
        QCOMPARE(names.first(), first);
        QCOMPARE(names.last(), last);
        // A set drops duplicates, so equal sizes prove that the names are unique. With a repeated
        // name, row() would find only the first of the two.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), count);
        // The first unit measures itself, hence 1. Temperature is left out because its scales also
        // differ in their zero points, which a factor alone cannot express.
        if (quantity != UnitConverter::temperatureCaption())
            QCOMPARE(q->units.first().factor, 1.0);
    }

    void listsInOrder()
    {
        QCOMPARE(UnitConverter::quantities().size(), 20);
        // The whole order is fixed here because units are addressed by position: a unit inserted
        // in the middle shifts the rows after it.
        QCOMPARE(UnitConverter::unitNames("Time"),
                 (QStringList{"Century", "Day", "Decade", "Fortnight", "Hour", "Leap Year", "Millennium", "MilliSecond",
                              "Minute (')", "Month (30 day)", "NanoSecond", "Second (\")", "Week", "Year"}));
        // Rows 8 and 9, counted from 0. The two blanks before "(UK)" are part of the name.
        QCOMPARE(UnitConverter::unitNames("Volume").mid(8, 2), (QStringList{"gallon", "gallon  (UK)"}));
        QCOMPARE(row("Distance", "micrometer (µm)"), 9);
        QCOMPARE(row("Concentration", "micromole/centimeter³ (µmol/cm³)"), 1);
        // An unknown quantity gives a null pointer, and convert() answers it with an empty string
        // rather than "0".
        QVERIFY(!UnitConverter::quantity("CUSTOM"));
        QVERIFY(UnitConverter::convert("CUSTOM", 0, 0, "5").isEmpty());
    }

    // Factors the converter derives: one of the first unit in this unit, from the
    // two units' sizes in SI; six significant digits must agree.
    void standardFactors_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("firstSize");
        QTest::addColumn<double>("unitSize");
        // The third argument is the size of the quantity's first unit, the fourth that of the
        // tested unit. Only their ratio is used, so any common measure will do, but both must be
        // in the same one.
        auto add = [](const char* q, const char* u, double a, double b) { QTest::addRow("%s %s", q, u) << q << u << a << b; };
        // The first unit is cm/s², 0.01 m/s². A mile per hour each second is 1609.344 / 3600 =
        // 0.44704 m/s², so the factor is about 0.0223694.
        add("Acceleration", "mile/hour second (mi/(h.s))", 0.01, Mi / 3600);
        // Pi cancels out: (Pi / 180) / (Pi / 200) = 200 / 180, or 1.1111 grads to a degree. The
        // next row measures in degrees instead, which gives 3600.
        add("Angle", "grad (g)", Pi / 180, Pi / 200);
        add("Angle", "second (\")", 1, 1.0 / 3600);
        add("Area", "foot²", 4046.8564224, Ft * Ft);
        add("Area", "kilometer² (km²)", 4046.8564224, 1e6);
        add("Area", "yard²", 4046.8564224, Yd * Yd);
        // The first unit is the bit, so bytes need the 8 as well as the power of 1024; the megabit
        // below has no 8.
        add("Computer", "exabyte", 1, 8 * std::pow(1024.0, 6));
        add("Computer", "megabit", 1, 1024.0 * 1024);
        add("Computer", "zettabyte", 1, 8 * std::pow(1024.0, 7));
        // Measured in mol/L, where the first unit, kmol/m³, is 1. Both concentrations here are a
        // millionth of it, so both factors are 1,000,000.
        add("Concentration", "micromole/liter (µmol/L)", 1, 1e-6);
        add("Concentration", "millimole/meter³ (mmol/m³)", 1, 1e-6);
        add("Density", "pound/inch³", 1000, Lb / (In * In * In));
        // The ton here is the short one of 2000 pounds, as in "ton/inch²" below.
        add("Density", "ton/yard³", 1000, 2000 * Lb / (Yd * Yd * Yd));
        add("Distance", "furlong", 0.01, 201.168);
        add("Distance", "nautical mile (M)", 0.01, 1852);
        add("Distance", "mile (mi)", 0.01, Mi);
        // Energy is relative to the attojoule, 1e-18 J, which makes these factors very small. One
        // horsepower-hour is about 745.7 W for 3600 s.
        add("Energy", "horsepower-hour", 1e-18, 745.69987158227 * 3600);
        // The 1e-5 joins gram to kilogram (1e-3) and centimetre to metre (1e-2). The torque row
        // for gf.cm uses it the same way.
        add("Energy", "gram force-centimeter", 1e-18, G0 * 1e-5);
        add("Energy", "ounce force-inch", 1e-18, Lbf / 16 * In);
        // A poundal is the force Lb * Ft, without gravity; the second Ft is the distance.
        add("Energy", "poundal foot", 1e-18, Lb * Ft * Ft);
        add("Energy", "kilocalorie", 1e-18, Cal * 1000);
        // Flows are in m³/s, and the first unit, cm³/hour, is 1e-6 / 3600. Each unit's volume is
        // divided by the seconds in its own period: 86400, 3600, 60 or 1.
        add("Flow", "gallon(UK)/day", 1e-6 / 3600, GalUK / 86400);
        add("Flow", "ounce (UK)/second", 1e-6 / 3600, FlOzUK);
        add("Flow", "ounce/minute", 1e-6 / 3600, FlOz / 60);
        add("Flow", "yard³/hour", 1e-6 / 3600, Yd * Yd * Yd / 3600);
        add("Flow", "foot³/second", 1e-6 / 3600, Ft * Ft * Ft);
        add("Force", "ounce-force (ozf)", 1e-5, Lbf / 16);
        add("Force", "kilogram force", 1e-5, G0);
        add("Mass", "ounce (troy) (ozt)", 2e-4, 0.0311034768);
        add("Mass", "pennyweight", 2e-4, 0.00155517384);
        add("Mass", "stone", 2e-4, 14 * Lb);
        add("Power", "BTU/second", Btu / 3600, Btu);
        add("Power", "pound-feet/minute", Btu / 3600, Lbf * Ft / 60);
        // A square centimetre is 1e-4 m², so the force on it is multiplied by 1e4 to give pascals.
        add("Pressure", "kilogram/centimeter²", 101325, G0 * 1e4);
        add("Pressure", "pound/foot²", 101325, Lbf / (Ft * Ft));
        add("Pressure", "pound/inch² (PSI)", 101325, Lbf / (In * In));
        add("Pressure", "ton/inch²", 101325, 2000 * Lbf / (In * In));
        // The first speed unit is "C", the speed of light in m/s, so everyday speeds get large
        // factors.
        add("Speed", "foot/minute", 299792458, Ft / 60);
        add("Speed", "mile/hour", 299792458, Mi / 3600);
        // The first unit is the century of 100 such years, which gives the millennium a factor of
        // 0.1.
        add("Time", "Millennium", 100 * Year, 1000 * Year);
        add("Time", "Fortnight", 100 * Year, 14 * 86400);
        add("Time", "NanoSecond", 100 * Year, 1e-9);
        add("Torque", "ounce-force foot (ozf.ft)", 1e-7, Lbf / 16 * Ft);
        add("Torque", "gram-force centimeter (gf.cm)", 1e-7, G0 * 1e-5);
        add("Volume", "cubic inch", 1e-6, In * In * In);
        add("Volume", "dram", 1e-6, FlOz / 8);
        add("Volume", "minim  (US)", 1e-6, FlOz / 480);
        add("Volume", "ounze  (oz)(UK)", 1e-6, FlOzUK);
        add("Volume", "pint  (pt)(UK)", 1e-6, GalUK / 8);
        add("Volume", "tablespoon", 1e-6, FlOz / 2);
        add("Volume", "teaspoon", 1e-6, FlOz / 6);
        // Dry measure: the first unit is a barrel of 7056 cubic inches, and a bushel of 2150.42
        // holds 64 pints or 32 quarts. The inches cancel, leaving about 105 quarts to the barrel.
        add("Volume-Dry", "pint (pt)", 7056 * In * In * In, 2150.42 * In * In * In / 64);
        add("Volume-Dry", "quart", 7056 * In * In * In, 2150.42 * In * In * In / 32);
    }
    void standardFactors()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(double, firstSize);
        QFETCH(double, unitSize);
        const double expected = firstSize / unitSize;
        const double stored = factor(quantity, unit);
        // The tolerance is relative, so it suits factors near 1e-27 and near 1e18 alike. The sizes
        // are positive, so expected needs no absolute value.
        QVERIFY2(std::abs(stored - expected) <= 5e-7 * expected,
                 qPrintable(QStringLiteral("%1 stored, %2 by definition").arg(stored, 0, 'g', 12).arg(expected, 0, 'g', 12)));
    }

    // The decimals the converter has always stored, kept as written (several
    // differ from the standard value past the sixth digit), and the three rows
    // fixed by definition.
    void storedFactors_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("stored");
        // 0.01 / 0.3048 is 0.0328084 when rounded to these places. This row would therefore fail
        // the tolerance of standardFactors() and can only be checked against its stored value.
        QTest::newRow("ft/s²") << "Acceleration" << "foot/sec² (ft/s²)" << 0.0328083;
        QTest::newRow("g") << "Acceleration" << "free fall (g)" << 0.0010197;
        QTest::newRow("rad") << "Angle" << "radian (rad)" << 0.01745328628;
        QTest::newRow("rev") << "Angle" << "revolution (r)" << 0.002777770289;
        QTest::newRow("m²") << "Area" << "meter²" << 4046.825252;
        QTest::newRow("gigabyte") << "Computer" << "gigabyte" << 1.164153218e-10;
        QTest::newRow("entity") << "Concentration" << "One elementary entity/meter³" << 6.022137e26;
        QTest::newRow("lb/ft³") << "Density" << "pound/foot³" << 62.42796058;
        QTest::newRow("dekameter") << "Distance" << "dekameter (dm)" << 0.001;
        QTest::newRow("lightyear") << "Distance" << "lightyear" << 1.057023456e-18;
        QTest::newRow("mil") << "Distance" << "mil (mil)" << 393.701;
        QTest::newRow("eV") << "Energy" << "electron volt" << 6.241457006;
        QTest::newRow("therm") << "Energy" << "therm" << 9.478133945e-27;
        QTest::newRow("L/day") << "Flow" << "liter/day" << 0.024;
        QTest::newRow("UK gal/min") << "Flow" << "gallon(UK)/minute" << 3.666152525e-6;
        QTest::newRow("lux") << "Light" << "lux" << 43.05564167;
        QTest::newRow("grain") << "Mass" << "grain (gr)" << 3.086472;
        QTest::newRow("long ton") << "Mass" << "ton (long)" << 1.968413e-7;
        QTest::newRow("watt") << "Power" << "watt" << 0.2928104185;
        QTest::newRow("hp") << "Power" << "horsepower" << 0.0003926652392;
        QTest::newRow("inHg") << "Pressure" << "inches of mercury" << 29.92125984;
        QTest::newRow("torr") << "Pressure" << "torr" << 760.0;
        QTest::newRow("knot") << "Speed" << "knot" << 582749918.4;
        QTest::newRow("mach") << "Speed" << "mach" << 904460.4418;
        // 36500 days in the century divided by 366. The leap-year conversion further down shows
        // the effect of its ten digits.
        QTest::newRow("leap year") << "Time" << "Leap Year" << 99.72677596;
        QTest::newRow("second") << "Time" << "Second (\")" << 3.1536e9;
        // Derived from the per-metre factor: a centimetre arm is a hundredth of a metre, so the
        // number of units is 100 times larger. The next row does the same with 12 inches to the
        // foot.
        QTest::newRow("kgf.cm") << "Torque" << "kilogram-force centimeter (kgf.cm)" << 100 * 1.019716213e-8;
        QTest::newRow("lbf.in") << "Torque" << "pound-force inch (lbf.in)" << 12 * 7.375610332e-8;
        QTest::newRow("cup") << "Volume" << "cup" << 0.004226752838;
        QTest::newRow("ml") << "Volume" << "milli-liter" << 1.0;
        QTest::newRow("peck") << "Volume-Dry" << "peck" << 13.12487793;
    }
    void storedFactors()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(double, stored);
        // For doubles QCOMPARE allows about one part in 10^12, far less than the last digit
        // written in these rows, so changing any stored decimal fails.
        QCOMPARE(factor(quantity, unit), stored);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("metres to cm") << "Distance" << "meter (m)" << "centimeter (cm)" << "2" << "200";
        QTest::newRow("same unit") << "Distance" << "centimeter (cm)" << "centimeter (cm)" << "2" << "2";
        // Outside temperature, empty input counts as 0 and the answer is "0", not an empty string.
        QTest::newRow("empty input") << "Distance" << "meter (m)" << "foot (ft)" << "" << "0";
        // Celsius to Celsius hands the text back untouched, whether empty or not a clean number.
        // Other pairs read a number first, so empty Celsius becomes 0 and gives 32 °F.
        QTest::newRow("empty Celsius") << "Temperature" << "Celcius" << "Celcius" << "" << "";
        QTest::newRow("Celsius text kept") << "Temperature" << "Celcius" << "Celcius" << " 12abc" << " 12abc";
        QTest::newRow("empty C to F") << "Temperature" << "Celcius" << "Fahreinheat" << "" << "32";
        QTest::newRow("boiling") << "Temperature" << "Celcius" << "Fahreinheat" << "100" << "212";
        QTest::newRow("freezing") << "Temperature" << "Fahreinheat" << "Celcius" << "32" << "0";
        QTest::newRow("absolute zero") << "Temperature" << "Kelvin" << "Celcius" << "0" << "-273.15";
        QTest::newRow("C to K") << "Temperature" << "Celcius" << "Kelvin" << "25" << "298.15";
        QTest::newRow("K to F") << "Temperature" << "Kelvin" << "Fahreinheat" << "373.15" << "212";
        QTest::newRow("F to K") << "Temperature" << "Fahreinheat" << "Kelvin" << "212" << "373.15";
        // Unlike Celsius, Fahrenheit to itself goes through the number, which drops the "x".
        QTest::newRow("F to F") << "Temperature" << "Fahreinheat" << "Fahreinheat" << "7.5x" << "7.5";
        // 491.67 - 459.67 = 32 °F, which is 0 °C. Rankine has Fahrenheit's degree size but starts
        // at absolute zero, so Kelvin needs only the ratio 5/9: 9 R is 5 K.
        QTest::newRow("R to C") << "Temperature" << "Rankine" << "Celcius" << "491.67" << "0";
        QTest::newRow("R to F") << "Temperature" << "Rankine" << "Fahreinheat" << "459.67" << "0";
        QTest::newRow("R to K") << "Temperature" << "Rankine" << "Kelvin" << "9" << "5";
        QTest::newRow("R to R") << "Temperature" << "Rankine" << "Rankine" << "12" << "12";
        QTest::newRow("C to R") << "Temperature" << "Celcius" << "Rankine" << "100" << "671.67";
        QTest::newRow("F to R") << "Temperature" << "Fahreinheat" << "Rankine" << "32" << "491.67";
        QTest::newRow("K to R") << "Temperature" << "Kelvin" << "Rankine" << "5" << "9";
        QTest::newRow("year in days") << "Time" << "Year" << "Day" << "1" << "365";
        // Not exactly 366: 36500 / 99.72677596 gives this, as the stored factor is rounded.
        // Storing more digits would change the text shown.
        QTest::newRow("leap year in days") << "Time" << "Leap Year" << "Day" << "1" << "365.999999986363";
        QTest::newRow("kilobyte") << "Computer" << "kilobyte" << "byte" << "1" << "1024";
        // Also carries a rounded factor: 8 * 1024^8 would begin 9.671406556. Answers show up to 15
        // significant digits and switch to an exponent when very large or very small.
        QTest::newRow("large gives exponent") << "Computer" << "yottabyte" << "bit" << "1" << "9.67140655402943e+24";
        QTest::newRow("small gives exponent") << "Distance" << "nanometer (nm)" << "kilometer (km)" << "1" << "1e-12";
        QTest::newRow("no group separators") << "Distance" << "kilometer (km)" << "meter (m)" << "1234.5" << "1234500";
        QTest::newRow("exponent input") << "Distance" << "kilometer (km)" << "meter (m)" << "1.5E3" << "1500000";
        // Blanks are dropped even between sign and digits: " - 1 2" reads as -12, and 12 km are
        // 12000 m.
        QTest::newRow("blanks ignored") << "Distance" << "kilometer (km)" << "meter (m)" << " - 1 2" << "-12000";
        QTest::newRow("text gives 0") << "Distance" << "kilometer (km)" << "meter (m)" << "abc" << "0";
        // 10 / 0.01 * 0.03280839895, the centimetre-based factors of metre and foot.
        QTest::newRow("metres to feet") << "Distance" << "meter (m)" << "foot (ft)" << "10" << "32.80839895";
    }
    void conversions()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(UnitConverter::convert(quantity, row(quantity, from), row(quantity, to), input), output);
    }

    // leadingValue() reads the longest start of the text that forms a number and ignores the rest;
    // without such a start the value is 0.
    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("plain") << "42" << 42.0;
        QTest::newRow("trailing text") << "12 kg" << 12.0;
        QTest::newRow("trailing point") << "12." << 12.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("sign") << "-3.25" << -3.25;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("exponent") << "2e3" << 2000.0;
        QTest::newRow("negative exponent") << "25E-1" << 2.5;
        // An E without digits after it is not part of the number, so the 5 before it still counts.
        QTest::newRow("exponent without digits") << "5E" << 5.0;
        QTest::newRow("second point") << "1.2.3" << 1.2;
        QTest::newRow("lone sign") << "-" << 0.0;
        // The comma is no group separator: reading stops there and gives 1, not 1000.
        QTest::newRow("comma stops") << "1,000" << 1.0;
        // 1e999 is beyond the range of a double; the result is 0, not infinity.
        QTest::newRow("exponent too large") << "1e999" << 0.0;
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // With 0 expected, QCOMPARE accepts nothing but zero, as its tolerance is relative.
        QCOMPARE(leadingValue(text), value);
    }
};

// Runs without an application object, which is enough for tests that need no event loop, window or
// database.
QTEST_APPLESS_MAIN(tst_UnitConverter)
#include "tst_unitconverter.moc"
