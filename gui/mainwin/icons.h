#pragma once
// Simple drawn pictures for the start-up and main windows, in place of the
// photographs and animations we do not ship.
#include <QPixmap>

namespace korvelt::icons {

// Toolbar picture button 0..10, 40 x 40.
QPixmap Toolbar(int index);
// The quick file panel's pictures, 40 x 40: 0 a new sheet, 1 an open
// folder, 2 a disk (save).
QPixmap FileAction(int which);
// Step icon beside a numbered step (1..7), 24 x 24.
QPixmap Step(int step);
// Energy-code badge: 0 the 90.1 codes, 1 the 189.1 green standard.
QPixmap CodeBadge(int which);
// Small notice pictures: 9 check mark, 10 and 11 arrows, 12 information.
QPixmap Notice(int which);
// Frame k (1..21) of the rotating building, 120 x 100.
QPixmap BuildingFrame(int k);
// Frame k (0..) of the turning globe, 96 x 96.
QPixmap GlobeFrame(int k);
// The sample-project and previous-output pictures, 48 x 48.
QPixmap SampleProject();
QPixmap PreviousOutput();

}  // namespace korvelt::icons
