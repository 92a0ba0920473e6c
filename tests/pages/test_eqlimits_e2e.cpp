// The sound-enhance limits the unit holds are the only limits, through the
// real main window against the fake unit: whether a PC mode file with other
// limits was uploaded or not, a gain edited on the Sound enhance page, on the
// Aux page (slider or field) or by a curve drag reaches the unit inside the
// unit's limits (the maximum word wins where the two cross), the edited page
// shows what a fresh refresh shows, and the Sound enhance page shows the
// unit's limits. A slider drag ends where it moved, and a file's gain goes
// up held by the unit's limits.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "controls/numedit.h"
#include "model/audiosoundenhancedata.h"
#include "model/bytewriter.h"
#include "pages/hidden/hideonedlg.h"
#include "pages/output/soundenhancedlg.h"
#include "pageinput.h"
#include "pageshown.h"
#include "shell/systemsettingdlg.h"
#include "shell/volumedlg.h"
#include "support/onlinewindow.h"

namespace {
constexpr int kModule = 21;
constexpr int kBassGainWord = 3; // music EQ band 0's gain word

enum class EWhere { Current, AuxSlider, AuxField, DragUp, DragDown };

struct SLimitCase
{
    const char* name;
    int unitMax, unitMin;   // the unit's limits of row 0 (music bass)
    bool bUpload;           // a mode file with limits +10 / −18 dB went up first
    EWhere where;
    const char* typed;      // Current or the Aux field: the text typed
    int slider;             // the Aux slider: its position (180 − gain)
    int sent;               // the gain word the unit gets
    const char* shown;      // the edited gain field right after the edit
    const char* shownMax;   // the Sound enhance page's limit fields
    const char* shownMin;
};

void PrintTo(const SLimitCase& c, std::ostream* os)
{
    *os << c.name;
}

const SLimitCase kCases[] = {
    {"Aux slider after an upload", 150, 90, true, EWhere::AuxSlider, "", 120, 90, "-6.0dB", "6.0", "-6.0"},
    {"Aux field after an upload", 150, 90, true, EWhere::AuxField, "10.0", 0, 150, "6.0dB", "6.0", "-6.0"},
    {"Current after an upload", 150, 90, true, EWhere::Current, "-10.0", 0, 90, "-6.0", "6.0", "-6.0"},
    {"curve drag after an upload", 150, 90, true, EWhere::DragUp, "", 0, 150, "6.0dB", "6.0", "-6.0"},
    {"curve drag down", 150, 90, false, EWhere::DragDown, "", 0, 90, "-6.0dB", "6.0", "-6.0"},
    {"Current, a maximum below 0 dB", 100, 60, false, EWhere::Current, "0.0", 0, 100, "-4.0", "--", "-12.0"},
    {"Current, a minimum above 0 dB", 180, 130, false, EWhere::Current, "0.0", 0, 130, "2.0", "12.0", "--"},
    {"Aux slider, a minimum above 0 dB", 180, 130, false, EWhere::AuxSlider, "", 60, 130, "2.0dB", "12.0", "--"},
    // A maximum below the Current field's range: the field shows "--", as a refresh does.
    {"Current, a maximum below its field", 40, 30, false, EWhere::Current, "12.0", 0, 40, "--", "--", "--"},
    {"Aux slider, a maximum below -12 dB", 40, 30, false, EWhere::AuxSlider, "", 0, 40, "-16.0dB", "--", "--"},
    // Crossed words (the maximum below the minimum): the maximum wins.
    {"Current, crossed limits", 110, 140, false, EWhere::Current, "-12.0", 0, 110, "-2.0", "--", "--"},
    {"Aux field, crossed limits", 110, 140, false, EWhere::AuxField, "-12.0", 0, 110, "-2.0dB", "--", "--"},
    {"curve drag down, crossed limits", 110, 140, false, EWhere::DragDown, "", 0, 110, "-2.0dB", "--", "--"},
};

// The unit's limits of row 0 are +6 / −6 dB unless a case says otherwise.
class EqLimitsE2eTest : public COnlineWindowTest
{
protected:
    void FillUnit(CFakeUnit& unit) override
    {
        unit.FillPlausible();
        std::uint16_t* rec = unit.m_image.Record(kModule);
        rec[CAudioSoundEnhanceData::kFirstLimitWord] = std::uint16_t(m_nUnitMax);
        rec[CAudioSoundEnhanceData::kFirstLimitWord + 1] = std::uint16_t(m_nUnitMin);
    }
    // A PC mode file made with other limits, uploaded from the system
    // settings page.
    void UploadFileWithOtherLimits()
    {
        ASSERT_TRUE(m_tmp.isValid());
        const QString folder = m_tmp.path() + "/Mode";
        ASSERT_TRUE(QDir().mkpath(folder));
        CByteWriter w;
        {
            CAudioData other; // (its start values land in the image; the upload overwrites them)
            other.m_dataSoundEnhance.SetMusicBassMaxGain(170);
            other.m_dataSoundEnhance.SetMusicBassMaxDecay(30);
            other.m_dataSoundEnhance.GetMusicFilter(0)->SetGainIndex(120); // 0 dB
            other.Serialize(w);
        }
        QFile f(folder + "/other.q9dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char*>(w.Data().data()), qint64(w.Size())), qint64(w.Size()));
        f.close();
        CSystemSettingDlg& page = dlg->VolumeDlg()->m_systemSettingDlg;
        page.SetModeFolder(folder);
        page.ListModeFiles();
        page.OnFileListClick(0);
        page.UploadModeFile();
        ASSERT_TRUE(Settle(15000));
        // The busy popup holds the pages until it hides itself: hidden now.
        SendMessage(dlg.get(), WM_HIDE_CONNECT_INFO, 0, 0);
        ASSERT_TRUE(dlg->IsContentEnabled());
    }
    CHideOneDlg* ShowAux()
    {
        gAuxEnabled = 1;
        dlg->SwitchChDlg()->OnAuxButton();
        return dynamic_cast<CHideOneDlg*>(dlg->Page(kPageAux));
    }
    CSoundEnhanceDlg* ShowSoundEnhance()
    {
        ShowPage(kPageSoundEnhance);
        return dynamic_cast<CSoundEnhanceDlg*>(dlg->Page(kPageSoundEnhance));
    }

    int m_nUnitMax = 150;
    int m_nUnitMin = 90;
    QTemporaryDir m_tmp;
};

class EqLimitsCaseE2eTest : public EqLimitsE2eTest, public testing::WithParamInterface<SLimitCase>
{
protected:
    EqLimitsCaseE2eTest()
    {
        m_nUnitMax = GetParam().unitMax;
        m_nUnitMin = GetParam().unitMin;
    }
};
} // namespace

TEST_P(EqLimitsCaseE2eTest, GainsReachTheUnitInsideItsOwnLimits)
{
    const SLimitCase& c = GetParam();
    if (c.bUpload)
        UploadFileWithOtherLimits();
    ASSERT_TRUE(Settle());
    const std::size_t mark = Mark();
    CFilter* band = model->m_dataSoundEnhance.GetMusicFilter(0);
    // The page edited and the band's gain field on it.
    CSoundEnhanceDlg* se = c.where == EWhere::Current ? ShowSoundEnhance() : nullptr;
    CHideOneDlg* aux = se ? nullptr : ShowAux();
    CPageDlg* page = se ? static_cast<CPageDlg*>(se) : aux;
    CNumEdit* field = se ? se->m_editCell[0][1] : aux->MusicEditor()->m_editGain[0];
    switch (c.where) {
    case EWhere::Current:
    case EWhere::AuxField: TypeInto(field, QString::fromLatin1(c.typed)); break;
    case EWhere::AuxSlider: SlideTo(aux, aux->MusicEditor()->m_sldGain[0], c.slider); break;
    case EWhere::DragUp:
    case EWhere::DragDown:
        // Towards +11 dB or −18 dB, inside the view all the way.
        DragOnCurve(band, QPoint(0, c.where == EWhere::DragUp ? -75 : 120));
        break;
    }
    ASSERT_TRUE(Settle());
    std::vector<Bytes> gainFrames;
    for (const Bytes& f : Since(mark)) {
        EXPECT_EQ(f[4], kModule) << "only the sound-enhance module";
        if (f[5] == kBassGainWord)
            gainFrames.push_back(f);
    }
    EXPECT_EQ(gainFrames, std::vector<Bytes>{Frame9(kModule, kBassGainWord, c.sent)});
    EXPECT_EQ(band->GetGainIndex(), c.sent);

    // The edited page shows what was sent, as a fresh refresh shows it.
    EXPECT_EQ(field->text().toStdString(), c.shown);
    if (std::string(c.shown) == "--")
        SaveWindow(QStringLiteral("page_soundenhance_gain_held_past_its_field"));
    const auto shown = ShownValues(page);
    page->UpdateControls(0);
    EXPECT_EQ(ShownChanges(shown, ShownValues(page)), "");

    se = ShowSoundEnhance();
    EXPECT_EQ(se->m_editCell[0][0]->text(), QString::fromLatin1(c.shownMax));
    EXPECT_EQ(se->m_editCell[0][2]->text(), QString::fromLatin1(c.shownMin));
    if (std::string(c.shownMax) == "--")
        SaveWindow(QStringLiteral("page_soundenhance_limit_past_its_field"));
    EXPECT_EQ(model->m_dataSoundEnhance.GetMusicBassMaxGain(), c.unitMax);
    EXPECT_EQ(model->m_dataSoundEnhance.GetMusicBassMaxDecay(), c.unitMin);
}

INSTANTIATE_TEST_SUITE_P(Cases, EqLimitsCaseE2eTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SLimitCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// A limit edited on the Sound enhance page is the unit's from then on: a
// later mode-file upload keeps it.
TEST_F(EqLimitsE2eTest, ALimitEditedOnThePcOutlivesAnUpload)
{
    ASSERT_TRUE(Settle());
    TypeInto(ShowSoundEnhance()->m_editCell[0][0], QStringLiteral("3.0"));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(tcp.m_unit.m_image.GetWord(kModule, CAudioSoundEnhanceData::kFirstLimitWord), 135);
    UploadFileWithOtherLimits();
    EXPECT_EQ(ShowSoundEnhance()->m_editCell[0][0]->text(), QStringLiteral("3.0"));
}

// A mouse drag of an Aux gain slider where the unit's words cross (Max Gain
// −2 dB below Max Decay +4 dB): what the slider shows while it moves is what
// it keeps on release, and no gain above the maximum word reaches the unit,
// up or down.
class EqLimitsCrossedE2eTest : public EqLimitsE2eTest
{
protected:
    EqLimitsCrossedE2eTest()
    {
        m_nUnitMax = 110;
        m_nUnitMin = 140;
    }
    void SliderMouse(CBitmapSlider* s, QEvent::Type type, int along, Qt::MouseButtons held)
    {
        Mouse(s, type, QPoint(s->width() / 2, along), Qt::LeftButton, held);
    }
};

TEST_F(EqLimitsCrossedE2eTest, AnAuxSliderDragEndsWhereItMoved)
{
    ASSERT_TRUE(Settle());
    CHideOneDlg* aux = ShowAux();
    CBitmapSlider* slider = aux->MusicEditor()->m_sldGain[0];
    CNumEdit* field = aux->MusicEditor()->m_editGain[0];
    ASSERT_TRUE(slider->isVisible());
    for (const int target : {30, 150}) { // towards +6 dB, then −18 dB (the position is 180 − gain)
        SCOPED_TRACE(testing::Message() << "dragged towards " << target);
        const std::size_t mark = Mark();
        SliderMouse(slider, QEvent::MouseButtonPress, slider->PositionToPixel(slider->GetPos()), Qt::LeftButton);
        SliderMouse(slider, QEvent::MouseMove, slider->PositionToPixel(target), Qt::LeftButton);
        slider->OnTimer(CBitmapSlider::IDT_SLIDER_REPEAT); // the drag's tick reports the move
        QCoreApplication::processEvents();
        const int moved = slider->GetPos();
        const std::string shownMoved = field->text().toStdString();
        SliderMouse(slider, QEvent::MouseButtonRelease, slider->PositionToPixel(target), Qt::NoButton);
        ASSERT_TRUE(Settle());

        EXPECT_EQ(slider->GetPos(), moved) << "the release keeps what the move showed";
        EXPECT_EQ(field->text().toStdString(), shownMoved);
        EXPECT_EQ(slider->GetPos(), 180 - 110);
        EXPECT_EQ(field->text().toStdString(), "-2.0dB");
        EXPECT_EQ(model->m_dataSoundEnhance.GetMusicFilter(0)->GetGainIndex(), 110);
        for (const Bytes& f : Since(mark)) {
            if (f[4] == kModule && f[5] == kBassGainWord) {
                EXPECT_LE(f[6] | f[7] << 8, 110) << "a gain above the unit's maximum word was sent";
            }
        }
        EXPECT_EQ(tcp.m_unit.m_image.GetWord(kModule, kBassGainWord), 110);
    }
}

// A mode file's bass gain (0 dB) above the unit's crossed words goes up held
// at Max Gain: the unit gets −2 dB, and the Sound enhance page shows it.
TEST_F(EqLimitsCrossedE2eTest, AnUploadedFilesGainIsHeldByTheUnitsLimits)
{
    ASSERT_TRUE(Settle());
    UploadFileWithOtherLimits();
    EXPECT_EQ(tcp.m_unit.m_image.GetWord(kModule, kBassGainWord), 110);
    EXPECT_EQ(model->m_dataSoundEnhance.GetMusicFilter(0)->GetGainIndex(), 110);
    EXPECT_EQ(ShowSoundEnhance()->m_editCell[0][1]->text(), QStringLiteral("-2.0"));
}
