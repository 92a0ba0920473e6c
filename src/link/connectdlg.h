#pragma once
// The view of the connection search: a small captionless popup with the
// search's status line and a progress bar of ten steps. It shows what the
// search (CLinkSearch) reports and closes when the search ends; closed from
// outside, it ends the search without a connection. Neither Enter nor Esc
// closes it.
#include <QDialog>
#include <QPointer>

#include "platform/wndbase.h"

class QProgressBar;
class CLinkSearch;
class CStaticTrans;

class CConnectDlg : public QDialog, public CWndBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 147;
    static constexpr int IDC_SEARCH_PROGRESS = 6521;
    static constexpr int IDC_SEARCH_STATUS = 6522;
    static constexpr COLORREF kBackColor = 0xFFEE64;

    // strTitle: the window text (the current UI text set's "Prompt").
    CConnectDlg(QWidget* parent, CLinkSearch* pSearch, const QString& strTitle = QStringLiteral("Prompt"));
    ~CConnectDlg() override;

    CLinkSearch* Search() const;
    CStaticTrans* StatusLabel() const { return m_lblStatus; }
    QProgressBar* ProgressBar() const { return m_pProgress; }

public slots:
    void done(int r) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CStaticTrans* m_lblStatus = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QPointer<CLinkSearch> m_pSearch;
    bool m_bClosing = false;
};
