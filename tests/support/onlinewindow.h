#pragma once
// The real main window, online with the fake unit over TCP loopback, for
// tests that edit through the pages and check the frames the unit receives.
// Header only: the support library itself does not link the shell.
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "link/clientsocket.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "model/audiodata.h"
#include "model/deviceparamimage.h"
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
#include "support/linkpump.h"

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
            return int(CPrompt::IdOk);
        });
        m_oldOkCancel = COkCancelDlg::SetResponder([](COkCancelDlg& d) { d.OkButton()->click(); });
        model = std::make_unique<CAudioData>();
        cmd = std::make_unique<CCommand>();
        sock = std::make_unique<CClientSocket>();
        sock->SetCommand(cmd.get());
        tcp.m_unit.FillPlausible();
        theApp.m_pAudioData = model.get();
        theApp.m_pCommand = cmd.get();
        theApp.m_pClientSocket = sock.get();
        theApp.m_pUsbHid = nullptr;
        dlg = std::make_unique<CLumbraDlg>();
        dlg->KillTimer(IDT_CREATE_PAGES);
        dlg->CreateRemainingPages();
        dlg->KillTimer(IDT_CONNECT_PROMPT);
        dlg->SetPortEnumerator([](QList<SerialPortInfo>& ports, bool) { ports.clear(); });
        dlg->show();

        const quint16 port = tcp.Listen();
        ASSERT_NE(port, 0);
        gDevicePort = port;
        sock->Connect(QString::fromStdString(gDeviceIP), port);
        ASSERT_TRUE(CLinkPump::RunUntil([this] { return sock->IsConnected(); }));
        gDeviceAnswered = 1;
        dlg->OnConnected(1001);
        ASSERT_TRUE(Settle(20000));
        ASSERT_EQ(dlg->SwitchChDlg()->StatusLabel()->text(), "OnLine");
        prompts.clear();
    }
    void TearDown() override
    {
        dlg.reset();
        theApp.m_pAudioData = nullptr;
        theApp.m_pCommand = nullptr;
        theApp.m_pClientSocket = nullptr;
        CPrompt::SetResponder(m_oldPrompt);
        COkCancelDlg::SetResponder(m_oldOkCancel);
        gDeviceParamImage.Clear();
        ResetLinkState();
    }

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
    // The main window as a picture, saved under the build's test output.
    void SaveWindow(const QString& name)
    {
        const QImage img = dlg->grab().toImage();
        QString out = qEnvironmentVariable("LUMBRA_TEST_OUT");
        if (out.isEmpty())
            out = QDir::tempPath();
        QDir().mkpath(out);
        EXPECT_TRUE(img.save(QDir(out).filePath(name + QStringLiteral(".png"))));
    }

    std::unique_ptr<CAudioData> model;
    std::unique_ptr<CCommand> cmd;
    std::unique_ptr<CClientSocket> sock;
    CFakeUnitTcp tcp;
    std::unique_ptr<CLumbraDlg> dlg;
    std::vector<QString> prompts;

private:
    CPrompt::Responder m_oldPrompt;
    COkCancelDlg::Responder m_oldOkCancel;
};
