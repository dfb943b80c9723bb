#pragma once
// What the economics and demand-charge windows edit, checked and stored
// without any window: each window moves texts between its boxes and a draft,
// asks CheckDraft, and on no problem calls StoreDraft.
//
// Rates are in percent in every place a user or a file sees them: the
// window's boxes, the project file, the shipped economics defaults and the
// engine's report. The engine turns them into fractions when it reads them.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvelt {

struct ProjectGlobals;

// The economics window's eleven boxes (EconField order) and the demand flag
// as shown.
struct EconomicsDraft {
    std::array<std::string, 11> values;
    std::string demand;
    int demandSteps = 0;  // DemandStepCount when the draft was taken
};

// The first thing that keeps a draft from being stored.
struct EconomicsProblem {
    std::string message;
    std::string title;
    int box = -1;  // the box to put the cursor in, -1 for none
};

EconomicsDraft LoadDraft(const ProjectGlobals& g);
// The first box that is not one number, is wider than its field, is
// negative where no negative value is meant (all but the escalations), or
// that the user emptied (it held a value in `accepted`, the boxes as the
// window found them). In a project of units `unitsFlag` (0: none named), a
// gas or water cost typed must come back from a save in the other units.
std::optional<EconomicsProblem> CheckDraft(const EconomicsDraft& d, const EconomicsDraft* accepted = nullptr,
                                           int unitsFlag = 0);
// EconomicsRecord(0..10) = the boxes, DemandCharge and EconomicsRecord(11) =
// the flag, and the economics step is done.
void StoreDraft(const EconomicsDraft& d, ProjectGlobals& g);

// True for the boxes that hold a rate (discount rate and the escalations).
bool IsRateBox(int box);
// True for the escalation boxes: a price may fall, so these take a minus.
bool IsEscalationBox(int box);

// The engine reads a value from the 10 columns after its label; a longer
// text is refused, naming the box, rather than cut.
inline constexpr std::size_t kEconomicsFieldWidth = 10;

// A rate below 1 % may be a fraction typed for a percentage (0.05 for 5 %);
// the window asks which was meant, once: a box that still holds the value
// accepted at an earlier OK (accepted, from LoadDraft) is not asked about
// again. The question for one such box, and the box's text when the user
// meant the percentage.
struct FractionQuestion {
    int box;
    std::string message;
    std::string asPercent;
};
std::vector<FractionQuestion> FractionQuestions(const EconomicsDraft& d, const EconomicsDraft& accepted);
// True for the boxes that hold a service life.
bool IsLifeBox(int box);

// Yes: "Y", " Y" or "Yes".
bool DemandFlagIsYes(const std::string& flag);
// The flag a click on the demand label shows next. Like every box, the flag
// and the schedule reach the tables only at the economics window's OK.
std::string ToggledDemandFlag(const std::string& shown);

// The schedule window's rows: kW increment and cost per kW.
struct ScheduleDraft {
    std::array<std::string, 3> kw;
    std::array<std::string, 3> cost;
};

// Rows 1..DemandStepCount from the tables, the rest empty.
ScheduleDraft LoadScheduleDraft(const ProjectGlobals& g);
// How messages name a box: 0..2 the kW increments, 3..5 the costs
// ("Cost ($) of step 2").
std::string ScheduleBoxName(int box);
// Every step up to the first empty one holds two numbers, at least one step
// is given and no step follows an empty one; a problem's box is numbered as
// for ScheduleBoxName.
std::optional<EconomicsProblem> CheckScheduleDraft(const ScheduleDraft& d);
// Rows up to the first empty kW box become the steps; with none the stored
// steps stay as they were.
void StoreScheduleDraft(const ScheduleDraft& d, ProjectGlobals& g);
// The number of steps StoreScheduleDraft leaves when storedSteps are stored.
int ScheduleStepCount(const ScheduleDraft& d, int storedSteps);

}  // namespace korvelt
