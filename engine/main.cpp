// Tavo2020: the console engine. Takes no arguments; works in the current folder.
#include "engine/app/tavo2020.h"

int main()
{
    return tavo::TAVO2020();
}
