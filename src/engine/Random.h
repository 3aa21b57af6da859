#pragma once
// The client's own uniform random source; seedable so runs can be repeated (--seed).
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    Random() : gen(std::random_device{}()) {}
    void Seed(std::uint64_t seed) { gen.seed(seed); }
    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen);
    }
    // Float in [min, max].
    float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(gen);
    }
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen;
};

}  // namespace engine
