/*
 * Loads, checks and stores the economics window's eleven boxes, its demand flag and the
 * demand-charge schedule against the ProjectGlobals tables. LoadDraft and LoadScheduleDraft copy
 * the tables into drafts. CheckDraft and CheckScheduleDraft return the first problem as a message,
 * a title and a box to focus. StoreDraft and StoreScheduleDraft write a draft back and mark as
 * Who::User each line whose value changed. FractionQuestions separately picks out small rates that
 * may be fractions typed where a percentage is meant.
 */
#include "gui/mainwin/economics_rules.h"

#include "gui/project/boxwords.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"

#include <cmath>

namespace korvelt {

namespace {

// What the boxes are called in messages.
constexpr const auto& kBoxNames = kEconomicsBoxNames;

}  // namespace

bool IsEscalationBox(int box)
{
    // These four are the only boxes where CheckDraft lets a negative value through.
    return box == EconField::CostEscalation || box == EconField::ElectricEscalation ||
           box == EconField::GasEscalation || box == EconField::WaterEscalation;
}

bool IsRateBox(int box)
{
    return box == EconField::DiscountRate || box == EconField::CostEscalation ||
           box == EconField::ElectricEscalation || box == EconField::GasEscalation ||
           box == EconField::WaterEscalation;
}

// Each question is built by comparing one box against the same box in `accepted`; the result keeps
// box order and is empty when nothing qualifies.
std::vector<FractionQuestion> FractionQuestions(const EconomicsDraft& d, const EconomicsDraft& accepted)
{
    std::vector<FractionQuestion> out;
    for (std::size_t i = 0; i < d.values.size(); ++i) {
        double v = 0;
        // A box is skipped unless it is a rate box, reads as a number, is not 0 and lies strictly
        // between -1 and 1. It is also skipped when its text equals the accepted text exactly, so
        // "0.050" against an accepted "0.05" is asked about again.
        if (!IsRateBox(static_cast<int>(i)) || !IsNumericText(d.values[i], &v) || v == 0 || std::fabs(v) >= 1 ||
            d.values[i] == accepted.values[i])
            continue;
        const std::string typed = NumberTextTrimmed(v);
        // For 0.05 in the discount rate, v * 100 gives 5, which becomes the text offered for the
        // Yes answer.
        const std::string percent = NumberTextTrimmed(static_cast<float>(v * 100));
        std::string name = kBoxNames[i];
        // This turns the lowercase first letter of the box name into a capital, because the
        // question opens with the name.
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        // asPercent is the text that replaces the box's contents when the user answers Yes.
        out.push_back({static_cast<int>(i),
                       name + " is " + typed + " %. Rates are entered in percent: did you mean " + percent +
                           " % (" + typed + " as a fraction)?  Yes: " + percent + " %.  No: " + typed + " %.",
                       percent});
    }
    return out;
}

bool IsLifeBox(int box)
{
    // This relies on the service-life fields running in one unbroken range of EconField,
    // EconomicLife through SolarLife inclusive.
    return box >= EconField::EconomicLife && box <= EconField::SolarLife;
}

EconomicsDraft LoadDraft(const ProjectGlobals& g)
{
    EconomicsDraft d;
    for (std::size_t i = 0; i < d.values.size(); ++i)
        d.values[i] = g.EconomicsRecord[i];
    d.demand = g.DemandCharge;
    // The step count is carried along so that CheckDraft can refuse a Y flag when no schedule
    // exists.
    d.demandSteps = g.DemandStepCount;
    return d;
}

std::optional<EconomicsProblem> CheckDraft(const EconomicsDraft& d, const EconomicsDraft* accepted, int unitsFlag)
{
    // Only the exact text "Y" triggers this check. Box -1 focuses nothing, because the schedule is
    // edited in the other window.
    if (d.demand == "Y" && d.demandSteps == 0)
        return EconomicsProblem{"Please enter the demand charge schedule.", "Demand Charge", -1};
    // A box must read as one number. An empty box is written as 0, a value
    // no one typed: a box the user emptied is refused (one still empty from
    // an older file is left to the engine's check).
    for (std::size_t i = 0; i < d.values.size(); ++i) {
        const std::string& v = d.values[i];
        // This applies only when `accepted` is given: the box is all blanks now, but it held a
        // non-blank text when the window filled it.
        if (accepted != nullptr && v.find_first_not_of(' ') == std::string::npos &&
            accepted->values[i].find_first_not_of(' ') != std::string::npos)
            return EconomicsProblem{"Please enter a number for the " + std::string(kBoxNames[i]) + ": the box is empty.",
                                    "Economics Data", static_cast<int>(i)};
        // A blank box that the user did not empty passes every later check.
        if (v.find_first_not_of(' ') == std::string::npos)
            continue;
        const std::string name = kBoxNames[i];
        const std::string shown = "\"" + TrimBlanks(v) + "\"";
        // Leading blanks count toward the width but trailing ones do not. For example, "  12345678
        // " uses 10 characters and passes, while one more digit makes 11 and is refused.
        const std::size_t used = v.find_last_not_of(' ') + 1;
        if (used > kEconomicsFieldWidth)
            return EconomicsProblem{"The " + name + " holds " + shown + ", " + std::to_string(used) +
                                        " characters, but its field holds " + std::to_string(kEconomicsFieldWidth) +
                                        ".  Please type it in at most " + std::to_string(kEconomicsFieldWidth) +
                                        " characters.",
                                    "Economics Data", static_cast<int>(i)};
        if (!IsSignedPlainDecimalText(v))
            return EconomicsProblem{"Please enter a number for the " + name + ": " + shown + " is not one" +
                                        (v.find(',') != std::string::npos ? "; decimals take a point, not a comma."
                                                                          : "."),
                                    "Economics Data", static_cast<int>(i)};
        // Only this box's text is judged here, with the escalations exempt from the sign check.
        if (TextValue(v) < 0 && !IsEscalationBox(static_cast<int>(i)))
            return EconomicsProblem{"The " + name + " cannot be negative: it holds " + shown +
                                        ".  Please enter a number of 0 or more.",
                                    "Economics Data", static_cast<int>(i)};
        // The present worth divides by 1 + escalation and raises it to a
        // power: a price that falls by all of itself in a year has none.
        if (TextValue(v) <= -100 && IsEscalationBox(static_cast<int>(i)))
            return EconomicsProblem{"The " + name + " holds " + shown +
                                        " %: a price cannot fall by 100 % or more in a year, and no present worth "
                                        "can be formed from it.  Please enter an escalation above -100.",
                                    "Economics Data", static_cast<int>(i)};
        // The gas and water costs are converted by a save in the other units,
        // which names a cost it rounds; one it has no room for is refused.
        if (unitsFlag != 0 && accepted != nullptr && (i == 7 || i == 9) &&
            TextValue(v) != TextValue(accepted->values[i]))
            if (const auto loss = OtherUnitsRoom(i == 7 ? OtherUnitsField::GasCost : OtherUnitsField::WaterCost,
                                                 unitsFlag)(v))
                return EconomicsProblem{DigitsLossMessage("the " + name, v, *loss), "Economics Data",
                                        static_cast<int>(i)};
    }
    // No problem was found, so the draft may be stored.
    return std::nullopt;
}

namespace {

// Two box texts of one value: the same number, or the same text but for blanks.
bool SameBoxNumber(const std::string& x, const std::string& y)
{
    double a = 0, b = 0;
    const std::string was = TrimBlanks(x), now = TrimBlanks(y);
    // " 5" and "5.0" count as the same because both parse to 5. Non-numeric texts are compared
    // with their blanks trimmed.
    return IsNumericText(was, &a) && IsNumericText(now, &b) ? a == b : was == now;
}

}  // namespace

void StoreDraft(const EconomicsDraft& d, ProjectGlobals& g)
{
    // A line that changes here is the user's.
    for (std::size_t i = 0; i < d.values.size(); ++i) {
        // A line is marked User only on a real change, and nothing here ever clears that mark.
        if (!SameBoxNumber(g.EconomicsRecord[i], d.values[i]))
            g.WhoSetRecord.economics[i] = Who::User;
        // The text is stored as typed, blanks included, even when the number is unchanged.
        g.EconomicsRecord[i] = d.values[i];
    }
    if (TrimBlanks(d.demand) != TrimBlanks(g.DemandCharge))
        g.WhoSetRecord.economics[EconField::DemandFlag] = Who::User;
    g.DemandCharge = d.demand;
    // The flag is mirrored into the record slot after the eleven boxes. The economics step is
    // marked done on every store.
    g.EconomicsRecord[EconField::DemandFlag] = g.DemandCharge;
    g.StepDone[Step::Economics] = 1;
}

bool DemandFlagIsYes(const std::string& flag)
{
    // Only these three spellings mean yes, so "y" or "Y " reads as no.
    return flag == "Y" || flag == " Y" || flag == "Yes";
}

std::string ToggledDemandFlag(const std::string& shown)
{
    // Any text that is not a yes, including an empty one, toggles to "Y".
    return DemandFlagIsYes(shown) ? "N" : "Y";
}

ScheduleDraft LoadScheduleDraft(const ProjectGlobals& g)
{
    ScheduleDraft d;
    // The count is clamped to the three draft rows; a count of 5 loads three rows and a count of
    // -1 loads none. The tables are indexed from 1 and the draft from 0.
    const int steps = g.DemandStepCount < 0 ? 0 : (g.DemandStepCount > 3 ? 3 : g.DemandStepCount);
    for (int i = 1; i <= steps; ++i) {
        d.kw[static_cast<std::size_t>(i - 1)] = g.DemandStepKw[static_cast<std::size_t>(i)];
        d.cost[static_cast<std::size_t>(i - 1)] = g.DemandStepCost[static_cast<std::size_t>(i)];
    }
    return d;
}

std::string ScheduleBoxName(int box)
{
    // For example, box 4 gives row 4 % 3 + 1 = 2 and the name "Cost ($) of step 2".
    return std::string(box < 3 ? "KW Increment" : "Cost ($)") + " of step " + std::to_string(box % 3 + 1);
}

std::optional<EconomicsProblem> CheckScheduleDraft(const ScheduleDraft& d)
{
    // The engine reads the steps as pairs of numbers on one line: a word or
    // a missing cost would shift every pair after it.
    const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
    const auto text = [&d](int box) -> const std::string& {
        // Boxes 0..2 map to the kW column and boxes 3..5 to the cost column of the same row.
        const auto r = static_cast<std::size_t>(box % 3);
        return box < 3 ? d.kw[r] : d.cost[r];
    };
    const auto problem = [](int box, const std::string& message) {
        return EconomicsProblem{"The " + ScheduleBoxName(box) + message, "Demand Charge", box};
    };
    // What was typed is judged first, so that the message quotes it.
    for (int r = 0; r < 3; ++r)
        for (int box : {r, 3 + r}) {
            const std::string& t = text(box);
            if (!blank(t) && !IsSignedPlainDecimalText(t))
                return problem(box, " holds \"" + TrimBlanks(t) + "\", which is not a number" +
                                        (t.find(',') != std::string::npos
                                             ? ": decimals take a point, not a comma."
                                             : ": please type digits with at most one decimal point."));
            if (!blank(t) && TextValue(t) < 0)
                return problem(box, " holds \"" + TrimBlanks(t) + "\", but it cannot be negative.  Please enter a "
                                    "number of 0 or more.");
        }
    for (int r = 0; r < 3; ++r) {
        const bool noKw = blank(d.kw[static_cast<std::size_t>(r)]);
        const bool noCost = blank(d.cost[static_cast<std::size_t>(r)]);
        // A row with both boxes blank ends the schedule.
        if (noKw && noCost) {
            // Steps end at the first empty one: a step below it would be lost.
            for (int below = r + 1; below < 3; ++below)
                for (int box : {below, 3 + below})
                    if (!blank(text(box)))
                        return problem(r, " is empty, but the " + ScheduleBoxName(box) + " below it holds \"" +
                                              TrimBlanks(text(box)) + "\". Please fill step " +
                                              std::to_string(r + 1) + " or move the steps below it up.");
            // No step at all would leave the stored steps in place behind a
            // schedule the user emptied.
            if (r == 0)
                return problem(0, " is empty: the schedule needs at least one step. For no demand charge, "
                                  "press Cancel and click the schedule flag to N.");
            // Every row below has already been found blank here, so nothing is left to check.
            break;
        }
        // Reaching this point means exactly one box of the row is blank, and that blank box is the
        // one reported.
        if (noKw)
            return problem(r, " is empty, but its Cost ($) holds \"" + TrimBlanks(d.cost[static_cast<std::size_t>(r)]) +
                                  "\". Please enter the kW increment of the step.");
        if (noCost)
            return problem(3 + r, " is empty, but its KW Increment holds \"" +
                                      TrimBlanks(d.kw[static_cast<std::size_t>(r)]) +
                                      "\". Please enter the cost per kW of the step.");
    }
    return std::nullopt;
}

void StoreScheduleDraft(const ScheduleDraft& d, ProjectGlobals& g)
{
    // When the draft has a first kW text, the count becomes the number of leading rows with a kW
    // text; otherwise the stored count stays.
    const int steps = ScheduleStepCount(d, g.DemandStepCount);
    // The loop also stops at the first empty kW text, so only the leading filled rows are written.
    for (int i = 1; i <= steps && !d.kw[static_cast<std::size_t>(i - 1)].empty(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A step that changes here is the user's.
        if (!SameBoxNumber(g.DemandStepKw[k], d.kw[k - 1]) || !SameBoxNumber(g.DemandStepCost[k], d.cost[k - 1]) ||
            i > g.DemandStepCount)
            g.WhoSetRecord.demandSteps[k - 1] = Who::User;
        g.DemandStepKw[k] = d.kw[k - 1];
        g.DemandStepCost[k] = d.cost[k - 1];
    }
    // Table rows past the new count keep their old texts but are no longer counted.
    g.DemandStepCount = steps;
}

int ScheduleStepCount(const ScheduleDraft& d, int storedSteps)
{
    int steps = storedSteps;
    // The test is exact emptiness, not blanks. For example, kw {"10", "20", ""} with a stored
    // count of 3 gives 2.
    for (std::size_t i = 0; i < d.kw.size() && !d.kw[i].empty(); ++i)
        steps = static_cast<int>(i) + 1;
    return steps;
}

}  // namespace korvelt
