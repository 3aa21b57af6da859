// The backend's times as text, across the dates a 32-bit time_t cannot hold (armhf and
// 32-bit Android end in January 2038).
#include <gtest/gtest.h>

#include "services/backend/TimeText.h"

namespace {

TEST(TimeText, IsoHoldsEveryDateOfSixtyFourBitMilliseconds) {
    struct Case {
        std::int64_t unixMs;
        const char* text;
    };
    for (const Case& c : {Case{0, "1970-01-01T00:00:00"}, Case{1798934400999, "2027-01-03T00:00:00"},
                          Case{2147483647000, "2038-01-19T03:14:07"}, Case{2147483648000, "2038-01-19T03:14:08"},
                          Case{4102444800000, "2100-01-01T00:00:00"}, Case{4107542399000, "2100-02-28T23:59:59"},
                          Case{951782400000, "2000-02-29T00:00:00"}, Case{-1, "1969-12-31T23:59:59"},
                          Case{253402300799000, "9999-12-31T23:59:59"}})
        EXPECT_EQ(services::TimeText::Iso(c.unixMs), c.text) << c.unixMs;
}

}  // namespace
