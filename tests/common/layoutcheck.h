#pragma once
// A window's layout as a user sees it at its current size: no two visible
// controls of one parent overlap, every control lies inside its parent, and
// every caption fits its control. Returns one line per problem, so a test
// can print them all:
//
//   EXPECT_EQ(korvelt::testing::LayoutProblems(&window), std::vector<std::string>{});
//
// Controls that take turns in one place (animation frames, alternative
// badges) are listed in `sharePlace` and may overlap each other.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace korvelt::testing {

inline std::string Describe(const QWidget* w)
{
    std::string name = w->metaObject()->className();
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    if (!text.isEmpty())
        name += " \"" + text.left(40).toStdString() + "\"";
    const QRect r = w->geometry();
    return name + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

namespace detail {

inline void CheckFit(const QWidget* w, std::vector<std::string>& out)
{
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return;
        const int inner = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height())
                out.push_back("text does not fit: " + Describe(w));
        } else if (l->fontMetrics().horizontalAdvance(l->text()) > inner + 1 ||
                   l->fontMetrics().height() > l->contentsRect().height() + 1) {
            out.push_back("text does not fit: " + Describe(w));
        }
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (!b->text().isEmpty() && b->minimumSizeHint().width() > b->width() + 1)
            out.push_back("caption does not fit: " + Describe(w));
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->fontMetrics().horizontalAdvance(g->title()) > g->width())
            out.push_back("title does not fit: " + Describe(w));
    } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        // A read-only box shows a fixed text, which must be readable whole.
        if (e->isReadOnly() && e->fontMetrics().horizontalAdvance(e->text()) > e->contentsRect().width() - 4)
            out.push_back("text does not fit: " + Describe(w));
    }
}

inline void CheckChildren(const QWidget* parent, const std::set<const QWidget*>& sharePlace,
                          const std::set<const QWidget*>& background, std::vector<std::string>& out)
{
    std::vector<const QWidget*> kids;
    for (const QObject* o : parent->children()) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (w && !w->isWindow() && w->isVisibleTo(parent) && !qobject_cast<const QMenuBar*>(w))
            kids.push_back(w);
    }
    const QRect inside = parent->rect();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const QWidget* a = kids[i];
        // What a scrolling area shows may be larger than its view.
        auto* scroller = parent->parentWidget() ? qobject_cast<const QScrollArea*>(parent->parentWidget()) : nullptr;
        const bool scrolled = scroller && scroller->viewport() == parent;
        if (!inside.contains(a->geometry()) && !scrolled)
            out.push_back("outside its parent: " + Describe(a));
        CheckFit(a, out);
        for (std::size_t j = i + 1; j < kids.size(); ++j) {
            const QWidget* b = kids[j];
            if (background.count(a) || background.count(b))
                continue;
            if (sharePlace.count(a) && sharePlace.count(b))
                continue;
            if (a->geometry().intersects(b->geometry()))
                out.push_back("overlap: " + Describe(a) + " and " + Describe(b));
        }
        CheckChildren(a, sharePlace, background, out);
    }
}

}  // namespace detail

// Checks `window` (shown or not; its layouts are brought up to date first).
// `background`: controls drawn behind others on purpose (a band under a
// toolbar).
inline std::vector<std::string> LayoutProblems(QWidget* window, const std::set<const QWidget*>& sharePlace = {},
                                               const std::set<const QWidget*>& background = {})
{
    QApplication::processEvents();
    std::vector<std::string> out;
    const QWidget* root = window;
    if (auto* main = qobject_cast<QMainWindow*>(window))
        if (main->centralWidget())
            root = main->centralWidget();
    // A window too large for the screen scrolls its client area.
    if (auto* scroller = qobject_cast<const QScrollArea*>(root); scroller && scroller->widget())
        root = scroller->widget();
    if (auto* main = qobject_cast<QMainWindow*>(window))
        if (main->menuBar() && main->menuBar()->sizeHint().width() > main->width())
            out.push_back("menu bar wider than the window");
    detail::CheckChildren(root, sharePlace, background, out);
    return out;
}

}  // namespace korvelt::testing
