#pragma once
// What the three hidden EQ pages of the hidden-settings container share: the
// five-band parametric EQ of one hidden record (hidden music, MIC A, MIC B),
// all five bands at once, without crossover, channel choice or partner. The
// pages differ only in their control ids and in the container tab they
// stand on, whose row of the page table gives the record and the curve
// binding: their classes give the data. The record's EQ-bypass word is the
// tool bar's.
//
// Selecting a band recolours only the two band buttons the change concerns
// (the new band's caption and the previous one's); check states stay as
// set-up left them.
#include "pages/eqpagedlg.h"

struct SPageRow;

class CHideEqPageDlg : public CEqPageDlg
{
public:
    static constexpr int kBands = 5;

    // nTab: the container tab (0 music, 1 MIC A, 2 MIC B); nIdBase: the first
    // of the page's 64 control ids.
    CHideEqPageDlg(QWidget* parent, int nTab, int nIdBase);

    // Full refresh from the record: curve (when on screen) and band columns;
    // the selection and the record stay as they are.
    void UpdateControls(int nChannel) override;

    int Tab() const { return m_nTab; }
    CAudioModuleData* Record() const;

private:
    const SPageRow& m_row;
    int m_nTab;
};
