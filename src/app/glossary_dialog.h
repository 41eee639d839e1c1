#pragma once

#include <QDialog>
#include <vector>

#include "edit/glossary.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace mf::app {

// "Glossary": the project's terms, each with the rendering its
// translations must hold and a note, beside the main window; terms are
// added there or from the original's selected text, and removed here.
class GlossaryDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit GlossaryDialog(QWidget* parent = nullptr);

    void setTerms(const std::vector<mf::GlossaryTerm>& terms);
    // The term of the selected row; empty when none is.
    QString selectedTerm() const;

    QTreeWidget* lstTerms = nullptr;
    QPushButton* cmdAddTerm = nullptr;
    QPushButton* cmdRemoveTerm = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblCount = nullptr;

  signals:
    void addClicked();
    // `term` as the glossary holds it.
    void removeClicked(const QString& term);

  private:
    void updateButtons();
};

}  // namespace mf::app
