#pragma once
// The PC file block the system settings page and the hidden system page both
// carry: the file list ("No" and "File Name"), the "Mode Name" field and the
// Load File Data / Save Data To PC buttons, over one CModeFileStore.
//
// The list never scrolls sideways: "No" keeps 50 px and "File Name" takes the
// rest of the width (a click on a row would otherwise scroll the name column
// away). The chosen file is the list's current row, shown in the highlight
// blue whether or not the list has the focus (a click sends the focus on to
// the name field). A right double-click on a row asks to delete its file.
//
// What differs between the pages is data: the kind of file, where the
// controls sit and their ids, what a file holds (the page hands the store its
// read and write), and what a loaded file sets off (the page, once Upload
// returns true).
#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>

#include "pages/modefilestore.h"
#include "platform/messages.h"

class QLineEdit;
class QTreeWidget;
class CByteReader;
class CByteWriter;
class CPageDlg;
class CStaticTrans;
class CXPButton;

struct SModeFileBlockConfig
{
    CModeFileStore::SKind kind;
    int nLabelId, nLoadId, nSaveId;
    // Dialog units; the buttons take the size of their bitmap.
    QRect rcList, rcLabel, rcName;
    QPoint ptLoad, ptSave;
    UINT nButtonBitmap0, nButtonBitmap1; // check state 0 / 1
    COLORREF clrButtonText;
    const char* pszNameField; // object name of the file-name field
    // A right double-click makes its row the chosen file, deleted or not;
    // otherwise the choice stays on the file chosen last.
    bool bDeleteChoosesRow;
};

class CModeFileBlock : public QObject
{
public:
    // The controls are built on pPage, in this order: list, caption, name
    // field, Load File Data, Save Data To PC.
    CModeFileBlock(CPageDlg* pPage, const SModeFileBlockConfig& cfg);
    ~CModeFileBlock() override;

    // Button, caption and column texts; the list is emptied (the page
    // relists it).
    void SetLanguageTexts();
    // Reads the folder and refills the list; the chosen file stays chosen
    // while it is listed.
    void Relist();
    // A row clicked: it becomes the chosen file and its name goes into the
    // name field, which takes the focus. Other rows change nothing.
    void OnRowClick(int nRow);
    // Load File Data: refused offline ("Please connect the device"); with no
    // fnRead (no model) nothing happens. True when the chosen file was read
    // whole into the model: the page then sends it on.
    bool Upload(const std::function<bool(CByteReader&)>& fnRead);
    // Save Data To PC under the typed name; relists after a write.
    void Save(const std::function<void(CByteWriter&)>& fnWrite);
    // The delete prompt for a listed row; relists once confirmed.
    void Delete(int nRow);

    CModeFileStore& Store() { return m_store; }
    const CModeFileStore& Store() const { return m_store; }
    QTreeWidget* FileList() const { return m_listFiles; }
    QLineEdit* NameEdit() const { return m_editName; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The list's current row is the chosen file.
    void ShowSelection();

    CPageDlg* m_pPage;
    bool m_bDeleteChoosesRow;
    QTreeWidget* m_listFiles = nullptr;
    CStaticTrans* m_lblName = nullptr;
    QLineEdit* m_editName = nullptr;
    CXPButton* m_btnLoad = nullptr;
    CXPButton* m_btnSave = nullptr;
    CModeFileStore m_store;
};
