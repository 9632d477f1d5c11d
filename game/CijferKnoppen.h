#pragma once

#include <QList>
#include <QObject>

class QPushButton;
class QWidget;

// The row of yellow digit buttons: on only while a mark is answered; the one under the pointer
// turns light blue, and all turn yellow again when the pointer moves over the screen itself.
class CijferKnoppen : public QObject {
    Q_OBJECT
public:
    CijferKnoppen(QWidget* scherm, const QList<QPushButton*>& knoppen);

    void zetAan(bool aan);
    void cmdCijfer_MouseMove(int d);
    void Form_MouseMove();

Q_SIGNALS:
    void geklikt(int d);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* scherm_;
    QList<QPushButton*> knoppen_;
};
