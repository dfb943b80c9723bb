#pragma once
// The zone editor's links to the construction picker, without the window:
// what a click or double-click on a Surface ID or Window ID box tells the
// picker, and the texts of the Tips and Tutorial items.
#include <string>
#include <string_view>

namespace korvelt {

struct ProjectGlobals;

// A click on the Surface ID (kind 1) or Window ID (kind 2) box showing
// working row `row`: the pick row, kind and active pick for the picker.
void CatalogBoxClicked(ProjectGlobals& g, int kind, int row);

// A double-click on a Surface ID box with text `text`: keeps the text for
// the picker's Undo.
void SurfaceIdDoubleClicked(ProjectGlobals& g, std::string_view text);

// A double-click on a Window ID box: keeps the text and its number (minus
// 1, the picker's grid row to highlight) and the pick row.
void WindowIdDoubleClicked(ProjectGlobals& g, int row, std::string_view text);

// Opening the picker of kind 1 or 2: the kind and the flag that the zone
// files are stale.
void PreparePicker(ProjectGlobals& g, int kind);
std::string PickerOpeningCaption(const ProjectGlobals& g, int kind);

extern const char* const kCatalogTipsTitle;
std::string CatalogTipsText();
std::string ZoneTutorialCaption(const ProjectGlobals& g);
extern const char* const kZoneTutorialFile;

}  // namespace korvelt
