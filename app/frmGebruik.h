#pragma once

#include "ZijScherm.h"

#include <QCursor>

class KlikFilter;
class LinkOpener;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The info screen: who made the program, its usage agreement, and links to mail and the web site.
class frmGebruik : public ZijScherm {
    Q_OBJECT
public:
    // `geluidUit`: the sound module could not be loaded; a line says so, for the adult who started
    // the game from a menu and sees no terminal.
    explicit frmGebruik(LinkOpener& links, bool geluidUit = false, QWidget* parent = nullptr);

    QLabel *imgLogo, *lblEmail, *lblMail, *lblWebsite, *lblURL, *lblGebruik;
    QLabel* lblGeluid; // null while the sound works
    QPlainTextEdit* Text2;
    QPushButton* cmdSluit;
    QCursor curHand; // the pointer over the two links

public Q_SLOTS:
    // Starts a mail to the maker with the subject filled in.
    void lblMail_Click();
    // Opens the maker's web site.
    void lblURL_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    LinkOpener& links_;
    KlikFilter* klik_;
};
