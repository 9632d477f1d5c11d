#include "QtDialogs.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

QString QtDialogs::askText(QWidget* parent, const QString& title, const QString& prompt)
{
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(QString());
    box.setInputMode(QInputDialog::TextInput);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Annuleren"));
    if (box.exec() != QDialog::Accepted)
        return {};
    return box.textValue();
}

void QtDialogs::message(QWidget* parent, const QString& text, Icon icon, QWidget* over)
{
    QMessageBox box(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QStringLiteral("Reken-uil"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    if (over && over->isVisible()) {
        // Put the OK button in the middle of `over`: when the pointer is confined to that
        // widget, the box can still be closed with the mouse. Only a shown box is laid out.
        box.show();
        if (const QAbstractButton* ok = box.button(QMessageBox::Ok)) {
            const QPoint midden = over->mapToGlobal(over->rect().center());
            box.move(box.pos() + midden - ok->mapToGlobal(ok->rect().center()));
        }
    }
    box.exec();
}
