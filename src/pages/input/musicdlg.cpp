#include "pages/input/musicdlg.h"

#include "controls/bitmapslider.h"
#include "controls/statictrans.h"
#include "model/conversiontool.h"

namespace {
constexpr COLORREF kClrValue = RGB(131, 166, 180);
constexpr int kKeyControlMax = 14;
constexpr double kKeyControlOffset = 7.0;
} // namespace

CMusicDlg::CMusicDlg(QWidget* parent)
    : CPageDlg(parent)
{
    m_sliderKeyControl = new CBitmapSlider(this);
    m_sliderKeyControl->SetDlgCtrlID(IDC_KEY_CONTROL_SLIDER);
    m_sliderKeyControl->SetVertical(false);
    m_sliderKeyControl->SetChannelBitmaps(267, 268);
    m_sliderKeyControl->SetThumbBitmaps(171, 168);
    m_sliderKeyControl->SetMargins(0, 0, 0, 0);
    m_sliderKeyControl->SetRange(0, kKeyControlMax, true);
    m_sliderKeyControl->move(780, 190);

    m_lblKeyControlValue = new CStaticTrans(this);
    m_lblKeyControlValue->SetDlgCtrlID(IDC_KEY_CONTROL_VALUE);
    m_lblKeyControlValue->SetTextColor(kClrValue);
    m_lblKeyControlValue->setText(QStringLiteral("-7"));
    m_lblKeyControlValue->setGeometry(925, 186, 30, 16);
}

void CMusicDlg::ShowKeyControl(int nValue)
{
    m_lblKeyControlValue->setText(QString::fromStdString(
        CConversionTool::FormatIntOffset(nValue, kKeyControlOffset, 1.0, std::string())));
    m_lblKeyControlValue->SetTextColor(kClrValue);
    m_sliderKeyControl->SetPos(nValue);
}
