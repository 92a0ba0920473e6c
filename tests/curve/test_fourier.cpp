/*
 * Checks CFourier::ComputeFFT in both directions against a direct O(n²) DFT, and its handling of a
 * null imaginary input and of sizes or buffers it refuses. It also checks the bit helpers and the
 * bin-to-frequency mapping. Last it checks that ComputeBinValues scales a left-channel tone to the
 * expected level, clamps an overload at 8191 and gives zeros for silence or empty input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

#include "curve/fourier.h"

namespace {
using cd = std::complex<double>;

// Direct DFT: out[k] = Σ x[j]·e^(sign·2πi·jk/n), negative sign forward; the inverse uses the
// positive sign and divides by n.
std::vector<cd> DirectDft(const std::vector<cd>& x, bool inverse)
{
    const size_t n = x.size();
    std::vector<cd> out(n);
    const double sign = inverse ? 1.0 : -1.0;
    for (size_t k = 0; k < n; ++k) {
        cd sum = 0;
        for (size_t j = 0; j < n; ++j)
            sum += x[j] * std::polar(1.0, sign * 2.0 * M_PI * double(j * k % n) / double(n));
        out[k] = inverse ? sum / double(n) : sum;
    }
    return out;
}

// cyclesPerBlock counts cycles per 8192 frames, one FFT block, so 10 puts the tone exactly on bin
// 10. The 16384 default gives two blocks of interleaved stereo.
std::vector<std::int16_t> StereoSine(double cyclesPerBlock, double amplitude, bool left, bool right, int frames = 16384)
{
    std::vector<std::int16_t> s(2 * frames);
    for (int i = 0; i < frames; ++i) {
        const auto v = std::int16_t(std::lround(amplitude * std::sin(2.0 * M_PI * cyclesPerBlock * i / 8192.0)));
        s[2 * i] = left ? v : 0;
        s[2 * i + 1] = right ? v : 0;
    }
    return s;
}
} // namespace

TEST(Fourier, MatchesDirectDftBothDirections)
{
    // A fixed seed makes every run use the same random inputs.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (unsigned n : {2u, 4u, 8u, 16u, 64u, 256u}) {
        for (bool inverse : {false, true}) {
            std::vector<double> re(n), im(n), outRe(n), outIm(n);
            std::vector<cd> x(n);
            for (unsigned i = 0; i < n; ++i) {
                re[i] = d(rng);
                im[i] = d(rng);
                x[i] = {re[i], im[i]};
            }
            // Real and imaginary parts go in and come out as separate arrays.
            CFourier::ComputeFFT(n, inverse, re.data(), im.data(), outRe.data(), outIm.data());
            const auto want = DirectDft(x, inverse);
            for (unsigned k = 0; k < n; ++k) {
                EXPECT_NEAR(outRe[k], want[k].real(), 1e-9) << "n=" << n << " k=" << k << " inv=" << inverse;
                EXPECT_NEAR(outIm[k], want[k].imag(), 1e-9) << "n=" << n << " k=" << k << " inv=" << inverse;
            }
        }
    }
}

TEST(Fourier, RealInputAndRejectedSizes)
{
    // A constant 1 over 8 points: all energy in X[0]; a null imaginary input counts as zeros.
    std::vector<double> ones(8, 1.0), re(8), im(8);
    CFourier::ComputeFFT(8, false, ones.data(), nullptr, re.data(), im.data());
    // X[0] is the sum of the inputs, 8·1 = 8.
    EXPECT_NEAR(re[0], 8.0, 1e-12);
    for (int k = 1; k < 8; ++k)
        EXPECT_NEAR(std::hypot(re[k], im[k]), 0.0, 1e-12) << k;

    // Sizes that are no power of two (or below 2) and missing buffers leave the outputs alone.
    std::vector<double> in(1000, 1.0), o1(1000, -5.0), o2(1000, -5.0);
    // 1000 and 6 are no powers of two; 1 and 0 are below 2.
    for (unsigned n : {1000u, 1u, 0u, 6u})
        CFourier::ComputeFFT(n, false, in.data(), nullptr, o1.data(), o2.data());
    // A null real input, then a null imaginary output, must both be refused.
    CFourier::ComputeFFT(8, false, nullptr, nullptr, o1.data(), o2.data());
    CFourier::ComputeFFT(8, false, in.data(), nullptr, o1.data(), nullptr);
    EXPECT_EQ(o1, std::vector<double>(1000, -5.0));
    EXPECT_EQ(o2, std::vector<double>(1000, -5.0));
}

TEST(Fourier, Helpers)
{
    EXPECT_FALSE(CFourier::IsPowerOf2(0));
    // 1 = 2^0 is rejected as well, since a transform needs at least 2 points.
    EXPECT_FALSE(CFourier::IsPowerOf2(1));
    EXPECT_TRUE(CFourier::IsPowerOf2(2));
    EXPECT_TRUE(CFourier::IsPowerOf2(8192));
    EXPECT_FALSE(CFourier::IsPowerOf2(8191));
    EXPECT_EQ(CFourier::CountFFTBits(1), 0u);
    // 8192 = 2^13 needs 13 bits of index.
    EXPECT_EQ(CFourier::CountFFTBits(8192), 13u);
    // 1 in 3 bits is 001, reversed 100 = 4; 6 is 110, reversed 011 = 3; 1 in 13 bits reverses to
    // 2^12 = 4096.
    EXPECT_EQ(CFourier::BitReverse(1, 3), 4u);
    EXPECT_EQ(CFourier::BitReverse(6, 3), 3u);
    EXPECT_EQ(CFourier::BitReverse(1, 13), 4096u);
    // Bin n/2 is the Nyquist frequency, 44100/2. Bins above it map to negative frequencies, and
    // bin n wraps to 0.
    EXPECT_DOUBLE_EQ(CFourier::FFTBinToFrequency(44100, 8192, 4096), 22050.0);
    EXPECT_LT(CFourier::FFTBinToFrequency(44100, 8192, 4097), 0.0);
    EXPECT_DOUBLE_EQ(CFourier::FFTBinToFrequency(44100, 8192, 8192), 0.0);
}

TEST(Fourier, BinValuesScaleClampAndUseTheLeftChannelOnly)
{
    // Prefilled with -1 so entries that are not written would show.
    std::vector<double> v(CFourier::kFftSize, -1.0);

    // Full-scale sine exactly on bin 10: |X| = 32767·4096, /8192 → 16383, halved → 8191.
    auto sine = StereoSine(10, 32767, true, false);
    CFourier::ComputeBinValues(sine.data(), int(sine.size()), v.data());
    // A sine has no DC part.
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[10], 8191.0);
    // Both neighbours are almost zero, since the tone falls exactly on bin 10 and does not leak.
    EXPECT_LE(v[9], 1.0);
    EXPECT_LE(v[11], 1.0);

    // Only the right channel carries the tone: the spectrum stays silent.
    auto right = StereoSine(10, 32767, false, true);
    CFourier::ComputeBinValues(right.data(), int(right.size()), v.data());
    for (int k = 0; k < CFourier::kFftSize; ++k)
        ASSERT_EQ(v[k], 0.0) << k;

    // A full-scale square wave's fundamental exceeds the range: it clamps
    // to the top instead of wrapping round to a small value.
    std::vector<std::int16_t> square(2 * 8192);
    for (int i = 0; i < 8192; ++i)
        square[2 * i] = ((i * 10 / 4096) % 2 == 0) ? 32767 : -32767;
    CFourier::ComputeBinValues(square.data(), int(square.size()), v.data());
    EXPECT_EQ(v[10], 8191.0);

    // A short block is padded with silence, an empty one gives all zeros.
    CFourier::ComputeBinValues(sine.data(), 100, v.data());
    // The check below reads the output of this empty call.
    CFourier::ComputeBinValues(nullptr, 0, v.data());
    for (int k = 0; k < CFourier::kFftSize; ++k)
        ASSERT_EQ(v[k], 0.0) << k;
}
