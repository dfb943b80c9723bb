// Fuzzing needs no durable files: syncing each write to the disk would
// only slow every input down.
#include <unistd.h>

extern "C" int fsync(int) { return 0; }
extern "C" int fdatasync(int) { return 0; }
