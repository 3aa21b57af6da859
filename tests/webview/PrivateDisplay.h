#pragma once
// An Xvfb display of the test's own, so that windows of tests running beside it (on the
// shared display of the test run) can never cover what this test reads back from the screen.
#include <string>
#include <sys/types.h>

class PrivateDisplay {
public:
    // Starts Xvfb and points DISPLAY at it; empty Name() when Xvfb is not there.
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    const std::string& Name() const { return name; }

private:
    pid_t pid = -1;
    std::string name;
};
