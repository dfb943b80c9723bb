#pragma once
// The two pictures of the benchmark indicator that every result window
// shows: UpDn(1) for a site EUI at or below the benchmark of the building
// type, UpDn(0) for one above it.
#include <QLabel>
#include <QPixmap>

namespace korvelt {

QPixmap BenchmarkPicture(int index);

// Makes the two labels show their pictures, UpDn(within) visible and the
// other hidden.
void ShowBenchmark(QLabel* up0, QLabel* up1, int within);

}  // namespace korvelt
