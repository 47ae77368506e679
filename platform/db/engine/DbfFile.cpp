/*
 * Supplies the file hooks that shapelib calls for DBF input and output, backed by POSIX
 * descriptors. Each SAFile is an OpenFile holding a descriptor, shapelib's position and one cached
 * read window. Reads are served through ReadAt's window, while writes go straight to the file and
 * patch the window. Thread-local state carries shapelib's last message, an I/O failure flag that
 * shapelib's return values do not carry, and the path that ExactPath substitutes for the table
 * name. WriteAll writes through a replaceable WriteStep.
 */
#include "DbfFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace db {

namespace {

// The read window is 64 KiB and aligned to this size.
constexpr long long kBlock = 64 * 1024;

// What an SAFile points to. shapelib treats SAFile as opaque.
struct OpenFile {
    int fd = -1;
    long long pos = 0;
    std::vector<char> buffer; // bytes of the file from bufferStart
    long long bufferStart = 0;
};

DbfFile::WriteStep& Step() {
    // A function-local static, shared by all threads, unlike the thread_local state below.
    static DbfFile::WriteStep step;
    return step;
}

thread_local std::string g_message;
thread_local bool g_ioFailure = false;
thread_local std::string g_exactPath; // see DbfFile::ExactPath

// The file to open for a name shapelib asks for: the exact path in place of its table file.
const char* Target(const char* filename) {
    const size_t n = std::strlen(filename);
    // Only names ending in exactly ".dbf" or ".DBF" are redirected; side files keep their own
    // names.
    const bool table =
        n >= 4 && (std::strcmp(filename + n - 4, ".dbf") == 0 || std::strcmp(filename + n - 4, ".DBF") == 0);
    return table && !g_exactPath.empty() ? g_exactPath.c_str() : filename;
}

OpenFile* FileOf(SAFile f) {
    return reinterpret_cast<OpenFile*>(f);
}

long long PreadAll(int fd, char* p, long long size, long long offset) {
    long long done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, p + done, static_cast<size_t>(size - done), offset + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // End of file ends the loop, so the count can be below size; -1 means an error other than
        // EINTR.
        if (n == 0) break;
        done += n;
    }
    return done;
}

// Writes size bytes at offset through write (pwrite's contract), going on after short writes and
// EINTR. Returns the bytes written; when fewer than size, error is why (EIO for a write that made no
// progress and set no errno).
template <class Write>
long long WriteLoop(Write&& write, int fd, const char* p, long long size, long long offset, int& error) {
    error = 0;
    long long done = 0;
    while (done < size) {
        errno = 0;
        const long long n = write(fd, p + done, size - done, offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0, or fails without setting errno, is reported as EIO so the
            // caller always gets a cause.
            error = n < 0 && errno != 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    return done;
}

long long Pwrite(int fd, const void* data, long long size, long long offset) {
    return pwrite(fd, data, static_cast<size_t>(size), offset);
}

SAFile OpenWith(const char* filename, const char* access, bool exclusive) {
    // shapelib's modes: "rb", "rb+", "r+b", "wb", "wb+", "w+b" and "r" for its side files.
    const bool write = std::strchr(access, 'w') != nullptr;
    const bool update = std::strchr(access, '+') != nullptr;
    int flags = O_CLOEXEC;
    if (write)
        flags |= O_RDWR | O_CREAT | (exclusive ? O_EXCL : O_TRUNC);
    else
        flags |= update ? O_RDWR : O_RDONLY;
    // Permissions are 0666 less the process umask.
    const int fd = ::open(Target(filename), flags, 0666);
    if (fd < 0) return nullptr;
    auto* f = new OpenFile;
    f->fd = fd;
    return reinterpret_cast<SAFile>(f);
}

SAFile HookOpen(const char* filename, const char* access) {
    return OpenWith(filename, access, false);
}
SAFile HookCreate(const char* filename, const char* access) {
    return OpenWith(filename, access, true);
}

SAOffset HookRead(void* p, SAOffset size, SAOffset nmemb, SAFile file) {
    OpenFile* f = FileOf(file);
    // A zero size or count returns before the division below.
    if (size == 0 || nmemb == 0) return 0;
    const long long want = static_cast<long long>(size * nmemb);
    const long long got = DbfFile::ReadAt(file, f->pos, p, want);
    if (got < 0) {
        // The flag records a read error that shapelib would see only as a short read;
        // TakeIoFailure reports it.
        g_ioFailure = true;
        return 0;
    }
    f->pos += got;
    // The count is in whole elements while pos moves by every byte read: with size 32 and 40 bytes
    // read, it returns 1 and pos moves by 40.
    return static_cast<SAOffset>(got) / size;
}

SAOffset HookWrite(void* p, SAOffset size, SAOffset nmemb, SAFile file) {
    OpenFile* f = FileOf(file);
    const long long want = static_cast<long long>(size * nmemb);
    const char* src = static_cast<const char*>(p);
    int error = 0;
    // Writes use plain pwrite, not the WriteStep used by WriteAll.
    const long long done = WriteLoop(Pwrite, f->fd, src, want, f->pos, error);
    if (error) g_ioFailure = true;
    // Keep the read buffer true to the file.
    const long long bufEnd = f->bufferStart + static_cast<long long>(f->buffer.size());
    // With a window of [0, 65536), 100 bytes written at 65500 copy their first 36 bytes into it.
    const long long lo = std::max(f->pos, f->bufferStart), hi = std::min(f->pos + done, bufEnd);
    if (lo < hi) std::memcpy(f->buffer.data() + (lo - f->bufferStart), src + (lo - f->pos), hi - lo);
    // A write that starts inside or at the end of the window and runs past it drops a window cut
    // short by the old end of file, so the next read loads the new bytes.
    if (f->pos + done > bufEnd && f->pos <= bufEnd) f->buffer.clear(); // the file grew past a short window
    f->pos += done;
    // A zero size returns 0 to avoid dividing by zero.
    return size ? static_cast<SAOffset>(done) / size : 0;
}

SAOffset HookSeek(SAFile file, SAOffset offset, int whence) {
    OpenFile* f = FileOf(file);
    long long base = 0;
    if (whence == SEEK_CUR)
        base = f->pos;
    else if (whence == SEEK_END)
        base = DbfFile::Size(file);
    // This is -1 only when fstat failed for SEEK_END; the resulting position itself is not
    // range-checked.
    if (base < 0) return static_cast<SAOffset>(-1);
    f->pos = base + static_cast<long long>(offset);
    return 0;
}

SAOffset HookTell(SAFile file) {
    return static_cast<SAOffset>(FileOf(file)->pos);
}
int HookFlush(SAFile) {
    // Returns 0 because writes already went to the file through pwrite.
    return 0;
} // nothing is buffered for writing
int HookClose(SAFile file) {
    OpenFile* f = FileOf(file);
    const int rc = ::close(f->fd);
    delete f;
    return rc;
}
int HookRemove(const char*) {
    // Does nothing, so no file is deleted when shapelib asks.
    return 0;
}
void HookError(const char* message) {
    g_message = message ? message : "";
}
double HookAtof(const char* s) {
    return std::strtod(s, nullptr);
}

SAHooks BaseHooks() {
    SAHooks h{};
    h.FOpen = HookOpen;
    h.FRead = HookRead;
    h.FWrite = HookWrite;
    h.FSeek = HookSeek;
    h.FTell = HookTell;
    h.FFlush = HookFlush;
    h.FClose = HookClose;
    h.Remove = HookRemove;
    h.Error = HookError;
    h.Atof = HookAtof;
    return h;
}

} // namespace

SAHooks DbfFile::OpenHooks() {
    return BaseHooks();
}

SAHooks DbfFile::CreateHooks() {
    SAHooks h = BaseHooks();
    // Create hooks differ only in FOpen, which refuses an existing file.
    h.FOpen = HookCreate;
    return h;
}

DbfFile::ExactPath::ExactPath(const QByteArray& path) {
    // Thread-local, so only opens on this thread are redirected until the object is destroyed.
    g_exactPath = path.toStdString();
}

DbfFile::ExactPath::~ExactPath() {
    g_exactPath.clear();
}

QString DbfFile::TakeShapelibMessage() {
    QString m = QString::fromLocal8Bit(g_message.c_str());
    // Clearing on take means each message is reported once.
    g_message.clear();
    return m;
}

bool DbfFile::TakeIoFailure() {
    const bool failed = g_ioFailure;
    g_ioFailure = false;
    return failed;
}

long long DbfFile::ReadAt(SAFile file, long long offset, void* out, long long size) {
    OpenFile* f = FileOf(file);
    if (offset < 0 || size < 0) return -1;
    char* dst = static_cast<char*>(out);
    long long bufEnd = f->bufferStart + static_cast<long long>(f->buffer.size());
    // A request that lies wholly inside the window is copied from it with no system call.
    if (offset < f->bufferStart || offset + size > bufEnd) {
        // Requests of 64 KiB or more are read straight from the file and leave the window as it
        // was.
        if (size >= kBlock) return PreadAll(f->fd, dst, size, offset);
        // The aligned window around the request, widened when the request crosses its end.
        const long long start = offset / kBlock * kBlock;
        // Offset 70000 with size 100 loads [65536, 131072). Offset 131000 with size 1000 crosses
        // the end of that window, so it loads 66464 bytes from 65536.
        const long long length = std::max(kBlock, offset + size - start);
        f->buffer.resize(static_cast<size_t>(length));
        const long long got = PreadAll(f->fd, f->buffer.data(), length, start);
        if (got < 0) {
            f->buffer.clear();
            return -1;
        }
        // At end of file the window shrinks to the bytes actually read.
        f->buffer.resize(static_cast<size_t>(got));
        f->bufferStart = start;
        bufEnd = start + got;
    }
    // The result can be shorter than size, or 0 past end of file.
    const long long n = std::max(0LL, std::min(size, bufEnd - offset));
    if (n > 0) std::memcpy(dst, f->buffer.data() + (offset - f->bufferStart), static_cast<size_t>(n));
    return n;
}

long long DbfFile::ReadAtUnbuffered(SAFile file, long long offset, void* buffer, long long size) {
    // Always reads the file and never touches or uses the window.
    return PreadAll(FileOf(file)->fd, static_cast<char*>(buffer), size, offset);
}

int DbfFile::Descriptor(SAFile file) {
    return FileOf(file)->fd;
}

void DbfFile::DropBuffer(SAFile file) {
    FileOf(file)->buffer.clear();
}

void DbfFile::SetWriteStep(WriteStep step) {
    Step() = std::move(step);
}

int DbfFile::WriteAll(SAFile file, const void* data, long long size, long long offset, long long* written) {
    OpenFile* f = FileOf(file);
    const DbfFile::WriteStep& step = Step();
    auto write = [&step](int fd, const void* p, long long n, long long at) {
        // The installed step, when one is set, replaces pwrite for every chunk, including the
        // retries after a short write.
        return step ? step(fd, p, n, at) : Pwrite(fd, p, n, at);
    };
    int error = 0;
    const long long done = WriteLoop(write, f->fd, static_cast<const char*>(data), size, offset, error);
    // The written count is set even on failure, so callers know how far the file changed.
    if (written) *written = done;
    // Whatever reached the file, the buffer no longer tells it.
    f->buffer.clear();
    return error;
}

long long DbfFile::Size(SAFile file) {
    struct stat st;
    // Size returns -1 when fstat fails, and HookSeek passes this on.
    if (fstat(FileOf(file)->fd, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

} // namespace db
