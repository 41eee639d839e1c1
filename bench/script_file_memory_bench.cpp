// Memory and time of reading a script file, per format and size: a JSON
// script as insert takes it (insert_script), a PO and a CSV file as import
// reads them. Peak memory must stay a small multiple of the file, and the
// time linear (bytes per second flat from 1 to 8 MiB). Two shapes each: the
// 512 entries with long texts and notes, and as many short records as the
// size holds (a hostile file: the per-record cost shows there).
//
// Peak memory is measured once per case in a forked child that makes the
// input itself: peak_rss_per_input_mib is what the reading took at its peak
// above what the child held with the input in memory, plus the input itself
// (a command holds the file once), per MiB of input.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli/script_insert.h"
#include "rom/demo_rom.h"
#include "rom/layout.h"
#include "rom/loader.h"
#include "translate/script_csv.h"
#include "translate/script_po.h"

namespace mf::bench {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

enum class Shape {
    LongEntries,   // the 512 entries, long texts and notes
    ShortRecords,  // as many short records as the size holds
    BadRecords,    // as many records as the size holds, each refused
    BlankLines,    // one entry, then blank lines
};

// A text of `length` bytes of the game's markup, tags among the words.
std::string long_text(std::size_t length, std::size_t seed) {
    static const char* const kWords[] = {
        "Welcome",
        "to",
        "Marrowfen(Pause:5)",
        "the",
        "mill",
        "is",
        "old(return)",
        "I",
        "have",
        "3",
        "keys",
        "{C0}",
        "Ow!",
        "(TextSpeed:2)",
        "ankle...",
        "Come",
        "back",
        "soon!",
        "Tamsel",
        "said",
        "(Animation:{A})",
    };
    constexpr std::size_t kCount = sizeof kWords / sizeof kWords[0];
    std::string text;
    text.reserve(length + 16);
    for (std::size_t i = seed; text.size() < length; ++i) {
        text += kWords[(i * 7) % kCount];
        text += ' ';
    }
    text.resize(length);
    while (!text.empty() && (text.back() == '(' || text.back() == '{' || text.back() == ' ')) {
        text.back() = 'x';
    }
    // A tag cut in half would be refused; close it.
    const std::size_t open = text.find_last_of("({");
    if (open != std::string::npos && text.find_first_of(")}", open) == std::string::npos) {
        text.resize(open);
        text.resize(length, 'x');
    }
    return text;
}

// JSON escapes nothing in these texts but the quote, which they lack.
std::string json_entry(std::size_t number, const std::string& text) {
    return "{\"number\":" + std::to_string(number) + ",\"portrait\":\"Tamsel\",\"text\":\"" + text +
           "\",\"coloured\":\"Yes\",\"pointer_value\":\"0004\"}";
}

std::string json_file(Shape shape, std::size_t size) {
    std::string out = "{\"entries\":[\n";
    if (shape == Shape::LongEntries) {
        const std::size_t text = size / 512 - 100;
        for (std::size_t n = 1; n <= 512; ++n) {
            out += json_entry(n, long_text(text, n)) + (n < 512 ? ",\n" : "\n");
        }
    } else if (shape == Shape::ShortRecords) {
        // Numbers beyond 512 are refused, but only once the file is read.
        for (std::size_t n = 1; out.size() + 100 < size; ++n) {
            out += json_entry(n, "Hi") + ",\n";
        }
        out += json_entry(1, "Hi") + "\n";
    } else if (shape == Shape::BadRecords) {
        // Every entry a fault of its own: a text beyond what a save takes.
        for (std::size_t n = 1; n <= 512; ++n) {
            out += json_entry(n, "(Pause:300)") + (n < 512 ? ",\n" : "\n");
        }
        out.resize(size - 4, ' ');
    } else {
        out += json_entry(1, "Hi");
        out.resize(size - 4, '\n');
    }
    return out + "]}\n";
}

// A PO string wrapped as translation tools wrap it.
void po_string(std::string& out, const char* keyword, const std::string& text) {
    out += keyword;
    out += " \"\"\n";
    for (std::size_t at = 0; at < text.size(); at += 70) {
        out += "\"" + text.substr(at, 70) + "\"\n";
    }
}

std::string po_file(Shape shape, std::size_t size) {
    std::string out = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    if (shape == Shape::LongEntries) {
        // Each third wrapped in lines of 70 and a few bytes more.
        const std::size_t part = (size / 512 - 200) / 3 * 70 / 75;
        for (std::size_t n = 1; n <= 512; ++n) {
            for (std::size_t at = 0; at < part; at += 70) {
                out += "# " + long_text(70, n + at) + "\n";
            }
            out += "#. portrait: Tamsel\n#. coloured: Yes\n";
            out += "msgctxt \"" + std::to_string(n) + "\"\n";
            po_string(out, "msgid", long_text(part, n));
            po_string(out, "msgstr", long_text(part, n + 1));
            out += "\n";
        }
    } else if (shape == Shape::ShortRecords || shape == Shape::BadRecords) {
        const std::string context = shape == Shape::BadRecords ? "x" : "";
        for (std::size_t k = 0; out.size() + 60 < size; ++k) {
            out += "msgctxt \"" + context + std::to_string(k % 512 + 1) + "\"\nmsgid \"m" +
                   std::to_string(k) + "\"\nmsgstr \"Hi\"\n\n";
        }
    } else {
        out += "msgctxt \"1\"\nmsgid \"Hi\"\nmsgstr \"Yo\"\n";
        out.resize(size, '\n');
    }
    return out;
}

std::string csv_file(Shape shape, std::size_t size) {
    std::string out = "number,portrait,coloured,original,translation,notes\r\n";
    if (shape == Shape::LongEntries) {
        const std::size_t part = (size / 512 - 50) / 3;
        for (std::size_t n = 1; n <= 512; ++n) {
            out += std::to_string(n) + ",Tamsel,Yes," + long_text(part, n) + "," +
                   long_text(part, n + 1) + ",\"" + long_text(part, n + 2) + "\"\r\n";
        }
    } else if (shape == Shape::ShortRecords || shape == Shape::BadRecords) {
        const std::string prefix = shape == Shape::BadRecords ? "x" : "";
        for (std::size_t k = 0; out.size() + 30 < size; ++k) {
            out += prefix + std::to_string(k % 512 + 1) + ",None,?,Hi,Yo,\r\n";
        }
    } else {
        out += "1,None,?,Hi,Yo,\r\n";
        while (out.size() + 2 <= size) {
            out += "\r\n";
        }
    }
    return out;
}

struct Format {
    std::string (*make)(Shape, std::size_t);
    // Reads the file as the command does; returns whether it took it.
    std::function<bool(const std::string&)> read;
};

const std::vector<Entry>& demo_entries_loaded() {
    static const std::vector<Entry> entries = [] {
        const auto image = demo_rom_image();
        return decode_script(std::span(image).subspan(kScriptBlockOffset, kScriptBlockSize));
    }();
    return entries;
}

const Format kJson{json_file, [](const std::string& text) {
                       return cli::insert_script(demo_entries_loaded(), text, "s.json").ok();
                   }};
const Format kPo{po_file, [](const std::string& text) { return parse_script_po(text).ok(); }};
const Format kCsv{csv_file, [](const std::string& text) { return parse_script_csv(text).ok(); }};

// A line of /proc/self/status, in KiB.
long status_kib(const char* field) {
    std::ifstream in("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0) {
            return std::stol(line.substr(prefix.size()));
        }
    }
    return -1;
}

struct Peak {
    double input_mib = 0;
    double peak_mib = 0;  // above what the child held before making the input
};

// Makes the input and reads it in a child of its own, so that nothing this
// process allocated before counts, and reports the child's peak.
Peak measure_in_child(const Format& format, Shape shape, std::size_t size) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        (void)demo_entries_loaded();
        // The file as a read holds it: its bytes once, in a buffer of their
        // size (the growing string that made it is gone).
        std::string input = format.make(shape, size);
        std::string file(input);
        std::string().swap(input);
        // What this process freed stays resident and would take the
        // reading's allocations unseen: give it back first. Then "5" resets
        // VmHWM to the current size.
        ::malloc_trim(0);
        const int clear = ::open("/proc/self/clear_refs", O_WRONLY);
        const bool reset = clear >= 0 && ::write(clear, "5", 1) == 1;
        if (clear >= 0) {
            ::close(clear);
        }
        const long before = status_kib("VmRSS");
        benchmark::DoNotOptimize(format.read(file));
        const long hwm = status_kib("VmHWM");
        Peak peak;
        peak.input_mib = static_cast<double>(file.size()) / kMiB;
        peak.peak_mib =
            reset && hwm >= 0 && before >= 0 ? (hwm - before) / 1024.0 + peak.input_mib : -1;
        [[maybe_unused]] const auto n = ::write(fds[1], &peak, sizeof peak);
        ::_exit(0);
    }
    ::close(fds[1]);
    Peak peak;
    if (pid < 0 || ::read(fds[0], &peak, sizeof peak) != sizeof peak) {
        peak = {};
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return peak;
}

void ScriptFile(benchmark::State& state, const Format* format, Shape shape) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * kMiB;
    const Peak peak = measure_in_child(*format, shape, size);
    const std::string input = format->make(shape, size);
    bool taken = false;
    for (auto _ : state) {
        taken = format->read(input);
        benchmark::DoNotOptimize(taken);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    state.counters["input_mib"] = peak.input_mib;
    state.counters["peak_rss_mib"] = peak.peak_mib;
    state.counters["peak_rss_per_input_mib"] =
        peak.input_mib > 0 ? peak.peak_mib / peak.input_mib : -1;
    state.counters["taken"] = taken ? 1 : 0;
}

#define MF_SCRIPT_FILE_BENCH(name, format, shape)       \
    BENCHMARK_CAPTURE(ScriptFile, name, &format, shape) \
        ->Arg(1)                                        \
        ->Arg(2)                                        \
        ->Arg(4)                                        \
        ->Arg(8)                                        \
        ->Unit(benchmark::kMillisecond)                 \
        ->MeasureProcessCPUTime()                       \
        ->UseRealTime()

MF_SCRIPT_FILE_BENCH(Json_LongEntries, kJson, Shape::LongEntries);
MF_SCRIPT_FILE_BENCH(Json_ShortRecords, kJson, Shape::ShortRecords);
MF_SCRIPT_FILE_BENCH(Json_BadRecords, kJson, Shape::BadRecords);
MF_SCRIPT_FILE_BENCH(Json_BlankLines, kJson, Shape::BlankLines);
MF_SCRIPT_FILE_BENCH(Po_LongEntries, kPo, Shape::LongEntries);
MF_SCRIPT_FILE_BENCH(Po_ShortRecords, kPo, Shape::ShortRecords);
MF_SCRIPT_FILE_BENCH(Po_BadRecords, kPo, Shape::BadRecords);
MF_SCRIPT_FILE_BENCH(Po_BlankLines, kPo, Shape::BlankLines);
MF_SCRIPT_FILE_BENCH(Csv_LongEntries, kCsv, Shape::LongEntries);
MF_SCRIPT_FILE_BENCH(Csv_ShortRecords, kCsv, Shape::ShortRecords);
MF_SCRIPT_FILE_BENCH(Csv_BadRecords, kCsv, Shape::BadRecords);
MF_SCRIPT_FILE_BENCH(Csv_BlankLines, kCsv, Shape::BlankLines);

}  // namespace
}  // namespace mf::bench
