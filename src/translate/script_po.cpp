#include "translate/script_po.h"

#include <gettext-po.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "common/latin1.h"
#include "common/quoted.h"
#include "translate/entry_number.h"
#include "translate/memory_file.h"
#include "translate/return_breaks.h"
#include "translate/utf8_field.h"

namespace mf {
namespace {

constexpr const char* kHeader =
    "Project-Id-Version: Marrowfen script\n"
    "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
    "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
    "Language-Team: LANGUAGE <LL@li.org>\n"
    "Language: \n"
    "MIME-Version: 1.0\n"
    "Content-Type: text/plain; charset=UTF-8\n"
    "Content-Transfer-Encoding: 8bit\n"
    "X-Generator: Marrowfen Text Edit\n";

// libgettextpo reports through a handler that gets no context of ours, and
// keeps that handler in globals of its own: one PO operation at a time.
std::mutex g_po_mutex;

struct PoReport {
    std::vector<std::string> errors;
    std::jmp_buf fatal;
};
PoReport* g_report = nullptr;

class ReportScope {
  public:
    explicit ReportScope(PoReport& report) : lock_(g_po_mutex) { g_report = &report; }
    ~ReportScope() { g_report = nullptr; }
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;

  private:
    std::lock_guard<std::mutex> lock_;
};

void collect(int severity, const char* filename, std::size_t lineno, const char* text) {
    if (severity == PO_SEVERITY_WARNING || !g_report) {
        return;
    }
    std::string line;
    if (filename && lineno != static_cast<std::size_t>(-1) && lineno > 0) {
        line = "line " + std::to_string(lineno) + ": ";
    }
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '\n') {
            line += c[1] ? "; " : "";
        } else {
            line += *c;
        }
    }
    g_report->errors.push_back(std::move(line));
}

// A fatal error must not return into the library; the jump lands in
// guarded_read / guarded_write, whose frames hold nothing to destroy.
void on_error(int severity, po_message_t, const char* filename, std::size_t lineno, std::size_t,
              int, const char* text) {
    collect(severity, filename, lineno, text);
    if (severity == PO_SEVERITY_FATAL_ERROR && g_report) {
        std::longjmp(g_report->fatal, 1);
    }
}

void on_error2(int severity, po_message_t, const char* filename, std::size_t lineno, std::size_t,
               int, const char* text, po_message_t, const char*, std::size_t, std::size_t, int,
               const char*) {
    on_error(severity, nullptr, filename, lineno, 0, 0, text);
}

const po_xerror_handler kHandler{on_error, on_error2};

po_file_t guarded_read(const char* path) {
    if (setjmp(g_report->fatal) != 0) {
        return nullptr;
    }
    return po_file_read(path, &kHandler);
}

bool guarded_write(po_file_t file, const char* path) {
    if (setjmp(g_report->fatal) != 0) {
        return false;
    }
    po_file_write(file, path, &kHandler);
    return true;
}

// What follows the ":" of a refusal: one problem on the same line, several
// on lines of their own.
std::string joined(const std::vector<std::string>& lines) {
    if (lines.size() == 1) {
        return " " + lines[0];
    }
    std::string out;
    for (const auto& line : lines) {
        out += "\n" + line;
    }
    return out;
}

bool has_nul(const ScriptEntry& e) {
    for (const std::string* s : {&e.original, &e.translation, &e.notes, &e.portrait, &e.coloured}) {
        if (s->find('\0') != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A header value on one line: a line break would end the field.
std::string one_line(std::string_view value) {
    std::string out(value);
    for (char& c : out) {
        c = static_cast<unsigned char>(c) < 32 ? ' ' : c;
    }
    return out;
}

std::string header_text(const PoHeader& h, bool template_file = false) {
    std::string text;
    auto field = [&](const char* name, std::string_view value) {
        text += std::string(name) + ": " + one_line(value) + "\n";
    };
    field("Project-Id-Version", h.project_id);
    field("Report-Msgid-Bugs-To", h.report_bugs_to);
    field("POT-Creation-Date", h.created);
    if (template_file) {
        field("PO-Revision-Date", "YEAR-MO-DA HO:MI+ZONE");
        field("Last-Translator", "FULL NAME <EMAIL@ADDRESS>");
        field("Language-Team", "LANGUAGE <LL@li.org>");
        field("Language", "");
    } else {
        field("PO-Revision-Date", h.revised);
        field("Last-Translator", h.translator);
        field("Language-Team", h.language_team);
        field("Language", h.language);
    }
    field("MIME-Version", "1.0");
    field("Content-Type", "text/plain; charset=UTF-8");
    field("Content-Transfer-Encoding", "8bit");
    field("X-Generator", "Marrowfen Text Edit");
    return text;
}

void insert_header(po_message_iterator_t it, const PoHeader* h, bool template_file) {
    po_message_t header = po_message_create();
    po_message_set_msgid(header, "");
    po_message_set_msgstr(header, h ? header_text(*h, template_file).c_str() : kHeader);
    // A template's header is a template too: the translator fills it in.
    po_message_set_fuzzy(header, template_file ? 1 : 0);
    po_message_insert(it, header);
}

// A comment as the library may write it: it writes comment lines as they
// are, but reads a backslash at a line's end as joining the next line, so
// that "# a\" would swallow the msgctxt below it. A space after such a
// backslash keeps the lines apart.
std::string comment_text(std::string text) {
    for (std::size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1)) {
        if (at + 1 == text.size() || text[at + 1] == '\n') {
            text.insert(at + 1, " ");
        }
    }
    return text;
}

void insert_entry(po_message_iterator_t it, const ScriptEntry& e, bool template_file) {
    po_message_t m = po_message_create();
    po_message_set_msgctxt(m, std::to_string(e.number).c_str());
    po_message_set_msgid(m, with_return_breaks(e.original).c_str());
    po_message_set_msgstr(m, template_file ? "" : with_return_breaks(e.translation).c_str());
    po_message_add_filepos(m, "script", e.number);
    const std::string about = "portrait: " + e.portrait + "\ncoloured: " + e.coloured;
    po_message_set_extracted_comments(m, comment_text(about).c_str());
    if (!e.notes.empty() && !template_file) {
        po_message_set_comments(m, comment_text(e.notes).c_str());
    }
    po_message_set_fuzzy(m, e.fuzzy && !template_file ? 1 : 0);
    po_message_insert(it, m);
}

// A field of the header; empty when there is none.
std::string header_field(po_file_t file, const char* name) {
    // Both come as copies of the caller's to free, the header's const aside.
    char* header = const_cast<char*>(po_file_domain_header(file, nullptr));
    if (!header) {
        return "";
    }
    char* value = po_header_field(header, name);
    std::free(header);
    if (!value) {
        return "";
    }
    std::string v(value);
    std::free(value);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) {
        v.pop_back();
    }
    const std::size_t from = v.find_first_not_of(" \t");
    return from == std::string::npos ? std::string() : v.substr(from);
}

// The charset named by the header's Content-Type, lower case; empty when
// there is none.
std::string header_charset(po_file_t file) {
    std::string t = header_field(file, "Content-Type");
    if (t.empty()) {
        return "";
    }
    for (char& c : t) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::size_t at = t.find("charset=");
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t from = at + 8;
    return t.substr(from, t.find_first_of("; \t", from) - from);
}

bool readable_charset(const std::string& charset) {
    // "charset" is the placeholder of a template nobody has filled in.
    return charset.empty() || charset == "utf-8" || charset == "utf8" || charset == "ascii" ||
           charset == "us-ascii" || charset == "charset";
}

std::string after_prefix(std::string_view comments, std::string_view prefix) {
    std::size_t from = 0;
    while (from < comments.size()) {
        std::size_t end = comments.find('\n', from);
        end = end == std::string_view::npos ? comments.size() : end;
        const std::string_view line = comments.substr(from, end - from);
        if (line.starts_with(prefix)) {
            return std::string(line.substr(prefix.size()));
        }
        from = end + 1;
    }
    return "";
}

// Control characters escaped, so that none reaches the terminal.
std::string in_quotes(std::string_view s) {
    const std::string shown = quoted(s.substr(0, 40));
    return s.size() > 40 ? shown.substr(0, shown.size() - 1) + "...\"" : shown;
}

// A text of the file in markup, or a fault of its entry when it is not
// UTF-8.
std::string utf8_text(std::string_view text, std::string_view what,
                      std::vector<std::string>& faults) {
    if (!valid_utf8(text)) {
        faults.push_back(std::string(what) + " is not valid UTF-8");
        return "";
    }
    return returns_of_line_breaks(text);
}

// One message as an entry; a refusal is added to `refused` instead.
std::optional<ScriptEntry> read_message(po_message_t m, std::vector<std::string>& refused) {
    const char* context = po_message_msgctxt(m);
    const std::string msgid = po_message_msgid(m);
    if (!context) {
        refused.push_back("the message with msgid " + in_quotes(msgid) +
                          " has no msgctxt, which holds the entry number");
        return std::nullopt;
    }
    const auto number = entry_number(context);
    if (!number) {
        refused.push_back("the msgctxt " + in_quotes(context) + " of the message with msgid " +
                          in_quotes(msgid) + " is not an entry number");
        return std::nullopt;
    }
    ScriptEntry e;
    e.number = *number;
    e.original = utf8_text(msgid, "the original", e.faults);
    if (po_message_msgid_plural(m)) {
        e.faults.push_back("the message has plural forms, which a text cannot have");
    } else {
        const char* msgstr = po_message_msgstr(m);
        e.translation = utf8_text(msgstr ? msgstr : "", "the translation", e.faults);
    }
    // These two hand out a fresh copy that the library never frees and does
    // not document as the caller's (its own "FIXME: memory leak"); a few bytes
    // per message are lost rather than risk freeing what a later version owns.
    const char* about = po_message_extracted_comments(m);
    e.portrait = after_prefix(about ? about : "", "portrait: ");
    e.coloured = after_prefix(about ? about : "", "coloured: ");
    const char* notes = po_message_comments(m);
    e.notes = notes && valid_utf8(notes) ? notes : "";
    while (!e.notes.empty() && e.notes.back() == '\n') {
        e.notes.pop_back();
    }
    e.fuzzy = po_message_is_fuzzy(m) != 0;
    return e;
}

// The value of the escape at text[i] (just behind the backslash), as the
// library reads it; `i` is left on its last character.
unsigned escape_value(std::string_view text, std::size_t& i) {
    const char next = text[i];
    if (next >= '0' && next <= '7') {
        unsigned value = 0;
        const std::size_t from = i;
        for (; i < text.size() && i < from + 3 && text[i] >= '0' && text[i] <= '7'; ++i) {
            value = value * 8 + static_cast<unsigned>(text[i] - '0');
        }
        --i;
        return value & 0xFF;
    }
    if (next == 'x' && i + 1 < text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
        unsigned value = 0;
        for (++i; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
            const auto d = static_cast<unsigned char>(text[i]);
            value = (value * 16 +
                     static_cast<unsigned>(std::isdigit(d) ? d - '0' : (d | 0x20) - 'a' + 10)) &
                    0xFF;
        }
        --i;
        return value;
    }
    switch (next) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'v':
            return '\v';
        case 'a':
            return '\a';
        default:
            return static_cast<unsigned char>(next);
    }
}

bool keyword_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '[' || c == ']';
}

// The msgctxt of every message one of whose strings holds a NUL, written
// as an escape (\0, \x00) or as the byte itself. The library ends a text
// there, so that "A\0B" would read as "A" without a word. The file is read
// as the library reads it: keywords and strings anywhere on a line, in any
// spacing, comments from '#' to the line's end; the msgctxt as the library
// has it, cut at its own NUL.
std::set<std::string> contexts_with_nul(std::string_view text) {
    std::set<std::string> contexts;
    std::string context;  // of the message being read
    bool context_cut = false;
    bool nul = false;  // in the message being read
    std::string keyword;
    auto end_message = [&] {
        if (nul) {
            contexts.insert(context);
        }
        nul = false;
        context.clear();
        context_cut = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            while (i + 1 < text.size() && text[i + 1] != '\n') {
                ++i;
            }
        } else if (keyword_char(c)) {
            const std::size_t from = i;
            while (i + 1 < text.size() && keyword_char(text[i + 1])) {
                ++i;
            }
            const std::string_view word = text.substr(from, i + 1 - from);
            // A message begins with its msgctxt, or with its msgid when it
            // has none.
            if (word == "msgctxt" || (word == "msgid" && keyword != "msgctxt")) {
                end_message();
            }
            keyword = word;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i) {
                unsigned value = static_cast<unsigned char>(text[i]);
                if (text[i] == '\\' && i + 1 < text.size()) {
                    value = escape_value(text, ++i);
                }
                if (value == 0) {
                    nul = true;
                    context_cut = context_cut || keyword == "msgctxt";
                } else if (keyword == "msgctxt" && !context_cut) {
                    context += static_cast<char>(value);
                }
            }
        }
    }
    end_message();
    return contexts;
}

// A NUL in one of the message's texts is a fault of its entry.
void mark_nul(ScriptEntry& e, po_message_t m, const std::set<std::string>& nul_contexts) {
    const char* context = po_message_msgctxt(m);
    if (context && nul_contexts.count(context)) {
        e.faults.push_back(
            "a text holds a NUL character, which the game's texts cannot hold (the rest of the "
            "text would be lost)");
    }
}

}  // namespace

namespace {

Result<std::string> write_po(std::span<const ScriptEntry> entries, const PoHeader* header,
                             bool template_file) {
    for (const auto& e : entries) {
        if (has_nul(e)) {
            return entry_error(ErrorKind::BadInput, e.number,
                               "a text holds a NUL character, which a PO file cannot hold");
        }
    }
    // The library writes only to a path, and does not tell when a write
    // falls short; in memory none does.
    auto temp = MemoryFile::create();
    if (!temp) {
        return temp.error();
    }
    PoReport report;
    bool written = false;
    {
        const ReportScope scope(report);
        po_file_t file = po_file_create();
        po_message_iterator_t it = po_message_iterator(file, nullptr);
        insert_header(it, header, template_file);
        for (const auto& e : entries) {
            if (!e.original.empty()) {
                insert_entry(it, e, template_file);
            }
        }
        po_message_iterator_free(it);
        written = guarded_write(file, temp->path().c_str());
        po_file_free(file);
    }
    if (!written || !report.errors.empty()) {
        return make_error(ErrorKind::FileUnwritable,
                          "cannot write the PO file:" + joined(report.errors));
    }
    return temp->contents();
}

}  // namespace

Result<std::string> script_po(std::span<const ScriptEntry> entries, const PoHeader* header) {
    return write_po(entries, header, false);
}

Result<std::string> script_pot(std::span<const ScriptEntry> entries, const PoHeader& header) {
    return write_po(entries, &header, true);
}

Result<ScriptFile> parse_script_po(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    // The library reads only from a path; the file was read once already.
    auto memory = MemoryFile::create(text);
    if (!memory) {
        return memory.error();
    }
    const std::set<std::string> nul_contexts = contexts_with_nul(text);
    PoReport report;
    std::vector<std::string> refused;
    ScriptFile out;
    std::vector<ScriptEntry>& entries = out.entries;
    {
        const ReportScope scope(report);
        errno = 0;
        po_file_t file = guarded_read(memory->path().c_str());
        const int read_errno = errno;
        if (!file) {
            if (report.errors.empty()) {
                report.errors.push_back(std::strerror(read_errno));
            }
        } else if (report.errors.empty()) {
            const std::string charset = header_charset(file);
            if (!readable_charset(charset)) {
                refused.push_back("it is written in " + charset +
                                  "; only UTF-8 PO files can be read");
            } else {
                out.language = header_field(file, "Language");
                // Counted first, so that the entries are held once and not
                // also while a growing vector moves them.
                std::size_t messages = 0;
                po_message_iterator_t count = po_message_iterator(file, nullptr);
                while (po_next_message(count)) {
                    ++messages;
                }
                po_message_iterator_free(count);
                entries.reserve(messages);
                po_message_iterator_t it = po_message_iterator(file, nullptr);
                while (po_message_t m = po_next_message(it)) {
                    const bool header = !po_message_msgctxt(m) && !*po_message_msgid(m);
                    if (header || po_message_is_obsolete(m)) {
                        continue;
                    }
                    if (auto e = read_message(m, refused)) {
                        mark_nul(*e, m, nul_contexts);
                        entries.push_back(std::move(*e));
                    }
                }
                po_message_iterator_free(it);
            }
        }
        if (file) {
            po_file_free(file);
        }
    }
    refused.insert(refused.begin(), report.errors.begin(), report.errors.end());
    if (!refused.empty()) {
        return listing(ErrorKind::BadInput, "cannot be read", std::move(refused));
    }
    return out;
}

}  // namespace mf
