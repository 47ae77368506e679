#include "DbfTable.h"

#include "DbfCodePage.h"
#include "DbfFile.h"
#include "DbfHandle.h"
#include "DbfHeader.h"
#include "DbfValue.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <shapefil.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace db {

namespace {

// The scan of the deletion flags: bytes read per step (small enough to stay in the cache).
constexpr long long kScanBytes = 256 << 10;

// A file's identity: device and inode, so that every spelling of its path (relative, through a
// symbolic link, a hard link) finds the same open table, at the cost of one stat().
using FileId = QPair<quint64, quint64>;

// The open tables of the process; an entry outlives its table only until the next open of that file
// or the table's destruction.
QHash<FileId, std::weak_ptr<DbfTable>>& Registry() {
    static QHash<FileId, std::weak_ptr<DbfTable>> tables;
    return tables;
}

QString WithShapelibMessage(const QString& text) {
    const QString m = DbfFile::TakeShapelibMessage();
    return m.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, m);
}

// Closes a file descriptor on every way out.
struct FdGuard {
    int fd = -1;
    ~FdGuard() {
        if (fd >= 0) ::close(fd);
    }
};

void SetToday(DBFHandle h) {
    const QDate today = QDate::currentDate();
    DBFSetLastModifiedDate(h, today.year() - 1900, today.month(), today.day());
}

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// How long a post waits for another program's post to end before it gives up. Posts hold the lock
// only while they write, so a wait this long means that program hangs.
constexpr auto kLockWait = std::chrono::seconds(10);

// The write lock of a post: a POSIX lock on the whole file, held for the life of the object. error
// is 0 when it is held, or why not (ETIMEDOUT: another program kept it past kLockWait). A file system
// without POSIX locks has nothing to serialise with: the post then goes on without one.
class PostLock {
public:
    explicit PostLock(int fd) : fd_(fd) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const auto until = std::chrono::steady_clock::now() + kLockWait;
        while (fcntl(fd_, F_SETLK, &lock) != 0) {
            if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
            if (errno != EACCES && errno != EAGAIN && errno != EINTR) {
                error = errno;
                return;
            }
            if (std::chrono::steady_clock::now() > until) {
                error = ETIMEDOUT;
                return;
            }
            const timespec pause{0, 2 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        held_ = true;
    }
    ~PostLock() {
        if (!held_) return;
        struct flock lock {};
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        fcntl(fd_, F_SETLK, &lock);
    }
    PostLock(const PostLock&) = delete;
    PostLock& operator=(const PostLock&) = delete;
    int error = 0;

private:
    int fd_;
    bool held_ = false;
};

// What fstat says of the open file: when it changes and this process did not write, another did.
struct Stamp {
    long long size = -1;
    timespec mtime{}, ctime{};
    static Stamp Of(const struct stat& st) {
        return {static_cast<long long>(st.st_size), st.st_mtim, st.st_ctim};
    }
    bool operator==(const Stamp& o) const {
        return size == o.size && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

} // namespace

struct DbfTable::Impl {
    QString path;
    FileId id;
    DbfHandle h;
    bool writable = false;
    DbfHeader header;
    const DbfCodePage* codePage = nullptr;
    std::vector<int> deleted; // physical numbers of the deleted records, ascending
    quint64 generation = 0;
    QByteArray headerBytes; // the header as opened: its layout must stay so
    Stamp stamp;            // the file as this process last saw or left it
    // What the path named at the last catch-up: the file held open, another file (or one that cannot
    // be looked up), or nothing.
    enum class Named { Same, Other, None } named = Named::Same;
    // At the last catch-up: the records the header counted and those the file's size holds.
    long long counted = 0, held = 0;

    // The physical numbers of the deleted records among the first count, ascending.
    std::vector<int> ScanDeletionFlags(SAFile fp, long long count) const;

    enum class Change { Append, Update, Delete };
    int Post(Change change, int record, const QVector<QVariant>* values, const QByteArray* base);
    void Write(long long offset, const QByteArray& bytes, bool append);
    bool CatchUp();
    [[noreturn]] void Conflict(int record, bool deletedOnDisk);
    int Fd() const { return DbfFile::Descriptor(h.File()); }

    // After the file changed: shapelib's record and the block buffer no longer tell it.
    void DropCaches() {
        DbfFile::DropBuffer(h.File());
        h.ForgetLoadedRecord();
    }
    void TakeStamp() {
        struct stat st;
        if (fstat(Fd(), &st) == 0) stamp = Stamp::Of(st);
    }

    [[noreturn]] void Fail(const QString& text) const {
        throw EDatabaseError(QStringLiteral("Table %1: %2").arg(path, text));
    }

    int Count() const { return DBFGetRecordCount(h.get()); }
    int Live() const { return Count() - static_cast<int>(deleted.size()); }

    int Physical(int live) const {
        if (live < 0 || live >= Live()) Fail(QStringLiteral("record %1 does not exist").arg(live + 1));
        // The first deleted record with more live records before it than live; every deleted record
        // before that one shifts the physical number by one.
        int lo = 0, hi = static_cast<int>(deleted.size());
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (deleted[mid] - mid > live)
                hi = mid;
            else
                lo = mid + 1;
        }
        return live + lo;
    }

    // The raw record (deletion flag first), valid until the next shapelib call.
    const char* Raw(int record) const {
        const char* r = DBFReadTuple(h.get(), record);
        if (!r) Fail(WithShapelibMessage(QStringLiteral("record %1 cannot be read").arg(record + 1)));
        return r;
    }

    // The value of one field of a raw record (see DecodeValue).
    QVariant Parse(const char* raw, int field) const {
        return DecodeValue(header.fields[field], raw + header.offsets[field], *codePage);
    }

    // The record bytes for these values, or EDatabaseError naming the first value that does not fit.
    // With base (the stored bytes of that record), a field whose value is unchanged keeps its bytes.
    QByteArray Format(const QVector<QVariant>& values, const char* base = nullptr) const {
        const QVector<DbfField>& fields = header.fields;
        if (values.size() != fields.size())
            Fail(QStringLiteral("%1 values given for %2 fields").arg(values.size()).arg(fields.size()));
        QByteArray rec(header.recordLength, ' ');
        for (int i = 0; i < fields.size(); ++i) {
            const DbfField& f = fields[i];
            char* out = rec.data() + header.offsets[i];
            if (base && IsStoredValue(f, base + header.offsets[i], values[i], *codePage)) {
                std::memcpy(out, base + header.offsets[i], f.width);
                continue;
            }
            const QString problem = EncodeValue(f, values[i], *codePage, out);
            if (!problem.isEmpty()) Fail(problem);
        }
        return rec;
    }
};

// Reads the header again and follows what other programs did: their appends, and when the file was
// written behind this process's back, their deletes too (the deletion flags are read again). The
// table's layout must be as it was opened. Returns whether anything changed.
bool DbfTable::Impl::CatchUp() {
    struct stat st;
    if (fstat(Fd(), &st) != 0) Fail(QStringLiteral("the file cannot be read: %1").arg(ErrorText(errno)));
    struct stat atPath;
    if (::stat(QFile::encodeName(path).constData(), &atPath) != 0)
        named = errno == ENOENT || errno == ENOTDIR ? Named::None : Named::Other;
    else
        named = atPath.st_dev == st.st_dev && atPath.st_ino == st.st_ino ? Named::Same : Named::Other;
    QByteArray head(header.headerLength, '\0');
    if (DbfFile::ReadAtUnbuffered(h.File(), 0, head.data(), head.size()) != head.size())
        Fail(QStringLiteral("the header cannot be read"));
    const int kLayout = DbfHeader::kOffHeaderLength, kLayoutEnd = DbfHeader::kOffRecordLength + 2;
    if (head.mid(kLayout, kLayoutEnd - kLayout) != headerBytes.mid(kLayout, kLayoutEnd - kLayout) ||
        head.mid(DbfHeader::kFileHeaderSize) != headerBytes.mid(DbfHeader::kFileHeaderSize) ||
        head[DbfHeader::kOffLanguageDriver] != headerBytes[DbfHeader::kOffLanguageDriver])
        Fail(QStringLiteral("another program changed the table's columns; open it again"));
    // Records the header counts and the file holds. A reader may find the count ahead of the records
    // while another program appends (a writer puts the record before the count), so it goes by the
    // smaller; a post, under the lock, finds no writer halfway, and refuses such a file (see Post).
    counted = qFromLittleEndian<quint32>(head.constData() + DbfHeader::kOffRecordCount);
    held = std::max(0LL, (static_cast<long long>(st.st_size) - header.headerLength) / header.recordLength);
    const long long count =
        std::min({counted, held, static_cast<long long>(std::numeric_limits<int>::max())});
    const Stamp now = Stamp::Of(st);
    if (count == Count() && now == stamp) return false;
    deleted = ScanDeletionFlags(h.File(), count);
    h.SetRecordCount(static_cast<int>(count));
    stamp = now;
    DropCaches();
    ++generation;
    return true;
}

// The record changed or went on disk since its image was read: what this process knows of it is
// brought up to date, and the change refused.
void DbfTable::Impl::Conflict(int record, bool deletedOnDisk) {
    const auto at = std::lower_bound(deleted.begin(), deleted.end(), record);
    if (deletedOnDisk && (at == deleted.end() || *at != record)) deleted.insert(at, record);
    DropCaches();
    ++generation;
    throw RecordChangedError();
}

// Writes bytes at offset, then the header's date (and for an append the record count one up). When
// a write fails, the bytes of it that reached the file are put back and what was added cut off, and
// the error names the cause; the file is then as it was. A write that failed before it wrote anything
// leaves nothing to put back.
void DbfTable::Impl::Write(long long offset, const QByteArray& bytes, bool append) {
    const long long oldSize = DbfFile::Size(h.File());
    char oldHead[DbfHeader::kOffHeaderLength] = {};
    QByteArray oldBytes(
        static_cast<int>(std::clamp(oldSize - offset, 0LL, static_cast<long long>(bytes.size()))), '\0');
    if (oldSize < 0 ||
        DbfFile::ReadAtUnbuffered(h.File(), 0, oldHead, sizeof oldHead) !=
            static_cast<long long>(sizeof oldHead) ||
        DbfFile::ReadAtUnbuffered(h.File(), offset, oldBytes.data(), oldBytes.size()) != oldBytes.size())
        Fail(QStringLiteral("the file cannot be read"));
    // Date of last change and record count: bytes 1 to 7.
    char head[DbfHeader::kOffHeaderLength];
    std::memcpy(head, oldHead, sizeof head);
    const QDate today = QDate::currentDate();
    head[DbfHeader::kOffDate] = static_cast<char>(std::clamp(today.year() - 1900, 0, 255));
    head[DbfHeader::kOffDate + 1] = static_cast<char>(today.month());
    head[DbfHeader::kOffDate + 2] = static_cast<char>(today.day());
    const long long count = Count() + (append ? 1 : 0);
    qToLittleEndian(static_cast<quint32>(count), head + DbfHeader::kOffRecordCount);
    const long long headFrom = DbfHeader::kOffDate, headSize = DbfHeader::kOffHeaderLength - headFrom;

    long long written = 0, headWritten = 0;
    int error = DbfFile::WriteAll(h.File(), bytes.constData(), bytes.size(), offset, &written);
    if (!error) error = DbfFile::WriteAll(h.File(), head + headFrom, headSize, headFrom, &headWritten);
    if (!error) {
        DropCaches();
        TakeStamp();
        return;
    }
    // The header first: while it may count the new record, the record must stay in the file. Only
    // once the header is as before are the overwritten bytes put back and the added ones cut off;
    // otherwise the appended record is left in place, so that the file still opens.
    int undo = 0;
    bool headAsBefore = true;
    if (headWritten > 0) {
        undo = DbfFile::WriteAll(h.File(), oldHead + headFrom, headWritten, headFrom);
        char now[sizeof oldHead];
        headAsBefore = !undo || (DbfFile::ReadAtUnbuffered(h.File(), 0, now, sizeof now) ==
                                     static_cast<long long>(sizeof now) &&
                                 std::memcmp(now, oldHead, sizeof now) == 0);
    }
    if (headAsBefore || !append) {
        // Of the bytes that reached the file, those inside its old size are put back; the rest is cut.
        const long long overwritten = std::min(written, static_cast<long long>(oldBytes.size()));
        if (overwritten > 0) {
            const int e = DbfFile::WriteAll(h.File(), oldBytes.constData(), overwritten, offset);
            if (!undo) undo = e;
        }
        if (DbfFile::Size(h.File()) > oldSize && ftruncate(Fd(), oldSize) != 0 && !undo) undo = errno;
    }
    DropCaches();
    // When the file could not be put back, this process no longer knows what it holds: the next
    // catch-up reads the header and the deletion flags again.
    if (undo)
        stamp = Stamp();
    else
        TakeStamp();
    QString text = QStringLiteral("the change could not be written: %1").arg(ErrorText(error));
    if (undo) text += QStringLiteral("; the file could not be put back as it was: %1").arg(ErrorText(undo));
    Fail(text);
}

// One change of the file, under the post lock: the record of an update or delete is checked against
// base (when given) and must still be live; the new record of an append goes after the last one the
// file holds. Returns the physical number of the record changed.
int DbfTable::Impl::Post(Change change, int record, const QVector<QVariant>* values, const QByteArray* base) {
    if (!writable) Fail(QStringLiteral("the file is read-only"));
    PostLock lock(Fd());
    if (lock.error == ETIMEDOUT)
        Fail(QStringLiteral("another program keeps the table locked; the change was not written"));
    if (lock.error) Fail(QStringLiteral("the table cannot be locked: %1").arg(ErrorText(lock.error)));
    CatchUp();
    if (named == Named::None)
        Fail(QStringLiteral("another program removed the file since it was opened here; the change was not "
                            "written"));
    if (named == Named::Other)
        Fail(QStringLiteral("another program replaced the file since it was opened here; the change was not "
                            "written"));
    // Under the lock no writer is halfway: a header counting more records than the file holds tells of
    // a damaged file (cut short, or its count overwritten), which a post would hide by counting anew.
    if (counted > held)
        throw EDatabaseError(QStringLiteral("Table %1 is damaged: %2; the change was not written.")
                                 .arg(path, DbfHeader::Truncated(counted)));
    const long long recordLength = header.recordLength;
    QByteArray bytes;
    if (change == Change::Append) {
        if (Count() == std::numeric_limits<int>::max()) Fail(QStringLiteral("the table is full"));
        record = Count();
        bytes = Format(*values);
        bytes += DbfHeader::kEndOfFile;
    } else {
        QByteArray now(static_cast<int>(recordLength), '\0');
        if (record < 0 || record >= Count() ||
            DbfFile::ReadAtUnbuffered(h.File(), header.headerLength + record * recordLength, now.data(),
                                      recordLength) != recordLength)
            Conflict(record, false);
        if (now[0] == DbfHeader::kDeleted || (base && now != *base))
            Conflict(record, now[0] == DbfHeader::kDeleted);
        bytes =
            change == Change::Update ? Format(*values, now.constData()) : QByteArray(1, DbfHeader::kDeleted);
    }
    Write(header.headerLength + record * recordLength, bytes, change == Change::Append);
    if (change == Change::Append) h.SetRecordCount(record + 1);
    if (change == Change::Delete)
        deleted.insert(std::lower_bound(deleted.begin(), deleted.end(), record), record);
    ++generation;
    return record;
}

// The deletion flags of the first count records, read at open and when another program wrote the
// file: one sequential pass in large reads that bypass the record buffer. Fails on a read error or a
// record whose first byte is neither flag.
std::vector<int> DbfTable::Impl::ScanDeletionFlags(SAFile fp, long long count) const {
    const long long recLen = header.recordLength;
    const long long perStep = std::max(1LL, std::min(kScanBytes / recLen, count));
    std::vector<char> buf(static_cast<size_t>(perStep * recLen));
    std::vector<int> found;
    for (long long first = 0; first < count; first += perStep) {
        const long long n = std::min(perStep, count - first);
        // The flag of the last record in this step is enough; its record need not be read whole.
        const long long want = (n - 1) * recLen + 1;
        if (DbfFile::ReadAtUnbuffered(fp, header.headerLength + first * recLen, buf.data(), want) != want)
            Fail(QStringLiteral("the records cannot be read"));
        for (long long i = 0; i < n; ++i) {
            const char flag = buf[static_cast<size_t>(i * recLen)];
            if (flag == DbfHeader::kDeleted)
                found.push_back(static_cast<int>(first + i));
            else if (flag != DbfHeader::kLive)
                Fail(QStringLiteral("record %1 is damaged (no deletion flag)").arg(first + i + 1));
        }
    }
    return found;
}

DbfTable::DbfTable(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

DbfTable::~DbfTable() {
    auto& reg = Registry();
    auto it = reg.find(d->id);
    if (it != reg.end() && it->expired()) reg.erase(it);
}

std::shared_ptr<DbfTable> DbfTable::Open(const QString& path) {
    if (path.isEmpty()) throw EDatabaseError(QStringLiteral("No table name given."));
    // A write past the process's file-size limit is to fail with EFBIG, which a post undoes and
    // reports, instead of ending the program halfway through it (SIGXFSZ's default).
    static const bool limitIsAnError = [] {
        struct sigaction now {};
        if (sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
            std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)limitIsAnError;
    const QFileInfo info(path);
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw EDatabaseError(QStringLiteral("Table %1 does not exist.").arg(info.absoluteFilePath()));
        throw EDatabaseError(QStringLiteral("Table %1 cannot be opened: %2")
                                 .arg(info.absoluteFilePath(), QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (!S_ISREG(st.st_mode))
        throw EDatabaseError(QStringLiteral("Table %1 is not a file.").arg(info.absoluteFilePath()));
    auto& reg = Registry();
    if (auto it = reg.find(FileId(st.st_dev, st.st_ino)); it != reg.end()) {
        if (auto open = it->lock()) return open;
        reg.erase(it);
    }
    const QString canonical = info.canonicalFilePath();

    auto impl = std::make_unique<Impl>();
    impl->path = canonical;
    const QByteArray native = QFile::encodeName(canonical);

    // Check the header before shapelib reads it.
    {
        FdGuard fd;
        fd.fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd.fd < 0)
            throw EDatabaseError(QStringLiteral("Table %1 cannot be opened: %2")
                                     .arg(canonical, QString::fromLocal8Bit(std::strerror(errno))));
        struct stat opened;
        if (fstat(fd.fd, &opened) != 0 || !S_ISREG(opened.st_mode))
            throw EDatabaseError(QStringLiteral("Table %1 cannot be read.").arg(canonical));
        impl->id = FileId(opened.st_dev, opened.st_ino);
        // The file as it was before anything of it was read: a change of another program after this
        // point moves the stamp, so that the first catch-up reads the deletion flags again.
        impl->stamp = Stamp::Of(opened);
        // The header first, then the size: a writer puts the record before the count, so a header
        // read first never counts records that the size taken after it lacks. The header is at most
        // 65535 bytes long.
        QByteArray head(65536, '\0');
        const ssize_t got = pread(fd.fd, head.data(), head.size(), 0);
        struct stat now;
        if (got < 0 || fstat(fd.fd, &now) != 0)
            throw EDatabaseError(QStringLiteral("Table %1 cannot be read.").arg(canonical));
        head.truncate(static_cast<int>(got));
        impl->header = DbfHeader::Parse(head, static_cast<long long>(now.st_size), canonical);
        impl->headerBytes = head.left(impl->header.headerLength);
    }
    impl->codePage = &DbfCodePage::ForLanguageDriver(impl->header.languageDriver);

    SAHooks hooks = DbfFile::OpenHooks();
    DbfHandle handle;
    const DbfFile::ExactPath exact(native);
    handle.reset(DBFOpenLL(native.constData(), "rb+", &hooks));
    impl->writable = bool(handle);
    if (!handle) handle.reset(DBFOpenLL(native.constData(), "rb", &hooks));
    if (!handle) impl->Fail(WithShapelibMessage(QStringLiteral("the file cannot be opened")));

    // shapelib must see the table laid out exactly as it was checked. It read the header again, so
    // its record count may include appends made since; it holds the count checked against the size
    // (the first catch-up finds the others).
    if (!handle.LaidOutAs(impl->header))
        impl->Fail(QStringLiteral("the header is not laid out as a dBASE III header"));
    handle.SetRecordCount(static_cast<int>(impl->header.recordCount));
    DbfFile::TakeShapelibMessage();

    impl->deleted = impl->ScanDeletionFlags(handle.File(), impl->header.recordCount);

    impl->h = std::move(handle);
    std::shared_ptr<DbfTable> table(new DbfTable(std::move(impl)));
    reg.insert(table->d->id, table);
    return table;
}

void DbfTable::Create(const QString& path, const QVector<DbfField>& fields) {
    const QFileInfo info(path);
    const QString where = info.absoluteFilePath();
    auto fail = [&](const QString& why) {
        throw EDatabaseError(QStringLiteral("Table %1 cannot be created: %2.").arg(where, why));
    };
    if (fields.isEmpty()) fail(QStringLiteral("it has no fields"));
    if (fields.size() > DbfHeader::kMaxFields) fail(QStringLiteral("it has more than 255 fields"));
    QStringList names;
    int recordLength = 1;
    for (const DbfField& f : fields) {
        const QString name = f.name.toUpper();
        bool nameOk =
            !name.isEmpty() && name.size() <= DbfHeader::kMaxNameLength && name[0] >= 'A' && name[0] <= 'Z';
        for (QChar c : name)
            nameOk = nameOk && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
        if (!nameOk)
            fail(QStringLiteral("'%1' is not a field name (a letter, then letters, digits or _; at most 10)")
                     .arg(f.name));
        if (names.contains(name)) fail(QStringLiteral("field %1 appears twice").arg(name));
        names.append(name);
        const QString problem = DbfHeader::CheckField(f);
        if (!problem.isEmpty()) fail(QStringLiteral("field %1: %2").arg(name, problem));
        recordLength += f.width;
    }
    if (recordLength > 0xFFFF) fail(QStringLiteral("its records would be longer than 65535 bytes"));
    if (info.exists()) fail(QStringLiteral("the file exists"));

    const QByteArray native = QFile::encodeName(where);
    SAHooks hooks = DbfFile::CreateHooks();
    DbfHandle handle;
    char codePage[] = "LDID/204"; // DbfCodePage::kBalticLanguageDriver
    const DbfFile::ExactPath exact(native);
    handle.reset(DBFCreateLL(native.constData(), codePage, &hooks));
    if (!handle) fail(WithShapelibMessage(QString::fromLocal8Bit(std::strerror(errno))));
    bool ok = true;
    for (int i = 0; ok && i < fields.size(); ++i)
        ok = DBFAddNativeFieldType(handle.get(), names[i].toLatin1().constData(), fields[i].type,
                                   fields[i].width, fields[i].decimals) >= 0;
    if (ok) {
        SetToday(handle.get());
        handle.Close();
        ok = !DbfFile::TakeIoFailure();
    }
    if (!ok) {
        const QString message = DbfFile::TakeShapelibMessage();
        handle.Close();
        ::unlink(native.constData());
        fail(message.isEmpty() ? QStringLiteral("the file could not be written") : message);
    }
}

QString DbfTable::Path() const {
    return d->path;
}
const QVector<DbfField>& DbfTable::Fields() const {
    return d->header.fields;
}

int DbfTable::FieldIndex(const QString& name) const {
    const auto& fields = d->header.fields;
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int DbfTable::LiveCount() const {
    return d->Live();
}
int DbfTable::RecordAt(int liveIndex) const {
    return d->Physical(liveIndex);
}

QVariant DbfTable::Value(int liveIndex, int field) const {
    if (field < 0 || field >= d->header.fields.size())
        d->Fail(QStringLiteral("field %1 does not exist").arg(field + 1));
    return d->Parse(d->Raw(d->Physical(liveIndex)), field);
}

QVector<QVariant> DbfTable::Record(int liveIndex) const {
    const char* raw = d->Raw(d->Physical(liveIndex));
    QVector<QVariant> values;
    values.reserve(d->header.fields.size());
    for (int i = 0; i < d->header.fields.size(); ++i)
        values.append(d->Parse(raw, i));
    return values;
}

QVector<QVariant> DbfTable::ReadImage(int liveIndex, DbfImage& image) const {
    const int record = d->Physical(liveIndex);
    const long long length = d->header.recordLength;
    QByteArray bytes(static_cast<int>(length), '\0');
    if (DbfFile::ReadAtUnbuffered(d->h.File(), d->header.headerLength + record * length, bytes.data(),
                                  length) != length)
        d->Fail(QStringLiteral("record %1 cannot be read").arg(record + 1));
    QVector<QVariant> values;
    values.reserve(d->header.fields.size());
    for (int i = 0; i < d->header.fields.size(); ++i)
        values.append(d->Parse(bytes.constData(), i));
    image = {record, bytes};
    return values;
}

bool DbfTable::Writable() const {
    return d->writable;
}

bool DbfTable::Refresh() {
    return d->CatchUp();
}

int DbfTable::Append(const QVector<QVariant>& values) {
    d->Post(Impl::Change::Append, -1, &values, nullptr);
    return d->Live() - 1;
}

void DbfTable::Update(int liveIndex, const QVector<QVariant>& values) {
    d->Post(Impl::Change::Update, d->Physical(liveIndex), &values, nullptr);
}

void DbfTable::Update(const DbfImage& base, const QVector<QVariant>& values) {
    d->Post(Impl::Change::Update, base.record, &values, &base.bytes);
}

void DbfTable::Delete(int liveIndex) {
    d->Post(Impl::Change::Delete, d->Physical(liveIndex), nullptr, nullptr);
}

void DbfTable::Delete(const DbfImage& base) {
    d->Post(Impl::Change::Delete, base.record, nullptr, &base.bytes);
}

quint64 DbfTable::Generation() const {
    return d->generation;
}

} // namespace db
