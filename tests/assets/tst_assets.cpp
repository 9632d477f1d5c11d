// Checks the files the game ships beside the program: tunes, sounds, pictures,
// mascot animations and the text files, as the game's loaders will read them.
#include <algorithm>
#include <climits>

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

namespace {

// Returns the whole file, or an empty array when it cannot be opened. The tests start with a check
// on the size, header or decoded picture, so a missing file fails there and not at an index out of
// range.
QByteArray readAsset(const QString &rel)
{
    QFile f(QStringLiteral(REKENUIL_ASSETS "/") + rel);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Each byte goes through quint8 first because char may be signed: 0x80 would otherwise widen to
// 0xFFFFFF80 and spoil the higher bits. Like the three readers below it checks no range, so the
// caller must know that the bytes exist.
quint32 be32(const QByteArray &b, qsizetype at)
{
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16)
        | (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3]));
}
quint16 be16(const QByteArray &b, qsizetype at) { return quint16((quint8(b[at]) << 8) | quint8(b[at + 1])); }
quint32 le32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Walks one MIDI track; returns its last tick, or -1 when an event runs past the chunk.
qint64 walkTrack(const QByteArray &t, QList<QPair<qint64, quint32>> &tempos, int &notesOn, int &programs)
{
    qsizetype i = 0;
    qint64 tick = 0;
    // MIDI lets an event leave out its status byte when it equals the previous one, so the last
    // status is kept across events.
    quint8 status = 0;
    while (i < t.size()) {
        quint32 delta = 0;
        quint8 b;
        // The delta time has seven bits per byte, highest first, with the top bit set on all bytes
        // but the last. The bytes 81 48 give (1 << 7) | 0x48 = 200 ticks.
        do {
            if (i >= t.size())
                return -1;
            b = quint8(t[i++]);
            delta = (delta << 7) | (b & 0x7F);
        } while (b & 0x80);
        tick += delta;
        if (i >= t.size())
            return -1;
        // A meta event is FF, a kind, a length and that many bytes. The length is read as one
        // byte, which holds up to 127.
        if (quint8(t[i]) == 0xFF) {
            if (i + 2 >= t.size())
                return -1;
            const quint8 kind = quint8(t[i + 1]), len = quint8(t[i + 2]);
            // Kind 51 sets the tempo in microseconds per quarter note: the bytes 07 A1 20 make
            // 500000.
            if (kind == 0x51 && len == 3)
                tempos.append({tick, (quint32(quint8(t[i + 3])) << 16) | (quint8(t[i + 4]) << 8) | quint8(t[i + 5])});
            i += 3 + len;
            continue;
        }
        // Data bytes have their top bit clear. Without a new status byte i stays where it is, so
        // from here on it stands on the first data byte in both cases.
        if (quint8(t[i]) & 0x80)
            status = quint8(t[i++]);
        const int kind = status & 0xF0;
        // A note-on with velocity 0 means note-off in MIDI, so only a velocity above 0 counts as a
        // note.
        if (kind == 0x90 && i + 1 < t.size() && quint8(t[i + 1]) > 0)
            ++notesOn;
        if (kind == 0xC0)
            ++programs;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        i += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
    }
    // The skips above are not checked one by one: an event cut short leaves i beyond the end, and
    // that becomes -1 here.
    return i == t.size() ? tick : -1;
}

// Delays of a GIF's graphic control extensions, by walking its block structure.
QList<int> gifDelays(const QByteArray &d, bool &loops)
{
    QList<int> delays;
    const quint8 packed = quint8(d[10]);
    // The first block comes after the six-byte signature, the seven-byte screen descriptor and,
    // when the top bit of packed is set, the global colour table. Its low three bits give the
    // table's size: 7 makes 3 << 8 = 768 bytes, or 256 colours.
    qsizetype p = 13 + ((packed & 0x80) ? 3 << ((packed & 7) + 1) : 0);
    loops = false;
    while (p < d.size() && quint8(d[p]) != 0x3B) {
        if (quint8(d[p]) == 0x21) {
            const quint8 label = quint8(d[p + 1]);
            // The block's length stands at p + 2 and its flags at p + 3, so the delay, in
            // hundredths of a second, starts at p + 4.
            if (label == 0xF9)
                delays.append(le16(d, p + 4));
            // Only the presence of the looping extension is noted, not the number of repeats it
            // asks for.
            if (label == 0xFF && d.mid(p + 3, 11) == "NETSCAPE2.0")
                loops = true;
            p += 2;
        } else {
            // An image descriptor takes ten bytes, the last of which tells whether a local colour
            // table follows. The extra 1 skips the LZW code size before the image data.
            const quint8 lp = quint8(d[p + 9]);
            p += 10 + ((lp & 0x80) ? 3 << ((lp & 7) + 1) : 0) + 1;
        }
        // Extensions and images both end in sub-blocks, each a length byte with its data, closed
        // by a length of 0. Stepping by length keeps a 21 or 3B inside the image data from being
        // taken for a new block or the end of the file.
        while (p < d.size() && d[p] != 0)
            p += quint8(d[p]) + 1;
        ++p;
    }
    return delays;
}

} // namespace

// Qt Test calls a slot once for each row that its _data partner adds, and once in all when it has
// no partner. A failing QVERIFY or QCOMPARE returns from the slot, so later lines may rely on what
// earlier checks established, such as sizes and counts used as indexes.
class TstAssets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tunes_data();
    void tunes();
    void sounds_data();
    void sounds();
    void pictures_data();
    void pictures();
    void mascots_data();
    void mascots();
    void twins_data();
    void twins();
    void handPointer();
    void helpText();
    void scoreFile();
    void textsOfTheInfoScreenAndSplash();
};

void TstAssets::tunes_data()
{
    QTest::addColumn<QString>("file");
    for (const char *name : {"cooleys", "wilucome", "ballet", "highreel", "furelise2", "duits", "singingrain", "pipeswed"})
        QTest::newRow(name) << QStringLiteral("Geluid/%1.mid").arg(QLatin1String(name));
}

void TstAssets::tunes()
{
    QFETCH(QString, file);
    const QByteArray d = readAsset(file);
    QVERIFY2(d.size() > 14, qPrintable(file));
    QCOMPARE(d.left(4), QByteArray("MThd"));
    QCOMPARE(be32(d, 4), 6u);
    // Format 0 has one track and format 1 has tracks that play together. The independent sequences
    // of format 2 would not fit the single time line built below.
    QVERIFY(be16(d, 8) <= 1);
    const int tracks = be16(d, 10), tpq = be16(d, 12);
    // With its top bit set this field would give SMPTE time instead of ticks per quarter note, and
    // the sum for the seconds would not hold.
    QVERIFY(tpq > 0 && tpq < 0x8000);
    QList<QPair<qint64, quint32>> tempos;
    int notesOn = 0, programs = 0, seen = 0;
    qint64 end = 0;
    qsizetype p = 14;
    while (p < d.size()) {
        QVERIFY2(p + 8 <= d.size(), "chunk header cut off");
        QCOMPARE(d.mid(p, 4), QByteArray("MTrk"));
        const qsizetype len = be32(d, p + 4);
        QVERIFY2(p + 8 + len <= d.size(), "chunk longer than the file");
        const QByteArray track = d.mid(p + 8, len);
        // The length 3 is needed because the mark itself ends in a zero byte, where a plain C
        // string would stop.
        QVERIFY2(track.endsWith(QByteArray("\xff\x2f\x00", 3)), "track without end mark");
        const qint64 last = walkTrack(track, tempos, notesOn, programs);
        QVERIFY2(last >= 0, "event runs past its chunk");
        // The tracks play side by side, so the one that ends last sets the length of the tune.
        end = qMax(end, last);
        ++seen;
        p += 8 + len;
    }
    QCOMPARE(seen, tracks);
    QVERIFY2(programs >= 2 && notesOn >= 200, "an arrangement with accompaniment expected");
    // The tempo changes were gathered track by track; they must be in order of tick before they
    // can divide the tune into stretches.
    std::sort(tempos.begin(), tempos.end());
    double seconds = 0;
    qint64 at = 0;
    // MIDI's tempo until the first change: 500000 microseconds per quarter note, or 120 per
    // minute.
    quint32 tempo = 500000;
    for (const auto &[tick, us] : tempos) {
        // The stretch up to this change still runs at the old tempo, so the seconds are added
        // before tempo is replaced. At 480 ticks per quarter note, 960 ticks at 500000 last 1
        // second.
        seconds += double(tick - at) * tempo / tpq / 1e6;
        at = tick;
        tempo = us;
    }
    // Adds the stretch after the last change, which is the whole tune when there are no changes.
    seconds += double(end - at) * tempo / tpq / 1e6;
    QVERIFY2(seconds >= 30 && seconds <= 90, qPrintable(QString::number(seconds)));
}

void TstAssets::sounds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("shortest");
    QTest::addColumn<double>("longest");
    QTest::newRow("goed") << QStringLiteral("Geluid/goed.wav") << 0.8 << 1.3;
    QTest::newRow("fout") << QStringLiteral("Geluid/fout.wav") << 0.2 << 0.5;
}

void TstAssets::sounds()
{
    QFETCH(QString, file);
    QFETCH(double, shortest);
    QFETCH(double, longest);
    const QByteArray d = readAsset(file);
    QVERIFY(d.size() > 44);
    QCOMPARE(d.left(4), QByteArray("RIFF"));
    QCOMPARE(d.mid(8, 4), QByteArray("WAVE"));
    // The RIFF length leaves out the first eight bytes, which are the id and the length itself.
    QCOMPARE(qsizetype(le32(d, 4)) + 8, d.size());
    qsizetype p = 12;
    int channels = 0, rate = 0;
    QByteArray samples;
    while (p + 8 <= d.size()) {
        const QByteArray id = d.mid(p, 4);
        const qsizetype len = le32(d, p + 4);
        QVERIFY2(p + 8 + len <= d.size(), qPrintable("chunk " + id + " runs past the file"));
        // Offsets count from the chunk's eight-byte header: format at 8, channels at 10, rate at
        // 12 and bits per sample at 22.
        if (id == "fmt ") {
            QCOMPARE(le16(d, p + 8), quint16(1)); // PCM
            channels = le16(d, p + 10);
            rate = int(le32(d, p + 12));
            QCOMPARE(le16(d, p + 22), quint16(16));
        } else if (id == "data") {
            samples = d.mid(p + 8, len);
        }
        // A chunk of odd length is followed by a pad byte that its length does not count: a length
        // of 5 moves p by 14.
        p += 8 + len + (len & 1);
    }
    // Without a format chunk both values are still 0, so these checks also keep the division below
    // from dividing by zero.
    QVERIFY(channels == 1 || channels == 2);
    QVERIFY(rate == 22050 || rate == 44100);
    QVERIFY(!samples.isEmpty());
    // Each sample takes two bytes per channel: one second of mono at 22050 is 44100 bytes.
    const double seconds = double(samples.size()) / (2.0 * channels * rate);
    QVERIFY2(seconds >= shortest && seconds <= longest, qPrintable(QString::number(seconds)));
    // Samples are widened to int before qAbs, so -32768 becomes 32768 without overflow and then
    // counts as clipping.
    int peak = 0;
    for (qsizetype i = 0; i + 1 < samples.size(); i += 2)
        peak = qMax(peak, qAbs(int(qint16(le16(samples, i)))));
    QVERIFY2(peak > 3000, "sound is (nearly) silent");
    QVERIFY2(peak < 32767, "sound clips");
}

void TstAssets::pictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::newRow("game background") << QStringLiteral("Beeld/uil01.jpg") << QSize(800, 600);
    QTest::newRow("farewell") << QStringLiteral("Beeld/uil02.gif") << QSize(593, 441);
    QTest::newRow("score board") << QStringLiteral("Beeld/scores.gif") << QSize(774, 544);
    QTest::newRow("logo") << QStringLiteral("ui/klaver.png") << QSize(217, 145);
    for (const char *tb : {"info", "muziek", "muziek2", "help", "scores", "instellen", "sluiten"})
        QTest::newRow(tb) << QStringLiteral("ui/tb_%1.png").arg(QLatin1String(tb)) << QSize(42, 42);
    for (int s : {16, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(s)))
            << QStringLiteral("ui/rekenuil-%1.png").arg(s) << QSize(s, s);
}

void TstAssets::pictures()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QImage img = QImage::fromData(readAsset(file));
    QVERIFY2(!img.isNull(), qPrintable(file));
    QCOMPARE(img.size(), size);
    // light enough behind the game's texts: the average brightness stays high
    if (file.startsWith(QLatin1String("Beeld/"))) {
        // Looks at every fourth pixel of every fourth row, which for 800 by 600 makes 200 * 150 =
        // 30000 grey values from 0 to 255.
        qint64 sum = 0;
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4)
                sum += qGray(img.pixel(x, y));
        QVERIFY(sum / ((img.height() / 4) * (img.width() / 4)) > 190);
    }
}

void TstAssets::mascots_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QSize>("size");
    // Both scales must have the same frame counts; at scale 2 the size is 316 by 382.
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        const QSize size = QSize(158, 191) * scale;
        QTest::addRow("waving%s", qPrintable(suffix)) << QStringLiteral("Beeld/knul%1.gif").arg(suffix) << 10 << size;
        QTest::addRow("thinking%s", qPrintable(suffix)) << QStringLiteral("Beeld/knul2%1.gif").arg(suffix) << 12 << size;
        QTest::addRow("jumping%s", qPrintable(suffix)) << QStringLiteral("Beeld/knul3%1.gif").arg(suffix) << 10 << size;
    }
}

void TstAssets::mascots()
{
    QFETCH(QString, file);
    QFETCH(int, frames);
    QFETCH(QSize, size);
    const QByteArray d = readAsset(file);
    QVERIFY(d.startsWith("GIF89a"));
    QVERIFY(d.size() < 150 * 1024);
    bool loops = false;
    const QList<int> delays = gifDelays(d, loops);
    QVERIFY(loops);
    QCOMPARE(delays.size(), frames);
    // Delays are in hundredths of a second, so a frame stays between 80 and 300 milliseconds.
    for (int delay : delays)
        QVERIFY2(delay >= 8 && delay <= 30, qPrintable(QString::number(delay)));
    // The encoder keeps the first loader's rule, frames cut at 00 21 F9, so the delivered bytes stay
    // as they are: each 21 F9 must follow a 00, and nothing else may match.
    const QByteArray sep("\x00\x21\xf9", 3);
    QList<qsizetype> at;
    for (qsizetype i = d.indexOf(sep); i >= 0; i = d.indexOf(sep, i + 1))
        at.append(i);
    // Every match in `at` holds one 21 F9, so when both totals equal the frame count there is none
    // without a 00 before it. The first check also makes at[0] and at[n] valid below.
    QCOMPARE(at.size(), frames);
    QCOMPARE(d.count(QByteArray("\x21\xf9")), qsizetype(frames));
    // Cut by that rule: header up to the first 00 21, then each piece; every piece must
    // hold its own full-size image at offset (0, 0) and decode to the same picture as the file's frame.
    const QByteArray header = d.left(at[0] + 2);
    QImageReader reader(QStringLiteral(REKENUIL_ASSETS "/") + file);
    QCOMPARE(reader.imageCount(), frames);
    for (int n = 0; n < frames; ++n) {
        const qsizetype from = at[n] + 2;
        // A piece runs up to and including the 00 that opens the next separator. The last one has
        // no successor: it loses the file's final two bytes, the closing 00 and the trailer, and
        // gets a 00 back. The ';' added for decoding is the trailer 3B.
        QByteArray piece = n + 1 < frames ? d.mid(from, at[n + 1] + 1 - from) : d.mid(from, d.size() - 2 - from) + '\0';
        // Bytes 0 to 6 are the rest of the control extension, so the image descriptor starts at 7,
        // with its offsets at 8 to 11, width at 12 and height at 14.
        QCOMPARE(quint8(piece[7]), quint8(0x2C));
        QCOMPARE(le32(piece, 8), 0u);
        QCOMPARE(le16(piece, 12), quint16(size.width()));
        QCOMPARE(le16(piece, 14), quint16(size.height()));
        const QImage cut = QImage::fromData(header + piece + ';', "GIF");
        QImage whole = reader.read();
        whole.setDevicePixelRatio(1); // the reader gives a name@2x file's pictures a ratio of 2
        QVERIFY2(!cut.isNull() && !whole.isNull(), qPrintable(QStringLiteral("frame %1").arg(n)));
        // Both pictures get the same pixel format, since the two decodings may differ in it;
        // transparency is left out of the comparison.
        QCOMPARE(cut.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
    }
}

// Every picture the program shows, but the program icon that the desktop scales, has a rendering at
// twice its size beside it: name@2x.ext, with the same frames, delays and looping.
void TstAssets::twins_data()
{
    QTest::addColumn<QString>("file");
    // The rows come from the folders themselves, so a picture added there needs its twin without a
    // change to this test.
    for (const QString &folder : {QStringLiteral("Beeld"), QStringLiteral("ui")}) {
        const QDir dir(QStringLiteral(REKENUIL_ASSETS "/") + folder);
        for (const QString &name :
             dir.entryList({QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.png")})) {
            if (!name.contains(QLatin1Char('@')) && !name.startsWith(QLatin1String("rekenuil")))
                QTest::newRow(qPrintable(name)) << folder + QLatin1Char('/') + name;
        }
    }
}

void TstAssets::twins()
{
    QFETCH(QString, file);
    const int dot = int(file.lastIndexOf(QLatin1Char('.')));
    const QString twin = file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
    QVERIFY2(QFile::exists(QStringLiteral(REKENUIL_ASSETS "/") + twin), qPrintable(twin + QStringLiteral(" is missing")));
    // As the picture reader sees them: as many frames, each twice the size and shown as long, and the
    // same looping.
    QImageReader small(QStringLiteral(REKENUIL_ASSETS "/") + file);
    QImageReader large(QStringLiteral(REKENUIL_ASSETS "/") + twin);
    QCOMPARE(large.imageCount(), small.imageCount());
    QCOMPARE(large.loopCount(), small.loopCount());
    for (int n = 0; n < small.imageCount(); ++n) {
        const QImage one = small.read();
        const QImage two = large.read();
        QVERIFY2(!one.isNull() && !two.isNull(), qPrintable(QStringLiteral("frame %1").arg(n)));
        // QImage::size counts pixels, so the ratio of 2 that the reader gives to @2x files does
        // not alter the outcome.
        QCOMPARE(two.size(), one.size() * 2);
        // Asked after read(), this is the wait before the following frame, so how long the frame
        // just read stays on screen.
        QCOMPARE(large.nextImageDelay(), small.nextImageDelay());
    }
}

void TstAssets::handPointer()
{
    const QImage hand = QImage::fromData(readAsset(QStringLiteral("ui/hand.png")));
    // A picture that fails to load has size 0 by 0 and stops here, before a pixel outside it is
    // asked for.
    QCOMPARE(hand.size(), QSize(32, 32));
    QVERIFY(hand.hasAlphaChannel());
    QCOMPARE(qAlpha(hand.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(hand.pixel(13, 1)), 0);  // just above the fingertip: clear
    QVERIFY(qAlpha(hand.pixel(13, 5)) > 128); // the hot spot lies on the finger
}

void TstAssets::helpText()
{
    const QByteArray d = readAsset(QStringLiteral("Data/Help.txt"));
    QVERIFY(d.endsWith("\r\n"));
    // Equal counts here and on the next line mean that no carriage return or line feed stands
    // alone.
    QCOMPARE(d.count('\r'), d.count("\r\n"));
    QCOMPARE(d.count('\n'), d.count("\r\n"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding happens on conversion to QString, so hasError() tells something only after this
    // line.
    const QString text = utf8(d);
    QVERIFY(!utf8.hasError());
    // The final line end is taken off first; otherwise split would add an empty line at the end
    // and raise both counts below.
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    QVERIFY2(lines.size() >= 40 && lines.size() <= 80, qPrintable(QString::number(lines.size())));
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 60, qPrintable(line));
    QVERIFY(lines.count(QString()) >= 5);
}

void TstAssets::scoreFile()
{
    const QByteArray d = readAsset(QStringLiteral("Data/Rekenuil.sco"));
    QVERIFY(d.endsWith("\r\n"));
    QCOMPARE(d.count('\n'), d.count("\r\n"));
    QList<QByteArray> lines = d.split('\n');
    lines.removeLast(); // after the last line end
    QCOMPARE(lines.size(), 20);
    // The split took away only the line feeds, so each line still ends in its carriage return; a
    // number has one space on either side.
    static const QRegularExpression number(QStringLiteral("^ \\d+ \\r$"));
    int previous = INT_MAX;
    for (int r = 0; r < 5; ++r) {
        const QString name = QString::fromUtf8(lines[4 * r].chopped(1));
        QVERIFY(!name.trimmed().isEmpty());
        QCOMPARE(name, name.toUpper());
        for (int k = 1; k <= 3; ++k)
            QVERIFY2(number.match(QString::fromLatin1(lines[4 * r + k])).hasMatch(), lines[4 * r + k].constData());
        QVERIFY(lines[4 * r + 1].trimmed().toInt() >= 1);
        const int digits = lines[4 * r + 2].trimmed().toInt();
        QVERIFY(digits >= 3 && digits <= 5);
        const int points = lines[4 * r + 3].trimmed().toInt();
        // Points may stay equal but not rise from one record to the next; starting at INT_MAX lets
        // the first record pass.
        QVERIFY(points <= previous);
        previous = points;
    }
}

void TstAssets::textsOfTheInfoScreenAndSplash()
{
    const QString dank = QString::fromUtf8(readAsset(QStringLiteral("Data/Dank.txt")));
    QVERIFY(dank.startsWith(QLatin1String("Met dank aan : ")));
    QVERIFY(!dank.contains(QLatin1Char('\n')) && dank.size() <= 60);
    const QString agreement = QString::fromUtf8(readAsset(QStringLiteral("Data/Overeenkomst.txt")));
    QVERIFY(agreement.contains(QLatin1String("info@klaver-educatief.nl")));
    QVERIFY(agreement.contains(QLatin1String("https://www.klaver-educatief.nl")));
    // Three blank lines separate at least four paragraphs. They are found only with bare line
    // feeds, as two CR LF pairs in a row hold no two adjacent line feeds.
    QVERIFY(agreement.count(QLatin1String("\n\n")) >= 3);
}

QTEST_MAIN(TstAssets)
#include "tst_assets.moc"
