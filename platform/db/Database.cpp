/*
 * Keeps each database in the session's list for its whole lifetime. Connecting checks the name,
 * its uniqueness and the driver, then resolves the directory. Disconnecting clears the directory.
 */
#include "Database.h"

#include "Session.h"

#include <QDir>

TDatabase::TDatabase(TComponent* owner, const QString& name) : TComponent(owner, name) {
    Session->databases_.append(this);
}

TDatabase::~TDatabase() {
    Session->databases_.removeAll(this);
}

void TDatabase::setDatabaseName(const QString& name) {
    // Name and driver are fixed while connected, because the uniqueness and driver checks were
    // made on the values held at connect time.
    if (connected_) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    databaseName_ = name;
}

void TDatabase::setDriverName(const QString& driver) {
    if (connected_) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    driverName_ = driver;
}

void TDatabase::setConnected(bool connected) {
    if (connected == connected_) return;
    if (!connected) {
        connected_ = false;
        directory_.clear();
        return;
    }
    if (databaseName_.isEmpty()) throw EDatabaseError(QStringLiteral("Missing DatabaseName property"));
    // Only other connected databases clash, compared ignoring case: "Main" and "MAIN" cannot both
    // be connected.
    for (TDatabase* other : Session->databases_)
        if (other != this && other->connected_ &&
            other->databaseName_.compare(databaseName_, Qt::CaseInsensitive) == 0)
            throw EDatabaseError(QStringLiteral("Duplicate database name '%1'").arg(databaseName_));
    if (driverName_.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("Unknown driver: %1").arg(driverName_));
    QString path;
    // The key is matched ignoring case and spaces, and the value is everything after the first
    // '='. When PATH appears more than once, the last line wins.
    for (const QString& p : params_)
        if (p.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("PATH"), Qt::CaseInsensitive) ==
            0)
            path = p.section(QLatin1Char('='), 1).trimmed();
    const QDir dir(path.isEmpty() ? QDir::currentPath() : path);
    if (!dir.exists()) throw EDatabaseError(QStringLiteral("Directory %1 does not exist").arg(path));
    directory_ = dir.absolutePath();
    // Set only after every check, so a failure leaves the database disconnected with no directory.
    connected_ = true;
}
