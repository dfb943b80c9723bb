#pragma once
// Renders a widget (a whole window, say) to a PNG file without showing it on
// a screen; works on the offscreen platform.
#include <QString>

class QWidget;

namespace korvelt {

// Writes through a temporary name, so a failed write leaves no partial file.
// Returns false when the image could not be written.
bool grabToPng(QWidget* widget, const QString& path);

} // namespace korvelt
