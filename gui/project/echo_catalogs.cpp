// Economics page with the HVAC catalog, the construction and window
// catalog page, and the light-shelf pages.
#include "gui/base/apppaths.h"
#include "gui/project/channels.h"
#include "gui/project/echo_pages.h"
#include "gui/project/loaders.h"
#include "gui/project/textconv.h"

namespace korvelt::echo {

namespace {

constexpr int kCatalogTable = 2;
constexpr int kCatalogRows = 20;

// Copies every line of the file at path into the report on channel 1, reading until ReadLine
// returns false; channel 2 is opened and closed around the copy, so the copy cannot run while
// another reader holds that channel.
void CopyFileLines(const std::filesystem::path& path)
{
    OpenChannel(kCatalogTable, path, ChannelMode::Input);
    std::string line;
    while (ReadLine(kCatalogTable, line)) {
        // WriteLine writes the whole line as read, so the file's own spacing and column layout
        // carry into the report unchanged.
        WriteLine(1, line);
    }
    CloseChannel(kCatalogTable);
}

// The five value tables are held as pointers because an array of references is not allowed; all
// referenced tables must outlive the CatalogRows call, which holds here because the struct is
// built as a temporary argument.
struct CatalogColumns {
    const LibraryTexts& ids;
    const LibraryTexts& names;
    const LibraryTexts* values[5];
};

// Prints slots 1 through kCatalogRows, never slot 0: id at column 10, name at 17, then each of the
// five values right-aligned in widths[k] at columns[k]. For example, a U-factor "0.5" becomes "
// 0.5" starting at column 76. Two blank lines follow the last row.
void CatalogRows(const CatalogColumns& t)
{
    static const int columns[5] = {76, 87, 97, 109, 123};
    static const int widths[5] = {6, 5, 5, 5, 6};
    for (std::size_t i = 1; i <= kCatalogRows; ++i) {
        // An empty id marks an unused slot, so gaps in a catalog print no empty rows.
        if (t.ids[i].empty()) {
            continue;
        }
        Col(10, t.ids[i]);
        Col(17, t.names[i]);
        for (int k = 0; k < 5; ++k) {
            // Masked pads on the left only, so a value longer than its width prints whole rather
            // than cut.
            Col(columns[k], Masked((*t.values[k])[i], widths[k]));
        }
        End();
    }
    Blank(2);
}

}  // namespace

// Starts a numbered page. It prints the eleven economics fields under their headings and the year
// the model begins. Then it prints the demand charge schedule and goes on to HvacCatalog on the
// same page.
void Economics(EchoContext& c)
{
    ProjectGlobals& g = c.g;
    PageHeader(c);
    ProjectHeader(c);
    DoubleRule();
    Blank(2);
    Col(5, "ECONOMIC DATA ...");
    End();
    Col(82, "ELECTRIC");
    Col(101, "GAS");
    Col(116, "WATER");
    End();
    Col(9, "PROJECT LIFE  HVAC LIFE  SOLAR LIFE  DISCOUNT  BLDG. & MAINT COST");
    Col(75, "  $ PER   ESCALA-   $ PER   ESCALA-   $ PER   ESCALA-");
    End();
    Col(9, "   (YRS)        (YRS)       (YRS)      RATE         ESCALATION    ");
    Col(75, c.ipSi("  KWH      TION     THERM    TION   1000 GAL   TION  ",
                   "  KWH      TION      GJ      TION   1000 LIT   TION  "));
    End();
    Col(9, Repeat('-', 124));
    End();
    // columns[i] places EconomicsRecord[i]; each field prints as stored text, without rounding.
    static const int columns[11] = {13, 25, 37, 47, 63, 76, 85, 95, 103, 113, 121};
    for (std::size_t i = 0; i < 11; ++i) {
        Col(columns[i], g.EconomicsRecord[i]);
    }
    End();
    Blank();
    Col(9, "ECONOMIC MODEL BEGINS IN YEAR " + g.ProjectRecord[6]);
    End();
    Col(9, Repeat('-', 124));
    End();
    Blank(2);
    DoubleRule();
    Blank();
    Col(5, "ELECTRIC DEMAND CHARGE SCHEDULE ...");
    End();
    Blank(2);
    // A zero step count prints a sentence instead, quoting EconomicsRecord[5]; the table above
    // prints that same field at column 76, under the electric dollars-per-kWh heading.
    if (g.DemandStepCount != 0) {
        Col(5, "KW INCREMENT");
        Col(24, "COST PER KW ($)");
        End();
        Col(5, "------------");
        Col(24, "---------------");
        End();
        // The count is clamped to 0..3 and steps are read from index 1. A negative count prints
        // the headings and rule with no rows. A count of 5 prints only steps 1 to 3.
        const int steps = g.DemandStepCount < 0 ? 0 : (g.DemandStepCount > 3 ? 3 : g.DemandStepCount);
        for (std::size_t i = 1; i <= static_cast<std::size_t>(steps); ++i) {
            Col(7, g.DemandStepKw[i] + " kW");
            Col(27, "$" + g.DemandStepCost[i] + "/kW");
            End();
        }
        Col(5, Repeat('-', 34));
    } else {
        Col(5, "A demand rate schedule was not entered.  Electric costs will be based on " +
                   g.EconomicsRecord[5] + " per kWh.");
    }
    // This End closes whichever branch ran: the closing rule of the table or the no-schedule
    // sentence.
    End();
    Blank(3);
    DoubleRule();
    Blank();
    HvacCatalog(c);
}

// The title uses the energy code's name, or ends blank when EnergyCode is outside EnergyCodeNames.
// The efficiency file chosen from the same code is then copied line for line.
void HvacCatalog(EchoContext& c)
{
    ProjectGlobals& g = c.g;
    const std::string code =
        IndexFits(g.EnergyCodeNames, g.EnergyCode) ? g.EnergyCodeNames[static_cast<std::size_t>(g.EnergyCode)] : "";
    Col(2, "HVAC SYSTEMS CATALOG: Compliant with ASHRAE Standard " + code);
    End();
    CopyFileLines(HvacEfficiencyPath(g.EnergyCode));
    Blank();
    DoubleRule();
}

void Catalogs(EchoContext& c)
{
    ProjectGlobals& g = c.g;
    PageHeader(c);
    ProjectHeader(c);
    DoubleRule();
    Blank();
    Col(5, "MATERIAL DESCRIPTIONS CATALOG:");
    End();
    Col(5, Repeat('-', 128));
    End();
    Col(9, "MATL");
    Col(77, "U-");
    Col(87, "SOLAR");
    Col(98, "TIME");
    Col(107, "DECREMENT");
    Col(123, "COST");
    End();
    Col(10, "ID");
    Col(17, "NAME");
    Col(75, "FACTOR");
    Col(84, "ABSORPTIVITY");
    Col(98, "LAG");
    Col(108, "FACTOR");
    Col(121, c.ipSi("($/SQ.FT)", "($/SQ.M.)"));
    End();
    Col(5, Repeat('-', 128));
    End();
    Blank();
    // The pointer order must match the headings above: U-factor, solar absorptivity, time lag,
    // decrement, cost.
    CatalogRows({g.WallIds,
                 g.WallDescriptions,
                 {&g.WallUFactors, &g.WallSolarAbs, &g.WallTimeLags, &g.WallDecrements, &g.WallCosts}});
    DoubleRule();
    Blank();
    Col(5, "WINDOW DESCRIPTIONS CATALOG:");
    End();
    Col(5, Repeat('-', 128));
    End();
    Col(9, "WINDOW");
    Col(77, "U-");
    Col(85, "SOLAR HT.");
    Col(108, "DAYLIGHT");
    Col(123, "COST");
    End();
    Col(10, "ID");
    Col(17, "NAME");
    Col(75, "FACTOR");
    Col(85, "GN. COEF.");
    Col(95, "EMISSIVITY");
    Col(109, "TRANS.");
    Col(121, c.ipSi("($/SQ.FT.)", "($/SQ.M.)"));
    End();
    Col(5, Repeat('-', 128));
    End();
    Blank();
    // Window values are given in heading order: U-factor, solar heat gain coefficient, emissivity,
    // daylight transmittance, cost.
    CatalogRows({g.WindowIds,
                 g.WindowDescriptions,
                 {&g.WindowUFactors, &g.WindowShgcs, &g.WindowEmissivities, &g.WindowDaylightTrans, &g.WindowCosts}});
    DoubleRule();
}

void LightShelf(EchoContext& c)
{
    // The pages print only when DaylightingUsed is exactly 1; any other value writes nothing.
    if (c.g.DaylightingUsed != 1) {
        return;
    }
    // Each call goes through PageHeader, so the two light-shelf pages take consecutive page
    // numbers.
    auto pageTop = [&] {
        PageHeader(c);
        ProjectHeader(c);
        DoubleRule();
        Blank();
    };
    // Each call takes the next 22 lines from channel 2, so the three calls print 66 file lines in
    // file order.
    auto tableLines = [] {
        for (int i = 0; i < 22; ++i) {
            Col(5, ReadLineOrThrow(kCatalogTable));
            End();
        }
    };
    pageTop();
    OpenChannel(kCatalogTable, AppPath("\\temp\\ltshlf.dat"), ChannelMode::Input);
    for (int half = 0; half < 2; ++half) {
        tableLines();
        Blank();
    }
    Col(55, "(Continued)");
    End();
    FormFeed();
    pageTop();
    tableLines();
    CloseChannel(kCatalogTable);
    Blank();
    DoubleRule();
    FormFeed();
}

}  // namespace korvelt::echo
