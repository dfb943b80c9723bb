// The copy tools and the window and overhang sizers of the zone description
// window.
#include "gui/base/dialogs.h"
#include "gui/base/keyfilter.h"
#include "gui/base/leavecheck.h"
#include "gui/base/textbytes.h"
#include "gui/project/globals.h"
#include "gui/project/projaccess.h"
#include "gui/project/textconv.h"
#include "gui/zones/copytozone.h"
#include "gui/zones/copytozone_rules.h"
#include "gui/zones/zoneform.h"

#include "gui/base/numberkeys.h"

#include <algorithm>

namespace korvelt {

namespace {

// Only the palette's Text role changes, so the box keeps its other colours; the overhang check
// uses this to show a factor red while it is below the minimum and black once it is settled.
void SetTextColor(QLineEdit& box, const QColor& c)
{
    QPalette p = box.palette();
    p.setColor(QPalette::Text, c);
    box.setPalette(p);
}

}  // namespace

SizerState& Sizers()
{
    return kept<SizerState>();
}

// The window-area boxes run from north through skylight, the overhang boxes from north through
// west. An area box's key filter only sets KeyTyped, so ElevArea_Change sizes glass after a
// keystroke and never after text set by code. The overhang boxes also get a leave check, judged by
// ElevPF_LostFocus.
void zoneform::wireSizers()
{
    for (int e = kNorth; e <= kSkylight; ++e) {
        QLineEdit* box = &ElevArea(e);
        KeyFilter::install(box, [this](int&) { KeyTyped = 1; });
        connect(box, &QLineEdit::textChanged, this, [this, e] { ElevArea_Change(e); });
    }
    for (int e = kNorth; e <= kWest; ++e) {
        QLineEdit* box = &ElevPF(e);
        KeyFilter::install(box, [this, e](int& key) { ElevPF_KeyPress(e, key); });
        connect(box, &QLineEdit::textChanged, this, [this, e] { ElevPF_Change(e); });
        JudgeLeaving(box, [this, e] { return ElevPF_LostFocus(e); });
    }
}

// Rows are working rows (1..33), and only those on the shown page reach a box, at box row r -
// RowOffset. For example, with RowOffset 12, row 15 goes to box row 3, while row 30 lies past row
// 24 and is left for paging to show.
void zoneform::showColumnRows(int column, const std::vector<int>& rows)
{
    for (int r : rows)
        if (r > RowOffset && r <= RowOffset + kVisibleRows)
            setBox(cellBox(column, r - RowOffset), draft_.cell(r, column));
}

// ---- Window sizer

void zoneform::ElevArea_Change(int index)
{
    // Text written while filling_ is on stays out of the draft.
    if (filling_)
        return;
    ProjectGlobals& g = Globals();
    const std::string text = ToCp1252(ElevArea(index).text());
    // The draft takes the text even when it is no number, so that OK can name the box.
    draft_.elevArea[static_cast<std::size_t>(index)] = text;
    // KeyTyped is cleared here, so one keystroke sizes at most once; a change with no keystroke
    // only updates the draft.
    if (KeyTyped != 1)
        return;
    KeyTyped = 0;
    // The fraction reaches the zone's tables when OK stores the draft; a
    // box holding no number sizes nothing (OK names it).
    double f = 0;
    if (!IsNumericText(text, &f))
        return;
    // Checked before any row changes; a wall box leaves the roofs alone.
    if (!FractionInRange(f)) {
        Dialogs().messageBox(kFractionError, msg::Exclamation, kFractionErrorTitle);
        return;
    }
    // Typed back to the fraction the zone holds: its own glass comes back.
    if (!SizerBoxTyped(kept_.elevArea[static_cast<std::size_t>(index)], text)) {
        // When the text is back at the value kept_ holds, the elevation's glass cells return to
        // kept_.glass instead of being sized again.
        showColumnRows(kColGlass, RestoreGlassOfElevation(g, zone_, index, kept_.glass, draft_));
        return;
    }
    // The helper writes the new areas into the draft's glass cells and returns the working rows it
    // changed; only those on the page are redrawn.
    showColumnRows(kColGlass, SizeGlassOfElevation(g, zone_, index, f, draft_));
}

// ---- Overhang sizer

void zoneform::ElevPF_KeyPress(int index, int& key)
{
    // Enter judges the factor as leaving the box does; it types nothing.
    if (key == 13) {
        // Key 13 is the carriage return, and JudgeBoxNow runs the same check that leaving the box
        // runs.
        JudgeBoxNow(&ElevPF(index));
        return;
    }
    // Any other key withdraws an earlier acceptance of a factor below the minimum, so the next
    // check of any overhang box asks about a shortfall again.
    Sizers().PfShortfallAccepted = 0;
    key = NumberBoxKey(key);
    OverhangSizerTyped = 1;
    // This marks the side so that typedPfsTaken judges it before the window moves on.
    pfTyped_[static_cast<std::size_t>(index)] = true;
}

void zoneform::rewriteShades(int elevation, const std::string& factor)
{
    // The helper rewrites the shade cells of the elevation's rows in the draft; the rows it
    // returns are redrawn where they are on the page.
    showColumnRows(kColShade, RewriteShadesOfElevation(Globals(), zone_, elevation, factor, draft_));
}

void zoneform::ElevPF_Change(int index)
{
    if (filling_)
        return;
    // The shades take the factor when the box is left, judged whole: a
    // keystroke writes nothing ("1" of "1,5" is no factor of the walls).
    draft_.elevPf[static_cast<std::size_t>(index)] = ToCp1252(ElevPF(index).text());
}

// Only the sides typed since their factor was last taken are judged, and the first problem returns
// false with its box focused. A box holding no number is refused first. Where the climate zone has
// no shade rule, the leave check stores nothing, so a value that differs from kept_ needs a Yes
// before it is left behind. Otherwise the box is judged now, as leaving it would judge it.
bool zoneform::typedPfsTaken()
{
    for (int e = kNorth; e <= kWest; ++e) {
        const auto i = static_cast<std::size_t>(e);
        if (!pfTyped_[i])
            continue;
        QLineEdit& box = ElevPF(e);
        if (const std::string refused = RefusedPfBox(e, ToCp1252(box.text())); !refused.empty()) {
            Dialogs().beep();
            Dialogs().messageBox(FromCp1252(refused), msg::Exclamation, kNegativePfTitle);
            box.setFocus();
            return false;
        }
        if (!ShadeRuleApplies(Globals().ClimateZone)) {
            // Nothing stores the typed factor here: the user is told before
            // it is left behind.
            const std::string typed = ToCp1252(box.text());
            // The values are compared as floats, so texts such as "0.5" and "0.50" count as the
            // same value and raise no question.
            if (static_cast<float>(TextValue(typed)) == static_cast<float>(TextValue(kept_.elevPf[i])))
                continue;
            if (Dialogs().messageBox(FromCp1252(UnappliedPfQuestion(e, typed, Globals().ClimateZone)),
                                     msg::YesNo | msg::Question | msg::DefaultButton2, kUnappliedPfTitle) != msg::Yes) {
                box.setFocus();
                return false;
            }
            continue;
        }
        // Stay means a message kept the user in the box; Go and Answered both let the walk go on.
        if (JudgeBoxNow(&box) == LeaveVerdict::Stay)
            return false;
    }
    return true;
}

// The box leaves unchecked while leaving_ is set or where the climate zone has no shade rule.
// Otherwise the checks run in order: a text that is no number, then a negative value, then an
// OK/Cancel question above 1, and then the minimum, checked only when the zone has a wall of this
// elevation. Answered is returned instead of Go when a question was asked and the user went on.
LeaveVerdict zoneform::ElevPF_LostFocus(int index)
{
    ProjectGlobals& g = Globals();
    if (leaving_ || !ShadeRuleApplies(g.ClimateZone))
        return LeaveVerdict::Go;
    QLineEdit& box = ElevPF(index);
    if (const std::string refused = RefusedPfBox(index, ToCp1252(box.text())); !refused.empty()) {
        Dialogs().messageBox(FromCp1252(refused), msg::Exclamation, kNegativePfTitle);
        return LeaveVerdict::Stay;
    }
    const double p = TextValue(ToCp1252(box.text()));
    if (p < 0) {
        Dialogs().messageBox(kNegativePf, msg::Exclamation, kNegativePfTitle);
        return LeaveVerdict::Stay;
    }
    // For example, a value of 1.2 asks once, and Cancel keeps the focus in the box.
    bool asked = p > 1;
    if (asked && Dialogs().messageBox(kLargePf, msg::OkCancel, kLargePfTitle) == msg::Cancel)
        return LeaveVerdict::Stay;
    const QColor black(0, 0, 0);
    if (HasWallOfElevation(g, zone_, index)) {
        const PfRequirement need =
            PfMinimum(index, g.StationLatitude, g.ZoneLevel, p, Sizers().PfShortfallAccepted == 1);
        if (need.met) {
            SetTextColor(box, black);
            rewriteShades(index, PfFactorText(ToCp1252(box.text())));
            // setBox rewrites the box in NumberText form without running ElevPF_Change.
            setBox(box, NumberText(static_cast<float>(p)));
        } else {
            SetTextColor(box, QColor(255, 0, 0));
            const int answer = Dialogs().messageBox(FromCp1252(PfInadequateMessage(p, need.minimum)),
                                                    msg::OkCancel, kPfInadequateTitle);
            // Any answer but OK puts the minimum in place of the typed factor. The typed flags are
            // cleared, so the minimum is not judged as typed, and the focus stays in the box.
            if (answer != msg::Ok) {
                // The minimum goes into the box and the shades; stored when
                // the box is left again.
                const std::string minimum = NumberText(need.minimum);
                setBox(box, minimum);
                draft_.elevPf[static_cast<std::size_t>(index)] = minimum;
                rewriteShades(index, PfFactorText(minimum));
                SetTextColor(box, black);
                OverhangSizerTyped = 0;
                pfTyped_[static_cast<std::size_t>(index)] = false;
                return LeaveVerdict::Stay;
            }
            // The factor accepted below the minimum is the one the walls get.
            rewriteShades(index, PfFactorText(ToCp1252(box.text())));
            // The flag holds until a key press in any overhang box clears it.
            Sizers().PfShortfallAccepted = 1;
            asked = true;
        }
    }
    // The factor is read again from the box and stored for this zone at g.ZoneLevel as the box is
    // left, with or without a wall of that elevation.
    StorePf(g, zone_, g.ZoneLevel, index, static_cast<float>(TextValue(ToCp1252(box.text()))));
    SetTextColor(box, black);
    OverhangSizerTyped = 0;
    pfTyped_[static_cast<std::size_t>(index)] = false;
    return asked ? LeaveVerdict::Answered : LeaveVerdict::Go;
}

// After this, typedSides sees no overhang box as typed until it changes again.
void zoneform::pfApplied()
{
    // The copy stored every box's factor in this zone too.
    for (int e = kNorth; e <= kWest; ++e)
        kept_.elevPf[static_cast<std::size_t>(e)] = ToCp1252(ElevPF(e).text());
}

// Only the fields and the three switches are taken; kept_'s sizer values stay as they were.
void zoneform::fieldsCopied()
{
    kept_.field = draft_.field;
    kept_.natVent = draft_.natVent;
    kept_.daylight = draft_.daylight;
    kept_.economizer = draft_.economizer;
}

// Only fields 1..30 that have a box are flagged. A field is flagged 1 when SameFieldValue finds it
// differs from kept_, and 0 otherwise, so a value typed back to what it was clears its flag.
void zoneform::noteChanges()
{
    ProjectGlobals& g = Globals();
    for (int k = 1; k <= 30; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (HasBox(k))
            At(g.ZoneFieldChanged, k, zone_) = SameFieldValue(k, draft_.field[i], kept_.field[i]) ? 0 : 1;
    }
    const ZoneChanges c = ChangesSince(kept_, draft_);
    At(g.ZoneNatVentChanged, zone_) = c.natVent ? 1 : 0;
    At(g.ZoneDaylightChanged, zone_) = c.daylight ? 1 : 0;
    At(g.ZoneEconomizerChanged, zone_) = c.economizer ? 1 : 0;
}

// A window copy compares five sides (north through skylight) with the draft. A shade copy compares
// four sides with the box texts, so entry 4 stays false.
std::array<bool, 5> zoneform::typedSides(CopyKind kind) const
{
    std::array<bool, 5> typed{};
    for (int e = kNorth; e <= (kind == kCopyWindows ? kSkylight : kWest); ++e) {
        const auto i = static_cast<std::size_t>(e);
        typed[i] = kind == kCopyWindows ? SizerBoxTyped(kept_.elevArea[i], draft_.elevArea[i])
                                        : SizerBoxTyped(kept_.elevPf[i], ToCp1252(ElevPF(e).text()));
    }
    return typed;
}

void zoneform::showSidesLeft(CopyKind kind, const CopySides& sides)
{
    if (const std::string note = SidesLeftMessage(kind, sides); !note.empty())
        Dialogs().messageBox(FromCp1252(note), msg::Information,
                             kind == kCopyWindows ? kNoWindowDataTitle : kShadeCopyTitle);
}

// Every box is checked here, typed or not, and the first refused one gets a beep, a message and
// the focus.
bool zoneform::pfBoxesHoldNumbers()
{
    for (int e = kNorth; e <= kWest; ++e)
        if (const std::string refused = RefusedPfBox(e, ToCp1252(ElevPF(e).text())); !refused.empty()) {
            Dialogs().beep();
            Dialogs().messageBox(FromCp1252(refused), msg::Exclamation, kNegativePfTitle);
            ElevPF(e).setFocus();
            return false;
        }
    return true;
}

// ---- Copy tools

void zoneform::copyall_Click(int index)
{
    ProjectGlobals& g = Globals();
    // A field copy needs a change since kept_ and the same number checks as OK.
    if (index == kCopyFields) {
        const ZoneChanges changes = ChangesSince(kept_, draft_);
        if (!changes.any()) {
            Dialogs().messageBox(kNothingChanged, msg::Exclamation, kNothingChangedTitle);
            return;
        }
        // A copy takes only what this zone's OK would take.
        if (!checkNumbers())
            return;
        // The last argument is true here and false in copyToChosen: the outdoor-air rate goes only
        // with the all-zones copy.
        CopyZoneFields(g, draft_, changes, AllZones(g), true);
        fieldsCopied();
    } else if (index == kCopyWindows) {
        const CopySides sides = SidesToCopy(g, zone_, kCopyWindows, typedSides(kCopyWindows));
        const CopyResult r = CopyWindowFractions(g, zone_, AllZones(g), draft_, kFractionError, sides);
        // A refused copy changes no row and leaves kept_ alone.
        if (r.refused) {
            Dialogs().messageBox(FromCp1252(r.message), msg::Exclamation, FromCp1252(r.title));
            return;
        }
        windowsCopied(sides, r.draftRows, true);
        // Only one message is shown: the sides left over if there are any, otherwise a warning
        // when no row was sized.
        if (!SidesLeftMessage(kCopyWindows, sides).empty())
            showSidesLeft(kCopyWindows, sides);
        else if (r.rowsSized == 0)
            Dialogs().messageBox(kNoWindowData, msg::Exclamation, kNoWindowDataTitle);
    } else if (index == kCopyShades) {
        if (!pfBoxesHoldNumbers())
            return;
        const CopySides sides = SidesToCopy(g, zone_, kCopyShades, typedSides(kCopyShades));
        showColumnRows(kColShade, CopyProjectionFactors(g, pfTexts(), AllZones(g), draft_, sides));
        pfApplied();
        showSidesLeft(kCopyShades, sides);
    }
}

void zoneform::copyzone_Click(int index)
{
    // With nothing changed the copy kind is still recorded, but the dialog does not open.
    if (index == kCopyFields && !ChangesSince(kept_, draft_).any()) {
        CopyTools().ZoneCopyKind = index;
        Dialogs().messageBox(kNothingChanged, msg::Exclamation, kNothingChangedTitle);
        return;
    }
    // The nested windows close before anything else changes; the reason is given where
    // closeNestedWindows is declared.
    closeNestedWindows();
    CopyTools().ZoneCopyKind = index;
    if (index == kCopyWindows) {
        const CopySides sides = SidesToCopy(Globals(), zone_, kCopyWindows, typedSides(kCopyWindows));
        // Each out-of-range fraction on a side to be copied gives a warning, but the dialog opens
        // anyway, and its OK may still refuse the copy.
        for (int e : FractionsOutOfRange(draft_))
            if (sides.copied[static_cast<std::size_t>(e)])
                Dialogs().messageBox(kFractionError, msg::Exclamation, kFractionErrorTitle);
    }
    copytozone& dialog = form<copytozone>();
    dialog.show();
    dialog.raise();
}

std::array<std::string, 4> zoneform::pfTexts() const
{
    std::array<std::string, 4> pf;
    for (int e = kNorth; e <= kWest; ++e)
        pf[static_cast<std::size_t>(e)] = ToCp1252(ElevPF(e).text());
    return pf;
}

// The copied rows are always redrawn, but kept_ takes the typed sides and the copied glass only
// when this zone was a target.
void zoneform::windowsCopied(const CopySides& sides, const std::vector<int>& draftRows, bool self)
{
    showColumnRows(kColGlass, draftRows);
    // The typed sides this zone took are what later typing is judged against.
    if (!self)
        return;
    for (int e = kNorth; e <= kSkylight; ++e)
        if (sides.typed[static_cast<std::size_t>(e)])
            kept_.elevArea[static_cast<std::size_t>(e)] = draft_.elevArea[static_cast<std::size_t>(e)];
    for (int r : draftRows)
        kept_.glass[static_cast<std::size_t>(r)] = draft_.cell(r, kColGlass);
}

bool zoneform::copyToChosen(int kind, const std::vector<int>& ticked)
{
    ProjectGlobals& g = Globals();
    // self tells whether the zone being edited is among the ticked zones.
    const bool self = std::find(ticked.begin(), ticked.end(), zone_) != ticked.end();
    if (kind == kCopyFields) {
        if (!checkNumbers())
            return false;
        // The outdoor-air rate goes only to all zones at once.
        CopyZoneFields(g, draft_, ChangesSince(kept_, draft_), ticked, false);
        // fieldsCopied runs here whether or not this zone was ticked.
        fieldsCopied();
    } else if (kind == kCopyWindows) {
        const CopySides sides = SidesToCopy(g, zone_, kCopyWindows, typedSides(kCopyWindows));
        const CopyResult r = CopyWindowFractions(g, zone_, ticked, draft_, kChosenFractionError, sides);
        if (r.refused) {
            Dialogs().messageBox(FromCp1252(r.message), msg::Exclamation, FromCp1252(r.title));
            return false;
        }
        windowsCopied(sides, r.draftRows, self);
        showSidesLeft(kCopyWindows, sides);
    } else if (kind == kCopyShades) {
        if (!pfBoxesHoldNumbers())
            return false;
        const CopySides sides = SidesToCopy(g, zone_, kCopyShades, typedSides(kCopyShades));
        showColumnRows(kColShade, CopyProjectionFactors(g, pfTexts(), ticked, draft_, sides));
        // kept_ takes the overhang texts only when this zone received them.
        if (self)
            pfApplied();
        showSidesLeft(kCopyShades, sides);
    }
    return true;
}

}  // namespace korvelt
