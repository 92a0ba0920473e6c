#pragma once
// A closed cardinal spline through a list of points, as a painter path of
// cubic Bézier segments: the curve passes through every point and its tangent
// at a point is tension / 3 × (next − previous) per segment side, the usual
// form with tension 0.5 as the soft default.
#include <QPainterPath>
#include <QPointF>

class CCardinalSpline
{
public:
    static constexpr double kDefaultTension = 0.5;

    // Fewer than 3 points: the polygon through them (or an empty path).
    static QPainterPath ClosedPath(const QPointF* pPoints, int nCount, double dTension = kDefaultTension);
};
