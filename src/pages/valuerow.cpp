/*
 * Turns a slot word's index into display text and drives one caption, value and slider row of a
 * page. FormatValue picks the conversion by format kind and guards table lookups. CValueRow builds
 * its three controls from a spec. Show and Refresh push a value into the slider and label, while
 * Commit pulls the slider's position back into the module's word.
 */
#include "pages/valuerow.h"

#include <cmath>

#include "controls/bitmapslider.h"
#include "controls/statictrans.h"
#include "model/audiomoduledata.h"
#include "model/conversiontool.h"
#include "pages/pagedlg.h"
#include "pages/uitext.h"

QString UnknownValueText()
{
    return QStringLiteral("--");
}

QString FormatValue(const SValueFormat& f, int v)
{
    const std::string unit = f.pszUnit ? f.pszUnit : "";
    // Pointer and index are checked before any pTable[v] read; kStep and kIntStep never use the
    // table. A table of 5 entries accepts v 0..4, so v 5 gives "--".
    const bool bInTable = f.pTable && v >= 0 && v < f.nTableCount;
    switch (f.eKind) {
    case SValueFormat::kStep:
        return QString::fromStdString(CConversionTool::FormatFloatOffset(v, f.dOffset, f.dScale, unit));
    case SValueFormat::kIntStep:
        return QString::fromStdString(CConversionTool::FormatIntOffset(v, f.dOffset, f.dScale, unit));
    case SValueFormat::kTable:
        if (!bInTable)
            return UnknownValueText();
        return QString::fromStdString(CConversionTool::FormatTable(v, f.pTable, unit));
    case SValueFormat::kPrefixTable:
        if (!bInTable)
            return UnknownValueText();
        return QString::fromStdString(CConversionTool::FormatPrefixTable(unit, v, f.pTable));
    }
    // Reached only for a kind outside the enumeration.
    return UnknownValueText();
}

CValueRow::CValueRow(CPageDlg* pPage, const SValueRowSpec& s)
    : m_spec(s)
{
    m_lblCaption = new CStaticTrans(pPage);
    m_lblCaption->SetDlgCtrlID(s.nCaptionId);
    // Labels are 8 dialog units high; the slider is only moved, not resized.
    m_lblCaption->setGeometry(CDialogUnits::ToPixelRect(s.xCaption, s.yCaption, s.cxCaption, 8));
    m_lblCaption->SetTextColor(CPageDlg::kClrCaption);
    if (s.nTextGroup >= 0)
        m_lblCaption->setText(UiText(s.nTextGroup, s.nTextSlot));

    m_lblValue = new CStaticTrans(pPage);
    m_lblValue->SetDlgCtrlID(s.nValueId);
    m_lblValue->setGeometry(CDialogUnits::ToPixelRect(s.xValue, s.yValue, s.cxValue, 8));
    m_lblValue->setAlignment(Qt::AlignCenter);
    m_lblValue->SetTextColor(CPageDlg::kClrValue);

    m_sldValue = new CBitmapSlider(pPage);
    m_sldValue->SetDlgCtrlID(s.nSliderId);
    m_sldValue->SetVertical(false);
    m_sldValue->move(CDialogUnits::ToPixelX(s.xSlider), CDialogUnits::ToPixelY(s.ySlider));
    m_sldValue->SetChannelBitmaps(s.nChannel, s.nActive);
    m_sldValue->SetThumbBitmaps(s.nThumb, s.nThumbActive);
    m_sldValue->SetMargins(0, 0, 0, 0);
    m_sldValue->SetRange(s.nMin, s.nMax);
    // The slider starts at the minimum until the first Refresh or Show.
    m_sldValue->SetPos(s.nMin);
}

void CValueRow::ShowText(int v)
{
    // A word outside the slider's range reads "--", as one outside a table
    // does: a text worked out from it would claim a setting the slider
    // cannot show.
    const bool bInRange = v >= m_spec.nMin && v <= m_spec.nMax;
    m_lblValue->setText(bInRange ? FormatValue(m_spec.format, v) : UnknownValueText());
    m_lblValue->SetTextColor(CPageDlg::kClrValue);
}

void CValueRow::Show(int v)
{
    m_sldValue->SetPos(v);
    ShowText(v);
}

void CValueRow::Refresh(const CAudioModuleData& data)
{
    Show(data.GetWord(m_spec.nSlot));
}

int CValueRow::Commit(CAudioModuleData& data)
{
    const int v = m_sldValue->GetPos();
    ShowText(v);
    // Stored as a 16-bit word, so nMin..nMax has to fit in int16 for the value to come back
    // unchanged through Refresh.
    data.SetWord(m_spec.nSlot, static_cast<std::int16_t>(v));
    return v;
}

void CValueRow::SetVisible(bool bVisible)
{
    m_lblCaption->setVisible(bVisible);
    m_lblValue->setVisible(bVisible);
    m_sldValue->setVisible(bVisible);
}
