/*
 * Runs the side panel's two-page switch. The constructor calls OnInitDialog, which creates both
 * tab buttons, places the two pages on the same rectangle with only the main control page showing,
 * and loads the tab captions. A tab click arrives as WM_COMMAND in WindowProc, which calls the
 * matching handler. Each handler calls SelectTab and then refreshes the page it brought forward.
 * Mouse moves over the panel clear the global curve-hover state.
 */
#include "shell/volumedlg.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "platform/dialogunits.h"
#include "shell/shellglobals.h"
#include "pages/uitext.h"

namespace {
constexpr COLORREF kClrPanel = RGB(33, 57, 72);
constexpr COLORREF kClrSelectedTab = RGB(76, 123, 144);
constexpr COLORREF kClrOtherTab = RGB(87, 203, 219);
} // namespace

CVolumeDlg::CVolumeDlg(QWidget* parent)
    : QWidget(parent)
    , CWndBase(this)
    , m_systemSettingDlg(this)
    , m_mainControlDlg(this)
{
    // OnInitDialog runs inside the constructor, so both button pointers are set before any caller
    // can reach SetLanguageTexts or SelectTab, which dereference them.
    OnInitDialog();
}

CVolumeDlg::~CVolumeDlg() = default;

bool CVolumeDlg::OnInitDialog()
{
    // Both tabs get the same bitmaps: IDB_SIDE_TAB in the first three slots and IDB_SIDE_TAB_ON in
    // the last three. Only the x offset differs, given in dialog units and converted to pixels.
    auto makeTab = [this](int id, int x) {
        auto* btn = new CXPButton(this);
        btn->SetDlgCtrlID(id);
        btn->move(CDialogUnits::ToPixelX(x), CDialogUnits::ToPixelY(2));
        btn->SetBitmaps(IDB_SIDE_TAB, IDB_SIDE_TAB, IDB_SIDE_TAB, IDB_SIDE_TAB_ON, IDB_SIDE_TAB_ON, IDB_SIDE_TAB_ON);
        return btn;
    };
    m_btnMainSetting = makeTab(IDC_TAB_MAIN_SETTING, 1);
    m_btnSystemSetting = makeTab(IDC_TAB_SYSTEM_SETTING, 63);

    // Both pages fill the same rectangle under the tabs, so only their visibility decides which
    // one is seen.
    m_mainControlDlg.setGeometry(0, kPageTop, kPageWidth, kPageHeight);
    m_mainControlDlg.show();
    m_systemSettingDlg.setGeometry(0, kPageTop, kPageWidth, kPageHeight);
    m_systemSettingDlg.hide();

    SetLanguageTexts();
    // Without mouse tracking, mouseMoveEvent would only arrive while a button is held.
    setMouseTracking(true);
    return true;
}

void CVolumeDlg::SetLanguageTexts()
{
    // Both captions come from row 11 of the current text table: column 0 for the main tab and
    // column 1 for the system tab.
    m_btnMainSetting->setText(gUiTextCurrent[11][0]);
    m_btnSystemSetting->setText(gUiTextCurrent[11][1]);
}

void CVolumeDlg::SelectTab(bool bMainControl)
{
    m_btnMainSetting->SetTextColor(bMainControl ? kClrSelectedTab : kClrOtherTab);
    m_btnMainSetting->SetCheck(bMainControl ? 1 : 0);
    m_btnSystemSetting->SetTextColor(bMainControl ? kClrOtherTab : kClrSelectedTab);
    m_btnSystemSetting->SetCheck(bMainControl ? 0 : 1);
    m_mainControlDlg.setVisible(bMainControl);
    m_systemSettingDlg.setVisible(!bMainControl);
}

void CVolumeDlg::ShowSelectedTab()
{
    // Only 0 selects the main control page. Any other value shows the system settings page.
    SelectTab(gSidePanelTab == 0);
}

void CVolumeDlg::OnMainSettingButton()
{
    SelectTab(true);
    m_mainControlDlg.UpdateControls();
}

void CVolumeDlg::OnSystemSettingButton()
{
    SelectTab(false);
    m_systemSettingDlg.UpdateControls();
}

LRESULT CVolumeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // Only the two tab ids in the low word of wParam are acted on. Every message returns 0.
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) == IDC_TAB_MAIN_SETTING)
            OnMainSettingButton();
        else if (LOWORD(wParam) == IDC_TAB_SYSTEM_SETTING)
            OnSystemSettingButton();
    }
    return 0;
}

void CVolumeDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(kClrPanel));
}

void CVolumeDlg::mouseMoveEvent(QMouseEvent* e)
{
    // The pointer left the curve view for the panel: its hover label goes.
    gCurveHoverActive = 0;
    // gDrawCurve is checked for null first. Its hover is reset only when the pointer is inside the
    // panel and the curve has a hover filter.
    if (rect().contains(e->position().toPoint()) && gDrawCurve && gDrawCurve->GetHoverFilter())
        gDrawCurve->ResetHover();
    QWidget::mouseMoveEvent(e);
}
