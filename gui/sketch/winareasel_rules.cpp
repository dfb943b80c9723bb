/*
 * Keeps the window and overhang sizer's rules apart from its window, working on a SizerDraft of
 * box texts and on ProjectGlobals. OpenSizer fills the draft from the project's tables, or from
 * starting values in a fresh project. CheckAgainstCode corrects the draft to the energy code's
 * limits. RefusedSizerBox screens the texts before SaveSizer writes them to the sizer tables and
 * every zone, and CancelSizer returns to the last saved values. Saves set the SizerTyped* flags,
 * and ConvertWithSizer then takes glass or overhang from a sized conversion only for the boxes so
 * flagged.
 */
#include "gui/sketch/winareasel_rules.h"

#include "engine/driver/inputbounds.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/numberfield.h"
#include "gui/project/projreader.h"
#include "gui/project/textconv.h"
#include "gui/sketch/conversion.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace korvelt {

// Indexed by elevation in box order, so kElevationNames[i] names box i in the messages of
// CheckAgainstCode and RefusedSizerBox.
const std::array<const char*, 5> kElevationNames = {"North", "East", "South", "West", "Skylight Ratio"};

namespace {

// Lets int loop counters index size_t-indexed tables without a cast at each use; the caller keeps
// i in range.
template <typename A>
auto& At(A& a, int i)
{
    return a[static_cast<std::size_t>(i)];
}

// Two-level form for the zone-by-elevation and zone-by-surface tables.
template <typename A>
auto& At(A& a, int i, int j)
{
    return a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

// Narrows TextValue's result to float, the type of the sizer and elevation tables it feeds.
float Value(const std::string& text)
{
    return static_cast<float>(TextValue(text));
}

std::string Text(float v)
{
    return NumberText(v);
}

// Setting a percentage box moves its elevation's fraction with it.
void SetWinAr(SizerDraft& d, ProjectGlobals& g, int i, const std::string& text)
{
    d.winAr[static_cast<std::size_t>(i)] = text;
    // The fraction is the box's value over 100: "40" gives 0.4 in ElevWindowFraction[i].
    WindowBoxChanged(d, i, g);
}

std::string SkylightDefault(const ProjectGlobals& g)
{
    // The starting skylight percentage is "5" under Ashrae2010 and "3" under every other code.
    return g.EnergyCode == CodeNumber::Ashrae2010 ? "5" : "3";
}

bool WarmClimate(const std::string& zone)
{
    // True when the zone's text value is below 4, or when the zone text equals "4 B" or "4 C"
    // exactly; only then does CheckAgainstCode apply the overhang rules.
    return TextValue(zone) < 4 || zone == "4 B" || zone == "4 C";
}

bool NeedsSkylight(int type)
{
    // The listed type numbers, and every type from 38 up, get the 1% skylight minimum in
    // CheckAgainstCode.
    for (int t : {2, 5, 6, 12, 13, 15, 20, 21, 26, 31, 34})
        if (type == t)
            return true;
    return type >= 38;
}

std::string TypeName(const ProjectGlobals& g, int type)
{
    // Out-of-table types give an empty name, so the message shows "[]".
    return IndexFits(g.BuildingTypeNames, type) ? At(g.BuildingTypeNames, type) : std::string();
}

}  // namespace

std::optional<float> TypeWindowLimit(const ProjectGlobals& g)
{
    // No limit when BuildingType is no index of TypeValueLine2; the value held there is a
    // percentage, not a fraction.
    if (!IndexFits(g.TypeValueLine2, g.BuildingType))
        return std::nullopt;
    return At(g.TypeValueLine2, g.BuildingType);
}

void WindowBoxChanged(const SizerDraft& d, int i, ProjectGlobals& g)
{
    At(g.ElevWindowFraction, i) = Value(d.winAr[static_cast<std::size_t>(i)]) / 100;
}

SizerDraft OpenSizer(ProjectGlobals& g)
{
    // The glass the zones hold is the project's, typed in the zone window
    // since the project was opened included: the boxes show it as they
    // would after a save and an Open, not percentages read once at Open
    // nor the code's starting ones; a box a Save of this visit typed shows
    // what it saved, which the walls take at << Back. Read on a copy: the
    // zones keep their values.
    if (ZonesHaveGlass(g)) {
        auto held = std::make_unique<ProjectGlobals>(g);
        SizerValuesFromZones(*held);
        // Only after a Save of this visit do the SizerTyped* flags protect a box from the zones'
        // values.
        const bool saved = g.WindowSizerApplied == 1;
        for (std::size_t i = 0; i < 5; ++i) {
            // The zones' glass gives a whole percentage; a percentage the
            // project kept that gives the same glass is that glass as typed.
            const bool sameGlass = CheckedRound(g.SizerWindowPercent[i] / 100, 2) ==
                                   CheckedRound(held->SizerWindowPercent[i] / 100, 2);
            // A kept percentage is replaced unless a Save of this visit typed it, or it gives the
            // same two-decimal fraction as the zones: kept 40.4 and zones 40 both give 0.40, so
            // 40.4 stays.
            if ((!saved || g.SizerTypedWindow[i] != 1) && !sameGlass)
                g.SizerWindowPercent[i] = held->SizerWindowPercent[i];
            // The factors have no same-value test: an untyped factor always takes the zones'
            // value.
            if (i < 4 && (!saved || g.SizerTypedPfGround[i] != 1))
                g.SizerPfGround[i] = held->SizerPfGround[i];
            if (i < 4 && (!saved || g.SizerTypedPfUpper[i] != 1))
                g.SizerPfUpper[i] = held->SizerPfUpper[i];
        }
        // A fresh project whose zones already hold glass takes those values as Cancel's targets
        // and stops being fresh, so the test below skips the starting values.
        if (g.FreshProject == 1) {
            g.SizerWindowInput = g.SizerWindowPercent;
            g.SizerPfGroundSaved = g.SizerPfGround;
            g.SizerPfUpperSaved = g.SizerPfUpper;
            g.FreshProject = 0;
        }
    }
    SizerDraft d;
    const bool fresh = g.FreshProject == 1;
    // The boxes show what the tables hold; SetWinAr also refreshes each fraction.
    if (!fresh) {
        for (int i = 0; i <= 4; ++i)
            SetWinAr(d, g, i, Text(At(g.SizerWindowPercent, i)));
        // Stored factors are shown as they are: a 0 the user saved stays 0.
        for (std::size_t i = 0; i < 4; ++i) {
            d.pf1[i] = Text(g.SizerPfGround[i]);
            d.pf2[i] = Text(g.SizerPfUpper[i]);
        }
    } else {
        // Starting percentages in box order: north, east, south, west, skylight.
        const char* percent[5] = {"40", "20", "40", "15", "3"};
        for (int i = 0; i <= 4; ++i)
            SetWinAr(d, g, i, percent[i]);
        d.pf1 = {"0", ".5", ".5", ".5"};
        d.pf2 = {"0", ".25", ".25", ".25"};
        // At zero or negative latitude the overhangs move from the south wall (2) to the north
        // wall (0).
        if (g.StationLatitude <= 0) {
            d.pf1[0] = ".5";
            d.pf1[2] = "0";
            d.pf2[0] = ".25";
            d.pf2[2] = "0";
        }
        // Read once before the loop, so the writes into TypeValueLine2 for types 26 and 34 affect
        // later calls, not this loop.
        const std::optional<float> limit = TypeWindowLimit(g);
        for (int i = 0; i <= 3; ++i) {
            if (g.BuildingType == 26) {
                SetWinAr(d, g, i, Text(TypeSplits().type26[3]));
                At(g.TypeValueLine2, 26) = TypeSplits().type26[3];
            } else if (g.BuildingType == 34) {
                SetWinAr(d, g, i, Text(TypeSplits().type34[1]));
                At(g.TypeValueLine2, 34) = TypeSplits().type34[1];
            } else if (limit) {
                // Other types cap each wall's starting percentage at the type's limit; with no
                // limit the starting value stands.
                SetWinAr(d, g, i, Text(std::min(*limit, Value(d.winAr[static_cast<std::size_t>(i)]))));
            }
        }
        // East and west are derived from north and south, whatever they started as: with a limit
        // of 30, north and south are 30, east (30 + 30) × 0.25 = 15, west 15 × 0.75 = 11.25.
        SetWinAr(d, g, 1, Text((Value(d.winAr[0]) + Value(d.winAr[2])) * 0.25f));
        SetWinAr(d, g, 3, Text(Value(d.winAr[1]) * 0.75f));
        SetWinAr(d, g, 4, SkylightDefault(g));
    }
    if (fresh) {
        // Every starting value is marked as set by the program, not the user.
        g.WhoSetRecord.sizerWindow.fill(Who::Program);
        g.WhoSetRecord.sizerPfGround.fill(Who::Program);
        g.WhoSetRecord.sizerPfUpper.fill(Who::Program);
    }
    // Writes the boxes back, so the tables match what the window shows; in a fresh project the
    // Cancel targets match too.
    for (int i = 0; i <= 4; ++i) {
        At(g.SizerWindowPercent, i) = Value(d.winAr[static_cast<std::size_t>(i)]);
        if (fresh)
            At(g.SizerWindowInput, i) = At(g.SizerWindowPercent, i);
        if (i > 3)
            continue;
        At(g.SizerPfGround, i) = Value(d.pf1[static_cast<std::size_t>(i)]);
        At(g.SizerPfUpper, i) = Value(d.pf2[static_cast<std::size_t>(i)]);
        if (fresh) {
            At(g.SizerPfGroundSaved, i) = At(g.SizerPfGround, i);
            At(g.SizerPfUpperSaved, i) = At(g.SizerPfUpper, i);
        }
        // The elevation factors mirror the sizer's, here for all four walls.
        At(g.ElevPfGround, i) = At(g.SizerPfGround, i);
        At(g.ElevPfUpper, i) = At(g.SizerPfUpper, i);
    }
    // Cleared so the next opening takes the stored values.
    g.FreshProject = 0;
    return d;
}

SizerCheck CheckAgainstCode(SizerDraft& d, ProjectGlobals& g)
{
    SizerCheck r;
    auto tell = [&r](std::string text, const char* title) { r.messages.push_back({std::move(text), title}); };
    const char* kOverhangTitle = "Overhang projection insufficient.";
    const char* kAreaTitle = "Window Area limit exceeded.";
    // The factor boxes are read first so shadeSunWall tests what the user typed.
    for (std::size_t i = 0; i < 4; ++i) {
        g.ElevPfGround[i] = Value(d.pf1[i]);
        g.ElevPfUpper[i] = Value(d.pf2[i]);
    }
    // The wall facing the equator needs its overhang; the opposite wall gets none.
    auto shadeSunWall = [&](std::size_t sun, std::size_t shade, const char* walls, const std::string& caption,
                            const char* upperTail) {
        // Raises the equator-facing wall's ground factor to 0.5 and upper factor to 0.25; the
        // opposite wall's boxes are set to "0" with no message and without setting changed.
        if (g.ElevPfGround[sun] < 0.5f) {
            tell(std::string("In ") + walls +
                     " walls are required to have an overhang PF value of 0.5 or greater on ground level floor. " +
                     caption + " PF is being changed to 0.5 for ground level Fenestration.",
                 kOverhangTitle);
            d.pf1[sun] = ".5";
            r.changed = true;
        }
        d.pf1[shade] = "0";
        if (g.ElevPfUpper[sun] < 0.25f) {
            tell(std::string("In ") + walls +
                     " walls are required to have an overhang PF value of 0.25 or greater on upper floors. " +
                     caption + " PF is being changed to 0.25" + upperTail,
                 kOverhangTitle);
            d.pf2[sun] = ".25";
            r.changed = true;
        }
        d.pf2[shade] = "0";
    };
    // Only north and south are checked against the type's limit.
    const std::optional<float> typeLimit = TypeWindowLimit(g);
    const bool warm = WarmClimate(g.ClimateZone);
    float s = 0;
    for (int i : {0, 2}) {
        const auto k = static_cast<std::size_t>(i);
        const std::string caption = kElevationNames[k];
        At(g.ElevWindowFraction, i) = Value(d.winAr[k]) / 100;
        if (typeLimit && At(g.ElevWindowFraction, i) > *typeLimit / 100) {
            tell("Northern and Southern facing window areas are restricted to " + Text(*typeLimit) +
                     " of wall area. " + caption + " area is being changed",
                 kAreaTitle);
            SetWinAr(d, g, i, Text(*typeLimit));
            At(g.SizerWindowPercent, i) = Value(d.winAr[k]);
            r.changed = true;
        }
        // s sums the north and south fractions after any cap, since SetWinAr updated the fraction:
        // a limit of 30 and a typed 40 add 0.3.
        s += At(g.ElevWindowFraction, i);
        // The overhang rules hold only in warm climates, on the north wall at zero or negative
        // latitude and on the south wall otherwise.
        if (warm && i == 0 && g.StationLatitude <= 0)
            shadeSunWall(0, 2, "Southern hemisphere, the northern", caption, " for upper floors.");
        if (warm && i == 2 && g.StationLatitude > 0)
            shadeSunWall(2, 0, "Northern hemisphere, the southern", caption, " upper floors.");
        // Reread after a possible correction; east and west keep the values read at the top.
        g.ElevPfGround[k] = Value(d.pf1[k]);
        g.ElevPfUpper[k] = Value(d.pf2[k]);
        g.SizerPfGround[k] = g.ElevPfGround[k];
        g.SizerPfUpper[k] = g.ElevPfUpper[k];
    }

    // The east and west limit is a share of the north plus south fraction, set by the energy code.
    float sideLimit = 0;
    float skyLimit = 0;
    switch (g.EnergyCode) {
    case CodeNumber::Ashrae2010:
        sideLimit = s / 2;
        skyLimit = 0.05f;
        break;
    case CodeNumber::Ashrae2019:
        sideLimit = s / 4;
        skyLimit = 0.03f;
        break;
    case CodeNumber::Green189:
        sideLimit = s / 6;
        skyLimit = 0.03f;
        break;
    default:
        break;
    }
    // A whole percentage just under the limit: north 40 and south 30 under Ashrae2019 give
    // sideLimit 0.175 and p = round(17.5 − 0.5) = 17.
    const float p = CheckedRound(100 * sideLimit - 0.5f, 0);
    for (int i : {1, 3}) {
        const auto k = static_cast<std::size_t>(i);
        At(g.ElevWindowFraction, i) = Value(d.winAr[k]) / 100;
        // The test is against sideLimit, but the box gets p and the fraction gets sideLimit.
        if (At(g.ElevWindowFraction, i) > sideLimit) {
            tell("Eastern and Western facing window areas are restricted to " + Text(p) + "% of wall area. " +
                     kElevationNames[k] + " area is being changed",
                 kAreaTitle);
            SetWinAr(d, g, i, Text(p));
            At(g.ElevWindowFraction, i) = sideLimit;
            At(g.SizerWindowPercent, i) = p;
            r.changed = true;
        }
    }
    // Uses the skylight fraction already held, kept in step by SetWinAr, not a fresh read of the
    // box.
    if (At(g.ElevWindowFraction, 4) > skyLimit) {
        const float q = CheckedRound(100 * skyLimit, 0);
        tell("Skylight areas are restricted to " + Text(q) + "% of roof area. The Skylight area is being changed",
             "Skylight Area limit exceeded.");
        SetWinAr(d, g, 4, Text(q));
        At(g.ElevWindowFraction, 4) = skyLimit;
        r.changed = true;
    }
    // This raise to 1% leaves changed as it was, so the closing message reflects only the other
    // corrections.
    if (NeedsSkylight(g.BuildingType) && At(g.ElevWindowFraction, 4) < 0.01f) {
        tell("Building type [" + TypeName(g, g.BuildingType) +
                 "] is required to have a skylight area equal or greater that 1% of roof area. The Skylight area "
                 "is being set to 1%.",
             "Skylight Area minimum not met.");
        SetWinAr(d, g, 4, "1");
        At(g.ElevWindowFraction, 4) = 0.01f;
    }
    // The skylight percentage is stored after both skylight rules; east and west are stored above
    // only when cut.
    At(g.SizerWindowPercent, 4) = Value(d.winAr[4]);
    // The closing message goes last with an empty title, the program's own.
    tell(r.changed ? "These changes have not been saved. If you wish to apply these new areas, click on the SaveExit "
                     "button, or click Cancel to make no changes."
                   : "No changes have been applied.  To keep the values, click on SaveExit button.",
         "");
    return r;
}

void ForgetSizerTyping(ProjectGlobals& g)
{
    // Cleared flags stop later opens, saves and conversions from treating any box as typed.
    g.SizerTypedWindow.fill(0);
    g.SizerTypedPfGround.fill(0);
    g.SizerTypedPfUpper.fill(0);
}

bool SizerTyped::any() const
{
    // True when any box in any of the three sets is flagged.
    const auto some = [](const auto& boxes) { return std::find(boxes.begin(), boxes.end(), true) != boxes.end(); };
    return some(window) || some(pfGround) || some(pfUpper);
}

SizerTyped SizerTyped::every()
{
    SizerTyped t;
    // Used by SaveSizer when no zone holds glass, so every box's value goes to every zone.
    t.window.fill(true);
    t.pfGround.fill(true);
    t.pfUpper.fill(true);
    return t;
}

SizerTyped TypedSizerBoxes(const SizerDraft& now, const SizerDraft& opened)
{
    // Two plain decimals are compared as floats, so ".5" and "0.5" match; any other pair is
    // compared as trimmed text, so " abc" and "abc" match too.
    const auto differ = [](const std::string& x, const std::string& y) {
        double u = 0, v = 0;
        if (IsPlainDecimalText(x) && IsPlainDecimalText(y) && IsNumericText(x, &u) && IsNumericText(y, &v))
            return static_cast<float>(u) != static_cast<float>(v);
        return TrimBlanks(x) != TrimBlanks(y);
    };
    SizerTyped t;
    for (std::size_t i = 0; i < 5; ++i)
        t.window[i] = differ(now.winAr[i], opened.winAr[i]);
    for (std::size_t i = 0; i < 4; ++i) {
        t.pfGround[i] = differ(now.pf1[i], opened.pf1[i]);
        t.pfUpper[i] = differ(now.pf2[i], opened.pf2[i]);
    }
    return t;
}

std::string SaveQuestionText()
{
    const std::string crlf2 = "\r\n\r\n";
    return std::string("ALERT! Saving the window sizes now means that these areas will be changed in all zones. You "
                       "may edit these areas later after you return to ") +
           "the Zone Description Form in the Main Menu by editing any desired window sizes." + crlf2 +
           "NOTE: While you are still in the Drawing mode " +
           "you may apply the Window Sizer any number of times, and these new window sizes will be applied later "
           "to all zones." +
           crlf2 + "You may " + "Cancel now or click OK to accept the changes.";
}

std::optional<std::string> RefusedSizerBox(const SizerDraft& d, SizerBoxId* box)
{
    const auto refused = [](const std::string& name, const std::string& text, const std::string& what) {
        // The message quotes the trimmed text.
        const std::string typed = TrimBlanks(text);
        // A minus is no typing slip to be read past: the value cannot be negative.
        double v = 0;
        // Either a negative value or a leading minus is reported as a sign; "-0" counts as well.
        const bool negative = IsNumericText(typed, &v) && (v < 0 || typed.front() == '-');
        // Three wordings: an empty box, a box with a minus sign, or a box that is not the thing
        // asked for.
        const std::string said = typed.empty() ? " is empty; it needs"
                                 : negative    ? ": \"" + typed + "\" carries a minus sign; it needs"
                                               : ": \"" + typed + "\" is not";
        return "Window Sizer, the " + name + said + " " + what + ".  Please type one; nothing was stored.";
    };
    // A box passes only as a plain decimal text whose value is at most `most`.
    const auto plain = [](const std::string& text, double most) {
        double v = 0;
        return IsPlainDecimalText(text) && IsNumericText(text, &v) && v <= most;
    };
    const auto name = [box](SizerBoxId::Set set, std::size_t i) {
        if (box != nullptr)
            *box = {set, static_cast<int>(i)};
    };
    // Checked in order: the five percentage boxes, then the ground factors, then the upper
    // factors, so the first failure in that order is reported.
    for (std::size_t i = 0; i < 5; ++i)
        if (!plain(d.winAr[i], 100)) {
            name(SizerBoxId::WinAr, i);
            return refused(std::string(kElevationNames[i]) + " box", d.winAr[i],
                           i < 4 ? "a window-to-wall percentage from 0 to 100"
                                 : "a skylight-to-roof percentage from 0 to 100");
        }
    // The factor is written into the wall's shade field, whose values the
    // engine takes up to its limit.
    const double most = tavo::inBound(tavo::InField::ShadeValue).high;
    // The factors must also pass FieldTakesNumber as a real, since they go into the overhang
    // field.
    for (const auto* set : {&d.pf1, &d.pf2})
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string& text = (*set)[i];
            if (plain(text, most) && FieldTakesNumber(text, NumberField::Real))
                continue;
            // Records which box failed, for the window to name and focus.
            name(set == &d.pf1 ? SizerBoxId::PF1 : SizerBoxId::PF2, i);
            return refused(std::string(set == &d.pf1 ? "Ground Floor PF" : "Upper story PF") + " box of the " +
                               kElevationNames[i] + " wall",
                           text, "a projection factor from 0 to " + NumberTextTrimmed(most));
        }
    return std::nullopt;
}

void SaveSizer(SizerDraft& d, ProjectGlobals& g, const SizerTyped& typed)
{
    // The skylight is stored as the box shows it, as the walls are: the
    // code check is the user's to ask for.
    for (int i = 0; i <= 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The boxes are stored as they stand; nothing here applies the code limits.
        At(g.SizerWindowPercent, i) = Value(d.winAr[k]);
        // Rounded to two decimals: 12.345 gives 0.12.
        At(g.ElevWindowFraction, i) = CheckedRound(At(g.SizerWindowPercent, i) / 100, 2);
        if (i <= 3) {
            // Sizer and elevation factors both take the box value in one step.
            g.SizerPfGround[k] = g.ElevPfGround[k] = Value(d.pf1[k]);
            g.SizerPfUpper[k] = g.ElevPfUpper[k] = Value(d.pf2[k]);
        }
    }
    // Where no wall holds glass yet there is nothing typed to keep: the
    // values shown go to every wall.
    const SizerTyped applied = ZonesHaveGlass(g) ? typed : SizerTyped::every();
    // What an earlier Save of this visit typed still goes to the walls.
    if (g.WindowSizerApplied != 1)
        ForgetSizerTyping(g);
    // Typed flags add up over the Saves of a visit; the who-set record follows only the boxes
    // typed in this Save, so where no zone holds glass, boxes not typed still go to every zone but
    // keep their who-set marks.
    WhoSet& who = g.WhoSetRecord;
    for (std::size_t i = 0; i < 5; ++i) {
        if (applied.window[i])
            g.SizerTypedWindow[i] = 1;
        if (i < 4 && applied.pfGround[i])
            g.SizerTypedPfGround[i] = 1;
        if (i < 4 && applied.pfUpper[i])
            g.SizerTypedPfUpper[i] = 1;
        // Who set a box outlives the visit: a box typed is the user's.
        if (typed.window[i])
            who.sizerWindow[i] = Who::User;
        if (i < 4 && typed.pfGround[i])
            who.sizerPfGround[i] = Who::User;
        if (i < 4 && typed.pfUpper[i])
            who.sizerPfUpper[i] = Who::User;
    }
    // A zone's own values of a box not typed stay its own.
    for (int z = 1; z <= kMaxZones; ++z) {
        // Every zone from 1 to kMaxZones takes each applied box; other boxes keep the zone's own
        // value.
        for (int i = 0; i <= 4; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (applied.window[k])
                At(g.ZoneElevWindowFraction, z, i) = CheckedRound(At(g.SizerWindowPercent, i) / 100, 2);
            if (i <= 3 && applied.pfGround[k])
                At(g.ZoneElevPfGround, z, i) = At(g.SizerPfGround, i);
            if (i <= 3 && applied.pfUpper[k])
                At(g.ZoneElevPfUpper, z, i) = At(g.SizerPfUpper, i);
        }
    }
    // Makes ConvertWithSizer merge the sized values into the conversion.
    g.WindowSizerApplied = 1;
    // A later Cancel returns here, not to the values before this save.
    g.SizerWindowInput = g.SizerWindowPercent;
    // The factors' Cancel targets follow the same rule as the percentages.
    g.SizerPfGroundSaved = g.SizerPfGround;
    g.SizerPfUpperSaved = g.SizerPfUpper;
}

void CancelSizer(SizerDraft& d, ProjectGlobals& g)
{
    // Without this, one save would make every later conversion recompute
    // all glass areas from the fractions.
    g.WindowSizerApplied = 0;
    // Flags from this visit's Saves are dropped along with the applied state.
    ForgetSizerTyping(g);
    for (int i = 0; i <= 4; ++i) {
        // SetWinAr restores each fraction along with its box.
        SetWinAr(d, g, i, Text(At(g.SizerWindowInput, i)));
        At(g.SizerWindowPercent, i) = At(g.SizerWindowInput, i);
    }
    // Only the sizer's factors are restored; the elevation factors keep what the last check or
    // save put there.
    for (std::size_t i = 0; i < 4; ++i) {
        d.pf1[i] = Text(g.SizerPfGroundSaved[i]);
        g.SizerPfGround[i] = g.SizerPfGroundSaved[i];
        d.pf2[i] = Text(g.SizerPfUpperSaved[i]);
        g.SizerPfUpper[i] = g.SizerPfUpperSaved[i];
    }
}

namespace {

// The elevation of a surface row as the project reader takes it for the
// sizer's boxes: a roof (and a wall given roof exposure) the skylight's, a
// slab none (-1), a wall by its orientation.
int RowElevation(const SurfaceValues& v)
{
    // Rows with seven or fewer fields have no elevation.
    if (v.size() <= 6)
        return -1;
    // Exposure is read from field 3; above 6 is no elevation, 6 is the skylight.
    const int exposure = RoundToInt(TextValue(v[3]));
    if (exposure > 6)
        return -1;
    if (exposure == 6)
        return 4;
    // Azimuth in 90° bands centered on the walls: 0 gives 0, 100 gives floor(145/90) = 1, 314
    // gives 3, 315 and above give 0, and −50 gives −1, which is no elevation.
    const double azimuth = TextValue(v[2]);
    const int e = azimuth < 315 ? static_cast<int>(std::floor((azimuth + 45) / 90.0)) : 0;
    return e >= 0 && e <= 3 ? e : -1;
}

}  // namespace

ConversionResult ConvertWithSizer(ConversionInput in, ProjectGlobals& g)
{
    // True when the first n flags are all 1.
    const auto every = [](const auto& t, std::size_t n) {
        return std::all_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n), [](int v) { return v == 1; });
    };
    // With no Save applied, or with every box typed, one plain conversion gives the result.
    if (in.windowSizerApplied != 1 ||
        (every(g.SizerTypedWindow, 5) && every(g.SizerTypedPfGround, 4) && every(g.SizerTypedPfUpper, 4)))
        return ConvertSketch(in, g);
    // The conversion knows two ways to glaze a plan: every wall from the
    // sizer's values, or every wall keeping what it holds. Both are made
    // from the same drawing, row for row; each box typed takes its walls'
    // glass or overhang from the first.
    auto sized = std::make_unique<ProjectGlobals>(g);
    // The sized conversion runs on a copy, so its table writes land in `sized`, not in g.
    const ConversionResult fromSizer = ConvertSketch(in, *sized);
    // The second run keeps what the walls hold and passes kSizerForNewSurfaces for the surfaces
    // the drawing makes anew.
    in.windowSizerApplied = kSizerForNewSurfaces;
    ConversionResult out = ConvertSketch(in, g);
    // Unequal zone counts mean the rows cannot be paired, so the kept-glass result stands.
    if (fromSizer.zones.size() != out.zones.size())
        return out;
    for (std::size_t i = 0; i < out.zones.size(); ++i) {
        ZoneSurfaces& zone = out.zones[i];
        const ZoneSurfaces& other = fromSizer.zones[i];
        if (zone.key != other.key || zone.surfaces.size() != other.surfaces.size())
            continue;  // not the same rows: each keeps what it holds
        // Zones whose key starts with "1-" take the ground-floor flags; all others take the
        // upper-floor flags.
        const bool ground = zone.key.rfind("1-", 0) == 0;
        // Zone tables are one-based: result zone i is table zone i + 1.
        const std::size_t p = i + 1;
        for (std::size_t k = 0; k < zone.surfaces.size(); ++k) {
            const int e = RowElevation(other.surfaces[k]);
            if (e < 0)
                continue;
            const auto ek = static_cast<std::size_t>(e);
            if (g.SizerTypedWindow[ek] == 1) {
                // Field 6 carries the glass; the tables and who-set marks follow only inside the
                // tables' bounds.
                zone.surfaces[k][6] = other.surfaces[k][6];
                if (p <= static_cast<std::size_t>(kMaxZones) && k < static_cast<std::size_t>(kMaxSurfaces)) {
                    // Surface tables are one-based as well.
                    g.SurfaceGlassAreas[p][k + 1] = sized->SurfaceGlassAreas[p][k + 1];
                    // (The sizer's glass is the program's, as the sized conversion says.)
                    g.WhoSetRecord.zones[p].surfaces[k + 1][kWhoSurfaceGlass] =
                        sized->WhoSetRecord.zones[p].surfaces[k + 1][kWhoSurfaceGlass];
                }
            }
            // The skylight (elevation 4) has no overhang; field 4 carries the projection factor.
            if (e < 4 && (ground ? g.SizerTypedPfGround[ek] : g.SizerTypedPfUpper[ek]) == 1)
                zone.surfaces[k][4] = other.surfaces[k][4];
        }
    }
    return out;
}

}  // namespace korvelt
