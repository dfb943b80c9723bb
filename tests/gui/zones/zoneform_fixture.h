#pragma once
// The zone description window's tests: the window opened as the user opens
// it, and keys typed into its boxes.
#include "zones_fixture.h"

#include "gui/base/textbytes.h"
#include "gui/project/textconv.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <memory>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <map>
#include <sstream>
#include <string>

namespace korvelt::test {

inline void Press(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = {})
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &e);
}

inline void Type(QWidget* w, const QString& text)
{
    for (QChar c : text)
        Press(w, c.toUpper().unicode(), QString(c));
}

// Replaces the box's text by typing, as a user selecting it all does.
inline void Retype(QLineEdit& box, const QString& text)
{
    box.selectAll();
    Press(&box, Qt::Key_Backspace);
    Type(&box, text);
}

// A box's or a label's text as system bytes.
inline std::string Text(const QWidget& w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(&w))
        return ToCp1252(e->text());
    return ToCp1252(static_cast<const QLabel&>(w).text());
}

// Each wall's exterior-shade code by zone key and the wall's place among
// the zone's surfaces ("2-4 #2"), from a project file's text.
inline std::map<std::string, std::string> ShadeLines(const std::string& bytes)
{
    std::map<std::string, std::string> out;
    std::istringstream in(bytes);
    std::string zone;
    int surface = 0;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        if (l.rfind("Zone No.", 0) == 0) {
            zone = TrimBlanks(l.substr(10));
            surface = 0;
        } else if (l.rfind("Wall ID.", 0) == 0) {
            ++surface;
        } else if (l.rfind("Ext. Shd.", 0) == 0) {
            out[zone + " #" + std::to_string(surface)] = l.substr(10);
        }
    }
    return out;
}

// The walls whose shade code is not the one wanted, one a line.
inline std::string ShadeDifferences(const std::map<std::string, std::string>& got,
                                    const std::map<std::string, std::string>& want)
{
    std::string out;
    for (const auto& [wall, code] : want) {
        const auto it = got.find(wall);
        const std::string held = it == got.end() ? "<none>" : it->second;
        if (held != code)
            out += wall + ": \"" + held + "\", expected \"" + code + "\"\n";
    }
    if (got.size() != want.size())
        out += std::to_string(got.size()) + " walls, expected " + std::to_string(want.size()) + "\n";
    return out;
}

class ZoneFormTest : public ZonesTest {
protected:
    // The zone-description command, then OK on grid row `row`.
    zoneform& OpenZone(int row)
    {
        zonedescription_Click();
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(row, 0);
        list.OK_Click();
        EXPECT_TRUE(isLoaded<zoneform>());
        return form<zoneform>();
    }

    // The zone whose key is `key` ("2-4").
    int ZoneOf(const std::string& key)
    {
        for (int z = 1; z <= G().ZoneCount; ++z)
            if (At(G().ZoneFileIds, z) == key)
                return z;
        ADD_FAILURE() << "no zone " << key;
        return 0;
    }
};

// The multilevel office in a climate zone, every wall with a top overhang
// of its own; read once, then put back for each case.
class OverhangFixture : public ZoneFormTest {
protected:
    void Prepare(const std::string& climateZone)
    {
        FormRegistry::unloadAll();
        FormRegistry::flushUnloaded();
        if (!prepared_) {
            ASSERT_NO_FATAL_FAILURE(LoadSample("Office-Multilevel-IP.inp"));
            for (int z = 1; z <= G().ZoneCount; ++z)
                for (int r = 1; r <= At(G().ZoneSurfaceCount, z); ++r)
                    if (At(G().SurfaceExposures, z, r) < 6)
                        At(G().SurfaceShades, z, r) = "N0. N0. T." + std::to_string(100 + 10 * z + r);
            prepared_ = std::make_unique<ProjectGlobals>(G());
        }
        G() = *prepared_;
        ASSERT_GT(G().StationLatitude, 0) << "south walls need an overhang north of the equator";
        G().ClimateZone = climateZone;
        dialogs.clear();
    }

    std::unique_ptr<ProjectGlobals> prepared_;
};

}  // namespace korvelt::test
