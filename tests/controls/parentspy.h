#pragma once
// A dialog stand-in for the control tests: it records every message its
// controls post or send to it.
#include <QWidget>
#include <vector>

#include "platform/wndbase.h"

class CParentSpy : public QWidget, public CWndBase
{
public:
    struct Msg {
        UINT msg;
        WPARAM w;
        LPARAM l;
    };

    CParentSpy() : CWndBase(this) {}
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        got.push_back({m, w, l});
        return 0;
    }
    std::vector<Msg> got;
};
