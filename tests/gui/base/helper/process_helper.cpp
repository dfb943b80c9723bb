// A small program the process tests start. What it does is chosen by its
// arguments; with none it writes "ran.txt" in its current folder.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::ofstream("ran.txt") << "no arguments\n";
        return 0;
    }
    const std::string what = argv[1];
    if (what == "write" && argc >= 3) {
        std::ofstream out(argv[2]);
        for (int i = 3; i < argc; ++i)
            out << argv[i] << '\n';
        return out ? 0 : 2;
    }
    if (what == "exit" && argc >= 3)
        return std::atoi(argv[2]);
    if (what == "sleep" && argc >= 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        return 0;
    }
    if (what == "abort")
        std::abort();
    return 99;
}
