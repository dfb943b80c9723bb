/*
 * Remembers, for each box pointer, the value it was last filled from. refill and filledFrom both
 * update that memory, and refill sets the text only when the value differs.
 */
#include "gui/base/refill.h"

#include <QLineEdit>

namespace korvelt {

bool BoxFills::changed(const QObject* box, const QString& value)
{
    const auto it = from_.constFind(box);
    if (it != from_.constEnd() && *it == value)
        return false;
    from_.insert(box, value);
    return true;
}

bool BoxFills::refill(QLineEdit& box, const QString& value)
{
    if (!changed(&box, value))
        return false;
    box.setText(value);
    return true;
}

void BoxFills::filledFrom(const QObject* box, const QString& value)
{
    from_.insert(box, value);
}

}  // namespace korvelt
