#pragma once
// Shown-page and channel globals shared by the page bar, the tool bar, the
// pages and the curve view (UI thread only). The curve page id of the shown
// page, gCurEqPage, is the model's (model/datadefine.h); gSoundEnhanceShown
// lives with the curve view (curve/drawcurve.h).
#include "model/datadefine.h"

extern int gMusicChannel;    // 0 or 1
extern int gMicChannel;      // 0 or 1
extern int gMainOutChannel;  // 0..3 = scene + 2 × side
extern int gAroundChannel;   // 0..3
extern int gCenChannel;      // scene
extern int gSubChannel;      // scene
extern int gEffectTab;       // 0 Echo A, 1 Echo B, 2 Reverb

void ResetPageGlobals();
