// Korvelt-2020: the desktop front end.
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::puts("Korvelt-2020: the main window is not built yet.");
    return 0;
}
