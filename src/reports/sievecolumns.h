#pragma once

#include "support/sievetable.h"

#include <QString>

#include <array>
#include <vector>

namespace zv::document {
class TRyudoKikaku;
}

namespace zv::reports {

// The sieves of a gradation standard that a sheet gives a column (or a row) of its
// gradation tables, as entries s of the standard's limits (sieve index s + 1), coarse
// to fine.  A sieve is drawn when its limit text holds more than blanks; a limit of
// "-" (a sieve listed without a limit) only when the setting "value1" is exactly
// "true".
//
// A sheet lays out both its frame (the column pitch, the sieve labels, the grid lines)
// and its values from the one list, so values always stand in the column of their
// sieve, whatever the standard holds.
class SieveColumns {
public:
    using Limits = std::array<QString, support::FuruiCount>;

    SieveColumns(const Limits &limits, bool dashSievesShown);
    // The sieves of the standard, reading "value1" from the settings.
    explicit SieveColumns(const document::TRyudoKikaku &standard);

    // True when the settings show sieves whose limit is "-" ("value1" exactly "true").
    static bool dashSievesShown();

    // The limit entries drawn, coarse to fine.
    const std::vector<int> &entries() const { return m_entries; }
    // The number of sieve columns drawn.
    int count() const { return static_cast<int>(m_entries.size()); }
    // The number of equal parts a sheet divides the width of its sieve columns into:
    // the columns drawn, at least 1 (so a standard without sieves gives one empty part).
    int divisor() const { return m_entries.empty() ? 1 : count(); }

    std::vector<int>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<int>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<int> m_entries;
};

} // namespace zv::reports
