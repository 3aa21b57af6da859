#pragma once
// The base of every headless test: the headless core as a gtest fixture. The core lives as
// long as the test object, its directory named after the case; SetUp starts the engine when
// the fixture says so and TearDown ends it, while the test's own members still live.
#include <gtest/gtest.h>

#include <string>

#include "support/HeadlessEngine.h"

namespace support {

// "test-Suite-Case" of the running case, usable in a file name.
std::string CaseDirName();

template <class Core>
class HeadlessTest : public ::testing::Test, public Core {
protected:
    explicit HeadlessTest(bool startsEngine) : Core(CaseDirName()), startsEngine(startsEngine) {}

    void SetUp() override {
        if (startsEngine) this->StartEngine();
    }
    void TearDown() override { this->Close(); }

private:
    bool startsEngine;
};

class EngineTest : public HeadlessTest<HeadlessEngine> {
protected:
    // With startsEngine the engine exists from SetUp on; otherwise the test starts it.
    explicit EngineTest(bool startsEngine = true) : HeadlessTest(startsEngine) {}
};

}  // namespace support
