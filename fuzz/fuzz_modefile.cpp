// PC mode files and hidden presets come from other people's PCs: any bytes
// must be either taken whole or refused with the model left as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/audiodata.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/filter.h"

namespace {
void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Everything a file read may change: own words and every band's indexes
// and values (bit patterns, so that a NaN compares equal to itself).
std::vector<std::uint64_t> State(CAudioData& d)
{
    std::vector<std::uint64_t> v;
    auto bits = [](double x) {
        std::uint64_t u;
        std::memcpy(&u, &x, sizeof u);
        return u;
    };
    for (int i = 0; i < CAudioData::kModuleObjects; ++i) {
        CAudioModuleData& m = d.GetModuleObject(i);
        for (int s = 0; s < m.GetWordCount(); ++s)
            v.push_back(static_cast<std::uint16_t>(m.GetWord(s)));
        for (int part = 0; part < m.GetEqPartCount(); ++part)
            for (int b = 0; b < m.GetEqPart(part).GetFilterCount(); ++b) {
                const CFilter& f = *m.GetEqPart(part).GetFilter(b);
                v.insert(v.end(), {static_cast<std::uint64_t>(f.IsPEQ()), static_cast<std::uint16_t>(f.GetType()),
                                   static_cast<std::uint16_t>(f.GetFreqIndex()), static_cast<std::uint16_t>(f.GetGainIndex()),
                                   static_cast<std::uint16_t>(f.GetQIndex()), static_cast<std::uint16_t>(f.GetSlopeIndex()),
                                   static_cast<std::uint16_t>(f.GetXoverType()),
                                   static_cast<std::uint16_t>(f.GetXoverFreqIndex()), bits(f.GetFreq()), bits(f.GetQ()),
                                   bits(f.GetGain()), bits(f.GetXoverFreq())});
            }
    }
    return v;
}

std::vector<std::uint8_t> Bytes(CAudioData& d, bool bHidden)
{
    CByteWriter w;
    if (bHidden)
        d.SerializeHidden(w);
    else
        d.Serialize(w);
    return w.Take();
}

void Try(CAudioData& d, std::vector<std::uint64_t>& state, const std::uint8_t* data, std::size_t size, bool bHidden)
{
    static CDeviceParamImage image;
    image = gDeviceParamImage;

    CByteReader in(data, size);
    const bool taken = bHidden ? d.SerializeHidden(in) : d.Serialize(in);

    // A file read never touches the image.
    Check(std::memcmp(&image, &gDeviceParamImage, sizeof image) == 0);
    if (!taken) {
        Check(State(d) == state);
        return;
    }
    // Taken whole: writing gives the same bytes back, and the values taken as
    // they come (indexes outside the tables) draw and format within bounds.
    Check(size == static_cast<std::size_t>(bHidden ? CAudioData::kHiddenFileSize : CAudioData::kModeFileSize));
    Check(std::vector<std::uint8_t>(data, data + size) == Bytes(d, bHidden));
    state = State(d);
    for (int i = 0; i < CAudioData::kModuleObjects; ++i) {
        CAudioModuleData& m = d.GetModuleObject(i);
        for (int part = 0; part < m.GetEqPartCount(); ++part) {
            CModuleEq& eq = m.GetEqPart(part);
            eq.RecomputeCurve();
            for (int b = 0; b < eq.GetFilterCount(); ++b)
                Check(!eq.GetFilter(b)->FormatLabel().empty());
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CAudioData* model = [] {
        auto* d = new CAudioData;
        d->SetCurveRect(CRect{35, 10, 960, 257});   // the curve view's plot
        return d;
    }();
    static std::vector<std::uint64_t> state = State(*model);
    Try(*model, state, data, size, false);
    Try(*model, state, data, size, true);
    return 0;
}
