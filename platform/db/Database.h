// TDatabase: a named connection to a directory of local tables, registered with the default session
// under its DatabaseName for the tables and queries that name it.
//
// With the standard driver and no PATH parameter the directory is the current directory at the time
// of connecting. No login is asked.
#pragma once

#include "Component.h"
#include "Exceptions.h"

#include <QStringList>

class TDatabase : public TComponent {
public:
    explicit TDatabase(TComponent* owner, const QString& name = QString());
    ~TDatabase() override;

    // The name tables and queries use; it must be unique in the session.
    void setDatabaseName(const QString& name);
    QString DatabaseName() const { return databaseName_; }
    void setDriverName(const QString& driver);
    QString DriverName() const { return driverName_; }
    void setSessionName(const QString& session) { sessionName_ = session; }
    QString SessionName() const { return sessionName_; }
    // "NAME=value" lines; PATH names the directory.
    void setParams(const QStringList& params) { params_ = params; }
    QStringList Params() const { return params_; }
    void setLoginPrompt(bool prompt) { loginPrompt_ = prompt; }

    // Connecting checks the driver and fixes the directory; raises EDatabaseError when it cannot.
    void setConnected(bool connected);
    bool Connected() const { return connected_; }
    void Open() { setConnected(true); }
    void Close() { setConnected(false); }
    QString Directory() const { return directory_; }

private:
    QString databaseName_;
    QString driverName_;
    QString sessionName_ = QStringLiteral("Default");
    QStringList params_;
    QString directory_;
    bool connected_ = false;
    bool loginPrompt_ = false;
};
