#include "controls/limitinputedit.h"

#include <QKeyEvent>
#include <algorithm>

#include "platform/dialogunits.h"

const unsigned char gLimitInputAllowedChars[91] = {
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x60, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x24, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A,
};

namespace {
int CommonPrefix(const QString& a, const QString& b)
{
    const int n = int(std::min(a.size(), b.size()));
    int i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}
} // namespace

// Every change of the text passes here (typing, pasting, dropping, input
// methods). The part that changed is found against the text before the
// change; only that part is filtered and cut to the room the limit leaves, so
// a paste keeps its allowed characters just as typing them one by one would.
class CLimitInputEdit::CInputFilter : public QValidator
{
public:
    explicit CInputFilter(CLimitInputEdit* owner)
        : QValidator(owner)
        , m_pOwner(owner)
    {
    }

    State validate(QString& input, int& pos) const override
    {
        if (m_pOwner->m_bProgramText)
            return Acceptable;
        const QString& before = m_pOwner->m_strLast;
        const int p = CommonPrefix(before, input);
        int s = 0;
        const int maxSuffix = int(std::min(before.size(), input.size())) - p;
        while (s < maxSuffix && before[before.size() - 1 - s] == input[input.size() - 1 - s])
            ++s;
        const QString inserted = input.mid(p, input.size() - p - s);
        QString kept = FilterText(inserted);
        if (m_pOwner->m_nLimitBytes > 0) {
            const qsizetype bytesLeft = input.left(p).toLatin1().size() + input.right(s).toLatin1().size();
            // Kept characters are ASCII: one byte each.
            const qsizetype room = std::max<qsizetype>(0, m_pOwner->m_nLimitBytes - bytesLeft);
            kept.truncate(std::min(kept.size(), room));
        }
        if (kept != inserted) {
            input = input.left(p) + kept + input.right(s);
            pos = int(p + kept.size());
        }
        return Acceptable;
    }

private:
    CLimitInputEdit* m_pOwner;
};

CLimitInputEdit::CLimitInputEdit(QWidget* parent, int nCtrlId)
    : CSkinnedEdit(parent, nCtrlId, 0xFFFFFF, 0x000000)
    , m_pFilter(new CInputFilter(this))
{
    setValidator(m_pFilter);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_strLast = t;
        OnChange();
    });
}

CLimitInputEdit::~CLimitInputEdit() = default;

bool CLimitInputEdit::IsAllowedChar(char16_t c)
{
    return std::find(std::begin(gLimitInputAllowedChars), std::end(gLimitInputAllowedChars), c) !=
           std::end(gLimitInputAllowedChars);
}

QString CLimitInputEdit::FilterText(const QString& str)
{
    QString out;
    out.reserve(str.size());
    for (QChar c : str) {
        if (IsAllowedChar(c.unicode()))
            out += c;
    }
    return out;
}

void CLimitInputEdit::SetLimitText(int nBytes)
{
    m_nLimitBytes = std::max(0, nBytes);
}

void CLimitInputEdit::SetText(const QString& str)
{
    m_bProgramText = true;
    setText(str);
    m_bProgramText = false;
}

void CLimitInputEdit::keyPressEvent(QKeyEvent* e)
{
    // Keyboard copy, cut and paste stay off in these fields, as they always were.
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste)) {
        e->accept();
        return;
    }
    const QString typed = e->text();
    const bool bTextKey = !typed.isEmpty() && typed.at(0).isPrint();
    if (bTextKey && FilterText(typed).isEmpty()) {
        e->accept(); // dropped without a beep
        return;
    }
    CSkinnedEdit::keyPressEvent(e);
}

void CLimitInputEdit::OnChange()
{
    RedrawViaParent();
}
