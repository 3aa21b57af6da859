// The test programs' main: GoogleTest with one listener that clears process state around
// every test, so no case sees what an earlier one left.
#include <gtest/gtest.h>

#include "support/ProcessState.h"

namespace {

class ProcessStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { support::ResetProcessState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { support::ResetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return RUN_ALL_TESTS();
}
