// The skin's rows. One row per resource id: size in pixels, shape, look, use.
// Sizes marked "(our size)" are not fixed by any dialog; they were chosen to fit
// the layouts that use them. See skincatalog.h for how to add a row.
#include "controls/skincatalog.h"

namespace {

using A = ESkinArt;
using L = ESkinLook;

// clang-format off
constexpr CSkinBitmapEntry kBitmapRows[] = {
    // id  w    h    shape           look       what it is
    // --- buttons -------------------------------------------------------------
    {158,  15,  15,  A::SquareKey,   L::Lit,    "type button, checked"},
    {159,  15,  15,  A::SquareKey,   L::Plain,  "type button, unchecked; phase buttons in both states"},
    {192,  50,  20,  A::Button,      L::Plain,  "mute button, unchecked"},
    {228,  50,  20,  A::Button,      L::Lit,    "mute button, checked"},
    {189,  51,  21,  A::Button,      L::Lit,    "dynamic EQ work-type button, lit"},
    {190,  51,  21,  A::Button,      L::Plain,  "dynamic EQ work-type button"},
    {193,  78,  28,  A::Tab,         L::Marked, "tab button, selected"},
    {194,  80,  28,  A::Tab,         L::Plain,  "tab button"},
    {195,  70,  19,  A::DropButton,  L::Plain,  "drop-down type button, normal"},
    {196,  70,  19,  A::DropButton,  L::Hover,  "drop-down type button, hovered"},
    {1195, 116, 19,  A::DropButton,  L::Plain,  "crossover type button, normal (our size: the longest type name fits)"},
    {1196, 116, 19,  A::DropButton,  L::Hover,  "crossover type button, hovered (our size)"},
    {226,  98,  23,  A::Button,      L::Plain,  "file / load button (same picture as 227)"},
    {227,  98,  23,  A::Button,      L::Plain,  "file / load button"},
    {242,  15,  15,  A::SquareKey,   L::Plain,  "band button, unchecked"},
    {277,  60,  23,  A::Button,      L::Plain,  "Aux page switch, off"},
    {278,  60,  23,  A::Button,      L::Lit,    "Aux page switch, on"},
    {243,  15,  15,  A::SquareKey,   L::Marked, "band button, checked"},
    // --- slider channels (channel / active part share a size) -----------------
    {163,  345, 14,  A::TrackH,      L::Plain,  "band window slider channel, microphone pages (our size)"},
    {164,  345, 14,  A::TrackH,      L::Lit,    "band window slider active part, microphone pages (our size)"},
    {197,  345, 14,  A::TrackH,      L::Lit,    "band window slider active part, music page (our size)"},
    {198,  345, 14,  A::TrackH,      L::Plain,  "band window slider channel, music page (our size)"},
    {201,  345, 14,  A::TrackH,      L::Lit,    "band window slider active part"},
    {202,  345, 14,  A::TrackH,      L::Plain,  "band window slider channel"},
    {169,  160, 12,  A::TrackH,      L::Plain,  "high-pass frequency slider channel"},
    {170,  160, 12,  A::TrackH,      L::Lit,    "high-pass frequency slider active part"},
    {175,  140, 12,  A::TrackH,      L::Lit,    "dynamics slider active part (our size)"},
    {176,  140, 12,  A::TrackH,      L::Plain,  "dynamics slider channel (our size)"},
    {179,  140, 12,  A::TrackH,      L::Lit,    "effect slider active part (our size)"},
    {180,  140, 12,  A::TrackH,      L::Plain,  "effect slider channel (our size)"},
    {181,  140, 12,  A::TrackH,      L::Lit,    "level slider active part"},
    {182,  140, 12,  A::TrackH,      L::Plain,  "level slider channel"},
    {183,  140, 12,  A::TrackH,      L::Lit,    "limiter, delay, crossover slider active part"},
    {184,  140, 12,  A::TrackH,      L::Plain,  "limiter, delay, crossover slider channel"},
    {187,  140, 12,  A::TrackH,      L::Lit,    "value slider active part (our size)"},
    {188,  140, 12,  A::TrackH,      L::Plain,  "value slider channel (our size)"},
    {229,  38,  110, A::TrackVGain,  L::Lit,    "dynamic EQ gain slider active part (our size)"},
    {230,  38,  110, A::TrackVGain,  L::Plain,  "dynamic EQ gain slider channel (our size)"},
    {238,  38,  110, A::TrackVGain,  L::Plain,  "gain slider channel, dB scale +12 to -24"},
    {239,  38,  110, A::TrackVGain,  L::Lit,    "gain slider active part"},
    {255,  150, 12,  A::TrackH,      L::Plain,  "side panel level slider channel (our size)"},
    {256,  150, 12,  A::TrackH,      L::Lit,    "side panel level slider active part (our size)"},
    {259,  150, 14,  A::TrackHScale, L::Plain,  "side panel limit slider channel, dotted scale (our size)"},
    {260,  150, 14,  A::TrackHScale, L::Lit,    "side panel limit slider active part (our size)"},
    {267,  140, 12,  A::TrackH,      L::Plain,  "key control slider channel (our size)"},
    {268,  140, 12,  A::TrackH,      L::Lit,    "key control slider active part (our size)"},
    {279,  164, 12,  A::TrackH,      L::Lit,    "initial volume slider active part"},
    {280,  164, 12,  A::TrackH,      L::Plain,  "initial volume slider channel"},
    // --- slider thumbs (thumb / pressed thumb share a size) -------------------
    {162,  95,  10,  A::ThumbBar,    L::Lit,    "band window slider thumb, pressed"},
    {165,  95,  10,  A::ThumbBar,    L::Plain,  "band window slider thumb"},
    {168,  24,  12,  A::ThumbH,      L::Lit,    "frequency / key slider thumb, pressed"},
    {171,  24,  12,  A::ThumbH,      L::Plain,  "frequency / key slider thumb"},
    {240,  12,  24,  A::ThumbV,      L::Plain,  "gain slider thumb"},
    {241,  12,  24,  A::ThumbV,      L::Plain,  "gain slider thumb, pressed (same picture)"},
    {245,  24,  12,  A::ThumbH,      L::Lit,    "dynamics slider thumb, pressed (our size)"},
    {246,  24,  12,  A::ThumbH,      L::Plain,  "dynamics slider thumb (our size)"},
    {247,  24,  12,  A::ThumbH,      L::Lit,    "value slider thumb, pressed (our size)"},
    {248,  24,  12,  A::ThumbH,      L::Plain,  "value slider thumb (our size)"},
    {249,  24,  12,  A::ThumbH,      L::Lit,    "effect slider thumb, pressed (our size)"},
    {250,  24,  12,  A::ThumbH,      L::Plain,  "effect slider thumb (our size)"},
    {251,  24,  12,  A::ThumbH,      L::Lit,    "horizontal slider thumb, pressed"},
    {252,  24,  12,  A::ThumbH,      L::Plain,  "horizontal slider thumb"},
    {257,  24,  12,  A::ThumbH,      L::Plain,  "side panel level thumb (our size)"},
    {258,  24,  12,  A::ThumbH,      L::Lit,    "side panel level thumb, pressed (our size)"},
    {261,  24,  8,   A::ThumbArrow,  L::Plain,  "side panel limit mark (our size)"},
    {262,  24,  8,   A::ThumbArrow,  L::Lit,    "side panel limit mark, pressed (our size)"},
    {281,  24,  12,  A::ThumbH,      L::Lit,    "initial volume thumb, pressed"},
    {282,  24,  12,  A::ThumbH,      L::Plain,  "initial volume thumb"},
    // --- shell: title strip, page bar, side panel (sizes of their dialog layouts)
    {166,  65,  30,  A::Tab,         L::Lit,    "page bar button, selected"},
    {167,  65,  30,  A::Tab,         L::Plain,  "page bar button"},
    {203,  88,  26,  A::Tab,         L::Lit,    "side panel tab, selected"},
    {204,  88,  26,  A::Tab,         L::Plain,  "side panel tab"},
    {205,  53,  30,  A::Button,      L::Lit,    "Connect button (black caption)"},
    {206,  53,  30,  A::Button,      L::Marked, "Connect button, checked"},
    {208,  44,  30,  A::Button,      L::Plain,  "language button"},
    {234,  35,  26,  A::Button,      L::Plain,  "minimise button"},
    {235,  35,  26,  A::Button,      L::Plain,  "close button"},
    {236,  35,  26,  A::Button,      L::Plain,  "maximise button"},
    {265,  42,  30,  A::Button,      L::Lit,    "Hide / Aux button, selected"},
    {266,  42,  30,  A::Button,      L::Plain,  "Hide / Aux button"},
    // --- shell: tool bar, side panel pages, prompts ---------------------------
    {211,  67,  26,  A::Button,      L::Lit,    "tool bar button, lit"},
    {212,  67,  26,  A::Button,      L::Plain,  "tool bar button"},
    {272,  67,  26,  A::Button,      L::Marked, "tool bar Auto button, lit"},
    {263,  23,  24,  A::SquareKey,   L::Plain,  "user mode button"},
    {264,  23,  24,  A::SquareKey,   L::Marked, "user mode button, current mode"},
    {217,  88,  26,  A::Button,      L::Lit,    "panel lock Disable button while unlocked"},
    {218,  88,  26,  A::Button,      L::Pale,   "panel lock button (dark caption)"},
    {273,  88,  26,  A::Button,      L::Lit,    "panel lock Enable button while locked"},
    {270,  53,  26,  A::Button,      L::Plain,  "side panel small OK / Modify button"},
    {222,  84,  26,  A::Button,      L::Plain,  "Load Mode / Save Mode button (same picture as 223)"},
    {223,  84,  26,  A::Button,      L::Plain,  "Load Mode / Save Mode button"},
    {275,  70,  26,  A::Button,      L::Lit,    "prompt and unlock dialog button (black caption)"},
    // --- pictures -------------------------------------------------------------
    {237,  11,  178, A::DotStrip,    L::Plain,  "EQ row marker strip"},
    {233,  25,  24,  A::Logo,        L::Plain,  "title strip logo, window icon"},
    {244,  2,   185, A::Separator,   L::Plain,  "separator line"},
};

// Cursor rows add a hot spot to the size: for id 139 the click point is 5 px from the left on the
// top row of its 32 × 32 picture. LoadCursor searches this array by id, and an id missing here
// gives the arrow cursor with *pbOk false.
constexpr CSkinCursorEntry kCursorRows[] = {
    // id w   h   hot x hot y shape              what it is
    {139, 32, 32, 5,    0,    ESkinCursor::Hand, "hand cursor over skinned buttons"},
};
// clang-format on

} // namespace

// The span views the static array directly, so BitmapIds and every lookup walk the rows in table
// order, not sorted by id. FindBitmap returns the first row with a matching id, so a later row
// repeating an id would never be reached.
std::span<const CSkinBitmapEntry> SkinBitmapCatalog() { return kBitmapRows; }
// With the single row shown, CursorIds returns just 139, and HasCursor is true only for that id.
std::span<const CSkinCursorEntry> SkinCursorCatalog() { return kCursorRows; }
