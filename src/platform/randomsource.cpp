/*
 * Hands out one shared random source; a scoped override restores the source it replaced, so nested
 * overrides must end in reverse order.
 */
#include "platform/randomsource.h"

#include <chrono>

namespace zv::platform {

namespace {
RandomSource *g_override = nullptr;
}

double LinearCongruentialRandom::next()
{
    // Unsigned arithmetic wraps at 2^32; seed 1 gives 134775814, about 0.0314.
    m_seed = m_seed * 134775813u + 1u;
    return double(m_seed) / 4294967296.0;
}

RandomSource &randomSource()
{
    if (g_override)
        return *g_override;
    static LinearCongruentialRandom generator(
        std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

ScopedRandomSource::ScopedRandomSource(RandomSource &source) : m_previous(g_override)
{
    g_override = &source;
}

ScopedRandomSource::~ScopedRandomSource()
{
    g_override = m_previous;
}

} // namespace zv::platform
