#include "gui/mainwin/economics_rules.h"

#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/textconv.h"

namespace korvelt {

namespace {

// What the boxes are called in messages.
constexpr std::array<const char*, 11> kBoxNames = {
    "economic life", "mechanical system life", "solar system life", "discount rate", "building cost escalation",
    "electric cost", "electric escalation", "gas / oil cost", "gas / oil escalation", "water cost",
    "water escalation"};

// A number as the key rule lets it be typed: digits with at most one point.
bool PlainNumber(const std::string& text)
{
    int points = 0;
    int digits = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else if (c != ' ')
            return false;
    }
    return digits > 0 && points <= 1 && IsNumericText(text);
}

}  // namespace

bool IsRateBox(int box)
{
    return box == EconField::DiscountRate || box == EconField::CostEscalation ||
           box == EconField::ElectricEscalation || box == EconField::GasEscalation ||
           box == EconField::WaterEscalation;
}

std::vector<FractionQuestion> FractionQuestions(const EconomicsDraft& d, const EconomicsDraft& accepted)
{
    std::vector<FractionQuestion> out;
    for (std::size_t i = 0; i < d.values.size(); ++i) {
        double v = 0;
        if (!IsRateBox(static_cast<int>(i)) || !IsNumericText(d.values[i], &v) || v <= 0 || v >= 1 ||
            d.values[i] == accepted.values[i])
            continue;
        const std::string typed = NumberTextTrimmed(v);
        const std::string percent = NumberTextTrimmed(static_cast<float>(v * 100));
        std::string name = kBoxNames[i];
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        out.push_back({static_cast<int>(i),
                       name + " is " + typed + " %. Rates are entered in percent: did you mean " + percent +
                           " % (" + typed + " as a fraction)?  Yes: " + percent + " %.  No: " + typed + " %.",
                       percent});
    }
    return out;
}

bool IsLifeBox(int box)
{
    return box >= EconField::EconomicLife && box <= EconField::SolarLife;
}

EconomicsDraft LoadDraft(const ProjectGlobals& g)
{
    EconomicsDraft d;
    for (std::size_t i = 0; i < d.values.size(); ++i)
        d.values[i] = g.EconomicsRecord[i];
    d.demand = g.DemandCharge;
    d.demandSteps = g.DemandStepCount;
    return d;
}

std::optional<EconomicsProblem> CheckDraft(const EconomicsDraft& d, const EconomicsDraft* accepted)
{
    if (d.demand == "Y" && d.demandSteps == 0)
        return EconomicsProblem{"Please enter the demand charge schedule.", "Demand Charge", -1};
    // A box must read as one number. An empty box is written as 0, a value
    // no one typed: a box the user emptied is refused (one still empty from
    // an older file is left to the engine's check).
    for (std::size_t i = 0; i < d.values.size(); ++i) {
        const std::string& v = d.values[i];
        if (accepted != nullptr && v.find_first_not_of(' ') == std::string::npos &&
            accepted->values[i].find_first_not_of(' ') != std::string::npos)
            return EconomicsProblem{"Please enter a number for the " + std::string(kBoxNames[i]) + ": the box is empty.",
                                    "Economics Data", static_cast<int>(i)};
        if (v.find_first_not_of(' ') != std::string::npos && !PlainNumber(v))
            return EconomicsProblem{"Please enter a number for the " + std::string(kBoxNames[i]) + ": \"" +
                                        TrimBlanks(v) + "\" is not one" +
                                        (v.find(',') != std::string::npos ? "; decimals take a point, not a comma."
                                                                          : "."),
                                    "Economics Data", static_cast<int>(i)};
    }
    return std::nullopt;
}

void StoreDraft(const EconomicsDraft& d, ProjectGlobals& g)
{
    for (std::size_t i = 0; i < d.values.size(); ++i)
        g.EconomicsRecord[i] = d.values[i];
    g.DemandCharge = d.demand;
    g.EconomicsRecord[EconField::DemandFlag] = g.DemandCharge;
    g.StepDone[Step::Economics] = 1;
}

bool EconomicsKeyAllowed(int keyCode)
{
    return (keyCode >= '0' && keyCode <= '9') || keyCode == 8 || keyCode == 9 || keyCode == 13 || keyCode == '.' ||
           keyCode == 27 || keyCode == ',';
}

bool DemandFlagIsYes(const std::string& flag)
{
    return flag == "Y" || flag == " Y" || flag == "Yes";
}

std::string ToggledDemandFlag(const std::string& shown)
{
    return DemandFlagIsYes(shown) ? "N" : "Y";
}

ScheduleDraft LoadScheduleDraft(const ProjectGlobals& g)
{
    ScheduleDraft d;
    const int steps = g.DemandStepCount < 0 ? 0 : (g.DemandStepCount > 3 ? 3 : g.DemandStepCount);
    for (int i = 1; i <= steps; ++i) {
        d.kw[static_cast<std::size_t>(i - 1)] = g.DemandStepKw[static_cast<std::size_t>(i)];
        d.cost[static_cast<std::size_t>(i - 1)] = g.DemandStepCost[static_cast<std::size_t>(i)];
    }
    return d;
}

std::optional<EconomicsProblem> CheckScheduleDraft(const ScheduleDraft& d)
{
    // The engine reads the steps as pairs of numbers on one line: a word or
    // a missing cost would shift every pair after it.
    const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
    for (std::size_t i = 0; i < d.kw.size(); ++i) {
        if (blank(d.kw[i]) && blank(d.cost[i])) {
            // A gap would end the schedule there and drop the rows below it.
            for (std::size_t j = i + 1; j < d.kw.size(); ++j) {
                if (!blank(d.kw[j]) || !blank(d.cost[j]))
                    return EconomicsProblem{"Row " + std::to_string(i + 1) +
                                                " of the demand charge schedule is empty, but a row below it is not. "
                                                "Please fill row " + std::to_string(i + 1) + " or move the rows below up.",
                                            "Demand Charge", static_cast<int>(i)};
            }
            break;
        }
        // The value as typed, so that a decimal comma is seen for what it is.
        const auto typed = [&blank](const std::string& t) {
            return blank(t) ? std::string()
                            : ": \"" + TrimBlanks(t) + "\" is not one" +
                                  (t.find(',') != std::string::npos ? "; decimals take a point, not a comma" : "");
        };
        if (!IsNumericText(d.kw[i]))
            return EconomicsProblem{"Please enter the kW increment of row " + std::to_string(i + 1) + " as a number" +
                                        typed(d.kw[i]) + ".",
                                    "Demand Charge", static_cast<int>(i)};
        if (!IsNumericText(d.cost[i]))
            return EconomicsProblem{"Please enter the cost of row " + std::to_string(i + 1) + " as a number" +
                                        typed(d.cost[i]) + ".",
                                    "Demand Charge", static_cast<int>(3 + i)};
    }
    return std::nullopt;
}

void StoreScheduleDraft(const ScheduleDraft& d, ProjectGlobals& g)
{
    const int steps = ScheduleStepCount(d, g.DemandStepCount);
    for (int i = 1; i <= steps && !d.kw[static_cast<std::size_t>(i - 1)].empty(); ++i) {
        g.DemandStepKw[static_cast<std::size_t>(i)] = d.kw[static_cast<std::size_t>(i - 1)];
        g.DemandStepCost[static_cast<std::size_t>(i)] = d.cost[static_cast<std::size_t>(i - 1)];
    }
    g.DemandStepCount = steps;
}

int ScheduleStepCount(const ScheduleDraft& d, int storedSteps)
{
    int steps = storedSteps;
    for (std::size_t i = 0; i < d.kw.size() && !d.kw[i].empty(); ++i)
        steps = static_cast<int>(i) + 1;
    return steps;
}

}  // namespace korvelt
