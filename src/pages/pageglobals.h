#pragma once
// Shown-page, channel and access values shared by the page bar, the tool bar,
// the pages and the curve view (UI thread only). The curve page id of the
// shown page, gCurEqPage, and the link flags are the model's
// (model/datadefine.h); gCurPage and gSoundEnhanceShown live with the curve
// view (curve/drawcurve.h).
#include <QPointer>

#include "model/datadefine.h"

class CAudioData;
class CXPButton;

// The one parameter model, published by the application object (tests set
// their own). Pages take it when they initialise.
extern CAudioData* gAudioData;

extern int gMusicChannel;    // 0 or 1
extern int gMicChannel;      // 0 or 1
extern int gMainOutChannel;  // 0..3 = scene + 2 × side
extern int gAroundChannel;   // 0..3
extern int gCenChannel;      // scene
extern int gSubChannel;      // scene
extern int gEffectTab;       // 0 Echo A, 1 Echo B, 2 Reverb
// Shown tab of the hidden-settings container (0 music, 1 MIC A, 2 MIC B,
// 3 system); the container writes it.
extern int gHideTab;
// Hidden-settings access: the flags only ever go 0 → 1 during a run.
extern int gAuxEnabled;
extern int gHideEnabled;
extern int gAccessLevel;     // 0 none, 1 Aux page, 2 or 3 hidden-settings container
// The level of the last hidden-settings code accepted (2 or 3; 0 before
// any). The container offers that level's tabs however it is reached: the
// Aux button or code 1 lower gAccessLevel to 1 without giving an installer
// limited to the hidden music EQ the other tabs.
extern int gHideAccessLevel;
// The tool bar's EQ Reset and EQ Bypass buttons, which the hidden-settings
// container's tabs show, hide and light themselves; published by the tool
// bar (null without one).
extern QPointer<CXPButton> gEqResetButton;
extern QPointer<CXPButton> gEqBypassButton;

// The scene the output pages do their channel arithmetic with: gSceneMode
// when it is 0 or 1. The unit's scene word is published as it came, and any
// other value counts as scene 0 ("Sing"); gSceneMode itself keeps it.
int CurrentScene();

void ResetPageGlobals();
