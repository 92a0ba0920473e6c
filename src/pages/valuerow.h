#pragma once
// One parameter shown as a caption, a value label and a horizontal slider,
// bound to one word (slot) of a module object: the slider position is the
// stored index, the label its text. Rows are described by data, so a page
// lists its parameters once and refreshes, edits and copies them in a loop.
//
// Showing is always safe: a word from the unit or a file outside the row's
// range or its table is shown as "--" without reading past the table, the
// slider clamps its own position, and nothing is written back by merely
// showing a value.
#include <QString>

#include "platform/wndbase.h"

class CAudioModuleData;
class CBitmapSlider;
class CPageDlg;
class CStaticTrans;

// How an index becomes the text beside its control.
struct SValueFormat
{
    enum EKind {
        kStep,        // "%.1f" of v × dScale − dOffset, then the unit
        kIntStep,     // "%d" of v × dScale − dOffset (truncated), then the unit
        kTable,       // "%.1f" of pTable[v], then the unit
        kPrefixTable, // the unit as a prefix, then "%.f" of pTable[v]
    };
    EKind eKind = kStep;
    double dScale = 1.0;
    double dOffset = 0.0;
    const float* pTable = nullptr;
    int nTableCount = 0;
    const char* pszUnit = "";
};

// The text of index v; "--" for an index outside a table format's table.
QString FormatValue(const SValueFormat& format, int v);
// The text shown for a value that has no place in its table.
QString UnknownValueText();

// Where a row's controls sit (dialog units) and how its slider looks.
struct SValueRowSpec
{
    int nCaptionId;
    int nValueId;
    int nSliderId;
    int nSlot;             // the word in the module object
    int nMin;
    int nMax;
    SValueFormat format;
    int nTextGroup;        // caption text in the UI text table; −1 keeps the caption empty
    int nTextSlot;
    int xCaption, yCaption, cxCaption;
    int xValue, yValue, cxValue;
    int xSlider, ySlider;
    UINT nChannel, nActive, nThumb, nThumbActive;
};

class CValueRow
{
public:
    // Builds the three controls on the page (the caption text from the UI
    // text table, the slider at its minimum).
    CValueRow(CPageDlg* pPage, const SValueRowSpec& spec);

    const SValueRowSpec& Spec() const { return m_spec; }
    bool OwnsSlider(int nId) const { return nId == m_spec.nSliderId; }

    // Slider at v and label text for v.
    void Show(int v);
    // The model's word into the row.
    void Refresh(const CAudioModuleData& data);
    // The slider's position: label written, stored into the word (which the
    // setter marks changed). Returns the value stored.
    int Commit(CAudioModuleData& data);
    // Caption and value label shown or hidden with the slider.
    void SetVisible(bool bVisible);

    CStaticTrans* m_lblCaption = nullptr;
    CStaticTrans* m_lblValue = nullptr;
    CBitmapSlider* m_sldValue = nullptr;

private:
    void ShowText(int v);
    SValueRowSpec m_spec;
};
