#pragma once
// Wall-clock bounds of the tests, stretched where the code runs slower than on the host: the
// cross test run (`./dev cross ARCH test`) runs every test under qemu-user and sets
// CASINO_TIME_SCALE (README: the factor and why). Natively it is unset and every bound is
// the one written. Only bounds that wait on the code's own speed are stretched; timings that
// the code under test promises (a time-out of 10 s, a 30 s idle close) are not.
#include <chrono>
#include <cstdlib>

namespace support {

inline double TimeScale() {
    static const double scale = [] {
        const char* text = std::getenv("CASINO_TIME_SCALE");
        double value = text ? std::atof(text) : 1.0;
        return value > 1.0 ? value : 1.0;
    }();
    return scale;
}

template <class Rep, class Period>
std::chrono::duration<Rep, Period> Scaled(std::chrono::duration<Rep, Period> bound) {
    return std::chrono::duration_cast<std::chrono::duration<Rep, Period>>(bound * TimeScale());
}

inline double Scaled(double seconds) { return seconds * TimeScale(); }

}  // namespace support
