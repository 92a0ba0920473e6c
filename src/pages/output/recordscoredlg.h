#pragma once
// The Record/score page (page 9): the record/score output (module 20, one
// channel): a 3-band EQ with crossover, the five source levels and
// polarities, and a left and a right mute. Its band buttons keep their check
// marks; the caption colour marks the selected band.
#include "pages/output/outputpagedlg.h"

class CRecordScoreDlg : public COutputPageDlg
{
public:
    static SOutputPageSpec Spec();
    explicit CRecordScoreDlg(QWidget* parent = nullptr);
};
