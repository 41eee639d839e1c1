#pragma once

#include "app/dialogs.h"

namespace mf::app {

// The dialogs a person sees.
class QtDialogs final : public Dialogs {
  public:
    QString chooseFile(QFileDialog& dialog) override;
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title,
                     const QString& answer) override;
    void messageBox(QWidget* parent, MessageIcon icon, const QString& title,
                    const QString& text) override;
    SaveChoice askSaveChanges(QWidget* parent) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
};

}  // namespace mf::app
