#include <QApplication>
#include <QWidget>

// Until the main window exists, the application shows its bare frameless frame.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setFixedSize(1200, 607);
    w.setWindowTitle("Lumbra");
    w.show();
    return app.exec();
}
