#include "gui/mainwin/projectinfo_rules.h"

#include "gui/project/boxwords.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/routines.h"
#include "gui/project/numberfield.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"

namespace korvelt {

namespace {

// True when box k holds another text than the tables did (all texts count
// as typed without them).
bool Typed(const ProjectInfoDraft& d, const ProjectInfoDraft* stored, int k)
{
    const auto i = static_cast<std::size_t>(k);
    return stored == nullptr || d.boxes[i] != stored->boxes[i];
}

}  // namespace

void RefreshProjectRecord(ProjectGlobals& g)
{
    const int code = g.EnergyCode >= 0 && g.EnergyCode <= 3 ? g.EnergyCode : 0;
    g.ProjectRecord[ProjectField::CodeText] = g.EnergyCodeNames[static_cast<std::size_t>(code)];
}

ProjectInfoDraft LoadProjectInfo(const ProjectGlobals& g)
{
    ProjectInfoDraft d;
    for (std::size_t k = 0; k < kProjectBoxes; ++k)
        d.boxes[k] = g.ProjectRecord[k];
    return d;
}

std::optional<ProjectInfoProblem> CheckProjectInfo(const ProjectInfoDraft& d, const ProjectInfoDraft* stored)
{
    const std::string& year = d.boxes[ProjectField::ConstructionYear];
    const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
    // The engine reads an empty year as year 0, whose calendar it then runs.
    if (blank(year) && stored != nullptr && !blank(stored->boxes[ProjectField::ConstructionYear]))
        return ProjectInfoProblem{"Project Information, the Evaluation Year box is empty.  Please enter the year "
                                  "with all its digits.  Example: 2020",
                                  "Error", ProjectField::ConstructionYear};
    if (!year.empty() && (year.back() < '0' || year.back() > '9'))
        return ProjectInfoProblem{"Project Information, the Evaluation Year box holds \"" + year +
                                      "\".  You should put the construction year.",
                                  "Error", ProjectField::ConstructionYear};
    if (!YearFieldTakes(year) || (Typed(d, stored, ProjectField::ConstructionYear) && !blank(year) &&
                                  (!IsPlainDecimalText(year) || year.find('.') != std::string::npos)))
        return ProjectInfoProblem{"Project Information, the Evaluation Year box: \"" + TrimBlanks(year) +
                                      "\" is not one year.  Please enter a construction year of at most four digits.",
                                  "Error", ProjectField::ConstructionYear};
    if (IsShortYear(year))
        return ProjectInfoProblem{"Project Information, the Evaluation Year box: \"" + TrimBlanks(year) +
                                      "\" is not a whole year.  Please enter the year with all its digits.  "
                                      "Example: 2020",
                                  "Error", ProjectField::ConstructionYear};
    if (TextValue(d.boxes[ProjectField::OccupiedDays]) > 7)
        return ProjectInfoProblem{"Project Information, the Occ. Days /week box: \"" +
                                      TrimBlanks(d.boxes[ProjectField::OccupiedDays]) +
                                      "\".  The maximum occupied days are 7 days per-week.",
                                  "Error", ProjectField::OccupiedDays};
    // The engine reads each of these as a number: an emptied box or one such
    // as "1.2.3" stops every run later with a message about something else.
    // A box still empty is one the sketch or the building type fills later.
    const auto& names = kProjectNumberBoxNames;
    for (int k = ProjectField::Orientation; k <= ProjectField::Holidays; ++k) {
        const std::string& text = d.boxes[static_cast<std::size_t>(k)];
        const bool empty = blank(text);
        const bool emptied = empty && stored != nullptr && !blank(stored->boxes[static_cast<std::size_t>(k)]);
        const std::string name = names[k - ProjectField::Orientation];
        // A typed number is plain digits with at most one point, as in every
        // other number box; a minus is judged below.
        const bool plain = empty || !Typed(d, stored, k) || IsSignedPlainDecimalText(text);
        if (!RealFieldTakes(text) || emptied || !plain)
            return ProjectInfoProblem{"Please enter a number for the " + name +
                                          (empty ? std::string(": the box is empty.")
                                                 : ": \"" + TrimBlanks(text) + "\" is not one" +
                                                       (text.find(',') != std::string::npos
                                                            ? "; decimals take a point, not a comma."
                                                            : ".")),
                                      "Error", k};
        const std::size_t used = empty ? 0 : text.find_last_not_of(' ') + 1;
        if (used > kProjectFieldWidth)
            return ProjectInfoProblem{"Project Information, the " + name + " box holds \"" + TrimBlanks(text) +
                                          "\", " + std::to_string(used) + " characters, but its field holds " +
                                          std::to_string(kProjectFieldWidth) + ".  Please type it in at most " +
                                          std::to_string(kProjectFieldWidth) + " characters.",
                                      "Error", k};
        // A building may turn either way; nothing else here is below 0.
        if (k != ProjectField::Orientation && TextValue(text) < 0)
            return ProjectInfoProblem{"Project Information, the " + name + " box holds \"" + TrimBlanks(text) +
                                          "\", but the " + name + " cannot be negative.  Please enter 0 or more.",
                                      "Error", k};
    }
    // A floor area is kept as typed; one with no room in the other units'
    // file is the engine check's and the save's to name.
    // Every day of the run is weighed by the share of the year that is not
    // a holiday: a whole year of holidays counts no energy at all.
    if (TextValue(d.boxes[ProjectField::Holidays]) >= 365)
        return ProjectInfoProblem{"Project Information, the Annual Holidays box: \"" +
                                      TrimBlanks(d.boxes[ProjectField::Holidays]) +
                                      "\" leaves no working day in the year, and the simulation would count no "
                                      "energy for any day.  Please enter fewer than 365 days.",
                                  "Error", ProjectField::Holidays};
    return std::nullopt;
}

void NoteTypedFloorArea(const std::string& box, ProjectGlobals& g)
{
    // A floor area typed here stays the project's through drawing edits; an
    // emptied box (or 0) gives the drawing's back.
    if (TextValue(box) != TextValue(g.ProjectRecord[ProjectField::FloorArea]))
        g.WhoSetRecord.floorArea = TextValue(box) > 0 ? Who::User : Who::Program;
}

void StoreProjectInfo(const ProjectInfoDraft& d, ProjectGlobals& g)
{
    NoteTypedFloorArea(d.boxes[ProjectField::FloorArea], g);
    for (std::size_t k = 0; k < kProjectBoxes; ++k)
        g.ProjectRecord[k] = d.boxes[k];
    g.ProjectTitle = ProjectTitleOf(d.boxes[ProjectField::Name]);
    // The building's area follows its line, as a reopened file has it: the
    // zone list's return writes it back over the line.
    g.BuildingFloorArea = static_cast<float>(TextValue(d.boxes[ProjectField::FloorArea]));
}

ProjectKey ProjectInfoKey(int box, const std::string&, int)
{
    if (box == ProjectField::BuildingType)
        return ProjectKey::BuildingTypeBox;
    if (box == ProjectField::CodeText)
        return ProjectKey::CodeBox;
    return ProjectKey::Pass;
}

std::string ProjectKeyMessage(ProjectKey k)
{
    switch (k) {
    case ProjectKey::BuildingTypeBox: return "Select building type from menu";
    case ProjectKey::CodeBox: return "Cannot be edited!";
    default: return "";
    }
}

std::string ProjectKeyTitle(ProjectKey k)
{
    switch (k) {
    case ProjectKey::BuildingTypeBox: return "Building Type";
    case ProjectKey::CodeBox: return "Current energy code";
    default: return "";
    }
}

const char* BuildingTypeMenuName(int type)
{
    static const char* const names[] = {"",
                                        "Auditorium",
                                        "Automotive Facility",
                                        "Bank/Financial",
                                        "Barber Shop/Salon",
                                        "Convention Center",
                                        "Courthouse",
                                        "Dining: Bar Lounge/ Leisure",
                                        "Dining: Cafeteria/ Fast Food",
                                        "Dining: Family",
                                        "Dormitory",
                                        "Dry Cleaning",
                                        "Exercise/Rec Center",
                                        "Fire Station",
                                        "Grocery Store",
                                        "Gymnasium",
                                        "Healthcare/ Clinic/ Nursing Home",
                                        "Hospital",
                                        "Hotel",
                                        "Laundry",
                                        "Library",
                                        "Manufacturing Facility/ Plant",
                                        "Motel/Highway Lodging",
                                        "Motion Picture Theater",
                                        "Multifamily Hi-rise Apartment",
                                        "Museum",
                                        "Office Building",
                                        "Parking Garage",
                                        "Penitentiary",
                                        "Performing Arts Theater",
                                        "Police Station",
                                        "Post Office",
                                        "Religious Facility",
                                        "Residence/Lowrise",
                                        "Retail/Mall Stores",
                                        "School/University",
                                        "Sports Arena",
                                        "Town/Civic Hall",
                                        "Transportation/ Bus/ Train/ Airport",
                                        "Warehouse/Storage",
                                        "Workshop"};
    return type >= 1 && type <= 40 ? names[type] : "";
}

}  // namespace korvelt
