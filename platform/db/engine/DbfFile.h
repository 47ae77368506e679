// DbfFile: the file I/O that shapelib does through SAHooks for this engine's tables.
//
// Reads go through one block buffer per open file (aligned 64 KiB windows), so walking a table record
// by record in either direction costs one system call per window, not per record. Writes go straight
// to the file descriptor (pwrite), with no user-space buffering: when shapelib's write returns, every
// other reader of the file (another cursor, process or program) sees the bytes. The buffer is updated
// by writes that overlap it, so it never serves stale data to this process.
//
// The engine writes its posts itself (WriteAll), through one write step that a test or the fuzz target
// can replace to make a chosen write fail or come up short.
//
// shapelib's messages (SAHooks.Error) are collected in LastShapelibMessage() instead of going to stderr;
// the engine puts them into the errors it raises.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <shapefil.h>

namespace db {

class DbfFile {
public:
    // Hooks for opening an existing table.
    static SAHooks OpenHooks();
    // Hooks for creating a table: shapelib's "create" mode refuses a file that already exists
    // (O_EXCL) instead of truncating it, and its removal of a side file does nothing.
    static SAHooks CreateHooks();

    // While one lives, shapelib's opens of a table file on this thread (the name it makes by putting
    // ".dbf", then ".DBF", in place of the table name's extension) open exactly path: "CITI.DBF" beside
    // "CITI.dbf", or "bank.xyz", would otherwise reach another file than the one named.
    class ExactPath {
    public:
        explicit ExactPath(const QByteArray& path);
        ~ExactPath();
        ExactPath(const ExactPath&) = delete;
        ExactPath& operator=(const ExactPath&) = delete;
    };

    // The last message shapelib reported on this thread, then cleared.
    static QString TakeShapelibMessage();
    // True when a read or write failed since the last call (then cleared); shapelib's void functions
    // (DBFUpdateHeader) report nothing else.
    static bool TakeIoFailure();

    // Direct access to the file behind a shapelib handle, for the engine's own bulk reads.
    // Reads up to size bytes at offset through the block buffer; returns the bytes read, -1 on error.
    static long long ReadAt(SAFile file, long long offset, void* buffer, long long size);
    // Reads without disturbing the block buffer (large sequential scans).
    static long long ReadAtUnbuffered(SAFile file, long long offset, void* buffer, long long size);
    static long long Size(SAFile file);
    // The file descriptor behind a shapelib handle.
    static int Descriptor(SAFile file);
    // Forgets the buffered bytes (the file was changed behind the buffer).
    static void DropBuffer(SAFile file);

    // The one way the bytes of a post reach a file. Its contract is pwrite(2)'s: the bytes written
    // (possibly fewer than asked), or -1 with errno set. The default is pwrite itself.
    using WriteStep = std::function<long long(int fd, const void* data, long long size, long long offset)>;
    // Replaces the write step for the whole process; an empty step puts pwrite back. Set it while no
    // post runs (tests, the fuzz target).
    static void SetWriteStep(WriteStep step);
    // Writes size bytes at offset through the write step, going on after short writes and EINTR.
    // Returns 0, or the errno of the failure (EIO for a write that made no progress without one).
    // written, when given, is set to the bytes that reached the file from offset on (size, or fewer
    // when it failed). Keeps the block buffer true to the file.
    static int WriteAll(SAFile file, const void* data, long long size, long long offset,
                        long long* written = nullptr);
};

} // namespace db
