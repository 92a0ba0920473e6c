// Every editor of every page, headless: right after an edit the page shows
// what the model then holds, exactly as a fresh refresh of the page shows it
// (a held value, or "--" where that lies outside the control's range). The
// model starts from words a unit may hold that make editors hold a value:
// sound-enhance limits past their fields' ranges and crossed.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "link/codec/linkstate.h"
#include "model/audiosoundenhancedata.h"
#include "pageinput.h"
#include "pagemodelfixture.h"
#include "pages/pagedlg.h"
#include "pages/pagetable.h"
#include "pageshown.h"
#include "platform/prompt.h"

namespace {
using SE = CAudioSoundEnhanceData;

class PageEditsTest : public CPageModelTest
{
protected:
    void SetUp() override
    {
        CPageModelTest::SetUp();
        ResetLinkState();
        m_oldPrompt = CPrompt::SetResponder([this](const CPrompt::Shown& s) {
            prompts.push_back(s.text.toStdString());
            return int(CPrompt::IdOk);
        });
    }
    void TearDown() override
    {
        CPrompt::SetResponder(m_oldPrompt);
        CPageModelTest::TearDown();
    }
    // Odd rows: Max Gain −16 dB, Max Decay −18 dB (both below the fields);
    // even rows crossed: Max Gain −2 dB below Max Decay +4 dB.
    void HoldUnitLimits()
    {
        for (int r = 0; r < SE::kRows; ++r) {
            model->m_dataSoundEnhance.SetWord(SE::MaxGainSlot(r), std::int16_t(r % 2 ? 40 : 110));
            model->m_dataSoundEnhance.SetWord(SE::MaxDecaySlot(r), std::int16_t(r % 2 ? 30 : 140));
        }
    }

    std::vector<std::string> prompts;

private:
    CPrompt::Responder m_oldPrompt;
};

// The page that edits a row: a container's tab page, or the page itself.
// Containers' own rows are covered by their tabs' rows.
bool IsContainerRow(const CPageTable& table, const SPageRow& row)
{
    if (row.nTab != SPageRow::kNoTab)
        return false;
    for (const SPageRow& other : table.Rows())
        if (other.nPage == row.nPage && other.nTab >= 0)
            return true;
    return false;
}
} // namespace

TEST_F(PageEditsTest, EveryEditorShowsWhatARefreshShows)
{
    CPageTable table;
    std::map<int, std::unique_ptr<CPageDlg>> pages;
    int edits = 0;
    for (const SPageRow& row : table.Rows()) {
        if (row.nTab == SPageRow::kSecondEq || IsContainerRow(table, row))
            continue;
        auto& page = pages[row.nPage];
        if (!page)
            page.reset(table.CreatePage(row.nPage, nullptr));
        ASSERT_TRUE(page) << row.nPage;
        CPageDlg* editor = row.nTab >= 0 ? page->SubPage(row.nTab) : page.get();
        const int channel = CPageTable::Channel(row);
        // One edit from the unit's state, then the page against its refresh.
        auto expectShownAsRefreshed = [&](const std::function<void()>& edit, int id, const std::string& how) {
            HoldUnitLimits();
            editor->UpdateControls(channel);
            edit();
            const auto shown = ShownValues(editor);
            editor->UpdateControls(channel);
            EXPECT_EQ(ShownChanges(shown, ShownValues(editor)), "")
                << "page " << row.nPage << " tab " << row.nTab << ", control " << id << " " << how;
            ++edits;
        };
        for (CNumEdit* field : editor->findChildren<CNumEdit*>())
            for (const char* typed : {"99999", "-99999", "0.3"})
                expectShownAsRefreshed([&] { TypeInto(field, QString::fromLatin1(typed)); }, field->GetDlgCtrlID(),
                                       std::string("typed ") + typed);
        for (CBitmapSlider* slider : editor->findChildren<CBitmapSlider*>()) {
            const int lo = slider->GetRangeMin(), hi = slider->GetRangeMax();
            for (const int pos : {lo, (lo + hi) / 2, hi})
                expectShownAsRefreshed([&] { SlideTo(slider->parentWidget(), slider, pos); }, slider->GetDlgCtrlID(),
                                       "slid to " + std::to_string(pos));
        }
    }
    EXPECT_GT(edits, 1000) << "every page's fields and sliders";
    EXPECT_TRUE(prompts.empty());
}
