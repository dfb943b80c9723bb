#include "gui/project/numberfield.h"

#include "gui/project/projreader.h"
#include "gui/project/textconv.h"

#include <string>

namespace korvelt {

bool FieldTakesNumber(std::string_view text, NumberField kind)
{
    // The reader's own check decides; a year is a whole number of at most
    // four digits on top of it.
    if (CheckFieldNumber(text, kind != NumberField::Real) != FieldNumberFault::None)
        return false;
    if (kind != NumberField::Year || text.find_first_not_of(' ') == std::string_view::npos)
        return true;
    const double v = TextValue(std::string(text));
    return v >= 0 && v <= 9999;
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

bool IsShortYear(std::string_view text)
{
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return false;
    double v = 0;
    return IsNumericText(text, &v) && v < 100;
}

}  // namespace korvelt
