#pragma once
// The hidden MIC A EQ page (container tab 1, module 23): the hidden record's five-band EQ.
#include "pages/hidden/hideeqpagedlg.h"

class CHideMICADlg : public CHideEqPageDlg
{
public:
    static constexpr int kIdBase = 5600;
    explicit CHideMICADlg(QWidget* parent = nullptr)
        : CHideEqPageDlg(parent, 1, kIdBase)
    {
    }
};
