#include "gui/base/keyfilter.h"
#include "gui/base/numberkeys.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using korvelt::KeyFilter;

namespace {

void pressKey(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = {})
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &e);
}

void type(QWidget* w, const QString& text)
{
    for (QChar c : text)
        pressKey(w, c.toUpper().unicode(), QString(c));
}

// A numeric box's rule, with two replacements: 'y' becomes 'Y' and '<'
// becomes Backspace. Every code the handler sees is kept.
struct NumericRule {
    std::vector<int> seen;
    void operator()(int& KeyAscii)
    {
        seen.push_back(KeyAscii);
        if (KeyAscii == 'y')
            KeyAscii = 'Y';
        else if (KeyAscii == '<')
            KeyAscii = 8;
        else if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.' || KeyAscii == 'Y'
                   || KeyAscii == 8 || KeyAscii == 9 || KeyAscii == 13 || KeyAscii == 27))
            KeyAscii = 0;
    }
};

} // namespace

TEST(KeyFilter, PassesDiscardsAndReplacesTypedKeys)
{
    QLineEdit box;
    NumericRule rule;
    KeyFilter::install(&box, [&](int& k) { rule(k); });

    type(&box, "1a2.y5<");
    EXPECT_EQ(box.text(), "12.Y");
    pressKey(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "12.");
    pressKey(&box, Qt::Key_Return, "\r");
    pressKey(&box, Qt::Key_Enter, "\r");
    pressKey(&box, Qt::Key_Escape, QString(QChar(27)));
    type(&box, QString::fromUtf16(u"\u00e9\u20ac"));  // é is 233, € is 128 in Windows-1252
    EXPECT_EQ(rule.seen,
              (std::vector<int>{'1', 'a', '2', '.', 'y', '5', '<', 8, 13, 13, 27, 233, 128}));
    EXPECT_EQ(box.text(), "12.");

    // Keys without a code reach the box untouched and are not shown to the handler.
    rule.seen.clear();
    pressKey(&box, Qt::Key_Home);
    pressKey(&box, Qt::Key_Delete);
    pressKey(&box, Qt::Key_A, "\x01", Qt::ControlModifier);  // select all
    EXPECT_TRUE(rule.seen.empty());
    EXPECT_EQ(box.text(), "2.");
    EXPECT_TRUE(box.hasSelectedText());
}

TEST(KeyFilter, PasteGoesThroughTheSameRule)
{
    QLineEdit box;
    NumericRule rule;
    KeyFilter::install(&box, [&](int& k) { rule(k); });
    box.setText("9");
    box.selectAll();

    QApplication::clipboard()->setText("3x4\r\n5y6");
    pressKey(&box, Qt::Key_V, "\x16", Qt::ControlModifier);
    // Line breaks are not keys; x is refused; y is replaced.
    EXPECT_EQ(box.text(), "345Y6");
    EXPECT_EQ(rule.seen, (std::vector<int>{'3', 'x', '4', '5', 'y', '6'}));

    pressKey(&box, Qt::Key_Insert, {}, Qt::ShiftModifier);  // the other paste key
    EXPECT_EQ(box.text(), "345Y6345Y6");

    QApplication::clipboard()->setText("abc");  // nothing survives: box unchanged
    pressKey(&box, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(box.text(), "345Y6345Y6");

    // Paste from the box's context menu.
    box.clear();
    QApplication::clipboard()->setText("1z2");
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &menuEvent);
    QMenu* shown = nullptr;
    QAction* paste = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
            for (QAction* a : menu->actions())
                if (a->text().contains("Paste")) {
                    shown = menu;
                    paste = a;
                }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(box.text(), "12");
    shown->close();

    box.setText("345Y6345Y6");
    box.setReadOnly(true);
    QApplication::clipboard()->setText("7");
    pressKey(&box, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(box.text(), "345Y6345Y6");
    EXPECT_FALSE(box.acceptDrops());  // dropped text would bypass the rule
}

TEST(KeyFilter, MultiLineBoxSeesTabAndFilteredPaste)
{
    QPlainTextEdit box;
    std::vector<int> seen;
    KeyFilter* f = KeyFilter::install(&box, [&](int& k) {
        seen.push_back(k);
        if (k >= 'a' && k <= 'z')
            k -= 32;  // upper case
    });
    pressKey(&box, Qt::Key_Tab, "\t");
    type(&box, "ab");
    f->insertFiltered("c\nd");
    EXPECT_EQ(seen, (std::vector<int>{9, 'a', 'b', 'c', 'd'}));
    EXPECT_EQ(box.toPlainText(), "\tABCD");

    // An editable combo box filters its text once per key.
    QComboBox combo;
    combo.setEditable(true);
    std::vector<int> comboSeen;
    KeyFilter::install(&combo, [&](int& k) {
        comboSeen.push_back(k);
        if (k == 'a')
            k = 0;
    });
    type(&combo, "1a");
    type(combo.lineEdit(), "2");  // where the keys go when it has the focus
    EXPECT_EQ(comboSeen, (std::vector<int>{'1', 'a', '2'}));
    EXPECT_EQ(combo.currentText(), "12");

    // Where Tab moves the focus it is not a key press.
    QLineEdit line;
    std::vector<int> lineSeen;
    KeyFilter::install(&line, [&](int& k) { lineSeen.push_back(k); });
    pressKey(&line, Qt::Key_Tab, "\t");
    EXPECT_TRUE(lineSeen.empty());
}

TEST(KeyFilter, KeyCodesAreWindows1252)
{
    struct Case {
        char16_t ch;
        int code;
    };
    // The five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
    // 0x9D) are no characters; a C1 control typed or pasted becomes '?'.
    const Case cases[] = {{u'A', 'A'},     {0x00E9, 233},  {0x20AC, 0x80}, {0x0178, 0x9F},
                          {0x2122, 0x99},  {0x00A0, 0xA0}, {0x0081, '?'},  {0x009D, '?'},
                          {0x0100, '?'},   {0x4E2D, '?'}};
    for (const Case& c : cases) {
        EXPECT_EQ(korvelt::charToKeyCode(QChar(c.ch)), c.code) << int(c.ch);
        if (c.code != '?') {
            EXPECT_EQ(korvelt::keyCodeToChar(c.code), QChar(c.ch)) << c.code;
        }
    }
    for (int code : {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0, -1, 256})
        EXPECT_TRUE(korvelt::keyCodeToChar(code).isNull()) << code;
}

TEST(KeyFilter, TextFromAnInputMethodGoesThroughTheRule)
{
    QLineEdit box;
    NumericRule rule;
    KeyFilter::install(&box, [&](int& k) { rule(k); });
    auto commit = [&](const QString& text) {
        QInputMethodEvent e(QString(), {});
        e.setCommitString(text);
        QApplication::sendEvent(&box, &e);
    };
    // A dead key or compose sequence commits "é": a digits-only box refuses it.
    struct Case { QString commit; QString after; };
    for (const Case& c : {Case{"é", ""}, Case{"1é2", "12"}, Case{"3", "123"}, Case{"y", "123Y"},
                          Case{"ñ\n4", "123Y4"}}) {
        SCOPED_TRACE(c.commit.toStdString());
        commit(c.commit);
        EXPECT_EQ(box.text(), c.after);
    }
    EXPECT_EQ(rule.seen, (std::vector<int>{0xE9, '1', 0xE9, '2', '3', 'y', 0xF1, '4'}));

    // Preedit text (still being composed) is shown, not filtered yet.
    QInputMethodEvent preedit(QStringLiteral("´"), {});
    QApplication::sendEvent(&box, &preedit);
    EXPECT_EQ(box.text(), "123Y4");
}

// A number box shows every key as typed, typed or pasted: a comma or a
// letter dropped would join the digits around it, "1,5" becoming 15. The
// window's own rule still sees each key after it.
TEST(NumberKeys, AKeyANumberCannotTakeIsShownNotDropped)
{
    for (const QString& keys : {QString("1,5"), QString("abc"), QString("1e3"), QString("-2.5"), QString("1 5")}) {
        QLineEdit box;
        std::vector<int> seen;
        korvelt::InstallNumberKeys(&box, [&seen](int& key) { seen.push_back(key); });
        type(&box, keys);
        EXPECT_EQ(box.text(), keys);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(keys.size())) << keys.toStdString();
        box.clear();
        QApplication::clipboard()->setText(keys);
        pressKey(&box, Qt::Key_V, {}, Qt::ControlModifier);
        EXPECT_EQ(box.text(), keys) << "pasted";
    }
    // A window's rule may still take a key back after the number rule.
    QLineEdit box;
    korvelt::InstallNumberKeys(&box, [](int& key) {
        if (key == '=')
            key = 0;
    });
    type(&box, "2=3");
    EXPECT_EQ(box.text(), "23");
}
