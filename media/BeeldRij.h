#pragma once

#include "Toneel.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;

// The image control array of the mascot. Element 0 is a label the screen made; further elements
// are loaded as sibling labels with element 0's size and stretching, and unloaded again. Places are
// in twips, as the screen lays itself out; the Tag holds a frame's display time.
//
// An element's label holds its picture, place and size, but never shows itself: whether an
// element is visible is kept here, and what the visible elements together look like is shown by
// one stage widget above element 0 (see Toneel), brought up to date once the current batch of
// changes is over.
class BeeldRij {
public:
    explicit BeeldRij(QLabel* element0);
    ~BeeldRij();
    BeeldRij(const BeeldRij&) = delete;
    BeeldRij& operator=(const BeeldRij&) = delete;

    int count() const { return int(elements_.size()); }
    // Null when k is no element, or when its label has gone with its window.
    QLabel* element(int k) const;

    // Loads the next element, index count(); returns its index.
    int load();
    // Unloads elements 1, 2, ... in this order; element 0 stays with its picture.
    void unloadAllButFirst();

    QString tag(int k) const;
    void setTag(int k, const QString& tag);
    float left(int k) const;
    float top(int k) const;
    void setPlace(int k, float left, float top);
    void setPicture(int k, QImage picture);
    void setVisible(int k, bool visible);
    bool isVisible(int k) const { return k >= 0 && k < count() && elements_.at(k).visible; }

    // The widget the visible elements appear on; null when element 0 has no window.
    Toneel* toneel() const { return toneel_.data(); }

    // Changes made while a bundle is open reach the stage together when the last one closes, at
    // once: a tick of the frame timer shows its frame without waiting for another turn of the
    // event loop. Without a bundle the stage catches up at the end of the current turn.
    class Bundel {
    public:
        explicit Bundel(BeeldRij& rij) : rij_(rij) { ++rij_.bundels_; }
        ~Bundel();
        Bundel(const Bundel&) = delete;
        Bundel& operator=(const Bundel&) = delete;

    private:
        BeeldRij& rij_;
    };

    static QString elementName(int k);

private:
    struct Element {
        QPointer<QLabel> label;
        QString tag;
        float left = 0;
        float top = 0;
        bool visible = false;
        // The picture as the label would paint it, in device pixels, made when first shown.
        QImage getekend;
    };
    // Asks for one update of the stage after the changes in progress (a tick hides one element
    // and shows the next: only the result is shown).
    void plan();
    void vernieuw();
    const QImage& getekend(Element& e, qreal dpr);

    QList<Element> elements_;
    QPointer<Toneel> toneel_;
    bool gepland_ = false;
    int bundels_ = 0;
    bool gewijzigd_ = false; // changed while a bundle is open
};
