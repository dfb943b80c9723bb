// Measures the canvas under sketch-like editing: 100 edits, each a rubber
// band dragged over the plan (drawn and wiped by exclusive-or) followed by a
// redraw of the plan (grid, cell dots, walls) without clearing the surface,
// about 5,700 drawing calls an edit. Prints
// the primitives kept, the heap they hold and the time of one resize.
// Usage: canvas_bench (on the offscreen platform)
#include "gui/base/canvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

void Edit(korvelt::Canvas& c, int n)
{
    using korvelt::DrawMode;
    // The rubber band: 60 mouse moves, each wiping the last box and
    // drawing the next one.
    c.drawMode = DrawMode::Xor;
    double x0 = 100 + n, y0 = 100;
    double x1 = x0, y1 = y0;
    auto band = [&](double a, double b) {
        c.line(x0, y0, a, y0);
        c.line(a, y0, a, b);
        c.line(a, b, x0, b);
        c.line(x0, b, x0, y0);
    };
    for (int m = 0; m < 60; ++m) {
        if (m > 0)
            band(x1, y1);
        x1 = x0 + 10 * m;
        y1 = y0 + 8 * m;
        band(x1, y1);
    }
    band(x1, y1);
    // The plan: a 60 x 60 grid of cells, a dot at each corner.
    c.drawMode = DrawMode::Copy;
    for (int i = 0; i <= 60; ++i) {
        c.line(0, i * 200.0, 12000, i * 200.0, korvelt::qbColor(7));
        c.line(i * 200.0, 0, i * 200.0, 12000, korvelt::qbColor(7));
    }
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 60; ++j)
            c.pset(i * 200.0 + 100, j * 200.0 + 100, korvelt::qbColor(1));
    // The walls: 375 rooms of four walls each.
    for (int k = 0; k < 375; ++k) {
        const double x = (k % 25) * 400.0 + n, y = (k / 25) * 600.0;
        c.line(x, y, x + 380, y);
        c.line(x + 380, y, x + 380, y + 580);
        c.line(x + 380, y + 580, x, y + 580);
        c.line(x, y + 580, x, y);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Heap in use, counting the large blocks malloc maps on its own.
    auto heap = [] { const auto m = mallinfo2(); return m.uordblks + m.hblkhd; };
    const auto heapBefore = heap();
    QElapsedTimer t;
    t.start();
    {
        korvelt::Canvas c(QSize(1000, 800));
        c.setScale(0, 0, 12500, 10000);
        for (int n = 0; n < 100; ++n)
            Edit(c, n);
        const qint64 drawMs = t.elapsed();
        const double heapMb = double(heap() - heapBefore) / (1024.0 * 1024.0);
        t.restart();
        c.setSurfaceSize(QSize(1010, 810));
        const qint64 resizeMs = t.elapsed();
        std::printf("edits 100 primitives_kept %zu heap_MB %.1f draw_ms %lld resize_ms %lld\n",
                    c.primitives().size(), heapMb, static_cast<long long>(drawMs),
                    static_cast<long long>(resizeMs));
    }
    return 0;
}
