// bench_quiz: how the quiz's start-up and its editor scale with the size of the question bank, and
// what a record costs in memory.
//
//   bench_quiz              runs itself once per bank size (1,000 and 1,000,000 questions) and prints
//                           a table; each size runs in a fresh process so that memory figures are its own
//   bench_quiz N            one run on a generated bank of N questions
//
// For each size it reports the time from the start-up block's first step until the quiz window holds
// its first question (the quiz window created: connection, table, first record), the time to create
// the editor and show it with the grid painted, and the resident memory the program holds beyond a
// bare window, per record. Goals: the first question within 2x on the large bank; a few bytes a record.
// Run it from a Release or RelWithDebInfo build with QT_QPA_PLATFORM=offscreen.
#include "Application.h"
#include "DbfTable.h"
#include "Platform.h"
#include "dati.h"
#include "jautajumi.h"
#include "parProg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// Resident memory of this process in bytes.
long long ResidentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// Writes a dBASE III bank of n questions directly (the engine's append flushes each record, which
// is right for a user's edit and far too slow to make a million).
void WriteBank(const QString& path, int n) {
    struct Column {
        const char* name;
        char type;
        int width, decimals;
    };
    const Column columns[] = {{"NUMURS", 'N', 10, 2}, {"JAUTAJUMS", 'C', 70, 0}, {"VAR1", 'C', 30, 0},
                              {"VAR2", 'C', 30, 0},   {"VAR3", 'C', 30, 0},      {"ATBILDE", 'N', 4, 0}};
    const int fieldCount = 6;
    int recordLength = 1;
    for (const Column& c : columns)
        recordLength += c.width;
    const int headerLength = 32 + 32 * fieldCount + 1;
    QByteArray header(32, '\0');
    header[0] = 0x03;
    header[1] = 126;
    header[2] = 12;
    header[3] = 16;
    for (int i = 0; i < 4; ++i)
        header[4 + i] = char((n >> (8 * i)) & 0xFF);
    header[8] = char(headerLength & 0xFF);
    header[9] = char(headerLength >> 8);
    header[10] = char(recordLength & 0xFF);
    header[11] = char(recordLength >> 8);
    header[29] = char(0xCC);
    for (const Column& c : columns) {
        QByteArray d(32, '\0');
        std::memcpy(d.data(), c.name, std::strlen(c.name));
        d[11] = c.type;
        d[16] = char(c.width);
        d[17] = char(c.decimals);
        header += d;
    }
    header += '\r';
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) std::exit(2);
    f.write(header);
    QByteArray block;
    for (int i = 1; i <= n; ++i) {
        QByteArray r(recordLength, ' ');
        auto put = [&](int offset, int width, const QByteArray& text, bool right) {
            const QByteArray t = text.left(width);
            std::memcpy(r.data() + offset + (right ? width - t.size() : 0), t.constData(), t.size());
        };
        int o = 1;
        put(o, 10, QByteArray::number(i) + ".00", true);
        o += 10;
        put(o, 70, "Question " + QByteArray::number(i) + "?", false);
        o += 70;
        for (int v = 1; v <= 3; ++v, o += 30)
            put(o, 30, "Variant " + QByteArray::number(v), false);
        put(o, 4, QByteArray::number((i - 1) % 3 + 1), true);
        block += r;
        if (block.size() > (1 << 20)) {
            f.write(block);
            block.clear();
        }
    }
    block += char(0x1A);
    f.write(block);
}

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

int RunOnce(int n) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    WriteBank(QStringLiteral("jautajumi.dbf"), n);

    // The engine's share of the start-up: opening the table alone.
    QElapsedTimer engine;
    engine.start();
    db::DbfTable::Open(QStringLiteral("jautajumi.dbf"));
    const double engineOpenMs = engine.nsecsElapsed() / 1e6;

    // A bare window first: the memory the program would hold without any bank.
    auto* bareApp = new TApplication;
    TForm* bare = new TForm(bareApp);
    bare->SetBounds(0, 0, 300, 300);
    bare->Show();
    Settle();
    delete bareApp;
    Settle();
    const long long bareMemory = ResidentBytes();

    QuestionPos = 1;
    auto* app = new TApplication;
    QElapsedTimer t;
    t.start();
    Application->Initialize();
    Application->CreateForm(fJautajumi);
    const double firstQuestionMs = t.nsecsElapsed() / 1e6;
    if (fJautajumi->eJautajums->Caption() != QStringLiteral("Question 1?")) return 3;

    t.restart();
    Application->CreateForm(fDati);
    Application->CreateForm(fParProg);
    fJautajumi->Show();
    fDati->Show();
    fDati->dbgJautajumi->View()->viewport()->repaint();
    Settle();
    const double editorMs = t.nsecsElapsed() / 1e6;
    if (fDati->dbgJautajumi->Model()->rowCount() != n) return 4;
    const long long programMemory = ResidentBytes();
    delete app;

    std::printf("%d %.3f %.3f %lld %.3f\n", n, firstQuestionMs, editorMs, programMemory - bareMemory,
                engineOpenMs);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        QApplication app(argc, argv);
        InitPlatform(app);
        return RunOnce(std::atoi(argv[1]));
    }
    QCoreApplication app(argc, argv);
    const int sizes[] = {1000, 1000000};
    double first[2] = {}, editor[2] = {}, engineOpen[2] = {};
    long long memory[2] = {};
    const int rounds = 5;
    for (int s = 0; s < 2; ++s) {
        std::vector<double> f, e, o;
        for (int round = 0; round < rounds; ++round) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {QString::number(sizes[s])});
            p.waitForFinished(-1);
            const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
            if (p.exitCode() != 0 || out.size() != 5) {
                std::fprintf(stderr, "run of %d failed (exit %d)\n", sizes[s], p.exitCode());
                return 1;
            }
            f.push_back(out[1].toDouble());
            e.push_back(out[2].toDouble());
            o.push_back(out[4].toDouble());
            memory[s] = std::max(memory[s], out[3].toLongLong());
        }
        std::sort(f.begin(), f.end());
        std::sort(e.begin(), e.end());
        std::sort(o.begin(), o.end());
        engineOpen[s] = o[rounds / 2];
        first[s] = f[rounds / 2];
        editor[s] = e[rounds / 2];
    }
    std::printf("%-10s %18s %18s %22s %20s\n", "questions", "first question ms", "editor shown ms",
                "memory beyond window", "of which engine open");
    for (int s = 0; s < 2; ++s)
        std::printf("%-10d %18.2f %18.2f %19.1f MB %17.2f ms\n", sizes[s], first[s], editor[s],
                    memory[s] / 1048576.0, engineOpen[s]);
    std::printf("first question, large / small bank: %.2fx (goal: within 2x)\n", first[1] / first[0]);
    std::printf("memory per record: %.2f bytes (goal: a few bytes)\n",
                double(memory[1] - memory[0]) / double(sizes[1] - sizes[0]));
    return 0;
}
