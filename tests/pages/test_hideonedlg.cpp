// The Aux page: gain edits held at −12 dB or more and inside the band's
// limits, the curve view following the EQ edited, drag reports of both EQs
// (module codes 21 and 31), the two switches deciding from the stored value,
// and a refresh that shows stored values as they are.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/audiosystemdata.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"
#include "model/framebuilder.h"
#include "pageinput.h"
#include "pagemodelfixture.h"
#include "pages/hidden/hideonedlg.h"
#include "pages/pageglobals.h"
#include "pages/pagetable.h"
#include "pages/uitext.h"
#include "platform/messages.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
using SE = CAudioSoundEnhanceData;

class HideOneDlgTest : public CPageModelTest
{
protected:
    void SetUp() override
    {
        CPageModelTest::SetUp();
        ResetSystemGlobals();
        gDrawCurve = &curve;
        page = std::make_unique<CHideOneDlg>();
        page->show();
        gCurEqPage = kEqSoundEnhanceMusic; // as the page bar shows the page
        page->UpdateControls(0);
    }
    void TearDown() override
    {
        page.reset();
        gDrawCurve = nullptr;
        CPageModelTest::TearDown();
    }
    CHideOneEqEditor* Eq(int part) { return part == 0 ? page->MusicEditor() : page->MicEditor(); }
    CFilter* Band(int part, int b)
    {
        return part == 0 ? model->m_dataSoundEnhance.GetMusicFilter(b) : model->m_dataSoundEnhance.GetMicFilter(b);
    }
    void Command(int id) { SendMessage(page.get(), WM_COMMAND, MAKEWPARAM(unsigned(id), 0), 0); }
    void Slide(CBitmapSlider* s, int pos) { SlideTo(page.get(), s, pos); }
    // Every frame the model would send now, in scan order.
    std::vector<Bytes> Drain()
    {
        std::vector<Bytes> out;
        for (CFrame f = model->NextDirtyFrame(); !f.IsEmpty(); f = model->NextDirtyFrame())
            out.push_back(f.GetBytes());
        return out;
    }
    static Bytes Frame9(int module, int sub, int value)
    {
        return CFrameBuilder().BuildFrame9(0xB7, std::uint8_t(module), std::uint8_t(sub), std::uint16_t(value)).GetBytes();
    }

    CDrawCurve curve;
    std::unique_ptr<CHideOneDlg> page;
};
} // namespace

TEST_F(HideOneDlgTest, GainEditsKeepMinus12dBAndTheBandsLimits)
{
    struct Case {
        int part, band;
        bool slider;
        int upper, lower;
        int input; // gain index through the spin, or slider position
        int stored;
    } cases[] = {
        {0, 0, false, 150, 60, 40, 60},   // below −12 dB
        {0, 2, false, 150, 40, 50, 60},   // −12 dB holds below a lower limit too
        {0, 2, true, 150, 40, 150, 60},
        {0, 0, false, 150, 60, 170, 150}, // above the upper limit
        {0, 1, true, 120, 60, 150, 60},   // slider at gain 30: back to 120
        {0, 1, true, 120, 80, 150, 80},   // and further to 180 − D
        {1, 2, false, 70, 100, 100, 70},  // crossed limits: the upper one wins
        {1, 2, false, 70, 100, 65, 70},   // also below both: never above the upper one
        {1, 0, true, 130, 90, 85, 95},    // inside: as moved
        {1, 1, false, -5, 60, 120, 0},    // a limit from the unit below every index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " band " << c.band << " input " << c.input);
        const int row = 3 * c.part + c.band;
        model->m_dataSoundEnhance.SetWord(SE::MaxGainSlot(row), std::int16_t(c.upper));
        model->m_dataSoundEnhance.SetWord(SE::MaxDecaySlot(row), std::int16_t(c.lower));
        CHideOneEqEditor& e = *Eq(c.part);
        if (c.slider) {
            Slide(e.m_sldGain[c.band], c.input);
        } else {
            e.m_spinGain[c.band]->SetPos32(c.input);
            Command(e.m_spinGain[c.band]->GetDlgCtrlID());
        }
        EXPECT_EQ(Band(c.part, c.band)->GetGainIndex(), c.stored);
        EXPECT_EQ(e.m_spinGain[c.band]->GetPos32(), c.stored);
        EXPECT_EQ(e.m_sldGain[c.band]->GetPos(), 180 - c.stored);
        EXPECT_EQ(gDeviceParamImage.GetWord(21, 1 + 15 * c.part + 5 * c.band + 2), c.stored);
    }
}

TEST_F(HideOneDlgTest, TheCurveViewFollowsTheEqEditedAndBothEqsTakeTheirDrags)
{
    EXPECT_EQ(curve.GetPageID(), kEqSoundEnhanceMusic);
    EXPECT_EQ(curve.GetIndexRoute(), 21);
    struct Case {
        int part;
        int eqPageBefore, eqPageAfter, route;
    } cases[] = {
        {1, kEqSoundEnhanceMusic, kEqSoundEnhanceMic, 31},
        {1, kEqSoundEnhanceMic, kEqSoundEnhanceMic, 31},
        {0, kEqSoundEnhanceMic, kEqSoundEnhanceMusic, 21},
        {1, kEqMainOut, kEqMainOut, 21}, // another page's id: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        gCurEqPage = c.eqPageBefore;
        Command(Eq(c.part)->m_spinFreq[1]->GetDlgCtrlID());
        EXPECT_EQ(gCurEqPage, c.eqPageAfter);
        EXPECT_EQ(curve.GetIndexRoute(), c.route);
    }

    // Drag reports through the table: 21 the music EQ, 31 the microphone EQ.
    CPageTable table;
    table.SetPage(kPageAux, page.get());
    Band(1, 2)->SetGainIndex(100);
    Band(1, 2)->SetFreqIndex(300);
    table.DispatchCurveDrag(31, 2, false);
    EXPECT_EQ(Eq(1)->m_spinGain[2]->GetPos32(), 100);
    EXPECT_EQ(Eq(1)->m_sldGain[2]->GetPos(), 80);
    EXPECT_EQ(Eq(1)->m_spinFreq[2]->GetPos32(), 300);
    EXPECT_EQ(Eq(0)->m_spinGain[2]->GetPos32(), 120); // the music column stays
    EXPECT_EQ(Eq(1)->m_btnBand[2]->GetTextColor(), RGB(255, 0, 0));
    Band(0, 1)->SetType(kFilterLowShelf);
    Band(0, 1)->SetSlopeIndex(9);
    page->UpdateControls(0);
    table.DispatchCurveDrag(21, 1, true);
    EXPECT_EQ(Eq(0)->m_spinQ[1]->GetPos32(), 9);
    Band(1, 0)->SetGainIndex(170);
    for (const int b : {3, 10})
        table.DispatchCurveDrag(31, b, false);
    EXPECT_EQ(Eq(1)->m_spinGain[0]->GetPos32(), 120);

    // A refresh on screen (a PC upload ends) while the MIC EQ is the one in
    // use keeps the view on it: page id and instance agree, so its drags
    // are reported as the MIC EQ's.
    gCurEqPage = kEqSoundEnhanceMusic;
    Command(Eq(1)->m_spinFreq[0]->GetDlgCtrlID());
    ASSERT_EQ(gCurEqPage, kEqSoundEnhanceMic);
    page->UpdateControls(0);
    EXPECT_EQ(gCurEqPage, kEqSoundEnhanceMic);
    EXPECT_EQ(curve.GetPageID(), kEqSoundEnhanceMic);
    EXPECT_EQ(curve.GetIndexRoute(), 31);

    // A refresh off screen (a PC upload ends while another page shows)
    // updates the controls and leaves the curve view where it is.
    page->hide();
    curve.SetPageID(kEqMusic);
    curve.SetMusicChannel(0);
    page->UpdateControls(0);
    EXPECT_EQ(Eq(1)->m_spinGain[0]->GetPos32(), 170);
    EXPECT_EQ(curve.GetPageID(), kEqMusic);
    EXPECT_EQ(curve.GetIndexRoute(), 0);
}

TEST_F(HideOneDlgTest, LeftRightSwitchDecidesFromTheStoredValue)
{
    struct Case {
        int stored, scene;
        int after;
        bool copies;
    } cases[] = {{1, 0, 0, false}, {0, 0, 1, true}, {2, 1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LRLink " << c.stored << " scene " << c.scene);
        model->m_dataSystem.SetLRLink(std::int16_t(c.stored));
        gSceneMode = c.scene;
        const int left = c.scene, right = c.scene + 2;
        model->GetMusicData(0)->GetFilter(0)->SetGainIndex(150);
        model->GetMusicData(1)->GetFilter(0)->SetGainIndex(120);
        model->GetMainOutData(left)->GetFilter(0)->SetGainIndex(140);
        model->GetMainOutData(right)->GetFilter(0)->SetGainIndex(120);
        model->GetAroundData(left)->GetFilter(1)->SetGainIndex(130);
        model->GetAroundData(right)->GetFilter(1)->SetGainIndex(120);
        model->SetAllDirty(false);
        page->LeftRightSwitch()->click();
        EXPECT_EQ(model->m_dataSystem.GetLRLink(), c.after);
        EXPECT_EQ(gLRLink, c.after);
        EXPECT_EQ(page->LeftRightSwitch()->GetCheck(), c.after == 0 ? 1 : 0);
        EXPECT_EQ(page->LeftRightState()->text(), c.after == 0 ? "On" : "Off");
        EXPECT_EQ(model->GetMusicData(1)->GetFilter(0)->GetGainIndex(), c.copies ? 150 : 120);
        EXPECT_EQ(model->GetMainOutData(right)->GetFilter(0)->GetGainIndex(), c.copies ? 140 : 120);
        EXPECT_EQ(model->GetAroundData(right)->GetFilter(1)->GetGainIndex(), c.copies ? 130 : 120);
        // Only the link words and LRLink reach the unit; the copies do not.
        std::vector<Bytes> expect;
        if (c.copies)
            expect = {Frame9(0, 8, 1), Frame9(0, 89, 1), Frame9(0, 90, 1)};
        expect.push_back(Frame9(0x1E, image::SubLRLink, c.after));
        EXPECT_EQ(Drain(), expect);
        EXPECT_EQ(gMusicLink == 1 && gMainOutLink == 1 && gAroundLink == 1, c.copies);
        gMusicLink = gMainOutLink = gAroundLink = 0;
    }
}

TEST_F(HideOneDlgTest, ModeAloneSwitchDecidesFromTheStoredValue)
{
    struct Case {
        int stored, after;
    } cases[] = {{1, 0}, {0, 1}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        model->m_dataVolSetting.SetModeAloneVolume(std::int16_t(c.stored));
        page->UpdateControls(0);
        EXPECT_EQ(page->ModeVolumeState()->text(), c.stored != 0 ? "On" : "Off");
        model->SetAllDirty(false);
        page->ModeVolumeSwitch()->click();
        EXPECT_EQ(model->m_dataVolSetting.GetModeAloneVolume(), c.after);
        EXPECT_EQ(page->ModeVolumeSwitch()->GetCheck(), c.after);
        EXPECT_EQ(page->ModeVolumeState()->text(), c.after ? "On" : "Off");
        EXPECT_EQ(Drain(), std::vector<Bytes>{Frame9(25, 9, c.after)});
    }
}

TEST_F(HideOneDlgTest, RefreshShowsStoredValuesAsTheyAre)
{
    CAudioMusicData* music = model->GetMusicData(0);
    Band(0, 2)->SetGainIndex(30);   // below −12 dB and the limits: shown as stored
    music->SetToMainOutHPFFreq(400); // outside the frequency axis
    music->SetToMainOutHPFType(13);
    model->m_dataVolSetting.SetInitMicVolume(90);
    model->m_dataSystem.SetLRLink(2);
    model->SetAllDirty(false);
    page->UpdateControls(0);
    EXPECT_EQ(Eq(0)->m_spinGain[2]->GetPos32(), 30);
    EXPECT_EQ(Eq(0)->m_sldGain[2]->GetPos(), 150);
    EXPECT_EQ(page->HpfRow()->m_lblValue->text(), "--");
    EXPECT_EQ(page->HpfRow()->m_sldValue->GetPos(), 360);
    EXPECT_EQ(page->HpfTypeButton()->text(), "--");
    EXPECT_EQ(page->Rows()[1]->m_lblValue->text(), "--");
    EXPECT_EQ(page->Rows()[1]->m_sldValue->GetPos(), 84);
    EXPECT_EQ(page->LeftRightState()->text(), "Off");
    EXPECT_TRUE(Drain().empty()); // a refresh sends nothing

    // The sliders' ends.
    Slide(page->HpfRow()->m_sldValue, 360);
    EXPECT_EQ(page->HpfRow()->m_lblValue->text(), "20200.0Hz");
    Slide(page->Rows()[2]->m_sldValue, 84);
    EXPECT_EQ(page->Rows()[2]->m_lblValue->text(), "84");
    EXPECT_EQ(Drain(), (std::vector<Bytes>{Frame9(0, 92, 360), Frame9(25, 8, 84)}));
}
