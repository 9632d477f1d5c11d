#pragma once

class QLabel;
struct Bedieningen;

// The sentence under the digit buttons with its two numbers, "Er werden reeds" 3 "sommen juist
// opgelost. Je behaalde al" 12 "punten.", closed up behind the solved count whatever the widths.
class StatusRegel {
public:
    explicit StatusRegel(const Bedieningen& b);

    // Also gives a reader the whole sentence (on its first part) and the points (on the big figure);
    // a reader that listens hears each change.
    void toon(int sommen, int punten);

private:
    QLabel *lbl04_, *lblScore2_, *lbl01_, *lblScore3_, *lbl03_, *lblScore_;
};
