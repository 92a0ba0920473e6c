#pragma once
// Entry field of a numeric parameter. It holds the model's integer index and
// shows it as a value a person reads: index × step − offset (modes 101, 105)
// or an entry of a value table (mode 103). Typed text is turned back into an
// index when the field loses the focus, and the parent hears about it with a
// WM_COMMAND (control id in the low word, notification 0), sent directly.
// Text that holds no number is no entry: the field shows again what it showed
// before the user typed, and the parent hears nothing.
#include <QString>
#include <optional>

#include "controls/skinnededit.h"

class CNumEdit : public CSkinnedEdit
{
    Q_OBJECT
public:
    enum { MODE_NONE = 0, MODE_STEP_UNIT = 101, MODE_TABLE = 103, MODE_STEP_CLAMPED = 105 };
    static constexpr int TABLE_SIZE = 400;

    explicit CNumEdit(QWidget* parent = nullptr, int nCtrlId = 0);
    ~CNumEdit() override;

    // Configuration.
    void SetStep(double dStep) { m_dStep = dStep; }
    void SetOffset(double dOffset) { m_dOffset = dOffset; }
    void SetUnit(const QString& strUnit) { m_strUnit = strUnit; }
    // Copies entries 0..max of pTable; the range must be set first.
    void SetTable(const float* pTable);
    void SetMode(int nMode);
    void SetRange(int nMin, int nMax);
    void SetStepMultiplier(int k) { m_nStepMultiplier = k; }
    int GetStepMultiplier() const { return m_nStepMultiplier; }
    void SetLimitText(int nChars) { setMaxLength(nChars); }

    // Value.
    void SetValue(int n);
    int GetValue();
    bool IsModified() const { return m_bModified; }
    int GetMode() const { return m_nMode; }
    QString GetUnit() const { return m_strUnit; }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    virtual void UpdateText();

    // Reads a number the way atof does in the "C" locale, whatever the user's
    // locale: leading blanks, sign, digits, decimal point, exponent; the rest
    // (a unit) is ignored. Text that does not start with a number (empty,
    // blanks, a sign or a point without digits, "nan", "inf") gives no value;
    // hexadecimal reads as its leading 0. Never returns a non-finite value.
    static std::optional<double> ParseNumber(const QString& str);

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void OnKillFocus();
    void OnChange();
    void RestoreShownText();
    void Reparse();
    QString FormatIndex(int nIndex) const;
    double ShownBound(int nIndex) const;
    int IndexFromNumber(double v) const;
    int NearestTableEntry(double v) const;
    void Notify();

    int m_nStepMultiplier = 1;
    int m_nValue = 0;
    int m_nMode = MODE_NONE;
    int m_nMin = 0;
    int m_nMax = 0;
    double m_dStep = 0.0;
    double m_dOffset = 0.0;
    QString m_strUnit;
    // The text the program last set: the value the page shows for the model.
    QString m_strShown;
    bool m_bModified = false;
    double m_dTable[TABLE_SIZE] = {};
};
