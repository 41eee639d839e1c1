// The translator's own text in the window: kept as typed across saves and
// exports, characters the character map spells marked apart from those the
// game has no glyph for, the map edited in its own window as steps of Undo,
// and Replace looking in translations only.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include "app/char_map_dialog.h"
#include "app/find_replace_dialog.h"
#include "app/preview_box.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "app_fixture.h"
#include "translate/project_file.h"

using mf::Entry;
using mf::EntryStatus;
using mf::app::TextMark;
using mf::test::qpath;

namespace {

const std::vector<Entry> kRows{
    {.text = "To the mill!"},        // 1
    {.text = "Closed, my heart."},   // 2
    {.text = "Hi from Marrowfen!"},  // 3
    {.text = "Marrowfen is wet."},   // 4
};

QByteArray file_text(const std::filesystem::path& path) {
    QFile file(qpath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<TextMark::Kind> kinds(const QList<TextMark>& marks) {
    QList<TextMark::Kind> out;
    for (const TextMark& mark : marks) {
        out.append(mark.kind);
    }
    return out;
}

}  // namespace

class StoreTest : public mf::test::WindowTestCase {
    Q_OBJECT

    void prepare() override { working = f->openProject(kRows, "work.smc", "fr"); }

  private slots:
    void typedTextIsKeptAsWritten();
    void mappedCharactersAreMarkedApart();
    void characterWithNowhereToGoIsRefusedUntilMapped();
    void characterMapWindowSetsAndUndoes();
    void replaceLooksInTranslationsOnly();

  private:
    mf::app::frmMain& w() { return *f->window; }
    // Typed keys are ASCII only: the text goes in as a paste, then Apply.
    void apply(int row, const QString& text) {
        f->clickRow(row);
        f->pasteText(text);
        f->clickApply();
    }
    std::filesystem::path working;
};

// What the translator typed is what the project keeps and exports, while
// the working ROM gets what the character map makes of it.
void StoreTest::typedTextIsKeptAsWritten() {
    const QString typed = QStringLiteral("Ferm\u00e9e, c\u0153ur\u2026");
    apply(1, typed);
    QCOMPARE(w().rows().projectEntry(1).translation.value_or(""), typed.toStdString());
    QCOMPARE(w().rows().row(1).text, std::string("Fermee, coeur..."));
    f->press("Ctrl+S");
    QVERIFY(f->dialogs.messages.isEmpty());
    auto project = mf::read_project((f->temp / "work.mftproj.json").string());
    QVERIFY(project.ok());
    QCOMPARE(project->entries[1].translation.value_or(""), typed.toStdString());

    QVERIFY(f->reopen());
    f->open(working);
    f->clickRow(1);
    QCOMPARE(w().txtText->toPlainText(), typed);
    QVERIFY(!w().hasUnapplied());
    const auto po = f->exportScript("fr.po");
    QVERIFY2(file_text(po).contains(("msgstr \"" + typed + "\"").toUtf8()),
             file_text(po).constData());
}

void StoreTest::mappedCharactersAreMarkedApart() {
    f->clickRow(0);
    // "é" the French map spells "e"; "ß" it does not know: the game shows a
    // glyph of its own for it.
    f->pasteText(QStringLiteral("\u00e9t\u00e9 \u00df"));
    QCOMPARE(kinds(w().txtText->marks()),
             (QList<TextMark::Kind>{TextMark::Mapped, TextMark::Mapped, TextMark::NoGlyph}));
    QCOMPARE(w().txtText->marks().first().start, 0);
    QVERIFY2(w().txtText->marks().first().tip.contains(QStringLiteral("mapped")),
             qPrintable(w().txtText->marks().first().tip));
    QVERIFY2(w().txtText->marks().last().tip.contains(QStringLiteral("Characters")),
             qPrintable(w().txtText->marks().last().tip));
    QVERIFY(w().txtText2->toPlainText().startsWith(QStringLiteral("ete ")));
    QCOMPARE(mf::test::background_at(*w().txtText2, 0), mf::app::mapped_background());
    QCOMPARE(mf::test::background_at(*w().txtText2, 1), QColor(Qt::black));
    QCOMPARE(mf::test::background_at(*w().txtText2, 4), mf::app::mark_background());
}

void StoreTest::characterWithNowhereToGoIsRefusedUntilMapped() {
    apply(0, QStringLiteral("10 \u20ac"));
    QCOMPARE(f->dialogs.messages.size(), 1);
    QVERIFY2(f->dialogs.messages.first().text.contains(QStringLiteral("U+20AC")),
             qPrintable(f->dialogs.messages.first().text));
    QCOMPARE(w().rows().projectEntry(0).status, EntryStatus::Untranslated);
    QCOMPARE(kinds(w().txtText->marks()), QList<TextMark::Kind>{TextMark::Unstorable});
    // The map gives it a spelling: the same text now applies.
    w().cmdCharSet_Click(QStringLiteral("\u20ac"), QStringLiteral("Euro"), -1);
    QCOMPARE(kinds(w().txtText->marks()), QList<TextMark::Kind>{TextMark::Mapped});
    f->clickApply();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(w().rows().row(0).text, std::string("10 Euro"));
    QCOMPARE(w().rows().projectEntry(0).translation.value_or(""), std::string("10 \u20ac"));
}

// The map's changes are steps: Undo takes one back and the working ROM's
// text follows, the translation as written stays.
void StoreTest::characterMapWindowSetsAndUndoes() {
    apply(0, QStringLiteral("Au moulin, \u00e0 l'\u00e9t\u00e9!"));
    QCOMPARE(w().rows().row(0).text, std::string("Au moulin, a l'ete!"));
    w().mnuEditCharacters->trigger();
    mf::app::CharMapDialog& dialog = *w().frmCharMap;
    QVERIFY(dialog.isVisible());
    const int before = dialog.lstChars->topLevelItemCount();
    QVERIFY(before > 0);
    dialog.txtCharacter->setText(QStringLiteral("\u00e9"));
    dialog.txtByte->setText(QStringLiteral("80"));
    QVERIFY(dialog.optByte->isChecked());
    QTest::mouseClick(dialog.cmdSet, Qt::LeftButton);
    QCOMPARE(w().undoStack().undoText(), QStringLiteral("Map \"\u00e9\""));
    QCOMPARE(w().rows().row(0).text, std::string("Au moulin, a l'{80}t{80}!"));
    QCOMPARE(dialog.lstChars->topLevelItemCount(), before);
    QVERIFY(w().rows().isModified());

    w().mnuEditUndo->trigger();
    QCOMPARE(w().rows().row(0).text, std::string("Au moulin, a l'ete!"));
    w().mnuEditRedo->trigger();
    QCOMPARE(w().rows().row(0).text, std::string("Au moulin, a l'{80}t{80}!"));
    QCOMPARE(w().rows().projectEntry(0).translation.value_or(""),
             std::string("Au moulin, \u00e0 l'\u00e9t\u00e9!"));

    // Removed from the map, "é" falls back to what the game shows for it.
    for (int i = 0; i < dialog.lstChars->topLevelItemCount(); ++i) {
        if (dialog.lstChars->topLevelItem(i)->text(0) == QStringLiteral("\u00e9")) {
            dialog.lstChars->setCurrentItem(dialog.lstChars->topLevelItem(i));
        }
    }
    QTest::mouseClick(dialog.cmdRemove, Qt::LeftButton);
    QCOMPARE(dialog.lstChars->topLevelItemCount(), before - 1);
    QCOMPARE(w().rows().row(0).text, std::string("Au moulin, a l'\xE9t\xE9!"));
}

// An untranslated entry's text is its original: Replace All leaves it and
// its status alone.
void StoreTest::replaceLooksInTranslationsOnly() {
    apply(2, QStringLiteral("Salut de Marrowfen !"));
    w().mnuFindReplace->trigger();
    mf::app::FindReplaceDialog& dialog = *w().frmReplace;
    dialog.txtFindWhat->setText(QStringLiteral("Marrowfen"));
    dialog.txtReplaceWith->setText(QStringLiteral("Moorfenn"));
    QTest::mouseClick(dialog.cmdReplaceAll, Qt::LeftButton);
    QCOMPARE(w().rows().projectEntry(2).translation.value_or(""),
             std::string("Salut de Moorfenn !"));
    QCOMPARE(w().rows().projectEntry(3).status, EntryStatus::Untranslated);
    QCOMPARE(w().rows().row(3).text, std::string("Marrowfen is wet."));
    QCOMPARE(w().undoStack().undoText(), QStringLiteral("Replace in 1 entry"));
}

QTEST_MAIN(StoreTest)
#include "store_test.moc"
