#include "controls/xpbutton.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include "controls/skin.h"
#include "platform/dialogunits.h"

CXPButton::CXPButton(QWidget* parent)
    : CXPButton(QString(), parent)
{
}

CXPButton::CXPButton(const QString& caption, QWidget* parent)
    : QAbstractButton(parent)
    , CWndBase(this)
    , m_fontNormal(CSkin::ArialPixelFont(14))
    , m_fontSmall(CSkin::ArialPixelFont(12))
{
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
    // Mouse moves without a button held are what set the hover look.
    setMouseTracking(true);
    bool ok = false;
    m_hHandCursor = CSkin::LoadCursor(IDC_HAND_CURSOR, &ok);
    m_bHasHandCursor = ok;
    UpdateCursor();
    connect(this, &QAbstractButton::clicked, this, [this] { OnClicked(); });
}

CXPButton::~CXPButton() = default;

void CXPButton::SetBitmaps(UINT nNormal0, UINT nHover0, UINT nPressed0, UINT nNormal1, UINT nHover1,
                           UINT nPressed1)
{
    m_nNormalID0 = nNormal0;
    m_nHoverID0 = nHover0;
    m_nPressedID0 = nPressed0;
    m_nNormalID1 = nNormal1;
    m_nHoverID1 = nHover1;
    m_nPressedID1 = nPressed1;
    TakeBitmapSize();
}

void CXPButton::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    TakeBitmapSize();
    repaint();
}

void CXPButton::SetHandCursor(bool bHand)
{
    m_bHandCursor = bHand;
    UpdateCursor();
}

UINT CXPButton::CurrentBitmapId() const
{
    const bool first = m_nCheck == 0;
    if (m_bHover && m_bPressed)
        return first ? m_nPressedID0 : m_nPressedID1;
    if (m_bHover)
        return first ? m_nHoverID0 : m_nHoverID1;
    return first ? m_nNormalID0 : m_nNormalID1;
}

QSize CXPButton::sizeHint() const
{
    const QSize s = CSkin::BitmapSize(CurrentBitmapId());
    return s.isValid() ? s : QSize(50, 20);
}

// The window takes the size of the bitmap it shows; an id that is 0 or does
// not resolve leaves the size alone.
void CXPButton::TakeBitmapSize()
{
    const UINT id = CurrentBitmapId();
    if (id == 0)
        return;
    const QPixmap pm = CSkin::LoadBitmap(id);
    if (!pm.isNull() && size() != pm.size())
        resize(pm.size());
}

void CXPButton::UpdateCursor()
{
    // A disabled button takes no click, so it offers no hand.
    if (m_bHandCursor && m_bHasHandCursor && isEnabled())
        setCursor(m_hHandCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void CXPButton::OnClicked()
{
    SendToParent(WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID()), BN_CLICKED), 0);
}

QString CXPButton::ElideAtWord(const QString& text, const QFontMetrics& fm, int nWidth)
{
    if (fm.horizontalAdvance(text) <= nWidth)
        return text;
    const QString dots = QStringLiteral("...");
    QStringList words = text.split(QLatin1Char(' '));
    while (words.size() > 1) {
        words.removeLast();
        const QString cut = words.join(QLatin1Char(' ')) + dots;
        if (fm.horizontalAdvance(cut) <= nWidth)
            return cut;
    }
    // A single word too long for the button is cut inside the word.
    QString word = words.value(0);
    while (!word.isEmpty() && fm.horizontalAdvance(word + dots) > nWidth)
        word.chop(1);
    return word + dots;
}

void CXPButton::FitCaption(QFont& font, QString& shown) const
{
    font = m_bSmallFont ? m_fontSmall : m_fontNormal;
    shown = text();
    if (shown.isEmpty())
        return;
    const int nAvail = width() - 2 * kCaptionMargin;
    const int nFloor = font.pixelSize() - kMaxCaptionShrinkPx;
    while (QFontMetrics(font).horizontalAdvance(shown) > nAvail && font.pixelSize() > 1
           && font.pixelSize() > nFloor)
        font.setPixelSize(font.pixelSize() - 1);
    if (QFontMetrics(font).horizontalAdvance(shown) > nAvail) {
        // Too wide even so: the design's own rule, cut at a word in the full size.
        font = m_bSmallFont ? m_fontSmall : m_fontNormal;
        shown = ElideAtWord(shown, QFontMetrics(font), nAvail);
    }
}

QString CXPButton::ShownCaption() const
{
    QFont f;
    QString shown;
    FitCaption(f, shown);
    return shown;
}

QFont CXPButton::CaptionFont() const
{
    QFont f;
    QString shown;
    FitCaption(f, shown);
    return f;
}

void CXPButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DrawButton(p);
}

void CXPButton::DrawButton(QPainter& p)
{
    const QRect r = rect();
    const bool bEnabled = isEnabled();
    const UINT id = CurrentBitmapId();
    const QPixmap pm = id ? (bEnabled ? CSkin::LoadBitmap(id) : CSkin::LoadDisabledBitmap(id)) : QPixmap();
    if (!pm.isNull()) {
        p.drawPixmap(r, pm);
    } else {
        // No picture to show: a plain field so the button stays visible.
        p.fillRect(r, ColorFromRef(SKIN_CLR_FIELD_BK));
        p.setPen(ColorFromRef(SKIN_CLR_FIELD_FRAME));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    QFont f;
    QString caption;
    FitCaption(f, caption);
    if (caption.isEmpty())
        return;
    p.setFont(f);
    p.setPen(bEnabled ? ColorFromRef(m_clrText) : CSkin::DisabledColor(ColorFromRef(m_clrText)));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

void CXPButton::mouseMoveEvent(QMouseEvent* e)
{
    // The hover look follows the pointer also while the button is held, so
    // dragging off a held button shows its normal look and coming back shows
    // the pressed look again.
    const bool over = rect().contains(e->position().toPoint());
    if (over != m_bHover) {
        m_bHover = over;
        TakeBitmapSize();
        update();
    }
    QAbstractButton::mouseMoveEvent(e);
}

void CXPButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_bPressed = true;
        m_bHover = rect().contains(e->position().toPoint());
        TakeBitmapSize();
        update();
    }
    QAbstractButton::mousePressEvent(e);
}

void CXPButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_bPressed = false;
        TakeBitmapSize();
        update();
    }
    QAbstractButton::mouseReleaseEvent(e);
}

void CXPButton::leaveEvent(QEvent* e)
{
    m_bHover = false;
    TakeBitmapSize();
    update();
    QAbstractButton::leaveEvent(e);
}

void CXPButton::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) {
        // A disabled widget hears no mouse: a hover or press it had is over.
        if (!isEnabled()) {
            m_bHover = false;
            m_bPressed = false;
            TakeBitmapSize();
        }
        UpdateCursor();
        update();
    }
    QAbstractButton::changeEvent(e);
}

void CXPButton::showEvent(QShowEvent* e)
{
    TakeBitmapSize();
    QAbstractButton::showEvent(e);
}
