#pragma once
// The busy popup of every read, recall and upload: one line, "Data update,
// please wait...", blinking grey/white on dark grey while the owner (the
// main window) is disabled. It can hide itself after a given time; an early
// Hide leaves that timer running, and it hides once more when it fires.
#include <QString>

#include "link/busypopup.h"

class CConnectInfoDlg : public CBusyPopup
{
    Q_OBJECT
public:
    static constexpr int IDD = 148;
    static constexpr int IDC_INFO_TEXT = 6523;

    // Created hidden. strText: the line shown (the current UI text set's
    // "Data update, please wait...").
    explicit CConnectInfoDlg(QWidget* pOwner,
                             const QString& strText = QStringLiteral("Data update, please wait..."));

    // Auto-hide for the next show: on for 1 ms or more, off otherwise.
    void SetAutoHide(int ms) { ArmAutoHide(ms >= 1, ms); }
};
