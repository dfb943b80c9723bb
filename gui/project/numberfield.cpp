#include "gui/project/numberfield.h"

#include "gui/project/projreader.h"
#include "gui/project/textconv.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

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

std::optional<DigitsLoss> DigitsLost(std::string_view typed, std::string_view stored, std::string keeps)
{
    double shown = 0;
    if (!IsNumericText(typed, &shown))
        return std::nullopt;
    double held = 0;
    // Both read from decimal text: a field that keeps every digit typed
    // gives the same double back.
    if (IsNumericText(stored, &held) && std::fabs(held - shown) <= 1e-12 * std::max(1.0, std::fabs(shown)))
        return std::nullopt;
    return DigitsLoss{std::string(stored), std::move(keeps)};
}

DigitsRule FieldKeeps(int decimals, std::size_t width)
{
    return [decimals, width](std::string_view typed) -> std::optional<DigitsLoss> {
        double v = 0;
        if (!IsNumericText(typed, &v))
            return std::nullopt;
        // Wide enough for every digit of any float's whole part.
        const std::size_t room = width != 0 ? width : 48;
        std::string keeps = DecimalsWords(decimals);
        if (width != 0)
            keeps += " in " + std::to_string(width) + " columns";
        return DigitsLost(typed, FieldNumberText(v, room, decimals), keeps);
    };
}

std::string DecimalsWords(int decimals)
{
    static const char* const words[] = {"whole numbers", "one decimal", "two decimals"};
    if (decimals <= 0)
        return words[0];
    if (decimals <= 2)
        return words[decimals];
    return std::to_string(decimals) + " decimals";
}

}  // namespace korvelt
