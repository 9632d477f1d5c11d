#pragma once

#include "Soort.h"

#include <QList>

#include <array>
#include <optional>

// One first answer to a mark, as the model learns from it.
struct Poging {
    int soort = 0; // the kind of column (Soort)
    bool goed = false;
    int ms = 0; // from choosing the mark to the answer; 0 when unknown
};

// What one child can, per kind of column, and how hard each kind is: an Elo-style rating per child
// and kind and a difficulty per kind, both moved after every first answer by how far the answer
// lay from what was expected. The chance of a right first answer is the logistic of rating minus
// difficulty. A right answer counts a little less when it came much slower than the child's usual
// time: hesitation says the skill is not yet sure.
class Oefenmodel {
public:
    struct Instelling {
        double kBegin = 0.8;         // the step while a kind has few answers: the estimate is unsure
        double kEind = 0.15;         // the least step: the child keeps learning, the rating follows
        double kMoeilijkheid = 0.05; // difficulties move slowly: they hold for every child
        double snelheid = 0.3;       // what a right answer at three times the usual time loses of its step up
    };
    // Ratings and difficulties stay within this many logits of zero, whatever the answers.
    static constexpr double grens = 6;
    // Where a child without any answer starts: about three columns in four right.
    static constexpr double beginVaardigheid = 1.0;

    Oefenmodel() = default;
    explicit Oefenmodel(const Instelling& instelling) : instelling_(instelling) {}

    // The chance of a right first answer in a column of this kind.
    double kans(int soort) const;
    // The chance over the columns of a sum: the share of its marks expected right at once.
    double kansSom(const QList<int>& soorten) const;
    // The child's rating of a kind; a kind never answered yet starts from everything else the child did.
    double vaardigheid(int soort) const { return aantal_[soort] ? vaardigheid_[soort] : algemeen_; }
    double moeilijkheid(int soort) const { return moeilijkheid_[soort]; }
    int aantal(int soort) const { return aantal_[soort]; }
    int moeilijkheidAantal(int soort) const { return moeilijkheidAantal_[soort]; }
    // The kind with the lowest chance.
    int zwakste() const;
    // What a first answer scores against the chance predicted for it: 0 wrong, 1 right at the usual
    // speed; a right but slow one lies between the prediction and 1, so that it still counts up.
    double score(bool goed, int ms, double voorspeld) const;

    // Learns from one first answer; returns the chance that was predicted for it.
    double werkBij(const Poging& p);
    // Learns from a child's earlier first answers, oldest first, so that a child who played before
    // does not start from zero.
    void speelNa(const QList<Poging>& pogingen);

    // While the child's record is still being read, the model learns as usual and keeps what it
    // learned, so that the model read from the record can learn it again after its own answers.
    void houdBij() { bijgehouden_.emplace(); }
    // Becomes `uitRecord`, and learns on top of it what this model learned since houdBij().
    void neemOver(const Oefenmodel& uitRecord);
    // The record could not be read: the model goes on as it is and keeps nothing more.
    void stopBijhouden() { bijgehouden_.reset(); }

private:
    double stap(int aantal) const;

    Instelling instelling_;
    std::array<double, Soort::aantal> vaardigheid_{};
    std::array<double, Soort::aantal> moeilijkheid_{};
    std::array<int, Soort::aantal> aantal_{};
    std::array<int, Soort::aantal> moeilijkheidAantal_{};
    double algemeen_ = beginVaardigheid; // over every kind: where an unseen kind starts
    int algemeenAantal_ = 0;
    double gewoneLnMs_ = 0; // the child's usual time to a right answer, as a running mean of its logarithm
    int tijden_ = 0;
    std::optional<QList<Poging>> bijgehouden_;
};
