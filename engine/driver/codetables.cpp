/*
 * Reads the engine's three code tables into storage. The HVAC efficiency table is in a free layout
 * that ItemReader splits into items; the heating-fuel and light-shelf tables are in fixed columns.
 * The first two readers stop at the first short or non-numeric record and keep the rows already
 * filled. The light-shelf reader builds its tables in a local copy and stores them only when every
 * line has been read.
 */
#include "engine/driver/codetables.h"

#include "engine/driver/fixedcol.h"
#include "engine/driver/inputbounds.h"

#include <cmath>
#include <optional>
#include <vector>

namespace tavo {

namespace {

// Items of a free-layout table: separated by commas or blanks, a text in
// double quotes may hold both. A record may run on over further lines;
// what is left of its last line is not used.
class ItemReader {
public:
    explicit ItemReader(InFile& in) : in_(in) {}

    // Reads lines until count items are gathered, so a record may span several lines; items past
    // count on its last line are dropped. Returns false when the file ends first.
    bool record(std::size_t count, std::vector<std::string>& items)
    {
        items.clear();
        std::string line;
        while (items.size() < count) {
            if (!in_.readLine(line))
                return false;
            split(line, count, items);
        }
        return true;
    }

private:
    static void split(const std::string& line, std::size_t count, std::vector<std::string>& items)
    {
        std::size_t i = 0;
        const std::size_t n = line.size();
        bool afterComma = false;
        while (i < n && items.size() < count) {
            char c = line[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            if (c == ',') {
                if (afterComma)
                    items.emplace_back(); // an empty item between two commas
                afterComma = true;
                ++i;
                continue;
            }
            afterComma = false;
            std::string item;
            // A quoted text runs to the next quote, blanks and commas included; without a closing
            // quote it takes the rest of the line.
            if (c == '"') {
                ++i;
                while (i < n && line[i] != '"')
                    item += line[i++];
                ++i;
            } else {
                while (i < n && line[i] != ',' && line[i] != ' ' && line[i] != '\t')
                    item += line[i++];
            }
            items.push_back(item);
            // The separator after an item is part of it.
            while (i < n && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            if (i < n && line[i] == ',')
                ++i;
        }
    }

    InFile& in_;
};

// A fixed-column field that holds one number: blanks between its digits
// ("1 2") would read as one number, 12.
std::optional<double> oneNumber(const std::string& line, int first, int last, int impliedDecimals = 0)
{
    // Refuses "1 2" outright rather than let it read as 12.
    if (twoNumbers(textField(line, first, last)))
        return std::nullopt;
    return readRealField(line, first, last, impliedDecimals);
}

std::optional<double> number(const std::string& item)
{
    // The whole item is the field, from column 1 to its length.
    return readRealField(item, 1, static_cast<int>(item.size()));
}

} // namespace

std::string efficiencyFileName(int energyCode)
{
    return energyCode < 3 ? "HVAC-Eff-90.txt" : "HVAC-Eff-gb.txt";
}

void readEfficiencyTable(EngineStorage& s, int energyCode)
{
    const std::string name = efficiencyFileName(energyCode);
    InFile in;
    // The table lies one folder above the working folder, and each part of the name is matched in
    // any letter case.
    if (in.open("..\\Codes\\" + name, s.files.workDir)) {
        std::string line;
        // Three heading lines come first; a file shorter than that fills no row.
        bool headings = in.readLine(line) && in.readLine(line) && in.readLine(line);
        ItemReader items(in);
        std::vector<std::string> v;
        // Each record uses one of the MaxHvacSystems reads, even one whose system number is
        // skipped.
        for (int rec = 0; headings && rec < MaxHvacSystems; ++rec) {
            if (!items.record(15, v))
                break;
            std::optional<double> values[16];
            bool ok = true;
            // Items are numbered from 1 as in the file. These eight must be numbers, while items 2
            // and 13 are texts; if any of the eight is not a number, the table ends there.
            for (int k : {1, 5, 7, 9, 11, 12, 14, 15}) {
                values[k] = number(v[static_cast<std::size_t>(k - 1)]);
                ok = ok && values[k].has_value();
            }
            if (!ok)
                break;
            // The system number is truncated, so 3.7 fills row 3.
            int row = static_cast<int>(std::trunc(*values[1]));
            // A system number outside the table has no row to fill.
            if (row < 1 || row > MaxHvacSystems)
                continue;
            HvacSystem& h = s.hvac[static_cast<std::size_t>(row)];
            h.name = padRight(v[1], 54);
            h.staticPressure = static_cast<float>(*values[5]);
            h.coolingSeer = static_cast<float>(*values[7]);
            h.systemTemp = static_cast<float>(*values[9]);
            h.firstCost = static_cast<float>(*values[11]);
            h.maintenanceCost = static_cast<float>(*values[12]);
            h.heater = padRight(v[12], 16);
            h.heatingType = static_cast<std::int32_t>(std::trunc(*values[14]));
            h.heatingEff = static_cast<float>(*values[15]);
        }
    }
    s.files.monitor.line(padRight(name, 17) + " read successfully. ");
}

void readHeatingFuelTable(EngineStorage& s)
{
    InFile in;
    if (in.open("..\\codes\\HTfuel.txt", s.files.workDir)) {
        std::string line;
        // Two heading lines, then one row per heating type with its three numbers in columns 13 to
        // 22, 23 to 32 and 33 to 42.
        if (in.readLine(line) && in.readLine(line)) {
            for (int row = 1; row <= HeatingTypes; ++row) {
                if (!in.readLine(line))
                    break;
                auto f1 = oneNumber(line, 13, 22);
                auto f2 = oneNumber(line, 23, 32);
                auto f3 = oneNumber(line, 33, 42);
                if (!f1 || !f2 || !f3)
                    break;
                auto r = static_cast<std::size_t>(row);
                s.fuel.heatingEff[r] = static_cast<float>(*f1);
                s.fuel.efficiencyFactor[r] = static_cast<float>(*f2);
                s.fuel.supplyTemp[r] = static_cast<float>(*f3);
            }
        }
    }
    s.files.monitor.line(padRight("codes\\HTfuel.txt read successfully.", 40));
}

bool readLightShelfTable(EngineStorage& s)
{
    InFile in;
    if (!in.open("LTSHLF.DAT", s.files.workDir))
        return false;
    LightShelfData d;
    std::string line;
    // Three tables, t = 1 to 3, each with three heading lines and LightShelfRows rows.
    for (std::size_t t = 1; t <= 3; ++t) {
        for (int h = 0; h < 3; ++h)
            if (!in.readLine(line))
                return false;
        for (std::size_t r = 1; r <= LightShelfRows; ++r) {
            if (!in.readLine(line))
                return false;
            double f[8] = {};
            for (int k = 1; k <= 7; ++k) {
                // Field k runs from column 9 + 8(k - 1) to 16 + 8(k - 1): k = 1 is 9 to 16 and k =
                // 7 is 57 to 64, each with one implied decimal.
                auto v = oneNumber(line, 9 + 8 * (k - 1), 16 + 8 * (k - 1), 1);
                if (!v)
                    return false;
                f[k] = *v;
            }
            // Labels and keys are taken again from each table, so the third table's remain.
            d.labels[r] = textField(line, 1, 8);
            d.key1[r] = static_cast<float>(f[1]);
            d.key2[r] = static_cast<float>(f[2]);
            // Fields 3 to 7 fill slots 1 to 5 of table t; slot 6 is set to 0.
            for (std::size_t j = 1; j <= 5; ++j)
                d.values[r][j][t] = static_cast<float>(f[j + 2]);
            d.values[r][6][t] = 0.0f;
        }
    }
    // Reached only when all three tables are read, so a failure leaves storage.lightShelf as it
    // was.
    s.lightShelf = d;
    return true;
}

} // namespace tavo
