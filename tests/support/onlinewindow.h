#pragma once
// The real main window, online with the fake unit over TCP loopback, for
// tests that edit through the pages and check the frames the unit receives.
// Header only: the support library itself does not link the shell.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "link/clientsocket.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "model/audiodata.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"
#include "model/framebuilder.h"
#include "pages/pageglobals.h"
#include "pages/pagetable.h"
#include "pages/uitext.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "pages/okcanceldlg.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "support/fakeunittcp.h"
#include "support/appobjects.h"
#include "support/linkpump.h"
#include "support/testlinks.h"
#include "support/testoutput.h"

class COnlineWindowTest : public testing::Test
{
protected:
    static bool IsPoll(const Bytes& b)
    {
        return b.size() == 9 && b[3] == 0xB0 && b[4] == 0x1E && b[5] == 0x10 && b[6] == 0x30;
    }
    // The 9-byte parameter frame the unit receives for one word.
    static Bytes Frame9(int module, int sub, int value)
    {
        return CFrameBuilder()
            .BuildFrame9(0xB7, std::uint8_t(module), std::uint8_t(sub), std::uint16_t(value))
            .GetBytes();
    }

    void SetUp() override
    {
        LoadUiTextSets(1);
        ResetShellGlobals();
        ResetPageGlobals();
        ResetModelGlobals();
        gDeviceParamImage.Clear();
        ResetLinkState();
        m_oldPrompt = CPrompt::SetResponder([this](const CPrompt::Shown& s) {
            prompts.push_back(s.text);
            return answer;
        });
        m_oldOkCancel = COkCancelDlg::SetResponder([this](COkCancelDlg& d) {
            prompts.push_back(d.QuestionLabel()->text());
            (confirm ? d.OkButton() : d.CancelButton())->click();
        });
        m_links = std::make_unique<CTestLinks>();
        m_app = std::make_unique<CAppObjects>(*m_links);
        model = &m_links->m_model;
        cmd = &m_links->m_cmd;
        sock = &m_links->m_sock;
        FillUnit(tcp.m_unit);
        dlg = std::make_unique<CLumbraDlg>();
        dlg->KillTimer(IDT_CREATE_PAGES);
        dlg->CreateRemainingPages();
        dlg->KillTimer(IDT_CONNECT_PROMPT);
        dlg->show();

        const quint16 port = tcp.Listen();
        ASSERT_NE(port, 0);
        ASSERT_TRUE(m_links->ConnectNet(port));
        ASSERT_TRUE(Settle(20000));
        ASSERT_EQ(dlg->SwitchChDlg()->StatusLabel()->text(), "OnLine");
        prompts.clear();
    }
    void TearDown() override
    {
        dlg.reset();
        m_app.reset();
        m_links.reset();
        CPrompt::SetResponder(m_oldPrompt);
        COkCancelDlg::SetResponder(m_oldOkCancel);
        gDeviceParamImage.Clear();
        ResetLinkState();
    }
    // What the unit holds when the test starts: a plausible parameter set.
    virtual void FillUnit(CFakeUnit& unit) { unit.FillPlausible(); }

    // Until the link has sent everything it holds, online all along.
    bool Settle(int ms = 10000)
    {
        for (int waited = 0; waited < ms; waited += 100) {
            if (!CLinkPump::RunUntil([] { return !gUploadPending && !gModeRecallPending; }, ms))
                return false;
            const std::size_t mark = Mark();
            CLinkPump::RunUntil([] { return false; }, 100);
            if (gOnline != 1)
                return false;
            if (cmd->GetQueueCount() == 0 && Mark() == mark && !gUploadPending && !gModeRecallPending)
                return true;
        }
        return false;
    }
    std::size_t Mark() const { return tcp.m_unit.m_requests.size(); }
    // What reached the unit since a mark, polls left out.
    std::vector<Bytes> Since(std::size_t from) const
    {
        std::vector<Bytes> out;
        for (std::size_t i = from; i < tcp.m_unit.m_requests.size(); ++i)
            if (!IsPoll(tcp.m_unit.m_requests[i]))
                out.push_back(tcp.m_unit.m_requests[i]);
        return out;
    }
    // Shows a page as its page-bar button does.
    void ShowPage(int nPage)
    {
        gCurPage = nPage;
        dlg->SwitchChDlg()->SelectPage(nPage);
    }
    static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Drags a band's handle on the curve view with the mouse, then waits for
    // the view's report (it reports drags on its 150 ms tick).
    void DragOnCurve(const CFilter* band, QPoint by)
    {
        QWidget* view = dlg->DrawCurve();
        const CPoint c = band->GetHandleRect().CenterPoint();
        const QPoint from(c.x, c.y);
        Mouse(view, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        Mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(view, QEvent::MouseMove, from + by / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(view, QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
        CLinkPump::RunUntil([] { return false; }, 2 * CDrawCurve::kCurveNotifyMs + 100);
    }
    // The main window as a picture, saved under the build's test output.
    void SaveWindow(const QString& name)
    {
        const QImage img = dlg->grab().toImage();
        EXPECT_TRUE(img.save(TestOutDir().filePath(name + QStringLiteral(".png"))));
    }

    // The application's link objects and the window over them.
    std::unique_ptr<CTestLinks> m_links;
    std::unique_ptr<CAppObjects> m_app;
    CAudioData* model = nullptr;
    CCommand* cmd = nullptr;
    CClientSocket* sock = nullptr;
    CFakeUnitTcp tcp;
    std::unique_ptr<CLumbraDlg> dlg;
    // Every prompt's text, and how prompts and OK/Cancel questions are answered.
    std::vector<QString> prompts;
    int answer = CPrompt::IdYes;
    bool confirm = true;

private:
    CPrompt::Responder m_oldPrompt;
    COkCancelDlg::Responder m_oldOkCancel;
};
