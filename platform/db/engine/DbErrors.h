// Errors of the database engine that the data components answer in a way of their own.
#pragma once

#include "Exceptions.h"

// A post or a delete found the record in the file changed or deleted since it was read: another
// program changed it meanwhile. Nothing was written; the data set shows the record as it is now.
VIDREL_EXCEPTION(ERecordChanged, EDatabaseError)

// The error with the message users know for it.
inline ERecordChanged RecordChangedError() {
    return ERecordChanged(
        QStringLiteral("Couldn't perform the edit because another user changed the record."));
}
