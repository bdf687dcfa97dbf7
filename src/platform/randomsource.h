#pragma once

#include <cstdint>

namespace zv::platform {

// A source of uniform random values in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// The 32-bit linear congruential generator: seed := seed × 134775813 + 1 (mod 2^32),
// value = seed / 2^32.
class LinearCongruentialRandom : public RandomSource {
public:
    explicit LinearCongruentialRandom(std::uint32_t seed) : m_seed(seed) {}
    double next() override;
    std::uint32_t seed() const { return m_seed; }

private:
    std::uint32_t m_seed;
};

// The program's one generator, seeded once from a steady clock on first use, unless a
// test has put a source of its own in place.
RandomSource &randomSource();

// While it lives, randomSource() returns the given source (a test's seeded generator
// or scripted values).
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource &source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource &) = delete;
    ScopedRandomSource &operator=(const ScopedRandomSource &) = delete;

private:
    RandomSource *m_previous;
};

} // namespace zv::platform
