#pragma once
// The chart windows of a run: `peak` (load components), `monthly` (monthly
// energy or utility costs) and `source` (the annual energy breakdown), in
// one frame with navigation, "Save Output", "Main Menu" and the benchmark
// pictures; the comparison window `EUI` and the output chooser `ViewOutput`.
// Charts are drawn through the canvas in twips of the chart area.
#include "gui/base/canvas.h"
#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/results/chartdata.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace korvelt {

// The navigation targets of the frame's buttons.
enum class ChartNav { PeakHeating, PeakCooling, AnnualHeating, AnnualCooling, MonthlyHC, UtilityCosts,
                      Breakdown, Tabular };

class ChartFrame : public Form {
    Q_OBJECT
public:
    ChartFrame();

    void navigate(ChartNav target);
    void save_Click();
    void Command1_Click();  // "Main Menu"

    Canvas& canvas() { return Picture->canvas(); }
    // A label placed on the chart area by twips.
    QLabel* addLabel(const QString& text, double left, double top, double width, double height,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

    CanvasWidget* Picture;
    QPushButton *peakheat, *peakcool, *annuheat, *annucool, *monenergy, *utility, *breakdown, *tabularButton;
    QPushButton *save, *Command1;
    QLabel *proname, *proloc, *setName;
    ControlArray<QLabel> UpDn{"UpDn"};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // Which window this is.
    virtual ChartNav ownChart() const = 0;
    // The "Monthly HC" and "Utility Costs" buttons lead to the same window
    // for `monthly`; the four load buttons for `peak`.
    virtual bool isOwn(ChartNav target) const = 0;
};

class peak : public ChartFrame {
    Q_OBJECT
public:
    peak();
    void draw(const LoadChartData& d);
    ControlArray<QLabel> valcat{"valcat"};
    ControlArray<QLabel> catlabel{"catlabel"};
    ControlArray<QLabel> pluslb{"pluslb"};
    ControlArray<QLabel> minlb{"minlb"};
    QLabel *Label4, *Totheat;

protected:
    void Form_Load() override;
    ChartNav ownChart() const override { return ChartNav::PeakHeating; }
    bool isOwn(ChartNav t) const override { return t <= ChartNav::AnnualCooling; }
};

class monthly : public ChartFrame {
    Q_OBJECT
public:
    monthly();
    void drawLoads(const MonthlyData& d);
    void drawCosts(const MonthlyData& d);
    ControlArray<QLabel> Label3{"Label3"};  // axis values 0..4
    ControlArray<QLabel> Label4{"Label4"};  // 0 units
    ControlArray<QLabel> Label6{"Label6"};  // legends 0, 1
    ControlArray<QLabel> Label7{"Label7"};  // total legends 0, 1
    QLabel *Label8, *Totheat, *totcool;

protected:
    ChartNav ownChart() const override { return ChartNav::MonthlyHC; }
    bool isOwn(ChartNav t) const override { return t == ChartNav::MonthlyHC || t == ChartNav::UtilityCosts; }

private:
    void drawFrame(const MonthlyData& d, const QString& prefix);
    void placeTotals();
};

class source : public ChartFrame {
    Q_OBJECT
public:
    source();
    void draw(const BreakdownData& d);
    void Label5_Click();  // the comparison with the survey
    ControlArray<QLabel> Label2{"Label2"};  // captions 0..5, units 6 and 11
    ControlArray<QLabel> Label3{"Label3"};  // values 0..5
    ControlArray<QLabel> kwh{"kwh"};        // 0..3 electric values, 4 unit
    ControlArray<QLabel> Label4{"Label4"};  // axis 0..4
    QLabel* euf;
    ClickLabel* Label5;

protected:
    void Form_Load() override;
    ChartNav ownChart() const override { return ChartNav::Breakdown; }
    bool isOwn(ChartNav t) const override { return t == ChartNav::Breakdown; }
};

class EUI : public Form {
    Q_OBJECT
public:
    EUI();
    QPlainTextEdit *Text1, *Text2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label6;
    ControlArray<QLabel> UpDn{"UpDn"};
    // The target charts: 1 in I-P, 2 in SI.
    ControlArray<CanvasWidget> Image1{"Image1"};

protected:
    void Form_Load() override;
};

// The bar chart of the target EUIs by climate zone (units 1 I-P, 2 SI), the
// bar of the given zone marked; drawn in user units of 14700 x 5600.
void DrawTargetChart(Canvas& c, int units, const std::string& climateZone);

class ViewOutput : public Form {
    Q_OBJECT
public:
    ViewOutput();
    void View_Click(int Index);
    ControlArray<ClickLabel> View{"View"};
    QLabel *Label1, *Label3;
};

// The chart readers: each reads the listing, fills its window, shows it and
// draws. On failure they report (naming the file), clear ResultsLoaded and
// return false, leaving the windows as they were; when no result window is
// left on the screen the main window is shown again.
bool ParsePeakHeating();
bool ParsePeakCooling();
bool ParseAnnualHeating();
bool ParseAnnualCooling();
bool ParseMonthlyLoads();
bool ParseMonthlyCosts();
bool ParseAnnualEnergy();

// The main window's chart item 1..7.
void ShowChart(int index);
// The results values every result window shows, kept while the program runs.
struct ResultsValues {
    std::string ResultsLocation;
    float ProjectSourceEui = 0;
    int units = 1;  // of the listing last charted as a breakdown
};
ResultsValues& Results();

}  // namespace korvelt
