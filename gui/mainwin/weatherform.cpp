#include "gui/project/enginecheck.h"
#include "gui/mainwin/weatherform.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/keyfilter.h"
#include "gui/base/numberkeys.h"
#include "gui/base/textboxes.h"
#include "gui/base/textbytes.h"
#include "gui/base/transaction.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/keyclick.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/mainlink.h"
#include "gui/project/textconv.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace korvelt {

namespace {

constexpr const char* kDwdAttribution = "Datenbasis: Deutscher Wetterdienst, eigene Bearbeitung";
constexpr const char* kRegionOptions[kRegionCount] = {
    "USA", "Canada", "Africa", "Asia (except Russia)", "Europe", "Central and South America", "Russia",
    "Australia/ Antarctica/ SE Asia/ Oceania Islands"};
constexpr const char* kParams[10] = {kStatRowHeadings[0], kStatRowHeadings[1], kStatRowHeadings[2],
                                     kStatRowHeadings[3], kStatRowHeadings[4], kStatRowHeadings[5],
                                     kStatRowHeadings[6], kStatRowHeadings[7], "Extreme Dry Bulb:",
                                     "Mean Ann. Extreme"};
constexpr const char* kUnitsIp[10] = {"Deg. F", "Deg. F", "Deg. F", "Deg. F", "Deg. F",
                                      "Deg. F", "Btu/sq.ft.", "Miles/hr.", "Deg. F", "Deg. F"};
constexpr const char* kUnitsSi[10] = {"Deg. C", "Deg. C", "Deg. C", "Deg. C", "Deg. C",
                                      "Deg. C", "kJ/sq.m.", "m/sec.", "Deg. C", "Deg. C"};
constexpr const auto& kMonthHeads = kMonthHeadings;

std::string Text(const QLineEdit* box)
{
    return ToCp1252(box->text());
}

void SetText(QLineEdit* box, const std::string& text)
{
    box->setText(FromCp1252(text));
}

std::string TrimmedRight(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

}  // namespace

// ---- The form

weather::weather()
{
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);

    // Regions with their summaries, and the map of the stations.
    auto* top = new QHBoxLayout;
    auto* Frame1 = new QGroupBox(c);
    auto* regions = new QGridLayout(Frame1);
    Label3 = new QLabel("Select climate region from the following list:", Frame1);
    regions->addWidget(Label3, 0, 0, 1, 3);
    for (int i = 0; i < kRegionCount; ++i) {
        regions->addWidget(Region.add(i, new QLabel(QString("%1.").arg(i + 1), Frame1)), i + 1, 0);
        auto* option = Option1.add(i, new QRadioButton(kRegionOptions[i], Frame1));
        connect(option, &QRadioButton::clicked, this, [this, i] { SelectRegion(i); });
        regions->addWidget(option, i + 1, 1);
        auto* box = Text12.add(i, new ClickLabel(Frame1));
        box->setFrameShape(QFrame::Box);
        box->setAutoFillBackground(true);
        box->setCursor(Qt::PointingHandCursor);
        MakeKeyboardClickable(box, kRegionOptions[i]);
        connect(box, &ClickLabel::Click, this, [this, i] { SelectRegion(i); });
        regions->addWidget(box, i + 1, 2);
    }
    Label4 = new QLabel(Frame1);
    regions->addWidget(Label4, kRegionCount + 1, 0, 1, 3);
    top->addWidget(Frame1);

    auto* mapColumn = new QVBoxLayout;
    Label5 = new QLabel("Click on a state or country of the map to select it:", c);
    Label2 = new QLabel("Current View:", c);
    Label1 = new QLabel(c);
    Picture1 = new StationMap(c);
    MapCredits = new QLabel(c);
    MapCredits->setWordWrap(true);
    MapCredits->setStyleSheet("font-size: 7pt; color: #404040;");
    mapColumn->addWidget(Label2);
    mapColumn->addWidget(Label1);
    mapColumn->addWidget(Label5);
    mapColumn->addWidget(Picture1, 1);
    mapColumn->addWidget(MapCredits);
    top->addLayout(mapColumn, 1);
    outer->addLayout(top);
    maps_ = ReadRegionMaps(RegionMapPath());
    if (!maps_.problem.empty())
        Picture1->setNote("Map outlines not shown: " + QString::fromStdString(RegionMapPath().string()) + ": " +
                          FromCp1252(maps_.problem));
    connect(Picture1, &StationMap::stateClicked, this, &weather::Picture1_Click);

    // State and city.
    auto* pick = new QGridLayout;
    pick->addWidget(new QLabel("Country, Province or State", c), 0, 0);
    sttext = new QLineEdit(c);
    Combo1 = new QComboBox(c);
    Combo1->setAccessibleName("State list");
    pick->addWidget(sttext, 0, 1);
    pick->addWidget(Combo1, 0, 2);
    pick->addWidget(new QLabel("City", c), 1, 0);
    citytext = new QLineEdit(c);
    Combo3 = new QComboBox(c);
    Combo3->setAccessibleName("City list");
    pick->addWidget(citytext, 1, 1);
    pick->addWidget(Combo3, 1, 2);
    CityNum = new QLabel(c);
    pick->addWidget(CityNum, 1, 3);
    Label6 = new QLabel("* AP indicates airport weather station.", c);
    pick->addWidget(Label6, 0, 3);
    for (QLineEdit* box : {sttext, citytext})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(24, QChar('M'))) / 2);
    for (QComboBox* list : {Combo1, Combo3}) {
        list->setMinimumContentsLength(24);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    pick->setColumnStretch(1, 1);
    pick->setColumnStretch(2, 1);
    pick->setColumnStretch(4, 1);
    outer->addLayout(pick);
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });

    // Station values, degree-days and climate zone.
    auto* station = new QGridLayout;
    auto addStation = [&](int column, const char* caption, QLineEdit*& box, QLabel* after = nullptr) {
        station->addWidget(new QLabel(caption, c), 0, column);
        box = new QLineEdit(c);
        box->setAccessibleName(caption);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-0000.00")) + 12);
        station->addWidget(box, 1, column);
        if (after)
            station->addWidget(after, 2, column);
    };
    Text8 = new QLabel("N. Latitude", c);
    Text10 = new QLabel("W. Long.", c);
    addStation(0, "WMO #", WMO);
    addStation(1, "Latitude", latitude, Text8);
    addStation(2, "Longitude", longitude, Text10);
    addStation(3, "Time Zone", timezone);
    addStation(4, "Elevation", elev);
    addStation(5, "HDD", HDDV);
    addStation(6, "CDD", CDDV);
    addStation(7, "Climate Zone", CLzoneV);
    station->setColumnStretch(8, 1);
    outer->addLayout(station);

    // The monthly rows under their month heading.
    auto* months = new QGridLayout;
    for (int m = 0; m < kMonths; ++m) {
        auto* head = new QLabel(kMonthHeads[m], c);
        head->setAlignment(Qt::AlignCenter);
        months->addWidget(head, 0, m + 1);
    }
    auto monthBox = [&](QWidget* parent) {
        auto* box = new QLineEdit(parent);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-0000.0")) + 12);
        numericBox(box);
        return box;
    };
    for (int r = 0; r < kStatRows; ++r) {
        months->addWidget(Param.add(r, new QLabel(kParams[r], c)), r + 1, 0);
        for (int m = 1; m <= kMonths; ++m) {
            QLineEdit* box = stat[static_cast<std::size_t>(r)].add(m, monthBox(c));
            box->setAccessibleName(QString("%1 %2").arg(kParams[r], kMonthHeads[m - 1]));
            months->addWidget(box, r + 1, m);
        }
        months->addWidget(unt.add(r + 1, new QLabel(kUnitsIp[r], c)), r + 1, kMonths + 1);
    }
    months->setColumnStretch(kMonths + 2, 1);
    outer->addLayout(months);

    Frame3 = new QGroupBox("For New Entries or Revisions Only", c);
    auto* extremes = new QGridLayout(Frame3);
    auto* Text7 = new QLabel("Enter monthly extreme DB's ever recorded or monthly means of annual extremes.", Frame3);
    extremes->addWidget(Text7, 0, 0, 1, kMonths + 2);
    for (int k = 0; k < 2; ++k) {
        const int r = 8 + k;
        ControlArray<QLineEdit>& row = k == 0 ? extdb : annext;
        extremes->addWidget(Param.add(r, new QLabel(kParams[r], Frame3)), 2 * k + 1, 0);
        for (int m = 1; m <= kMonths; ++m) {
            QLineEdit* box = row.add(m, monthBox(Frame3));
            box->setAccessibleName(QString("%1 %2").arg(kParams[r], kMonthHeads[m - 1]));
            extremes->addWidget(box, 2 * k + 1, m);
            connect(box, &QLineEdit::textChanged, this, [this, k, m] {
                if (!filling_)
                    k == 0 ? extdb_Change(m) : annext_Change(m);
            });
        }
        extremes->addWidget(unt.add(r + 1, new QLabel(kUnitsIp[r], Frame3)), 2 * k + 1, kMonths + 1);
        extremes->setColumnStretch(kMonths + 2, 1);
        if (k == 0)
            extremes->addWidget(new QLabel("OR:", Frame3), 2, 0);
    }
    extremes->addWidget(new QLabel("Use when Std. Deviations are unknown.", Frame3), 4, 0, 1, kMonths + 2);
    outer->addWidget(Frame3);

    // Buttons in their order.
    auto* buttons = new QHBoxLayout;
    savenew = new QPushButton("Save As New", c);
    saveupdate = new QPushButton("Save As Update", c);
    CityDelete = new QPushButton("Delete this City", c);
    Cancel = new QPushButton("Cancel", c);
    OK = new QPushButton("OK >>", c);
    OK->setDefault(true);
    buttons->addStretch(1);
    for (QPushButton* b : {savenew, saveupdate, CityDelete, Cancel, OK})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(savenew, &QPushButton::clicked, this, &weather::savenew_Click);
    connect(saveupdate, &QPushButton::clicked, this, &weather::saveupdate_Click);
    connect(CityDelete, &QPushButton::clicked, this, &weather::CityDelete_Click);
    connect(Cancel, &QPushButton::clicked, this, &weather::Cancel_Click);
    connect(OK, &QPushButton::clicked, this, &weather::OK_Click);
    setOkControl(OK);

    // Boxes that are saved with a city mark the form as edited.
    for (QLineEdit* box : {WMO, citytext}) {
        KeyFilter::install(box, [this](int&) { WeatherEdited = 1; });
    }
    KeyFilter::install(sttext, [this](int& KeyAscii) {
        if (KeyAscii >= 'a' && KeyAscii <= 'z')
            KeyAscii -= 32;
        WeatherEdited = 1;
    });
    for (QLineEdit* box : {latitude, longitude, timezone, elev})
        numericBox(box);
    // The degree-days are applied but not saved with a city: they do not
    // mark the form edited.
    for (QLineEdit* box : {HDDV, CDDV})
        InstallNumberKeys(box);

    QMenuBar* bar = menuBar();
    hlp = bar->addMenu("Help");
    help = hlp->addAction("Tutorial");
    connect(help, &QAction::triggered, this, &weather::tutorial_Click);
    Alert = bar->addAction("Alert Message");
    connect(Alert, &QAction::triggered, this, &weather::Alert_Click);

    resize(sizeHint());
}

// Keys are shown as typed; OK and the saves name a box that holds no number.
void weather::numericBox(QLineEdit* box)
{
    InstallNumberKeys(box, [this](int&) { WeatherEdited = 1; });
}

void weather::Form_Load()
{
    const StationDatabase& db = Stations();
    Label4->setText(FromCp1252(TotalsText(db)));
    setCaption("Weather Data Viewing & Selection Form:");
    for (int k = 1; k <= kRegionCount; ++k)
        Option1(k - 1).setToolTip(FromCp1252(RegionSummaryText(db, k)));
    Globals().WeatherFormPrimed = 0;
}

void weather::Form_QueryUnload(bool&)
{
    MainLink().showMainWindow();
}

void weather::showForStep()
{
    ProjectGlobals& g = Globals();
    if (g.WeatherFormPrimed == 1) {
        g.WeatherFormPrimed = 0;
    } else {
        rebuild();
    }
    // A location is applied to the project only by OK.
    if (!inTransaction())
        beginTransaction();
    show();
    raise();
    activateWindow();
}

const RegionContents& weather::regionFile()
{
    const int region = Globals().CurrentRegion;
    if (contentsRegion_ != region) {
        contents_ = ReadRegionFile(RegionFilePath(AppDir(), region));
        contentsRegion_ = region;
    }
    return contents_;
}

void weather::highlightRegion()
{
    const int current = Globals().CurrentRegion;
    for (int k = 1; k <= kRegionCount; ++k) {
        ClickLabel& box = Text12(k - 1);
        QPalette pal = box.palette();
        pal.setColor(QPalette::Window, k == current ? QColor(0, 255, 255) : palette().color(QPalette::Window));
        box.setPalette(pal);
        box.setText(FromCp1252(RegionBoxText(Stations(), k)));
    }
    if (current >= 1 && current <= kRegionCount) {
        QSignalBlocker quiet(&Option1(current - 1));
        Option1(current - 1).setChecked(true);
    }
}

void weather::rebuild()
{
    ProjectGlobals& g = Globals();
    const bool si = g.UnitsFlag == Units::SI;
    for (int i = 1; i <= 10; ++i)
        unt(i).setText(si ? kUnitsSi[i - 1] : kUnitsIp[i - 1]);
    // The form edits the project's own weather: its place is the one the
    // station line names, whatever the Location label says. A record of
    // another project or of an earlier look is no longer the form's.
    const bool own = !g.WeatherLines[2].empty();
    const WeatherDraft project = own ? DraftFromProject(g) : WeatherDraft{};
    const std::string state = own ? project.state : g.CurrentState;
    const std::string city = own ? project.city : g.CurrentCity;
    CityRecordNumber = 0;
    record_ = CityRecord{};
    loaded_ = WeatherDraft{};
    CityMarker.clear();
    CityNum->clear();
    g.CurrentRegion = RegionOfState(Stations(), state, g.CurrentRegion);
    highlightRegion();
    SetText(sttext, state);
    SetText(citytext, city);
    listStates();
    listCities(false);
    // The project's own record where two records of the state share its
    // name: the one its values agree with.
    // The project's own values are shown; the database's come only with a
    // city picked from the lists.
    int occurrence = 0;
    if (own) {
        fill(project);
        occurrence = ProjectRecordOccurrence(Stations(), regionFile(), g.CurrentRegion, Text(sttext), Text(citytext), g);
        QSignalBlocker quiet(Combo3);
        for (int i = 0, n = 0; i < Combo3->count(); ++i)
            if (Combo3->itemText(i) == citytext->text() && n++ == occurrence)
                Combo3->setCurrentIndex(i);
    }
    loadCity(occurrence, !own);
    opened_ = own ? draft() : WeatherDraft{};
    shown_ = draft();
    WeatherEdited = 0;
}

void weather::listStates()
{
    const ProjectGlobals& g = Globals();
    QSignalBlocker quiet(Combo1);
    Combo1->clear();
    if (g.CurrentRegion < 1 || g.CurrentRegion > kRegionCount)
        return;
    for (const std::string& name : Stations().regions[static_cast<std::size_t>(g.CurrentRegion)].stateNames)
        Combo1->addItem(FromCp1252(name));
    Combo1->setCurrentIndex(Combo1->findText(sttext->text(), Qt::MatchExactly));
}

void weather::listCities(bool pickFirst)
{
    ProjectGlobals& g = Globals();
    const std::string state = Text(sttext);
    const std::vector<std::string> cities = ListStateCities(Stations(), regionFile(), g.CurrentRegion, state);
    QSignalBlocker quiet(Combo3);
    Combo3->clear();
    for (const std::string& city : cities)
        Combo3->addItem(FromCp1252(city));
    Label1->setText(FromCp1252(SitesCaption(state, static_cast<int>(cities.size()))));
    if (pickFirst && !cities.empty()) {
        g.CurrentCity = cities.front();
        SetText(citytext, g.CurrentCity);
    }
    Combo3->setCurrentIndex(Combo3->findText(citytext->text(), Qt::MatchExactly));
}

void weather::clearValues()
{
    filling_ = true;
    for (QLineEdit* box : {WMO, latitude, longitude, timezone, elev, HDDV, CDDV, CLzoneV})
        box->clear();
    for (auto& row : stat)
        for (int m = 1; m <= kMonths; ++m)
            row(m).clear();
    filling_ = false;
}

void weather::loadCity(int occurrence, bool show)
{
    const ProjectGlobals& g = Globals();
    const std::filesystem::path path = RegionFilePath(AppDir(), g.CurrentRegion);
    const CityLookup found =
        LoadCityRecord(Stations(), regionFile(), path, g.CurrentRegion, Text(sttext), Text(citytext), occurrence);
    if (found.recordNumber > 0 && found.problem.empty()) {
        loaded_ = DraftFromRecord(found.record, g.UnitsFlag);
        record_ = found.record;
        if (show) {
            fill(loaded_);
            shown_ = loaded_;
        }
        CityNum->setText(FromCp1252(CityNumberText(
            found.recordNumber, Stations().regions[static_cast<std::size_t>(g.CurrentRegion)].stationCount)));
        CityRecordNumber = found.recordNumber;
        CityMarker = found.record.marker();
    } else if (!found.problem.empty() && show) {
        // A damaged record shows no values, so none of it can be applied
        // until its values are entered.
        clearValues();
        loaded_ = WeatherDraft{};  // every value saved from here on is typed
        record_ = found.record;
        CityRecordNumber = found.recordNumber;
        CityMarker = found.record.marker();
        CityNum->setText(found.recordNumber > 0 ? FromCp1252(CityNumberText(found.recordNumber,
                                                   Stations().regions[static_cast<std::size_t>(g.CurrentRegion)].stationCount))
                                                : QString());
        Dialogs().messageBox(FromCp1252("The weather data of this city cannot be read:\r\n" + found.problem),
                             msg::OkOnly | msg::Exclamation, "Weather Data");
    }
    setExtremesToZero();
    drawMap();
}

void weather::setExtremesToZero()
{
    // Filled by the form: the deviations just loaded must stay as they are.
    filling_ = true;
    for (int m = 1; m <= kMonths; ++m) {
        extdb(m).setText("0.0");
        annext(m).setText("0.0");
    }
    estimates_ = {};
    filling_ = false;
}

void weather::fill(const WeatherDraft& d)
{
    filling_ = true;
    SetText(sttext, d.state);
    SetText(citytext, d.city);
    SetText(WMO, d.wmo);
    SetText(latitude, d.latitude);
    SetText(longitude, d.longitude);
    SetText(timezone, d.timeZone);
    SetText(elev, d.elevation);
    SetText(HDDV, d.heatingDegreeDays);
    SetText(CDDV, d.coolingDegreeDays);
    SetText(CLzoneV, d.climateZone);
    for (int r = 0; r < kStatRows; ++r)
        for (int m = 1; m <= kMonths; ++m)
            SetText(&stat[static_cast<std::size_t>(r)](m), d.stats[static_cast<std::size_t>(r)][static_cast<std::size_t>(m - 1)]);
    Text8->setText(FromCp1252(LatitudeCaption(TextValue(d.latitude))));
    Text10->setText(FromCp1252(LongitudeCaption(TextValue(d.longitude))));
    filling_ = false;
}

WeatherDraft weather::draft() const
{
    WeatherDraft d;
    d.state = Text(sttext);
    d.city = Text(citytext);
    d.wmo = Text(WMO);
    d.latitude = Text(latitude);
    d.longitude = Text(longitude);
    d.timeZone = Text(timezone);
    d.elevation = Text(elev);
    d.heatingDegreeDays = Text(HDDV);
    d.coolingDegreeDays = Text(CDDV);
    d.climateZone = Text(CLzoneV);
    for (int r = 0; r < kStatRows; ++r)
        for (int m = 1; m <= kMonths; ++m)
            d.stats[static_cast<std::size_t>(r)][static_cast<std::size_t>(m - 1)] =
                Text(&stat[static_cast<std::size_t>(r)](m));
    return d;
}

void weather::drawMap()
{
    const ProjectGlobals& g = Globals();
    const RegionContents& contents = regionFile();
    const std::string state = Text(sttext);
    std::vector<StationMap::Point> points;
    points.reserve(contents.records.size());
    for (const CityRecord& record : contents.records)
        points.push_back({record.latitude, record.longitude, record.state == state});
    const int chosen = CityRecordNumber >= 1 && CityRecordNumber <= static_cast<int>(points.size())
                           ? CityRecordNumber - 1
                           : -1;
    const int region = std::clamp(g.CurrentRegion, 1, 8);
    Picture1->setOutlines(&maps_.regions[static_cast<std::size_t>(region)], state);
    Picture1->setStations(std::move(points), chosen, g.CurrentRegion > 2);
    Label2->setText(FromCp1252("Current View: " + std::string(RegionName(g.CurrentRegion))));
    // The outlines' licences and the worldwide station data ask for these
    // lines wherever they are shown (the US region holds CLIMAT stations too).
    std::string credits;
    const std::size_t line = region == 1 ? 1 : region == 2 ? 2 : 0;
    if (line < maps_.attribution.size())
        credits = maps_.attribution[line] + " ";
    if (region == 1 && !maps_.attribution.empty())
        credits += maps_.attribution[0] + " ";  // Antarctica and the islands
    credits += kDwdAttribution;
    MapCredits->setText(FromCp1252(credits));
}

// A click on a state or country of the map picks it as the state list does.
void weather::Picture1_Click(const QString& state)
{
    const int index = Combo1->findText(state);
    if (index < 0)
        return;
    Combo1->setCurrentIndex(index);
    Combo1_Click();
}

// ---- Selection

void weather::SelectRegion(int index)
{
    if (index < 0 || index >= kRegionCount)
        return;
    ProjectGlobals& g = Globals();
    g.CurrentRegion = index + 1;
    highlightRegion();
    const auto& names = Stations().regions[static_cast<std::size_t>(g.CurrentRegion)].stateNames;
    g.CurrentState = names.empty() ? std::string() : names.front();
    SetText(sttext, g.CurrentState);
    listStates();
    listCities(true);
    loadCity();
}

void weather::Combo1_Click()
{
    ProjectGlobals& g = Globals();
    g.CurrentState = TrimmedRight(ToCp1252(Combo1->currentText()));
    SetText(sttext, g.CurrentState);
    listCities(true);
    loadCity();
}

void weather::Combo3_Click()
{
    ProjectGlobals& g = Globals();
    SetText(citytext, ToCp1252(Combo3->currentText()));
    g.CurrentCity = Text(citytext);
    // The record picked in the list, also where a name stands twice.
    int occurrence = 0;
    for (int i = 0; i < Combo3->currentIndex(); ++i)
        occurrence += Combo3->itemText(i) == Combo3->currentText() ? 1 : 0;
    loadCity(occurrence);
}

void weather::Cancel_Click()
{
    unload();
    MainLink().showMainWindow();
}

void weather::Alert_Click()
{
    form<mainmenu>().weatherChange();
}

void weather::tutorial_Click()
{
    ShowHelpFile("\\Helpinfo\\Help20-5.txt", FromCp1252("WEATHER DATA -- " + Globals().ProjectCaptionName));
}

void weather::annext_Change(int Index)
{
    estimateDeviations(Index, true);
}

void weather::extdb_Change(int Index)
{
    estimateDeviations(Index, false);
}

void weather::estimateDeviations(int Index, bool annual)
{
    QLineEdit* from = annual ? &annext(Index) : &extdb(Index);
    const EstimatedDeviations e = DeviationsFromExtreme(Text(from), Text(&stat[2](Index)), annual);
    SetText(&stat[3](Index), e.maxDeviation);
    SetText(&stat[1](Index), e.meanDeviation);
    SetText(&stat[5](Index), e.meanDeviation);
    estimates_[static_cast<std::size_t>(Index - 1)] = {from, {Text(&stat[1](Index)), Text(&stat[3](Index)),
                                                              Text(&stat[5](Index))}};
}

const weather::Estimate* weather::estimateInForce(int month) const
{
    if (month < 0 || month >= kMonths)
        return nullptr;
    const Estimate& e = estimates_[static_cast<std::size_t>(month)];
    const int Index = month + 1;
    if (e.from == nullptr || Text(&stat[1](Index)) != e.texts[0] || Text(&stat[3](Index)) != e.texts[1] ||
        Text(&stat[5](Index)) != e.texts[2])
        return nullptr;
    return &e;
}

// An extreme whose text estimates nothing a user meant is named before
// the deviations drawn from it are judged.
bool weather::extremesAccepted()
{
    for (int m = 0; m < kMonths; ++m) {
        const Estimate* e = estimateInForce(m);
        if (e == nullptr)
            continue;
        if (const auto problem = ExtremeTextProblem(ToCp1252(e->from->accessibleName()), Text(e->from), m)) {
            Dialogs().messageBox(FromCp1252(problem->message), msg::OkOnly | msg::Exclamation,
                                 FromCp1252(problem->title));
            e->from->setFocus();
            return false;
        }
    }
    return true;
}

// ---- Saving and deleting cities

void weather::focusProblem(const WeatherProblem& p)
{
    // A deviation the form estimated from an extreme is the extreme's.
    if (p.box == WeatherBox::Stat && (p.row == 1 || p.row == 3 || p.row == 5)) {
        if (const Estimate* e = estimateInForce(p.month)) {
            const WeatherProblem told = ExtremeBlamed(p, ToCp1252(e->from->accessibleName()), Text(e->from),
                                                      Text(&stat[2](p.month + 1)));
            Dialogs().messageBox(FromCp1252(told.message), msg::OkOnly | msg::Exclamation, FromCp1252(told.title));
            e->from->setFocus();
            return;
        }
    }
    Dialogs().messageBox(FromCp1252(p.message), msg::OkOnly | msg::Exclamation, FromCp1252(p.title));
    QLineEdit* box = nullptr;
    switch (p.box) {
    case WeatherBox::State: box = sttext; break;
    case WeatherBox::City: box = citytext; break;
    case WeatherBox::Wmo: box = WMO; break;
    case WeatherBox::Latitude: box = latitude; break;
    case WeatherBox::Longitude: box = longitude; break;
    case WeatherBox::TimeZone: box = timezone; break;
    case WeatherBox::Elevation: box = elev; break;
    case WeatherBox::Heating: box = HDDV; break;
    case WeatherBox::Cooling: box = CDDV; break;
    case WeatherBox::ClimateZone: box = CLzoneV; break;
    case WeatherBox::Stat: box = &stat[static_cast<std::size_t>(p.row)](p.month + 1); break;
    case WeatherBox::None: break;
    }
    if (box)
        box->setFocus();
}

bool weather::rewrite(RewriteMode mode)
{
    const ProjectGlobals& g = Globals();
    int recordNumber = CityRecordNumber;
    // A new city of a project whose own has no record goes after the
    // state's first city, so that it stays in that state.
    if (recordNumber < 1 && mode == RewriteMode::Insert) {
        const std::vector<std::string> cities =
            ListStateCities(Stations(), regionFile(), g.CurrentRegion, Text(sttext));
        if (!cities.empty())
            recordNumber = LoadCityRecord(Stations(), regionFile(), {}, g.CurrentRegion, Text(sttext),
                                          cities.front(), 0).recordNumber;
    }
    if (recordNumber < 1) {
        Dialogs().messageBox("Please choose a city of the database first.", msg::OkOnly | msg::Exclamation,
                             "Message");
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The values go in the file's units; a box not typed since the form
    // showed it keeps the record's own value.
    const WeatherDraft& base = CityRecordNumber >= 1 ? shown_ : WeatherDraft{};
    const RewriteResult result =
        RewriteRegionFile(Stations(), AppDir(), g.CurrentRegion, mode, recordNumber,
                          FieldsForSave(draft(), base, CityRecordNumber >= 1 ? record_ : CityRecord{}, g.UnitsFlag),
                          Units::IP);
    QApplication::restoreOverrideCursor();
    contentsRegion_ = 0;  // the file changed under the cached copy
    if (!result.ok) {
        Dialogs().messageBox(FromCp1252(result.message), msg::OkOnly | msg::Exclamation, "Weather Data");
        return false;
    }
    WeatherEdited = 0;
    return true;
}

// The checks of OK and both save commands: a refused box is named and
// nothing goes on; a time zone far from the longitude's asks first.
bool weather::draftAccepted(const WeatherDraft& d)
{
    if (!CheckBoxesFitFiles(this))
        return false;
    if (const auto problem = CheckWeatherDraft(d, Globals().UnitsFlag, &shown_)) {
        focusProblem(*problem);
        return false;
    }
    if (const auto warning = TimeZoneWarning(d)) {
        const int answer = Dialogs().messageBox(FromCp1252(warning->message), msg::OkCancel | msg::Exclamation,
                                                FromCp1252(warning->title));
        if (answer != msg::Ok) {
            timezone->setFocus();
            return false;
        }
    }
    return true;
}

// Both save commands want an edit that passes the checks.
bool weather::edited() const
{
    return !TypedBoxes(draft(), shown_, true).empty();
}

bool weather::editReadyToSave()
{
    if (!edited()) {
        Dialogs().messageBox("No new data have been entered.  Current data will not be saved into the database.",
                             msg::OkOnly | msg::Exclamation, "Message");
        return false;
    }
    if (!extremesAccepted())
        return false;
    // The database keeps a month value to a tenth, as the project does.
    if (const auto problem = StatDigitsProblem(draft(), shown_)) {
        focusProblem(*problem);
        return false;
    }
    return draftAccepted(draft());
}

void weather::savenew_Click()
{
    if (!editReadyToSave())
        return;
    // One record per name in a state: a second one would stand in the
    // lists beside the first, and Delete could not tell them apart. The
    // name compared is the one the lists would show.
    const std::string state = Text(sttext), city = SavedCityKey(Text(citytext), state);
    if (NameTaken(city, state)) {
        if (CityRecordNumber >= 1 && SameListName(record_.cityKey(), city)) {
            const int answer = Dialogs().messageBox(
                FromCp1252("The database already holds a city named \"" + city + "\" in " + state +
                           ".  Click Yes to save your values into that record (Save As Update), or No to type a "
                           "new name in the City box."),
                msg::YesNo | msg::Exclamation, "Save As New");
            if (answer == msg::Yes) {
                saveupdate_Click();
                return;
            }
            citytext->setFocus();
            citytext->selectAll();
            return;
        }
        refuseTakenName(city, state, "Save As New");
        return;
    }
    if (!rewrite(RewriteMode::Insert))
        return;
    Dialogs().messageBox("City File has been added to database", msg::OkOnly, "City added confirmation.");
    unload();
    MainLink().showMainWindow();
}

// Two names the lists show alike: equal but for blanks at either end.
bool weather::SameListName(const std::string& a, const std::string& b)
{
    return TrimBlanks(a) == TrimBlanks(b);
}

// A record of the state already shows this name in the lists.
bool weather::NameTaken(const std::string& city, const std::string& state)
{
    const std::vector<std::string> cities = ListStateCities(Stations(), regionFile(), Globals().CurrentRegion, state);
    return std::any_of(cities.begin(), cities.end(), [&](const std::string& c) { return SameListName(c, city); });
}

// A save under a name another city of the state has: the user is asked
// for another name.
void weather::refuseTakenName(const std::string& city, const std::string& state, const char* title)
{
    Dialogs().messageBox(FromCp1252("The database already holds a city named \"" + city + "\" in " + state +
                                    ".  Please type a new name in the City box."),
                         msg::OkOnly | msg::Exclamation, title);
    citytext->setFocus();
    citytext->selectAll();
}

void weather::saveupdate_Click()
{
    if (!editReadyToSave())
        return;
    // Only the record the form's city was picked from or opened on.
    if (CityRecordNumber < 1) {
        const int answer = Dialogs().messageBox(
            FromCp1252("The project's city, " + TrimBlanks(shown_.city) + ", " + TrimBlanks(shown_.state) +
                       ", has no record in the database, so there is none to update.  Click Yes to save the "
                       "values as a new record (Save As New), or No to go back to the form."),
            msg::YesNo | msg::Exclamation, "Save As Update");
        if (answer == msg::Yes)
            savenew_Click();
        return;
    }
    // A record renamed to a name another city of the state has would make
    // two records of one name, as Save As New would.
    const std::string state = Text(sttext), city = SavedCityKey(Text(citytext), state);
    if ((CityRecordNumber < 1 || !SameListName(record_.cityKey(), city)) && NameTaken(city, state)) {
        refuseTakenName(city, state, "Save As Update");
        return;
    }
    const std::vector<std::string> typed = TypedBoxes(draft(), shown_, true);
    const std::string name = TrimBlanks(record_.stationName);
    const int number = CityRecordNumber;
    if (!rewrite(RewriteMode::Update))
        return;
    std::string list;
    for (const std::string& t : typed)
        list += "\r\n   " + t;
    Dialogs().messageBox(FromCp1252("City record " + std::to_string(number) + " of the " +
                                    std::string(RegionName(Globals().CurrentRegion)) + " file, \"" + name +
                                    "\", has been updated with the values typed:" + list),
                         msg::OkOnly, "City update confirmation.");
    // The record now holds what the boxes show.
    shown_ = draft();
    loaded_ = shown_;
    CityLookup found = LoadCityRecord(Stations(), regionFile(), {}, Globals().CurrentRegion, state, city, 0);
    for (int k = 1; found.recordNumber > 0 && found.recordNumber != number; ++k)
        found = LoadCityRecord(Stations(), regionFile(), {}, Globals().CurrentRegion, state, city, k);
    if (found.recordNumber == number)
        record_ = found.record;
}

void weather::CityDelete_Click()
{
    ProjectGlobals& g = Globals();
    const int answer = Dialogs().messageBox("Are you sure you want to delete this city?", msg::YesNoCancel,
                                            "Caution: City data will be removed.");
    g.MsgAnswer = std::to_string(answer);
    if (answer != msg::Yes)
        return;
    if (!rewrite(RewriteMode::Delete))
        return;
    Dialogs().messageBox("City File has been deleted", msg::OkOnly, "City delete confirmation.");
    unload();
    // The answer is kept past the window's end, which takes back the
    // location picked in it.
    g.MsgAnswer = std::to_string(answer);
    MainLink().showMainWindow();
}

// ---- Applying the city to the project

void weather::OK_Click()
{
    ProjectGlobals& g = Globals();
    // A picked city's values go in with the digits its record holds.
    const bool picked = CityRecordNumber >= 1 && SameDraft(shown_, loaded_);
    const WeatherDraft d = picked ? WithRecordDigits(draft(), loaded_, record_, g.UnitsFlag) : draft();
    // Nothing typed or picked since the form opened on the project's own
    // values: the project keeps every byte.
    const bool own = !g.WeatherLines[2].empty();
    const bool looked = own && SameDraft(d, opened_);
    // The project's own weather is edited whatever its state box holds; a
    // project without weather takes a city only with a state.
    const bool applies = !looked && (own || !Text(sttext).empty());
    const bool placeKept = own && SameBoxValue(d.state, opened_.state) && SameBoxValue(d.city, opened_.city);
    bool keepDesignTemps = false;
    const auto store = [&](ProjectGlobals& w) { StoreLocationKeeping(d, opened_, CityMarker, w, keepDesignTemps); };
    // An empty state box applies nothing, but one the user emptied is no
    // choice made: it is refused.
    if (TrimBlanks(Text(sttext)).empty() && !TrimBlanks(shown_.state).empty()) {
        if (const auto problem = CheckWeatherDraft(d, g.UnitsFlag, &shown_)) {
            focusProblem(*problem);
            return;
        }
    }
    if (applies) {
        if (!extremesAccepted())
            return;
        if (const auto problem = StationFieldWidthProblem(d, shown_, g.UnitsFlag)) {
            focusProblem(*problem);
            return;
        }
        if (const auto problem = StatDigitsProblem(d, shown_, g.UnitsFlag)) {
            focusProblem(*problem);
            return;
        }
        // A place not typed stays the project's, even one the station line
        // names without a state: only the values are judged.
        WeatherDraft judged = d;
        if (placeKept) {
            if (TrimBlanks(judged.state).empty())
                judged.state = "-";
            if (TrimBlanks(judged.city).empty())
                judged.city = "-";
        }
        if (!draftAccepted(judged))
            return;
        // The location line is the city and state boxes'.
        const auto placeOf = [](const EngineFinding& f) {
            return f.label.rfind("Location", 0) == 0 ? std::string("Weather Data, the City and State boxes")
                                                    : std::string();
        };
        if (!EngineTakes(store, "Weather Data", {}, placeOf))
            return;
    }
    g.WeatherChanged = 1;
    if (applies) {
        // The project's own station shown again is no city chosen.
        const bool ownStation = IsProjectStation(d, g);
        g.CurrentState = d.state;
        // The city as its box shows it, as the location text holds it: a
        // name typed there is the project's, not the list's last pick.
        g.CurrentCity = d.city;
        // Asked only when the zone applied differs from the project's one.
        if (d.climateZone != g.ClimateZone && !ownStation)
            Dialogs().messageBox("Did you just select a new Climate Zone?  If so, Click on the Mat'l / Systems "
                                 "Database after you've entered your building type and update the envelope "
                                 "properties for your project.",
                                 msg::OkOnly, "Climate Data change?");
        if (edited()) {
            const int answer = Dialogs().messageBox(
                "You have edited some values of the weather data.  Click 'Save As New' to save the data into a new "
                "record, or 'Save As Update' to update the weather file.  Save new data now?",
                msg::YesNo | msg::Exclamation, "Save Weather Data");
            g.MsgAnswer = std::to_string(answer);
            if (answer == msg::Yes)
                return;
            WeatherEdited = 0;
        }
        {
            // What changes in the design temperatures and the climate zone
            // is asked before anything is stored.
            auto after = std::make_unique<ProjectGlobals>(g);
            store(*after);
            const std::string change = DesignTempsChangeText(g, *after, d.city);
            if (!change.empty()) {
                const int answer =
                    Dialogs().messageBox(FromCp1252(change), msg::YesNoCancel | msg::Question, "Weather Data");
                if (answer == msg::Cancel)
                    return;
                keepDesignTemps = answer == msg::No;
            }
        }
        if (g.WeatherFromProjectInfo == 1) {
            // Get Weather's OK is the choice of the city, as its message
            // says: Project Information's Cancel keeps it.
            Transaction::applyOutsideDrafts([d, opened = opened_, marker = CityMarker, keepDesignTemps] {
                ProjectGlobals& w = Globals();
                w.CurrentState = d.state;
                w.CurrentCity = d.city;
                w.WeatherChanged = 1;
                StoreLocationKeeping(d, opened, marker, w, keepDesignTemps);
            });
        } else {
            store(g);
        }
        // The form now shows the project's own values, digits as stored.
        fill(d);
        opened_ = d;
        shown_ = d;
        // Opened by Get Weather: the project-information window shows a
        // location (and zone) this OK changed now, so that its OK keeps it
        // whether or not it is activated first; a box typed there keeps
        // its text when the location stayed.
        if (g.WeatherFromProjectInfo == 1) {
            if (projectinfo* p = loadedForm<projectinfo>())
                p->refill();
        }
        g.WeatherFromProjectInfo = 0;
        if (OverhangExempt(g.ClimateZone)) {
            Dialogs().messageBox("Your selected climate zone will not require overhang shades over windows, though "
                                 "you may choose later to include overhangs.",
                                 msg::OkOnly, "Overhang shade requirement is exempt.");
        } else {
            Dialogs().messageBox("Buildings in this climate zone will be required to have overhang shades over the "
                                 "windows. Specify this later in the sketch routine.",
                                 msg::OkOnly, "Overhang shade requirement.");
        }
        MainLink().weatherChanged();
    } else if (looked) {
        MainLink().weatherChanged();
    }
    hide();
    g.WeatherFormPrimed = 1;
    commitTransaction();
    MainLink().showMainWindow();
}

}  // namespace korvelt
