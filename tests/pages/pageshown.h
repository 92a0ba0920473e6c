#pragma once
// What a page shows of its values: every numeric field's and label's text
// and every slider's position, by control id. An edit must leave a page
// showing what a fresh refresh of it shows (what the model holds), so tests
// take this right after an edit and again after the refresh, and compare.
#include <QWidget>

#include <map>
#include <string>

#include "controls/bitmapslider.h"
#include "controls/numedit.h"
#include "controls/statictrans.h"

inline std::map<int, std::string> ShownValues(const QWidget* page)
{
    std::map<int, std::string> shown;
    for (const CNumEdit* edit : page->findChildren<CNumEdit*>())
        shown[edit->GetDlgCtrlID()] = edit->text().toStdString();
    for (const CStaticTrans* label : page->findChildren<CStaticTrans*>())
        shown[label->GetDlgCtrlID()] = label->text().toStdString();
    for (const CBitmapSlider* slider : page->findChildren<CBitmapSlider*>())
        shown[slider->GetDlgCtrlID()] = "slider at " + std::to_string(slider->GetPos());
    return shown;
}

// The controls that show something else in the second take, one line each
// ("id: first | second"); empty when the page shows the same.
inline std::string ShownChanges(const std::map<int, std::string>& first, const std::map<int, std::string>& second)
{
    std::string out;
    for (const auto& [id, text] : first) {
        const auto it = second.find(id);
        const std::string other = it == second.end() ? "(none)" : it->second;
        if (other != text)
            out += std::to_string(id) + ": " + text + " | " + other + "\n";
    }
    return out;
}
