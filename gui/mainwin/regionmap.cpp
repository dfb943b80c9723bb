#include "gui/mainwin/regionmap.h"

#include "gui/base/apppaths.h"
#include "gui/base/fileerror.h"
#include "gui/base/textbytes.h"
#include "gui/project/channels.h"
#include "gui/project/textconv.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvelt {

namespace {

// Integer pairs of one ring line; false on anything else.
bool ParseRing(std::string_view line, std::vector<QPointF>& ring)
{
    std::vector<long> values;
    const char* p = line.data();
    const char* end = p + line.size();
    while (p < end) {
        while (p < end && *p == ' ')
            ++p;
        if (p == end)
            break;
        long v = 0;
        const auto r = std::from_chars(p, end, v);
        // A number must be followed by a space or the line's end, so "12,3" or "12a" rejects the
        // whole ring.
        if (r.ec != std::errc() || (r.ptr < end && *r.ptr != ' '))
            return false;
        values.push_back(v);
        p = r.ptr;
    }
    // At least three points, and no lone coordinate left over.
    if (values.size() < 6 || values.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < values.size(); i += 2) {
        // Values are hundredths of a degree: "-12345 4050" gives longitude -123.45, latitude 40.5.
        const double lon = static_cast<double>(values[i]) / 100;
        const double lat = static_cast<double>(values[i + 1]) / 100;
        // Longitude may run to 540 in either direction so a ring crossing the date line can
        // continue past 180.
        if (lat < -90 || lat > 90 || lon < -540 || lon > 540)
            return false;
        ring.emplace_back(lon, lat);
    }
    return true;
}

}  // namespace

std::filesystem::path RegionMapPath()
{
    return AppPath("\\weather\\RegionMaps.txt");
}

RegionMapFile ParseRegionMaps(std::string_view bytes)
{
    RegionMapFile out;
    int region = 0;
    MapGroup* group = nullptr;
    int lineNo = 0;
    for (const std::string& text : SplitLines(bytes)) {
        const std::string line = TrimBlanks(text);
        ++lineNo;
        if (lineNo == 1)
            continue;  // the title
        if (lineNo <= 4) {
            out.attribution.emplace_back(line);
            continue;
        }
        if (line.empty())
            continue;
        if (line.substr(0, 7) == "REGION ") {
            const std::string digits = TrimBlanks(std::string_view(line).substr(7));
            int k = 0;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), k);
            if (r.ec != std::errc() || k < 1 || k > 8) {
                out.problem = "line " + std::to_string(lineNo) + ": no region number";
                return out;
            }
            region = k;
            // Clearing the group makes a ring that follows a REGION line without a name a problem.
            group = nullptr;
        } else if (line.front() == '"') {
            // A name needs at least one character between its quotes.
            if (region == 0 || line.size() < 3 || line.back() != '"') {
                out.problem = "line " + std::to_string(lineNo) + ": a name outside a region";
                return out;
            }
            out.regions[static_cast<std::size_t>(region)].push_back({std::string(line.substr(1, line.size() - 2)), {}});
            group = &out.regions[static_cast<std::size_t>(region)].back();
        } else {
            std::vector<QPointF> ring;
            if (!group || !ParseRing(line, ring)) {
                out.problem = "line " + std::to_string(lineNo) + ": not an outline";
                return out;
            }
            group->rings.push_back(std::move(ring));
        }
    }
    // Fewer than five lines in all means no outline could have been read.
    if (lineNo < 5)
        out.problem = "the file is empty or cut short";
    return out;
}

RegionMapFile ReadRegionMaps(const std::filesystem::path& path)
{
    try {
        return ParseRegionMaps(ReadFileBytes(path));
    } catch (const FileError&) {
        RegionMapFile out;
        out.problem = "the file cannot be opened";
        return out;
    }
}

// ---- The map

StationMap::StationMap(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(240, 180);
    setAccessibleName("Stations of the region");
    setCursor(Qt::PointingHandCursor);
}

void StationMap::setStations(std::vector<Point> points, int chosen, bool focusState)
{
    points_ = std::move(points);
    // An index outside the points draws no chosen marker.
    chosen_ = chosen >= 0 && chosen < static_cast<int>(points_.size()) ? chosen : -1;
    focusState_ = focusState;
    frame();
    update();
}

void StationMap::setOutlines(const std::vector<MapGroup>* groups, std::string state)
{
    groups_ = groups;
    state_ = std::move(state);
    frame();
    update();
}

void StationMap::setNote(QString note)
{
    note_ = std::move(note);
    update();
}

double StationMap::lonOf(double longitude) const
{
    // In wrap mode, west longitudes move east by 360: -170 becomes 190, beside 175.
    return wrap_ && longitude < 0 ? longitude + 360 : longitude;
}

QPointF StationMap::at(double latitude, double longitude) const
{
    return {left_ + (lonOf(longitude) - west_) * scale_, top_ + (north_ - latitude) * scale_};
}

QPolygonF StationMap::project(const std::vector<QPointF>& ring) const
{
    // A ring keeps its shape across the date line: shift it as a whole.
    const double shift = ring.empty() ? 0 : lonOf(ring.front().x()) - ring.front().x();
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(ring.size()));
    for (const QPointF& p : ring)
        poly << QPointF(left_ + (p.x() + shift - west_) * scale_, top_ + (north_ - p.y()) * scale_);
    return poly;
}

void StationMap::frame()
{
    if (points_.empty()) {
        west_ = -180, north_ = 90, scale_ = std::min(width() / 360.0, height() / 180.0), left_ = 0, top_ = 0;
        return;
    }
    // A region across the date line (the Pacific islands) is drawn in one piece.
    float minLon = 400, maxLon = -400;
    for (const Point& pt : points_) {
        minLon = std::min(minLon, pt.longitude);
        maxLon = std::max(maxLon, pt.longitude);
    }
    // Stations at 170 and -170 span 340 degrees, so wrap is set; -170 then counts as 190, leaving
    // a span of 20.
    wrap_ = maxLon - minLon > 180;

    std::vector<double> lons, lats;
    const MapGroup* listed = nullptr;
    // With several groups of the same name, the last one frames the view.
    if (focusState_ && groups_) {
        for (const MapGroup& g : *groups_)
            if (g.name == state_)
                listed = &g;
    }
    if (listed) {
        // A country map: the country's own outline with its stations.
        for (const auto& ring : listed->rings) {
            // ring.front() relies on every parsed ring holding at least three points.
            const double shift = lonOf(ring.front().x()) - ring.front().x();
            for (const QPointF& p : ring) {
                lons.push_back(p.x() + shift);
                lats.push_back(p.y());
            }
        }
    }
    for (const Point& pt : points_) {
        if (focusState_ && !pt.inState)
            continue;
        lons.push_back(lonOf(pt.longitude));
        lats.push_back(pt.latitude);
    }
    // With no station in the state and no outline found, all the stations frame the view.
    if (lons.empty()) {
        for (const Point& pt : points_) {
            lons.push_back(lonOf(pt.longitude));
            lats.push_back(pt.latitude);
        }
    }
    std::sort(lons.begin(), lons.end());
    std::sort(lats.begin(), lats.end());
    // Without a state to frame, far islands and polar stations would shrink
    // the rest (the US region holds Guam and bases in Antarctica); a
    // country's far islands are left out the same way.
    const std::size_t cut = focusState_ ? lons.size() / 50 : lons.size() / 40;
    double west = lons[cut], east = lons[lons.size() - 1 - cut];
    double south = lats[cut], north = lats[lats.size() - 1 - cut];
    // A single station at longitude -105 gets a frame from -109 to -101.
    const double minSpan = 8;
    if (east - west < minSpan) {
        const double mid = (east + west) / 2;
        west = mid - minSpan / 2;
        east = mid + minSpan / 2;
    }
    if (north - south < minSpan) {
        const double mid = (north + south) / 2;
        south = mid - minSpan / 2;
        north = mid + minSpan / 2;
    }
    const double margin = 10;
    const double spanX = east - west;
    const double spanY = north - south;
    // For a 300 by 220 widget and a 20 by 10 degree span, the scale is min(280/20, 200/10) = 14,
    // so left = 10 and top = 40; the floor keeps the scale positive in a widget under 20 pixels.
    scale_ = std::max(1e-6, std::min((width() - 2 * margin) / spanX, (height() - 2 * margin) / spanY));
    left_ = (width() - spanX * scale_) / 2;
    top_ = (height() - spanY * scale_) / 2;
    west_ = west;
    north_ = north;
}

void StationMap::resizeEvent(QResizeEvent*)
{
    frame();
}

std::string StationMap::groupAt(QPointF pixel) const
{
    // Every ring is projected again on each call, and the first group in list order that holds the
    // point wins.
    if (!groups_)
        return {};
    for (const MapGroup& g : *groups_)
        for (const auto& ring : g.rings)
            if (project(ring).containsPoint(pixel, Qt::OddEvenFill))
                return g.name;
    return {};
}

void StationMap::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const std::string name = groupAt(e->position());
    if (!name.empty())
        emit stateClicked(FromCp1252(name));
}

void StationMap::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(225, 238, 250));
    p.setRenderHint(QPainter::Antialiasing);
    if (groups_) {
        // Other groups are drawn first and the listed state last, so its thicker outline stays on
        // top.
        for (int pass = 0; pass < 2; ++pass) {
            for (const MapGroup& g : *groups_) {
                const bool listed = g.name == state_;
                if (listed != (pass == 1))
                    continue;
                p.setPen(QPen(listed ? QColor(200, 80, 0) : QColor(120, 120, 110), listed ? 1.6 : 0.7));
                p.setBrush(listed ? QColor(255, 226, 160) : QColor(246, 243, 230));
                for (const auto& ring : g.rings)
                    p.drawPolygon(project(ring));
            }
        }
    }
    p.setPen(Qt::gray);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The note is drawn over whatever outlines are set, at the bottom left.
    if (!note_.isEmpty()) {
        p.setPen(Qt::darkRed);
        p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, note_);
    }
    const QRectF inside = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(Qt::NoPen);
    // Stations falling outside a two-pixel inset (the trimmed outliers) are not drawn; grey
    // out-of-state dots go first so the blue ones cover them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Point& pt : points_) {
            const QPointF q = at(pt.latitude, pt.longitude);
            if (pt.inState != (pass == 1) || !inside.contains(q))
                continue;
            p.setBrush(pt.inState ? QColor(0, 90, 200) : QColor(150, 160, 170));
            p.drawEllipse(q, pt.inState ? 2.5 : 1.5, pt.inState ? 2.5 : 1.5);
        }
    }
    // The chosen station has no inside check: it is drawn even when it falls off the frame.
    if (chosen_ >= 0) {
        const Point& pt = points_[static_cast<std::size_t>(chosen_)];
        p.setBrush(Qt::red);
        p.setPen(QPen(Qt::black, 1));
        p.drawEllipse(at(pt.latitude, pt.longitude), 5, 5);
    }
}

}  // namespace korvelt
