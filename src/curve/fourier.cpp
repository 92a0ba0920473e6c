/*
 * Implements the radix-2 complex FFT and the step from a stereo sample block to bin values.
 * ComputeFFT copies the inputs into the outputs in bit-reversed order, then runs butterfly passes
 * whose block size doubles until it reaches nSamples. IsPowerOf2, CountFFTBits and BitReverse
 * serve that copy. ComputeBinValues copies the left channel into per-thread scratch, transforms it
 * and keeps clamped, halved magnitudes.
 */
#include "curve/fourier.h"

#include <cmath>
#include <vector>

bool CFourier::IsPowerOf2(unsigned n)
{
    // Clearing the lowest set bit leaves zero only when exactly one bit was set: 8 & 7 = 0, but 12
    // & 11 = 8.
    return n >= 2 && (n & (n - 1)) == 0;
}

unsigned CFourier::CountFFTBits(unsigned n)
{
    if (n < 2)
        return 0;
    // For a power of two the lowest set bit is the only one, so its position is log2 n: 8 gives 3.
    for (unsigned i = 0;; ++i) {
        if (n & (1u << i))
            return i;
    }
}

unsigned CFourier::BitReverse(unsigned index, unsigned nBits)
{
    unsigned rev = 0;
    for (unsigned i = 0; i < nBits; ++i) {
        // Bits leave the low end of index and enter rev from the low end, so 6 (110) over 3 bits
        // becomes 011, which is 3.
        rev = (rev << 1) | (index & 1u);
        index >>= 1;
    }
    return rev;
}

double CFourier::FFTBinToFrequency(double base, unsigned n, unsigned index)
{
    if (index >= n)
        return 0.0;
    if (index <= n / 2)
        return double(index) / double(n) * base;
    // The upper half maps to negative frequencies: n = 8, base 48000, index 6 gives −12000, while
    // index 4 gives +24000.
    return -double(n - index) / double(n) * base;
}

double CFourier::SpectrumMagnitude(double re, double im)
{
    return std::sqrt(re * re + im * im);
}

void CFourier::ComputeFFT(unsigned nSamples, bool bInverse, const double* pRealIn, const double* pImagIn,
                          double* pRealOut, double* pImagOut)
{
    if (!pRealIn || !pRealOut || !pImagOut || !IsPowerOf2(nSamples))
        return;

    const unsigned nBits = CountFFTBits(nSamples);
    for (unsigned i = 0; i < nSamples; ++i) {
        const unsigned j = BitReverse(i, nBits);
        pRealOut[j] = pRealIn[i];
        pImagOut[j] = pImagIn ? pImagIn[i] : 0.0;
    }

    // Twiddles e^(∓i·m·Δ) come from the Chebyshev recurrence
    // c[m] = 2cos(Δ)·c[m−1] − c[m−2], so each block needs only four trig calls.
    const double angleNumerator = bInverse ? 2.0 * M_PI : -2.0 * M_PI;
    unsigned blockEnd = 1;
    for (unsigned blockSize = 2; blockSize <= nSamples; blockSize <<= 1) {
        const double delta = angleNumerator / double(blockSize);
        const double sm2 = std::sin(-2.0 * delta);
        const double sm1 = std::sin(-delta);
        const double cm2 = std::cos(-2.0 * delta);
        const double cm1 = std::cos(-delta);
        const double w = 2.0 * cm1;

        for (unsigned i = 0; i < nSamples; i += blockSize) {
            // Seeding with the angles −2Δ and −Δ makes the first step yield cos 0 = 1 and sin 0 =
            // 0, so twiddle m is e^(i·m·Δ).
            double ar2 = cm2, ar1 = cm1, ai2 = sm2, ai1 = sm1;
            for (unsigned j = i, n = 0; n < blockEnd; ++j, ++n) {
                const double ar0 = w * ar1 - ar2;
                ar2 = ar1;
                ar1 = ar0;
                const double ai0 = w * ai1 - ai2;
                ai2 = ai1;
                ai1 = ai0;

                // The partner sits blockEnd further on, in the block's other half; j takes a + w·b
                // and k takes a − w·b.
                const unsigned k = j + blockEnd;
                const double tr = ar0 * pRealOut[k] - ai0 * pImagOut[k];
                const double ti = ar0 * pImagOut[k] + ai0 * pRealOut[k];
                pRealOut[k] = pRealOut[j] - tr;
                pImagOut[k] = pImagOut[j] - ti;
                pRealOut[j] += tr;
                pImagOut[j] += ti;
            }
        }
        blockEnd = blockSize;
    }

    if (bInverse) {
        const double denom = double(nSamples);
        for (unsigned i = 0; i < nSamples; ++i) {
            pRealOut[i] /= denom;
            pImagOut[i] /= denom;
        }
    }
}

void CFourier::ComputeBinValues(const std::int16_t* pInterleaved, int nSamples, double* pValues)
{
    // Per-thread scratch so a block costs no allocation after the first.
    thread_local std::vector<double> left(kFftSize), re(kFftSize), im(kFftSize);

    // nSamples counts interleaved values, so it holds half as many frames, and the left channel
    // sits at the even indexes.
    const int frames = pInterleaved && nSamples > 0 ? nSamples / 2 : 0;
    for (int i = 0; i < kFftSize; ++i)
        left[i] = i < frames ? double(pInterleaved[2 * i]) : 0.0;

    ComputeFFT(kFftSize, false, left.data(), nullptr, re.data(), im.data());

    pValues[0] = 0.0;
    for (int k = 1; k < kFftSize; ++k) {
        // Dividing by kFftSize scales the magnitude per sample: |X| = 3·8192 gives 3, which the
        // whole-number halving below turns into 1.
        long long m = (long long)(SpectrumMagnitude(re[k], im[k]) / kFftSize);
        if (m > kMagnitudeClamp)
            m = kMagnitudeClamp;
        pValues[k] = double(m / 2);
    }
}
