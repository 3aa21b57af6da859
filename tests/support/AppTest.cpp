/*
 * Turns the outcomes of HeadlessApp's service start and finger touches into gtest results, so that
 * a test can assert on them directly.
 */
#include "support/AppTest.h"

namespace support {
namespace {

::testing::AssertionResult Asserted(const HeadlessApp::Touch& touch) {
    if (touch) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << touch.why;
}

}  // namespace

void AppTest::StartServices(LocalServices how) {
    // A fatal assertion returns from this function alone; the calling test body runs on unless it
    // checks for the failure.
    ASSERT_TRUE(HeadlessApp::StartServices(how)) << "the local services did not start";
}

::testing::AssertionResult AppTest::Tap(const std::string& ref) { return Asserted(HeadlessApp::Tap(ref)); }
::testing::AssertionResult AppTest::Press(const std::string& ref) { return Asserted(HeadlessApp::Press(ref)); }
::testing::AssertionResult AppTest::Release(const std::string& ref) { return Asserted(HeadlessApp::Release(ref)); }

}  // namespace support
