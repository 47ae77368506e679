// Runs the fuzz entry point over every file of the directories (or files) named on the command line,
// without libFuzzer: the seed corpus as a regression test. Exits non-zero when there is nothing to run.
//
// It also holds each file to what its name says it is: a table named refused_*, broken_* or not_* must
// be refused by the engine's open (with its EDatabaseError), one named crash_* (an input the fuzzer once
// crashed on) may go either way, and every other one must open. A file that does otherwise fails the run.
#include "DbfTable.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

enum class Expect { Opens, Refused, Either };

Expect ExpectationOf(const std::string& name) {
    for (const char* prefix : {"refused_", "broken_", "not_"})
        if (name.rfind(prefix, 0) == 0) return Expect::Refused;
    return name.rfind("crash_", 0) == 0 ? Expect::Either : Expect::Opens;
}

// Opens a copy of bytes (the corpus itself is never opened for writing); returns the refusal, or an
// empty text when the table opened.
std::string Refusal(const std::vector<char>& bytes) {
    static const std::string copy = [] {
        char dir[] = "/tmp/vidrel-corpus-XXXXXX";
        if (!mkdtemp(dir)) std::abort();
        return std::string(dir) + "/table.dbf";
    }();
    std::ofstream(copy, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    try {
        db::DbfTable::Open(QString::fromStdString(copy));
        return std::string();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    int wrong = 0;
    for (const fs::path& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string refusal = Refusal(bytes);
        const Expect expect = ExpectationOf(p.filename().string());
        const bool ok = expect == Expect::Either || (expect == Expect::Opens) == refusal.empty();
        std::printf("%s (%zu bytes): %s%s\n", p.filename().c_str(), bytes.size(),
                    refusal.empty() ? "opens" : refusal.c_str(), ok ? "" : "  <-- not what its name says");
        wrong += ok ? 0 : 1;
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs run, %d not as their names say\n", inputs.size(), wrong);
    return inputs.empty() || wrong ? 1 : 0;
}
