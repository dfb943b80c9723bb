#include "chartlisting.h"

namespace korvelt::test {

// Pads line with blanks up to column last, then writes text right-aligned over columns
// first..last. A text as long as the field or longer keeps only its last width characters.
// Example: first 4, last 12 and "123.4" give the 9-wide field "    123.4" written from index 3.
// Text already beyond column last stays as it was.
void PutField(std::string& line, int first, int last, const std::string& text)
{
    const std::size_t width = static_cast<std::size_t>(last - first + 1);
    if (line.size() < static_cast<std::size_t>(last))
        line.resize(static_cast<std::size_t>(last), ' ');
    std::string f = text.size() >= width ? text.substr(text.size() - width) : std::string(width - text.size(), ' ') + text;
    line.replace(static_cast<std::size_t>(first - 1), width, f);
}

std::string ChartListing::build() const
{
    std::vector<std::string> out;
    out.push_back(std::string(132, '='));
    out.push_back(" ANALYSIS FOR: Chart Test");
    out.push_back("   WEATHER INPUT DATA:");
    for (int i = 1; i <= 12; ++i)
        out.push_back("   weather line " + std::to_string(i));
    out.push_back(si ? "          SQ.M. OF HORIZONTAL SURFACE....     6443" : "          SQ.FT. OF HORIZONTAL SURFACE...       568");
    out.push_back("II.  Z O N E - B Y - Z O N E   P R O P E R T I E S");
    if (withSectionThree) {
        out.push_back("III.  M O N T H L Y   S U M M A R I E S");
        out.push_back("");
        std::string project = "*** PROJECT:     Chart Test";
        // The 14-character label fills columns 75..88 exactly, so the location always begins at
        // column 89.
        PutField(project, 75, 88, "LOCATION:     ");
        project += location;
        out.push_back(project);
        out.push_back("    DESCRIPTION: test");
        out.push_back("    TYPE:        Office");
        if (withMonthlyTable) {
            out.push_back("");
            out.push_back("MON   SPACE    SOLAR    H.W.     COOLING  FAN");
            out.push_back("      HEATING");
            out.push_back("      ENERGY");
            out.push_back(si ? "      (GJ)" : "      (MBtu)");
            out.push_back(std::string(131, '='));
            static const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
            // Lays out one table line: its heading, then the five values in columns 4..12, 31..39,
            // 80..87, 105..113 and 114..122. The TOT and ($) rows reuse it, so totals and costs
            // sit in the monthly columns.
            auto row = [](const std::string& head, const std::array<std::string, 5>& v) {
                std::string l = head;
                PutField(l, 4, 12, v[0]);
                PutField(l, 31, 39, v[1]);
                PutField(l, 80, 87, v[2]);
                PutField(l, 105, 113, v[3]);
                PutField(l, 114, 122, v[4]);
                return l;
            };
            // Row names wrap past December: first 3 with six rows gives APR..SEP, while first 9
            // gives OCT..MAR.
            for (std::size_t m = 0; m < months.size(); ++m)
                out.push_back(row(names[(static_cast<std::size_t>(first) + m) % 12], months[m]));
            out.push_back(std::string(132, '='));
            out.push_back(row("TOT", totals));
            out.push_back(row("($)", costs));
        }
        out.push_back("");
        out.push_back("DISAGGREGATION:   Heating  H. Water   Cooling      Fans    Lights  Receptacles");
        std::string site = si ? "Site GJoules =" : "Site MBtus =";
        // End use k fills columns 16+10(k-1)..25+10(k-1), so k 1 takes 16..25 and k 6 takes
        // 66..75. Index 0 of uses is never written.
        for (int k = 1; k <= 6; ++k)
            PutField(site, 16 + 10 * (k - 1), 25 + 10 * (k - 1), uses[static_cast<std::size_t>(k)]);
        out.push_back(site);
        // Each unit text appended here has the same length in both units (7 characters before each
        // EUI, 32 after the site EUI). The fields at 50..56, 89..96 and 104..110 therefore land at
        // the same columns whether si is set or not.
        std::string whole = "WHOLE-BLDG PERFORMANCE:  Site Line";
        PutField(whole, 35, 42, "247.");
        whole += si ? " GJ   (" : " MBtu (";
        PutField(whole, 50, 56, siteEui);
        whole += si ? " MJ/sq.m.)    ...... Source Line" : " kBtu/sq.ft.) ...... Source Line";
        PutField(whole, 89, 96, "502.");
        whole += si ? " GJ   (" : " MBtu (";
        PutField(whole, 104, 110, sourceEui);
        whole += si ? " MJ/sq.m.)" : " kBtu/sq.ft.)";
        out.push_back(whole);
    }
    out.push_back("IV. D E S I G N");
    if (withLoadTable) {
        out.push_back("");
        static const char* const rows[] = {"ROOF", "WALLS", "WINDOWS TRANSMISSION", "WINDOWS SOLAR",
                                           "LIGHTS AND EQUIPMENT", "PEOPLE SENSIBLE", "PEOPLE LATENT",
                                           "VENTILATION (SENSIBLE)", "VENTILATION (LATENT)",
                                           "INFILTRATION (SENSIBLE)", "INFILTRATION (LATENT)",
                                           "MASS STORAGE LAG EFFECT", "------", "CENTRAL PLANT LOAD(**)"};
        // Rows 1..12 get four 11-column fields plus the row name again, left-aligned in 72..95.
        // Row 13 is the dashed rule and gets no fields, and row 14 is the totals. Index 0 of loads
        // is unused.
        for (std::size_t r = 1; r <= 14; ++r) {
            std::string l = rows[r - 1];
            if (r != 13) {
                PutField(l, 26, 36, loads[r][0]);
                PutField(l, 43, 53, loads[r][1]);
                PutField(l, 72, 95, std::string(rows[r - 1]) + std::string(24 - std::string(rows[r - 1]).size(), ' '));
                PutField(l, 97, 107, loads[r][2]);
                PutField(l, 114, 124, loads[r][3]);
            }
            out.push_back(l);
        }
        // Nine filler lines, numbered 15..23, stand between the table and the design lines.
        for (int r = 15; r <= 23; ++r)
            out.push_back("  row " + std::to_string(r));
        std::string design = "  OUTDOOR DESIGN DB";
        // Pads the line to column 43. designHeat then overwrites from column 30 and may run past
        // 43. The resize to 45 pads or cuts, so designCool always starts at column 46.
        PutField(design, 27, 43, "");
        design.replace(29, designHeat.size(), designHeat);
        design.resize(45, ' ');
        design += designCool;
        out.push_back(design);
        // dateHeat starts at column 30 and dateCool at column 47; each resize pads or truncates
        // whatever precedes it.
        std::string when = "  PEAK LOAD DATE/TIME";
        when.resize(29, ' ');
        when += dateHeat;
        when.resize(46, ' ');
        when += dateCool;
        out.push_back(when);
        out.push_back(std::string(130, '-'));
    }
    std::string s;
    for (const auto& l : out)
        s += l + "\r\n";
    return s;
}

}  // namespace korvelt::test
