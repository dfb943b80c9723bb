/*
 * Tests for the dialog services and CP-1252 text conversion. A message style is a bit mask: a
 * button group combined with icon and default-button flags. The tests check the buttons and Enter
 * answer derived from a style, and that DialogScope makes Dialogs() return a ScriptedDialogs for
 * its lifetime and restores the previous one on exit, with scopes nesting. ScriptedDialogs answers
 * from per-kind queues and records every box asked for.
 */
#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace korvelt;

// Icon bits leave the buttons unchanged; DefaultButtonN picks the Nth button, and falls back to
// the first when there are fewer than N.
TEST(Dialogs, ButtonsAndDefaultAnswers)
{
    const struct {
        int style;
        std::vector<int> buttons;
        int enter;
    } cases[] = {
        {msg::OkOnly, {msg::Ok}, msg::Ok},
        {msg::Exclamation, {msg::Ok}, msg::Ok},
        {msg::OkCancel, {msg::Ok, msg::Cancel}, msg::Ok},
        {msg::AbortRetryIgnore | msg::DefaultButton3, {msg::Abort, msg::Retry, msg::Ignore}, msg::Ignore},
        {msg::YesNoCancel | msg::Question, {msg::Yes, msg::No, msg::Cancel}, msg::Yes},
        {msg::YesNo | msg::DefaultButton2, {msg::Yes, msg::No}, msg::No},
        {msg::RetryCancel | msg::Critical, {msg::Retry, msg::Cancel}, msg::Retry},
        {msg::OkOnly | msg::DefaultButton3, {msg::Ok}, msg::Ok},  // no third button: the first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(msg::ButtonsOf(c.style), c.buttons) << c.style;
        EXPECT_EQ(msg::DefaultAnswerOf(c.style), c.enter) << c.style;
    }
    // The answer numbers are pinned because callers compare the returned int.
    EXPECT_EQ(msg::Ok, 1);
    EXPECT_EQ(msg::Cancel, 2);
    EXPECT_EQ(msg::Abort, 3);
    EXPECT_EQ(msg::Retry, 4);
    EXPECT_EQ(msg::Ignore, 5);
    EXPECT_EQ(msg::Yes, 6);
    EXPECT_EQ(msg::No, 7);
}

TEST(Dialogs, ScriptedAnswersFromQueuesAndRecords)
{
    ScriptedDialogs scripted;
    scripted.queueAnswer(msg::No);
    scripted.queueText("Sample1");
    scripted.queueFile("/tmp/a.inp");
    {
        DialogScope scope(scripted);
        // Each queue is drained by its own kind of box. When the queue is empty, a message box
        // returns its Enter answer, an input box its default text, and a file chooser "" as if
        // Cancel were pressed.
        EXPECT_EQ(Dialogs().messageBox("Save?", msg::YesNoCancel | msg::Question, "Exit"), msg::No);
        EXPECT_EQ(Dialogs().messageBox("Done."), msg::Ok);  // empty queue: Enter
        EXPECT_EQ(Dialogs().messageBox("Sure?", msg::YesNo | msg::DefaultButton2), msg::No);
        EXPECT_EQ(Dialogs().inputBox("Name:", "Title", "x"), "Sample1");
        EXPECT_EQ(Dialogs().inputBox("Name:", "Title", "dflt"), "dflt");
        Dialogs().beep();
        EXPECT_EQ(Dialogs().chooseOpenFile("Open", "/tmp", "*.inp"), "/tmp/a.inp");
        EXPECT_EQ(Dialogs().chooseSaveFile("Save", "/tmp/b.inp", "*.inp"), "");  // Cancel
    }
    EXPECT_NE(&Dialogs(), static_cast<DialogServices*>(&scripted));

    const auto& shown = scripted.shown();
    // Eight entries: three message boxes, two input boxes, the beep at index 5, and two file
    // choosers.
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0].kind, ShownBox::Kind::Message);
    EXPECT_EQ(shown[0].text, "Save?");
    EXPECT_EQ(shown[0].title, "Exit");
    EXPECT_EQ(shown[0].style, msg::YesNoCancel | msg::Question);
    // A message box given no title is recorded with ProgramTitle().
    EXPECT_EQ(shown[1].title, ProgramTitle());
    EXPECT_EQ(shown[4].kind, ShownBox::Kind::Input);
    EXPECT_EQ(shown[4].defaultText, "dflt");
    EXPECT_EQ(shown[4].answerText, "dflt");
    EXPECT_EQ(scripted.beepCount(), 1);
    // messages() holds only the three message boxes, not the beep or the other kinds.
    EXPECT_EQ(scripted.messages().size(), 3u);
    EXPECT_EQ(shown[6].kind, ShownBox::Kind::OpenFile);
    EXPECT_EQ(shown[7].defaultText, "/tmp/b.inp");
    scripted.clear();
    EXPECT_TRUE(scripted.shown().empty());
}

TEST(Dialogs, ScopesNest)
{
    ScriptedDialogs outer;
    ScriptedDialogs inner;
    DialogServices* original = &Dialogs();
    {
        DialogScope a(outer);
        {
            DialogScope b(inner);
            // Only the innermost scope receives calls; leaving it hands them back to the outer
            // one.
            Dialogs().beep();
        }
        Dialogs().beep();
        Dialogs().beep();
    }
    EXPECT_EQ(&Dialogs(), original);
    EXPECT_EQ(inner.beepCount(), 1);
    EXPECT_EQ(outer.beepCount(), 2);
}

TEST(Dialogs, AShortMessageStillShowsItsWholeTitle)
{
    // The code choice's question: two short lines under a longer title.
    QMessageBox box;
    box.setWindowTitle("90.1 code selection");
    box.setText("Yes=90.1-2019\rNo=90.1-2010");
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    FitTitle(box);
    // The box is shown and events are processed so that its width is laid out before it is
    // measured; the check asks for the bold title's width plus 80 pixels.
    box.show();
    QApplication::processEvents();
    QFont bold = box.font();
    bold.setBold(true);
    EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 80);
}

TEST(TextBytes, Cp1252RoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const QString text = FromCp1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
    EXPECT_EQ(FromCp1252("\x80 \xf8 \xe9"), QString::fromUtf8("\u20ac \u00f8 \u00e9"));
    // Characters with no CP-1252 byte become '?', and the emoji, though two UTF-16 units, yields a
    // single '?', giving three bytes for three characters.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("\u2014\u4e2d\U0001F600")), "\x97??");
    EXPECT_EQ(Cp1252ToUtf8("caf\xe9"), "caf\u00e9");
    EXPECT_EQ(Utf8ToCp1252("caf\u00e9"), "caf\xe9");
}
