#pragma once
// The equaliser of one module channel: its ordered bands (parametric bands in
// rising default frequency, then the high-pass and low-pass crossover sides
// when the module has a crossover), the summed response curve, loads and
// stores against the device parameter image, copies between channels and the
// mode-file records. Built once; the number and order of bands never change.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/datadefine.h"
#include "model/filter.h"

class CByteReader;
class CByteWriter;

class CEQ
{
public:
    static constexpr int kSchema = 1;

    CEQ() = default;
    CEQ(const CEQ&) = delete;
    CEQ& operator=(const CEQ&) = delete;

    // Appends the bands of a kind with its default frequencies (each band's
    // frequency word written and marked). Kinds 0 and 2..9 build only with a
    // crossover, kinds 1 and 12..15 only without; with a crossover nCount
    // includes the two sides. A combination the kind does not have, or a
    // count that does not match the kind's band count, builds nothing (false).
    bool Build(int nKind, int nChannel, int nCount, bool bXover, int = 0, int = 0);

    int GetSize() const { return static_cast<int>(m_filters.size()); }
    // Band i, or null outside 0..GetSize()-1.
    CFilter* GetAt(int i);
    const CFilter* GetAt(int i) const;
    // The crossover sides (positions size-2 and size-1); null for a set
    // without them.
    CFilter* GetHighPassFilter();
    CFilter* GetLowPassFilter();
    const CFilter* GetHighPassFilter() const;
    const CFilter* GetLowPassFilter() const;
    int GetBandIndex(int i) const;

    // Parametric band b from its image words {type, freq, gain, Q, slope};
    // a load leaves no changed flag raised. False for a b that is not a
    // parametric band of this set.
    bool SetPEQ(const std::int16_t rec[5], int b);
    // Both crossover sides from {HP type, HP freq, LP type, LP freq}.
    bool SetXover(const std::int16_t rec[4]);
    bool GetPEQ(std::int16_t rec[5], int b) const;
    bool GetXover(std::int16_t rec[4]) const;

    void SetFilterDirty(bool b, int i);
    // Band i takes band i of other, for the bands both sets have; no image
    // word, no flag.
    void CopyFrom(const CEQ& other);

    // Summed curve. A plot narrower than 3 px or lower than 1 px is ignored
    // (false; the last valid size stays).
    bool SetCurveRect(const CRect& rcPlot);
    void RecomputeCurve();
    void RecomputeBandCurve(int b);
    const CPointF* GetCurvePoints() const { return m_ptCurve; }
    int GetCurveWidth() const { return m_nCurveWidth; }
    int GetCurveHeight() const { return m_nCurveHeight; }

    // Every band's 68-byte record in band order; no count, no tag. Reading
    // needs a set built alike and takes nothing unless all records are there.
    void Serialize(CByteWriter& ar);
    bool Serialize(CByteReader& ar);

    void DeleteFilters() { m_filters.clear(); }

    void SetReserved(int n) { m_nReserved = n; }
    int GetReserved() const { return m_nReserved; }

private:
    int ParametricCount() const;
    void LoadXoverSide(CFilter& side, std::int16_t nType, std::int16_t nIndex, bool bHighPass);

    std::vector<std::unique_ptr<CFilter>> m_filters;
    bool m_bHasXover = false;
    CPointF m_ptCurve[kFreqCount] = {};
    int m_nCurveHeight = 0;
    int m_nCurveWidth = 0;
    int m_nReserved = 0;
};
