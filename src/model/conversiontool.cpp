#include "model/conversiontool.h"

#include <charconv>
#include <cmath>

std::string CConversionTool::FormatFixed(double dValue, int nDecimals)
{
    if (nDecimals < 0)
        nDecimals = 0;
    if (nDecimals > 17)
        nDecimals = 17;
    // Large enough for the widest double in fixed notation.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::fixed, nDecimals);
    if (res.ec != std::errc())
        return std::string();
    return std::string(buf, res.ptr);
}

namespace {
// "%d" of a double truncated toward zero; values beyond int are held at its
// ends so the conversion stays defined, and NaN shows as 0.
std::string TruncText(double v)
{
    if (std::isnan(v))
        v = 0.0;
    if (v >= 2147483647.0)
        v = 2147483647.0;
    if (v <= -2147483648.0)
        v = -2147483648.0;
    return std::to_string(static_cast<int>(v));
}
} // namespace

std::string CConversionTool::FormatInt(int nValue, int nScale, std::string strUnit)
{
    // Integer product as the unit computes it (wrapping, not undefined).
    const auto product = static_cast<int>(static_cast<unsigned>(nValue) * static_cast<unsigned>(nScale));
    return std::to_string(product) + strUnit;
}

std::string CConversionTool::FormatFloat(int nValue, double dScale, std::string strUnit)
{
    return FormatFixed(nValue * dScale, 1) + strUnit;
}

std::string CConversionTool::FormatIntOffset(int nValue, double dOffset, double dScale, std::string strUnit)
{
    return TruncText(nValue * dScale - dOffset) + strUnit;
}

std::string CConversionTool::FormatFloatOffset(int nValue, double dOffset, double dScale, std::string strUnit)
{
    return FormatFixed(nValue * dScale - dOffset, 1) + strUnit;
}

std::string CConversionTool::FormatPrefixTable(std::string strPrefix, int nIndex, const float* pTable)
{
    return strPrefix + FormatFixed(static_cast<double>(pTable[nIndex]), 0);
}

std::string CConversionTool::FormatTable(int nIndex, const float* pTable, std::string strUnit)
{
    return FormatFixed(static_cast<double>(pTable[nIndex]), 1) + strUnit;
}

std::string CConversionTool::FormatPairTable(int nIndex, const int (*pTable)[2], std::string /*strUnit*/)
{
    return std::to_string(pTable[nIndex][0]);
}
