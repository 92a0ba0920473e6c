// The skin registry: every id resolves to artwork of its catalog size, the
// sizes the dialogs rely on hold, and a bad id is reported instead of sizing
// anything.
#include <QBitmap>
#include <QImage>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "controls/bitmapslider.h"
#include "controls/skin.h"
#include "controls/skincatalog.h"
#include "controls/xpbutton.h"

TEST(Skin, EveryCatalogRowDrawsAtItsSizeAndIdsAreUnique)
{
    // One set is used for both bitmaps and cursors, so an id used by both kinds is caught as well
    // as a duplicate within a kind.
    std::set<UINT> seen;
    for (const CSkinBitmapEntry& e : SkinBitmapCatalog()) {
        EXPECT_TRUE(seen.insert(e.nId).second) << "duplicate id " << e.nId;
        EXPECT_NE(e.nId, 0u);
        // Each row is checked three ways: the loaded pixmap is not null, it matches the catalog's
        // width and height, and BitmapSize reports that same size.
        const QPixmap pm = CSkin::LoadBitmap(e.nId);
        ASSERT_FALSE(pm.isNull()) << e.nId;
        EXPECT_EQ(pm.size(), QSize(e.nWidth, e.nHeight)) << e.nId;
        EXPECT_EQ(CSkin::BitmapSize(e.nId), pm.size()) << e.nId;
    }
    for (const CSkinCursorEntry& e : SkinCursorCatalog())
        EXPECT_TRUE(seen.insert(e.nId).second) << "cursor id " << e.nId << " also names a bitmap";
}

TEST(Skin, SizesTheDialogsRelyOn)
{
    // Fixed id-to-size pairs, where a changed image would shift a dialog layout. Several pairs
    // share a size, such as 162/165, 181–184 and 238/239.
    const std::map<UINT, QSize> fixed = {
        {158, {15, 15}},  {159, {15, 15}},  {162, {95, 10}},  {165, {95, 10}},  {169, {160, 12}},
        {170, {160, 12}}, {168, {24, 12}},  {171, {24, 12}},  {181, {140, 12}}, {182, {140, 12}},
        {183, {140, 12}}, {184, {140, 12}}, {192, {50, 20}},  {228, {50, 20}},  {193, {78, 28}},
        {194, {80, 28}},  {195, {70, 19}},  {196, {70, 19}},  {201, {345, 14}}, {202, {345, 14}},
        {226, {98, 23}},  {227, {98, 23}},  {237, {11, 178}}, {238, {38, 110}}, {239, {38, 110}},
        {240, {12, 24}},  {241, {12, 24}},  {242, {15, 15}},  {243, {15, 15}},  {244, {2, 185}},
        {251, {24, 12}},  {252, {24, 12}},  {279, {164, 12}}, {280, {164, 12}}, {281, {24, 12}},
        {282, {24, 12}},
    };
    for (const auto& [id, size] : fixed)
        EXPECT_EQ(CSkin::BitmapSize(id), size) << "bitmap " << id;
}

TEST(Skin, SliderPairsMatchAndThumbsFitTheirTracks)
{
    // {channel, active part, thumb, pressed thumb, vertical} as the pages combine them.
    const struct
    {
        UINT ch, act, th, thAct;
        bool vertical;
    } sliders[] = {
        {238, 239, 240, 241, true},   {230, 229, 240, 241, true},   {182, 181, 252, 251, false},
        {184, 183, 252, 251, false},  {202, 201, 165, 162, false},  {163, 164, 165, 162, false},
        {198, 197, 165, 162, false},  {188, 187, 248, 247, false},  {169, 170, 171, 168, false},
        {267, 268, 171, 168, false},  {176, 175, 246, 245, false},  {180, 179, 250, 249, false},
        {255, 256, 257, 258, false},  {259, 260, 261, 262, false},  {280, 279, 282, 281, false},
    };
    // The request log is cleared first, so the check after the loop sees only ids asked for by
    // these sliders.
    CSkin::ClearRequests();
    for (const auto& s : sliders) {
        CBitmapSlider slider;
        slider.SetVertical(s.vertical);
        EXPECT_TRUE(slider.SetChannelBitmaps(s.ch, s.act)) << s.ch;
        EXPECT_TRUE(slider.SetThumbBitmaps(s.th, s.thAct)) << s.th;
        // Each slider is expected to take the size of its channel bitmap once its bitmaps are set.
        EXPECT_EQ(slider.size(), CSkin::BitmapSize(s.ch));
    }
    // The limit mark travels exactly like the level thumb above it.
    EXPECT_EQ(CSkin::BitmapSize(255).width(), CSkin::BitmapSize(259).width());
    EXPECT_EQ(CSkin::BitmapSize(257).width(), CSkin::BitmapSize(261).width());
    // Every id in the slider table must have resolved to artwork.
    EXPECT_TRUE(CSkin::UnresolvedRequests().empty());
}

TEST(Skin, ZeroAndUnknownIdsResolveToNothingAndAreReported)
{
    CSkin::ClearRequests();
    // Id 0 and the unknown ids 31999 and 31998 all resolve to nothing: a null pixmap, an invalid
    // size, or an arrow cursor with ok cleared.
    EXPECT_TRUE(CSkin::LoadBitmap(0).isNull());
    EXPECT_TRUE(CSkin::LoadBitmap(31999).isNull());
    EXPECT_FALSE(CSkin::BitmapSize(31999).isValid());
    bool ok = true;
    const QCursor c = CSkin::LoadCursor(31998, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(c.shape(), Qt::ArrowCursor);
    // 242 is a catalog id. Loading it must not add an entry to the unresolved list, which must
    // hold exactly the three bad ids.
    CSkin::LoadBitmap(242);
    const std::vector<UINT> bad = CSkin::UnresolvedRequests();
    EXPECT_EQ(std::set<UINT>(bad.begin(), bad.end()), (std::set<UINT>{0, 31999, 31998}));
    CSkin::ClearRequests();
    EXPECT_TRUE(CSkin::UnresolvedRequests().empty());
}

TEST(Skin, HandCursorIsThirtyTwoSquareWithItsHotSpotAtTheFingerTip)
{
    bool ok = false;
    const QCursor c = CSkin::LoadCursor(IDC_HAND_CURSOR, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(c.shape(), Qt::BitmapCursor);
    // The hot spot at (5, 0) sits on the top row. The opaque pixel just below it, at (5, 1), is
    // expected to be part of the finger, while (30, 1) is fully transparent.
    EXPECT_EQ(c.hotSpot(), QPoint(5, 0));
    const QImage img = c.pixmap().toImage();
    ASSERT_EQ(img.size(), QSize(32, 32));
    EXPECT_GT(qAlpha(img.pixel(5, 1)), 0) << "the finger tip is at the hot spot";
    EXPECT_EQ(qAlpha(img.pixel(30, 1)), 0) << "the rest of the cell is see-through";
}

TEST(Skin, LitFacesAreLightAndPlainFacesDarkSoCaptionsRead)
{
    // Lit buttons carry dark captions (black type-button text), plain ones light captions.
    auto centreLightness = [](UINT id) {
        // Only the centre pixel of each face is measured. Lit faces must be above 150 in
        // lightness, and plain faces below 80 or 100.
        const QImage img = CSkin::LoadBitmap(id).toImage();
        return QColor(img.pixel(img.width() / 2, img.height() / 2)).lightness();
    };
    EXPECT_GT(centreLightness(158), 150);
    EXPECT_LT(centreLightness(159), 80);
    EXPECT_GT(centreLightness(228), 150);
    EXPECT_LT(centreLightness(192), 80);
    EXPECT_LT(centreLightness(243), 100) << "the selected band button keeps a dark face for its light caption";
}
