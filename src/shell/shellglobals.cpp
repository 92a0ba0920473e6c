/*
 * Defines the shell's published page pointers, recorder state and window flags. The reset function
 * returns these, and globals kept with the curve view and page layer, to their start values.
 */
#include "shell/shellglobals.h"

// gDrawCurve and gCurPage live with the curve view, which reads them.

CLumbraDlg* gMainDlg = nullptr;
COtherDlg* gOtherDlg = nullptr;
CSwitchChDlg* gSwitchChDlg = nullptr;
CVolumeDlg* gVolumeDlg = nullptr;
CXPButton* gHideButton = nullptr;
CXPButton* gAuxButton = nullptr;

int gSidePanelTab = 0;
int gWindowMaximized = 0;
int gIsWindows10 = 0;
CRecorder* gRecorder = nullptr;
int gRecorderOpen = 0;
int gRecorderRunning = 0;

// Also clears gDrawCurve, gCurPage and the aux, hide and access flags, so a test starts at page 0
// with no curve view and access level 0.
void ResetShellGlobals()
{
    gMainDlg = nullptr;
    gOtherDlg = nullptr;
    gSwitchChDlg = nullptr;
    gVolumeDlg = nullptr;
    gHideButton = nullptr;
    gAuxButton = nullptr;
    gDrawCurve = nullptr;
    gCurPage = 0;
    gSidePanelTab = 0;
    gWindowMaximized = 0;
    gIsWindows10 = 0;
    gAuxEnabled = 0;
    gHideEnabled = 0;
    gAccessLevel = 0;
    gHideTab = 0;
    gRecorder = nullptr;
    gRecorderOpen = 0;
    gRecorderRunning = 0;
}
