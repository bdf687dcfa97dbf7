#pragma once

#include "document/masterdatafixture.h"
#include "platform/randomsource.h"

#include <vector>

// A random source that returns its values in turn, over and over.
class CyclingRandom : public zv::platform::RandomSource {
public:
    explicit CyclingRandom(std::vector<double> values) : m_values(std::move(values)) {}
    double next() override
    {
        const double v = m_values[m_next % m_values.size()];
        ++m_next;
        return v;
    }

private:
    std::vector<double> m_values;
    std::size_t m_next = 0;
};

// The data folder of MasterDataTest with a random source that always draws the middle
// of a range (r = 0.5) unless a test installs another one.
class SimulationTest : public MasterDataTest {
protected:
    CyclingRandom middle{{0.5}};
    zv::platform::ScopedRandomSource scopedRandom{middle};
};
