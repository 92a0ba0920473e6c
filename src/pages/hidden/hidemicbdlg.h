#pragma once
// The hidden MIC B EQ page (container tab 2, module 24): the hidden record's five-band EQ.
#include "pages/hidden/hideeqpagedlg.h"

class CHideMICBDlg : public CHideEqPageDlg
{
public:
    static constexpr int kIdBase = 5900;
    explicit CHideMICBDlg(QWidget* parent = nullptr)
        : CHideEqPageDlg(parent, 2, kIdBase)
    {
    }
};
