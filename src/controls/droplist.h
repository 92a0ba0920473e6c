#pragma once
// The owner-drawn list inside a drop-down popup (CDropListPopup). Entries the
// pages add are plain white items; group headers (a bold title with a rule)
// can be added but never chosen. Moving the pointer highlights the entry under
// it without telling anybody; a click, or a key that moves the selection,
// reports a selection change to the popup.
#include <QFont>
#include <QListWidget>
#include <vector>

#include "platform/messages.h"

class CDropListPopup;

struct DropListItem
{
    unsigned char bHeader = 0; // non-zero: a group header, never choosable
    COLORREF clrText = 0xFFFFFF;
    COLORREF clrHighlightText = 0xFFFFFF;
};

class CDropList : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int LB_ERR = -1;
    static constexpr int IDC_DROPLIST = 1825;

    explicit CDropList(CDropListPopup* popup);
    ~CDropList() override;

    int AddString(const QString& strText);
    // Appends an entry to group nGroup; nGroup one above the group count opens
    // a new group whose header this entry becomes; a higher one is refused.
    int AddItem(const QString& strText, int nGroup, COLORREF clrText, COLORREF clrHighlightText);
    int InsertString(int nIndex, const QString& strText);
    // Remaining count, or LB_ERR for an index outside the list.
    int DeleteString(int nIndex);
    void ResetContent();
    // Effective on the first call only: the item font, its bold copy for
    // headers, and the item height: the font's cell height nCellHeight (the
    // height the font was made for), or its measured height when 0.
    void SetListFont(const QFont& font, bool bRedraw = true, int nCellHeight = 0);
    void SetLastChoice(int nIndex) { m_nLastChoice = nIndex; }
    int GetLastChoice() const { return m_nLastChoice; }
    // The record of the selected entry; null when there is none.
    const DropListItem* GetCurrentItem() const;
    const DropListItem* GetItem(int nIndex) const;
    void SetBkColor(COLORREF clr);
    void SetSelColor(COLORREF clr);
    COLORREF GetBkColor() const { return m_clrBk; }
    COLORREF GetSelColor() const { return m_clrSel; }

    int GetCount() const { return count(); }
    int GetCurSel() const;
    // LB_ERR (and no change) for an index outside the list.
    int SetCurSel(int nIndex);
    QString GetText(int nIndex) const;
    int GetItemHeight() const { return m_nItemHeight; }
    int GetGroupCount() const { return m_nGroupCount; }
    const QFont& GetListFont() const { return m_font; }
    const QFont& GetBoldFont() const { return m_boldFont; }
    // Where an entry's text goes in its item rectangle: from x 4 to 5 px short
    // of the item's right edge; a longer text ends in an ellipsis.
    static QRect ItemTextRect(const QRect& rcItem);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ApplyColors();
    void SelectSilently(int nIndex);

    CDropListPopup* m_pPopup;
    int m_nGroupCount = 0;
    int m_nLastChoice = 0;
    std::vector<DropListItem> m_listItems;
    QFont m_font;
    QFont m_boldFont;
    bool m_bFontSet = false;
    int m_nItemHeight = 16;
    COLORREF m_clrBk = 0x32221B;
    COLORREF m_clrSel = 0x8A850D;
};
