#pragma once
// Printing of report text and of whole windows. The printer is chosen
// through the dialog services (tests script it with
// ScriptedDialogs::queuePrintToPdf); with no printer queue, Qt's print
// dialog offers a PDF file. Output is vector: text stays text.
//
//   QStringList lines = ...;                        // the text shown
//   if (PrintReport(lines, 7) == PrintResult::Failed) ...   // Cancel prints nothing
//   PrintWindow(this);                              // a chart window with its captions
#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace korvelt {

// The policy: a printer queue, or else PDF output where a PDF file counts
// as printing (Linux, where the print dialog offers it).
bool PrintingAvailable(bool printerQueues, bool pdfOutput);
// The policy applied to this machine and platform. Only where neither
// exists does the start-up notice about printers appear.
bool PrintingAvailable();

// The fixed-pitch font of printed reports and report text boxes. The one
// place that names it.
QFont ReportFont(double pointSize);

// The widest line printed without making the font smaller; longer lines are
// cut at the page edge, never wrapped.
inline constexpr int ReportColumns = 132;

// Prints report text on `printer`, pages as the lines fill them (a line
// starting with a form feed starts a new page). The font is `pointSize`
// unless the longest line (up to ReportColumns characters) would not fit
// the page width; then it is made smaller. Returns the number of pages,
// 0 when the printer could not start.
int PrintReportText(QPrinter& printer, const QStringList& lines, double pointSize);

// Prints a widget with all its child controls (labels, boxes, drawings),
// scaled to fit one page with its proportions kept.
bool PrintWidget(QPrinter& printer, QWidget* widget);

enum class PrintResult { Printed, Cancelled, Failed };

// Through the print dialog of the dialog services, then one of the above.
PrintResult PrintReport(const QStringList& lines, double pointSize, const QString& title = QString());
PrintResult PrintWindow(QWidget* widget, const QString& title = QString());

}  // namespace korvelt
