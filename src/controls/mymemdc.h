#pragma once
// The off-screen painter under the name the curve view paints through; it is
// CMemDC in every respect.
#include "controls/memdc.h"

class CMyMemDC : public CMemDC
{
public:
    using CMemDC::CMemDC;
};
