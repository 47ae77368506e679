// libFuzzer entry point for what users of the question bank reach. The input is written as the bank's
// table file, jautajumi.dbf, and used as the quiz and its editor use theirs: opened as a table through a
// database connection, walked both ways with every field of every record read in every way the programs
// read one, shown in a data grid on a form (the grid's model asked for every cell in every role the
// view asks for, and painted), counted and numbered by local SQL, and changed through the data set, the
// editor's cursor with its persistent fields and numbering, and the grid's cells, with values taken from
// the input, while the engine's write step makes a write chosen by the input fail.
//
// The input's last bytes steer the run (which steps, which values, which write fails and how); they are
// the file's last bytes at the same time.
//
// The platform's errors (Exception and its kinds: EDatabaseError, EConvertError...) are expected
// outcomes; any other exception escapes, a finding. What must hold besides is checked after every step,
// and a check that fails aborts, a finding like a crash:
// - the grid has the data set's rows and fields and shows what the fields read;
// - every cursor on the file, local SQL and the engine count the same records, and the editor's
//   numbering finds the highest number the fields read;
// - a post that meets a failing write raises EDatabaseError naming the cause and leaves the file byte
//   for byte as before and the data set with its pending change; once writes go again the same post
//   goes through; a post that goes through stored what the fields held;
// - the table in memory matches a fresh open of its file; closing writes nothing and frees the table.
//
// Built two ways (fuzz/CMakeLists.txt): with libFuzzer as dbf_fuzz, and as dbf_fuzz_corpus, which runs
// this entry point over fuzz/corpus/ as a ctest.
#include "DbfFuzzTarget.h"

#include "Db.h"
#include "DbfFile.h"
#include "DbfTable.h"
#include "Form.h"
#include "LocalSql.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QTableView>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Records walked, shown and compared per input, rows of the grid checked after each step, and steps
// per input: enough to reach every path, few enough to keep an input fast.
constexpr int kMaxRecords = 16;
constexpr int kMaxGridRows = 2;
constexpr int kMaxSteps = 12;

const QString kTable = QStringLiteral("jautajumi.dbf");

// The scratch folder of the process (under the temp folder): the table file and the copies it is
// compared with. It goes at the end of the process, and when a check fails.
std::string g_folder;

void RemoveFolder() {
    std::error_code ignored;
    if (!g_folder.empty()) std::filesystem::remove_all(g_folder, ignored);
    g_folder.clear();
}

[[noreturn]] void Broken(const char* what, int line, const QString& detail = QString()) {
    std::fprintf(stderr, "dbf fuzz: broken at line %d: %s%s%s\n", line, what, detail.isEmpty() ? "" : ": ",
                 detail.toUtf8().constData());
    RemoveFolder();
    std::abort();
}

// With VIDREL_FUZZ_TRACE set, the steps of each input and the writes they make go to stderr (to read
// what an input that broke a check did).
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Trace(const char* format, ...) {
    static const bool on = std::getenv("VIDREL_FUZZ_TRACE") != nullptr;
    if (!on) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

#define REQUIRE(condition) ((condition) ? void() : Broken(#condition, __LINE__))

// Runs fn, for which the platform's errors are expected outcomes (each with a message); returns
// whether it went through.
template <class Fn> bool Expected(Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const Exception& e) {
        REQUIRE(!e.Message().isEmpty());
        return false;
    }
}

// Runs fn, which must go through.
#define MUST(statement)                                                                                      \
    try {                                                                                                    \
        statement;                                                                                           \
    } catch (const Exception& e) {                                                                           \
        Broken(#statement, __LINE__, e.Message());                                                           \
    }

QByteArray ReadFile(const std::string& path) {
    QByteArray bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    REQUIRE(fd >= 0);
    char buffer[64 * 1024];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<int>(n));
    ::close(fd);
    REQUIRE(n == 0);
    return bytes;
}

// Two states of a file that must be the same byte for byte; the first difference is reported.
void RequireSame(const QByteArray& now, const QByteArray& before, const char* what) {
    if (now == before) return;
    int at = 0;
    while (at < now.size() && at < before.size() && now[at] == before[at])
        ++at;
    Broken(what, __LINE__,
           QStringLiteral("%1 bytes now, %2 before, first difference at %3")
               .arg(now.size())
               .arg(before.size())
               .arg(at));
}

// Writes a new file (a new inode) of these bytes in place of path.
void WriteFile(const std::string& path, const char* data, size_t size) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    REQUIRE(fd >= 0);
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        REQUIRE(n > 0);
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

// The control bytes of an input, taken from its end; zeros once they run out.
class Script {
public:
    Script(const uint8_t* data, size_t size) : data_(data), left_(size) {}
    bool Empty() const { return left_ == 0; }
    unsigned Byte() { return left_ ? data_[--left_] : 0; }
    unsigned Pick(unsigned count) { return Byte() % count; }
    bool Chance(unsigned in) { return Pick(in) == 0; }
    qint32 Int32() {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | Byte();
        return static_cast<qint32>(v);
    }
    // Any double, infinities and NaNs included.
    double AnyDouble() {
        quint64 bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | Byte();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

    // A text a user might type or paste into a field.
    QString Text() {
        static const QStringList samples = {
            QString(),
            QStringLiteral(" "),
            QStringLiteral("abc.def"),
            QStringLiteral("25,00"),
            QStringLiteral(" 12 "),
            QStringLiteral("-0"),
            QStringLiteral("0.5"),
            QStringLiteral("1e308"),
            QStringLiteral("-1e309"),
            QStringLiteral("nan"),
            QStringLiteral("9999"),
            QStringLiteral("10000"),
            QStringLiteral("32768"),
            QStringLiteral("2147483648"),
            QStringLiteral("123456789012345678901"),
            QStringLiteral("01.02.2024"),
            QStringLiteral("31.02.2024"),
            QStringLiteral("20240506"),
            QStringLiteral("True"),
            QStringLiteral("f"),
            QStringLiteral("Kāds ir jautājums?"),
            QStringLiteral("ĀČĒĢĪĶĻŅŠŪŽāčēģīķļņšūž"),
            QStringLiteral("€ „“"),
            QStringLiteral("Ж中"),
            QString(QChar(0xA0)),
            QString(QChar(0)),
            QStringLiteral("'; DROP TABLE x; --"),
            QString(300, QLatin1Char('x')),
        };
        switch (Pick(4)) {
        case 0:
            return samples[static_cast<int>(Pick(static_cast<unsigned>(samples.size())))];
        case 1:
            return QString::number(Int32() >> Pick(32));
        case 2:
            return QString::number(Int32() / 1000.0, 'f', static_cast<int>(Pick(5)));
        default: {
            const bool utf8 = Byte() & 1;
            QByteArray bytes;
            for (unsigned n = Pick(48); n > 0 && !Empty(); --n)
                bytes += static_cast<char>(Byte());
            return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
        }
        }
    }

    // A value a program might hand to a field.
    QVariant Value() {
        switch (Pick(7)) {
        case 0:
            return QVariant();
        case 1:
            return Int32();
        case 2:
            return AnyDouble();
        case 3:
            return Int32() / 100.0;
        case 4:
            return bool(Byte() & 1);
        case 5:
            return QDate(static_cast<int>(Pick(12000)) - 1000, static_cast<int>(Pick(14)),
                         static_cast<int>(Pick(33)));
        default:
            return Text();
        }
    }

private:
    const uint8_t* data_;
    size_t left_;
};

// The write step's failure for the next step: write number `at` from now fails with `error` (at once,
// after a short write, or by making no progress, which the engine takes for EIO), or is only cut short
// or interrupted, which the engine must go on after. The writes after it go through, as the writes
// that put the file back go through on a full disk.
struct Fault {
    enum Mode { Fail, ShortThenFail, NoProgress, ShortOnly, Interrupted };
    bool armed = false;
    int at = 0;
    Mode mode = Fail;
    int error = 0;
    int calls = 0;
    bool wentShort = false;
    bool fired = false; // a failing write was delivered
    // The file and the table's live records just before the last post or delete began (BeforeChange):
    // what a post or delete that meets the failing write must leave.
    QByteArray before;
    int count = -1;
    // Which change that was, and of which data set (none: a change through the engine itself).
    bool deleting = false;
    TDataSet* of = nullptr;
    int Cause() const { return mode == NoProgress ? EIO : error; }
};
Fault g_fault;

long long WriteStep(int fd, const void* data, long long size, long long offset) {
    Fault& f = g_fault;
    if (f.armed) {
        ++f.calls;
        const auto fail = [&](int error) {
            f.fired = true;
            errno = error;
            return -1LL;
        };
        if (f.calls == f.at) {
            switch (f.mode) {
            case Fault::Fail:
                return fail(f.error);
            case Fault::ShortThenFail:
                if (size < 2) return fail(f.error);
                f.wentShort = true;
                return pwrite(fd, data, static_cast<size_t>(size / 2), offset);
            case Fault::NoProgress:
                f.fired = true;
                return 0;
            case Fault::ShortOnly:
                return pwrite(fd, data, static_cast<size_t>(std::max(1LL, size / 2)), offset);
            case Fault::Interrupted:
                errno = EINTR;
                return -1;
            }
        }
        if (f.calls == f.at + 1 && f.wentShort) return fail(f.error);
    }
    Trace("  write %lld bytes at %lld\n", size, offset);
    return pwrite(fd, data, static_cast<size_t>(size), offset);
}

void Arm(Script& s) {
    static constexpr int kErrors[] = {ENOSPC, EIO, EFBIG};
    g_fault = Fault();
    g_fault.armed = true;
    g_fault.at = 1 + static_cast<int>(s.Pick(3));
    g_fault.mode = static_cast<Fault::Mode>(s.Pick(5));
    g_fault.error = kErrors[s.Pick(3)];
    Trace("  write %d from now fails (mode %d, %s)\n", g_fault.at, g_fault.mode,
          std::strerror(g_fault.error));
}

// Takes what a failed post or delete must leave (Fault::before) just before each post and delete of
// the data sets it watches begins, while a failing write is armed and has not come.
//
// It also takes the values a post writes (posted), once the controls have written theirs into the
// fields (an open cell editor of the grid does as the post begins).
class BeforeChange : public TDataSetObserver {
public:
    explicit BeforeChange(TDataSet* ds) : ds_(ds) {}
    void Watch(const std::string* path, const db::DbfTable* table) {
        path_ = path;
        table_ = table;
    }
    void UpdateData() override {
        posted.clear();
        for (const TField* f : ds_->Fields())
            posted.append(f->Value());
        Take(false, ds_);
    }
    void RowsAboutToBeRemoved(int, int) override { Take(true, ds_); }
    void Take(bool deleting, TDataSet* of) {
        if (!g_fault.armed || g_fault.fired || !table_) return;
        g_fault.before = ReadFile(*path_);
        g_fault.count = table_->LiveCount();
        g_fault.deleting = deleting;
        g_fault.of = of;
    }
    QVector<QVariant> posted;

private:
    TDataSet* ds_;
    const std::string* path_ = nullptr;
    const db::DbfTable* table_ = nullptr;
};

// A form as the editor's: the quiz's connection, a table on the bank with a field per column in a grid,
// the editor's cursor on the same file with its persistent fields and numbering, and its query.
class Bench : public TForm {
public:
    explicit Bench(const std::string& folder)
        : TForm(nullptr), folder(folder), path(folder + "/jautajumi.dbf") {
        SetBounds(0, 0, 640, 400);
        database = new TDatabase(this, QStringLiteral("Database1"));
        database->setDatabaseName(QStringLiteral("dbVidrel"));
        database->setDriverName(QStringLiteral("STANDARD"));
        database->setParams({QStringLiteral("PATH=") + QString::fromStdString(folder)});
        database->setLoginPrompt(false);

        table = new TTable(this, QStringLiteral("tBank"));
        table->setDatabaseName(QStringLiteral("dbVidrel"));
        table->setTableName(kTable);
        source = new TDataSource(this, QStringLiteral("sBank"));
        source->setDataSet(table);
        grid = new TDBGrid(this, QStringLiteral("grid"));
        grid->SetBounds(0, 0, 640, 400);
        grid->setDataSource(source);
        grid->setOptions(kDefaultDBGridOptions & ~dgConfirmDelete);
        new QAbstractItemModelTester(grid->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     grid->View());

        quiz = new TTable(this, QStringLiteral("tJautajumi"));
        quiz->setDatabaseName(QStringLiteral("dbVidrel"));
        quiz->setTableName(kTable);
        (new TFloatField(this, QStringLiteral("tJautajumiNUMURS")))->setFieldName(QStringLiteral("NUMURS"));
        (new TStringField(this, QStringLiteral("tJautajumiJAUTAJUMS"), 70))
            ->setFieldName(QStringLiteral("JAUTAJUMS"));
        for (const char* name : {"VAR1", "VAR2", "VAR3"})
            (new TStringField(this, QStringLiteral("tJautajumi") + QLatin1String(name), 30))
                ->setFieldName(QLatin1String(name));
        (new TSmallintField(this, QStringLiteral("tJautajumiATBILDE")))
            ->setFieldName(QStringLiteral("ATBILDE"));
        for (TComponent* c : Components())
            if (auto* f = dynamic_cast<TField*>(c)) f->setDataSet(quiz);
        quiz->OnNewRecord = [this](TDataSet* ds) { ds->Fields()[0]->setValue(QVariant(NextNumber(ds))); };
        numbering = new TQuery(this, QStringLiteral("qTemp"));
        numbering->setDatabaseName(QStringLiteral("dbVidrel"));
        tableChange = std::make_unique<BeforeChange>(table);
        quizChange = std::make_unique<BeforeChange>(quiz);
        table->AddObserver(tableChange.get());
        quiz->AddObserver(quizChange.get());
        Show();
        Window()->setUpdatesEnabled(false);
    }

    // The editor's number for a new record: one more than the highest that local SQL finds.
    QString NextNumber(TDataSet* ds) {
        numbering->Close();
        numbering->SQL()->Clear();
        numbering->SQL()->Add(QStringLiteral("SELECT MAX(") + ds->Fields()[0]->FieldName() +
                              QStringLiteral(") FROM ") + kTable);
        numbering->Open();
        if (numbering->Fields()[0]->Value().isNull()) return QStringLiteral("1");
        const QString next = QString::number(qint64(StrToInt(numbering->Fields()[0]->AsString())) + 1);
        if (next.size() > 4) throw EConvertError(QStringLiteral("%1 has more than four digits").arg(next));
        return next;
    }

    const std::string folder, path;
    TDatabase* database;
    TTable* table;
    TDataSource* source;
    TDBGrid* grid;
    TTable* quiz;
    TQuery* numbering;
    std::unique_ptr<BeforeChange> tableChange, quizChange;
    BeforeChange& ChangeOf(const TDataSet* ds) const { return ds == table ? *tableChange : *quizChange; }
    void Watch(const std::string* path, const db::DbfTable* engine) {
        tableChange->Watch(path, engine);
        quizChange->Watch(path, engine);
    }
};

// What lives from one input to the next. The application object is never freed: Qt's own objects are
// gone by the time the process's static objects are destroyed.
struct Process {
    QApplication* app = nullptr;
    Bench* bench = nullptr;
    std::string lastRefusal;

    // At the end of the process only the scratch folder goes; the objects stay reachable.
    ~Process() { RemoveFolder(); }

    Bench& TheBench() {
        if (!bench) {
            std::string name = (std::filesystem::temp_directory_path() / "vidrel-fuzz-XXXXXX").string();
            REQUIRE(mkdtemp(name.data()) != nullptr);
            g_folder = name;
            REQUIRE(::mkdir((g_folder + "/fresh").c_str(), 0755) == 0);
        }
        if (!app) {
            static int argc = 1;
            static char name[] = "dbf_fuzz";
            static char* argv[] = {name, nullptr};
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            // Qt makes its runtime folder in the temp folder unless told where: in the scratch folder.
            if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
                const std::string runtime = g_folder + "/runtime";
                REQUIRE(::mkdir(runtime.c_str(), 0700) == 0);
                qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
            }
            app = new QApplication(argc, argv);
            // The model's complaints about the invalid indexes that views and its tester ask about.
            QLoggingCategory::setFilterRules(QStringLiteral("qt.core.qabstractitemmodel.checkindex=false"));
        }
        if (!bench) {
            bench = new Bench(g_folder);
            db::DbfFile::SetWriteStep(WriteStep);
        }
        return *bench;
    }
    void Release() {
        delete bench;
        bench = nullptr;
        db::DbfFile::SetWriteStep({});
        RemoveFolder();
    }
};

Process& TheProcess() {
    static Process process;
    return process;
}

bool SameField(const db::DbfField& a, const db::DbfField& b) {
    return a.name == b.name && a.type == b.type && a.width == b.width && a.decimals == b.decimals;
}

// The table in memory against a fresh open of a copy of its file (its bytes): the same fields and
// the same live records with the same values.
void CheckAgainstFresh(const db::DbfTable& table, const QByteArray& bytes, const Bench& b) {
    const std::string copy = b.folder + "/fresh/jautajumi.dbf";
    WriteFile(copy, bytes.constData(), static_cast<size_t>(bytes.size()));
    try {
        const auto fresh = db::DbfTable::Open(QString::fromStdString(copy));
        REQUIRE(fresh->Fields().size() == table.Fields().size());
        for (int f = 0; f < table.Fields().size(); ++f)
            REQUIRE(SameField(fresh->Fields()[f], table.Fields()[f]));
        REQUIRE(fresh->LiveCount() == table.LiveCount());
        for (int i = 0; i < table.LiveCount() && i < kMaxRecords; ++i) {
            REQUIRE(fresh->RecordAt(i) == table.RecordAt(i));
            QVector<QVariant> here, there;
            const bool readHere = Expected([&] { here = table.Record(i); });
            const bool readThere = Expected([&] { there = fresh->Record(i); });
            REQUIRE(readHere == readThere && here == there);
        }
    } catch (const EDatabaseError& e) {
        Broken("a file the engine wrote opens again", __LINE__, e.Message());
    }
    ::unlink(copy.c_str());
}

// One field read in every way the programs read one; the reads agree.
void ReadField(const TField* f) {
    const QVariant value = f->Value();
    REQUIRE(f->AsString() == f->Text(value));
    Expected([&] { f->AsInteger(); });
    Expected([&] { f->AsFloat(); });
}

// Walks the data set from its first record to its last, reading every field of every record (of the
// first kMaxRecords) in every way, and back. A pending change is posted by the first move.
void Walk(TDataSet* ds) {
    if (!Expected([&] { ds->First(); })) return;
    int read = 0;
    while (!ds->Eof() && read < kMaxRecords) {
        REQUIRE(ds->RecNo() == read + 1);
        for (const TField* f : ds->Fields())
            if (!Expected([&] { ReadField(f); })) return;
        if (!Expected([&] { ds->Next(); })) return;
        ++read;
    }
    int count = 0;
    MUST(count = ds->RecordCount());
    if (ds->Eof()) REQUIRE(read == count);
    if (!Expected([&] { ds->Last(); })) return;
    for (int back = 0; !ds->Bof() && back < kMaxRecords; ++back) {
        if (!Expected([&] { ds->Fields().value(0)->Value(); })) return;
        if (!Expected([&] { ds->Prior(); })) return;
    }
}

// The fields of an open data set: lookup by name finds the first of that name.
void CheckFields(const TDataSet* ds) {
    const QList<TField*>& fields = ds->Fields();
    for (int i = 0; i < fields.size(); ++i) {
        REQUIRE(fields[i]->Index() == i);
        const TField* first = ds->FindField(fields[i]->FieldName());
        REQUIRE(first && first->Index() <= i);
        REQUIRE(ds->FieldByName(fields[i]->FieldName()) == first);
    }
}

// The grid against its data set: the same rows and fields, titles and indicator as the fields and the
// state say; in the first rows and the current one every cell read (in every role the view asks for,
// with everyRole), the current row showing what the fields read.
void CheckGrid(const Bench& b, int rows, bool everyRole) {
    static const int kRoles[] = {
        Qt::DisplayRole,    Qt::EditRole,      Qt::TextAlignmentRole, Qt::DecorationRole, Qt::ToolTipRole,
        Qt::StatusTipRole,  Qt::WhatsThisRole, Qt::FontRole,          Qt::ForegroundRole, Qt::BackgroundRole,
        Qt::CheckStateRole, Qt::SizeHintRole,  Qt::AccessibleTextRole};
    const QAbstractItemModel* m = b.grid->Model();
    const TDataSet* ds = b.table;
    REQUIRE(m->rowCount() == ds->RowCount());
    REQUIRE(m->columnCount() == ds->FieldCount());
    const int current = ds->CurrentRow();
    for (int c = 0; c < m->columnCount(); ++c)
        REQUIRE(m->headerData(c, Qt::Horizontal).toString() == ds->Fields()[c]->DisplayLabel());
    for (int r = 0; r < m->rowCount() && (r < rows || r <= current); ++r) {
        if (r >= rows && r != current) continue;
        REQUIRE(m->headerData(r, Qt::Vertical).toString().isEmpty() == (r != current));
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex index = m->index(r, c);
            if (everyRole)
                for (int role : kRoles)
                    index.data(role);
            const QString shown = index.data(Qt::DisplayRole).toString();
            REQUIRE(shown == index.data(Qt::EditRole).toString());
            const TField* f = ds->Fields()[c];
            QString text;
            if (r == current && Expected([&] { text = f->AsString(); })) REQUIRE(shown == text);
            const bool editable = (b.grid->Options() & dgEditing) && !f->ReadOnly() && ds->CanModify();
            REQUIRE(bool(m->flags(index) & Qt::ItemIsEditable) == editable);
        }
    }
}

// The grid painted as the view paints it (the form paints only here: painting every input would
// spend most of the run in the font machinery).
void Paint(const Bench& b) {
    QTableView* view = b.grid->View();
    b.Window()->setUpdatesEnabled(true);
    view->viewport()->repaint();
    view->horizontalHeader()->viewport()->repaint();
    view->verticalHeader()->viewport()->repaint();
    b.Window()->setUpdatesEnabled(false);
}

// Every cursor, the grid and the engine count the same records.
void CheckCounts(const Bench& b, const db::DbfTable& engine) {
    int count = 0;
    MUST(count = b.table->RecordCount());
    REQUIRE(count == engine.LiveCount());
    REQUIRE(b.table->RowCount() == count + (b.table->State() == dsInsert ? 1 : 0));
    REQUIRE(b.grid->Model()->rowCount() == b.table->RowCount());
    if (b.quiz->Active()) MUST(REQUIRE(b.quiz->RecordCount() == count));
}

// The highest number a field holds when every live record (at most kMaxRecords) reads as a number
// or a blank there: known, with no value when all are blank.
struct Highest {
    bool known = false;
    std::optional<double> value;
};

Highest HighestOf(const db::DbfTable& t, int field) {
    Highest h;
    if (field < 0 || t.LiveCount() > kMaxRecords) return h;
    for (int i = 0; i < t.LiveCount(); ++i) {
        QVariant v;
        if (!Expected([&] { v = t.Value(i, field); })) return h;
        if (v.isNull()) continue;
        if (v.typeId() != QMetaType::Double) return h;
        h.value = std::max(h.value.value_or(v.toDouble()), v.toDouble());
    }
    h.known = true;
    return h;
}

QString Quoted(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Local SQL over the bank: it counts what the engine counts, finds the highest number the engine reads,
// and reaches no other file than the table named by its exact file name.
void Sql(Bench& b, Script& s, const db::DbfTable& engine) {
    const QString folder = QString::fromStdString(b.folder);
    switch (s.Pick(6)) {
    case 0: {
        db::SqlResult r;
        MUST(r = db::RunQuery(folder, QStringLiteral("SELECT COUNT(*) FROM ") + kTable));
        REQUIRE(r.rows.size() == 1 && r.rows[0].value(0) == QVariant(qlonglong(engine.LiveCount())));
        break;
    }
    case 1: {
        const Highest h = HighestOf(engine, 0);
        TQuery* q = b.numbering;
        q->Close();
        q->SQL()->setText(
            QStringLiteral("SELECT MAX(%1) FROM %2").arg(Quoted(engine.Fields()[0].name), kTable));
        if (!Expected([&] { q->Open(); }) || !h.known) return;
        const QVariant highest = q->Fields()[0]->Value();
        REQUIRE(highest.isNull() == !h.value);
        if (h.value) REQUIRE(highest.toDouble() == *h.value);
        break;
    }
    case 2: {
        QString next;
        Expected([&] { next = b.NextNumber(b.table); });
        break;
    }
    case 3: {
        db::SqlResult r;
        if (Expected([&] { r = db::RunQuery(folder, QStringLiteral("SELECT * FROM ") + kTable); }))
            REQUIRE(r.rows.size() == engine.LiveCount());
        break;
    }
    case 4:
        // Another spelling of the name, a folder in it: no table.
        for (const QString& name :
             {QStringLiteral("JAUTAJUMI.DBF"), QStringLiteral("\"fresh/jautajumi\".dbf"),
              QStringLiteral("\"../jautajumi\".dbf")})
            REQUIRE(!Expected([&] { db::RunQuery(folder, QStringLiteral("SELECT COUNT(*) FROM ") + name); }));
        break;
    default:
        REQUIRE(
            !Expected([&] { db::RunQuery(folder, QStringLiteral("ATTACH DATABASE 'other.db' AS other")); }));
        REQUIRE(::access((b.folder + "/other.db").c_str(), F_OK) != 0);
        break;
    }
}

// Whether a value read back after a post is the one that was posted: text without the blanks and
// NULs that pad it (none left: blank), a number to the precision of its digits.
bool Kept(const QVariant& posted, const QVariant& read) {
    if (posted.typeId() == QMetaType::QString) {
        QString text = posted.toString();
        while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == QChar(0)))
            text.chop(1);
        return text.isEmpty() ? read.isNull() : read == QVariant(text);
    }
    if (posted.typeId() == QMetaType::Double && read.typeId() == QMetaType::Double)
        return std::fabs(posted.toDouble() - read.toDouble()) <=
               1e-9 * std::max(1.0, std::fabs(posted.toDouble()));
    return posted == read;
}

// Posts the pending change: when it goes through, the data set browses the record it posted, which
// holds what the fields held, and counts one more record for a new one.
void Post(const Bench& b, TDataSet* ds) {
    if (ds->State() != dsEdit && ds->State() != dsInsert) {
        ds->Post();
        return;
    }
    const bool inserting = ds->State() == dsInsert;
    const int count = ds->RecordCount();
    ds->Post();
    const QVector<QVariant>& pending = b.ChangeOf(ds).posted;
    REQUIRE(pending.size() == ds->FieldCount());
    REQUIRE(ds->State() == dsBrowse && !ds->Modified());
    MUST(REQUIRE(ds->RecordCount() == count + (inserting ? 1 : 0)));
    for (int i = 0; i < ds->FieldCount(); ++i) {
        QVariant read;
        MUST(read = ds->Fields()[i]->Value());
        if (!Kept(pending[i], read))
            Broken("a posted value reads back", __LINE__,
                   QStringLiteral("%1: posted %2 '%3', read %4 '%5'")
                       .arg(ds->Fields()[i]->FieldName(), QLatin1String(pending[i].typeName()),
                            pending[i].toString(), QLatin1String(read.typeName()), read.toString()));
    }
}

// Writes a few fields of the pending record with values from the input, in the ways the programs do.
void Fill(TDataSet* ds, Script& s) {
    if (ds->State() != dsEdit && ds->State() != dsInsert) return;
    for (unsigned n = 1 + s.Pick(3); n > 0 && ds->FieldCount() > 0; --n) {
        TField* f = ds->Fields()[static_cast<int>(s.Pick(static_cast<unsigned>(ds->FieldCount())))];
        const bool written = Expected([&] {
            switch (s.Pick(6)) {
            case 0:
                f->setAsString(s.Text());
                break;
            case 1:
                f->setValue(s.Value());
                break;
            case 2:
                f->setAsInteger(s.Int32());
                break;
            case 3:
                f->setAsFloat(s.AnyDouble());
                break;
            case 4:
                f->Clear();
                break;
            default:
                f->setAsString(f->AsString() + s.Text());
                break;
            }
        });
        if (written) REQUIRE(ds->Modified());
    }
}

// Ends a change as a user does: posts it, cancels it, or leaves it pending for the next move.
void Finish(const Bench& b, TDataSet* ds, Script& s) {
    switch (s.Pick(4)) {
    case 0:
    case 1:
        Post(b, ds);
        break;
    case 2:
        ds->Cancel();
        break;
    default:
        break;
    }
}

// What a run of one input holds besides the bench: the control bytes, the engine's table under the
// cursors, and whether another program has put another file in place of the bank.
struct Input {
    Input(Bench& bench, const Script& script) : b(bench), s(script) {}
    Bench& b;
    Script s;
    std::shared_ptr<db::DbfTable> engine;
    bool replaced = false;
    // The file and the table in memory as last checked against a fresh open.
    QByteArray checked;
    quint64 checkedGeneration = 0;
    const db::DbfTable* checkedTable = nullptr;
    // Whether the step's errors stay inside the grid (which gives them to the default handler, none
    // here) instead of leaving the step.
    bool quiet = false;

    void Take(std::shared_ptr<db::DbfTable> table) {
        engine = std::move(table);
        b.Watch(engine ? &b.path : nullptr, engine.get());
    }
};

// How a change that met a failing write is made again once writes go; returns by how many the live
// records change.
using Retry = std::function<int()>;

Retry RetryPost(const Bench& b, TDataSet* ds) {
    return [&b, ds] {
        REQUIRE(ds->State() == dsEdit || ds->State() == dsInsert);
        const bool inserting = ds->State() == dsInsert;
        Post(b, ds);
        return inserting ? 1 : 0;
    };
}

Retry RetryDelete(TDataSet* ds) {
    return [ds] {
        ds->Delete();
        return -1;
    };
}

// Types into a cell of the grid: the current row's, or another's, which the model refuses.
void EditCell(Input& in) {
    QAbstractItemModel* m = in.b.grid->Model();
    const TDataSet* ds = in.b.table;
    if (m->rowCount() == 0 || m->columnCount() == 0) return;
    const int current = ds->CurrentRow();
    const int row =
        in.s.Chance(4) ? static_cast<int>(in.s.Pick(static_cast<unsigned>(m->rowCount()))) : current;
    const int column = static_cast<int>(in.s.Pick(static_cast<unsigned>(m->columnCount())));
    const TDataSetState state = ds->State();
    const bool modified = ds->Modified();
    const bool written = m->setData(m->index(row, column), in.s.Text(), Qt::EditRole);
    if (row != current) REQUIRE(!written && ds->State() == state && ds->Modified() == modified);
    if (written) REQUIRE((ds->State() == dsEdit || ds->State() == dsInsert) && ds->Modified());
}

void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Keys a user presses in the grid: moves, Insert, Down past the last row, Escape, Ctrl+Delete (the
// grid asks nothing first: dgConfirmDelete is off) and text typed into a cell. They go where the focus
// is inside the grid (an open cell editor), else to the grid. A failed write ends the typing, as the
// user would stop at its error box.
void Keys(Input& in) {
    QTableView* view = in.b.grid->View();
    for (unsigned n = 1 + in.s.Pick(4); n > 0 && !g_fault.fired; --n) {
        QWidget* target = QApplication::focusWidget();
        if (!target || (target != view && !view->isAncestorOf(target))) target = view;
        static const int kKeys[] = {Qt::Key_Down, Qt::Key_Up,  Qt::Key_Insert, Qt::Key_Escape, Qt::Key_Return,
                                    Qt::Key_F2,   Qt::Key_Tab, Qt::Key_Home,   Qt::Key_End,    Qt::Key_Left};
        const unsigned k = in.s.Pick(std::size(kKeys) + 2);
        Trace("  key %u to %s, state %d\n", k, target->metaObject()->className(), in.b.table->State());
        if (k < std::size(kKeys)) {
            Press(target, kKeys[k]);
        } else if (k == std::size(kKeys)) {
            Press(target, Qt::Key_Delete, Qt::ControlModifier);
        } else {
            for (QChar c : in.s.Text().left(12))
                if (!g_fault.fired)
                    Press(target,
                          c.isLetterOrNumber() && c.unicode() < 0x80 ? int(c.toUpper().unicode())
                                                                     : int(Qt::Key_unknown),
                          Qt::NoModifier, QString(c));
        }
    }
}

qint64 Le(const QByteArray& bytes, int at, int size) {
    qint64 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Another program changes the file as a program of another kind writes it, without this engine: a
// record's bytes, a deletion flag, a record appended with the count raised, or the whole file replaced
// by a copy. Its change lands a second after the file's last change, as another program's would, not
// within the tick of the clock in which this process last looked.
void OtherProgram(Input& in) {
    if (in.replaced) return; // the bank is no longer the file the cursors hold
    const QByteArray bytes = ReadFile(in.b.path);
    const int headerLength = static_cast<int>(Le(bytes, 8, 2)),
              recordLength = static_cast<int>(Le(bytes, 10, 2));
    const qint64 count = Le(bytes, 4, 4);
    const auto at = [&](qint64 record) { return headerLength + record * recordLength; };
    REQUIRE(at(count) <= bytes.size());
    const int fd = ::open(in.b.path.c_str(), O_RDWR | O_CLOEXEC);
    REQUIRE(fd >= 0);
    const auto put = [&](const QByteArray& what, qint64 offset) {
        REQUIRE(pwrite(fd, what.constData(), static_cast<size_t>(what.size()), offset) == what.size());
    };
    // The bytes of a record already there (a blank one when there is none), a few of them changed.
    const auto someRecord = [&] {
        QByteArray r =
            count ? bytes.mid(static_cast<int>(at(in.s.Pick(static_cast<unsigned>(count)))), recordLength)
                  : QByteArray(recordLength, ' ');
        r[0] = ' ';
        for (unsigned n = in.s.Pick(4); n > 0 && recordLength > 1; --n)
            r[1 + static_cast<int>(in.s.Pick(static_cast<unsigned>(recordLength - 1)))] =
                static_cast<char>(in.s.Byte());
        return r;
    };
    const unsigned change = in.s.Pick(5);
    Trace("  another program: %u\n", change);
    const qint64 record = count ? qint64(in.s.Pick(static_cast<unsigned>(count))) : qint64(-1);
    switch (change) {
    case 0:
        if (record >= 0) put(someRecord().mid(1), at(record) + 1);
        break;
    case 1:
    case 2:
        if (record >= 0) put(QByteArray(1, change == 1 ? '*' : ' '), at(record));
        break;
    case 3: {
        put(someRecord() + '\x1A', at(count));
        QByteArray n(4, '\0');
        for (int i = 0; i < 4; ++i)
            n[i] = static_cast<char>(((count + 1) >> (8 * i)) & 0xFF);
        put(n, 4);
        break;
    }
    default: {
        const std::string copy = in.b.folder + "/replacement.dbf";
        WriteFile(copy, bytes.constData(), static_cast<size_t>(bytes.size()));
        REQUIRE(::rename(copy.c_str(), in.b.path.c_str()) == 0);
        in.replaced = true;
        break;
    }
    }
    struct stat st;
    REQUIRE(fstat(fd, &st) == 0);
    const timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
    REQUIRE(futimens(fd, times) == 0);
    ::close(fd);
}

// A change through the engine itself, with values of any kind, as a program hands them to it.
void EngineChange(Input& in, Retry& retry) {
    db::DbfTable* e = in.engine.get();
    QVector<QVariant> values;
    for (int f = 0; f < e->Fields().size(); ++f)
        values.append(in.s.Value());
    const unsigned change = in.s.Pick(3);
    if (change == 0) {
        retry = [e, values] {
            e->Append(values);
            return 1;
        };
    } else {
        if (e->LiveCount() == 0) return;
        const int live = static_cast<int>(in.s.Pick(static_cast<unsigned>(e->LiveCount())));
        if (change == 1)
            retry = [e, values, live] {
                e->Update(live, values);
                return 0;
            };
        else
            retry = [e, live] {
                e->Delete(live);
                return -1;
            };
    }
    in.b.tableChange->Take(false, nullptr);
    retry();
}

// Closes the cursors and opens them again (after another program replaced the file, on the file now
// at the path): closing writes nothing, and the file opens again.
void Reopen(Input& in) {
    Bench& b = in.b;
    const QByteArray before = ReadFile(b.path);
    const bool quiz = b.quiz->Active();
    in.Take(nullptr);
    b.table->Close();
    b.quiz->Close();
    REQUIRE(ReadFile(b.path) == before);
    MUST(b.table->Open());
    if (quiz) MUST(b.quiz->Open());
    in.Take(db::DbfTable::Open(QString::fromStdString(b.path)));
    in.replaced = false;
}

// The editor's cursor: its numbered new records, its edits and deletes, its moves.
void QuizStep(Input& in) {
    TTable* q = in.b.quiz;
    if (!q->Active()) {
        q->Open();
        return;
    }
    const unsigned step = in.s.Pick(5);
    Trace("  the editor's cursor: %u, state %d, row %d\n", step, q->State(), q->CurrentRow());
    switch (step) {
    case 0: {
        // A new record takes the number after the highest one the table reads.
        const bool settled = q->State() == dsBrowse && !in.replaced;
        const Highest h = HighestOf(*in.engine, in.engine->FieldIndex(QStringLiteral("NUMURS")));
        q->Append();
        if (settled && h.known && (!h.value || *h.value == std::floor(*h.value)))
            REQUIRE(q->Fields()[0]->Value().toDouble() == h.value.value_or(0) + 1);
        Fill(q, in.s);
        Finish(in.b, q, in.s);
        break;
    }
    case 1:
        q->Edit();
        Fill(q, in.s);
        Finish(in.b, q, in.s);
        break;
    case 2:
        q->Delete();
        break;
    case 3:
        q->Next();
        break;
    default:
        q->Prior();
        break;
    }
}

// One step of the input's script. A change through the engine itself sets retry: how it is made again
// after a failed write (the data sets' changes are made again by CheckFailedWrite).
void Step(Input& in, Retry& retry) {
    TTable* t = in.b.table;
    Script& s = in.s;
    const unsigned step = s.Pick(18);
    Trace("step %u on a table of %d records, state %d, row %d\n", step, in.engine->LiveCount(), t->State(),
          t->CurrentRow());
    switch (step) {
    case 0:
        t->First();
        break;
    case 1:
        t->Next();
        break;
    case 2:
        t->Prior();
        break;
    case 3:
        t->Last();
        break;
    case 4:
        t->MoveBy(static_cast<int8_t>(s.Byte()) / 8);
        break;
    case 5:
        t->Edit();
        Fill(t, s);
        Finish(in.b, t, s);
        break;
    case 6:
        t->Append();
        Fill(t, s);
        Finish(in.b, t, s);
        break;
    case 7:
        t->Insert();
        Fill(t, s);
        Finish(in.b, t, s);
        break;
    case 8:
        t->Delete();
        break;
    case 9:
        EditCell(in);
        Finish(in.b, t, s);
        break;
    case 10:
        t->MoveToRow(static_cast<int>(s.Pick(static_cast<unsigned>(t->RowCount() + 1))));
        break;
    case 11:
        QuizStep(in);
        break;
    case 12:
        Sql(in.b, s, *in.engine);
        break;
    case 13:
        if (s.Chance(2))
            t->Cancel();
        else
            t->CheckBrowseMode();
        break;
    case 14:
        // A failed write inside the grid goes to the grid's error handler (none here), not out of
        // the step.
        in.quiet = true;
        Keys(in);
        break;
    case 15:
        OtherProgram(in);
        break;
    case 16:
        EngineChange(in, retry);
        break;
    default:
        Reopen(in);
        break;
    }
}

// After a step that met a failing write: the error names the cause, the file is as before the post or
// delete that met it, the table in memory with it, the change still pending; then it goes through.
void CheckFailedWrite(const Input& in, const Fault& fault, const QString& error, bool databaseError,
                      const Retry& retry) {
    if (!in.quiet) {
        REQUIRE(databaseError);
        if (!error.contains(QString::fromLocal8Bit(std::strerror(fault.Cause()))))
            Broken("the error names the failed write's cause", __LINE__, error);
        if (error.contains(QStringLiteral("put back"))) Broken("the file was put back", __LINE__, error);
    }
    const db::DbfTable& engine = *in.engine;
    const int count = fault.count;
    REQUIRE(count >= 0);
    RequireSame(ReadFile(in.b.path), fault.before, "the file is as before the failed change");
    REQUIRE(engine.LiveCount() == count);
    CheckAgainstFresh(engine, fault.before, in.b);
    // The change that met the failing write, once more.
    REQUIRE(retry || fault.of);
    const Retry again = retry ? retry : fault.deleting ? RetryDelete(fault.of) : RetryPost(in.b, fault.of);
    int change = 0;
    MUST(change = again());
    REQUIRE(engine.LiveCount() == count + change);
    CheckAgainstFresh(engine, ReadFile(in.b.path), in.b);
}

void Run(Process& p, const uint8_t* data, size_t size) {
    Bench& b = p.TheBench();
    WriteFile(b.path, reinterpret_cast<const char*>(data), size);
    Input in(b, Script(data, size));
    g_fault = Fault();
    p.lastRefusal.clear();
    try {
        b.table->Open();
    } catch (const Exception& e) {
        REQUIRE(dynamic_cast<const EDatabaseError*>(&e) != nullptr);
        REQUIRE(!e.Message().isEmpty());
        p.lastRefusal = e.what();
        REQUIRE(!b.table->Active());
        REQUIRE(b.grid->Model()->rowCount() == 0 && b.grid->Model()->columnCount() == 0);
        ::unlink(b.path.c_str());
        return;
    }
    in.Take(db::DbfTable::Open(QString::fromStdString(b.path)));
    Expected([&] { b.quiz->Open(); });

    CheckFields(b.table);
    Walk(b.table);
    CheckGrid(b, kMaxRecords, true);
    if (b.quiz->Active()) Walk(b.quiz);
    CheckCounts(b, *in.engine);

    for (int i = 0; i < kMaxSteps && !in.s.Empty(); ++i) {
        if (in.s.Chance(3)) Arm(in.s);
        in.quiet = false;
        Retry retry;
        QString error;
        bool databaseError = false;
        try {
            Step(in, retry);
        } catch (const Exception& e) {
            error = e.Message();
            Trace("  %s: %s\n", e.ClassName(), error.toUtf8().constData());
            databaseError = dynamic_cast<const EDatabaseError*>(&e) != nullptr;
            REQUIRE(!error.isEmpty());
        }
        const Fault fault = g_fault;
        g_fault = Fault();
        if (fault.fired) CheckFailedWrite(in, fault, error, databaseError, retry);
        CheckCounts(b, *in.engine);
        CheckGrid(b, kMaxGridRows, false);
        // Against a fresh open when the file or the table in memory changed since the last look.
        const QByteArray now = ReadFile(b.path);
        if (now != in.checked || in.engine->Generation() != in.checkedGeneration ||
            in.engine.get() != in.checkedTable) {
            CheckAgainstFresh(*in.engine, now, b);
            in.checked = now;
            in.checkedGeneration = in.engine->Generation();
            in.checkedTable = in.engine.get();
        }
    }

    Walk(b.table);
    CheckGrid(b, kMaxGridRows, true);
    if (in.s.Chance(8)) Paint(b);
    const QByteArray last = ReadFile(b.path);
    CheckAgainstFresh(*in.engine, last, b);

    // Closing writes nothing and frees the table.
    const std::weak_ptr<db::DbfTable> watch = in.engine;
    in.Take(nullptr);
    b.table->Close();
    b.quiz->Close();
    b.numbering->Close();
    REQUIRE(watch.expired());
    REQUIRE(ReadFile(b.path) == last);
    QCoreApplication::sendPostedEvents();
    ::unlink(b.path.c_str());
}

} // namespace

std::string DbfFuzzLastRefusal() {
    return TheProcess().lastRefusal;
}

void DbfFuzzRelease() {
    TheProcess().Release();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Run(TheProcess(), data, size);
    return 0;
}
