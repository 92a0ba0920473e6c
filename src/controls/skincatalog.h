#pragma once
// The skin's catalog: every bitmap and cursor resource id that a control or a
// dialog asks the skin for, with its size in pixels and how it is drawn.
//
// The rows live in skincatalog.cpp as two plain tables, one row per id. To add
// a bitmap, add one row to kBitmapRows there, its values under the columns:
//     {  id, width, height, ESkinArt::<shape>, ESkinLook::<look>, "what it is" },
// choosing the shape and look from the enums below; CSkinPainter draws every
// shape at any size, so a new row needs no drawing code. Ids must be unique
// (a test checks it), and the two bitmaps of a slider pair (channel / active
// part, thumb / pressed thumb) must have the same size.
#include <span>

#include "platform/messages.h"

// The shape of a bitmap; CSkinPainter knows how to draw each one.
enum class ESkinArt
{
    Button,      // rounded push-button face; the control draws the caption
    DropButton,  // button face with a down arrow in its right 18 px
    Tab,         // tab face: rounded top corners, square bottom
    SquareKey,   // small square selector (band and type buttons)
    TrackH,      // horizontal slider channel: a groove across the width
    TrackHScale, // horizontal channel that is a dotted scale (limit marks)
    TrackVGain,  // vertical gain channel: groove on the left, dB scale +12..-24 on the right
    ThumbH,      // knob of a horizontal slider, grip line across
    ThumbV,      // knob of a vertical slider, grip line across
    ThumbBar,    // long flat thumb (band window scroller)
    ThumbArrow,  // small upward arrow (marks a limit on the scale above it)
    DotStrip,    // vertical line with four dots (picture beside EQ row labels)
    Separator,   // thin vertical separator line (picture)
    Logo,        // small emblem (picture)
};

// Which look of the shape: the state a control shows with it.
enum class ESkinLook
{
    Plain,  // normal look; a slider channel or thumb at rest
    Hover,  // pointer over it
    Lit,    // selected / switched on / the filled side of a channel / a held thumb: light accent face
    Marked, // selected, but on a dark face with an accent rim (captions stay light)
    Pale,   // not selected, on a pale neutral face (for buttons whose captions are dark)
};

enum class ESkinCursor
{
    Hand, // pointing hand, finger tip at the hot spot
};

struct CSkinBitmapEntry
{
    UINT nId;
    int nWidth;
    int nHeight;
    ESkinArt eArt;
    ESkinLook eLook;
    const char* pszUse;
};

struct CSkinCursorEntry
{
    UINT nId;
    int nWidth;
    int nHeight;
    int nHotX;
    int nHotY;
    ESkinCursor eShape;
    const char* pszUse;
};

std::span<const CSkinBitmapEntry> SkinBitmapCatalog();
std::span<const CSkinCursorEntry> SkinCursorCatalog();
