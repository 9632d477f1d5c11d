#include "BeeldRij.h"

#include "Twips.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cmath>

BeeldRij::BeeldRij(QLabel* element0)
{
    element0->setObjectName(elementName(0));
    elements_.append(Element{element0, QString(), 0, 0});
}

BeeldRij::~BeeldRij() { unloadAllButFirst(); }

QString BeeldRij::elementName(int k) { return QStringLiteral("imgAnimGif(%1)").arg(k); }

QLabel* BeeldRij::element(int k) const
{
    if (k < 0 || k >= count())
        return nullptr;
    return elements_.at(k).label.data();
}

int BeeldRij::load()
{
    const int k = count();
    QLabel* first = element(0);
    auto* label = new QLabel(first ? first->parentWidget() : nullptr);
    label->setObjectName(elementName(k));
    label->hide();
    float left = 0;
    float top = 0;
    if (first) {
        label->resize(first->size());
        label->setScaledContents(first->hasScaledContents());
        label->move(first->pos());
        left = this->left(0);
        top = this->top(0);
    }
    elements_.append(Element{label, QString(), left, top});
    return k;
}

void BeeldRij::unloadAllButFirst()
{
    for (int k = 1; k < count(); ++k)
        delete elements_.at(k).label.data();
    elements_.resize(1);
}

QString BeeldRij::tag(int k) const { return k >= 0 && k < count() ? elements_.at(k).tag : QString(); }

void BeeldRij::setTag(int k, const QString& tag)
{
    if (k >= 0 && k < count())
        elements_[k].tag = tag;
}

// Element 0 belongs to the screen's layout, so its place is read from where the screen put it.
float BeeldRij::left(int k) const
{
    if (k == 0)
        return element(0) ? float(Twips::fromPx(element(0)->x())) : 0.0f;
    return k > 0 && k < count() ? elements_.at(k).left : 0.0f;
}

float BeeldRij::top(int k) const
{
    if (k == 0)
        return element(0) ? float(Twips::fromPx(element(0)->y())) : 0.0f;
    return k > 0 && k < count() ? elements_.at(k).top : 0.0f;
}

void BeeldRij::setPlace(int k, float left, float top)
{
    QLabel* label = element(k);
    if (k < 1 || !label)
        return;
    elements_[k].left = left;
    elements_[k].top = top;
    label->move(Twips::toPx(int(std::lround(left))), Twips::toPx(int(std::lround(top))));
}

void BeeldRij::setPicture(int k, QImage picture)
{
    // Handing the image over lets the pixmap take its pixels without another copy.
    if (QLabel* label = element(k))
        label->setPixmap(QPixmap::fromImage(std::move(picture)));
}

void BeeldRij::setVisible(int k, bool visible)
{
    if (QLabel* label = element(k))
        label->setVisible(visible);
}
