#include "controls/memdc.h"

#include <QPaintDevice>
#include <QtMath>

CMemDC::CMemDC(QPainter* pDC, const QRect* pRect, bool bCopyBackground)
    : m_pDC(pDC)
{
    Q_ASSERT(pDC && pDC->isActive());
    QPaintDevice* dev = pDC->device();
    m_bMemDC = !(dev && dev->devType() == QInternal::Printer);

    if (pRect) {
        m_rect = pRect->normalized();
    } else if (pDC->hasClipping()) {
        m_rect = pDC->clipBoundingRect().toAlignedRect();
    } else if (dev) {
        m_rect = pDC->worldTransform().inverted().mapRect(QRect(0, 0, dev->width(), dev->height()));
    }
    if (!m_bMemDC)
        return;

    const QTransform xf = pDC->worldTransform();
    m_rcDevice = xf.mapRect(m_rect);
    const qreal dpr = dev ? dev->devicePixelRatioF() : 1.0;
    m_bitmap = QPixmap(qMax(1, qCeil(m_rcDevice.width() * dpr)), qMax(1, qCeil(m_rcDevice.height() * dpr)));
    m_bitmap.setDevicePixelRatio(dpr);
    // A transparent start composes onto what the target already shows, which is
    // what copying the background gives; the opaque start is the target's
    // background colour.
    m_bitmap.fill(bCopyBackground ? QColor(Qt::transparent) : pDC->background().color());

    m_painter.begin(&m_bitmap);
    m_painter.setFont(pDC->font());
    m_painter.setPen(pDC->pen());
    m_painter.setBrush(pDC->brush());
    m_painter.setBackground(pDC->background());
    m_painter.setBackgroundMode(pDC->backgroundMode());
    m_painter.setRenderHints(pDC->renderHints());
    // Drawing at the target's coordinates lands in the pixmap.
    m_painter.setWorldTransform(xf * QTransform::fromTranslate(-m_rcDevice.x(), -m_rcDevice.y()));
}

CMemDC::~CMemDC()
{
    if (!m_bMemDC)
        return;
    m_painter.end();
    m_pDC->save();
    m_pDC->resetTransform();
    m_pDC->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_pDC->drawPixmap(m_rcDevice.topLeft(), m_bitmap);
    m_pDC->restore();
}
