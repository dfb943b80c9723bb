#include "gui/mainwin/keyclick.h"

#include "gui/base/clickable.h"

#include <QKeyEvent>

namespace korvelt {

namespace {

class KeyClick : public QObject {
public:
    explicit KeyClick(ClickLabel* label) : QObject(label), label_(label) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == label_ && e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->modifiers() == Qt::NoModifier &&
                (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                label_->click();  // the handler may unload the window: nothing of it is used after
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    ClickLabel* label_;
};

}  // namespace

void MakeKeyboardClickable(ClickLabel* label, const QString& name)
{
    label->setFocusPolicy(Qt::StrongFocus);
    label->setAccessibleName(name);
    label->installEventFilter(new KeyClick(label));
    // The focus shows as a highlight, which changes no size.
    label->setStyleSheet(label->styleSheet() +
                         " QLabel:focus { background: palette(highlight); color: palette(highlighted-text); }");
}

}  // namespace korvelt
