/*
 * Base page widget and control factory for the pages. It sets the size and paints the background
 * by paint mode. Return, Enter and Escape take focus back to the page itself. Every mouse move
 * clears the curve view's hover state. Helpers place labels, buttons, sliders, numeric fields with
 * hidden spin partners, pictures and drop lists in dialog units, and BindCurve points the shared
 * curve view at a page.
 */
#include "pages/pagedlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/skin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"

namespace {
// The narrow drop bitmaps are used by AddDropList. The wide pair and kWideListWidth are used by
// AddWideDropList.
constexpr UINT IDB_DROP_NORMAL = 195;
constexpr UINT IDB_DROP_HOVER = 196;
constexpr UINT IDB_DROP_WIDE = 1195;
constexpr UINT IDB_DROP_WIDE_HOVER = 1196;
constexpr int kWideListWidth = 120;

// A template picture: its bitmap as it is, enabled or not.
class CPicture : public QWidget
{
public:
    CPicture(QWidget* parent, const QPixmap& pm)
        : QWidget(parent)
        , m_pm(pm)
    {
        resize(pm.size());
        // The picture takes no mouse input, so moves and clicks over it reach the page underneath,
        // including its hover reset.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, m_pm); }

private:
    QPixmap m_pm;
};
} // namespace

CPageDlg::CPageDlg(QWidget* parent, int nWidth, int nHeight, COLORREF clrBk, EPaint ePaint)
    : QWidget(parent)
    , CWndBase(this)
    , m_ePaint(ePaint)
    , m_clrBk(clrBk)
{
    resize(nWidth, nHeight);
    // Only the plain mode fills the background through the palette. The other modes draw it in
    // paintEvent.
    if (ePaint == kPaintPlain) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ColorFromRef(clrBk));
        setPalette(pal);
        setAutoFillBackground(true);
    }
    setMouseTracking(true); // every move clears the curve hover, not only drags
}

bool CPageDlg::IsOnScreen() const
{
    return isVisible();
}

void CPageDlg::BindCurve(void (CDrawCurve::*pfnSelect)(int), int nChannel, int nSelBand)
{
    // A hidden page never takes the shared curve view. The page id is set first, then the channel
    // selector (if one is given), and only then is the curve redrawn with the selected band.
    if (!gDrawCurve || !IsOnScreen())
        return;
    gDrawCurve->SetPageID(gCurEqPage);
    if (pfnSelect)
        (gDrawCurve->*pfnSelect)(nChannel);
    gDrawCurve->UpdateCurve(nSelBand);
}

void CPageDlg::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // These keys are consumed here instead of being passed on to QWidget::keyPressEvent, which
    // would let them propagate to the parent.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget::keyPressEvent(e);
}

void CPageDlg::mouseMoveEvent(QMouseEvent* e)
{
    // The hover flag is cleared on every move. The curve view is reset only when the point lies
    // inside the page and a hover filter exists.
    gCurveHoverActive = 0;
    if (rect().contains(e->position().toPoint()) && gDrawCurve && gDrawCurve->GetHoverFilter())
        gDrawCurve->ResetHover();
    QWidget::mouseMoveEvent(e);
}

void CPageDlg::paintEvent(QPaintEvent* e)
{
    if (m_ePaint == kPaintPlain) {
        QWidget::paintEvent(e);
        return;
    }
    // Both painted modes draw an inner band inset 10 pixels on each side. For a width of 960, that
    // band covers x 10–949, 940 pixels wide. Only kPaintInset fills the outer margins with the
    // page colour first.
    QPainter p(this);
    if (m_ePaint == kPaintInset)
        p.fillRect(rect(), ColorFromRef(m_clrBk));
    p.fillRect(QRect(10, 0, width() - 20, height()), ColorFromRef(kClrPageInner));
}

CStaticTrans* CPageDlg::AddLabel(int nId, int x, int y, int cx, int cy, COLORREF clrText, Qt::Alignment align)
{
    auto* lbl = new CStaticTrans(this);
    lbl->SetDlgCtrlID(nId);
    // Geometry is given in dialog units and converted to pixels.
    lbl->setGeometry(CDialogUnits::ToPixelRect(x, y, cx, cy));
    lbl->setAlignment(align);
    lbl->SetTextColor(clrText);
    return lbl;
}

CXPButton* CPageDlg::AddButton(int nId, int x, int y, UINT nBitmap0, UINT nBitmap1, const QString& strText,
                               COLORREF clrText)
{
    auto* btn = new CXPButton(strText, this);
    btn->SetDlgCtrlID(nId);
    btn->move(CDialogUnits::ToPixelX(x), CDialogUnits::ToPixelY(y));
    // The first three bitmap states use nBitmap0 and the last three use nBitmap1.
    btn->SetBitmaps(nBitmap0, nBitmap0, nBitmap0, nBitmap1, nBitmap1, nBitmap1);
    btn->SetTextColor(clrText);
    return btn;
}

CBitmapSlider* CPageDlg::AddSlider(int nId, int x, int y, bool bVertical, UINT nChannel, UINT nActive, UINT nThumb,
                                   UINT nThumbActive, int nMin, int nMax, int nPos)
{
    auto* sld = new CBitmapSlider(this);
    sld->SetDlgCtrlID(nId);
    sld->SetVertical(bVertical);
    sld->move(CDialogUnits::ToPixelX(x), CDialogUnits::ToPixelY(y));
    sld->SetChannelBitmaps(nChannel, nActive);
    sld->SetThumbBitmaps(nThumb, nThumbActive);
    sld->SetMargins(0, 0, 0, 0);
    // The range is set before the position.
    sld->SetRange(nMin, nMax);
    sld->SetPos(nPos);
    return sld;
}

CNumEdit* CPageDlg::AddNumField(int nId, int x, int y, int cx, int cy)
{
    auto* edit = new CNumEdit(this, nId);
    edit->setGeometry(CDialogUnits::ToPixelRect(x, y, cx, cy));
    edit->setAlignment(Qt::AlignCenter);
    // A field accepts at most eight characters.
    edit->SetLimitText(8);
    return edit;
}

CNumSpin* CPageDlg::AddSpin(int nId, CNumEdit* pBuddy, int nMin, int nMax)
{
    auto* spin = new CNumSpin(this, nId);
    spin->SetBuddy(pBuddy);
    spin->SetRange32(nMin, nMax);
    // The spin is never shown. It holds the range and the 32-bit position of its buddy field,
    // which the pages read back with GetPos32.
    spin->hide();
    return spin;
}

QWidget* CPageDlg::AddPicture(int nId, UINT nBitmap, int x, int y)
{
    auto* pic = new CPicture(this, CSkin::LoadBitmap(nBitmap));
    // The object name carries the id, for example "picture4140" for the record/score strip.
    pic->setObjectName(QStringLiteral("picture%1").arg(nId));
    pic->move(CDialogUnits::ToPixelX(x), CDialogUnits::ToPixelY(y));
    return pic;
}

CComboxBtn* CPageDlg::AddDropList(int nId, int x, int y, int nNotifyId, const QStringList& items, int nListWidth)
{
    auto* btn = new CComboxBtn(this, nId);
    btn->move(CDialogUnits::ToPixelX(x), CDialogUnits::ToPixelY(y));
    btn->SetBitmaps(IDB_DROP_NORMAL, IDB_DROP_HOVER);
    btn->CreateList(this, UINT(nNotifyId));
    btn->SetTextColor(kClrValue, kClrValue);
    if (nListWidth > 0)
        btn->SetListWidth(nListWidth);
    btn->SetHoverFocus(true);
    for (const QString& s : items)
        btn->AddString(s);
    // The first item is shown until a choice is made. With no items, the text stays unset. A
    // non-positive nListWidth keeps the list's own width.
    if (!items.isEmpty())
        btn->setText(items.first());
    return btn;
}

CComboxBtn* CPageDlg::AddWideDropList(int nId, int x, int y, int nNotifyId, const QStringList& items)
{
    CComboxBtn* btn = AddDropList(nId, x, y, nNotifyId, items, kWideListWidth);
    // The wide bitmap also serves as the disabled look.
    btn->SetBitmaps(IDB_DROP_WIDE, IDB_DROP_WIDE_HOVER);
    btn->SetDisabledBitmap(IDB_DROP_WIDE);
    return btn;
}

QStringList XoverTypeNames()
{
    // Thirteen crossover type names, with Bypass first.
    return {QStringLiteral("Bypass"),          QStringLiteral("6dB 1st Order"),    QStringLiteral("12dB Bessel"),
            QStringLiteral("12dB Butterworth"), QStringLiteral("12dB Link-Riley"), QStringLiteral("18dB Bessel"),
            QStringLiteral("18dB Butterworth"), QStringLiteral("24dB Bessel"),     QStringLiteral("24dB Butterworth"),
            QStringLiteral("24dB Link-Riley"), QStringLiteral("36dB Bessel"),      QStringLiteral("36dB Butterworth"),
            QStringLiteral("36dB Link-Riley")};
}
