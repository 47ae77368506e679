// dbf_peer: another program on a dBASE table, for the tests of sharing and of write failures. It
// reads commands from stdin, one a line, and answers each with one line on stdout:
//   open PATH              opens the table                              -> ok
//   count                  live records as this process knows them      -> ok N
//   refresh                catches up with the file                     -> ok changed | ok same
//   read I                 the live record I, its values joined by |    -> ok V|V|...
//   append V|V|...         a new record (an empty value is a blank)     -> ok INDEX
//   appendfor MS V|V|...   that record again and again for MS milliseconds -> ok COUNT appended
//   update I V|V|...       rewrites record I, as read just before       -> ok
//   delete I               deletes record I, as read just before        -> ok
//   probe                  whether some process holds a lock on the file -> ok locked PID | ok free
//   fsize N                file-size limit N bytes (-1: none), SIGXFSZ ignored -> ok
//   quit
// A refused command answers "changed MESSAGE" (ERecordChanged) or "error MESSAGE".
#include "DbfTable.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QVector<QVariant> Values(const QString& text) {
    QVector<QVariant> values;
    for (const QString& v : text.split(QLatin1Char('|')))
        values.append(v.isEmpty() ? QVariant() : QVariant(v));
    return values;
}

QString Joined(const QVector<QVariant>& values) {
    QStringList parts;
    for (const QVariant& v : values)
        parts.append(v.toString());
    return parts.join(QLatin1Char('|'));
}

QString Probe(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return QStringLiteral("error cannot open");
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const int rc = fcntl(fd, F_GETLK, &lock);
    ::close(fd);
    if (rc != 0) return QStringLiteral("error F_GETLK failed");
    return lock.l_type == F_UNLCK ? QStringLiteral("ok free")
                                  : QStringLiteral("ok locked %1").arg(lock.l_pid);
}

QString Run(std::shared_ptr<db::DbfTable>& table, QString& path, const QString& line) {
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    if (command == QLatin1String("open")) {
        path = rest;
        table = db::DbfTable::Open(rest);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("probe")) return Probe(path);
    if (command == QLatin1String("fsize")) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        const long long n = rest.toLongLong();
        limit.rlim_cur = n < 0 ? limit.rlim_max : static_cast<rlim_t>(n);
        return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? QStringLiteral("ok")
                                                    : QStringLiteral("error setrlimit");
    }
    if (!table) return QStringLiteral("error no table open");
    if (command == QLatin1String("count")) return QStringLiteral("ok %1").arg(table->LiveCount());
    if (command == QLatin1String("refresh"))
        return table->Refresh() ? QStringLiteral("ok changed") : QStringLiteral("ok same");
    if (command == QLatin1String("read")) return QStringLiteral("ok ") + Joined(table->Record(rest.toInt()));
    if (command == QLatin1String("append")) return QStringLiteral("ok %1").arg(table->Append(Values(rest)));
    if (command == QLatin1String("appendfor")) {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(rest.section(QLatin1Char(' '), 0, 0).toInt());
        const QVector<QVariant> values = Values(rest.section(QLatin1Char(' '), 1));
        int count = 0;
        do {
            table->Append(values);
            ++count;
        } while (std::chrono::steady_clock::now() < until);
        return QStringLiteral("ok %1").arg(count);
    }
    if (command == QLatin1String("update") || command == QLatin1String("delete")) {
        db::DbfImage image;
        table->ReadImage(rest.section(QLatin1Char(' '), 0, 0).toInt(), image);
        if (command == QLatin1String("update"))
            table->Update(image, Values(rest.section(QLatin1Char(' '), 1)));
        else
            table->Delete(image);
        return QStringLiteral("ok");
    }
    return QStringLiteral("error unknown command");
}

} // namespace

int main() {
    std::shared_ptr<db::DbfTable> table;
    QString path;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString text = QString::fromStdString(line).trimmed();
        if (text == QLatin1String("quit")) break;
        QString answer;
        try {
            answer = Run(table, path, text);
        } catch (const ERecordChanged& e) {
            answer = QStringLiteral("changed ") + e.Message();
        } catch (const Exception& e) {
            answer = QStringLiteral("error ") + e.Message();
        }
        std::cout << answer.toStdString() << std::endl;
    }
    return 0;
}
