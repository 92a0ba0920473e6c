#pragma once
// The one way the program asks the user something or tells them a failure.
// Tests install a responder so nothing blocks on a modal box.
#include <QString>
#include <functional>

class QWidget;

class CPrompt
{
public:
    enum Buttons { Ok = 0, OkCancel = 1, YesNo = 4 };
    enum Result { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

    struct Shown {
        QString text;
        QString caption;
        int buttons;
    };
    using Responder = std::function<int(const Shown&)>;

    static int MessageBox(QWidget* parent, const QString& text, const QString& caption = QString(),
                          int buttons = Ok);
    // Installs a responder for tests (empty: back to real boxes). Returns the previous one.
    static Responder SetResponder(Responder r);
};
