#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// A printed page read back as text, the way a search or a screen reader reads a PDF (pdftotext,
// package poppler-utils), and its number of pages.
namespace PdfKit {
inline QString pdftotext()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}
// The page's words with single spaces between them; `fout` says why not.
inline QString tekst(const QString& pdf, QString* fout)
{
    QProcess lees;
    lees.start(pdftotext(), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!lees.waitForFinished(20000) || lees.exitCode() != 0)
        *fout = QStringLiteral("pdftotext: ") + QString::fromLocal8Bit(lees.readAllStandardError());
    return QString::fromUtf8(lees.readAllStandardOutput()).simplified();
}
inline int paginas(const QString& pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "));
}
} // namespace PdfKit

// Without pdftotext the test is skipped, except in CI, where that is a failure.
#define PDFKIT_VEREIST()                                                                                               \
    do {                                                                                                               \
        if (PdfKit::pdftotext().isEmpty()) {                                                                           \
            if (qEnvironmentVariableIsSet("CI"))                                                                       \
                QFAIL("pdftotext is missing (package poppler-utils)");                                                 \
            QSKIP("pdftotext is missing (package poppler-utils)");                                                     \
        }                                                                                                              \
    } while (false)
