/*
 * Holds the one default session and resolves database names to directories.
 */
#include "Session.h"

#include "Database.h"

#include <QDir>

namespace {
TSession defaultSession;
}

TSession* const Session = &defaultSession;

TDatabase* TSession::FindDatabase(const QString& name) const {
    for (TDatabase* d : databases_)
        if (d->DatabaseName().compare(name, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

QString TSession::DirectoryOf(const QString& databaseName) const {
    if (databaseName.isEmpty()) return QDir::currentPath();
    if (TDatabase* d = FindDatabase(databaseName)) {
        // Finding a connection also connects it, even through this const method.
        d->setConnected(true);
        return d->Directory();
    }
    // A relative name is resolved against the current directory.
    if (QDir(databaseName).exists()) return QDir(databaseName).absolutePath();
    throw EDatabaseError(QStringLiteral("Unknown database: %1").arg(databaseName));
}
