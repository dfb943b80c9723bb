/*
 * Turns the catalog grid's first fifteen rows into a fixed-column text listing, and checks whether
 * the typed rows can be listed as shown. ColumnLine places each item at a 1-based column, padding
 * with blanks. An item that starts before the line's current end forces a line break and, when the
 * previous item came from a grid cell, is recorded as that cell's overflow. HvacListingProblem
 * first checks ids and numbers, then runs HvacListingText only to collect that overflow.
 * WriteHvacListing writes the same text.
 */
#include "gui/libraries/hvac_rules.h"

#include "gui/base/fileerror.h"
#include "gui/project/channels.h"
#include "gui/project/textconv.h"

namespace korvelt {

namespace {

// One listing line built item by item at fixed columns counted from 1.
class ColumnLine {
public:
    ColumnLine(std::string& out, HvacCellProblem* overflow, int row) : out_(out), overflow_(overflow), row_(row) {}
    // `cell` is the grid column the item comes from (-1 for a fixed text).
    void at(int column, const std::string& item, int cell = -1)
    {
        // On a 70-character line, at(72, ...) pads to 71 and appends. On a 75-character line the
        // text is flushed and a new line is padded to 71, because the previous item ran past
        // column 72.
        const std::size_t start = static_cast<std::size_t>(column - 1);
        if (line_.size() > start) {
            // Only the first overflow is kept (col is still -1 then), and a fixed text is never
            // blamed.
            if (overflow_ != nullptr && overflow_->col < 0 && lastCell_ >= 0)
                *overflow_ = {row_, lastCell_, "is too long for its column of the listing"};
            out_ += line_ + "\r\n";
            line_.clear();
        }
        line_.resize(start, ' ');
        line_ += item;
        lastCell_ = cell;
    }
    void end()
    {
        out_ += line_ + "\r\n";
        line_.clear();
    }

private:
    std::string& out_;
    HvacCellProblem* overflow_;
    int row_;
    int lastCell_ = -1;
    std::string line_;
};

std::string Width(std::string s, std::size_t w)
{
    // Never truncates: a text at least w wide comes back unchanged, so an overlong item surfaces
    // as overflow in ColumnLine instead.
    return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

// A value to d decimals as a listing number text, right-aligned in w.
std::string Rounded(double value, int decimals, std::size_t w)
{
    return Width(NumberText(CheckedRound(value, decimals)), w);
}

}  // namespace

double HvacGridNumber(std::string_view text)
{
    std::string packed;
    for (char c : text)
        if (c != ' ')
            packed += c;
    return TextValue(packed);
}

std::string HvacListingText(const HvacGrid& grid, int unitsFlag, HvacCellProblem* overflow)
{
    std::string out;
    out += std::string(63, ' ') + "FAN STATIC PRESS.  SYSTEM   SUPPLY TEMP  SYSTEM COST PER TON\r\n";
    out += "     I.D.  NAME OF SYSTEM                                      (INCH)   (Pa)    SEER  COP    F   C      "
           "1ST...MAINT.\r\n";
    out += "     " + std::string(135, '-') + "\r\n";
    const bool si = unitsFlag == 2;
    // Listing numbers are the grid positions 1..15, not the id text. A row with an empty id is
    // skipped, but the following rows keep their numbers.
    for (int i = 1; i <= kHvacSystems; ++i) {
        const auto& c = grid[static_cast<std::size_t>(i - 1)].cell;
        if (c[HvId].empty())
            continue;
        const double stpres = HvacGridNumber(c[HvStpres]);
        const double seer = HvacGridNumber(c[HvSeer]);
        const double temp = HvacGridNumber(c[HvTemp]);
        const double fcost = HvacGridNumber(c[HvFcost]);
        const double mcost = HvacGridNumber(c[HvMcost]);
        ColumnLine line(out, overflow, i - 1);
        line.at(6, NumberText(i));
        line.at(11, c[HvDes], HvDes);
        // Each quantity is listed in both unit sets: the typed text goes into its own unit's
        // column and the other is computed. For example, 1.5 typed in inches lists about 373.2 at
        // column 72 (1.5 × 248.8).
        line.at(65, si ? Rounded(stpres / 248.8, 1, 4) : c[HvStpres], HvStpres);
        line.at(72, si ? c[HvStpres] : Rounded(stpres * 248.8, 1, 6), HvStpres);
        // The SEER column starts at 81 in SI but at 80 otherwise. The COP is SEER divided by
        // 3.412, so SEER 13 gives about 3.81.
        line.at(si ? 81 : 80, si ? Rounded(seer * 3.412, 1, 4) : c[HvSeer], HvSeer);
        line.at(86, si ? c[HvSeer] : Rounded(seer / 3.412, 2, 5), HvSeer);
        line.at(93, si ? Rounded(temp * 1.8 + 32, 0, 2) : c[HvTemp], HvTemp);
        line.at(97, si ? c[HvTemp] : Rounded((temp - 32) / 1.8, 0, 2), HvTemp);
        line.at(103, c[HvFcost], HvFcost);
        line.at(111, c[HvMcost], HvMcost);
        line.at(119, "ELEC. HEAT");
        line.end();

        // The same line object then builds the gas-heat line. System 7 leaves its costs blank, and
        // systems 8 and up repeat the first cost rounded to whole units plus the maintenance text.
        // Systems 1..6 add 200 to the first cost and add 7.4 (systems 1..3), 8.0 (system 4) or 9.0
        // (systems 5 and 6) to maintenance. For example, 1000 and 20 for system 2 give 1200 and
        // 27.40.
        if (i == 7) {
            line.at(103, "   ");
            line.at(111, "   ");
        } else if (i >= 8) {
            line.at(103, Rounded(fcost, 0, 3), HvFcost);
            line.at(111, c[HvMcost], HvMcost);
        } else {
            const double extra = i <= 3 ? 7.4 : (i == 4 ? 8.0 : 9.0);
            line.at(103, Rounded(fcost + 200, 0, 3), HvFcost);
            line.at(111, Rounded(mcost + extra, 2, 5), HvMcost);
        }
        line.at(119, "GAS HEAT");
        line.end();
    }
    return out;
}

std::optional<HvacCellProblem> HvacListingProblem(const HvacGrid& grid, const HvacGrid& table, int unitsFlag)
{
    for (int r = 0; r < kHvacSystems; ++r) {
        const auto& c = grid[static_cast<std::size_t>(r)].cell;
        const std::string id = TrimBlanks(c[HvId]);
        if (id.empty())
            continue;  // the system is left out
        // The id must equal the table's id after trimming, since the listing prints the row's
        // position number rather than the id.
        if (id != TrimBlanks(table[static_cast<std::size_t>(r)].cell[HvId]))
            return HvacCellProblem{r, HvId,
                                   "is not the system's number: the listing numbers the systems by their place. "
                                   "Empty the box to leave the system out"};
        for (int col : {HvStpres, HvSeer, HvTemp, HvFcost, HvMcost}) {
            const std::string t = TrimBlanks(c[static_cast<std::size_t>(col)]);
            if (IsPlainDecimalText(t))
                continue;
            // A minus before a number is no other number: say why it is refused.
            const bool negative = t.size() > 1 && t[0] == '-' && t[1] != ' ' && IsPlainDecimalText(t.substr(1));
            return HvacCellProblem{r, col, negative ? "cannot be negative" : "is not a number"};
        }
    }
    // HvacCellProblem starts with col -1, so a col of 0 or more means HvacListingText found an
    // overflow.
    HvacCellProblem overflow;
    (void)HvacListingText(grid, unitsFlag, &overflow);
    if (overflow.col >= 0)
        return overflow;
    return std::nullopt;
}

Outcome WriteHvacListing(const HvacGrid& grid, int unitsFlag, const std::filesystem::path& path)
{
    try {
        // Only a FileError is caught; it becomes a failed Outcome carrying its number.
        WriteFileBytes(path, HvacListingText(grid, unitsFlag));
    } catch (const FileError& e) {
        return Outcome::Failure("The listing " + path.string() + " could not be written.", e.number());
    }
    return Outcome::Success();
}

}  // namespace korvelt
