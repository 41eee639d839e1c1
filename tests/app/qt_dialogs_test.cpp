// The dialogs a person sees, built as the window builds them.

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "app/qt_dialogs.h"

// Exercises three dialog helpers without the main window: hiding completion popups, filling a
// message box, and wording the save question. The tests share no state; each builds its own
// widgets or strings and compares what the helper left behind. The save question is driven by a
// table, so its wording cases sit in the _data slot and one short body runs once per row.
class QtDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void completionListGoesWithTheDialog();
    void detailsGoIntoTheirArea();
    void saveQuestionSaysWhatWouldBeLost_data();
    void saveQuestionSaysWhatWouldBeLost();
};

// Enter on a completed name closes the dialog but leaves its completion
// list open over the window; it is hidden when the dialog is done.
void QtDialogsTest::completionListGoesWithTheDialog() {
    QFileDialog dialog(nullptr, QStringLiteral("Select Rom"));
    // Needed for the search below: only Qt's own dialog is built from child widgets, among them
    // the completer.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    const QList<QCompleter*> completers = dialog.findChildren<QCompleter*>();
    QVERIFY(!completers.isEmpty());
    QAbstractItemView* list = completers.first()->popup();
    // Opened directly, which stands in for typing part of a name.
    list->show();
    QVERIFY(list->isVisible());
    dialog.hide();
    QVERIFY(list->isVisible());  // what the person saw
    mf::app::hide_completions(dialog);
    QVERIFY(!list->isVisible());
}

void QtDialogsTest::detailsGoIntoTheirArea() {
    const auto box =
        mf::app::message_box(nullptr, QMessageBox::Warning, QStringLiteral("Title"),
                             {QStringLiteral("Short."), QStringLiteral("a\nb")}, QMessageBox::Ok);
    QCOMPARE(box->text(), QStringLiteral("Short."));
    QCOMPARE(box->detailedText(), QStringLiteral("a\nb"));
    // With a single string there is nothing for the details area, so it must stay empty.
    const auto plain = mf::app::message_box(nullptr, QMessageBox::Warning, QStringLiteral("Title"),
                                            {QStringLiteral("Short.")}, QMessageBox::Ok);
    QVERIFY(plain->detailedText().isEmpty());
}

void QtDialogsTest::saveQuestionSaysWhatWouldBeLost_data() {
    QTest::addColumn<int>("changed");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("text");
    // An empty project name leaves the project out of the sentence.
    QTest::newRow("rows") << 2 << ""
                          << "2 entries of game.smc changed since it was last loaded or saved.";
    QTest::newRow("rows and project")
        << 1 << "game.mftproj.json"
        << "1 entry of game.smc changed since it was last loaded or saved (texts, statuses or "
           "notes); Save writes the ROM and its project game.mftproj.json.";
    // A count of 0 with a project named selects the glossary wording.
    QTest::newRow("glossary only")
        << 0 << "game.mftproj.json"
        << "The glossary of the project game.mftproj.json changed since it was last saved.";
}

void QtDialogsTest::saveQuestionSaysWhatWouldBeLost() {
    QFETCH(int, changed);
    QFETCH(QString, project);
    QFETCH(QString, text);
    QCOMPARE(mf::app::save_changes_text({QStringLiteral("game.smc"), changed, project}), text);
}

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
