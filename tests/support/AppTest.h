#pragma once
// The headless app as a gtest fixture: the client, its services and references of
// HeadlessApp, the test's log captured, and finger touches as assertion results (the reason
// a finger could not reach the object is the failure message).
#include <string>

#include "engine/Log.h"
#include "support/EngineTest.h"
#include "support/HeadlessApp.h"

namespace support {

class AppTest : public HeadlessTest<HeadlessApp> {
protected:
    AppTest() : HeadlessTest(false) {}

    // The local backend and game server with dev controls; the test fails when they cannot
    // start.
    void StartServices(LocalServices how = {});
    ::testing::AssertionResult Tap(const std::string& ref);
    ::testing::AssertionResult Press(const std::string& ref);
    ::testing::AssertionResult Release(const std::string& ref);

    engine::LogCapture log;
};

}  // namespace support
