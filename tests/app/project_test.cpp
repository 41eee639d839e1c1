// The window in a translation project: the original beside the text being
// typed, statuses and originals in the list, the status filter and the
// share translated, the walks to the entries that need work, the marks,
// notes and the glossary; and the window as it always was without one.

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QUndoStack>

#include "app/find_replace_dialog.h"
#include "app/glossary_dialog.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"
#include "translate/project_file.h"

using mf::Entry;
using mf::EntryStatus;
using mf::Portrait;
using mf::app::MessageIcon;
using mf::app::RowModel;
using mf::app::SaveChoice;
using mf::test::qpath;

namespace {

const std::vector<Entry> kRows{
    {.text = "Hi from Marrowfen!"},                          // 1
    {.portrait = Portrait::Ysa, .text = "(Pause:5)Hello."},  // 2
    {.text = "The lantern is lit."},                         // 3
    {.text = ""},                                            // 4: nothing to translate
    {.portrait = Portrait::MrQuillon, .text = "Go home."},   // 5
};
// The demo-sized script has 512 entries; those behind kRows are empty.
constexpr int kWithText = 4;

QString wrapped_text() {
    return QStringLiteral("Passed the last entry; went on from the first.");
}

}  // namespace

class ProjectTest : public mf::test::WindowTestCase {
    Q_OBJECT

    void prepare() override { working = f->openProject(kRows); }

  private slots:
    void openedWithItsProject();
    void originalShowsWhileTyping_data();
    void originalShowsWhileTyping();
    void originalAndNoteGrowWithTheWindow();
    void listShowsStatusAndOriginal();
    void statusFollowsApply_data();
    void statusFollowsApply();
    void statusFilter_data();
    void statusFilter();
    void filterKeepsTheEditedRowInSight();
    void searchesBringHiddenRowsIntoSight();
    void percentTranslated();
    void nextUntranslatedAndNeedsReview_data();
    void nextUntranslatedAndNeedsReview();
    void nothingLeftIsSaid_data();
    void nothingLeftIsSaid();
    void applyAndGoToTheNextThatNeedsWork();
    void markAndClearNeedsReview();
    void markingSettlesTheEditorFirst();
    void tagsCheckedMark();
    void notesKeptAcrossSaveAndReopen();
    void unsavedProjectChangesAreAskedAbout();
    void glossaryMissFoundByF4();
    void glossaryTermTypedWhenNothingIsSelected();
    void glossaryRemovesTerms();
    void lookInOriginal();

  private:
    mf::app::frmMain& w() { return *f->window; }
    QString status(int row) { return w().rows().index(row, RowModel::Status).data().toString(); }
    QList<int> shownRows() {
        QList<int> rows;
        for (int row = 0; row < w().rows().rowCount(); ++row) {
            if (!w().lvText->isRowHidden(row, {})) {
                rows.append(row);
            }
        }
        return rows;
    }
    void show(const QString& filter) {
        w().cboShow->setCurrentIndex(w().cboShow->findText(filter));
        f->settle();
    }
    // Entry 1 translated, entry 3 waiting for review, the rest untranslated.
    void markSome() {
        f->apply(0, QStringLiteral("Hallo aus Moorfenn!"));
        f->clickRow(2);
        f->press("Ctrl+U");
        QCOMPARE(status(0), QStringLiteral("translated"));
        QCOMPARE(status(2), QStringLiteral("needs review"));
    }
    void selectInOriginal(int start, int length) {
        QTextCursor cursor = w().txtOriginal->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        w().txtOriginal->setTextCursor(cursor);
    }
    std::filesystem::path working;
};

void ProjectTest::openedWithItsProject() {
    QCOMPARE(w().projectPath(), qpath(f->temp / "work.mftproj.json"));
    QVERIFY(w().rows().inProject());
    QCOMPARE(w().windowTitle(), QStringLiteral("Marrowfen Text Edit - work.smc (translation: de)"));
    for (QWidget* widget : std::initializer_list<QWidget*>{w().txtOriginal, w().txtNote,
                                                           w().cboShow, w().sbTranslated}) {
        QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    }
    for (QAction* action :
         {w().mnuEditNeedsReview, w().mnuEditChecked, w().mnuEditAddTerm, w().mnuEditGlossary,
          w().mnuFindNextUntranslated, w().mnuFindNextNeedsReview}) {
        QVERIFY2(action->isVisible() && action->isEnabled(), qPrintable(action->objectName()));
    }
}

void ProjectTest::originalShowsWhileTyping_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::newRow("plain") << 0 << "Hallo aus Moorfenn!";
    QTest::newRow("with a tag") << 1 << "(Pause:5)Hallo.";
    QTest::newRow("empty original") << 3 << "Neu.";
}

// The original stays in sight in the editor's frame, above the text box,
// while the translation is typed and after it is applied; the focus never
// leaves the text box for it.
void ProjectTest::originalShowsWhileTyping() {
    QFETCH(int, row);
    QFETCH(QString, typed);
    const QString original = QString::fromLatin1(kRows[static_cast<std::size_t>(row)].text);
    f->clickRow(row);
    QCOMPARE(w().txtOriginal->toPlainText(), original);
    f->typeText(typed);
    QVERIFY(w().txtText->hasFocus());
    QCOMPARE(w().txtText->toPlainText(), typed);
    QCOMPARE(w().txtOriginal->toPlainText(), original);
    QVERIFY(w().txtOriginal->isVisible());
    QVERIFY(w().txtOriginal->isReadOnly());
    QCOMPARE(w().txtOriginal->parentWidget(), w().fraText);
    const QRect box = w().txtOriginal->geometry();
    QVERIFY(w().fraText->rect().contains(box));
    QVERIFY(box.bottom() < w().txtText->geometry().top());
    QVERIFY(box.left() == w().txtText->geometry().left());
    QCOMPARE(box.width(), w().txtText->width());
    f->clickApply();
    QCOMPARE(w().rows().row(row).text, typed.toStdString());
    QCOMPARE(w().txtOriginal->toPlainText(), original);
    QCOMPARE(w().rows().index(row, RowModel::Original).data().toString(), original);
}

void ProjectTest::originalAndNoteGrowWithTheWindow() {
    const QSize before = w().txtOriginal->size();
    const QSize text = w().txtText->size();
    const QSize note = w().txtNote->size();
    w().resize(w().width() + 200, w().height() + 200);
    f->settle();
    QCOMPARE(w().txtOriginal->width(), before.width() + 200);
    QCOMPARE(w().txtNote->width(), note.width() + 200);
    QCOMPARE(w().txtText->width(), text.width() + 200);
    // The frame grows by a quarter of the height, shared by original and text.
    QCOMPARE(w().txtOriginal->height() + w().txtText->height(),
             before.height() + text.height() + 50);
    QVERIFY(w().txtOriginal->height() > before.height());
    QVERIFY(w().txtNote->geometry().bottom() < w().fraText->height());
    QVERIFY(w().cboShow->geometry().top() > w().fraText->geometry().bottom());
    QVERIFY(w().lvText->geometry().top() > w().cboShow->geometry().bottom());
}

// Two more columns, the status after the number and the original before
// the text it is translated into.
void ProjectTest::listShowsStatusAndOriginal() {
    QTreeView& list = *w().lvText;
    QCOMPARE(list.model()->columnCount(), 7);
    QStringList shown;
    for (int visual = 0; visual < 7; ++visual) {
        shown << list.model()
                     ->headerData(list.header()->logicalIndex(visual), Qt::Horizontal)
                     .toString();
    }
    QCOMPARE(shown, (QStringList{"Number", "Status", "Portrait", "Original", "Translation",
                                 "Coloured", "Pointer Value"}));
    QCOMPARE(status(0), QStringLiteral("untranslated"));
    QCOMPARE(status(3), QStringLiteral("empty"));
    QCOMPARE(list.model()->index(2, RowModel::Original).data().toString(),
             QStringLiteral("The lantern is lit."));
    QVERIFY(list.columnWidth(RowModel::Status) > 0);
    QVERIFY(list.columnWidth(RowModel::Original) > 0);
}

void ProjectTest::statusFollowsApply_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");
    QTest::newRow("a translation") << "Willkommen!"
                                   << "translated";
    QTest::newRow("the original again") << "Hi from Marrowfen!"
                                        << "untranslated";
}

// Apply of a text other than the original makes the entry translated; Undo
// takes the status back with the text.
void ProjectTest::statusFollowsApply() {
    QFETCH(QString, typed);
    QFETCH(QString, status);
    f->apply(0, typed);
    QCOMPARE(this->status(0), status);
    QCOMPARE(w().lblOriginal->text(), QStringLiteral("&Original (%1):").arg(status));
    w().mnuEditUndo->trigger();
    QCOMPARE(this->status(0), QStringLiteral("untranslated"));
    QCOMPARE(w().rows().row(0).text, kRows[0].text);
    w().mnuEditRedo->trigger();
    QCOMPARE(this->status(0), status);
}

void ProjectTest::statusFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("rows");  // shown once the editor is on the first of them
    QTest::newRow("All") << "All" << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("Untranslated") << "Untranslated" << QList<int>{1, 4};
    QTest::newRow("Translated") << "Translated" << QList<int>{0};
    QTest::newRow("Needs review") << "Needs review" << QList<int>{2};
}

void ProjectTest::statusFilter() {
    QFETCH(QString, filter);
    QFETCH(QList<int>, rows);
    markSome();
    f->clickRow(rows.first());
    show(filter);
    QCOMPARE(w().cboShow->currentText(), filter);
    QCOMPARE(shownRows().mid(0, rows.size()), rows);
    // Past the five entries of kRows the script's empty entries: shown by
    // All only.
    QCOMPARE(shownRows().size(), filter == u"All" ? 512 : rows.size());
}

// The filter never hides the row being edited: it goes once the editor
// leaves it.
void ProjectTest::filterKeepsTheEditedRowInSight() {
    f->clickRow(0);
    show(QStringLiteral("Untranslated"));
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 4}));
    f->typeText(QStringLiteral("Willkommen!"));
    f->clickApply();
    QCOMPARE(status(0), QStringLiteral("translated"));
    QVERIFY(shownRows().contains(0));  // still in the editor
    QCOMPARE(f->selectedRow(), 0);
    f->clickRow(1);
    QCOMPARE(shownRows(), (QList<int>{1, 2, 4}));
    show(QStringLiteral("All"));
    QCOMPARE(shownRows().size(), 512);
}

// Next Untranslated goes to an entry the filter hides: it shows, selected
// and scrolled to, while the editor is on it.
void ProjectTest::searchesBringHiddenRowsIntoSight() {
    f->apply(0, QStringLiteral("Hallo aus Moorfenn!"));
    show(QStringLiteral("Translated"));
    QCOMPARE(shownRows(), (QList<int>{0}));
    f->press("F5");
    QCOMPARE(f->selectedRow(), 1);
    QCOMPARE(w().editorRow(), 1);
    QCOMPARE(shownRows(), (QList<int>{0, 1}));
    const QRect shown = w().lvText->visualRect(w().rows().index(1, 0));
    QVERIFY(w().lvText->viewport()->rect().contains(shown));
    f->press("F5");
    QCOMPARE(w().editorRow(), 2);
    QCOMPARE(shownRows(), (QList<int>{0, 2}));
}

void ProjectTest::percentTranslated() {
    QLabel& label = *w().sbTranslated;
    QCOMPARE(label.text(), QStringLiteral("0% translated (0 of %1)").arg(kWithText));
    markSome();  // one translated, one waiting for review
    QCOMPARE(label.text(), QStringLiteral("25% translated (1 of %1)").arg(kWithText));
    QVERIFY2(
        label.toolTip().contains(QStringLiteral("1 translated, 1 need review, 2 untranslated")),
        qPrintable(label.toolTip()));
    f->apply(4, QStringLiteral("Geh heim."));
    QCOMPARE(label.text(), QStringLiteral("50% translated (2 of %1)").arg(kWithText));
    w().mnuEditUndo->trigger();
    QCOMPARE(label.text(), QStringLiteral("25% translated (1 of %1)").arg(kWithText));
    // In the permanent part of the bar, so a message leaves it in sight.
    w().mnuFindNextProblem->trigger();
    QVERIFY(label.isVisible());
}

void ProjectTest::nextUntranslatedAndNeedsReview_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("wrapped");
    // 1 translated, 3 needs review, 4 empty: untranslated are 2 and 5.
    QTest::newRow("F5 from 1") << "F5" << 0 << 1 << false;
    QTest::newRow("F5 past 3 and the empty 4") << "F5" << 1 << 4 << false;
    QTest::newRow("F5 wraps") << "F5" << 4 << 1 << true;
    QTest::newRow("F6 from 1") << "F6" << 0 << 2 << false;
    QTest::newRow("F6 wraps") << "F6" << 3 << 2 << true;
    QTest::newRow("F6 finds the row itself last") << "F6" << 2 << 2 << true;
}

void ProjectTest::nextUntranslatedAndNeedsReview() {
    QFETCH(QString, keys);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, wrapped);
    markSome();
    f->clickRow(from);
    f->press(keys.toLatin1().constData());
    QCOMPARE(f->selectedRow(), to);
    QCOMPARE(w().editorRow(), to);
    QCOMPARE(w().sbStatusBar->currentMessage() == wrapped_text(), wrapped);
    QVERIFY(f->dialogs.messages.isEmpty());
}

void ProjectTest::nothingLeftIsSaid_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("Next Untranslated") << "F5"
                                       << "No more untranslated entries.";
    QTest::newRow("Next Needs Review") << "F6"
                                       << "No more entries that need review.";
}

void ProjectTest::nothingLeftIsSaid() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    for (const int row : {0, 1, 2, 4}) {
        f->apply(row, QStringLiteral("Übersetzt %1.").arg(row));
    }
    f->clickRow(0);
    f->press(keys.toLatin1().constData());
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages[0].text, text);
    QCOMPARE(f->selectedRow(), 0);
}

// Ctrl+Shift+Return applies and goes on to the next entry that is
// untranslated or needs review, past the last from the first.
void ProjectTest::applyAndGoToTheNextThatNeedsWork() {
    markSome();
    f->clickRow(1);
    f->typeText(QStringLiteral("Hallo."));
    QTest::keySequence(w().txtText, QKeySequence(QStringLiteral("Ctrl+Shift+Return")));
    f->settle();
    QCOMPARE(status(1), QStringLiteral("translated"));
    QCOMPARE(w().editorRow(), 2);  // needs review
    QVERIFY(w().txtText->hasFocus());
    QTest::keySequence(w().txtText, QKeySequence(QStringLiteral("Ctrl+Shift+Return")));
    f->settle();
    QCOMPARE(w().editorRow(), 4);  // past the empty entry 4
    f->typeText(QStringLiteral("Geh heim."));
    QTest::keySequence(w().txtText, QKeySequence(QStringLiteral("Ctrl+Shift+Return")));
    f->settle();
    QCOMPARE(w().editorRow(), 2);  // from the first again
    QCOMPARE(w().sbStatusBar->currentMessage(), wrapped_text());
    // Once nothing is left, the editor stays.
    w().mnuEditNeedsReview->trigger();
    QCOMPARE(status(2), QStringLiteral("translated"));
    QTest::keySequence(w().txtText, QKeySequence(QStringLiteral("Ctrl+Shift+Return")));
    f->settle();
    QCOMPARE(w().editorRow(), 2);
    QCOMPARE(w().sbStatusBar->currentMessage(),
             QStringLiteral("No other entry is untranslated or needs review."));
}

// Ctrl+U marks the entry as needing review, and again as reviewed (a
// translation, even where it reads like its original); each is a step
// that Undo takes back, and counts as a change of the project.
void ProjectTest::markAndClearNeedsReview() {
    f->clickRow(4);
    QVERIFY(!w().mnuEditNeedsReview->isChecked());
    f->press("Ctrl+U");
    QCOMPARE(status(4), QStringLiteral("needs review"));
    QVERIFY(w().mnuEditNeedsReview->isChecked());
    QCOMPARE(w().mnuEditUndo->text(), QStringLiteral("&Undo Mark Entry 5 Needs Review"));
    QVERIFY(w().windowTitle().contains(u'*'));
    QVERIFY(w().rows().isProjectModified());
    f->press("Ctrl+U");
    QCOMPARE(status(4), QStringLiteral("translated"));
    QVERIFY(!w().mnuEditNeedsReview->isChecked());
    w().mnuEditUndo->trigger();
    QCOMPARE(status(4), QStringLiteral("needs review"));
    w().mnuEditUndo->trigger();
    QCOMPARE(status(4), QStringLiteral("untranslated"));
    QVERIFY(!w().rows().isProjectModified());
    QVERIFY(!w().windowTitle().contains(u'*'));
}

void ProjectTest::markingSettlesTheEditorFirst() {
    f->clickRow(0);
    f->typeText(QStringLiteral("Willkommen!"));
    f->dialogs.unappliedAnswers << mf::app::UnappliedAnswer{mf::app::ApplyChoice::Apply};
    f->press("Ctrl+U");
    QCOMPARE(f->dialogs.unappliedAsked.size(), 1);
    QCOMPARE(w().rows().row(0).text, std::string("Willkommen!"));
    // Apply made it translated; the mark comes after it.
    QCOMPARE(status(0), QStringLiteral("needs review"));
}

void ProjectTest::tagsCheckedMark() {
    f->apply(1, QStringLiteral("Hallo."));  // the pause dropped
    f->press("Ctrl+K");
    QCOMPARE(status(1), QStringLiteral("translated, checked"));
    QVERIFY(w().mnuEditChecked->isChecked());
    QVERIFY(w().rows().projectEntry(1).checked);
    QCOMPARE(w().mnuEditUndo->text(), QStringLiteral("&Undo Mark Tags of Entry 2 Checked"));
    // The tag check leaves a checked entry alone.
    w().mnuFindNextProblem->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages[0].text, QStringLiteral("No more problems."));
    f->press("Ctrl+K");
    QVERIFY(!w().rows().projectEntry(1).checked);
    f->clickRow(0);
    w().mnuFindNextProblem->trigger();
    QCOMPARE(w().editorRow(), 1);
    QVERIFY2(w().sbStatusBar->currentMessage().startsWith(QStringLiteral("Entry 2: ")),
             qPrintable(w().sbStatusBar->currentMessage()));
}

void ProjectTest::notesKeptAcrossSaveAndReopen() {
    f->clickRow(1);
    QVERIFY(w().txtNote->toPlainText().isEmpty());
    w().txtNote->setFocus();
    QTest::keyClicks(w().txtNote, QStringLiteral("Ysa sagt »du«"));
    QVERIFY(w().windowTitle().contains(u'*'));
    QCOMPARE(w().rows().index(1, RowModel::Status).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Note: Ysa sagt »du«"));
    f->clickRow(0);  // no question: a note is kept as it is typed
    QVERIFY(f->dialogs.unappliedAsked.isEmpty());
    QVERIFY(w().txtNote->toPlainText().isEmpty());
    f->press("Ctrl+S");
    QVERIFY(!w().windowTitle().contains(u'*'));
    auto read = mf::read_project((f->temp / "work.mftproj.json").string());
    QVERIFY(read.ok());
    QCOMPARE(read->entries[1].note, std::string("Ysa sagt »du«"));

    QVERIFY(f->reopen());
    f->open(working);
    f->clickRow(1);
    QCOMPARE(f->window->txtNote->toPlainText(), QStringLiteral("Ysa sagt »du«"));
    QVERIFY(!f->window->windowTitle().contains(u'*'));
}

void ProjectTest::unsavedProjectChangesAreAskedAbout() {
    f->clickRow(2);
    w().txtNote->setPlainText(QStringLiteral("Laterne, nicht Lampe"));
    f->dialogs.saveChoices << SaveChoice::Cancel;
    w().close();
    QVERIFY(w().isVisible());
    QCOMPARE(f->dialogs.saveAsked.size(), 1);
    QCOMPARE(f->dialogs.saveAsked[0].file, QStringLiteral("work.smc"));
    QCOMPARE(f->dialogs.saveAsked[0].changed, 1);
    QCOMPARE(f->dialogs.saveAsked[0].project, QStringLiteral("work.mftproj.json"));
    // A glossary change alone counts too.
    w().txtNote->clear();
    QVERIFY(!w().rows().isModified());
    f->dialogs.inputs << QStringLiteral("lantern") << QStringLiteral("Laterne") << QString();
    w().mnuEditAddTerm->trigger();
    QVERIFY(w().windowTitle().contains(u'*'));
    f->dialogs.saveChoices << SaveChoice::Save;
    w().close();
    QVERIFY(!w().isVisible());
    QCOMPARE(f->dialogs.saveAsked[1].changed, 0);
    QCOMPARE(f->dialogs.saveAsked[1].project, QStringLiteral("work.mftproj.json"));
    auto read = mf::read_project((f->temp / "work.mftproj.json").string());
    QVERIFY(read.ok());
    QCOMPARE(read->glossary.size(), std::size_t(1));
}

// A term selected in the original, its rendering asked for: a translation
// of an entry holding the term that lacks the rendering is a problem for
// F4, and one that holds it is none.
void ProjectTest::glossaryMissFoundByF4() {
    f->clickRow(2);
    selectInOriginal(4, 7);  // "lantern"
    f->dialogs.inputs << QStringLiteral("Laterne") << QStringLiteral("not Lampe");
    w().mnuEditAddTerm->trigger();
    QCOMPARE(f->dialogs.asked.size(), 2);  // the rendering and the note
    QVERIFY(f->dialogs.asked[0].prompt.contains(QStringLiteral("\"lantern\"")));
    QCOMPARE(w().rows().project().glossary.size(), std::size_t(1));
    const mf::GlossaryTerm& term = w().rows().project().glossary[0];
    QCOMPARE(term.term, std::string("lantern"));
    QCOMPARE(term.rendering, std::string("Laterne"));
    QCOMPARE(term.note, std::string("not Lampe"));

    f->apply(2, QStringLiteral("Die Lampe brennt."));
    f->clickRow(0);
    w().mnuFindNextProblem->trigger();
    QCOMPARE(w().editorRow(), 2);
    const QString tip = w().sbStatusBar->fullMessage();
    QVERIFY2(tip.contains(QStringLiteral("Laterne")), qPrintable(tip));
    f->apply(2, QStringLiteral("Die Laterne brennt."));
    f->clickRow(0);
    w().mnuFindNextProblem->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages[0].text, QStringLiteral("No more problems."));
}

void ProjectTest::glossaryTermTypedWhenNothingIsSelected() {
    f->clickRow(0);
    // What is selected in the text box is offered as the rendering.
    w().txtText->selectRange(8, 9);  // "Marrowfen"
    f->dialogs.inputs << QStringLiteral("Marrowfen") << QStringLiteral("Moorfenn") << QString();
    w().mnuEditAddTerm->trigger();
    QCOMPARE(f->dialogs.asked.size(), 3);
    QCOMPARE(f->dialogs.asked[1].answer, QStringLiteral("Marrowfen"));
    QCOMPARE(w().rows().project().glossary.at(0).rendering, std::string("Moorfenn"));
    QVERIFY(w().rows().project().glossary.at(0).note.empty());
    // Cancelled at the rendering: nothing is added.
    f->dialogs.inputs << QStringLiteral("fen");
    w().mnuEditAddTerm->trigger();
    QCOMPARE(w().rows().project().glossary.size(), std::size_t(1));
    // A term the ROM cannot hold is refused.
    f->dialogs.inputs << QStringLiteral("Łódź");
    w().mnuEditAddTerm->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages[0].icon, MessageIcon::Warning);
    QCOMPARE(w().rows().project().glossary.size(), std::size_t(1));
}

void ProjectTest::glossaryRemovesTerms() {
    QVERIFY(!w().frmGlossary);
    f->dialogs.inputs << QStringLiteral("lantern") << QStringLiteral("Laterne") << QString()
                      << QStringLiteral("fen") << QStringLiteral("Moor") << QString();
    w().mnuEditAddTerm->trigger();
    w().mnuEditAddTerm->trigger();
    w().mnuEditGlossary->trigger();
    QVERIFY(w().frmGlossary);  // made when first needed
    QTreeWidget& list = *w().frmGlossary->lstTerms;
    QCOMPARE(list.topLevelItemCount(), 2);
    QCOMPARE(list.topLevelItem(0)->text(0), QStringLiteral("fen"));
    QCOMPARE(list.topLevelItem(1)->text(1), QStringLiteral("Laterne"));
    QVERIFY(!w().frmGlossary->cmdRemoveTerm->isEnabled());
    list.setCurrentItem(list.topLevelItem(1));
    f->dialogs.yesNo << false;
    QTest::mouseClick(w().frmGlossary->cmdRemoveTerm, Qt::LeftButton);
    QCOMPARE(list.topLevelItemCount(), 2);
    f->dialogs.yesNo << true;
    QTest::mouseClick(w().frmGlossary->cmdRemoveTerm, Qt::LeftButton);
    QCOMPARE(list.topLevelItemCount(), 1);
    QCOMPARE(w().rows().project().glossary.at(0).term, std::string("fen"));
}

// "Look in: Original" searches the originals and shows the hit there;
// nothing is replaced in them.
void ProjectTest::lookInOriginal() {
    f->apply(2, QStringLiteral("Die Laterne brennt."));
    f->clickRow(0);
    w().mnuFindReplace->trigger();
    mf::app::FindReplaceDialog& dialog = *w().frmReplace;
    QCOMPARE(dialog.cboLookIn->count(), 2);
    dialog.cboLookIn->setCurrentIndex(dialog.cboLookIn->findText(QStringLiteral("Original")));
    dialog.txtFindWhat->setText(QStringLiteral("lantern"));
    QVERIFY(!dialog.cmdReplace->isEnabled());
    QVERIFY(!dialog.cmdReplaceAll->isEnabled());
    QTest::mouseClick(dialog.cmdFindNext, Qt::LeftButton);
    QCOMPARE(w().editorRow(), 2);
    QCOMPARE(w().txtOriginal->textCursor().selectedText(), QStringLiteral("lantern"));
    QCOMPARE(dialog.lblResult->text(), QStringLiteral("Entry 3, in the original."));
    // The texts do not hold it.
    dialog.cboLookIn->setCurrentIndex(0);
    QTest::mouseClick(dialog.cmdFindNext, Qt::LeftButton);
    QCOMPARE(dialog.lblResult->text(), QStringLiteral("\"lantern\" wasn't found."));
}

QTEST_MAIN(ProjectTest)
#include "project_test.moc"
