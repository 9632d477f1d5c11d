/*
 * Shows a class as a sortable table with a search field above it. vul() rebuilds all lines from a
 * list and stores, beside each text but the name, a figure under the role `waarde`, which
 * KindRegel compares when the table sorts. A change of the current line goes out as kies(), with
 * the child's name; vul() holds that signal back while it works and then chooses a line again. The
 * search only hides lines, so it has to be applied anew after each fill.
 */
#include "KlasTabel.h"

#include "Advies.h"
#include "Etiket.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Columns 0 to 2 are name, sums and last day; the kinds follow in the order of their index. This
// has to match the heads listed in the constructor.
constexpr int eersteSoort = 3;
constexpr int waarde = Qt::UserRole;

// A line of the table, sorted by the figure behind its text. Shares of too few answers come after
// every told share, up or down.
class KindRegel : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Three states of the stored figure count here: not valid (the name column, compared as text
    // by the rules of the language), valid but null (too few answers), and a number.
    bool operator<(const QTreeWidgetItem& ander) const override
    {
        const QTreeWidget* t = treeWidget();
        const int k = t ? t->sortColumn() : 0;
        const QVariant a = data(k, waarde), b = ander.data(k, waarde);
        if (!a.isValid())
            return text(k).localeAwareCompare(ander.text(k)) < 0;
        // For a descending sort Qt asks the same question with the two lines exchanged. A null
        // figure must therefore be the smaller one there and the larger one when ascending, to end
        // up last both ways.
        const bool omlaag = t && t->header()->sortIndicatorOrder() == Qt::DescendingOrder;
        if (a.isNull() != b.isNull())
            return a.isNull() == omlaag;
        return a.toLongLong() < b.toLongLong();
    }
};

// Too few answers give grey whatever the share; from goedVanaf on, the limit included, a cell is
// green, and below it orange.
QColor kleur(const Overzicht::Telling& t)
{
    if (!t.telt())
        return Kleur::lichtgrijs;
    return t.procent() >= Overzicht::goedVanaf ? QColor(200, 236, 200) : Kleur::lichtoranje;
}

QString kop(int soort)
{
    // A line a word, and the long ones broken at their joints ("tien-", "duizend-", "tallen"), so that
    // the heads stay as narrow as their figures.
    QString naam = Overzicht::soortNaam(soort);
    naam.replace(QLatin1Char(' '), QLatin1Char('\n'));
    // The length keeps "tientallen", 10 letters, in one piece, while "honderdtallen" becomes
    // "honderd-" over "tallen". "tienduizendtallen" meets both this break and the next, and takes
    // three lines.
    if (naam.endsWith(QLatin1String("tallen")) && naam.size() > 10)
        naam.insert(naam.size() - 6, QStringLiteral("-\n"));
    if (naam.startsWith(QLatin1String("tienduizend")))
        naam.insert(4, QStringLiteral("-\n"));
    return naam;
}

// The heads of the table with the sort arrow under the words instead of beside them: a column is
// as wide as its words or its figures, and the arrow still shows which one sorts.
class KlasKop final : public QHeaderView {
public:
    explicit KlasKop(QWidget* ouder) : QHeaderView(Qt::Horizontal, ouder) {}

protected:
    static constexpr int pijl = 7;

    // Measures the text with its line breaks, so the longest word sets the width. The arrow adds
    // only to the height, by the strip that paintSection() leaves free for it.
    QSize sectionSizeFromContents(int k) const override
    {
        const int marge = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        const QSize woorden = fontMetrics().size(0, model()->headerData(k, orientation()).toString());
        return {woorden.width() + 2 * marge, woorden.height() + 2 * marge + pijl};
    }

    void paintSection(QPainter* p, const QRect& r, int k) const override
    {
        if (!r.isValid())
            return;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.section = k;
        opt.text = model()->headerData(k, orientation()).toString();
        opt.textAlignment = defaultAlignment();
        opt.state |= QStyle::State_Enabled;
        // The ends are looked up by place on screen, as a section's own number need not be its
        // place.
        const int eerste = logicalIndex(0), laatste = logicalIndex(count() - 1);
        opt.position = count() == 1   ? QStyleOptionHeader::OnlyOneSection
                       : k == eerste  ? QStyleOptionHeader::Beginning
                       : k == laatste ? QStyleOptionHeader::End
                                      : QStyleOptionHeader::Middle;
        p->save();
        style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
        // The label gets the head less the strip for the arrow. The option holds no sort indicator
        // yet, so the style does not draw one of its own beside the words.
        opt.rect = r.adjusted(0, 0, 0, -pijl);
        style()->drawControl(QStyle::CE_HeaderLabel, &opt, p, this);
        if (isSortIndicatorShown() && sortIndicatorSection() == k) {
            // Down for ascending is what QHeaderView itself passes to the style.
            opt.sortIndicator =
                sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
            opt.rect = QRect(r.center().x() - 5, r.bottom() - pijl - 1, 11, pijl);
            style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &opt, p, this);
        }
        p->restore();
    }
};
} // namespace

KlasTabel::KlasTabel(QWidget* parent) : QWidget(parent)
{
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    auto* zoekLabel = etiket(this, "lblZoek", arial(11));
    zoekLabel->setText(QStringLiteral("&Zoek een kind:"));
    txtZoek_ = new QLineEdit(this);
    txtZoek_->setObjectName(QStringLiteral("txtZoek"));
    txtZoek_->setFont(arial(11, false));
    txtZoek_->setClearButtonEnabled(true);
    // With the & in the label's text, this makes Alt+Z go to the search field.
    zoekLabel->setBuddy(txtZoek_);
    tblKlas_ = new QTreeWidget(this);
    tblKlas_->setObjectName(QStringLiteral("tblKlas"));
    // The table takes over this head and drops its old one, so settings of the head, such as the
    // alignment below, have to come after this.
    tblKlas_->setHeader(new KlasKop(tblKlas_));
    tblKlas_->setFont(arial(9, false));
    tblKlas_->setRootIsDecorated(false);
    tblKlas_->setAlternatingRowColors(false);
    tblKlas_->setUniformRowHeights(true);
    QStringList koppen{QStringLiteral("Kind"), QStringLiteral("Sommen"), QStringLiteral("Laatst\ngespeeld")};
    for (int s = 0; s < Overzicht::soorten; ++s)
        koppen << kop(s);
    tblKlas_->setHeaderLabels(koppen);
    tblKlas_->header()->setDefaultAlignment(Qt::AlignCenter);
    tblKlas_->setToolTip(QStringLiteral("In één keer goed, met het aantal cijfers erachter; klik op een kop om te "
                                        "sorteren"));
    kolom->addWidget(zoekLabel);
    kolom->addWidget(txtZoek_);
    kolom->addWidget(tblKlas_, 1);
    connect(txtZoek_, &QLineEdit::textChanged, this, &KlasTabel::zoek);
    // Without a current line the name sent is empty.
    connect(tblKlas_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* regel) { Q_EMIT kies(regel ? regel->text(0) : QString()); });
}

// Decomposition splits Ë into E and a combining mark; the mark is dropped and the E folded, so
// "ZOË" and "zoe" both give "zoe". Names and search text have to pass through here alike.
QString KlasTabel::zoekVorm(const QString& naam)
{
    QString uit;
    for (QChar c : naam.normalized(QString::NormalizationForm_KD))
        if (c.category() != QChar::Mark_NonSpacing)
            uit.append(c.toCaseFolded());
    return uit;
}

void KlasTabel::vul(const Lezer::Lijst& lijst)
{
    // Taken before clear(), which deletes the lines and the choice with them.
    const QString was = gekozen();
    tblKlas_->blockSignals(true);
    // With sorting on, lines could change places while their cells are still being filled.
    tblKlas_->setSortingEnabled(false);
    tblKlas_->clear();
    for (const Overzicht::Kind& k : lijst.kinderen) {
        auto* regel = new KindRegel(tblKlas_);
        regel->setText(0, k.speler);
        regel->setText(1, QString::number(k.sommen));
        regel->setData(1, waarde, k.sommen);
        regel->setText(2, k.laatstGespeeld.isValid() ? Tijdvakken::datum(k.laatstGespeeld, true) : QString());
        // A child without a day played has an invalid date, whose day number lies below every real
        // one, so it sorts as the longest ago.
        regel->setData(2, waarde, k.laatstGespeeld.toJulianDay());
        regel->setToolTip(2, Advies::laatstGespeeld(k.laatstGespeeld));
        for (int s = 0; s < Overzicht::soorten; ++s) {
            const Overzicht::Telling& t = k.soort.per.at(s);
            regel->setText(eersteSoort + s, t.tekst());
            // The null Int is valid but empty, unlike a missing value; KindRegel needs that
            // difference to put the cell last.
            regel->setData(eersteSoort + s, waarde,
                           t.telt() ? QVariant(t.procent()) : QVariant(QMetaType(QMetaType::Int)));
            regel->setBackground(eersteSoort + s, kleur(t));
            regel->setForeground(eersteSoort + s, Kleur::zwart);
        }
        for (int k2 = 1; k2 < tblKlas_->columnCount(); ++k2)
            regel->setTextAlignment(k2, Qt::AlignCenter);
    }
    // A column no child of the class has played (five digits, say) takes no room.
    for (int s = 0; s < Overzicht::soorten; ++s)
        tblKlas_->setColumnHidden(eersteSoort + s,
                                  std::none_of(lijst.kinderen.begin(), lijst.kinderen.end(),
                                               [s](const Overzicht::Kind& k) { return k.soort.per.at(s).aantal > 0; }));
    tblKlas_->setSortingEnabled(true);
    // Every fill returns to the order by name, whichever head was clicked before.
    tblKlas_->sortByColumn(0, Qt::AscendingOrder);
    // After the columns are hidden and filled; nodigeBreedte() adds up these widths, so it is of
    // use only after a fill.
    for (int k = 0; k < tblKlas_->columnCount(); ++k)
        tblKlas_->resizeColumnToContents(k);
    zoek(txtZoek_->text());
    // With no line current, the choice at the end counts as a change, so kies() goes out even for
    // the same child, whose figures may be new.
    tblKlas_->setCurrentItem(nullptr);
    tblKlas_->blockSignals(false);
    const QList<QTreeWidgetItem*> terug = tblKlas_->findItems(was, Qt::MatchExactly);
    // The child chosen before, if still in the list, else the top line. An empty list leaves
    // nothing chosen and sends no kies().
    tblKlas_->setCurrentItem(terug.isEmpty() ? tblKlas_->topLevelItem(0) : terug.first());
}

int KlasTabel::nodigeBreedte() const
{
    // Room for the vertical scroll bar is counted whether it shows or not: a frame of 1, a bar of
    // 16 and columns of 80 and 50 give 148.
    int w = 2 * tblKlas_->frameWidth() + tblKlas_->verticalScrollBar()->sizeHint().width();
    for (int k = 0; k < tblKlas_->columnCount(); ++k)
        w += tblKlas_->isColumnHidden(k) ? 0 : tblKlas_->columnWidth(k);
    return w;
}

QString KlasTabel::gekozen() const
{
    return tblKlas_->currentItem() ? tblKlas_->currentItem()->text(0) : QString();
}

void KlasTabel::zoek(const QString& tekst)
{
    const QString gezocht = zoekVorm(tekst);
    for (int i = 0; i < tblKlas_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* regel = tblKlas_->topLevelItem(i);
        // Matches anywhere in the name. An empty search is contained in every name, so clearing
        // the field shows all lines again.
        regel->setHidden(!zoekVorm(regel->text(0)).contains(gezocht));
    }
}
