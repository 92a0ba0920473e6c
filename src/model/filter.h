#pragma once
// One band of a module channel's equaliser: a parametric band (off, peaking,
// low shelf, high shelf) or one side of the channel's crossover (high-pass or
// low-pass). It keeps the indexes exactly as the unit stores them, mirrors
// every index edit into its word of the device parameter image with a changed
// flag, keeps its response at the 361 axis points and the geometry the curve
// view draws and drags, and reads and writes its 68-byte mode-file record.
#include <complex>
#include <cstdint>
#include <string>

#include "model/datadefine.h"

class CByteReader;
class CByteWriter;

// One second-order or first-order section, normalised so that a0 = 1.
// Types of DesignBiquad: 0 all-pass, 1 high-pass, 2 low-pass, 3 peaking,
// 4 low shelf, 5 high shelf. DesignFirstOrder: 1 high-pass, 2 low-pass.
constexpr double kEqSampleRate = 192000.0;
constexpr int kEvalScale = 960000;   // 5 * fs: theta = trunc(10 f) * pi / 960000
void DesignBiquad(int nType, double dFreq, double dQ, double dGainDb, double a[3], double b[3]);
void DesignFirstOrder(int nType, double dFreq, double a[3], double b[3]);
// The section's response at the 361 points of gEvalFreqTable.
void EvalResponse(const double a[3], const double b[3], std::complex<double> out[kFreqCount],
                  int nScale = kEvalScale);
double Magnitude(double re, double im);

class CFilter
{
public:
    static constexpr int kSchema = 1;
    static constexpr int kRecordSize = 68;            // bytes of one band in a mode file
    static constexpr int kCurvePoints = kFreqCount + 2;  // left anchor, 361 points, right anchor
    static constexpr int kHandleSize = 16;

    CFilter();
    CFilter(const CFilter&) = delete;
    CFilter& operator=(const CFilter&) = delete;

    // ---- identity and plain access (no image write, no flag)
    void SetPageId(int nKind) { m_nPageId = nKind; }
    void SetChannelIndex(int nChannel) { m_nChannelIndex = nChannel; }
    void SetBandIndex(int nBand) { m_nBandIndex = nBand; }
    void InitType(std::int16_t nType) { m_nType = nType; }
    void SetIsPEQ(bool bPEQ) { m_bPEQ = bPEQ ? 1 : 0; }
    void SetXoverFamily(std::int16_t v) { m_nXoverFamily = v; }
    void SetXoverOrder(std::int16_t v) { m_nXoverOrder = v; }

    int GetPageId() const { return m_nPageId; }
    int GetChannelIndex() const { return m_nChannelIndex; }
    int GetBandIndex() const { return m_nBandIndex; }
    bool IsPEQ() const { return m_bPEQ != 0; }
    std::int16_t GetType() const { return m_nType; }
    std::int16_t GetFilterType() const { return m_nType; }
    std::int16_t GetFreqIndex() const { return m_nFreqIndex; }
    std::int16_t GetGainIndex() const { return m_nGainIndex; }
    std::int16_t GetQIndex() const { return m_nQIndex; }
    std::int16_t GetSlopeIndex() const { return m_nSlopeIndex; }
    std::int16_t GetXoverType() const { return m_nXoverType; }
    std::int16_t GetXoverFreqIndex() const { return m_nXoverFreqIndex; }
    std::int16_t GetXoverFamily() const { return m_nXoverFamily; }
    std::int16_t GetXoverOrder() const { return m_nXoverOrder; }
    double GetFreq() const { return m_dFreq; }
    double GetQ() const { return m_dQ; }
    double GetGain() const { return m_dGain; }
    double GetXoverFreq() const { return m_dXoverFreq; }
    bool IsBypassed() const { return m_bBypass != 0; }

    // ---- index setters: store, write the band's image word, raise its flag.
    // No range check: the word is mirrored as given (lookups clamp later).
    void SetFreqIndex(std::int16_t nIndex);
    void SetGainIndex(std::int16_t nIndex);
    void SetQIndex(std::int16_t nIndex);
    void SetSlopeIndex(std::int16_t nIndex);
    // 0 off (bypassed), 1 peaking, 2 low shelf, 3 high shelf; recomputes.
    // Any other value is refused: nothing stored or written, false.
    bool SetType(std::int16_t nType);
    // 0..12 (0 "Bypass"); derives order code and family; recomputes.
    // Any other value is refused: nothing stored or written, false.
    bool SetXoverType(std::int16_t nType);
    void SetXoverFreqIndex(std::int16_t nIndex);

    // ---- physical values from the indexes
    double CalcFreq();                  // m_dFreq = gFreqTable[freq index]
    double CalcGain();                  // m_dGain = index * 0.2 - 24
    double CalcQ();                     // m_dQ = gQTable[Q index]
    void UpdateQValue(int = 0) { CalcQ(); }
    void UpdateGainValue(int = 0) { CalcGain(); }
    void SetXoverFreqValue(std::int16_t nIndex);   // m_dXoverFreq = gFreqTable[index]
    double CalcXoverFreq();

    // ---- update operations the pages run after a setter
    void UpdateType() { RecomputeCurve(); }
    void UpdateBypass() { RecomputeCurve(); }
    void UpdateGain();
    void UpdateFreq();
    void UpdateQ();
    void UpdateSlope();
    void UpdateHPFFreq();
    void UpdateLPFFreq();
    void UpdateHPFType() {}
    void UpdateLPFType() {}

    // ---- changed flags (one per image word the band owns)
    void SetTypeDirty(bool b) { m_bTypeDirty = b; }
    void SetFreqDirty(bool b) { m_bFreqDirty = b; }
    void SetGainDirty(bool b) { m_bGainDirty = b; }
    void SetQDirty(bool b) { m_bQDirty = b; }
    void SetSlopeDirty(bool b) { m_bSlopeDirty = b; }
    void SetXoverTypeDirty(bool b) { m_bXoverTypeDirty = b; }
    void SetXoverFreqDirty(bool b) { m_bXoverFreqDirty = b; }
    void SetAllDirty(bool b);
    bool IsTypeDirty() const { return m_bTypeDirty; }
    bool IsFreqDirty() const { return m_bFreqDirty; }
    bool IsGainDirty() const { return m_bGainDirty; }
    bool IsQDirty() const { return m_bQDirty; }
    bool IsSlopeDirty() const { return m_bSlopeDirty; }
    bool IsXoverTypeDirty() const { return m_bXoverTypeDirty; }
    bool IsXoverFreqDirty() const { return m_bXoverFreqDirty; }
    bool IsAnyDirty() const;

    // Takes the parameters of another band (not its identity, flags or
    // geometry); writes nothing to the image and raises no flag.
    void CopyFrom(const CFilter& other);

    // The 68-byte record. Both directions clear the flags and refresh the
    // handle and response. Reading takes nothing unless all 68 bytes are
    // there (false, band unchanged).
    void Serialize(CByteWriter& ar);
    bool Serialize(CByteReader& ar);

    // ---- response (dB at the 361 axis points) and curve y
    void RecomputeCurve();
    void CalcPeakResponse();
    void CalcShelfResponse();
    void CalcHPFResponse();
    void CalcLPFResponse();
    const double* GetResponse() const { return m_dResponse; }

    // ---- geometry and drags (curve-window pixels)
    // A plot narrower than 3 px or lower than 1 px is ignored (false).
    bool SetCurveRect(const CRect& rcPlot);
    void CalcBandHandle();
    void CalcXoverHandle();
    std::string FormatLabel();
    void BeginDrag(CPoint pt);
    bool DragBand(CPoint pt);
    bool DragXover(CPoint pt, int nOtherSideIndex = 0);
    int CalcFreqIndex() const;
    int GainToIndex() const;

    const CPoint* GetCurvePoints() const { return m_ptCurve; }
    const CRect& GetHandleRect() const { return m_rcHandle; }
    const CRect& GetLabelRect() const { return m_rcLabel; }
    const std::string& GetLabel() const { return m_strLabel; }
    CPoint GetDragOffset() const { return m_ptDragOffset; }
    int GetCurveWidth() const { return m_nCurveWidth; }
    int GetCurveHeight() const { return m_nCurveHeight; }

    // Interaction state the curve view sets and clears directly; the band
    // itself never reads it.
    bool m_bHot = false;        // pointer over the handle
    bool m_bHoverAux1 = false;  // only ever cleared
    bool m_bHoverAux2 = false;  // only ever cleared
    bool m_bDragging = false;   // handle being dragged
    bool m_bDragAux = false;    // only ever cleared
    bool m_bQEdit = false;      // mouse wheel edits Q
    void ClearInteractionFlags();

private:
    friend class CEQ;   // its loaders set the bypass flag and raw words directly

    // The band's parametric image word (k: 0 type .. 4 slope) and its
    // crossover words; false when the band has no such word.
    bool BandWord(int k, int& module, int& word) const;
    bool XoverWord(bool bFreq, int& module, int& word) const;
    void WriteBandWord(int k, std::int16_t value) const;
    void WriteXoverWord(bool bFreq, std::int16_t value) const;
    bool MicLinkSuppressed() const;
    void ZeroResponse();
    static void MultiplySection(const double a[3], const double b[3], double* __restrict power);
    void SetResponseFromPower(const double power[kFreqCount]);
    void CalcXoverResponse(bool bHighPass);

    int m_nPageId = 0;
    int m_nChannelIndex = 0;
    int m_nBandIndex = 0;
    std::int32_t m_bPEQ = 1;
    std::int16_t m_nType = kFilterPeak;
    std::int16_t m_nFreqIndex = 0;
    std::int16_t m_nGainIndex = kGainIndexZeroDb;
    std::int16_t m_nQIndex = 16;
    std::int16_t m_nSlopeIndex = 0;
    double m_dFreq = 19.7;
    double m_dQ = 2.05;
    double m_dGain = 0.0;
    std::int32_t m_nReserved = 0;
    std::int16_t m_nXoverType = 0;
    std::int16_t m_nXoverFreqIndex = 0;
    std::int16_t m_nXoverFamily = 0;
    std::int16_t m_nXoverOrder = 0;
    std::int16_t m_nSpare = 0;
    double m_dXoverFreq = 19.7;
    std::int16_t m_nReservedA = 0;
    std::int16_t m_nReservedB = 0;
    std::int32_t m_bBypass = 1;

    CPoint m_ptCurve[kCurvePoints] = {};
    CRect m_rcLabel;
    std::string m_strLabel;
    bool m_bTypeDirty = false;
    bool m_bFreqDirty = false;
    bool m_bGainDirty = false;
    bool m_bQDirty = false;
    bool m_bSlopeDirty = false;
    bool m_bXoverTypeDirty = false;
    bool m_bXoverFreqDirty = false;
    double m_dResponse[kFreqCount] = {};
    CPoint m_ptDragOffset;
    CRect m_rcHandle;
    int m_nCurveWidth = 0;
    int m_nCurveHeight = 0;
};
