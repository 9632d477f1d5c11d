#include "BeeldRij.h"

#include "Toneel.h"
#include "Twips.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <cmath>

BeeldRij::BeeldRij(QLabel* element0)
{
    element0->setObjectName(elementName(0));
    elements_.append(Element{element0, QString(), 0, 0, !element0->isHidden(), QImage()});
    element0->hide();
    if (QWidget* scherm = element0->parentWidget()) {
        toneel_ = new Toneel(scherm);
        // Just above element 0, where the screen put it among its other controls.
        toneel_->stackUnder(element0);
        element0->stackUnder(toneel_);
        toneel_->setGeometry(element0->geometry());
        toneel_->show();
        plan();
    }
}

BeeldRij::~BeeldRij()
{
    unloadAllButFirst();
    delete toneel_.data();
}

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
    elements_.append(Element{label, QString(), left, top, false, QImage()});
    return k;
}

void BeeldRij::unloadAllButFirst()
{
    for (int k = 1; k < count(); ++k)
        delete elements_.at(k).label.data();
    elements_.resize(1);
    plan();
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
    if (elements_.at(k).visible)
        plan();
}

void BeeldRij::setPicture(int k, QImage picture)
{
    // Handing the image over lets the pixmap take its pixels without another copy.
    QLabel* label = element(k);
    if (!label)
        return;
    label->setPixmap(QPixmap::fromImage(std::move(picture)));
    elements_[k].getekend = QImage();
    if (elements_.at(k).visible)
        plan();
}

void BeeldRij::setVisible(int k, bool visible)
{
    if (!element(k) || elements_.at(k).visible == visible)
        return;
    elements_[k].visible = visible;
    plan();
}

void BeeldRij::plan()
{
    if (bundels_ > 0) {
        gewijzigd_ = true;
        return;
    }
    if (gepland_ || !toneel_)
        return;
    gepland_ = true;
    // Runs in this turn of the event loop, before the program waits again: no wake-up of its own.
    QMetaObject::invokeMethod(
        toneel_.data(),
        [this] {
            gepland_ = false;
            vernieuw();
        },
        Qt::QueuedConnection);
}

BeeldRij::Bundel::~Bundel()
{
    if (--rij_.bundels_ > 0 || !rij_.gewijzigd_)
        return;
    rij_.gewijzigd_ = false;
    rij_.vernieuw();
}

// An element's picture as its label paints it, in device pixels: stretched over the label (the
// picture itself where it has the size already), or at its own size where the label's alignment
// puts it. Made once per frame, as a label keeps its stretched picture.
const QImage& BeeldRij::getekend(Element& e, qreal dpr)
{
    const QSize maat = (QSizeF(e.label->size()) * dpr).toSize();
    if (e.getekend.size() == maat && qFuzzyCompare(e.getekend.devicePixelRatio(), dpr))
        return e.getekend;
    const QPixmap pixmap = e.label->pixmap();
    if (e.label->hasScaledContents() && pixmap.size() == maat) {
        e.getekend = pixmap.toImage();
    } else if (e.label->hasScaledContents() && !pixmap.isNull()) {
        e.getekend = pixmap.toImage().scaled(maat, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        e.getekend = QImage(maat, QImage::Format_ARGB32_Premultiplied);
        e.getekend.fill(Qt::transparent);
        if (!pixmap.isNull()) {
            e.getekend.setDevicePixelRatio(dpr);
            QPainter p(&e.getekend);
            const Qt::Alignment uitlijning = QStyle::visualAlignment(e.label->layoutDirection(), e.label->alignment());
            p.drawPixmap(QStyle::alignedRect(e.label->layoutDirection(), uitlijning,
                                             pixmap.deviceIndependentSize().toSize(), e.label->rect()),
                         pixmap);
        }
    }
    e.getekend.setDevicePixelRatio(dpr);
    return e.getekend;
}

void BeeldRij::vernieuw()
{
    if (!toneel_)
        return;
    QRect plek;
    QList<Element*> zichtbaar;
    for (Element& e : elements_) {
        if (e.visible && e.label) {
            plek |= e.label->geometry();
            zichtbaar.append(&e);
        }
    }
    const qreal dpr = toneel_->devicePixelRatioF();
    if (zichtbaar.isEmpty() || plek.isEmpty()) {
        toneel_->toon(QRect(), QImage());
    } else if (zichtbaar.size() == 1) {
        // The usual case, one frame at a time: its picture as it is, without a copy.
        toneel_->toon(plek, getekend(*zichtbaar.front(), dpr));
    } else {
        // Later elements lie over earlier ones, as later-loaded controls do.
        QImage samen((QSizeF(plek.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        samen.fill(Qt::transparent);
        samen.setDevicePixelRatio(dpr);
        QPainter p(&samen);
        for (Element* e : zichtbaar)
            p.drawImage(e->label->pos() - plek.topLeft(), getekend(*e, dpr));
        p.end();
        toneel_->toon(plek, samen);
    }
}
