// Runs the fuzz entry point over every file of the directories (or files) named on the command line,
// without libFuzzer: the seed corpus as a regression test. Exits non-zero when there is nothing to run
// or when anything below goes wrong.
//
// It holds each file to what its name says it is: a table named refused_*, broken_* or not_* must be
// refused by the entry point's open (a table through a database connection, as the programs open one),
// one named crash_* (an input the fuzzer once crashed on) may go either way, and every other one must
// open. An exception of another kind than the platform's escaping the entry point fails the run too (a
// failed check of the entry point, a crash or a sanitizer report ends it).
//
// And the run leaves nothing in the temp folder: the entry point works in the temp folder that this
// driver gives it (TMPDIR, a folder of the run's own), which must be empty once the entry point has
// released what it keeps.
#include "DbfFuzzTarget.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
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

// Runs one input; returns whether it went as its name says.
bool RunOne(const std::filesystem::path& p) {
    const std::string name = p.filename().string();
    std::ifstream in(p, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::printf("%s: cannot be read\n", name.c_str());
        return false;
    }
    std::printf("%s (%zu bytes): ", name.c_str(), bytes.size());
    std::fflush(stdout); // a failed check aborts: the name is out first
    try {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (const std::exception& e) {
        std::printf("an exception of an unexpected kind: %s  <-- not an outcome\n", e.what());
        return false;
    } catch (...) {
        std::printf("an exception of an unknown kind  <-- not an outcome\n");
        return false;
    }
    const std::string refusal = DbfFuzzLastRefusal();
    const Expect expect = ExpectationOf(name);
    const bool ok = expect == Expect::Either || (expect == Expect::Opens) == refusal.empty();
    std::printf("%s%s\n", refusal.empty() ? "opens" : refusal.c_str(),
                ok ? "" : "  <-- not what its name says");
    return ok;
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
    std::sort(inputs.begin(), inputs.end());

    std::string temp = (fs::temp_directory_path() / "vidrel-corpus-XXXXXX").string();
    if (!mkdtemp(temp.data())) {
        std::perror("a folder in the temp folder");
        return 1;
    }
    setenv("TMPDIR", temp.c_str(), 1);

    int wrong = 0;
    for (const fs::path& p : inputs)
        wrong += RunOne(p) ? 0 : 1;

    DbfFuzzRelease();
    int left = 0;
    for (const auto& entry : fs::recursive_directory_iterator(temp)) {
        std::printf("left in the temp folder: %s\n", entry.path().c_str());
        ++left;
    }
    fs::remove_all(temp);
    std::printf("%zu inputs run, %d went wrong, %d files left behind\n", inputs.size(), wrong, left);
    return inputs.empty() || wrong || left ? 1 : 0;
}
