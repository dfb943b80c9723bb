#pragma once
// Printing report text: fixed-pitch lines, never wrapped, a new sheet when
// the lines fill one. Kept in one place so that a shared report printer can
// take its place.
#include <QFont>
#include <QString>

class QPrinter;

namespace korvelt {

// The fixed-pitch font of the reports ("Courier New", or the system's
// fixed-pitch font where it is missing).
QFont ReportFont(double pointSize, bool bold = false);

// The widest report line, in characters.
inline constexpr int kReportColumns = 132;

// Prints text on printer at pointSize, or smaller where 132 columns would
// not fit the page width. Form feeds print as empty lines. Returns the
// number of sheets, or -1 when the printer could not be started or failed.
int PrintReportText(const QString& text, QPrinter& printer, double pointSize = 7);

struct PrintOutcome {
    bool cancelled = false;  // the print dialog was cancelled
    int pages = 0;           // sheets printed
    QString message;         // why printing failed; empty when it did not
};
// The print dialog (ResultsLinks().choosePrinter when set), then the text.
PrintOutcome PrintReport(const QString& text);

}  // namespace korvelt
