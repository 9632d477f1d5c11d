#include "QtDialogs.h"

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
        box.adjustSize();
        QRect area(over->mapToGlobal(QPoint(0, 0)), over->size());
        QRect frame = box.frameGeometry();
        frame.moveCenter(area.center());
        box.move(frame.topLeft());
    }
    box.exec();
}
