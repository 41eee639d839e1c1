// A translator's file into a project's store: each row is one thing a
// translator's tool brings (a character, a mistyped tag, another language,
// a fuzzy mark, a comment, a line break, a status column or none), what the
// store and the working ROM make of it, and the export after it, which
// gives the translator's text back exactly as it was written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "demo_project.h"
#include "translate/project_check.h"
#include "translate/project_script.h"
#include "translate/script_file.h"
#include "translate/store_import.h"
#include "translate/working_entry.h"

namespace mf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Entry numbers count from one, as ScriptEntry::number does, while the vectors count from zero,
// hence kEntry - 1 wherever an entry is fetched. The rows that leave the entry untranslated expect
// this entry's original as the game text, so choosing another number means changing those rows
// too.
constexpr std::size_t kEntry = 1;  // "Welcome to Marrowfen!"

// A row describes either a refusal, by setting refused and says, or an import that is taken, by
// the fields after them. The rows use designated initializers, which must follow the order of
// declaration, so moving a field here breaks the rows that name it. translate has no default: a
// row without it would hold an empty std::function, and calling that throws, which is why a row
// with nothing to edit still gives an empty lambda.
struct ImportCase {
    const char* name;
    ScriptFormat format = ScriptFormat::Po;
    // Prepares the project after its character map has been emptied and before the snapshot is
    // taken, so what it sets belongs to the starting state and is not counted as a change by the
    // import.
    std::function<void(Project&)> before = [](Project&) {};
    // The translator's work on the exported entries.
    std::function<void(ScriptEntry&)> translate;
    // Goes only into the file the translator sends back. The exports before and after the import
    // carry the project's own language.
    std::string language = "de";  // the PO header's
    // Used for both imports of a row, the translator's file and the later export that must change
    // nothing.
    ImportOptions options = {};
    // Refused: the kind and what the refusal says.
    std::optional<ErrorKind> refused = std::nullopt;
    // Each of these must occur somewhere in the full error text. They are read only when refused
    // is set.
    std::vector<std::string> says = {};
    // Taken: the store's entry, what the game shows of it, and the export.
    std::optional<std::string> translation = std::nullopt;
    // Left unset, this still is a check: the entry must then have no draft. The same holds for
    // translation, so a row that expects a draft also proves that the text did not become the
    // translation.
    std::optional<std::string> draft = std::nullopt;
    // The default fits a text that is taken. A row whose text stays a draft, or that brings only a
    // note, has to say Untranslated itself.
    EntryStatus status = EntryStatus::Translated;
    std::string note = "";
    // The text of the working entry as test::game_text shows it, with a drawn byte in braces, such
    // as {80}, and tags like (return) spelt out.
    std::string game = "";
    // The complete list for this entry, in the order the check reports it. Left empty, it demands
    // that the check finds nothing there.
    std::vector<ProblemKind> check = {};
    // True both for a draft and for a translation waiting for review, since either goes out marked
    // as unfinished.
    bool exported_fuzzy = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ImportCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << c.name;
}

// The two ways a character can reach the game: spelt with other letters, or drawn as one byte of
// the game's font with the spelling left empty. "Mühle!" becomes "Muehle!" with the first and
// "M{80}hle!" with the second.
const CharMapping kUeSpelt{"\xC3\xBC", {"ue", {}}};
const CharMapping kUeDrawn{"\xC3\xBC", {"", 0x80}};

// Picks out the problems of one entry by its one-based number, in the order reported. An entry the
// lint does not list gives an empty vector, which is what a row without expected problems compares
// against.
std::vector<ProblemKind> kinds_of(const ScriptLint& lint, std::size_t number) {
    std::vector<ProblemKind> out;
    for (const auto& e : lint.entries) {
        if (e.number == number) {
            for (const auto& p : e.problems) {
                out.push_back(p.kind);
            }
        }
    }
    return out;
}

// The project's export as the file a translator gets, in `format`.
std::string exported(const Project& project, ScriptFormat format, const std::string& language) {
    // The time is a fixed string, so the exported text does not depend on the clock.
    PoHeader header = project_po_header(project, "2024-05-02 08:30+0000");
    header.language = language;
    auto text = script_file_text(format, project_script_entries(project), &header);
    // An ASSERT cannot be used here, because it returns nothing from a function that must return a
    // string. A failure is recorded and the empty text goes on to the caller's parser.
    EXPECT_TRUE(text.ok()) << error_text(text.error());
    return text ? *text : "";
}

class StoreImportCase : public testing::TestWithParam<ImportCase> {};

// Runs a row through the whole circle: export, parse, edit, write, parse, import, then export and
// import once more. Going through real file text each time means that the writer and the parser of
// the format are tested along with the import, and that a loss in any of them shows up as a
// difference in the entry.
TEST_P(StoreImportCase, TakesTheTextAsWrittenAndExportsItBack) {
    const ImportCase& c = GetParam();
    test::DemoProject f;
    // Rows such as UnmappedLatin1 rely on there being no mapping at all; those that need one add
    // it in before.
    f.project.chars = {};
    // An ASSERT that fails inside a row's lambda leaves only the lambda, so the test body would
    // still go on with a project half prepared.
    c.before(f.project);
    // Taken after the row's preparation, as it serves two comparisons: the whole project after a
    // refusal, and the other entries after an import.
    const Project before = f.project;

    // The translator gets the export, works on it in a tool, and sends the
    // file back.
    auto out = parse_script_file(c.format, exported(f.project, c.format, f.project.language));
    ASSERT_TRUE(out.ok()) << error_text(out.error());
    std::vector<ScriptEntry> work = out->entries;
    // One entry is edited and the rest go back just as they were exported, which lets the later
    // loop demand that the import leaves them alone.
    c.translate(work[kEntry - 1]);
    PoHeader header = project_po_header(f.project, "2024-05-03 10:00+0000");
    header.language = c.language;
    // The edited entries are written out and parsed again instead of being handed straight to the
    // import, so it sees only what the format can carry.
    auto sent = script_file_text(c.format, work, &header);
    ASSERT_TRUE(sent.ok()) << error_text(sent.error());
    auto file = parse_script_file(c.format, *sent);
    ASSERT_TRUE(file.ok()) << error_text(file.error());

    auto imported = import_into_store(f.project, *file, c.options);
    if (c.refused) {
        ASSERT_FALSE(imported.ok());
        EXPECT_EQ(imported.error().kind, *c.refused) << error_text(imported.error());
        for (const std::string& s : c.says) {
            EXPECT_THAT(error_text(imported.error()), HasSubstr(s));
        }
        // A refusal has no result to export, so the row ends here once the project is known to be
        // as it was.
        EXPECT_EQ(f.project, before);
        return;
    }
    ASSERT_TRUE(imported.ok()) << error_text(imported.error());
    const Project& project = imported->project;
    const ProjectEntry& e = project.entries[kEntry - 1];
    EXPECT_EQ(e.translation, c.translation);
    EXPECT_EQ(e.draft, c.draft);
    EXPECT_EQ(e.status, c.status);
    EXPECT_EQ(e.note, c.note);
    // Nothing else changed.
    for (std::size_t i = 0; i < project.entries.size(); ++i) {
        if (i != kEntry - 1) {
            ASSERT_EQ(project.entries[i], before.entries[i]) << "entry " << i + 1;
        }
    }
    // The working entry is made from the store's entry and the character map together. A draft
    // plays no part in it, so FuzzyKeptAsDraft still expects "Welcome to Marrowfen!" here although
    // the store now holds "Willkommen?".
    auto working = working_entry(e, project.chars);
    ASSERT_TRUE(working.ok()) << error_text(working.error());
    EXPECT_EQ(test::game_text(*working), c.game);
    EXPECT_THAT(kinds_of(check_project(project), kEntry), testing::ElementsAreArray(c.check));

    // The next export gives the text back as it was written.
    auto again = parse_script_file(c.format, exported(project, c.format, project.language));
    ASSERT_TRUE(again.ok()) << error_text(again.error());
    const ScriptEntry& back = again->entries[kEntry - 1];
    // The export offers the translation, failing that the draft, failing that nothing.
    // FuzzyKeptAsDraft gets "Willkommen?" back from its draft, and CommentOnAnUntranslatedEntry
    // gets an empty text. For BareLineBreak the text is the stored "Hallo(return)da!", not the
    // line break that was typed.
    EXPECT_EQ(back.translation, c.translation.value_or(c.draft.value_or("")));
    EXPECT_EQ(back.fuzzy, c.exported_fuzzy);
    EXPECT_EQ(back.notes, c.note);
    EXPECT_EQ(back.original, f.original(kEntry));
    // And that export, imported again, changes nothing.
    auto twice = import_into_store(project, *again, c.options);
    ASSERT_TRUE(twice.ok()) << error_text(twice.error());
    EXPECT_EQ(twice->project, project);
    EXPECT_THAT(twice->changed, IsEmpty());
}

void set(ScriptEntry& e, std::string text) {
    e.translation = std::move(text);
}

// The lambda at the end makes each row's name part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreImportCase,
    testing::Values(
        ImportCase{.name = "MappedToASpelling",
                   .before = [](Project& p) { ASSERT_TRUE(p.chars.set(kUeSpelt).ok()); },
                   .translate = [](ScriptEntry& e) { set(e, "M\xC3\xBChle!"); },
                   .translation = "M\xC3\xBChle!",
                   .game = "Muehle!"},
        ImportCase{.name = "MappedToADrawnByte",
                   .before = [](Project& p) { ASSERT_TRUE(p.chars.set(kUeDrawn).ok()); },
                   .translate = [](ScriptEntry& e) { set(e, "M\xC3\xBChle!"); },
                   .translation = "M\xC3\xBChle!",
                   .game = "M{80}hle!"},
        // Below U+0100 the encoder writes what it always did: the game shows
        // its "2" for an "é", which check names.
        ImportCase{.name = "UnmappedLatin1",
                   .translate = [](ScriptEntry& e) { set(e, "Caf\xC3\xA9!"); },
                   .translation = "Caf\xC3\xA9!",
                   .game = "Caf2!",
                   .check = {ProblemKind::NoGlyph}},
        ImportCase{.name = "UnmappedBeyondLatin1",
                   .translate = [](ScriptEntry& e) { set(e, "5 \xE2\x82\xAC"); },
                   .refused = ErrorKind::BadInput,
                   .says = {"entry 1: U+20AC \"\xE2\x82\xAC\" at character 3 has no glyph in the "
                            "game and no mapping in the character map"}},
        ImportCase{.name = "MistypedTag",
                   .translate = [](ScriptEntry& e) { set(e, "Hallo(Pasue:3)!"); },
                   .translation = "Hallo(Pasue:3)!",
                   .game = "HalloIPasue{3A}3J!",  // "(" shows as I, ")" as J
                   .check = {ProblemKind::NotATag}},
        ImportCase{.name = "AnotherLanguage",
                   .translate = [](ScriptEntry& e) { set(e, "Bienvenue!"); },
                   .language = "fr",
                   .refused = ErrorKind::WrongSource,
                   .says = {"the file is a translation into \"fr\", the project into \"de\""}},
        ImportCase{.name = "AnotherLanguageForced",
                   .translate = [](ScriptEntry& e) { set(e, "Bienvenue!"); },
                   .language = "fr",
                   .options = {.force = true},
                   .translation = "Bienvenue!",
                   .game = "Bienvenue!"},
        ImportCase{.name = "ARegionOfTheLanguage",
                   .translate =
                       [](ScriptEntry& e) {
                           set(e,
                               "Gr\xC3\xBC"
                               "ezi!");
                       },
                   .language = "de_CH",
                   .translation = "Gr\xC3\xBC"
                                  "ezi!",
                   .game = "Gr..ezi!",
                   .check = {ProblemKind::NoGlyph}},
        // A fuzzy translation not taken is kept, out of the ROM, and comes
        // back fuzzy as it was.
        ImportCase{.name = "FuzzyKeptAsDraft",
                   .translate =
                       [](ScriptEntry& e) {
                           set(e, "Willkommen?");
                           // Without use_fuzzy the mark decides where the text goes: into the
                           // draft, with the status left untranslated and the ROM's text
                           // unchanged.
                           e.fuzzy = true;
                       },
                   .draft = "Willkommen?",
                   .status = EntryStatus::Untranslated,
                   .game = "Welcome to Marrowfen!",
                   .exported_fuzzy = true},
        ImportCase{.name = "FuzzyTakenForReview",
                   .translate =
                       [](ScriptEntry& e) {
                           set(e, "Willkommen?");
                           // The same text and mark as in the row before, now with use_fuzzy: it
                           // becomes the translation and reaches the game, but waits for review
                           // and so is exported as fuzzy again.
                           e.fuzzy = true;
                       },
                   .options = {.use_fuzzy = true},
                   .translation = "Willkommen?",
                   .status = EntryStatus::NeedsReview,
                   .game = "Willkommen?",
                   .exported_fuzzy = true},
        ImportCase{.name = "TranslatorComment",
                   .translate =
                       [](ScriptEntry& e) {
                           set(e, "Willkommen!");
                           // The quotation marks lie beyond Latin-1 and have no mapping, which
                           // would refuse a translation as it does the euro sign above. A note is
                           // not encoded for the game, so it is taken as written.
                           e.notes = "Ortsname: Moorfenn, nicht \xE2\x80\x9EMarrowfen\xE2\x80\x9C";
                       },
                   .translation = "Willkommen!",
                   .note = "Ortsname: Moorfenn, nicht \xE2\x80\x9EMarrowfen\xE2\x80\x9C",
                   .game = "Willkommen!"},
        ImportCase{.name = "CommentOnAnUntranslatedEntry",
                   .translate = [](ScriptEntry& e) { e.notes = "later"; },
                   .status = EntryStatus::Untranslated,
                   .note = "later",
                   .game = "Welcome to Marrowfen!"},
        ImportCase{.name = "BareLineBreak",
                   .translate = [](ScriptEntry& e) { set(e, "Hallo\nda!"); },
                   .translation = "Hallo(return)da!",
                   .game = "Hallo(return)da!"},
        ImportCase{.name = "CsvTranslated",
                   .format = ScriptFormat::Csv,
                   .translate = [](ScriptEntry& e) { set(e, "M\xC3\xBChle!"); },
                   .translation = "M\xC3\xBChle!",
                   .game = "M..hle!",
                   .check = {ProblemKind::NoGlyph}},
        ImportCase{.name = "CsvNeedsReviewKeptAsDraft",
                   .format = ScriptFormat::Csv,
                   .translate =
                       [](ScriptEntry& e) {
                           set(e, "Willkommen?");
                           // In a CSV file the mark travels as "needs review" in the status
                           // column, so this is the decision of FuzzyKeptAsDraft reached through
                           // the other format.
                           e.fuzzy = true;
                       },
                   .draft = "Willkommen?",
                   .status = EntryStatus::Untranslated,
                   .game = "Welcome to Marrowfen!",
                   .exported_fuzzy = true},
        ImportCase{.name = "CsvNeedsReviewTaken",
                   .format = ScriptFormat::Csv,
                   .translate =
                       [](ScriptEntry& e) {
                           set(e, "Willkommen?");
                           e.fuzzy = true;
                       },
                   .options = {.use_fuzzy = true},
                   .translation = "Willkommen?",
                   .status = EntryStatus::NeedsReview,
                   .game = "Willkommen?",
                   .exported_fuzzy = true},
        // An entry waiting for review, exported and imported as it is: it
        // still waits.
        ImportCase{.name = "CsvNeedsReviewSurvives",
                   .format = ScriptFormat::Csv,
                   .before =
                       [](Project& p) {
                           // Here the text is already the project's translation before the export.
                           // It comes back marked for review and without use_fuzzy, as in
                           // CsvNeedsReviewKeptAsDraft, yet it must stay the translation and not
                           // be moved to the draft, because the file brings nothing new.
                           p.entries[kEntry - 1].translation = "Willkommen?";
                           p.entries[kEntry - 1].status = EntryStatus::NeedsReview;
                       },
                   .translate = [](ScriptEntry&) {},
                   .translation = "Willkommen?",
                   .status = EntryStatus::NeedsReview,
                   .game = "Willkommen?",
                   .exported_fuzzy = true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file without a status column says nothing of statuses: a text it leaves
// as the project has it keeps its status, and one it changes is translated.
TEST(StoreImport, AFileWithoutStatusesLeavesThemAsTheyAre) {
    test::DemoProject f;
    // Both entries start alike, translated and waiting for review. The file then repeats the text
    // of the first and changes that of the second, so any difference in the result comes from the
    // text alone.
    for (const std::size_t n : {1u, 2u}) {
        f.project.entries[n - 1].translation = "Text " + std::to_string(n);
        f.project.entries[n - 1].status = EntryStatus::NeedsReview;
    }
    // The second original stands in quotes, which keep a comma or a line break inside one CSV
    // field.
    auto file = parse_script_file(ScriptFormat::Csv,
                                  "number,original,translation\n"
                                  "1," +
                                      f.original(1) +
                                      ",Text 1\n"
                                      "2,\"" +
                                      f.original(2) + "\",Text 2 neu\n");
    ASSERT_TRUE(file.ok()) << error_text(file.error());
    // The header row names no status column, and this flag is how the import can tell that from a
    // column whose cells say something.
    EXPECT_FALSE(file->has_status);
    auto imported = import_into_store(f.project, *file, {});
    ASSERT_TRUE(imported.ok()) << error_text(imported.error());
    EXPECT_EQ(imported->project.entries[0].status, EntryStatus::NeedsReview);
    EXPECT_EQ(imported->project.entries[1].status, EntryStatus::Translated);
    EXPECT_EQ(imported->project.entries[1].translation, "Text 2 neu");
    // The lists hold one-based entry numbers, so 2 is the entry at index 1. Entry 1 is absent
    // because its text came back unchanged.
    EXPECT_THAT(imported->changed, ElementsAre(2));
    EXPECT_THAT(imported->translated, ElementsAre(2));
    // Without a notes column the notes stay too.
    f.project.entries[0].note = "keep";
    // Imports into f.project again, not into the first result, so the texts start from "Text 1"
    // and "Text 2" as before and only the note is new.
    imported = import_into_store(f.project, *file, {});
    ASSERT_TRUE(imported.ok());
    EXPECT_EQ(imported->project.entries[0].note, "keep");
}

// A spreadsheet translator types the translation and leaves the status the
// export wrote: the translation is taken.
TEST(StoreImport, ATranslationTypedBesideUntranslatedIsTaken) {
    test::DemoProject f;
    auto file = parse_script_file(ScriptFormat::Csv,
                                  "number,original,translation,status\n"
                                  "1," +
                                      f.original(1) + ",Willkommen!,untranslated\n");
    ASSERT_TRUE(file.ok()) << error_text(file.error());
    auto imported = import_into_store(f.project, *file, {});
    ASSERT_TRUE(imported.ok()) << error_text(imported.error());
    EXPECT_EQ(imported->project.entries[0].translation, "Willkommen!");
    // The text outweighs the status beside it: a filled translation cell marked "untranslated"
    // gives a translated entry, where "needs review" would have made a draft.
    EXPECT_EQ(imported->project.entries[0].status, EntryStatus::Translated);
    EXPECT_THAT(imported->drafts, IsEmpty());
}

// Notes: the file's replace the project's, and an empty one leaves it.
TEST(StoreImport, NotesOfTheFileReplaceTheProjectsAndEmptyOnesLeaveThem) {
    test::DemoProject f;
    f.project.entries[0].note = "old one";
    f.project.entries[1].note = "stays";
    ScriptFile file;
    // The project's own language, so that the import is not refused as a translation into another
    // one.
    file.language = "de";
    ScriptEntry a;
    a.number = 1;
    a.original = f.original(1);
    // Neither entry brings a translation. The first has just a note, and the second leaves its
    // note empty, which must not erase the one in the project.
    a.notes = "new one";
    ScriptEntry b;
    b.number = 2;
    b.original = f.original(2);
    file.entries = {a, b};
    auto imported = import_into_store(f.project, file, {});
    ASSERT_TRUE(imported.ok()) << error_text(imported.error());
    EXPECT_EQ(imported->project.entries[0].note, "new one");
    EXPECT_EQ(imported->project.entries[1].note, "stays");
    // A new note is reported in its own list and does not count as a changed text. Entry 2 is in
    // neither list, since its note stayed.
    EXPECT_THAT(imported->notes, ElementsAre(1));
    EXPECT_THAT(imported->changed, IsEmpty());
}

// Everything that stops a file is said at once, and nothing is taken.
TEST(StoreImport, RefusesEveryProblemAtOnce) {
    test::DemoProject f;
    ScriptFile file;
    // A fault of the file as a whole, reported under number 0, which no entry can have.
    file.language = "fr";
    auto entry = [&](std::size_t n, std::string original, std::string translation) {
        ScriptEntry e;
        e.number = n;
        e.original = std::move(original);
        e.translation = std::move(translation);
        return e;
    };
    file.entries = {
        entry(1, f.original(1), "Bienvenue \xE2\x82\xAC"),  // no glyph, no mapping
        entry(2, "Another original", "Autre"),              // not the project's
        entry(3, f.original(3),
              std::string("a\x01"
                          "b")),                  // a control character
        entry(4, f.original(4), "(Pause:"),       // no argument
        entry(600, "x", "y"),                     // no such entry
        entry(5, "Not the original either", ""),  // brings nothing: fine
    };
    const auto problems = check_store_import(f.project, file, {});
    // Reduced to number and fault, so that the comparison covers which problems are found and in
    // what order, but not their wording.
    std::vector<std::pair<std::size_t, ImportFault>> found;
    for (const ImportProblem& p : problems) {
        found.emplace_back(p.number, p.fault);
    }
    using Found = std::pair<std::size_t, ImportFault>;
    // The file's own first, then each entry's in the file's order.
    EXPECT_THAT(
        found,
        ElementsAre(Found{0, ImportFault::OtherLanguage}, Found{1, ImportFault::CannotEncode},
                    Found{2, ImportFault::ChangedOriginal}, Found{3, ImportFault::BadText},
                    Found{4, ImportFault::CannotEncode}, Found{600, ImportFault::UnknownEntry}));
    auto imported = import_into_store(f.project, file, {});
    ASSERT_FALSE(imported.ok());
    // Some of these faults remain even with force, so the kind is BadInput and not the WrongSource
    // of a file that force would let in.
    EXPECT_EQ(imported.error().kind, ErrorKind::BadInput);
    EXPECT_EQ(imported.error().details.size(), problems.size());
    // With force, only the other language and the other original pass.
    EXPECT_EQ(check_store_import(f.project, file, {.force = true}).size(), 4u);
}

// Only changed originals and another language: force would take them, and
// the refusal says so by its kind.
TEST(StoreImport, WhatForceWouldTakeIsAWrongSource) {
    test::DemoProject f;
    ScriptFile file;
    file.language = "pt";
    ScriptEntry e;
    // The number is the project's and the text can be encoded, so the original and the language
    // are the only things wrong with this file.
    e.number = 2;
    e.original = "Another original";
    e.translation = "Outro";
    file.entries = {e};
    auto refused = import_into_store(f.project, file, {});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ErrorKind::WrongSource);
    auto forced = import_into_store(f.project, file, {.force = true});
    ASSERT_TRUE(forced.ok()) << error_text(forced.error());
    // What force let pass is still reported, the entry by its number and the language by its code,
    // so a caller can tell the person what was overridden.
    EXPECT_THAT(forced->forced, ElementsAre(2));
    EXPECT_EQ(forced->other_language, "pt");
    EXPECT_EQ(forced->project.entries[1].translation, "Outro");
}

struct LanguageCase {
    const char* project;
    const char* file;
    bool same;
};

class SameLanguage : public testing::TestWithParam<LanguageCase> {};

// A region or a modifier counts only when both codes have one. "pt_BR" and "pt" agree, as do
// "sr@latin" and "sr", but "pt_BR" and "pt_PT" do not. A file that names no language is accepted,
// and "da" against "de" shows that the whole language code is compared.
TEST_P(SameLanguage, IsTheCodeOrTheLanguageWithoutARegion) {
    EXPECT_EQ(same_language(GetParam().project, GetParam().file), GetParam().same)
        << GetParam().project << " / " << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameLanguage,
    testing::Values(LanguageCase{"de", "de", true}, LanguageCase{"de", "", true},
                    LanguageCase{"de", "de_AT", true}, LanguageCase{"pt_BR", "pt", true},
                    LanguageCase{"pt_BR", "pt_PT", false}, LanguageCase{"sr@latin", "sr", true},
                    LanguageCase{"de", "fr", false}, LanguageCase{"de", "da", false}));

// The same file imported again and again: the store is what it was after
// the first time.
TEST(StoreImport, IsTheSameTheSecondTime) {
    test::DemoProject f;
    ScriptFile file;
    file.language = "de";
    ScriptEntry fuzzy;
    // The two entries take different ways into the store: this one ends as a draft, the next as a
    // translation with a note, so both are tested for repetition.
    fuzzy.number = 1;
    fuzzy.original = f.original(1);
    fuzzy.translation = "Willkommen?";
    fuzzy.fuzzy = true;
    ScriptEntry plain;
    plain.number = 2;
    plain.original = f.original(2);
    plain.translation = "Nebel.";
    plain.notes = "n";
    file.entries = {fuzzy, plain};
    auto first = import_into_store(f.project, file, {});
    ASSERT_TRUE(first.ok()) << error_text(first.error());
    EXPECT_THAT(first->drafts, ElementsAre(1));
    EXPECT_THAT(first->translated, ElementsAre(2));
    // The second import has to start from the first one's result; from f.project it would merely
    // repeat the same changes.
    auto second = import_into_store(first->project, file, {});
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->project, first->project);
    // The lists tell what an import altered, not what the file contains, so they are empty now
    // although the file still holds both texts and the note.
    EXPECT_THAT(second->drafts, IsEmpty());
    EXPECT_THAT(second->changed, IsEmpty());
    EXPECT_THAT(second->translated, IsEmpty());
    EXPECT_THAT(second->notes, IsEmpty());
}

}  // namespace
}  // namespace mf
