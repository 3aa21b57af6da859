/*
 * Builds the case's directory name; parameterized names lose their slashes: "A/S" and "C/0" give
 * "test-A_S-C_0".
 */
#include "support/EngineTest.h"

namespace support {

std::string CaseDirName() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("test-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

}  // namespace support
