// Fixed-column fields: a field written is exactly its width, and unless it
// is asterisks it reads back within half a unit of its last decimal. Any
// line read through the field reader must not fail.
#include "engine/driver/fixedcol.h"
#include "fuzzcommon.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace tavo;

namespace {

bool IsStars(const std::string& s) { return !s.empty() && s.find_first_not_of('*') == std::string::npos; }

void CheckReadBack(const std::string& field, double value, double unit, const char* what)
{
    const int w = static_cast<int>(field.size());
    const auto back = readRealField(field, 1, w);
    // A value beyond single precision reads as no value.
    if (std::fabs(value) > 3.0e38)
        return;
    if (!back)
        fuzzing::Fail(std::string(what) + " \"" + field + "\" does not read back");
    const double tolerance = unit / 2 * (1 + 1e-9) + std::fabs(value) * 1.2e-7 + 1e-300;
    if (!(std::fabs(*back - value) <= tolerance)) {
        char msg[200];
        std::snprintf(msg, sizeof msg, "%s \"%s\" reads %.17g for %.17g", what, field.c_str(), *back, value);
        fuzzing::Fail(msg);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 11) {
        // Short inputs: read them as a line through every reader.
        const std::string line(reinterpret_cast<const char*>(data), size);
        (void)readRealField(line, 1, static_cast<int>(size) + 2, 2);
        (void)readIntField(line, 1, static_cast<int>(size));
        (void)textField(line, 2, 5);
        return 0;
    }
    double value;
    std::memcpy(&value, data, sizeof value);
    const int w = data[8] % 41;
    const int d = data[9] % 16;
    const int kind = data[10] % 4;
    const std::string rest(reinterpret_cast<const char*>(data) + 11, size - 11);

    if (kind == 0) {
        const std::string f = fmtF(value, w, d);
        if (static_cast<int>(f.size()) != w)
            fuzzing::Fail("F field of width " + std::to_string(w) + " is \"" + f + "\"");
        if (std::isfinite(value) && !IsStars(f) && w > 0)
            CheckReadBack(f, value, std::pow(10.0, -d), "F field");
    } else if (kind == 1) {
        const std::string f = fmtE(value, w, d);
        if (static_cast<int>(f.size()) != w)
            fuzzing::Fail("E field of width " + std::to_string(w) + " is \"" + f + "\"");
        const std::size_t e = f.find('E');
        if (std::isfinite(value) && !IsStars(f) && w > 0 && e != std::string::npos && value != 0) {
            const int exponent = std::atoi(f.c_str() + e + 1);
            CheckReadBack(f, value, std::pow(10.0, exponent - d), "E field");
        }
    } else if (kind == 2) {
        long long n;
        std::memcpy(&n, data, sizeof n);
        const std::string f = fmtI(n, w);
        if (static_cast<int>(f.size()) != (w > 0 ? w : 0))
            fuzzing::Fail("I field of width " + std::to_string(w) + " is \"" + f + "\"");
        if (!IsStars(f) && w > 0) {
            const auto back = readIntField(f, 1, w);
            if (!back || *back != n)
                fuzzing::Fail("I field \"" + f + "\" does not read back " + std::to_string(n));
        }
    } else {
        // A line of text through the reader and the record writer.
        const int first = data[8] % 140;
        const int last = first + data[9] % 40;
        (void)readRealField(rest, first, last, data[10] % 8);
        (void)readIntField(rest, first, last);
        (void)textField(rest, first, last);
        FixedLine l;
        l.T(first > 0 ? first : 1).A(rest, w).X(d).F(value, w, d).E(value, w, d).I(static_cast<long long>(d), w);
        (void)l.str();
    }
    return 0;
}
