// The input pages through the real main window, online with the fake unit:
// one edit per page reaches the unit as its exact frame, and each page is
// rendered to an image for a reviewer.
#include <QApplication>
#include <gtest/gtest.h>

#include "controls/bitmapslider.h"
#include "pages/input/micadlg.h"
#include "pages/input/micbdlg.h"
#include "platform/messages.h"
#include "support/onlinewindow.h"

namespace {
class InputPagesE2eTest : public COnlineWindowTest
{
protected:
    // Moves a slider of the shown page as a drag that ends there.
    static void Slide(CPageDlg* page, CBitmapSlider* s, int pos)
    {
        s->SetPos(pos);
        SendMessage(page, WM_SLIDER_MOVED, WPARAM(s->GetDlgCtrlID()), pos);
    }
    template <class T>
    T* Page(int n)
    {
        return dynamic_cast<T*>(dlg->Page(n));
    }
};
} // namespace

TEST_F(InputPagesE2eTest, MicPagesSendTheirOwnModule)
{
    // page, link, module the band-3 gain frame is sent for (while linked
    // only MIC 1's words reach the unit)
    struct Case {
        int page, link, module;
    } cases[] = {
        {kPageMic1, 0, 3}, {kPageMic2, 0, 4}, {kPageMic1, 1, 3}, {kPageMic2, 1, 3},
    };
    for (const Case& c : cases) {
        model->GetMICData(0)->SetLink(std::int16_t(c.link));
        ASSERT_TRUE(Settle());
        ShowPage(c.page);
        auto* page = Page<CMicPageDlg>(c.page);
        ASSERT_NE(page, nullptr);
        const std::size_t mark = Mark();
        Slide(page, page->Editor()->m_sldGain[3], 30 + c.link); // gain index 150 or 149
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Since(mark), std::vector<Bytes>{Frame9(c.module, 15 + 5 * 3 + 2, 150 - c.link)}) << c.page;
        if (c.link == 0)
            SaveWindow(c.page == kPageMic1 ? QStringLiteral("page_mic1") : QStringLiteral("page_mic2"));
    }
}
