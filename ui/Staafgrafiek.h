#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

// A small bar chart drawn with the program's own painting: a title, one bar per value with its
// label below and its figure written on it. Knows nothing of what it shows.
class Staafgrafiek : public QWidget {
    Q_OBJECT
public:
    struct Staaf {
        QString label;
        double waarde = 0;
        QString tekst; // written on the bar (above it when the bar is too low); may be empty
    };

    explicit Staafgrafiek(const QString& titel, QWidget* parent = nullptr);

    // `maximum` is the value of a full-height bar; 0 takes the largest value.
    void zet(const QList<Staaf>& staven, double maximum = 0);
    void zetLeeg(const QString& melding); // no bars, only this text
    const QList<Staaf>& staven() const { return staven_; }
    // Where bar i stands, in widget coordinates; for tests and for tool tips.
    QRect staafRect(int i) const;

    QSize sizeHint() const override { return {480, 220}; }
    QColor staafKleur = QColor(0, 128, 128);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect vlak() const;

    QString titel_;
    QString leeg_;
    QList<Staaf> staven_;
    double maximum_ = 0;
};
