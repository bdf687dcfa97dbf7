#pragma once

#include "document/zairyo.h"

namespace zv::document {

// A material whose standard values and measured values are N items under the same
// element names, directly under "規格値" and under each "試験値" (the modifier, the
// recycling additive, the stone powder and the pigment).  The stone powder and the
// pigment add a few gradation entries before their items.
template <std::size_t N> class TItemZairyo : public TZairyo {
public:
    std::array<QString, N> Kikakuchi{}; // standard values
    std::array<QString, N> Shikenchi{}; // measured values of the dated set

protected:
    TItemZairyo(const MasterKind &kind, const std::array<QString, N> &names) : TZairyo(kind, false), m_names(&names) {}

    void clearValues() override
    {
        Kikakuchi.fill(QString());
        Shikenchi.fill(QString());
    }
    void saveStandard(QDomElement standard) const override { zairyo::setChildTexts(standard, *m_names, Kikakuchi); }
    void loadStandard(const QDomElement &standard) override { zairyo::getChildTexts(standard, *m_names, Kikakuchi); }
    void saveMeasured(QDomElement set) const override { zairyo::setChildTexts(set, *m_names, Shikenchi); }
    void loadMeasured(const QDomElement &set) override { zairyo::getChildTexts(set, *m_names, Shikenchi); }

private:
    const std::array<QString, N> *m_names; // static tables of the classes

public:
    bool operator==(const TItemZairyo &) const = default;
};

// TItemZairyo with a gradation of a fixed set of sieves: "粒度" with one "F" element per
// sieve (limits RyudoK, tested RyudoD) before the items.
template <std::size_t N> class TGradedItemZairyo : public TItemZairyo<N> {
public:
    zairyo::Gradation RyudoK{}; // gradation limits
    zairyo::Gradation RyudoD{}; // tested gradation (percent passing)

protected:
    TGradedItemZairyo(const MasterKind &kind, const std::array<QString, N> &names, const std::vector<int> &entries)
        : TItemZairyo<N>(kind, names), m_entries(entries)
    {}

    void clearValues() override
    {
        TItemZairyo<N>::clearValues();
        RyudoK.fill(QString());
        RyudoD.fill(QString());
    }
    void saveStandard(QDomElement standard) const override
    {
        zairyo::saveFixedGradation(standard, RyudoK, m_entries);
        TItemZairyo<N>::saveStandard(standard);
    }
    void loadStandard(const QDomElement &standard) override
    {
        RyudoK = zairyo::loadFixedGradation(standard, m_entries);
        TItemZairyo<N>::loadStandard(standard);
    }
    void saveMeasured(QDomElement set) const override
    {
        zairyo::saveFixedGradation(set, RyudoD, m_entries);
        TItemZairyo<N>::saveMeasured(set);
    }
    void loadMeasured(const QDomElement &set) override
    {
        RyudoD = zairyo::loadFixedGradation(set, m_entries);
        TItemZairyo<N>::loadMeasured(set);
    }

private:
    std::vector<int> m_entries;

public:
    bool operator==(const TGradedItemZairyo &) const = default;
};

} // namespace zv::document
