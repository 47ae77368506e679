#include "LocalSql.h"

#include "SqlDbfModule.h"

#include <QDir>
#include <sqlite3.h>

namespace db {

namespace {

// SQLite allows this many attached schemas per connection (SQLITE_MAX_ATTACHED's default).
constexpr int kMaxTables = 10;

// Closes the connection and finalizes the statement on every way out.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    ~Connection() {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    [[noreturn]] void Fail(const QString& context = QString()) const {
        const QString m = QString::fromUtf8(sqlite3_errmsg(db));
        throw EDatabaseError(context.isEmpty() ? m : QStringLiteral("%1: %2").arg(context, m));
    }
};

QString QuoteIdentifier(const QString& s) {
    return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}
QString QuoteLiteral(const QString& s) {
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// The statement may only read. Anything else it could do would reach beyond the tables RunQuery put
// in place or change them: attach a file, make a virtual table of the module over any path, make or
// drop a table, view, index or trigger, write rows, run a pragma or a transaction. SQLite asks while
// preparing, so such a statement is refused ("not authorized") before anything of it runs. RunQuery's
// own setup runs with no authorizer.
int Authorize(void*, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// The file of a table that a statement names: the file of that name in directory, matched exactly as
// the table's open matches it (no other letter case). A table is named by its file name alone, so the
// statement reaches no file outside the directory: a name holding a path is refused.
QString TableFile(const QDir& dir, const QString& name) {
    if (name.contains(QLatin1Char('/')))
        throw EDatabaseError(
            QStringLiteral("Table %1: a table is named by its file name alone, without a folder.").arg(name));
    return dir.filePath(name);
}

void Exec(Connection& c, const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(c.db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString m = QString::fromUtf8(error ? error : sqlite3_errmsg(c.db));
        sqlite3_free(error);
        throw EDatabaseError(m);
    }
}

} // namespace

SqlResult RunQuery(const QString& directory, const QString& statement) {
    const QDir dir(directory.isEmpty() ? QDir::currentPath() : directory);
    Connection c;
    if (sqlite3_open_v2(":memory:", &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK)
        c.Fail();
    if (RegisterDbfModule(c.db) != SQLITE_OK) c.Fail();

    // SQLite reads jautajumi.dbf as table dbf of schema jautajumi. Each "no such table: X.dbf" while
    // preparing names one more table: put it in place and prepare again.
    const QByteArray sql = statement.toUtf8();
    QStringList attached;
    for (;;) {
        sqlite3_set_authorizer(c.db, Authorize, nullptr);
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(c.db, sql.constData(), sql.size(), &c.stmt, &tail);
        sqlite3_set_authorizer(c.db, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            if (tail && !QByteArray(tail).trimmed().isEmpty())
                throw EDatabaseError(QStringLiteral("Only one statement can be run at a time."));
            break;
        }
        const QString message = QString::fromUtf8(sqlite3_errmsg(c.db));
        const QString prefix = QStringLiteral("no such table: ");
        const int dot = message.lastIndexOf(QLatin1Char('.'));
        if (!message.startsWith(prefix) || dot < 0 ||
            message.mid(dot + 1).compare(QLatin1String("dbf"), Qt::CaseInsensitive) != 0)
            throw EDatabaseError(message);
        const QString schema = message.mid(prefix.size(), dot - prefix.size());
        const QString file = TableFile(dir, message.mid(prefix.size()));
        if (attached.contains(schema, Qt::CaseInsensitive)) throw EDatabaseError(message);
        const bool builtIn = schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ||
                             schema.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0;
        if (!builtIn) {
            if (attached.size() >= kMaxTables)
                throw EDatabaseError(
                    QStringLiteral("A statement can name at most %1 tables.").arg(kMaxTables));
            Exec(c, QStringLiteral("ATTACH DATABASE ':memory:' AS %1").arg(QuoteIdentifier(schema)));
        }
        attached.append(schema);
        Exec(c, QStringLiteral("CREATE VIRTUAL TABLE %1.dbf USING dbf(%2)")
                    .arg(QuoteIdentifier(schema), QuoteLiteral(file)));
    }
    if (!c.stmt) return SqlResult(); // an empty statement

    SqlResult result;
    const int columns = sqlite3_column_count(c.stmt);
    for (int i = 0; i < columns; ++i)
        result.columns.append(QString::fromUtf8(sqlite3_column_name(c.stmt, i)));
    for (;;) {
        const int rc = sqlite3_step(c.stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) c.Fail();
        QVector<QVariant> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(c.stmt, i)) {
            case SQLITE_INTEGER:
                row.append(static_cast<qlonglong>(sqlite3_column_int64(c.stmt, i)));
                break;
            case SQLITE_FLOAT:
                row.append(sqlite3_column_double(c.stmt, i));
                break;
            case SQLITE_TEXT:
                row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c.stmt, i)),
                                             sqlite3_column_bytes(c.stmt, i)));
                break;
            case SQLITE_BLOB:
                row.append(QByteArray(static_cast<const char*>(sqlite3_column_blob(c.stmt, i)),
                                      sqlite3_column_bytes(c.stmt, i)));
                break;
            default:
                row.append(QVariant());
            }
        }
        result.rows.append(row);
    }
    return result;
}

} // namespace db
