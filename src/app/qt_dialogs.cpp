#include "app/qt_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "app/app_title.h"

namespace mf::app {

QString QtDialogs::chooseFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::inputBox(QWidget* parent, const QString& prompt, const QString& title,
                            const QString& answer) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title.isEmpty() ? app_title() : title,
                                               prompt, QLineEdit::Normal, answer, &ok);
    return ok ? text : QString();
}

void QtDialogs::messageBox(QWidget* parent, MessageIcon icon, const QString& title,
                           const QString& text) {
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    title, text, QMessageBox::Ok, parent);
    box.exec();
}

SaveChoice QtDialogs::askSaveChanges(QWidget* parent) {
    const auto answer = QMessageBox::question(
        parent, app_title(), QStringLiteral("Save changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    switch (answer) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        default:
            return SaveChoice::Cancel;
    }
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace mf::app
