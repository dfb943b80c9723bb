/*
 * Draws the 40-pixel benchmark arrows and shows them. Index 1 gives a green arrow pointing down;
 * any other index gives a red arrow pointing up. ShowBenchmark sets both labels' pictures and tool
 * tips, then shows only the label that matches `within`.
 */
#include "gui/results/benchmark.h"

#include <QPainter>
#include <QPolygonF>

namespace korvelt {

QPixmap BenchmarkPicture(int index)
{
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool within = index == 1;
    p.setBrush(within ? QColor(0, 128, 0) : QColor(192, 0, 0));
    p.setPen(Qt::NoPen);
    // Within: an arrow pointing down (energy use at or below the benchmark);
    // above: an arrow pointing up.
    const QPolygonF down{{12, 4}, {28, 4}, {28, 20}, {36, 20}, {20, 36}, {4, 20}, {12, 20}};
    const QPolygonF up{{12, 36}, {28, 36}, {28, 20}, {36, 20}, {20, 4}, {4, 20}, {12, 20}};
    p.drawPolygon(within ? down : up);
    return pm;
}

void ShowBenchmark(QLabel* up0, QLabel* up1, int within)
{
    up0->setPixmap(BenchmarkPicture(0));
    up1->setPixmap(BenchmarkPicture(1));
    up0->setToolTip(QStringLiteral("Site EUI above the benchmark of the building type"));
    up1->setToolTip(QStringLiteral("Site EUI at or below the benchmark of the building type"));
    // Any value other than 1, including 0 or a negative number, shows the above-benchmark label.
    up1->setVisible(within == 1);
    up0->setVisible(within != 1);
}

}  // namespace korvelt
