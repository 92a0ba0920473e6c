// Numeric fields through the real main window, online with the fake unit:
// a field left with no number in it (cleared by mistake, a stray letter or
// sign) sends nothing to the unit and shows again what the model holds,
// however the user leaves it.
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>

#include "controls/numedit.h"
#include "model/audiosoundenhancedata.h"
#include "model/datadefine.h"
#include "pageinput.h"
#include "pages/bandeditor.h"
#include "pages/input/musicdlg.h"
#include "pages/output/mainoutdlg.h"
#include "pages/output/soundenhancedlg.h"
#include "support/onlinewindow.h"

namespace {
class NumFieldsE2eTest : public COnlineWindowTest
{
protected:
    template <class T> T* Page(int n) { return dynamic_cast<T*>(dlg->Page(n)); }

    bool Activate()
    {
        dlg->activateWindow();
        CLinkPump::RunUntil([this] { return dlg->isActiveWindow(); }, 2000);
        return dlg->isActiveWindow();
    }

    enum class ELeave { Click, Enter, Tab };
    // Leaves the field as a user does: a click into another field of the
    // page, Enter (the page takes the focus) or Tab (the next field).
    static void Leave(CNumEdit* edit, ELeave how)
    {
        if (how == ELeave::Click) {
            for (CNumEdit* other : edit->parentWidget()->findChildren<CNumEdit*>()) {
                if (other != edit && other->isVisible()) {
                    other->setFocus(Qt::MouseFocusReason); // what a click into it does
                    return;
                }
            }
            return;
        }
        QKeyEvent key(QEvent::KeyPress, how == ELeave::Enter ? Qt::Key_Return : Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(edit, &key);
    }
};

QString GainText(int g)
{
    return QString::number(g * 0.2 - 24.0, 'f', 1) + QStringLiteral("dB");
}
} // namespace

TEST_F(NumFieldsE2eTest, AFieldLeftWithoutANumberSendsNothing)
{
    ASSERT_TRUE(Activate());
    constexpr int kColumn = 2;
    struct Field {
        const char* name;
        int page;
        std::function<CNumEdit*()> edit;
        std::function<QString()> model; // the field's text drawn from the model
        const char* number;             // a number that does reach the unit
    };
    auto mainOut = [this] { return Page<CMainOutDlg>(kPageMainOut)->Editor(); };
    auto musicVolume = [this]() -> CMusicDlg::SVolumeRow* {
        for (CMusicDlg::SVolumeRow& row : Page<CMusicDlg>(kPageMusic)->m_volume)
            if (row.m_editVolume->isVisible())
                return &row;
        return nullptr;
    };
    // Values away from every field's zero and its table's first entry, held
    // by the unit too; the first input's volume row shows.
    CFilter* band = model->GetMainOutData(gMainOutChannel)->GetFilter(kColumn);
    band->SetType(kFilterPeak);
    band->SetGainIndex(100);
    band->SetFreqIndex(150);
    band->SetQIndex(30);
    model->GetMusicData(0)->SetInputSelect(1);
    model->GetMusicData(0)->SetWord(Page<CMusicDlg>(kPageMusic)->m_volume[0].nSlot, 30);
    model->m_dataSoundEnhance.GetMusicFilter(0)->SetGainIndex(100);
    model->StoreToImage(tcp.m_unit.m_image);
    model->SetAllDirty(false);
    ASSERT_TRUE(Settle());
    const Field fields[] = {
        {"band gain", kPageMainOut, [&] { return mainOut()->m_editGain[kColumn]; },
         [&] { return GainText(band->GetGainIndex()); }, "3dB"},
        {"band frequency", kPageMainOut, [&] { return mainOut()->m_editFreq[kColumn]; },
         [&] { return QString::number(gFreqTable[band->GetFreqIndex()], 'f', 2); }, "1.2k"},
        {"band Q", kPageMainOut, [&] { return mainOut()->m_editQ[kColumn]; },
         [&] { return QString::number(gQTable[band->GetQIndex()], 'f', 2); }, "9"},
        {"input volume", kPageMusic, [&] { return musicVolume()->m_editVolume; },
         [&] {
             const int v = model->GetMusicData(0)->GetWord(musicVolume()->nSlot);
             return QString::number(v * 0.5 - 10.0, 'f', 1) + QStringLiteral("dB");
         },
         "-9.5"},
        {"sound enhance gain", kPageSoundEnhance,
         [this] { return Page<CSoundEnhanceDlg>(kPageSoundEnhance)->m_editCell[0][1]; },
         [this] {
             return QString::number(model->m_dataSoundEnhance.GetMusicFilter(0)->GetGainIndex() * 0.2 - 24.0, 'f', 1);
         },
         "-1"},
    };
    const char* const texts[] = {"", "abc", "-", "--3", ".", "+", " "};
    const ELeave leaves[] = {ELeave::Click, ELeave::Enter, ELeave::Tab};
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        ShowPage(f.page);
        ASSERT_TRUE(Settle());
        CNumEdit* edit = f.edit();
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        const QString shown = f.model();
        ASSERT_EQ(edit->text().toStdString(), shown.toStdString());
        const std::size_t mark = Mark();
        int n = 0;
        for (const char* t : texts) {
            const ELeave how = leaves[n++ % 3];
            edit->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), edit);
            TypeText(edit, QString::fromLatin1(t));
            Leave(edit, how);
            EXPECT_NE(QApplication::focusWidget(), edit) << "'" << t << "' left";
            EXPECT_EQ(edit->text().toStdString(), shown.toStdString()) << "'" << t << "'";
        }
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Since(mark), std::vector<Bytes>{});
        EXPECT_EQ(f.model().toStdString(), shown.toStdString());
        // The same way out carries a number to the unit.
        edit->setFocus(Qt::MouseFocusReason);
        TypeText(edit, QString::fromLatin1(f.number));
        Leave(edit, ELeave::Enter);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(Since(mark).empty()) << f.number;
        EXPECT_NE(f.model().toStdString(), shown.toStdString()) << f.number;
        EXPECT_EQ(edit->text().toStdString(), f.model().toStdString()) << f.number;
    }
}
