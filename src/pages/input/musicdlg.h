#pragma once
// The Music page (page 0): an empty page until its controls are built, except
// for the key-control slider and value label, which the main window already
// drives when the unit reports its key-control value.
#include "pages/pagedlg.h"

class CBitmapSlider;
class CStaticTrans;

class CMusicDlg : public CPageDlg
{
public:
    enum { IDC_KEY_CONTROL_VALUE = 1221, IDC_KEY_CONTROL_SLIDER = 1222 };

    explicit CMusicDlg(QWidget* parent = nullptr);


    // Shows a key-control value 0..14 as "%d" of value − 7; the model is not touched.
    void ShowKeyControl(int nValue);

    CStaticTrans* m_lblKeyControlValue = nullptr;
    CBitmapSlider* m_sliderKeyControl = nullptr;
};
