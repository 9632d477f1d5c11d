#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>

// A small bar chart drawn with the program's own painting: a title, a legend when two series share
// it, an axis with its figures, and one group of bars per label. Upright, labels below (thinned so
// that they never run together), or lying, labels on the left and the figure behind each bar.
// Knows nothing of what it shows.
class Staafgrafiek : public QWidget {
    Q_OBJECT
public:
    struct Staaf {
        double waarde = 0;
        QString tekst;     // beside or above the bar, lines split by '\n'; may be empty
        bool leeg = false; // nothing to tell (too few answers): no bar, a dash on the axis
    };
    struct Reeks {
        QString naam;
        QColor kleur;
        QList<Staaf> staven; // one per label
    };

    explicit Staafgrafiek(const QString& titel, QWidget* parent = nullptr);

    void zetTitel(const QString& titel);
    // `maximum` is the value of a full bar; 0 takes a round figure above the largest value.
    // `eenheid` follows the axis's figures (" %").
    void zet(const QStringList& labels, const QList<Reeks>& reeksen, double maximum = 0,
             const QString& eenheid = QString());
    void zetLeeg(const QString& melding); // no bars, only this text
    const QStringList& labels() const { return labels_; }
    const QList<Reeks>& reeksen() const { return reeksen_; }
    // Where bar i of a series stands, in widget coordinates; for tests and for tool tips.
    QRect staafRect(int i, int reeks = 0) const;
    // Which labels are written: the rest would run into their neighbours.
    QList<int> getoondeLabels() const;
    QRect labelRect(int i) const;
    // Where the text of bar i of a series stands, above the bar; empty when it is not written there
    // (only the tool tip says it), because it would reach past the bar's group or over another bar
    // or text.
    QRect tekstRect(int i, int reeks = 0) const;

    bool liggend = false;
    QSize sizeHint() const override { return {480, 220}; }
    QSize minimumSizeHint() const override { return {240, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* e) override;

private:
    QRect vlak() const;
    int titelHoogte() const;
    int labelBreedte() const;
    QString asTekst(double waarde) const;
    QFont staafTekstFont() const;
    // Where this text of bar i would stand, and the bar's text in the form that stands there.
    QRect tekstRect(int i, int reeks, const QString& tekst) const;
    std::pair<QRect, QString> tekstPlek(int i, int reeks) const;

    QString titel_;
    QString leeg_;
    QStringList labels_;
    QList<Reeks> reeksen_;
    double maximum_ = 0;
    int breedsteTekst_ = 0; // in the usual size of the texts over the bars
    int regels_ = 2;        // lines of the highest text: the room kept above a full bar
    QString eenheid_;
};
