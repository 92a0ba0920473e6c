#pragma once
// The hidden Music EQ page (container tab 0, module 22): the hidden record's five-band EQ.
#include "pages/hidden/hideeqpagedlg.h"

class CHideMusicDlg : public CHideEqPageDlg
{
public:
    static constexpr int kIdBase = 5300;
    explicit CHideMusicDlg(QWidget* parent = nullptr)
        : CHideEqPageDlg(parent, 0, kIdBase)
    {
    }
};
