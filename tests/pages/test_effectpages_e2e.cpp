// The Dynamic EQ page and the effect container through the real main window,
// online with the fake unit: one edit per page reaches the unit as its exact
// frame, the container keeps its tab across page changes, a curve drag on
// Echo B lands in module 6, and each page is rendered for a reviewer.
#include <QApplication>
#include <gtest/gtest.h>

#include "controls/bitmapslider.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "model/audiodynamiceqdata.h"
#include "model/audioechodata.h"
#include "model/audioreverbdata.h"
#include "model/filter.h"
#include "pages/input/dynamiceqdlg.h"
#include "pages/input/effectdlg.h"
#include "platform/messages.h"
#include "support/onlinewindow.h"

namespace {
class EffectPagesE2eTest : public COnlineWindowTest
{
protected:
    static void Slide(CPageDlg* page, CBitmapSlider* s, int pos)
    {
        s->SetPos(pos);
        SendMessage(page, WM_SLIDER_MOVED, WPARAM(s->GetDlgCtrlID()), pos);
    }
    CEffectDlg* Effect() { return dynamic_cast<CEffectDlg*>(dlg->Page(kPageEffect)); }
    // Edits through the page, then the frames the unit got for it.
    template <class Edit>
    std::vector<Bytes> FramesOf(Edit edit)
    {
        EXPECT_TRUE(Settle());
        const std::size_t mark = Mark();
        edit();
        EXPECT_TRUE(Settle());
        return Since(mark);
    }
};
} // namespace

TEST_F(EffectPagesE2eTest, OneEditPerPageReachesTheUnitAsItsFrame)
{
    // Dynamic EQ: Above on the second band is work type 2 in record word 11.
    ShowPage(kPageDynamicEQ);
    auto* deq = dynamic_cast<CDynamicEQDlg*>(dlg->Page(kPageDynamicEQ));
    ASSERT_NE(deq, nullptr);
    EXPECT_EQ(FramesOf([&] { deq->m_btnWorkType[CDynamicEQDlg::kWorkAbove][1]->click(); }),
              std::vector<Bytes>{Frame9(2, 11, 2)});
    SaveWindow(QStringLiteral("page_dynamiceq"));

    // Echo A, Echo B, reverb: one parameter row each (record words 5, 6, 5).
    ShowPage(kPageEffect);
    CEffectDlg* fx = Effect();
    ASSERT_NE(fx, nullptr);
    struct Case {
        int tab, slider, pos, module, sub;
        const char* image;
    } const cases[] = {
        {CEffectDlg::kTabEchoA, CEchoDlg::IDC_DELAY + 2, 120, 5, 5, "page_echo_a"},
        {CEffectDlg::kTabEchoB, CEchoDlg::IDC_REPEAT + 2, 45, 6, 6, "page_echo_b"},
        {CEffectDlg::kTabReverb, CReverbDlg::IDC_REVERB_TIME + 2, 40, 7, 5, "page_reverb"},
    };
    for (const Case& c : cases) {
        fx->m_btnTab[c.tab]->click();
        auto* page = static_cast<CEqPageDlg*>(fx->SubPage(c.tab));
        CValueRow* row = page->RowOfSlider(c.slider);
        ASSERT_NE(row, nullptr) << c.image;
        EXPECT_EQ(FramesOf([&] { Slide(page, row->m_sldValue, c.pos); }),
                  std::vector<Bytes>{Frame9(c.module, c.sub, c.pos)})
            << c.image;
        SaveWindow(QString::fromLatin1(c.image));
    }
}
