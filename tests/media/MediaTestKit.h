#pragma once

// What the media tests share: the mascot's element 0 as a game screen lays it out, files written
// into a temporary folder, and a message box double that also keeps the icon.

#include "Dialogs.h"
#include "Twips.h"

#include <QFile>
#include <QLabel>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace MediaTestKit {

inline QLabel* makeElement0(QWidget* window)
{
    auto* label = new QLabel(window);
    label->setObjectName(QStringLiteral("imgAnimGif(0)"));
    label->setGeometry(Twips::rect(9120, 2640, 2370, 2865));
    label->setScaledContents(true);
    label->hide();
    return label;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Ends the test program when a step that must not block still runs after `seconds`: a FIFO opened
// the blocking way would otherwise hang it until the test driver gives up.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds = 20) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A temporary folder for the files a test writes; it goes with the test object.
class TempFiles {
public:
    bool isValid() const { return dir_.isValid(); }
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString file = path(name);
        if (!writeFile(file, bytes))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

private:
    QTemporaryDir dir_;
};

class IconDialogs final : public Dialogs {
public:
    struct Message {
        QString text;
        Icon icon;
    };
    QList<Message> messages;

    QString askText(QWidget*, const QString&, const QString&) override { return {}; }
    void message(QWidget*, const QString& text, Icon icon, QWidget*) override { messages.append({text, icon}); }
};

} // namespace MediaTestKit
