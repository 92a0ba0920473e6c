#include "controls/numedit.h"

#include <QPainter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/dialogunits.h"

namespace {
constexpr COLORREF CLR_FRAME = 0x42341E;
// The largest table index the nearest-entry scan may reach (361 frequency points).
constexpr int TABLE_SCAN_LAST = 360;

bool IsBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}
bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
} // namespace

CNumEdit::CNumEdit(QWidget* parent, int nCtrlId)
    : CSkinnedEdit(parent, nCtrlId, 0xB4A683, 0x322614)
{
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    // The edit's own modification flag is set only by the user's typing, so a
    // text set by the program (UpdateText, the focus-loss rewrite) never marks
    // the field modified.
    connect(this, &QLineEdit::textChanged, this, [this] { OnChange(); });
}

CNumEdit::~CNumEdit() = default;

std::optional<double> CNumEdit::ParseNumber(const QString& str)
{
    int i = 0;
    const int n = int(str.size());
    while (i < n && IsBlank(str[i]))
        ++i;
    std::string num;
    if (i < n && (str[i] == u'+' || str[i] == u'-'))
        num += char(str[i++].unicode());
    int nDigits = 0;
    while (i < n && IsDigit(str[i])) {
        num += char(str[i++].unicode());
        ++nDigits;
    }
    if (i < n && str[i] == u'.') {
        num += '.';
        ++i;
        while (i < n && IsDigit(str[i])) {
            num += char(str[i++].unicode());
            ++nDigits;
        }
    }
    if (nDigits == 0)
        return std::nullopt;
    // An exponent counts only when digits follow it ("5e" reads as 5).
    if (i < n && (str[i] == u'e' || str[i] == u'E')) {
        int j = i + 1;
        std::string exp = "e";
        if (j < n && (str[j] == u'+' || str[j] == u'-'))
            exp += char(str[j++].unicode());
        if (j < n && IsDigit(str[j])) {
            while (j < n && IsDigit(str[j]))
                exp += char(str[j++].unicode());
            num += exp;
        }
    }
    const char* first = num.data();
    const char* last = num.data() + num.size();
    const bool bNegative = *first == '-';
    if (*first == '+' || *first == '-')
        ++first;
    double v = 0.0;
    const auto res = std::from_chars(first, last, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the exponent's sign says which.
        const auto e = num.find_first_of("eE");
        const bool bHuge = e != std::string::npos && num.find('-', e) == std::string::npos;
        v = bHuge ? std::numeric_limits<double>::max() : 0.0;
    } else if (res.ec != std::errc()) {
        v = 0.0;
    }
    if (!std::isfinite(v))
        v = std::numeric_limits<double>::max();
    return bNegative ? -v : v;
}

void CNumEdit::SetTable(const float* pTable)
{
    if (!pTable)
        return;
    const int nLast = std::min(m_nMax, TABLE_SIZE - 1);
    for (int i = 0; i <= nLast; ++i)
        m_dTable[i] = double(pTable[i]);
}

void CNumEdit::SetMode(int nMode)
{
    m_nMode = nMode;
    UpdateText();
}

void CNumEdit::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
}

void CNumEdit::SetValue(int n)
{
    if (n < m_nMin || n > m_nMax)
        return;
    m_nValue = n;
    UpdateText();
}

int CNumEdit::GetValue()
{
    if (m_bModified) {
        Reparse();
        m_bModified = false;
    }
    return m_nValue;
}

QString CNumEdit::FormatIndex(int nIndex) const
{
    switch (m_nMode) {
    case MODE_STEP_UNIT:
        return QString::number(nIndex * m_dStep - m_dOffset, 'f', 1) + m_strUnit;
    case MODE_STEP_CLAMPED:
        return QString::number(nIndex * m_dStep - m_dOffset, 'f', 1);
    case MODE_TABLE:
        if (nIndex < 0 || nIndex >= TABLE_SIZE)
            return QString();
        return QString::number(m_dTable[nIndex], 'f', 2);
    default:
        return QString();
    }
}

void CNumEdit::UpdateText()
{
    if (m_nMode == MODE_NONE)
        return;
    if (m_nMode == MODE_STEP_CLAMPED)
        m_nValue = std::max(m_nMin, std::min(m_nValue, m_nMax));
    if (m_nMode == MODE_TABLE && (m_nValue < 0 || m_nValue >= TABLE_SIZE))
        return;
    setText(FormatIndex(m_nValue));
}

// The bounds a typed value is compared with are the shown (rounded) ones, so
// that typing exactly what the field shows at either end is inside the range.
double CNumEdit::ShownBound(int nIndex) const
{
    return ParseNumber(QString::number(nIndex * m_dStep - m_dOffset, 'f', 1)).value_or(0.0);
}

int CNumEdit::IndexFromNumber(double v) const
{
    if (m_dStep == 0.0)
        return m_nMin;
    const double q = (v + m_dOffset) / m_dStep + 0.5;
    if (!(q > double(m_nMin)))
        return m_nMin;
    if (q >= double(m_nMax) + 1.0)
        return m_nMax;
    return std::max(m_nMin, std::min(int(q), m_nMax));
}

int CNumEdit::NearestTableEntry(double v) const
{
    const int nLast = std::min({m_nMax, TABLE_SCAN_LAST, TABLE_SIZE - 1});
    int i = 0;
    while (i < nLast && m_dTable[i] < v)
        ++i;
    if (i == 0)
        return 0;
    const double dLow = v - m_dTable[i - 1];
    const double dHigh = m_dTable[i] - v;
    return dLow >= dHigh ? i : i - 1;
}

void CNumEdit::Reparse()
{
    const std::optional<double> parsed = ParseNumber(text());
    if (!parsed)
        return;
    const double v = *parsed;
    if (m_nMode == MODE_STEP_UNIT || m_nMode == MODE_STEP_CLAMPED) {
        if (v >= ShownBound(m_nMin) && v <= ShownBound(m_nMax))
            m_nValue = IndexFromNumber(v);
    } else if (m_nMode == MODE_TABLE) {
        const int nMax = std::min(m_nMax, TABLE_SIZE - 1);
        const int nMin = std::max(0, std::min(m_nMin, nMax));
        if (v >= m_dTable[nMin] && v <= m_dTable[nMax])
            m_nValue = NearestTableEntry(v);
    }
}

void CNumEdit::focusOutEvent(QFocusEvent* e)
{
    CSkinnedEdit::focusOutEvent(e);
    OnKillFocus();
}

void CNumEdit::OnKillFocus()
{
    const std::optional<double> parsed = ParseNumber(text());
    if (!parsed) {
        // A cleared field or stray letters are no value to send: a field
        // emptied by mistake must not move a band of a live unit.
        RestoreShownText();
        return;
    }
    double v = *parsed;
    if (m_nMode == MODE_STEP_UNIT || m_nMode == MODE_STEP_CLAMPED) {
        if (v > ShownBound(m_nMax))
            m_nValue = m_nMax;
        else if (v < ShownBound(m_nMin))
            m_nValue = m_nMin;
        else
            m_nValue = IndexFromNumber(v);
        if (m_bModified) {
            // m_bModified stays set: the next GetValue re-parses this
            // canonical text and gets the same index.
            setText(FormatIndex(m_nValue));
            Notify();
        }
    } else if (m_nMode == MODE_TABLE) {
        const int nMax = std::min(m_nMax, TABLE_SIZE - 1);
        if (nMax < 0)
            return;
        v = std::max(v, m_dTable[0]);
        v = std::min(v, m_dTable[nMax]);
        if (m_bModified) {
            m_nValue = NearestTableEntry(v);
            setText(FormatIndex(m_nValue));
            Notify();
        }
    }
}

// Text the program set (a "--" for a value outside the field) stays; what the
// user typed gives way to the text shown before.
void CNumEdit::RestoreShownText()
{
    m_bModified = false;
    if (isModified())
        setText(m_strShown);
}

void CNumEdit::OnChange()
{
    if (isModified())
        m_bModified = true;
    else
        m_strShown = text();
    RedrawViaParent();
}

void CNumEdit::Notify()
{
    SendToParent(WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID()), 0), 0);
}

void CNumEdit::paintEvent(QPaintEvent* e)
{
    CSkinnedEdit::paintEvent(e);
    // Only draws: asking for another paint from here would repaint forever.
    QPainter p(this);
    p.setPen(ColorFromRef(CLR_FRAME));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
