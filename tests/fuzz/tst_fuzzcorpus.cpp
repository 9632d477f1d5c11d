// Replays the fuzzing corpus through the fuzzer's entry: the seeds and every input that once
// crashed or hung the splitter or the decoder.

#include "GifFuzzEntry.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TstFuzzCorpus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replay_data();
    void replay();
};

void TstFuzzCorpus::replay_data()
{
    QTest::addColumn<QString>("path");
    const QDir corpus(QStringLiteral(REKENUIL_SOURCE_DIR "/tests/fuzz/corpus"));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    if (files.isEmpty())
        qFatal("the fuzzing corpus %s is empty", qPrintable(corpus.path()));
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

void TstFuzzCorpus::replay()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int frames = fuzzGif(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    // Seeds named seed-*.gif are whole animations: at least their first frame decodes.
    if (QFileInfo(path).fileName().startsWith("seed-"))
        QVERIFY2(frames >= 1, qPrintable(QString::number(frames)));
}

QTEST_GUILESS_MAIN(TstFuzzCorpus)
#include "tst_fuzzcorpus.moc"
