#pragma once
// Process-wide state of the shell: the page pointers the main window publishes
// (null until the window has created the page) and the page / access globals
// that the page bar, tool bar and pages share. UI thread only. The access
// and channel values are the page layer's (pages/pageglobals.h).
#include "pages/pageglobals.h"

class CLumbraDlg;
class COtherDlg;
class CSwitchChDlg;
class CVolumeDlg;
class CXPButton;
class CDrawCurve;

extern CLumbraDlg* gMainDlg;
extern COtherDlg* gOtherDlg;
extern CSwitchChDlg* gSwitchChDlg;
extern CVolumeDlg* gVolumeDlg;
extern CXPButton* gHideButton; // the title strip's Hide button
extern CXPButton* gAuxButton;  // the page bar's Aux button
extern CDrawCurve* gDrawCurve; // defined with the curve view

// Shown page (page-bar index 0..12) and the side panel's tab (0 main control).
extern int gCurPage; // defined with the curve view
extern int gSidePanelTab;
// 2 while the main window is maximised, else 0.
extern int gWindowMaximized;
extern int gIsWindows10;

// The main window's wave-in recorder and its state (tool bar and curve view).
class CRecorder;
extern CRecorder* gRecorder;
extern int gRecorderOpen;
extern int gRecorderRunning;

// Back to the start state (every pointer null, every value as at start); tests.
void ResetShellGlobals();
