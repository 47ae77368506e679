// bench_db: speed and memory of the dBASE engine on generated question banks of 1,000, 10,000 (about
// the most the editor makes: new numbers stop at 9999), 100,000 and 1,000,000 questions (the quiz's six
// fields; every 100th record deleted).
//
//     bench_db [--dir DIR] [SIZE...]       (default sizes 1000 10000 100000 1000000; DIR: a temp dir)
//
// For each bank it prints: open + LiveCount + first record (median of 9 fresh opens; what the quiz does
// at start-up), a walk over all live indexes forward and back (Record per step), a plain scan of the
// NUMURS column (Value per live index) against the numbering query SELECT MAX(NUMURS) through local SQL
// in the same run, and the peak memory the open table adds to a bare process, per record (measured in
// a child process: VmHWM after open + walk + query minus VmHWM of the same child that opens nothing).
// The page cache is warm: the bank has just been written.
#include "DbfTable.h"
#include "LocalSql.h"
#include "QuestionBank.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Writes the bank byte for byte (the engine's append would take minutes for a million records and
// is not what is measured here).
void WriteBank(const QString& path, int n) {
    const dbfkit::Columns& columns = dbfkit::BankColumns();
    dbfkit::FileWriter bank(path, columns);
    for (int i = 0; i < n; ++i)
        bank.Add(dbfkit::Record(
            columns,
            {QByteArray::number(i + 1.0, 'f', 2),
             "Jaut\xE2jums numur " + QByteArray::number(i + 1) + ": kur\xF0 ir pareizais variants?",
             "Pirmais", "Otrais",
             "Tre\xF0"
             "ais",
             QByteArray::number(1 + i % 3)},
            i % 100 == 99 ? '*' : ' '));
    if (!bank.Finish()) std::abort();
}

long KiB(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(std::strlen(key)).trimmed().split(' ').first().toLong();
    return -1;
}

// The child's side of the memory measure: open, count, walk, query (or nothing); print VmHWM in KiB.
int MemoryChild(const QString& path, bool bare) {
    if (!bare) {
        auto t = db::DbfTable::Open(path);
        double sum = 0;
        for (int i = 0; i < t->LiveCount(); ++i)
            sum += t->Record(i)[0].toDouble();
        db::RunQuery(QFileInfo(path).absolutePath(), QStringLiteral("SELECT MAX(NUMURS) FROM jautajumi.dbf"));
        if (sum < 0) std::puts("");
    } else {
        // The same libraries and start-up, no table.
        db::RunQuery(QString(), QStringLiteral("SELECT 1"));
    }
    std::printf("%ld\n", KiB("VmHWM:"));
    return 0;
}

long ChildHwm(const QString& self, const QString& path, bool bare) {
    const std::string cmd = "'" + self.toStdString() + "' --memory-child " + (bare ? "bare " : "table ") +
                            "'" + path.toStdString() + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    long kib = -1;
    if (std::fscanf(p, "%ld", &kib) != 1) kib = -1;
    pclose(p);
    return kib;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--memory-child") == 0)
        return MemoryChild(QString::fromLocal8Bit(argv[3]), std::strcmp(argv[2], "bare") == 0);

    QString base;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            base = QString::fromLocal8Bit(argv[++i]);
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {1000, 10000, 100000, 1000000};
    QTemporaryDir temp;
    if (base.isEmpty()) base = temp.path();
    const QString self = QString::fromLocal8Bit(argv[0]);

    std::printf("%10s %14s %12s %12s %12s %12s %8s %10s %10s\n", "records", "open+count+1", "walk fwd",
                "walk back", "scan NUMURS", "MAX query", "query/", "peak KiB", "bytes/rec");
    std::printf("%10s %14s %12s %12s %12s %12s %8s %10s %10s\n", "", "(ms, median)", "(ns/rec)", "(ns/rec)",
                "(ms)", "(ms)", "scan", "added", "");
    double firstOpen = 0, lastOpen = 0;
    for (int n : sizes) {
        const QString dir = QDir(base).filePath(QStringLiteral("bank_%1").arg(n));
        QDir().mkpath(dir);
        const QString path = QDir(dir).filePath(QStringLiteral("jautajumi.dbf"));
        WriteBank(path, n);

        std::vector<double> opens;
        for (int k = 0; k < 9; ++k) {
            const auto t0 = Clock::now();
            auto t = db::DbfTable::Open(path);
            const int live = t->LiveCount();
            const QVector<QVariant> first = live ? t->Record(0) : QVector<QVariant>();
            const auto t1 = Clock::now();
            if (first.isEmpty() && live) return 1;
            opens.push_back(Ms(t0, t1));
        }
        std::sort(opens.begin(), opens.end());
        const double open = opens[opens.size() / 2];
        if (firstOpen == 0) firstOpen = open;
        lastOpen = open;

        auto t = db::DbfTable::Open(path);
        const int live = t->LiveCount();
        auto t0 = Clock::now();
        for (int i = 0; i < live; ++i)
            t->Record(i);
        auto t1 = Clock::now();
        for (int i = live - 1; i >= 0; --i)
            t->Record(i);
        auto t2 = Clock::now();
        const double fwd = Ms(t0, t1) * 1e6 / live, back = Ms(t1, t2) * 1e6 / live;

        // The plain scan and the query, alternated three times; the best of each.
        double scan = 1e300, query = 1e300, scanMax = 0, queryMax = 0;
        for (int k = 0; k < 3; ++k) {
            t0 = Clock::now();
            double m = -1;
            for (int i = 0; i < live; ++i) {
                const QVariant v = t->Value(i, 0);
                if (v.isValid()) m = std::max(m, v.toDouble());
            }
            t1 = Clock::now();
            const db::SqlResult r =
                db::RunQuery(dir, QStringLiteral("SELECT MAX(NUMURS) FROM jautajumi.dbf"));
            t2 = Clock::now();
            scan = std::min(scan, Ms(t0, t1));
            query = std::min(query, Ms(t1, t2));
            scanMax = m;
            queryMax = r.rows.at(0).at(0).toDouble();
        }
        if (scanMax != queryMax) {
            std::fprintf(stderr, "the query's MAX %g differs from the scan's %g\n", queryMax, scanMax);
            return 1;
        }
        t.reset();

        const long bare = ChildHwm(self, path, true), full = ChildHwm(self, path, false);
        const double perRecord = (full - bare) * 1024.0 / n;
        std::printf("%10d %14.3f %12.0f %12.0f %12.2f %12.2f %8.2f %10ld %10.1f\n", n, open, fwd, back, scan,
                    query, query / scan, full - bare, perRecord);
        std::fflush(stdout);
    }
    if (sizes.size() > 1)
        std::printf("open+count+first: %d records take %.1fx the time of %d\n", sizes.back(),
                    lastOpen / firstOpen, sizes.front());
    return 0;
}
