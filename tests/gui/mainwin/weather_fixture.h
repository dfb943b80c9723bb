#pragma once
// The weather form reached through the real main window, with the steps
// its tests share: show it, type into a box as keys would, save, and read
// back every message shown.
#include "common/typekeys.h"
#include "keeping_fixture.h"

namespace korvelt::testing {

class WeatherFormSession : public KeepingTest {
protected:
    weather& ShowWeather()
    {
        form<mainmenu>().weatherdata_Click();
        weather& w = form<weather>();
        EXPECT_TRUE(w.isVisible());
        return w;
    }

    // Replaces the text of a box as typed keys would.
    static void TypeInto(QLineEdit& box, const QString& text)
    {
        QTest::mouseClick(&box, Qt::LeftButton);
        testkeys::TypeOver(box, text);
    }

    std::string Saved(const char* name, bool si)
    {
        const fs::path file = jobs_ / name;
        Save(file, si);
        return ReadAll(file);
    }

    std::string Shown() const
    {
        std::string all;
        for (const auto& b : dialogs.messages())
            all += b.title.toStdString() + ": " + b.text.toStdString() + "\n";
        return all;
    }
};

}  // namespace korvelt::testing
