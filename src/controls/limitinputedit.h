#pragma once
// Text field for passwords and device-mode names. The unit stores these as
// 8-bit text, so the user may enter only the printable ASCII characters from
// the space to 'z', less the apostrophe and the backslash. Typed, pasted and
// dropped text are filtered alike; text set by the program through SetText is
// shown as it is. The length limit counts bytes of the 8-bit (Latin-1) text.
#include <QValidator>

#include "controls/skinnededit.h"

// The 91 bytes 0x20..0x7A with the apostrophe's place holding a grave accent
// and the backslash's a dollar sign: a character is allowed when it is one of them.
extern const unsigned char gLimitInputAllowedChars[91];

class CLimitInputEdit : public CSkinnedEdit
{
    Q_OBJECT
public:
    explicit CLimitInputEdit(QWidget* parent = nullptr, int nCtrlId = 0);
    ~CLimitInputEdit() override;

    // Maximum length of the text in bytes of its 8-bit form; 0: no limit.
    void SetLimitText(int nBytes);
    int GetLimitText() const { return m_nLimitBytes; }
    // Program text: not filtered and not cut to the limit.
    void SetText(const QString& str);

    static bool IsAllowedChar(char16_t c);
    // Removes every character the user may not enter.
    static QString FilterText(const QString& str);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    class CInputFilter;
    friend class CInputFilter;

    void OnChange();

    int m_nLimitBytes = 0;
    QString m_strLast;        // the text before the change being validated
    bool m_bProgramText = false;
    CInputFilter* m_pFilter = nullptr;
};
