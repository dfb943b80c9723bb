#include "gui/project/numberfield.h"

#include "gui/project/textconv.h"

#include <cmath>
#include <limits>

namespace korvelt {

bool FieldTakesNumber(std::string_view text, NumberField kind)
{
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return true;
    double v = 0;
    if (!IsNumericText(text, &v))
        return false;
    switch (kind) {
    case NumberField::Whole: return std::fabs(v) <= 2147483647.0;
    case NumberField::Year: return v >= 0 && v <= 9999;
    case NumberField::Real: break;
    }
    return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool RealFieldTakes(std::string_view text)
{
    return FieldTakesNumber(text, NumberField::Real);
}

bool WholeFieldTakes(std::string_view text)
{
    return FieldTakesNumber(text, NumberField::Whole);
}

bool YearFieldTakes(std::string_view text)
{
    return FieldTakesNumber(text, NumberField::Year);
}

}  // namespace korvelt
