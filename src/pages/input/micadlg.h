#pragma once
// The MIC 1 page (page 2): microphone 1's EQ, crossover, input level,
// feedback suppression, limiter and noise gate. While the microphones are
// linked its edits reach the unit for MIC 1 and are copied into MIC 2 on the
// PC only.
#include "pages/input/micpagedlg.h"

class CMicADlg : public CMicPageDlg
{
public:
    static const SMicPageIds kIds;
    explicit CMicADlg(QWidget* parent = nullptr);
};
