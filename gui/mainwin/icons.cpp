/*
 * Draws the main windows' icons in code on transparent pixmaps, so no image files are read. Tiles
 * share one rounded, outlined square from tile and centred bold text from glyph; the other icons
 * draw simple shapes. Toolbar, FileAction, Notice and CodeBadge turn an unknown number into a
 * default picture rather than failing. BuildingFrame and GlobeFrame each draw one step of an
 * animation chosen by the frame number.
 */
#include "gui/mainwin/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace korvelt::icons {

namespace {

QPixmap blank(int w, int h)
{
    QPixmap p(w, h);
    // Filled transparent first, because a new QPixmap's contents are undefined and the rounded
    // corners must let the background show.
    p.fill(Qt::transparent);
    return p;
}

void tile(QPainter& g, const QRectF& r, const QColor& c)
{
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(c.darker(150), 1));
    g.setBrush(c);
    // The half-pixel inset puts the 1 px outline on pixel centres, so it stays sharp and inside
    // the pixmap; the corners have radius 6.
    g.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

void glyph(QPainter& g, const QRectF& r, const QString& text, int size, const QColor& c = Qt::white)
{
    // The bold font of the given pixel size is set on the painter itself, so any later text on the
    // same painter keeps it.
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(size);
    g.setFont(f);
    g.setPen(c);
    g.drawText(r, Qt::AlignCenter, text);
}

}  // namespace

QPixmap Toolbar(int index)
{
    QPixmap p = blank(40, 40);
    QPainter g(&p);
    const QRectF r(0, 0, 40, 40);
    static const QColor colours[] = {QColor(70, 110, 170), QColor(40, 140, 70),  QColor(110, 80, 160),
                                     QColor(150, 100, 60), QColor(60, 130, 140), QColor(90, 90, 90),
                                     QColor(40, 140, 60),  QColor(200, 140, 30), QColor(180, 50, 50),
                                     QColor(70, 110, 170), QColor(120, 120, 40)};
    static const char* const glyphs[] = {"File", "Run", "Out", "Cat", "HVAC", "90.1",
                                         "189", "?", "Exit", "Info", "FAQ"};
    // Indexes 0..10 choose the colour and the text; any other index draws the first tile.
    const int i = index >= 0 && index <= 10 ? index : 0;
    tile(g, r, colours[i]);
    // Texts of four characters ("File", "HVAC", "90.1", "Exit", "Info") get 10 px so they fit the
    // 40 px tile; the shorter ones get 12 px.
    glyph(g, r, glyphs[i], QString(glyphs[i]).size() > 3 ? 10 : 12);
    return p;
}

QPixmap FileAction(int which)
{
    // One drawn shape per action, on the file tile's blue, so that New,
    // Open and Save read apart at a glance.
    QPixmap p = blank(40, 40);
    QPainter g(&p);
    tile(g, QRectF(0, 0, 40, 40), QColor(70, 110, 170));
    g.setPen(QPen(QColor(30, 40, 60), 1.2));
    // 1 draws the folder, 2 the disk, and any other value the new sheet.
    if (which == 1) {
        // An open folder: the back of the folder, then its front flap.
        g.setBrush(QColor(235, 200, 110));
        g.drawPolygon(QPolygonF({{8, 12}, {16, 12}, {18, 15}, {32, 15}, {32, 30}, {8, 30}}));
        g.setBrush(QColor(250, 220, 140));
        g.drawPolygon(QPolygonF({{11, 19}, {35, 19}, {31, 30}, {7, 30}}));
    } else if (which == 2) {
        // A disk: square body, the shutter at the top, the label below.
        g.setBrush(QColor(50, 50, 60));
        g.drawRoundedRect(QRectF(9, 8, 22, 24), 2, 2);
        g.setBrush(QColor(200, 205, 215));
        g.drawRect(QRectF(14, 8, 12, 8));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(12, 20, 16, 10));
    } else {
        // A new sheet with a turned corner and a plus sign.
        g.setBrush(Qt::white);
        g.drawPolygon(QPolygonF({{11, 7}, {24, 7}, {30, 13}, {30, 33}, {11, 33}}));
        g.drawPolyline(QPolygonF({{24, 7}, {24, 13}, {30, 13}}));
        // The plus has two 10 px strokes crossing at (20.5, 23), on the lower part of the sheet.
        g.setPen(QPen(QColor(40, 140, 70), 3));
        g.drawLine(QPointF(20.5, 18), QPointF(20.5, 28));
        g.drawLine(QPointF(15.5, 23), QPointF(25.5, 23));
    }
    return p;
}

QPixmap Step(int step)
{
    QPixmap p = blank(24, 24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 70, 120), 1));
    g.setBrush(QColor(120, 160, 215));
    g.drawEllipse(QRectF(1, 1, 22, 22));
    // The number is printed as given, so a number with more digits still shares the same 24 px
    // disc.
    glyph(g, QRectF(0, 0, 24, 24), QString::number(step), 12);
    return p;
}

QPixmap CodeBadge(int which)
{
    QPixmap p = blank(64, 40);
    QPainter g(&p);
    const QRectF r(0, 0, 64, 40);
    // 1 gives the green 189.1 badge; any other value gives the blue 90.1 badge.
    tile(g, r, which == 1 ? QColor(40, 140, 60) : QColor(60, 80, 140));
    glyph(g, r, which == 1 ? "189.1" : "90.1", 14);
    return p;
}

QPixmap Notice(int which)
{
    QPixmap p = blank(24, 24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // 9 draws a check mark, 10 a right arrow, 11 a left arrow, and anything else the round
    // information sign.
    if (which == 9) {
        g.setPen(QPen(QColor(30, 140, 50), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
    } else if (which == 10 || which == 11) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(210, 60, 40));
        const bool right = which == 10;
        // The two arrows are mirror images of each other: each x becomes 24 minus x, so 2 becomes
        // 22 and 13 becomes 11.
        QPolygonF a = right ? QPolygonF({QPointF(2, 8), QPointF(13, 8), QPointF(13, 3), QPointF(22, 12),
                                         QPointF(13, 21), QPointF(13, 16), QPointF(2, 16)})
                            : QPolygonF({QPointF(22, 8), QPointF(11, 8), QPointF(11, 3), QPointF(2, 12),
                                         QPointF(11, 21), QPointF(11, 16), QPointF(22, 16)});
        g.drawPolygon(a);
    } else {
        g.setPen(QPen(QColor(30, 70, 150), 1));
        g.setBrush(QColor(70, 120, 200));
        g.drawEllipse(QRectF(1, 1, 22, 22));
        glyph(g, QRectF(0, 0, 24, 24), "i", 15);
    }
    return p;
}

QPixmap BuildingFrame(int k)
{
    QPixmap p = blank(120, 100);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // An L-shaped block turning about its vertical axis, drawn isometrically.
    const double a = (k - 1) * 2 * M_PI / 21;
    const QPolygonF plan({QPointF(-1, -1), QPointF(1, -1), QPointF(1, 0), QPointF(0, 0), QPointF(0, 1),
                          QPointF(-1, 1)});
    auto project = [&](QPointF q, double z) {
        const double x = q.x() * std::cos(a) - q.y() * std::sin(a);
        const double y = q.x() * std::sin(a) + q.y() * std::cos(a);
        // Maps a rotated plan point to the screen. x-y spreads sideways at 26 px per unit, x+y
        // goes down at 13 px per unit, the centre sits at (60, 68), and z lifts the point. For
        // example, corner (1,-1) at angle 0 lands at (112, 68) on the base and (112, 34) on the
        // top.
        return QPointF(60 + (x - y) * 26, 68 + (x + y) * 13 - z);
    };
    const double h = 34;
    g.setPen(QPen(QColor(60, 60, 60), 1));
    g.setBrush(QColor(200, 200, 200));
    QPolygonF base, top;
    for (const QPointF& q : plan) {
        base << project(q, 0);
        top << project(q, h);
    }
    g.drawPolygon(base);
    for (int i = 0; i < plan.size(); ++i) {
        const int j = (i + 1) % plan.size();
        // Wall shades cycle through three blues by wall index, so neighbouring walls read apart.
        g.setBrush(QColor(150 + 15 * (i % 3), 170, 200));
        g.drawPolygon(QPolygonF({base[i], base[j], top[j], top[i]}));
    }
    // The roof is drawn last, so it lies over the walls.
    g.setBrush(QColor(220, 120, 90));
    g.drawPolygon(top);
    return p;
}

QPixmap GlobeFrame(int k)
{
    QPixmap p = blank(96, 96);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(4, 4, 88, 88);
    g.setPen(QPen(QColor(20, 60, 120), 2));
    g.setBrush(QColor(90, 150, 220));
    g.drawEllipse(disc);
    g.setPen(QPen(QColor(230, 240, 255), 1));
    g.setBrush(Qt::NoBrush);
    for (int lat = -60; lat <= 60; lat += 30) {
        // Draws parallels every 30° from -60° to 60°, on a 44 px radius about (48, 48): y comes
        // from the sine of the latitude, the half-width from its cosine. For example, 30° gives y
        // = 26 and a half-width of about 38.
        const double y = 48 - 44 * std::sin(lat * M_PI / 180);
        const double w = 44 * std::cos(lat * M_PI / 180);
        g.drawLine(QPointF(48 - w, y), QPointF(48 + w, y));
    }
    for (int m = 0; m < 6; ++m) {
        // Each of the six meridians moves 6° per frame, wrapped into 0..179, and is drawn as an
        // ellipse with half-width |44·cos|. After 5 frames every meridian has taken its
        // neighbour's place, so the picture repeats.
        const double phase = (m * 30 + k * 6) % 180;
        const double w = 44 * std::cos(phase * M_PI / 180);
        g.drawEllipse(QPointF(48, 48), std::abs(w), 44);
    }
    return p;
}

QPixmap SampleProject()
{
    QPixmap p = blank(48, 48);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(80, 80, 80), 1));
    g.setBrush(QColor(250, 250, 240));
    g.drawRect(QRectF(8.5, 4.5, 32, 40));
    g.setBrush(QColor(200, 90, 60));
    g.drawPolygon(QPolygonF({QPointF(14, 26), QPointF(24, 16), QPointF(34, 26)}));
    g.setBrush(QColor(220, 210, 180));
    g.drawRect(QRectF(16.5, 26.5, 15, 12));
    return p;
}

QPixmap PreviousOutput()
{
    QPixmap p = blank(48, 48);
    QPainter g(&p);
    g.setPen(QPen(QColor(80, 80, 80), 1));
    g.setBrush(QColor(250, 250, 250));
    g.drawRect(QRectF(4.5, 6.5, 40, 36));
    const int heights[] = {12, 22, 16, 28, 20};
    for (int i = 0; i < 5; ++i) {
        g.setBrush(QColor(60 + 30 * i, 110, 180 - 20 * i));
        // Five bars 5 px wide at a 7 px pitch, with their bottoms on y = 38. For example, bar 3 is
        // 28 px tall and starts at x = 30.
        g.drawRect(QRectF(9 + i * 7, 38 - heights[i], 5, heights[i]));
    }
    return p;
}

}  // namespace korvelt::icons
