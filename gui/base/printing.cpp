#include "gui/base/printing.h"

#include "gui/base/dialogs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <algorithm>

namespace korvelt {

bool PrintingAvailable(bool printerQueues, bool pdfOutput)
{
    return printerQueues || pdfOutput;
}

bool PrintingAvailable()
{
    const bool queues = !QPrinterInfo::availablePrinterNames().isEmpty();
#if defined(Q_OS_LINUX)
    const bool pdf = true;  // Qt's print dialog always offers a PDF file here
#else
    const bool pdf = false;
#endif
    return PrintingAvailable(queues, pdf);
}

QFont ReportFont(double pointSize)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(pointSize);
    return f;
}

int PrintReportText(QPrinter& printer, const QStringList& lines, double pointSize)
{
    QPainter p;
    if (!p.begin(&printer))
        return 0;
    const QRectF page = p.viewport();
    QFont font = ReportFont(pointSize);
    qsizetype widest = 1;
    for (const QString& line : lines)
        widest = std::max(widest, line.size());
    widest = std::min<qsizetype>(widest, ReportColumns);
    {
        // A fixed-pitch font: every character is as wide as "M".
        const double need = QFontMetricsF(font, &printer).horizontalAdvance(QLatin1Char('M')) * widest;
        if (need > page.width())
            font.setPointSizeF(pointSize * page.width() / need * 0.995);
    }
    p.setFont(font);
    const QFontMetricsF fm(font, &printer);
    const double step = fm.lineSpacing();
    const int perPage = std::max(1, static_cast<int>(page.height() / step));

    int pages = 1;
    int row = 0;
    for (QString line : lines) {
        const bool feed = line.startsWith(QLatin1Char('\f'));
        if (feed)
            line.remove(0, 1);
        if ((feed && row > 0) || row == perPage) {
            if (!printer.newPage())
                break;
            ++pages;
            row = 0;
        }
        p.drawText(QPointF(page.left(), page.top() + row * step + fm.ascent()), line);
        ++row;
    }
    return p.end() ? pages : 0;
}

bool PrintWidget(QPrinter& printer, QWidget* widget)
{
    if (widget == nullptr)
        return false;
    widget->ensurePolished();
    // Qt renders a widget straight onto a printer through a pixmap; recorded
    // as a picture first, it reaches the printer as lines and text.
    QPicture picture;
    {
        QPainter rec(&picture);
        widget->render(&rec, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    // Fonts are replayed by point size, so the printer works at the screen's
    // resolution; the output stays vector, so nothing is lost by it.
    printer.setResolution(widget->logicalDpiX());
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRectF page = p.viewport();
    const QSize s = widget->size().expandedTo(QSize(1, 1));
    const double k = std::min(page.width() / s.width(), page.height() / s.height());
    p.translate(page.topLeft());
    p.scale(k, k);
    p.drawPicture(0, 0, picture);
    return p.end();
}

namespace {

template <class PrintFn>
PrintResult ThroughDialog(const QString& title, PrintFn print)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs().choosePrinter(printer, title))
        return PrintResult::Cancelled;
    return print(printer) ? PrintResult::Printed : PrintResult::Failed;
}

}  // namespace

PrintResult PrintReport(const QStringList& lines, double pointSize, const QString& title)
{
    return ThroughDialog(title, [&](QPrinter& printer) { return PrintReportText(printer, lines, pointSize) > 0; });
}

PrintResult PrintWindow(QWidget* widget, const QString& title)
{
    return ThroughDialog(title, [&](QPrinter& printer) { return PrintWidget(printer, widget); });
}

}  // namespace korvelt
