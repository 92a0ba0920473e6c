/*
 * Draws the skin's artwork from catalog rows. DrawBitmap makes a pixmap of the row's size, fills
 * it with the page colour and hands it to one helper chosen by the row's shape, passing the look
 * where the shape has one; DrawCursor does the same for cursors on a transparent pixmap. All
 * helpers read one constant palette, C, and the button, tab and square-key helpers take their
 * gradient and rim from FaceColours. Geometry is computed from the target rectangle, so one helper
 * serves any size.
 */
#include "controls/skinpainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "controls/skin.h"
#include "platform/dialogunits.h"

namespace {

// The palette the artwork is built from: the skin colours plus a few shades
// between them.
struct Shades
{
    QColor page = ColorFromRef(SKIN_CLR_PAGE_BK);     // RGB(33, 57, 72)
    QColor field = ColorFromRef(SKIN_CLR_FIELD_BK);   // RGB(20, 38, 50)
    QColor frame = ColorFromRef(SKIN_CLR_FIELD_FRAME); // RGB(30, 52, 66)
    QColor label = ColorFromRef(SKIN_CLR_LABEL);      // RGB(109, 136, 147)
    QColor text = ColorFromRef(SKIN_CLR_TEXT);        // RGB(131, 166, 180)
    QColor accent = ColorFromRef(SKIN_CLR_ARROW);     // RGB(138, 199, 225)
    // The remaining shades are fixed values between the skin colours: groove and rim darker than
    // the field, then top and bottom gradient pairs for the face, hover, lit and knob looks.
    QColor groove{11, 22, 30};
    QColor rim{14, 27, 36};
    QColor faceTop{48, 78, 96};
    QColor faceBottom{24, 43, 56};
    QColor hoverTop{62, 100, 121};
    QColor hoverBottom{33, 58, 73};
    QColor litTop{160, 214, 236};
    QColor litBottom{84, 150, 181};
    QColor knobTop{196, 212, 220};
    QColor knobBottom{112, 136, 150};
};
// One shared instance at namespace scope; the helpers only read it.
const Shades C;

// Runs from the rectangle's top edge (position 0) to its bottom edge (1), so the shading follows
// the rectangle's height.
QLinearGradient Vertical(const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Every ESkinLook value has a case here. Lit's rim and both Pale gradient colours are literals not
// in Shades; Marked pairs the hover top with the plain bottom and an accent rim, so it stays dark
// but outlined.
void FaceColours(ESkinLook look, QColor& top, QColor& bottom, QColor& rim)
{
    switch (look) {
    case ESkinLook::Lit:
        top = C.litTop, bottom = C.litBottom, rim = QColor(40, 92, 118);
        break;
    case ESkinLook::Hover:
        top = C.hoverTop, bottom = C.hoverBottom, rim = C.label;
        break;
    case ESkinLook::Marked:
        top = C.hoverTop, bottom = C.faceBottom, rim = C.accent;
        break;
    case ESkinLook::Plain:
        top = C.faceTop, bottom = C.faceBottom, rim = C.rim;
        break;
    case ESkinLook::Pale:
        top = QColor(196, 208, 214), bottom = QColor(140, 158, 168), rim = C.label;
        break;
    }
}

// A push-button face: rounded, a soft vertical gradient, a light inner top line.
void DrawFace(QPainter& p, const QRectF& r, ESkinLook look, qreal radius, bool squareBottom = false)
{
    QColor top, bottom, rim;
    FaceColours(look, top, bottom, rim);
    // Inset by half a pixel so the 1-pixel rim pen falls on pixel centres and stays inside the
    // pixmap.
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    if (squareBottom) {
        QPainterPath lower;
        // For tabs, the union with a plain rectangle over the lower half squares off both bottom
        // corners while the top stays rounded.
        lower.addRect(body.adjusted(0, body.height() / 2, 0, 0));
        path = path.united(lower);
    }
    p.setPen(QPen(rim, 1));
    p.setBrush(Vertical(body, top, bottom));
    p.drawPath(path);
    // The inner top line is brighter on the lit face (alpha 110) than on the others (28).
    QColor shine = look == ESkinLook::Lit ? QColor(255, 255, 255, 110) : QColor(255, 255, 255, 28);
    p.setPen(QPen(shine, 1));
    // Starting and ending one radius in from each side keeps the line off the rounded corners.
    p.drawLine(QPointF(body.left() + radius, body.top() + 1), QPointF(body.right() - radius, body.top() + 1));
    if (look == ESkinLook::Marked) {
        // An accent bar along the bottom marks the selection without lighting the face.
        p.setPen(Qt::NoPen);
        p.setBrush(C.accent);
        p.drawRect(QRectF(body.left() + 3, body.bottom() - 3, body.width() - 6, 2));
    }
}

void DrawDownArrow(QPainter& p, const QRectF& r, ESkinLook look)
{
    // The arrow keeps to the right 18 px; the caption never reaches there.
    const qreal cx = r.right() - 9.5, cy = r.center().y() + 0.5;
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.drawLine(QPointF(r.right() - 18.5, r.top() + 3), QPointF(r.right() - 18.5, r.bottom() - 3));
    QPolygonF tri;
    tri << QPointF(cx - 4, cy - 2) << QPointF(cx + 4, cy - 2) << QPointF(cx, cy + 3);
    p.setPen(Qt::NoPen);
    // Hover lightens the arrow; every other look, Lit included, keeps the accent colour.
    p.setBrush(look == ESkinLook::Hover ? C.litTop : C.accent);
    p.drawPolygon(tri);
}

void DrawSquareKey(QPainter& p, const QRectF& r, ESkinLook look)
{
    QColor top, bottom, rim;
    FaceColours(look, top, bottom, rim);
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(rim, 1));
    p.setBrush(Vertical(body, top, bottom));
    p.drawRoundedRect(body, 2, 2);
    // Marked adds a translucent accent ring one pixel inside the rim.
    if (look == ESkinLook::Marked) {
        p.setPen(QPen(QColor(C.accent.red(), C.accent.green(), C.accent.blue(), 120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body.adjusted(1, 1, -1, -1), 1.5, 1.5);
    }
}

// A horizontal groove across the channel; the active look fills it with the accent.
void DrawTrackH(QPainter& p, const QRectF& r, ESkinLook look)
{
    p.fillRect(r, C.page);
    // The groove is a third of the channel height, rounded, but at least 4 px: a 24 px channel
    // gives 8, a 9 px channel gives 3, raised to 4.
    const qreal gh = qMax<qreal>(4, qRound(r.height() / 3.0));
    // Centred vertically and inset 1.5 px at each end so its rim stays inside the pixmap; a radius
    // of half its height rounds both ends.
    const QRectF groove(r.left() + 1.5, r.center().y() - gh / 2, r.width() - 3, gh);
    p.setPen(QPen(C.rim, 1));
    if (look == ESkinLook::Lit)
        p.setBrush(Vertical(groove, C.litTop, C.litBottom));
    else
        p.setBrush(C.groove);
    p.drawRoundedRect(groove, gh / 2, gh / 2);
    // Faint shine under the groove so it reads as cut into the panel.
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    p.drawLine(QPointF(groove.left() + 2, groove.bottom() + 1), QPointF(groove.right() - 2, groove.bottom() + 1));
}

// A dotted scale: a row of small dots every 6 px along the top half.
void DrawTrackHScale(QPainter& p, const QRectF& r, ESkinLook look)
{
    p.fillRect(r, C.page);
    p.setPen(Qt::NoPen);
    p.setBrush(look == ESkinLook::Lit ? C.accent : C.label.darker(160));
    const qreal y = r.top() + 3;
    // Dots at x = 3, 9, 15 and on while x is below right − 1: a 60 px channel gets ten, the last
    // at 57.
    for (qreal x = r.left() + 3; x < r.right() - 1; x += 6)
        p.drawEllipse(QPointF(x, y), 1.1, 1.1);
}

// The vertical gain channel: a groove on the left where the 12 px thumb runs,
// a dB scale on the right from +12 at the top to -24 at the bottom in 6 dB steps,
// aligned with the thumb centre's travel (half a thumb from either end).
void DrawTrackVGain(QPainter& p, const QRectF& r, ESkinLook look)
{
    p.fillRect(r, C.page);
    const qreal thumbH = 24, grooveX = r.left() + 4, grooveW = 4;
    const QRectF groove(grooveX, r.top() + 3, grooveW, r.height() - 6);
    p.setPen(QPen(C.rim, 1));
    if (look == ESkinLook::Lit)
        p.setBrush(Vertical(groove, C.litTop, C.litBottom));
    else
        p.setBrush(C.groove);
    p.drawRoundedRect(groove, 2, 2);

    QFont f = CSkin::ArialPixelFont(9);
    p.setFont(f);
    // For a channel 180 px high at the top of the pixmap, y0 = 12 and y1 = 169, so the seven marks
    // are about 26.17 px apart and the 0 mark (k = 2) lands at round(64.33) + 0.5 = 64.5.
    const qreal y0 = r.top() + thumbH / 2, y1 = r.bottom() + 1 - thumbH / 2;
    const char* marks[] = {"+12", "+6", "0", "-6", "-12", "-18", "-24"};
    for (int k = 0; k < 7; ++k) {
        // Rounding and adding 0.5 puts each 1-pixel tick on a pixel centre so anti-aliasing does
        // not blur it.
        const qreal y = qRound(y0 + (y1 - y0) * k / 6.0) + 0.5;
        // The 0 dB mark stands out: text colour instead of label colour and a tick 2 px longer.
        const bool zero = k == 2;
        p.setPen(QPen(zero ? C.text : C.label, 1));
        p.drawLine(QPointF(r.left() + 13, y), QPointF(r.left() + (zero ? 19 : 17), y));
        p.setPen(zero ? C.text : C.label);
        // Each label gets a 12 px high box centred on its tick, right-aligned in the space from x
        // 19 to the right edge.
        p.drawText(QRectF(r.left() + 19, y - 6, r.width() - 19, 12), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromLatin1(marks[k]));
    }
}

void DrawKnob(QPainter& p, const QRectF& r, ESkinLook look, bool vertical)
{
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    // Lit is the held look; every other look draws the resting knob gradient.
    const bool held = look == ESkinLook::Lit;
    p.setPen(QPen(QColor(8, 16, 22), 1));
    p.setBrush(Vertical(body, held ? C.litTop : C.knobTop, held ? C.litBottom : C.knobBottom));
    p.drawRoundedRect(body, 2.5, 2.5);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(QPointF(body.left() + 2, body.top() + 1), QPointF(body.right() - 2, body.top() + 1));
    // The grip line marks the thumb centre, the point the position maps to.
    p.setPen(QPen(QColor(20, 38, 50), 1));
    if (vertical) {
        // Flooring the centre and adding 0.5 puts the 1-pixel grip on a pixel centre: a 13 px knob
        // has centre 6.5 and a 12 px knob centre 6, and both get the line at 6.5.
        const qreal y = qFloor(r.center().y()) + 0.5;
        p.drawLine(QPointF(body.left() + 2, y), QPointF(body.right() - 2, y));
    } else {
        const qreal x = qFloor(r.center().x()) + 0.5;
        p.drawLine(QPointF(x, body.top() + 2), QPointF(x, body.bottom() - 2));
    }
}

void DrawThumbBar(QPainter& p, const QRectF& r, ESkinLook look)
{
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const bool held = look == ESkinLook::Lit;
    p.setPen(QPen(C.rim, 1));
    p.setBrush(Vertical(body, held ? C.litTop : C.label, held ? C.litBottom : C.frame.lighter(130)));
    // A radius of half the height rounds both ends into a pill.
    p.drawRoundedRect(body, body.height() / 2, body.height() / 2);
    p.setPen(QPen(QColor(20, 38, 50, 160), 1));
    const qreal cx = qFloor(r.center().x()) + 0.5;
    for (int k = -1; k <= 1; ++k)
        p.drawLine(QPointF(cx + 3 * k, body.top() + 2), QPointF(cx + 3 * k, body.bottom() - 2));
}

void DrawThumbArrow(QPainter& p, const QRectF& r, ESkinLook look)
{
    const qreal cx = r.center().x();
    QPolygonF tri;
    // Apex at the top centre and a 9 px base along the bottom edge, whatever the rectangle's
    // width.
    tri << QPointF(cx, r.top()) << QPointF(cx + 4.5, r.bottom()) << QPointF(cx - 4.5, r.bottom());
    p.setPen(QPen(C.rim, 1));
    p.setBrush(look == ESkinLook::Lit ? C.litTop : C.accent);
    p.drawPolygon(tri);
}

void DrawDotStrip(QPainter& p, const QRectF& r)
{
    const qreal x = qFloor(r.center().x()) + 0.5;
    p.setPen(QPen(C.frame.lighter(140), 1));
    p.drawLine(QPointF(x, r.top() + 2), QPointF(x, r.bottom() - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(C.accent);
    for (int k = 0; k < 4; ++k)
        p.drawEllipse(QPointF(x, r.top() + r.height() * (k + 0.5) / 4.0), 2.2, 2.2);
}

void DrawSeparator(QPainter& p, const QRectF& r)
{
    // Left half in the dark rim colour, right half in a lighter frame shade; a 1 px wide separator
    // gets only the dark column, since the first fill is at least 1 px wide and the second is
    // skipped.
    p.fillRect(QRectF(r.left(), r.top(), qMax<qreal>(1, r.width() / 2), r.height()), C.rim);
    if (r.width() > 1)
        p.fillRect(QRectF(r.left() + r.width() / 2, r.top(), r.width() / 2, r.height()), C.frame.lighter(150));
}

void DrawLogo(QPainter& p, const QRectF& r)
{
    // The 1.5 px inset keeps the 1.5 px circle pen inside the pixmap.
    const QRectF body = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(C.accent, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(body);
    QPainterPath wave;
    wave.moveTo(body.left() + 2, body.center().y());
    // An S-shaped curve across the circle's middle, from 2 px inside its left edge to 2 px inside
    // its right.
    wave.cubicTo(body.center().x() - 2, body.top(), body.center().x() + 2, body.bottom(), body.right() - 2,
                 body.center().y());
    p.drawPath(wave);
}

// A pointing hand, finger tip at (5, 0) of the 32 x 32 cell.
void DrawHand(QPainter& p)
{
    // Coordinates are in a 32 × 32 cell; DrawCursor scales the painter so the same path fits any
    // cursor size.
    QPainterPath hand;
    hand.moveTo(3, 2);
    hand.quadTo(5, -1, 7.5, 2);
    hand.lineTo(7.5, 11);
    hand.quadTo(10, 9.5, 11.5, 11.5);
    hand.quadTo(14, 10, 15.5, 12.5);
    hand.quadTo(18.5, 11.5, 19.5, 14);
    hand.lineTo(19.5, 21);
    hand.quadTo(19, 25, 16.5, 27);
    hand.lineTo(6.5, 27);
    hand.quadTo(3, 22, 0.5, 16.5);
    hand.quadTo(0.5, 14, 3, 15.5);
    hand.lineTo(3, 2);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 1));
    // Two short creases run down from the bumps at x 11.5 and 15.5.
    p.drawLine(QPointF(11.5, 11.5), QPointF(11.5, 17));
    p.drawLine(QPointF(15.5, 12.5), QPointF(15.5, 17));
}

} // namespace

QPixmap CSkinPainter::DrawBitmap(const CSkinBitmapEntry& e)
{
    QPixmap pm(e.nWidth, e.nHeight);
    // Filling with the page colour first makes anti-aliased edges blend into the page background,
    // and shapes that leave corners unpainted show the page there.
    pm.fill(ColorFromRef(SKIN_CLR_PAGE_BK));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The rectangle covers the whole pixmap, so every helper draws to the row's exact width and
    // height.
    const QRectF r(0, 0, e.nWidth, e.nHeight);
    switch (e.eArt) {
    case ESkinArt::Button:
        DrawFace(p, r, e.eLook, 3);
        break;
    case ESkinArt::DropButton:
        DrawFace(p, r, e.eLook, 3);
        DrawDownArrow(p, r, e.eLook);
        break;
    case ESkinArt::Tab:
        DrawFace(p, r, e.eLook, 4, true);
        break;
    case ESkinArt::SquareKey:
        DrawSquareKey(p, r, e.eLook);
        break;
    case ESkinArt::TrackH:
        DrawTrackH(p, r, e.eLook);
        break;
    case ESkinArt::TrackHScale:
        DrawTrackHScale(p, r, e.eLook);
        break;
    case ESkinArt::TrackVGain:
        DrawTrackVGain(p, r, e.eLook);
        break;
    case ESkinArt::ThumbH:
        DrawKnob(p, r, e.eLook, false);
        break;
    case ESkinArt::ThumbV:
        DrawKnob(p, r, e.eLook, true);
        break;
    case ESkinArt::ThumbBar:
        DrawThumbBar(p, r, e.eLook);
        break;
    case ESkinArt::ThumbArrow:
        DrawThumbArrow(p, r, e.eLook);
        break;
    case ESkinArt::DotStrip:
        DrawDotStrip(p, r);
        break;
    case ESkinArt::Separator:
        DrawSeparator(p, r);
        break;
    case ESkinArt::Logo:
        DrawLogo(p, r);
        break;
    }
    return pm;
}

QPixmap CSkinPainter::DrawCursor(const CSkinCursorEntry& e)
{
    QPixmap pm(e.nWidth, e.nHeight);
    // Cursor pixmaps start transparent so only the hand is opaque.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (e.eShape) {
    case ESkinCursor::Hand:
        // Maps the 32-unit drawing onto the row's cell: a 16 × 16 row scales by 0.5 each way, a 48
        // × 24 row by 1.5 across and 0.75 down.
        p.scale(e.nWidth / 32.0, e.nHeight / 32.0);
        DrawHand(p);
        break;
    }
    return pm;
}
