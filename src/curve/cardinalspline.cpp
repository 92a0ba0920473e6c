/*
 * Builds a closed painter path through the given points: straight edges for one or two,
 * cardinal-spline cubics for three or more.
 */
#include "curve/cardinalspline.h"

QPainterPath CCardinalSpline::ClosedPath(const QPointF* pPoints, int nCount, double dTension)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    if (!pPoints || nCount <= 0)
        return path;
    path.moveTo(pPoints[0]);
    if (nCount < 3) {
        for (int i = 1; i < nCount; ++i)
            path.lineTo(pPoints[i]);
        path.closeSubpath();
        return path;
    }
    const double k = dTension / 3.0;
    for (int i = 0; i < nCount; ++i) {
        const QPointF& p0 = pPoints[(i + nCount - 1) % nCount];
        const QPointF& p1 = pPoints[i];
        const QPointF& p2 = pPoints[(i + 1) % nCount];
        const QPointF& p3 = pPoints[(i + 2) % nCount];
        // Indices wrap modulo nCount, so the last segment returns to point 0; tension 0.5 gives k
        // = 1/6.
        path.cubicTo(p1 + k * (p2 - p0), p2 - k * (p3 - p1), p2);
    }
    path.closeSubpath();
    return path;
}
