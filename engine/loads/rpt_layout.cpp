/*
 * Shared parts of every page of the main report: the units switch, a section's page start and the
 * project block. writePageStart increases the page counter held in EngineStorage, so page numbers
 * follow the order in which sections call it. Section titles come from a fixed table indexed by
 * section.
 */
#include "engine/loads/rpt_layout.h"

#include "engine/driver/fixedcol.h"

namespace tavo {

bool siReport(const EngineStorage& s)
{
    // The comparison is case-sensitive, so only units text beginning with the exact letters "SI"
    // selects SI. Shorter or other text gives I-P.
    return s.reportUnits.size() >= 2 && s.reportUnits.compare(0, 2, "SI") == 0;
}

namespace {

// ruleColumn and ruleLength place the dash rule under the title.
struct PageTitle {
    const char* title;
    int ruleColumn, ruleLength;
};

// Sections III to VII in order.
constexpr PageTitle kPageTitles[] = {
    {"III.  M O N T H L Y   S U M M A R I E S   O F   "
     "W H O L E   B U I L D I N G   E N E R G Y   U S E  (Rel. 20.9):",
     7, 92},
    {"IV.  D E S I G N   D A T A   F O R   H V A C   Z O N E S:", 6, 52},
    {"V.  P E A K   D E M A N D   P R O F I L E S :", 5, 41},
    {"VI.  S E A S O N A L   A V E R A G E   H O U R L Y   D E M A N D   P R O F I L E S :", 6, 79},
    {"VII.  C O S T   B R E A K D O W N :", 7, 29},
};

}  // namespace

void writePageStart(EngineStorage& s, OutFile& out, ReportSection section)
{
    s.pageNumber += 1;
    // The enum starts at III = 3, so subtracting III maps III..VII onto indexes 0..4 of the table.
    const PageTitle& t =
        kPageTitles[static_cast<std::size_t>(static_cast<int>(section) - static_cast<int>(ReportSection::III))];
    // A record holding only a form feed starts a new printed page.
    out.line(std::string(1, FormFeed));
    out.line(FixedLine().A(t.title).T(115).A(".... PAGE").I(s.pageNumber, 3).A(" ....").str());
    out.line(FixedLine().T(t.ruleColumn).rep('-', t.ruleLength).str());
    // Only section VII gets a blank line after its rule.
    if (section == ReportSection::VII) out.line();
}

void writeProjectBlock(const EngineStorage& s, OutFile& out, int hour, int minute)
{
    const ProjectText& p = s.text;
    const int month = s.runDate.month;
    // A month outside 1..12 prints three blanks instead of a name.
    const char* monthText = month >= 1 && month <= 12 ? MonthNames[static_cast<std::size_t>(month - 1)] : "   ";
    out.line(FixedLine().A("*** PROJECT:").T(18).A(p.projectName, 54).T(75).A("LOCATION: ").T(89).A(p.location, 50).str());
    out.line(FixedLine().T(5).A("DESCRIPTION:").T(18).A(p.description, 54).T(75).A("Design Phase: ").T(89)
                 .A(padRight(p.designPhase, 20)).str());
    out.line(FixedLine().T(5).A("TYPE: ").T(18).A(p.buildingType, 20).T(75).A("SCHEME:").T(89).A(p.scheme, 8).str());
    out.line(FixedLine().T(5).A("WEATHER YR.:").T(18).I(s.projectYear, 4).T(75).A("Date of Run:").T(89)
                 .I(s.runDate.day, 2).A(" ").A(monthText).A(" ").I(s.runDate.year, 4).A(", ")
                 .I(hour, 2).A(":").I(minute, 2).str());
    out.line(FixedLine().T(4).rep('=', 126).str());
    out.line();
}

} // namespace tavo
