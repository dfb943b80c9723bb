#pragma once
// Boxes filled from values another window owns. A window that comes back
// into view (from a help viewer, a file dialog, the weather form, any
// window) refills a box only when the value behind it changed since the box
// was filled: what the user typed meanwhile stays.
#include <QHash>
#include <QString>

class QLineEdit;
class QObject;

namespace korvelt {

class BoxFills {
public:
    // True when `box` is to show `value` now: it was never filled, or the
    // value behind it is no longer the one it was filled from. The value is
    // remembered either way.
    bool changed(const QObject* box, const QString& value);
    // Shows `value` in the box when changed() says so; true when it did.
    bool refill(QLineEdit& box, const QString& value);
    // The box was filled by other means (a pick, Undo, Cancel) from `value`.
    void filledFrom(const QObject* box, const QString& value);

private:
    QHash<const QObject*, QString> from_;
};

}  // namespace korvelt
