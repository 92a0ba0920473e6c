// Every page the page bar can show and both side-panel tabs, through the real
// main window online with the fake unit: no visible control covers another,
// every drop-down shows each of its entries whole, on its face and in its
// list, and every caption, button and field shows its whole text in the room
// it gives it, measured in the font it draws with. A page's frames (group
// boxes) and containers (pages, sub pages) hold controls and are not
// controls; a control's own children (a list's viewport, a field's parts)
// are part of it. CTest runs these at scale 1 and again at scale 2.
#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "controls/comboxbtn.h"
#include "controls/droplist.h"
#include "controls/droplistpopup.h"
#include "controls/sxgroupbox.h"
#include "controls/xpbutton.h"
#include "pages/pagedlg.h"
#include "shell/volumedlg.h"
#include "support/onlinewindow.h"
#include "support/testoutput.h"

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

// A text a control draws, the font it draws it with and the room it gives
// it: its rect less what it draws besides the text (a face's rim, a field's
// frame and margins, a drop-down's arrow, a header's margins).
struct STextRoom
{
    QString text;
    QFont font;
    QSize room;
    int flags = Qt::TextSingleLine;
    int extra = 0; // columns kept beside the text (a field's cursor)
};

// Where a line edit lays out its text: its contents less the frame, the text
// margins and the two pixels a QLineEdit keeps each side.
QRect LineEditTextRect(const QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->contentsRect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return r.adjusted(2, 0, -2, 0);
}

// The texts of one visible control; none for a control without text.
std::vector<STextRoom> TextRooms(QWidget* w)
{
    std::vector<STextRoom> out;
    if (auto* b = dynamic_cast<CXPButton*>(w)) {
        // A caption a little too wide is drawn a size smaller: that size counts.
        out.push_back({b->text(), b->CaptionFont(), QSize(b->width() - 2 * CXPButton::kCaptionMargin, b->height())});
    } else if (auto* d = dynamic_cast<CComboxBtn*>(w)) {
        out.push_back({d->text(), d->CaptionFont(), d->CaptionRect().size()});
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        out.push_back({l->text(), l->font(), l->contentsRect().size(), flags});
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        out.push_back({e->displayText(), e->font(), LineEditTextRect(e).size(), Qt::TextSingleLine, 1});
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Any entry may be the one chosen, so each must fit the face.
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        const QRect face =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).adjusted(1, 0, -1, 0);
        for (int i = 0; i < c->count(); ++i)
            out.push_back({c->itemText(i), c->font(), face.size()});
    } else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
        // The column captions; the rows are file names, elided where long.
        const QHeaderView* h = t->header();
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int i = 0; i < t->columnCount(); ++i)
            out.push_back({t->headerItem()->text(i), h->font(), QSize(h->sectionSize(i) - 2 * margin, h->height())});
    }
    std::erase_if(out, [](const STextRoom& r) { return r.text.isEmpty(); });
    return out;
}

// A group box's caption, from where it starts to the frame's right lines.
std::vector<STextRoom> CaptionRooms(QWidget* top)
{
    std::vector<STextRoom> out;
    for (CSxGroupBox* g : top->findChildren<CSxGroupBox*>())
        if (g->isVisibleTo(top) && !g->GetText().isEmpty())
            out.push_back({g->GetText(), g->CaptionFont(), QSize(g->width() - 2 - g->CaptionLeft(), g->height())});
    return out;
}

// A page or side tab as shown, its name (the sub page's for a container tab)
// and its visible controls.
struct SShownPage
{
    std::string name;
    QWidget* top;
    std::vector<SControl> controls;
};

class PageLayoutE2eTest : public COnlineWindowTest
{
protected:
    // Shows every page and container tab as the page bar and the tabs do,
    // then each side-panel tab, and hands over each with its visible
    // controls; returns the pages seen.
    std::set<const CPageDlg*> ForEachPage(const std::function<void(const SShownPage&)>& check)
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
            CPageDlg* top = dlg->Page(row.nPage);
            EXPECT_TRUE(top && top->isVisible()) << "page " << row.nPage << " tab " << row.nTab;
            if (!top)
                continue;
            CPageDlg* sub = row.nTab >= 0 ? top->SubPage(row.nTab) : nullptr;
            Visit(ClassName(sub ? sub : top), top, pages, check);
        }
        CVolumeDlg* side = dlg->VolumeDlg();
        side->OnMainSettingButton();
        Visit("side tab " + ClassName(&side->m_mainControlDlg), &side->m_mainControlDlg, pages, check);
        side->OnSystemSettingButton();
        Visit("side tab " + ClassName(&side->m_systemSettingDlg), &side->m_systemSettingDlg, pages, check);
        side->OnMainSettingButton();
        return pages;
    }

private:
    static void Visit(const std::string& name, QWidget* top, std::set<const CPageDlg*>& pages,
                      const std::function<void(const SShownPage&)>& check)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(top->isVisible());
        SShownPage shown{name, top, {}};
        Collect(top, top, shown.controls, pages);
        check(shown);
    }
};
} // namespace

TEST_F(PageLayoutE2eTest, NoVisibleControlCoversAnother)
{
    const std::set<const CPageDlg*> pages = ForEachPage([](const SShownPage& page) {
        const std::vector<SControl>& controls = page.controls;
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_TRUE((controls[i].rc & controls[j].rc).isEmpty())
                    << Describe(controls[i]) << " and " << Describe(controls[j]);
    });
    // The page bar's thirteen, the effect container's two sub pages, the
    // hidden container's four and the side panel's two tabs.
    EXPECT_EQ(pages.size(), 21u);
}

TEST_F(PageLayoutE2eTest, EveryDropDownShowsEachEntryWhole)
{
    int seen = 0;
    ForEachPage([&seen](const SShownPage& page) {
        for (const SControl& c : page.controls) {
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

TEST_F(PageLayoutE2eTest, EveryCaptionShowsItsWholeText)
{
    const double scale = dlg->devicePixelRatioF();
    EXPECT_EQ(scale, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    int seen = 0;
    ForEachPage([&](const SShownPage& page) {
        // Painted once, so group boxes know where their captions lie; the
        // picture is kept for review.
        const QImage shot = dlg->grab().toImage();
        std::string file = "layout_" + page.name + "_x" + std::to_string(int(scale)) + ".png";
        std::replace(file.begin(), file.end(), ' ', '_');
        EXPECT_TRUE(shot.save(TestOutDir().filePath(QString::fromStdString(file))));
        std::vector<std::pair<std::string, STextRoom>> texts;
        for (const SControl& c : page.controls)
            for (const STextRoom& t : TextRooms(c.w))
                texts.emplace_back(Describe(c), t);
        for (const STextRoom& t : CaptionRooms(page.top))
            texts.emplace_back("CSxGroupBox caption", t);
        for (const auto& [what, t] : texts) {
            ++seen;
            // A line is as wide as its advance, the measure the controls fit
            // their own captions by; the text as high as its lines.
            const QFontMetrics fm(t.font);
            const QRect lines = fm.boundingRect(QRect(QPoint(0, 0), t.room), t.flags, t.text);
            int width = 0;
            for (const QString& line : t.text.split(QLatin1Char('\n')))
                width = std::max(width, fm.horizontalAdvance(line));
            if (t.flags & Qt::TextWordWrap)
                width = lines.width();
            const QSize needed(width + t.extra, lines.height());
            EXPECT_TRUE(needed.width() <= t.room.width() && needed.height() <= t.room.height())
                << page.name << " at scale " << scale << ": " << what << " draws \"" << t.text.toStdString()
                << "\" in " << needed.width() << "x" << needed.height() << " px and has " << t.room.width() << "x"
                << t.room.height();
        }
    });
    EXPECT_GT(seen, 500) << "the walk met too few texts to prove much";
}
