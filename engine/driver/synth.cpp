/*
 * Generates weather from monthly statistics, one day and then one hour at a time. selectDeviates
 * builds a rank-indexed deviate table by mirroring a stored negative half. WeatherSequenceTable
 * supplies each day's five ranks. DayGenerator::STCURV turns those ranks into daily clearness
 * (through ClearnessCurves), temperatures, dew points, pressure and wind, held within the
 * design-day limits. HourlyProfile::TEMPER then spreads each day over the hours with cosine
 * segments, keeping the segment's mean, amplitude and period between calls, so hours must come in
 * order. Both STCURV, on its first call, and every TEMPER call draw from RAND1.
 */
#include "engine/driver/synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/driver/rand1.h"

namespace tavo {
namespace {

// Negative halves of the antisymmetric deviate tables; the middle 0 is
// listed for odd day counts.
constexpr double kHalf31[] = {-2.11,  -1.7,  -1.401, -1.211, -1.057, -0.925, -0.808, -0.7,
                              -0.6,   -0.506, -0.415, -0.33, -0.245, -0.162, -0.083, 0.0};
constexpr double kHalf30[] = {-2.11,  -1.65, -1.387, -1.19,  -1.038, -0.903, -0.784, -0.675,
                              -0.574, -0.475, -0.385, -0.295, -0.215, -0.125, -0.042};
constexpr double kHalf29[] = {-2.11, -1.805, -1.465, -1.241, -1.068, -0.92, -0.791, -0.675,
                              -0.555, -0.461, -0.362, -0.272, -0.18, -0.088, 0.0};
constexpr double kHalf28[] = {-2.11,  -1.61,  -1.345, -1.151, -0.968, -0.855, -0.732,
                              -0.62,  -0.513, -0.435, -0.319, -0.225, -0.134, -0.045};

// Entries 1..K copy the stored half; later entries mirror it with the sign flipped. For n = 31 (K
// = 16), r = 17 reads -half[14] = 0.083 and r = 31 reads -half[0] = 2.11.
template <std::size_t K>
void fill(const double (&half)[K], int n, DeviateTable& t)
{
    for (int r = 1; r <= n; ++r) {
        const int mirror = n + 1 - r;
        t[static_cast<std::size_t>(r)] =
            r <= static_cast<int>(K) ? half[r - 1] : -half[mirror - 1];
    }
}

// Cubic in x, evaluated in nested form.
struct Curve {
    double a0, a1, a2, a3;
    double at(double x) const { return ((a3 * x + a2) * x + a1) * x + a0; }
};

// Row 0 is never selected, since KTCURV keeps lower_ and upper_ within 1..7.
constexpr Curve kCurves[8] = {
    {0, 0, 0, 0},
    {0.01905, 0.341502, -0.85036, 1.1565},
    {0.01961, 0.496269, -0.45519, 0.723633},
    {0.0199, 0.799791, -0.165837, 0.142146},
    {0.0502, 1.51222, -1.47016, 0.741052},
    {0.0811, 2.1, -2.38892, 1.06174},
    {0.2574, 2.35, -3.59065, 1.8382},
    {0.6015, 1.06215, -1.52761, 0.716076},
};

// A rank outside 1..31, such as the 0 of a day with no sequence row yet, reads the nearer end of
// the table.
double zAt(const DeviateTable& z, int rank)
{
    return z[static_cast<std::size_t>(std::clamp(rank, 1, 31))];
}

}  // namespace

void selectDeviates(int daysInMonth, DeviateTable& table)
{
    switch (daysInMonth) {
    case 30: fill(kHalf30, 30, table); break;
    case 29: fill(kHalf29, 29, table); break;
    case 28: fill(kHalf28, 28, table); break;
    default: fill(kHalf31, 31, table); break;
    }
}

std::string sequenceTableName(bool leapYear, double latitude)
{
    if (leapYear)
        return "WthSeq/Sequence-LeapYr.txt";
    return latitude < 0 ? "WthSeq/Sequence-Normal(South).txt"
                        : "WthSeq/Sequence-Normal(North).txt";
}

// State is reset before opening the file. On a failed row, days_ counts only the rows read so far,
// and STCURV never looks past it.
std::string WeatherSequenceTable::load(const std::string& path, int days)
{
    days_ = 0;
    title_.clear();
    rows_ = {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot be opened";
    std::string line;
    if (!std::getline(in, line))
        return "has no title line";
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Trailing carriage return is stripped above, so files with either line ending give the same
    // title.
    title_ = line.substr(0, 40);
    for (int d = 1; d <= days; ++d) {
        if (!std::getline(in, line))
            return "ends after day " + std::to_string(d - 1) + " of " + std::to_string(days);
        // Commas become spaces, so comma- and space-separated rows parse alike. Fields after the
        // fifth are ignored.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream row(line);
        int v[5];
        for (int& x : v) {
            if (!(row >> x))
                return "has a bad row for day " + std::to_string(d);
            if (x < 1 || x > 31)
                return "has a rank outside 1..31 for day " + std::to_string(d);
        }
        rows_[static_cast<std::size_t>(d)] = {v[0], v[1], v[2], v[3], v[4]};
        days_ = d;
    }
    return {};
}

// Curves are chosen once per month change, so a different ktm within the same month reuses the
// earlier choice. For ktm = 0.45: tenk = 4.5, i = 4, frac_ = 0.5, lower_ = 3, upper_ = 4, and the
// result lies midway between curves 3 and 4. For ktm = 0.8: i = 8, frac_ = 0, and curve 7 is used
// alone.
double ClearnessCurves::KTCURV(int month, double ktm, int rank)
{
    if (month != monthSeen_) {
        monthSeen_ = month;
        const double k = std::clamp(ktm, 0.2, 0.8);
        // Rounded first so that exactly n/10 selects curve n alone.
        const double tenk = std::round(10.0 * k * 1e6) / 1e6;
        const int i = static_cast<int>(std::floor(tenk));
        frac_ = tenk - i;
        lower_ = std::max(i - 1, 1);
        upper_ = frac_ == 0.0 ? lower_ : std::min(i, 7);
    }
    // Rank 1 maps to x = 0 and rank 31 to x = 1.
    const double x = (rank - 1) / 30.0;
    // Below 0.2 the clamp picked curve 1, which is scaled down by ktm / 0.2.
    if (ktm < 0.2)
        return ktm * 5.0 * kCurves[upper_].at(x);
    const double yl = kCurves[lower_].at(x);
    return yl + frac_ * (kCurves[upper_].at(x) - yl);
}

GeneratedDay DayGenerator::STCURV(double ktm, const MonthStats& s, double pbar,
                                  double prevEndDewPoint, int loopMonth,
                                  const DesignDays& design, const DeviateTable& z,
                                  int sequenceDay)
{
    if (firstCall_) {
        firstCall_ = false;
        RAND1(0.111);
    }
    // Outside the loaded rows, ranks_ keeps the previous day's ranks.
    if (sequenceDay >= 1 && sequenceDay <= table_.days())
        ranks_ = table_.row(sequenceDay);

    GeneratedDay d;
    d.kt = curves_.KTCURV(loopMonth, ktm, ranks_.clearness);

    d.tmax = std::min(s.maxMean + s.maxStd * zAt(z, ranks_.max), design.coolingDb);
    if (ranks_.max == 31 && loopMonth == design.monthHighest)
        d.tmax = design.coolingDb;

    // Mean ranks 1 and 2 both report 1.
    d.rank = ranks_.mean <= 2 ? 1 : ranks_.mean;

    d.tmean = s.dbMean + s.dbStd * zAt(z, ranks_.mean);
    // tmin mirrors tmax about the mean: tmean 50 and tmax 60 give 40, floored at the heating
    // design dry bulb. tmean is then recomputed as the midpoint of the clamped pair.
    d.tmin = std::max(2.0 * d.tmean - d.tmax, design.heatingDb);
    if (ranks_.mean < 3 && loopMonth == design.monthLowest)
        d.tmin = design.heatingDb;
    d.tmean = (d.tmax + d.tmin) / 2.0;

    d.dpm = std::min(s.dpMean + s.dpStd * zAt(z, ranks_.dewPoint), d.tmean);
    // dp1 is chosen so that dp0 and dp1 still average to dpm, unless one of its caps applies.
    d.dp0 = std::min((d.dpm + prevEndDewPoint) / 2.0, d.tmin);
    d.dp1 = std::min({2.0 * d.dpm - d.dp0, design.dewPoint, d.tmax});

    if (loopMonth == design.monthHighest && d.tmax == design.coolingDb) {
        d.dp1 = design.dewPoint;
        // The dew point is lowered so that the hot design day's wet bulb does not exceed the
        // design wet bulb.
        if (design.wetBulb > 65.0 && designWetBulb(d.tmax, d.dp1, pbar) > design.wetBulb)
            d.dp1 = designDewPoint(d.tmax, design.wetBulb, pbar);
    }
    d.dpm = (d.dp0 + d.dp1) * 0.5;
    d.pressure = pbar + 0.17 * zAt(z, ranks_.clearness);
    d.wind = (1.0 + 0.31 * zAt(z, ranks_.wind)) * s.wind;
    return d;
}

// After the first call, the segment changes at sunrise and at 15:00. For sr = 6, the rising
// half-cosine has period 9, running from tmin at 6:00 to tmax at 15:00. The falling one has period
// 15, ending at tomorrow's minimum at the next sunrise. Hours before sunrise continue it with x =
// h + 9.
HourOutputs HourlyProfile::TEMPER(const HourInputs& in, const DeviateTable& z)
{
    // A sunrise at or after 15:00 (polar days) would leave the morning
    // branch with no length; keep it within the hours the curve spans.
    const int sr = std::clamp(in.firstSunHour, 1, 14);
    const int h = in.hour;
    double x;
    if (!started_) {
        started_ = true;
        x = 9.0;
        mean_ = (in.tmax + in.tmin) / 2.0;
        amp_ = in.tmax - mean_;
        period_ = sr + 9.0;
        meanD_ = (in.dp1 + in.dp0) / 2.0;
        ampD_ = in.dp1 - meanD_;
        prevP_ = in.dayPressure;
    } else if (h < sr) {
        x = h + 9.0;
    } else if (h == sr) {
        x = 0.0;
        mean_ = (in.tmax + in.tmin) / 2.0;
        amp_ = mean_ - in.tmax;
        period_ = 15.0 - sr;
        meanD_ = (in.dp1 + in.dp0) / 2.0;
        ampD_ = meanD_ - in.dp1;
    } else if (h == 15) {
        x = 0.0;
        mean_ = (in.tmax + in.tminTomorrow) / 2.0;
        amp_ = in.tmax - mean_;
        period_ = sr + 9.0;
        meanD_ = (in.dp1 + in.dp0Tomorrow) / 2.0;
        ampD_ = in.dp1 - meanD_;
    } else {
        x = h < 15 ? h - sr : h - 15.0;
    }

    HourOutputs out;
    const double c = std::cos(3.1416 * x / period_);
    out.dryBulb = amp_ * c + mean_;
    out.dewPoint = std::min(ampD_ * c + meanD_, out.dryBulb);

    // Pressure swings by depression × 0.003 over a 24-hour cosine, and each hour moves at most 0.1
    // from the previous one.
    double p = in.dayPressure - in.depression * 0.003 * std::cos(3.1416 * (h - sr) / 12.0);
    p = std::clamp(p, prevP_ - 0.1, prevP_ + 0.1);
    prevP_ = p;
    out.pressure = p;

    const double r = RAND1(0.111);
    // The draw is mapped onto a deviate rank; zAt keeps any result inside 1..31.
    const int n = static_cast<int>(31.0 * r + 1.0);
    out.wind = (1.0 + 0.35 * zAt(z, n)) * in.dayWind;
    return out;
}

}  // namespace tavo
