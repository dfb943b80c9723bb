// The results listing cut into the tabulation viewer's sections: every cut
// ends in its lines or a ListingError, never anything else.
#include "gui/results/sections.h"
#include "fuzzcommon.h"

#include <cstdint>

using namespace korvelt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input becomes lines, with the CR before each LF removed.
    const Lines listing = fuzzing::SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    // The station has fixed values. It is given to the builders that accept one, and
    // ProjectSection is also run with nullptr so both of its paths are exercised.
    EpwStation station;
    station.location = "FUZZ CITY, ST";
    station.latitude = 40.5;
    station.longitude = -105.25;
    station.timeZone = -7;
    station.elevation = 5280;
    // Only ListingError is swallowed. Any other exception escapes, and libFuzzer reports it as a
    // crash.
    auto guarded = [](auto&& cut) {
        try {
            cut();
        } catch (const ListingError&) {
        }
    };
    // Each plain section is cut between the markers PlainSectionOf gives it; only the weather cut
    // is split further.
    for (Section s : {Section::Summary, Section::Hvac, Section::Profiles, Section::Costs, Section::Weather}) {
        guarded([&] {
            const PlainSection& p = PlainSectionOf(s);
            const Lines cut = CutSection(listing, p.startMarker, p.endMarker, "----");
            if (s == Section::Weather)
                (void)SplitWeather(cut);
        });
    }
    guarded([&] { (void)ProjectSection(listing, nullptr); });
    guarded([&] { (void)ProjectSection(listing, &station); });
    guarded([&] {
        const Lines zones = ZoneSection(listing, &station);
        (void)ZonePages(zones);
    });
    // Zone pages are built both from the zone section and straight from the raw listing.
    guarded([&] { (void)ZonePages(listing); });
    guarded([&] { (void)SplitWeather(listing); });
    guarded([&] {
        (void)ComfortPages(listing);
    });
    return 0;
}
