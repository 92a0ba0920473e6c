#pragma once
// The MIC 2 page (page 3): microphone 2's settings, as on the MIC 1 page.
// While the microphones are linked its edits are kept on the PC for MIC 2
// and reach the unit as copies into MIC 1.
#include "pages/input/micpagedlg.h"

class CMicBDlg : public CMicPageDlg
{
public:
    static const SMicPageIds kIds;
    explicit CMicBDlg(QWidget* parent = nullptr);
};
