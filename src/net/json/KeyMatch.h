#pragma once
// Keys are matched to members without regard to ASCII letter case, comparing in place so
// that reading allocates nothing per key.
#include <array>
#include <cstddef>
#include <string_view>

namespace net::json {

class KeyMatch {
public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    static constexpr unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

    static constexpr bool Equal(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            unsigned char x = static_cast<unsigned char>(a[i]);
            unsigned char y = static_cast<unsigned char>(b[i]);
            if (x != y && Lower(x) != Lower(y)) return false;
        }
        return true;
    }

    template <std::size_t N>
    static constexpr std::size_t Find(const std::array<std::string_view, N>& names, std::string_view key) {
        for (std::size_t i = 0; i < N; ++i)
            if (Equal(names[i], key)) return i;
        return none;
    }
};

}  // namespace net::json
