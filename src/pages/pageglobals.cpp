/*
 * Defines the shared page globals with their start values; ResetPageGlobals puts the channel, tab
 * and access values back to 0 but leaves gAudioData and the two tool-bar button pointers as they
 * are.
 */
#include "pages/pageglobals.h"

#include "controls/xpbutton.h"

CAudioData* gAudioData = nullptr;
int gMusicChannel = 0;
int gMicChannel = 0;
int gMainOutChannel = 0;
int gAroundChannel = 0;
int gCenChannel = 0;
int gSubChannel = 0;
int gEffectTab = 0;
int gHideTab = 0;
int gAuxEnabled = 0;
int gHideEnabled = 0;
int gAccessLevel = 0;
int gHideAccessLevel = 0;
QPointer<CXPButton> gEqResetButton;
QPointer<CXPButton> gEqBypassButton;

int CurrentScene()
{
    // Any scene value other than 1 yields 0, so a scene word of 2 gives scene 0.
    return gSceneMode == 1 ? 1 : 0;
}

void ResetPageGlobals()
{
    gMusicChannel = 0;
    gMicChannel = 0;
    gMainOutChannel = 0;
    gAroundChannel = 0;
    gCenChannel = 0;
    gSubChannel = 0;
    gEffectTab = 0;
    gHideTab = 0;
    gAuxEnabled = 0;
    gHideEnabled = 0;
    gAccessLevel = 0;
    gHideAccessLevel = 0;
}
