#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QImage;
class QLabel;

// The image control array of the mascot. Element 0 is a label the screen made; further elements
// are loaded as hidden sibling labels with element 0's size and stretching, and unloaded again.
// Places are in twips, as the screen lays itself out; the Tag holds a frame's display time.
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

    static QString elementName(int k);

private:
    struct Element {
        QPointer<QLabel> label;
        QString tag;
        float left = 0;
        float top = 0;
    };
    QList<Element> elements_;
};
