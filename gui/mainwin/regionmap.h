#pragma once
// The weather form's region maps: the outlines of the states, provinces and
// countries of each region (weather\RegionMaps.txt), the region's stations on
// them, the listed state highlighted; a click on an outline picks that state.
#include <QPointF>
#include <QPolygonF>
#include <QWidget>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvelt {

// One state, province or country: its name as the city database spells it and
// its outline rings in degrees (x longitude, y latitude; a ring that crosses
// the date line runs on past +-180).
struct MapGroup {
    std::string name;
    std::vector<std::vector<QPointF>> rings;
};

struct RegionMapFile {
    std::vector<std::string> attribution;     // the lines the outlines' licences ask for
    std::array<std::vector<MapGroup>, 9> regions;  // 1..8
    std::string problem;                      // empty when the file was read whole
};

// The map file of the program folder.
std::filesystem::path RegionMapPath();
// Reads the file: four heading lines (a title and three attribution lines),
// then "REGION k" lines, quoted names and lines of integer pairs (degrees x
// 100). A damaged or missing file gives what was read and a problem text.
RegionMapFile ReadRegionMaps(const std::filesystem::path& path);
RegionMapFile ParseRegionMaps(std::string_view bytes);

// Stands in for the region and state pictures: the region's outlines and
// stations, framed on the listed state for a country map.
class StationMap : public QWidget {
    Q_OBJECT
public:
    struct Point {
        float latitude = 0;
        float longitude = 0;
        bool inState = false;
    };
    explicit StationMap(QWidget* parent = nullptr);
    // chosen: index into points, -1 for none. With focusState the view is
    // framed on the listed state (a country map), otherwise on the bulk of
    // the region's stations, leaving far outliers out.
    void setStations(std::vector<Point> points, int chosen, bool focusState);
    // The outlines of the region and the name of the listed state.
    void setOutlines(const std::vector<MapGroup>* groups, std::string state);
    // A text shown on the map instead of outlines (a missing map file).
    void setNote(QString note);
    const QString& note() const { return note_; }
    const std::vector<Point>& points() const { return points_; }
    int chosen() const { return chosen_; }
    // Where a place is drawn, in widget pixels.
    QPointF at(double latitude, double longitude) const;
    // The group whose outline holds the widget point, empty when none.
    std::string groupAt(QPointF pixel) const;
    QSize sizeHint() const override { return {300, 220}; }

signals:
    // A click on a state's outline.
    void stateClicked(const QString& name);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void frame();
    double lonOf(double longitude) const;
    QPolygonF project(const std::vector<QPointF>& ring) const;

    std::vector<Point> points_;
    int chosen_ = -1;
    bool focusState_ = false;
    const std::vector<MapGroup>* groups_ = nullptr;
    std::string state_;
    QString note_;
    // The frame: degrees to pixels.
    bool wrap_ = false;
    double west_ = 0, north_ = 0, scale_ = 1, left_ = 0, top_ = 0;
};

}  // namespace korvelt
