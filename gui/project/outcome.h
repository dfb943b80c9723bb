#pragma once
// What a window gets back from an operation that can fail: whether it
// worked, the message for the user when it did not, and the file error
// number when a file was the cause (0 otherwise).
#include <string>
#include <utility>

namespace korvelt {

struct Outcome {
    bool ok = false;
    std::string message;
    int fileError = 0;

    static Outcome Success() { return {true, {}, 0}; }
    static Outcome Failure(std::string message, int fileError = 0) { return {false, std::move(message), fileError}; }
};

}  // namespace korvelt
