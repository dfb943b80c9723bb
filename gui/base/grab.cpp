/*
 * Polishes the widget and activates its layout so the grab shows settled geometry, then writes
 * through QSaveFile, committing only after the PNG encodes.
 */
#include "gui/base/grab.h"

#include <QLayout>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

namespace korvelt {

bool grabToPng(QWidget* widget, const QString& path)
{
    if (!widget)
        return false;
    widget->ensurePolished();
    if (QLayout* l = widget->layout())
        l->activate();
    const QPixmap pm = widget->grab();
    if (pm.isNull())
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!pm.save(&out, "PNG")) {
        // Drops the temporary file without touching the target.
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace korvelt
