#pragma once
// Writes that fail part way, and saves killed part way, for the tests of
// every file writer.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace korvelt::test {

// For one scope every write that would take any file past `bytes` fails
// (EFBIG), as on a disk that fills up after that much; the process is not
// signalled.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = old_;
        r.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

// The byte counts after which a write of a file of `size` bytes is made to
// fail: nothing, one byte, a few, one buffer, all but the last byte.
inline std::vector<rlim_t> FailurePoints(std::size_t size)
{
    std::vector<rlim_t> points = {0, 1, 37};
    if (size > 4097)
        points.push_back(4096);
    if (size > 40)
        points.push_back(static_cast<rlim_t>(size - 1));
    return points;
}

// Runs `saveOnce` over and over in a child process and kills it (SIGKILL)
// at a random moment up to `maxMicros` after its first whole save, then
// calls `check`; `rounds` times.
inline void KillDuringSaves(int rounds, int maxMicros, const std::function<void()>& saveOnce,
                            const std::function<void(int round)>& check, unsigned seed = 20261213)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, maxMicros);
    for (int round = 0; round < rounds; ++round) {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipe[0]);
            for (;;) {
                saveOnce();
                [[maybe_unused]] const auto n = ::write(pipe[1], "s", 1);
            }
        }
        ::close(pipe[1]);
        char c = 0;
        [[maybe_unused]] const auto n = ::read(pipe[0], &c, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(pipe[0]);
        check(round);
    }
}

}  // namespace korvelt::test
