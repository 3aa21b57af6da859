// Automation scripts: read whole, as --script does before anything runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/ScriptRunner.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStdout(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto runner = automation::ScriptRunner::FromText(std::string(reinterpret_cast<const char*>(data), size), error);
    (void)runner;
    return 0;
}
