// Local SQL over the dBASE tables of a directory, run by SQLite through a virtual table module over
// the open DbfTables. A table is named by its file name in that directory, extension included and in
// its exact letter case, as a table component names it: jautajumi.dbf, "jautajumi".dbf or, quoted
// whole, "jautajumi.dbf".
#pragma once

#include "Exceptions.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

struct SqlResult {
    QStringList columns;             // result column names
    QVector<QVector<QVariant>> rows; // one entry per row, a null QVariant for SQL NULL
};

// Runs one statement against the tables of directory; it may only read them. Raises EDatabaseError
// with SQLite's message when the statement cannot be prepared or run or does anything but read, or
// when a table it names cannot be opened, is named by a path rather than a file name, or has a name
// that differs from another one of the statement only in case.
SqlResult RunQuery(const QString& directory, const QString& statement);

} // namespace db
