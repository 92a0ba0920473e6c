/*
 * Checks a request's frame against an exact total length, command byte, module byte and sub byte.
 */
#include "link/codec/senddata.h"

bool CSendData::Is(int len, std::uint8_t cmd, std::uint8_t module, std::uint8_t sub) const
{
    return GetLength() == len && len >= 6 && m_byData[3] == cmd && m_byData[4] == module &&
           m_byData[5] == sub;
}
