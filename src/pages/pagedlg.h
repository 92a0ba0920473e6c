#pragma once
// What every page shares before its own controls: its fixed size and
// background, Enter and Esc that only move the focus to the page (so they
// never close it), a mouse move that drops the curve view's hover label, the
// refreshes the page bar and the tool bar call, the curve-edit hooks the main
// window routes drags to, and the few control factories every page builds
// its dialog template from (positions in dialog units).
#include <QString>
#include <QWidget>

#include "platform/dialogunits.h"
#include "platform/wndbase.h"

class CBitmapSlider;
class CComboxBtn;
class CDrawCurve;
class CNumEdit;
class CNumSpin;
class CStaticTrans;
class CXPButton;

class CPageDlg : public QWidget, public CWndBase
{
public:
    static constexpr COLORREF kClrPageBk = RGB(35, 61, 78);
    static constexpr COLORREF kClrPageInner = RGB(30, 52, 66);
    // Captions, value labels and unselected button captions of the editing pages.
    static constexpr COLORREF kClrCaption = RGB(109, 136, 147);
    static constexpr COLORREF kClrValue = RGB(131, 166, 180);
    static constexpr COLORREF kClrButtonText = RGB(126, 157, 169);

    // How the page paints its client area: one colour, the editing pages'
    // colour with a darker inner area inset 10 px left and right, or only
    // that inner area (the effect pages, whose edges their container paints).
    enum EPaint { kPaintPlain, kPaintInset, kPaintInnerOnly };

    explicit CPageDlg(QWidget* parent = nullptr, int nWidth = 960, int nHeight = 220,
                      COLORREF clrBk = kClrPageBk, EPaint ePaint = kPaintPlain);

    // Full refresh from the model, run by the page bar each time it shows the
    // page (the channel is the page's channel global; single-instance pages
    // ignore it).
    virtual void UpdateControls(int nChannel) { (void)nChannel; }
    // The band columns and the curve only: the tool bar's channel switches,
    // EQ reset and bypass. Pages without band columns refresh fully.
    virtual void ReloadBands(int nChannel) { UpdateControls(nChannel); }
    // A band or its Q was dragged on the curve view while this page owns it.
    virtual void OnCurveDragBand(int nBand) { (void)nBand; }
    virtual void OnCurveDragQ(int nBand) { (void)nBand; }
    // The same for band set nEqPart of the page's instance (a page with two
    // EQs takes each by its own module code); set 0 is the two above.
    virtual void OnCurveDragEq(int nEqPart, int nBand, bool bQ)
    {
        if (nEqPart != 0)
            return;
        if (bQ)
            OnCurveDragQ(nBand);
        else
            OnCurveDragBand(nBand);
    }
    // A container's page for one of its tabs; other pages are their own.
    virtual CPageDlg* SubPage(int nTab)
    {
        (void)nTab;
        return this;
    }

    // The page can be seen (it and every window around it is shown). A
    // refresh of a page that is off screen updates its controls only: the
    // curve view stays bound to the page the user looks at.
    bool IsOnScreen() const;
    // Points the curve view at an instance: page id gCurEqPage, the channel
    // through pfnSelect, and a redraw with nSelBand selected. Does nothing
    // while the page is off screen or there is no curve view.
    void BindCurve(void (CDrawCurve::*pfnSelect)(int), int nChannel, int nSelBand);

    // Control factories; rectangles in dialog units, the page as parent (the
    // page's band editor and value rows build with them too).
    CStaticTrans* AddLabel(int nId, int x, int y, int cx, int cy, COLORREF clrText = kClrCaption,
                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // A skinned push button with one bitmap pair (check state 0 / 1); it takes
    // the size of its bitmap.
    CXPButton* AddButton(int nId, int x, int y, UINT nBitmap0, UINT nBitmap1, const QString& strText = QString(),
                         COLORREF clrText = kClrButtonText);
    CBitmapSlider* AddSlider(int nId, int x, int y, bool bVertical, UINT nChannel, UINT nActive, UINT nThumb,
                             UINT nThumbActive, int nMin, int nMax, int nPos = 0);
    // A numeric field and its hidden spin (range set, position 0).
    CNumEdit* AddNumField(int nId, int x, int y, int cx, int cy);
    CNumSpin* AddSpin(int nId, CNumEdit* pBuddy, int nMin, int nMax);
    // A skin bitmap as a fixed picture (scale strips, separators), at its own
    // size; it keeps its look while the page is disabled.
    QWidget* AddPicture(int nId, UINT nBitmap, int x, int y);
    // A drop-down button with its popup list of items; bitmaps 195 / 196,
    // value-label colours, hover focus on.
    CComboxBtn* AddDropList(int nId, int x, int y, int nNotifyId, const QStringList& items, int nListWidth = 0);
    // The same with the wide face (bitmaps 1195 / 1196, also when disabled)
    // and a list as wide, for items as long as "36dB Butterworth".
    CComboxBtn* AddWideDropList(int nId, int x, int y, int nNotifyId, const QStringList& items);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    EPaint m_ePaint;
    COLORREF m_clrBk;
};

// The thirteen crossover types in drop-down order (index = crossover type).
QStringList XoverTypeNames();
