#pragma once
// Where tests write the pictures they render: the build's test-output folder
// (LUMBRA_TEST_OUT, set by CTest), else the temp folder.
#include <QDir>
#include <QString>

inline QDir TestOutDir()
{
    QString out = qEnvironmentVariable("LUMBRA_TEST_OUT");
    if (out.isEmpty())
        out = QDir::tempPath();
    QDir().mkpath(out);
    return QDir(out);
}
