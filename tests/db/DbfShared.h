// Fixtures for the tests of a table that other programs share: another program on the table (the
// dbf_peer helper, driven line by line), and the open of a file as a program that may only read it.
#pragma once

#include "DbfFile.h"
#include "DbfTable.h"
#include "QuestionBank.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <sys/fsuid.h>
#include <unistd.h>

namespace dbftest {

// Writes file anew (through the engine) with two questions: 1 "Pirmais?" and 2 "Otrais?".
inline QString TwoQuestions(const QString& file) {
    QFile::remove(file);
    db::DbfTable::Create(file, dbfkit::BankFields());
    auto t = db::DbfTable::Open(file);
    t->Append(dbfkit::Question(1.0, QStringLiteral("Pirmais?")));
    t->Append(dbfkit::Question(2.0, QStringLiteral("Otrais?")));
    return file;
}

// Puts pwrite back as the engine's write step however a test ends.
struct StepGuard {
    ~StepGuard() { db::DbfFile::SetWriteStep({}); }
};

// dbf_peer running on one table; ask() sends a command and waits for its answer line.
class Peer {
public:
    explicit Peer(const QString& table) {
        process_.start(QStringLiteral(VIDREL_DBF_PEER), {});
        process_.waitForStarted(30000);
        opened_ = ask(QStringLiteral("open ") + table);
    }
    ~Peer() {
        process_.write("quit\n");
        process_.closeWriteChannel();
        if (!process_.waitForFinished(30000)) process_.kill();
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // The answer to the open: "ok", or why not.
    const QString& opened() const { return opened_; }
    QString ask(const QString& command) {
        process_.write(command.toUtf8() + '\n');
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(60000)) return QStringLiteral("no answer");
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // Sends a command without waiting for its answer; answered() tells when it has come.
    void send(const QString& command) {
        process_.write(command.toUtf8() + '\n');
        process_.waitForBytesWritten(30000);
    }
    // Whether the answer to the command sent has come (it is then in answer), without waiting; an
    // ended peer answers "no answer".
    bool answered(QString& answer) {
        if (!process_.canReadLine()) process_.waitForReadyRead(0);
        if (process_.canReadLine()) {
            answer = QString::fromUtf8(process_.readLine()).trimmed();
            return true;
        }
        if (process_.state() != QProcess::NotRunning) return false;
        answer = QStringLiteral("no answer");
        return true;
    }
    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
    QString opened_;
};

// While it lives, this thread opens files as a user who may only read what it does not own: the
// file is made read-only and, for root (whom permissions do not stop), file access runs as another
// user. The file's folder must be open to others.
class ReadOnlyAccess {
public:
    explicit ReadOnlyAccess(const QString& file) {
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (geteuid() == 0) {
            setfsgid(65534);
            setfsuid(65534);
        }
    }
    ~ReadOnlyAccess() {
        if (geteuid() == 0) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    ReadOnlyAccess(const ReadOnlyAccess&) = delete;
    ReadOnlyAccess& operator=(const ReadOnlyAccess&) = delete;
};

} // namespace dbftest
