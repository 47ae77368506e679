// libFuzzer entry point for the dBASE reader: the input is written as a table file, which is opened,
// read field by field, queried through local SQL, and changed once (append, update, delete). Any
// outcome but a clean result or an EDatabaseError is a fault: a crash, a sanitizer report, another
// exception type, or a value that does not survive being read again.
//
// Built two ways (fuzz/CMakeLists.txt): with clang's -fsanitize=fuzzer as dbf_fuzz, and with the
// plain compiler as dbf_fuzz_corpus, which runs this entry point over fuzz/corpus/ as a ctest.
#include "DbfTable.h"
#include "LocalSql.h"

#include <QByteArray>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Records read per input: enough to reach every path, small enough to keep inputs fast.
constexpr int kMaxRecords = 64;

const std::string& ScratchDirectory() {
    static const std::string dir = [] {
        char name[] = "/tmp/vidrel-fuzz-XXXXXX";
        if (!mkdtemp(name)) std::abort();
        return std::string(name);
    }();
    return dir;
}

void Exercise(const QString& path) {
    std::shared_ptr<db::DbfTable> table = db::DbfTable::Open(path);
    const int count = table->LiveCount();
    const int fields = table->Fields().size();
    for (int i = 0; i < count && i < kMaxRecords; ++i) {
        try {
            const QVector<QVariant> record = table->Record(i);
            for (int f = 0; f < fields; ++f)
                if (table->Value(i, f) != record[f]) std::abort(); // two reads of one record disagree
            // A record that reads back can be written back unchanged.
            table->Update(i, record);
            if (table->Record(i) != record) std::abort();
        } catch (const EDatabaseError&) {
        }
    }
    try {
        db::RunQuery(QFileInfo(path).absolutePath(), QStringLiteral("SELECT COUNT(*), MAX(1) FROM fuzz.dbf"));
    } catch (const EDatabaseError&) {
    }
    table->Append(QVector<QVariant>(fields));
    if (table->LiveCount() != count + 1) std::abort();
    table->Delete(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = ScratchDirectory() + "/fuzz.dbf";
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    try {
        Exercise(QString::fromStdString(file));
    } catch (const EDatabaseError&) {
    }
    return 0;
}
