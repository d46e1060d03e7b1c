/*
 * Turns a typed number from one unit of a quantity into another. One constant table holds the
 * quantities and their units; a caption picks the quantity, and row numbers within its unit list
 * pick the two units. The text version checks the quantity and rows, reads the number, hands it to
 * the numeric version and formats the result. The numeric version scales by the ratio of two
 * stored factors, except for temperature, whose scales have different zero points and so use one
 * formula for each pair.
 */
#include "utilities/unitconverter.h"

#include "utilities/desknumbers.h"

namespace velto::utilities {

namespace {

// The values are row numbers: Celcius is 0 and Rankine 3, in the same order as the Temperature
// units in quantities(). Rows passed to convertValue() are matched against them directly, so
// reordering either list alone would pick the wrong formula without any compile error.
enum TemperatureUnit { Celcius, Fahreinheat, Kelvin, Rankine };

// Degrees Rankine are Fahrenheit degrees counted from absolute zero.
double temperature(int from, int to, double x)
{
    // The same unit on both sides returns x untouched, with no rounding. This also keeps the pair
    // codes 0, 5, 10 and 15, which have no case of their own, out of the switch.
    if (from == to)
        return x;
    // Each pair by its own relation rather than through Kelvin, so that whole
    // degrees give the figures users expect (100 C is 212 F).
    switch (from * 4 + to) {
    // The pair is packed into one number, from * 4 + to, which is unique while both lie in 0 to 3.
    // Celcius to Fahreinheat is 0 * 4 + 1 = 1, and Rankine to Kelvin is 3 * 4 + 2 = 14.
    case Celcius * 4 + Fahreinheat: return 1.8 * x + 32;
    case Celcius * 4 + Kelvin: return x + 273.15;
    // The shift to absolute zero has to come before the scaling, because 273.15 counts Celcius
    // degrees: 0 gives 273.15 * 1.8 = 491.67.
    case Celcius * 4 + Rankine: return (x + 273.15) * 1.8;
    // The 32 comes off first, since it is an offset in Fahreinheat degrees. The multiplication by
    // 5 then runs in double before the division by 9; a leading 5 / 9 would be integer division
    // and give 0. For 212 this is 180 * 5 / 9 = 100.
    case Fahreinheat * 4 + Celcius: return (x - 32) * 5 / 9;
    case Fahreinheat * 4 + Kelvin: return (x - 32) * 5 / 9 + 273.15;
    // No scaling is needed, as both degrees are the same size. The offset is 491.67 - 32 = 459.67,
    // so 32 gives 491.67.
    case Fahreinheat * 4 + Rankine: return x + 459.67;
    case Kelvin * 4 + Celcius: return x - 273.15;
    // The shift back to Celcius comes before the factor 1.8, and the 32 is added last because it
    // is already in Fahreinheat degrees. For 373.15 the steps give 100, 180 and 212.
    case Kelvin * 4 + Fahreinheat: return 1.8 * (x - 273.15) + 32;
    case Kelvin * 4 + Rankine: return x * 1.8;
    // 491.67 is 273.15 * 1.8, the Rankine reading at 0 Celcius, so it is taken off while x is
    // still in Rankine degrees. For 671.67 this leaves 180, and 180 * 5 / 9 = 100.
    case Rankine * 4 + Celcius: return (x - 491.67) * 5 / 9;
    case Rankine * 4 + Fahreinheat: return x - 459.67;
    case Rankine * 4 + Kelvin: return x * 5 / 9;
    // Not reached from convertValue(), which refuses rows outside the four Temperature units,
    // while equal rows have returned above. A fifth unit would need its own cases and a multiplier
    // larger than 4, since 0 * 4 + 4 is already the code for Fahreinheat to Celcius.
    default: return x;
    }
}

} // namespace

// The list is built on the first call and lives until the program ends, so references and pointers
// into it stay valid and callers must not free them. A unit's position is the row number that
// callers pass, so inserting or sorting units changes what a given row means. A factor outside
// Temperature must not be zero, because convertValue() divides by it. Factors in one quantity must
// share the same base: Time counts a century as 36500 days, so Year is 100, Week 36500 / 7 =
// 5214.285714 and Leap Year 36500 / 366 = 99.72677596.
const QList<ConversionQuantity>& UnitConverter::quantities()
{
    // clang-format off
    static const QList<ConversionQuantity> list = {
        {QStringLiteral("Acceleration"), QStringLiteral("optAccl"), {
            {QStringLiteral("centimeter/sec² (cm/s²)"), 1},
            {QStringLiteral("foot/sec² (ft/s²)"), 0.0328083},
            {QStringLiteral("free fall (g)"), 0.0010197},
            {QStringLiteral("meter/sec² (m/s²)"), 0.01},
            {QStringLiteral("mile/hour second (mi/(h.s))"), 0.02236936292},
            {QStringLiteral("millimeter/sec² (mm/s²)"), 10},
        }},
        {QStringLiteral("Angle"), QStringLiteral("optAngl"), {
            {QStringLiteral("degree (°)"), 1},
            {QStringLiteral("grad (g)"), 1.111111111},
            {QStringLiteral("minute (')"), 60},
            {QStringLiteral("radian (rad)"), 0.01745328628},
            {QStringLiteral("revolution (r)"), 0.002777770289},
            {QStringLiteral("second (\")"), 3600},
        }},
        {QStringLiteral("Area"), QStringLiteral("OptArea"), {
            {QStringLiteral("acre"), 1},
            {QStringLiteral("centimeter²"), 40468564.22},
            {QStringLiteral("foot²"), 43560},
            {QStringLiteral("hectare"), 0.4046856422},
            {QStringLiteral("inch²"), 6272640},
            {QStringLiteral("kilometer² (km²)"), 0.004046856422},
            {QStringLiteral("meter²"), 4046.825252},
            {QStringLiteral("mile²"), 0.0015625},
            {QStringLiteral("millimeter²"), 4046856422},
            {QStringLiteral("yard²"), 4840},
        }},
        {QStringLiteral("Computer"), QStringLiteral("optComp"), {
            {QStringLiteral("bit"), 1},
            {QStringLiteral("byte"), 0.125},
            {QStringLiteral("exabyte"), 1.084202172e-19},
            {QStringLiteral("gigabyte"), 1.164153218e-10},
            {QStringLiteral("kilobit"), 0.0009765625},
            {QStringLiteral("kilobyte"), 0.0001220703125},
            {QStringLiteral("megabit"), 9.536743164e-07},
            {QStringLiteral("megabyte"), 1.192092896e-07},
            {QStringLiteral("nibble"), 0.25},
            {QStringLiteral("petabyte"), 1.110223025e-16},
            {QStringLiteral("terabyte"), 1.136868377e-13},
            {QStringLiteral("yottabyte"), 1.033975766e-25},
            {QStringLiteral("zettabyte"), 1.058791184e-22},
        }},
        {QStringLiteral("Concentration"), QStringLiteral("optConc"), {
            {QStringLiteral("kilomole/meter³ (kmol/m³)"), 1},
            {QStringLiteral("micromole/centimeter³ (µmol/cm³)"), 1000},
            {QStringLiteral("micromole/decimeter³ (µmol/dm³)"), 1000000},
            {QStringLiteral("micromole/liter (µmol/L)"), 1000000},
            {QStringLiteral("millimole/centimeter³ (mmol/cm³)"), 1},
            {QStringLiteral("millimole/decimeter³ (mmol/dm³)"), 1000},
            {QStringLiteral("millimole/Liter (mmol/L)"), 1000},
            {QStringLiteral("millimole/meter³ (mmol/m³)"), 1000000},
            {QStringLiteral("millimole/milliliter (mmol/mL)"), 1},
            {QStringLiteral("mole/decimeter³ (mol/dm³)"), 1},
            {QStringLiteral("mole/liter (mol/L)"), 1},
            {QStringLiteral("mole/meter³ (mol/m³)"), 1000},
            {QStringLiteral("One elementary entity/meter³"), 6.022137e26},
        }},
        {QStringLiteral("Density"), QStringLiteral("optDens"), {
            {QStringLiteral("gram/centimeter³"), 1},
            {QStringLiteral("gram/meter³"), 1000000},
            {QStringLiteral("kilogram/meter³"), 1000},
            {QStringLiteral("milligram/meter³"), 1000000000},
            {QStringLiteral("ounce/gallon"), 133.5264712},
            {QStringLiteral("pound/foot³"), 62.42796058},
            {QStringLiteral("pound/inch³"), 0.036127292},
            {QStringLiteral("ton/yard³"), 0.8427774678},
        }},
        {QStringLiteral("Distance"), QStringLiteral("optDist"), {
            {QStringLiteral("centimeter (cm)"), 1},
            {QStringLiteral("dekameter (dm)"), 0.001},
            {QStringLiteral("foot (ft)"), 0.03280839895},
            {QStringLiteral("furlong"), 4.970969538e-05},
            {QStringLiteral("hectometer (hm)"), 0.0001},
            {QStringLiteral("inch (in)"), 0.3937007874},
            {QStringLiteral("kilometer (km)"), 1e-05},
            {QStringLiteral("lightyear"), 1.057023456e-18},
            {QStringLiteral("meter (m)"), 0.01},
            {QStringLiteral("micrometer (µm)"), 10000},
            {QStringLiteral("mil (mil)"), 393.701},
            {QStringLiteral("mile (mi)"), 6.213711922e-06},
            {QStringLiteral("millimeter (mm)"), 10},
            {QStringLiteral("nanometer (nm)"), 10000000},
            {QStringLiteral("nautical mile (M)"), 5.399568035e-06},
            {QStringLiteral("parsec (pc)"), 3.240782847e-19},
            {QStringLiteral("yard (yd)"), 0.01093613298},
        }},
        {QStringLiteral("Energy"), QStringLiteral("optEner"), {
            {QStringLiteral("attojoule"), 1},
            {QStringLiteral("BTU"), 9.478171203e-22},
            {QStringLiteral("calorie"), 2.388458966e-19},
            {QStringLiteral("dyne-centimeter"), 1e-11},
            {QStringLiteral("electron volt"), 6.241457006},
            {QStringLiteral("erg"), 1e-11},
            {QStringLiteral("gigajoule"), 1e-27},
            {QStringLiteral("gigawatt-hour"), 2.777777778e-31},
            {QStringLiteral("gram force-centimeter"), 1.019716213e-14},
            {QStringLiteral("horsepower-hour"), 3.72506136e-25},
            {QStringLiteral("joule"), 1e-18},
            {QStringLiteral("kilocalorie"), 2.388458966e-22},
            {QStringLiteral("kiloelectron volt"), 0.006241509074},
            {QStringLiteral("kilojoule"), 1e-21},
            {QStringLiteral("kilowatt-hour"), 2.777777778e-25},
            {QStringLiteral("megaelectron volt"), 6.241509074e-06},
            {QStringLiteral("megajoule"), 1e-24},
            {QStringLiteral("megawatt-hour"), 2.777777778e-28},
            {QStringLiteral("microjoule"), 1e-12},
            {QStringLiteral("millijoule"), 1e-15},
            {QStringLiteral("nanojoule"), 1e-09},
            {QStringLiteral("newton-meter"), 1e-18},
            {QStringLiteral("ounce force-inch"), 1.416119327e-16},
            {QStringLiteral("pound force-foot"), 7.375621493e-19},
            {QStringLiteral("pound force-inch"), 8.850745791e-18},
            {QStringLiteral("poundal foot"), 2.37303604e-17},
            {QStringLiteral("therm"), 9.478133945e-27},
            {QStringLiteral("watt-hour"), 2.777777778e-22},
            {QStringLiteral("watt-second"), 1e-18},
        }},
        {QStringLiteral("Flow"), QStringLiteral("optFlow"), {
            {QStringLiteral("centimeter³/hour"), 1},
            {QStringLiteral("centimeter³/minute"), 0.01666666667},
            {QStringLiteral("centimeter³/second"), 0.0002777777778},
            {QStringLiteral("foot³/hour"), 3.531466672e-05},
            {QStringLiteral("foot³/minute"), 5.885777787e-07},
            {QStringLiteral("foot³/second"), 9.809629645e-09},
            {QStringLiteral("gallon(UK)/day"), 0.005279261959},
            {QStringLiteral("gallon(UK)/hour"), 0.0002199692483},
            {QStringLiteral("gallon(UK)/minute"), 3.666152525e-6},
            {QStringLiteral("gallon(UK)/second"), 6.110256897e-08},
            {QStringLiteral("gallon/day"), 0.006340129257},
            {QStringLiteral("gallon/hour"), 0.0002641720524},
            {QStringLiteral("gallon/minute"), 4.402867539e-6},
            {QStringLiteral("gallon/second"), 7.338112566e-08},
            {QStringLiteral("liter/day"), 0.024},
            {QStringLiteral("liter/hour"), 0.001},
            {QStringLiteral("liter/minute"), 1.666666667e-05},
            {QStringLiteral("liter/second"), 2.777777778e-07},
            {QStringLiteral("meter³/day"), 2.4e-05},
            {QStringLiteral("meter³/hour"), 1e-06},
            {QStringLiteral("meter³/minute"), 1.666666667e-08},
            {QStringLiteral("meter³/second"), 2.777777778e-10},
            {QStringLiteral("milliliter/hour"), 1},
            {QStringLiteral("milliliter/minute"), 0.01666666667},
            {QStringLiteral("milliliter/second"), 0.0002777777778},
            {QStringLiteral("ounce (UK)/hour"), 0.03519507973},
            {QStringLiteral("ounce (UK)/minute"), 0.0005865846621},
            {QStringLiteral("ounce (UK)/second"), 9.776411036e-06},
            {QStringLiteral("ounce/hour"), 0.0338140227},
            {QStringLiteral("ounce/minute"), 0.000563567045},
            {QStringLiteral("ounce/second"), 9.392784084e-06},
            {QStringLiteral("yard³/hour"), 1.307950619e-06},
            {QStringLiteral("yard³/minute"), 2.179917699e-08},
            {QStringLiteral("yard³/second"), 3.633196165e-10},
        }},
        {QStringLiteral("Force"), QStringLiteral("optForc"), {
            {QStringLiteral("dyne"), 1},
            {QStringLiteral("gram force"), 0.001019716213},
            {QStringLiteral("kilogram force"), 1.019716213e-06},
            {QStringLiteral("kilonewton"), 1e-08},
            {QStringLiteral("millinewton"), 0.01},
            {QStringLiteral("newton"), 1e-05},
            {QStringLiteral("ounce-force (ozf)"), 3.59694309e-05},
            {QStringLiteral("pound force (lbf)"), 2.248089431e-6},
        }},
        {QStringLiteral("Light"), QStringLiteral("optLigh"), {
            {QStringLiteral("flame"), 1},
            {QStringLiteral("foot-candles"), 4},
            {QStringLiteral("lux"), 43.05564167},
            {QStringLiteral("meter-candles"), 43.05564167},
        }},
        {QStringLiteral("Mass"), QStringLiteral("optMass"), {
            {QStringLiteral("carat"), 1},
            {QStringLiteral("grain (gr)"), 3.086472},
            {QStringLiteral("gram (g)"), 0.2},
            {QStringLiteral("kilogram (kg)"), 0.0002},
            {QStringLiteral("megagram (Mg)"), 2e-07},
            {QStringLiteral("microgram (µg)"), 200000},
            {QStringLiteral("milligram (mg)"), 200},
            {QStringLiteral("ounce (avdp) (oz)"), 0.00705479239},
            {QStringLiteral("ounce (troy) (ozt)"), 0.006430149314},
            {QStringLiteral("pennyweight"), 0.1286029863},
            {QStringLiteral("pound (avdp) (lb)"), 0.0004409245},
            {QStringLiteral("pound (troy)"), 0.0005358457761},
            {QStringLiteral("stone"), 3.149460888e-05},
            {QStringLiteral("ton (long)"), 1.968413e-7},
            {QStringLiteral("ton (short) (tn)"), 2.204623e-7},
            {QStringLiteral("tonne (metric ton) (t)"), 2e-07},
        }},
        {QStringLiteral("Power"), QStringLiteral("optPowe"), {
            {QStringLiteral("BTU/hour"), 1},
            {QStringLiteral("BTU/minute"), 0.01666666667},
            {QStringLiteral("BTU/second"), 0.0002777777778},
            {QStringLiteral("calorie/second"), 0.06999882253},
            {QStringLiteral("horsepower"), 0.0003926652392},
            {QStringLiteral("kilowatt (KW)"), 0.0002930710702},
            {QStringLiteral("megawatt (MW)"), 2.930710702e-07},
            {QStringLiteral("pound-feet/minute"), 12.9694877},
            {QStringLiteral("pound-feet/second"), 0.2161581284},
            {QStringLiteral("watt"), 0.2928104185},
        }},
        {QStringLiteral("Pressure"), QStringLiteral("optPres"), {
            {QStringLiteral("atmosphere"), 1},
            {QStringLiteral("bar"), 1.01325},
            {QStringLiteral("centimeters of mercury"), 76},
            {QStringLiteral("dyne/centimeter²"), 1013250},
            {QStringLiteral("inches of mercury"), 29.92125984},
            {QStringLiteral("kilogram/centimeter²"), 1.033227453},
            {QStringLiteral("kilogram/meter²"), 10332.27453},
            {QStringLiteral("kilopascal"), 101.325},
            {QStringLiteral("megapascal"), 0.101325},
            {QStringLiteral("microbar"), 1013250},
            {QStringLiteral("millibar"), 1013.25},
            {QStringLiteral("millimeters of mercury"), 760},
            {QStringLiteral("pascal"), 101325},
            {QStringLiteral("pound/foot²"), 2116.216624},
            {QStringLiteral("pound/inch² (PSI)"), 14.69594878},
            {QStringLiteral("ton/foot²"), 1.058108312},
            {QStringLiteral("ton/inch²"), 0.007347974388},
            {QStringLiteral("torr"), 760},
        }},
        {QStringLiteral("Speed"), QStringLiteral("optSpee"), {
            {QStringLiteral("C"), 1},
            {QStringLiteral("centimeter/hour (cm/hr)"), 1.079252849e+14},
            {QStringLiteral("centimeter/minute (cm/min)"), 1.798754748e+12},
            {QStringLiteral("centimeter/second (cm/sec)"), 2.99792458e+10},
            {QStringLiteral("foot/hour"), 3.540855803e+12},
            {QStringLiteral("foot/minute"), 5.901426339e+10},
            {QStringLiteral("foot/second"), 983571056.4},
            {QStringLiteral("kilometer/hour (km/hr)"), 1079252849},
            {QStringLiteral("kilometer/minute (km/min)"), 17987547.48},
            {QStringLiteral("kilometer/second (km/sec)"), 299792.458},
            {QStringLiteral("knot"), 582749918.4},
            {QStringLiteral("mach"), 904460.4418},
            {QStringLiteral("meter/hour (m/hr)"), 1.079252849e+12},
            {QStringLiteral("meter/minute (m/min)"), 1.798754748e+10},
            {QStringLiteral("meter/second (m/sec)"), 299792458},
            {QStringLiteral("mile/hour"), 670616629.4},
            {QStringLiteral("mile/minute"), 11176943.82},
            {QStringLiteral("mile/second"), 186282.3971},
        }},
        {QStringLiteral("Temperature"), QStringLiteral("optTemp"), {
            {QStringLiteral("Celcius"), 0},
            {QStringLiteral("Fahreinheat"), 0},
            {QStringLiteral("Kelvin"), 0},
            {QStringLiteral("Rankine"), 0},
        }},
        {QStringLiteral("Time"), QStringLiteral("optTime"), {
            {QStringLiteral("Century"), 1},
            {QStringLiteral("Day"), 36500},
            {QStringLiteral("Decade"), 10},
            {QStringLiteral("Fortnight"), 2607.142857},
            {QStringLiteral("Hour"), 876000},
            {QStringLiteral("Leap Year"), 99.72677596},
            {QStringLiteral("Millennium"), 0.1},
            {QStringLiteral("MilliSecond"), 3.1536e+12},
            {QStringLiteral("Minute (')"), 52560000},
            {QStringLiteral("Month (30 day)"), 1216.666667},
            {QStringLiteral("NanoSecond"), 3.1536e+18},
            {QStringLiteral("Second (\")"), 3.1536e9},
            {QStringLiteral("Week"), 5214.285714},
            {QStringLiteral("Year"), 100},
        }},
        {QStringLiteral("Torque"), QStringLiteral("optTorq"), {
            {QStringLiteral("dyne centimeter (dyn.cm)"), 1},
            {QStringLiteral("gram-force centimeter (gf.cm)"), 0.001019716213},
            {QStringLiteral("kilogram-force centimeter (kgf.cm)"), 1.019716213e-6},
            {QStringLiteral("kiloNewton meter (kN.m)"), 1e-10},
            {QStringLiteral("kiloPound meter (kP.m)"), 1.019716213e-8},
            {QStringLiteral("megaNewton meter (MN.m)"), 1e-13},
            {QStringLiteral("microNewton meter (µN.m)"), 0.1},
            {QStringLiteral("milliNewton meter (mN.m)"), 0.0001},
            {QStringLiteral("newton meter (N.m)"), 1e-7},
            {QStringLiteral("ounce-force foot (ozf.ft)"), 1.180099439e-06},
            {QStringLiteral("ounce-force inch (ozf.in)"), 1.416119327e-05},
            {QStringLiteral("pound-force foot (lbf.ft)"), 7.375610332e-8},
            {QStringLiteral("pound-force inch (lbf.in)"), 8.8507323984e-7},
        }},
        {QStringLiteral("Volume"), QStringLiteral("optVolu"), {
            {QStringLiteral("cubic centimeter (CC)"), 1},
            {QStringLiteral("cubic foot"), 3.531466672e-05},
            {QStringLiteral("cubic inch"), 0.06102374409},
            {QStringLiteral("cubic meter"), 1e-06},
            {QStringLiteral("cubic yard"), 1.307950619e-06},
            {QStringLiteral("cup"), 0.004226752838},
            {QStringLiteral("dram"), 0.2705121816},
            {QStringLiteral("drop"), 15.41962981},
            {QStringLiteral("gallon"), 0.0002641720524},
            {QStringLiteral("gallon  (UK)"), 0.0002199691515},
            {QStringLiteral("liter"), 0.001},
            {QStringLiteral("milli-liter"), 1},
            {QStringLiteral("minim  (US)"), 16.2307309},
            {QStringLiteral("ounze  (oz)"), 0.0338140227},
            {QStringLiteral("ounze  (oz)(UK)"), 0.03519507973},
            {QStringLiteral("pint  (pt)"), 0.002113376419},
            {QStringLiteral("pint  (pt)(UK)"), 0.001759753986},
            {QStringLiteral("quart"), 0.001056688209},
            {QStringLiteral("tablespoon"), 0.0676280454},
            {QStringLiteral("teaspoon"), 0.2028841362},
        }},
        {QStringLiteral("Volume-Dry"), QStringLiteral("optVolD"), {
            {QStringLiteral("barrel"), 1},
            {QStringLiteral("bushel"), 3.281219483},
            {QStringLiteral("liter"), 115.6271236},
            {QStringLiteral("peck"), 13.12487793},
            {QStringLiteral("pint (pt)"), 209.9980469},
            {QStringLiteral("quart"), 104.9990234},
        }},
    };
    // clang-format on
    return list;
}

// Searches the list from the start and compares the whole caption, case included, so "distance"
// does not find "Distance". The result points into the static list: the caller does not own it and
// has to test it for null before use. Captions must be unique, as the first match wins.
const ConversionQuantity* UnitConverter::quantity(const QString& caption)
{
    // q has to be a reference. With a copy, the address returned below would belong to a loop
    // variable that is gone once the function returns.
    for (const ConversionQuantity& q : quantities())
        if (q.caption == caption)
            return &q;
    // Reached for an empty caption as well, since no quantity in the table has one. The other
    // methods here turn this null into an empty list, a 0 or an empty string.
    return nullptr;
}

// Names come out in table order, so the position of a name in this list is the row number to pass
// as from or to in convert() and convertValue(). An unknown caption gives an empty list.
QStringList UnitConverter::unitNames(const QString& caption)
{
    QStringList names;
    if (const ConversionQuantity* q = quantity(caption))
        for (const ConversionUnit& u : q->units)
            names << u.name;
    return names;
}

// A result of 0 is ambiguous: it stands for an unknown caption or row, but it is also the true
// answer for x = 0 in a quantity with factors. A caller that must tell them apart has to check the
// caption and rows first, as convert() does.
double UnitConverter::convertValue(const QString& caption, int from, int to, double x)
{
    const ConversionQuantity* q = quantity(caption);
    // The null test must stand first, because the size checks read through q. Valid rows run from
    // 0 to size - 1: for Temperature, with four units, 3 passes and 4 is refused. A row of -1,
    // which Qt lists use for no selection, is refused too.
    if (!q || from < 0 || to < 0 || from >= q->units.size() || to >= q->units.size())
        return 0;
    // This branch must come before the factor formula. The Temperature factors are all 0, so the
    // formula would divide 0 by 0 and give NaN. The row check above has already limited from and
    // to to the values temperature() knows.
    if (caption == temperatureCaption())
        return temperature(from, to, x);
    // Dividing by the source factor gives the amount in the quantity's first unit, and multiplying
    // by the target factor turns that into the target unit. For 2 days in hours, with Day 36500
    // and Hour 876000, this is 2 * 876000 / 36500 = 48. For 1 foot in inches it is 0.3937007874 /
    // 0.03280839895 = 12, up to rounding.
    return x * q->units[to].factor / q->units[from].factor;
}

// Works on the text the user typed and returns text ready to show. The checks repeat those of
// convertValue() so that a bad caption or row gives an empty string; without them the 0 returned
// there would be shown as if it were a real result.
QString UnitConverter::convert(const QString& caption, int from, int to, const QString& input)
{
    const ConversionQuantity* q = quantity(caption);
    if (!q || from < 0 || to < 0 || from >= q->units.size() || to >= q->units.size())
        return QString();
    // This pair skips parsing and formatting, so an empty or non-numeric text comes back as typed.
    // The other same-unit pairs, such as Kelvin to Kelvin, do go through leadingValue() and
    // doubleText(). Comparing the rows with the enumerator relies on Celcius being the first
    // Temperature unit.
    if (caption == temperatureCaption() && from == Celcius && to == Celcius)
        return input;
    return doubleText(convertValue(caption, from, to, leadingValue(input)));
}

} // namespace velto::utilities
