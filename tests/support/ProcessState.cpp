/*
 * Runs the registered resets in order of registration, from a function-local list that exists even
 * when another file's static initialiser registers first.
 */
#include "support/ProcessState.h"

#include <vector>

#include "engine/Log.h"

namespace support {
namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void OnProcessReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetProcessState() {
    engine::Log::SetStdout(true);
    for (auto& reset : Resets()) reset();
}

}  // namespace support
