#pragma once
// Process-wide state a test can leave behind (single instances, the token in memory, the
// shared values, the log's standard output). Each layer registers how to clear its part;
// the test listener of the support main clears all of it before and after every test, and
// the headless core when it starts and ends (so benchmarks start and end clean too).
#include <functional>

namespace support {

void OnProcessReset(std::function<void()> reset);
void ResetProcessState();

}  // namespace support
