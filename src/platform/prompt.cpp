/*
 * Shows a modal QMessageBox with the requested buttons and maps the pressed button to a Result id,
 * unless a responder is installed, which then answers instead.
 */
#include "platform/prompt.h"

#include <QMessageBox>

namespace {
CPrompt::Responder& Hook()
{
    // One responder for the whole process, made on first use and empty until SetResponder installs
    // one.
    static CPrompt::Responder r;
    return r;
}
} // namespace

CPrompt::Responder CPrompt::SetResponder(Responder r)
{
    Responder old = std::move(Hook());
    Hook() = std::move(r);
    return old;
}

int CPrompt::MessageBox(QWidget* parent, const QString& text, const QString& caption, int buttons)
{
    // A set responder answers without showing anything; whatever it returns is the result.
    if (Hook())
        return Hook()(Shown{text, caption, buttons});
    QMessageBox box(parent);
    box.setText(text);
    box.setWindowTitle(caption);
    if (buttons == OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    } else if (buttons == YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return IdCancel;
    case QMessageBox::Yes: return IdYes;
    case QMessageBox::No: return IdNo;
    // Reached for Ok and for any button set other than OkCancel or YesNo, all of which give IdOk.
    default: return buttons == OkCancel ? (box.result() == QMessageBox::Ok ? IdOk : IdCancel) : IdOk;
    }
}
