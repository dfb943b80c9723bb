// A box whose field keeps fewer digits than the box shows: refused at OK
// naming the box and what the field keeps, with the number it would hold;
// a number the field keeps whole passes.
#include "gui/base/numberboxes.h"
#include "gui/project/numberfield.h"
#include "gui/project/textconv.h"

#include <gtest/gtest.h>

using namespace korvelt;

TEST(FieldDigits, AFieldThatKeepsFewerDigitsThanShownSaysWhatItWouldHold)
{
    struct Case {
        const char* typed;
        int decimals;
        std::size_t width;
        const char* stored;  // nullptr: the field keeps the number
        const char* keeps;
    };
    const Case cases[] = {
        {"45.7", 1, 6, nullptr, ""},
        {" 45.70 ", 1, 6, nullptr, ""},
        {"1e1", 0, 0, nullptr, ""},
        {"-12.5", 1, 6, nullptr, ""},
        {"45.67", 1, 6, "45.7", "one decimal in 6 columns"},
        {"1.23456789", 2, 0, "1.23", "two decimals"},
        {"12.6", 0, 0, "13", "whole numbers"},
        {"12.5", 0, 0, "12", "whole numbers"},  // half to even, as the writer rounds
        {"0.0004", 3, 0, "0", "3 decimals"},
        {"12345.6", 1, 6, "12346", "one decimal in 6 columns"},  // no room for the tenth
        {"123456.7", 1, 6, "", "one decimal in 6 columns"},      // no room at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto loss = FieldKeeps(c.decimals, c.width)(c.typed);
        if (c.stored == nullptr) {
            EXPECT_FALSE(loss) << loss->stored;
            continue;
        }
        ASSERT_TRUE(loss);
        EXPECT_EQ(TrimBlanks(loss->stored), c.stored);
        EXPECT_EQ(loss->keeps, c.keeps);
    }
    // A text that is no number is the field's own rule's to judge.
    EXPECT_FALSE(FieldKeeps(1, 6)("abc"));
    EXPECT_FALSE(FieldKeeps(1, 6)(""));
}

TEST(FieldDigits, TheBoxCheckRefusesTheBoxNamingWhatItsFieldKeeps)
{
    std::vector<NumberBox> boxes = {
        {"the floor area box", "1200", RealFieldTakes, nullptr, FieldKeeps(0)},
        {"the January mean dry bulb box", "45.67", RealFieldTakes, nullptr, FieldKeeps(1, 6)},
        {"the wind box", "abc", RealFieldTakes, nullptr, FieldKeeps(1, 6)},
    };
    const NumberBox* bad = FirstRefusedBox(boxes);
    ASSERT_EQ(bad, &boxes[1]);
    EXPECT_EQ(RefusedBoxMessage(*bad),
              "The January mean dry bulb box holds \"45.67\", but its field keeps one decimal in 6 columns: it would "
              "be stored as \"45.7\".  Please type it with fewer digits; nothing was stored.");
    // A text that is no number is refused as ever, by the reader's rule.
    boxes[1].text = "45.6";
    ASSERT_EQ(FirstRefusedBox(boxes), &boxes[2]);
    EXPECT_NE(RefusedBoxMessage(boxes[2]).find("which is not a number this box can hold"), std::string::npos);
    boxes[2].text = "3.5";
    EXPECT_EQ(FirstRefusedBox(boxes), nullptr);
}
