#pragma once
// The few rules that turn a stored integer (a raw value or a table index)
// into the short text shown next to a control, so every page formats alike.
// Formatting never depends on the process locale: the decimal point is a dot.
#include <string>

class CConversionTool
{
public:
    CConversionTool() = default;
    virtual ~CConversionTool() = default;

    // "%d%s" of nValue * nScale.
    static std::string FormatInt(int nValue, int nScale, std::string strUnit);
    // "%.1f%s" of nValue * dScale.
    static std::string FormatFloat(int nValue, double dScale, std::string strUnit);
    // "%d%s" of nValue * dScale - dOffset, truncated toward zero.
    static std::string FormatIntOffset(int nValue, double dOffset, double dScale, std::string strUnit);
    // "%.1f%s" of nValue * dScale - dOffset.
    static std::string FormatFloatOffset(int nValue, double dOffset, double dScale, std::string strUnit);
    // "%s%.f" of the prefix and pTable[nIndex] (no decimals).
    static std::string FormatPrefixTable(std::string strPrefix, int nIndex, const float* pTable);
    // "%.1f%s" of pTable[nIndex].
    static std::string FormatTable(int nIndex, const float* pTable, std::string strUnit);
    // "%d" of the first integer of entry nIndex; the unit is not printed.
    static std::string FormatPairTable(int nIndex, const int (*pTable)[2], std::string strUnit);
    // The table forms do not check nIndex: callers pass indexes inside the table.

    // printf "%.Nf" in the C locale: rounded to nDecimals places (0..17).
    static std::string FormatFixed(double dValue, int nDecimals);
};
