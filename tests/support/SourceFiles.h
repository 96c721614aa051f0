#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>

// The C++ sources of the program (src/), each with its path below src/ and its text, for the
// checks that read the code itself.
struct SourceFile {
    QString path;
    QString text;
};

inline QList<SourceFile> sourceFiles()
{
    const QDir src(QStringLiteral(VELLORA_TEST_DATA "/../../src"));
    QList<SourceFile> files;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.append({src.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll())});
    }
    return files;
}
