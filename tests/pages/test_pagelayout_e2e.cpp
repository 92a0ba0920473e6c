// Every page the page bar can show, through the real main window online with
// the fake unit: no visible control covers another, and every drop-down shows
// each of its entries whole, on its face and in its list. A page's frames
// (group boxes) and containers (pages, sub pages) hold controls and are not
// controls; a control's own children (a list's viewport, a field's parts)
// are part of it.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <typeinfo>
#include <vector>

#include "controls/comboxbtn.h"
#include "controls/droplist.h"
#include "controls/droplistpopup.h"
#include "controls/sxgroupbox.h"
#include "pages/pagedlg.h"
#include "support/onlinewindow.h"

namespace {
struct SControl
{
    QWidget* w;
    QRect rc; // in the shown page window's coordinates
};

bool IsContainer(const QWidget* w)
{
    return dynamic_cast<const CPageDlg*>(w) || dynamic_cast<const CSxGroupBox*>(w);
}

// The visible controls under a container, and the pages passed on the way.
void Collect(QWidget* container, QWidget* top, std::vector<SControl>& out, std::set<const CPageDlg*>& pages)
{
    if (auto* page = dynamic_cast<const CPageDlg*>(container))
        pages.insert(page);
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || !w->isVisibleTo(top))
            continue;
        if (IsContainer(w))
            Collect(w, top, out, pages);
        else
            out.push_back({w, QRect(w->mapTo(top, QPoint(0, 0)), w->size())});
    }
}

std::string ClassName(const QWidget* w)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : typeid(*w).name();
}

// For example: CComboxBtn 1204 "Auto" (702,15 70x19)
std::string Describe(const SControl& c)
{
    QString text;
    if (auto* l = qobject_cast<QLabel*>(c.w))
        text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(c.w))
        text = b->text();
    else if (auto* e = qobject_cast<QLineEdit*>(c.w))
        text = e->text();
    const auto* wnd = dynamic_cast<const CWndBase*>(c.w);
    const QString id = wnd ? QString::number(wnd->GetDlgCtrlID()) : c.w->objectName();
    return QStringLiteral("%1 %2 \"%3\" (%4,%5 %6x%7)")
        .arg(QString::fromStdString(ClassName(c.w)), id, text)
        .arg(c.rc.x())
        .arg(c.rc.y())
        .arg(c.rc.width())
        .arg(c.rc.height())
        .toStdString();
}

class PageLayoutE2eTest : public COnlineWindowTest
{
protected:
    // Shows every page and container tab as the page bar and the tabs do and
    // hands over the visible controls of each; returns the pages seen.
    std::set<const CPageDlg*> ForEachPage(const std::function<void(const std::vector<SControl>&)>& check)
    {
        gAuxEnabled = 1;
        gHideEnabled = 1;
        gHideAccessLevel = 2;
        std::set<const CPageDlg*> pages;
        for (const SPageRow& row : gPageTable->Rows()) {
            if (row.nTab == SPageRow::kSecondEq)
                continue; // a second EQ on its page, no window of its own
            if (row.nTab == SPageRow::kNoTab && gPageTable->TabRow(row.nPage, 0))
                continue; // a container: seen with each of its tabs
            if (row.pTab)
                *row.pTab = row.nTab; // the container shows that tab when it is shown
            // The Aux page shows at access level 1, the hidden container at 2.
            gAccessLevel = row.nPage == kPageAux ? 1 : 2;
            ShowPage(row.nPage);
            QWidget* top = dlg->Page(row.nPage);
            SCOPED_TRACE(testing::Message() << "page " << row.nPage << " tab " << row.nTab);
            EXPECT_TRUE(top && top->isVisible());
            if (!top)
                continue;
            std::vector<SControl> controls;
            Collect(top, top, controls, pages);
            check(controls);
        }
        return pages;
    }
};
} // namespace

TEST_F(PageLayoutE2eTest, NoVisibleControlCoversAnother)
{
    const std::set<const CPageDlg*> pages = ForEachPage([](const std::vector<SControl>& controls) {
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_TRUE((controls[i].rc & controls[j].rc).isEmpty())
                    << Describe(controls[i]) << " and " << Describe(controls[j]);
    });
    // The page bar's thirteen, the effect container's two sub pages and the
    // hidden container's four.
    EXPECT_EQ(pages.size(), 19u);
}

TEST_F(PageLayoutE2eTest, EveryDropDownShowsEachEntryWhole)
{
    int seen = 0;
    ForEachPage([&seen](const std::vector<SControl>& controls) {
        for (const SControl& c : controls) {
            auto* drop = dynamic_cast<CComboxBtn*>(c.w);
            if (!drop)
                continue;
            ++seen;
            const QString shown = drop->text();
            const int chosen = drop->GetCurSel();
            drop->ShowList();
            const CDropList* list = drop->GetList();
            for (int i = 0; i < list->GetCount(); ++i) {
                const QString text = list->GetText(i);
                drop->setText(text);
                const QFontMetrics face(drop->CaptionFont());
                EXPECT_EQ(face.elidedText(text, Qt::ElideRight, drop->CaptionRect().width()).toStdString(),
                          text.toStdString())
                    << "on the face of " << Describe(c);
                const QRect item = CDropList::ItemTextRect(list->visualItemRect(list->item(i)));
                const QFontMetrics listed(list->GetListFont());
                EXPECT_EQ(listed.elidedText(text, Qt::ElideRight, item.width()).toStdString(), text.toStdString())
                    << "in the list of " << Describe(c);
            }
            drop->GetPopup()->hide();
            drop->SetCurSel(chosen);
            drop->setText(shown);
        }
    });
    EXPECT_GT(seen, 0) << "a walk that meets no drop-down proves nothing";
}
