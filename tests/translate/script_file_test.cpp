/*
 * Checks the step between script entries and files on disk. script_format picks PO or CSV from the
 * path; export_script and read_script follow that choice, and import_script_file reads a file and
 * lays its translations over the rows. The tests work in the fixture's temporary folder and look
 * at the bytes on disk, or at the refusal: its kind, the path it names and its details.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "rom_builder.h"
#include "translate/script_file.h"
#include "translate/script_import.h"

namespace mf {
namespace {

using testing::HasSubstr;

struct FormatCase {
    const char* path;
    std::optional<ScriptFormat> format;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.path;
}

class ScriptFormatOf : public testing::TestWithParam<FormatCase> {};

TEST_P(ScriptFormatOf, GoesByTheNamesEnding) {
    EXPECT_EQ(script_format(GetParam().path), GetParam().format) << GetParam().path;
}

// The part after the last dot of the file's own name decides, in upper or lower case. "x.y.csv" is
// CSV, while the dot in "dir.po/script" belongs to the folder, "po" has no dot and "script." has
// nothing after it.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptFormatOf,
                         testing::Values(FormatCase{"de.po", ScriptFormat::Po},
                                         FormatCase{"/a/b/DE.PO", ScriptFormat::Po},
                                         FormatCase{"script.pot", ScriptFormat::Po},
                                         FormatCase{"x.y.csv", ScriptFormat::Csv},
                                         FormatCase{"X.Csv", ScriptFormat::Csv},
                                         FormatCase{"script.txt", std::nullopt},
                                         FormatCase{"po", std::nullopt},
                                         FormatCase{"dir.po/script", std::nullopt},
                                         FormatCase{"script.", std::nullopt}));

// The last two numbers of a row are its offset and its pointer, which is 1024 plus the offset: 6
// gives 1030.
std::vector<Entry> rows() {
    return {{1, Portrait::Ysa, Colour::Yes, "Hello", 0, 1024},
            {2, Portrait::None, Colour::Absent, "Bye, then", 6, 1030}};
}

class ScriptFile : public testing::Test {
  protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Reads raw bytes, so line endings are compared exactly as written.
    std::string text_of(const std::string& name) const {
        const auto bytes = test::read_file(dir_ / name);
        return std::string(bytes.begin(), bytes.end());
    }
    test::TempDir dir_;
};

TEST_F(ScriptFile, ExportsTheFormatTheNameAsksFor) {
    ASSERT_TRUE(export_script(path("s.csv"), rows()).ok());
    EXPECT_EQ(text_of("s.csv"),
              "number,portrait,coloured,original,translation,notes,status\r\n"
              "1,Ysa,Yes,Hello,,,untranslated\r\n"
              "2,None,?,\"Bye, then\",,,untranslated\r\n");
    ASSERT_TRUE(export_script(path("s.PO"), rows()).ok());
    EXPECT_THAT(text_of("s.PO"), HasSubstr("msgctxt \"2\"\nmsgid \"Bye, then\"\nmsgstr \"\"\n"));
}

TEST_F(ScriptFile, ExportsEditsSinceTheLoadAsTranslations) {
    auto current = rows();
    // FC and DF are the ROM's single bytes for two letters, which the file must show as the UTF-8
    // pairs C3 BC and C3 9F. The loaded rows, passed last to the export, supply the originals; a
    // text that differs from them is written as the translation.
    current[1].text = "Tsch\xFC\xDF";
    ASSERT_TRUE(export_script(path("s.po"), current, rows()).ok());
    EXPECT_THAT(text_of("s.po"),
                HasSubstr("msgctxt \"2\"\nmsgid \"Bye, then\"\nmsgstr \"Tsch\xC3\xBC\xC3\x9F\"\n"));
    EXPECT_THAT(text_of("s.po"), HasSubstr("msgctxt \"1\"\nmsgid \"Hello\"\nmsgstr \"\"\n"));
}

TEST_F(ScriptFile, RefusesANameWithoutAKnownEnding) {
    const auto status = export_script(path("s.txt"), rows());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::BadInput);
    EXPECT_EQ(status.error().path, path("s.txt"));
    EXPECT_THAT(status.error().message, HasSubstr("a script file's name ends in .po or .csv"));
    EXPECT_FALSE(std::filesystem::exists(path("s.txt")));
    // This file does not exist, yet the answer is BadInput and not FileMissing: the name is judged
    // first.
    const auto read = read_script(path("s.txt"));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, ErrorKind::BadInput);
    EXPECT_EQ(read.error().path, path("s.txt"));
}

TEST_F(ScriptFile, ReplacesAnOldFileWhole) {
    // The old content is far longer than the new, so a write without truncation would leave a tail
    // of x. The exported text has no x of its own, which makes the search below a fair test.
    test::write_file(dir_ / "s.csv", test::bytes_of(std::string(5000, 'x')));
    ASSERT_TRUE(export_script(path("s.csv"), rows()).ok());
    EXPECT_THAT(text_of("s.csv"), testing::StartsWith("number,"));
    EXPECT_EQ(text_of("s.csv").find('x'), std::string::npos);
}

TEST_F(ScriptFile, WritesNothingIntoAMissingFolder) {
    const auto status = export_script(path("nowhere/s.po"), rows());
    ASSERT_FALSE(status.ok());
    EXPECT_FALSE(std::filesystem::exists(path("nowhere")));
}

TEST_F(ScriptFile, ReadRefusalsNameTheFile) {
    const auto missing = read_script(path("none.csv"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, ErrorKind::FileMissing);
    EXPECT_EQ(missing.error().path, path("none.csv"));
    EXPECT_EQ(error_text(missing.error()), "\"" + path("none.csv") + "\": does not exist");

    // The folder's name has a known ending, so it passes the check on names and is refused for
    // what it is.
    std::filesystem::create_directory(path("folder.po"));
    const auto folder = read_script(path("folder.po"));
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().kind, ErrorKind::NotAFile);
    EXPECT_EQ(folder.error().path, path("folder.po"));

    test::write_file(dir_ / "bad.csv", test::bytes_of("number,original,translation\n1,a\n"));
    const auto bad = read_script(path("bad.csv"));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().kind, ErrorKind::BadInput);
    EXPECT_EQ(bad.error().path, path("bad.csv"));
    EXPECT_EQ(bad.error().message, "cannot be read: line 2: 2 fields where the header has 3");

    // The single fault of bad.csv was folded into the message. The two faults here are kept as
    // details, one for each bad record and without the "cannot be read" prefix.
    test::write_file(dir_ / "worse.csv",
                     test::bytes_of("number,original,translation\n1,a\nx,b,c\n"));
    const auto worse = read_script(path("worse.csv"));
    ASSERT_FALSE(worse.ok());
    EXPECT_EQ(worse.error().path, path("worse.csv"));
    ASSERT_EQ(worse.error().details.size(), 2u);
    EXPECT_EQ(worse.error().details[0].message, "line 2: 2 fields where the header has 3");
    EXPECT_EQ(worse.error().details[1].message, "line 3: the number \"x\" is not an entry number");
}

TEST_F(ScriptFile, ImportRefusalsNameTheFile) {
    // Two records give three problems: entry 7 lies beyond the two rows, and entry 2 has both an
    // outdated original and a tag that is never closed.
    test::write_file(dir_ / "s.csv",
                     test::bytes_of("number,original,translation\n7,a,b\n2,Bye,(Pause:\n"));
    const auto result = import_script_file(path("s.csv"), rows(), {});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, ErrorKind::BadInput);
    EXPECT_EQ(result.error().path, path("s.csv"));
    // Every problem is a detail naming its entry, in the file's order.
    const auto& details = result.error().details;
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0].entry, 7u);
    EXPECT_THAT(details[0].message, HasSubstr("there is no such entry; the script has 2"));
    EXPECT_EQ(details[1].entry, 2u);
    EXPECT_THAT(details[1].message, HasSubstr("the original \"Bye\" is no longer"));
    EXPECT_EQ(details[2].entry, 2u);
    EXPECT_THAT(details[2].message, HasSubstr("cannot encode \"(Pause:\""));
    EXPECT_THAT(error_text(result.error()), testing::StartsWith("\"" + path("s.csv") + "\": "));
}

}  // namespace
}  // namespace mf
