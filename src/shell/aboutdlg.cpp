/*
 * Builds the About dialog: a fixed-size modal window with the program icon, a plain-text name and
 * version label, and a default OK button that accepts it.
 */
#include "shell/aboutdlg.h"

#include <QLabel>
#include <QPushButton>

#include "controls/skin.h"
#include "platform/dialogunits.h"

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("关于 LUMBRA"));
    setWindowIcon(CSkin::LoadIcon(IDI_LUMBRA));
    setFont(CSkin::ArialPointFont(9));
    setModal(true);
    // 235 × 55 dialog units give 411 × 103 px (1645 / 4 = 411.25, 825 / 8 = 103.125).
    setFixedSize(CDialogUnits::ToPixelX(235), CDialogUnits::ToPixelY(55));

    m_picIcon = new QLabel(this);
    // Only the position is converted, 14, 14 to 25, 26 px; the icon stays 32 px square.
    m_picIcon->setGeometry(CDialogUnits::ToPixelX(14), CDialogUnits::ToPixelY(14), 32, 32);
    m_picIcon->setPixmap(CSkin::LoadIcon(IDI_LUMBRA).pixmap(32, 32));

    m_lblText = new QLabel(QStringLiteral("LUMBRA 1.0 版"), this);
    // 42, 14, 114, 8 becomes 74, 26, 200, 15 px (73.5 and 199.5 round up).
    m_lblText->setGeometry(CDialogUnits::ToPixelRect(42, 14, 114, 8));
    m_lblText->setTextFormat(Qt::PlainText);

    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setGeometry(CDialogUnits::ToPixelRect(178, 7, 50, 16));
    m_btnOk->setDefault(true);
    // Accepting ends exec, so DoModal returns QDialog::Accepted.
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

CAboutDlg::~CAboutDlg() = default;
