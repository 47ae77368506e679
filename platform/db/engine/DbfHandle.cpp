/*
 * Owns one shapelib table handle and closes it when the object dies or is moved onto. These
 * methods are the engine's only reads and writes of shapelib's DBFInfo fields: comparing its
 * computed layout with a parsed DbfHeader, setting its record count, and dropping its loaded
 * record.
 */
#include "DbfHandle.h"

#include "DbfHeader.h"

#include <utility>

namespace db {

DbfHandle::~DbfHandle() {
    reset();
}

DbfHandle::DbfHandle(DbfHandle&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}

DbfHandle& DbfHandle::operator=(DbfHandle&& other) noexcept {
    // A self-move is skipped, because exchanging first would null h_ and lose the handle.
    if (this != &other) reset(std::exchange(other.h_, nullptr));
    return *this;
}

void DbfHandle::reset(DBFHandle h) {
    if (h_) DBFClose(h_);
    h_ = h;
}

SAFile DbfHandle::File() const {
    return h_->fp;
}

bool DbfHandle::LaidOutAs(const DbfHeader& header) const {
    if (DBFGetFieldCount(h_) != header.fields.size() || h_->nRecordLength != header.recordLength ||
        h_->nHeaderLength != header.headerLength)
        return false;
    for (int i = 0; i < header.fields.size(); ++i) {
        int width = 0, decimals = 0;
        DBFGetFieldInfo(h_, i, nullptr, &width, &decimals);
        if (width != header.fields[i].width || decimals != header.fields[i].decimals ||
            h_->panFieldOffset[i] != header.offsets[i])
            return false;
    }
    return true;
}

void DbfHandle::SetRecordCount(int count) {
    h_->nRecords = count;
}

void DbfHandle::ForgetLoadedRecord() {
    // With no current record, shapelib rereads the next record it is asked for from the file.
    h_->nCurrentRecord = -1;
}

} // namespace db
