// TSession: the program's database session "Default", created with the library, which knows the
// connections (TDatabase) by their database names; tables and queries find their directory through it.
#pragma once

#include "Exceptions.h"

#include <QList>
#include <QString>

class TDatabase;

class TSession {
public:
    QString SessionName() const { return QStringLiteral("Default"); }
    // The connection of that name (ignoring case), or nullptr.
    TDatabase* FindDatabase(const QString& name) const;
    // The directory that a table or query naming this database reads: the connection's (connecting
    // it when it is not yet), else a database name that is itself a directory; an empty name means
    // the current directory. Raises EDatabaseError "Unknown database: name" otherwise.
    QString DirectoryOf(const QString& databaseName) const;

private:
    friend class TDatabase;
    QList<TDatabase*> databases_;
};

// The default session.
extern TSession* const Session;
