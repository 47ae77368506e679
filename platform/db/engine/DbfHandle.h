// DbfHandle: one open shapelib table handle, closed with the object, and the one place where the
// engine reads or sets the fields of shapelib's DBFInfo.
//
// shapelib's calls read and write records; the engine needs more of an open table than they give:
// the file behind the handle (for its own reads, writes and locks), the layout shapelib computed from
// the header (to hold it against the engine's own reading of the header), the record count after
// appends that shapelib did not make itself, and forgetting the record shapelib keeps loaded once the
// file has changed under it. Only DBFInfo holds these. It is shapelib's own structure, no stable
// interface: the build accepts only the shapelib series this was written for (see CMakeLists.txt).
#pragma once

#include <shapefil.h>

namespace db {

struct DbfHeader;

class DbfHandle {
public:
    DbfHandle() = default;
    ~DbfHandle();
    DbfHandle(DbfHandle&& other) noexcept;
    DbfHandle& operator=(DbfHandle&& other) noexcept;
    DbfHandle(const DbfHandle&) = delete;
    DbfHandle& operator=(const DbfHandle&) = delete;

    // Takes over h (may be null), closing the handle held before.
    void reset(DBFHandle h = nullptr);
    DBFHandle get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    // Closes the handle now: shapelib writes what it still holds (a new table's header).
    void Close() { reset(); }

    // The file behind the handle.
    SAFile File() const;
    // Whether shapelib laid the table out as header describes it: the number of fields, each field's
    // width, decimals and offset, the header's and the records' lengths. Not the record count, which
    // another program's append may have moved between the two reads of the header.
    bool LaidOutAs(const DbfHeader& header) const;
    // Tells shapelib that the table has count records (after appends written past it).
    void SetRecordCount(int count);
    // Makes shapelib read the next record it is asked for from the file, not from its buffer.
    void ForgetLoadedRecord();

private:
    DBFHandle h_ = nullptr;
};

} // namespace db
