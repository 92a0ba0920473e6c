#pragma once
// The spectrum's maths: a radix-2 complex FFT and the step that turns one
// captured block of 16-bit stereo samples into the bin values the bar
// display reads.
#include <cstdint>

class CFourier
{
public:
    // Samples of the left channel transformed per block and bin values
    // handed to the view (the lower half of the transform).
    static constexpr int kFftSize = 8192;
    static constexpr int kDisplayBins = 4096;
    // Largest bin magnitude kept before halving; louder bins clamp here.
    static constexpr int kMagnitudeClamp = 16383;

    static bool IsPowerOf2(unsigned n);
    // log2 n for a power of two; 0 below 2.
    static unsigned CountFFTBits(unsigned n);
    static unsigned BitReverse(unsigned index, unsigned nBits);
    // Frequency of bin `index` of an n-point transform at sample rate `base`
    // (negative in the upper half, 0 past the end).
    static double FFTBinToFrequency(double base, unsigned n, unsigned index);
    static double SpectrumMagnitude(double re, double im);

    // X[k] = Σ x[n]·e^(−2πi·nk/N); the inverse also divides by N. Does nothing
    // when an output or the real input is null, or nSamples is not a power of
    // two of at least 2. A null pImagIn counts as zeros.
    static void ComputeFFT(unsigned nSamples, bool bInverse, const double* pRealIn, const double* pImagIn,
                           double* pRealOut, double* pImagOut);

    // One block of interleaved 16-bit stereo samples (nSamples values) into
    // kFftSize bin values: the left channel of the first kFftSize frames is
    // transformed; v[0] = 0 and v[k] = min(trunc(|X[k]| / kFftSize), 16383) / 2
    // in whole numbers. Frames missing from a short block count as silence.
    static void ComputeBinValues(const std::int16_t* pInterleaved, int nSamples, double* pValues);
};
