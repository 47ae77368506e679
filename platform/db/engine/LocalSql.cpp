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

// A name as SQLite compares names: ASCII letters in either case are the same, no other letters.
QString FoldCase(QString name) {
    for (QChar& ch : name)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ch = QChar(ch.unicode() + ('a' - 'A'));
    return name;
}

// The tables a statement names, as written in its text, quotes taken off: each schema-qualified name
// whose table part is dbf (jautajumi.dbf, "jautajumi".DBF) as schema.dbf, and each single quoted
// identifier ending in .dbf ("jautajumi.dbf"). Read after SQLite's tokenizer, so that names in string
// literals and comments do not count.
struct NamedTables {
    QStringList qualified;
    QStringList single;
};

NamedTables NamesIn(const QString& sql) {
    enum Kind { Name, Dot, Other };
    struct Token {
        Kind kind;
        QString text;
    };
    const auto isSpace = [](QChar ch) {
        return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n') ||
               ch == QLatin1Char('\f') || ch == QLatin1Char('\r');
    };
    const auto isDigit = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
    // SQLite takes every character beyond ASCII as part of an identifier.
    const auto isIdChar = [&](QChar ch) {
        return isDigit(ch) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
               (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || ch == QLatin1Char('_') ||
               ch == QLatin1Char('$') || ch.unicode() >= 0x80;
    };
    QVector<Token> tokens;
    const int n = sql.size();
    for (int i = 0; i < n;) {
        const QChar ch = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (isSpace(ch)) {
            ++i;
        } else if (ch == QLatin1Char('-') && next == QLatin1Char('-')) {
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (ch == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`') ||
                   ch == QLatin1Char('[')) {
            // A string literal or a quoted identifier; a doubled quote stands for one ([...] has none).
            const QChar close = ch == QLatin1Char('[') ? QLatin1Char(']') : ch;
            QString text;
            int j = i + 1;
            for (; j < n; ++j) {
                if (sql[j] != close) {
                    text += sql[j];
                } else if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                    text += close;
                    ++j;
                } else {
                    break;
                }
            }
            tokens.append({ch == QLatin1Char('\'') ? Other : Name, text});
            i = j + 1;
        } else if (isDigit(ch) || (ch == QLatin1Char('.') && isDigit(next))) {
            // A number, which may hold a dot and an exponent's sign: 1.5e-3.
            int j = i + 1;
            while (j < n && (isIdChar(sql[j]) || sql[j] == QLatin1Char('.') ||
                             ((sql[j] == QLatin1Char('+') || sql[j] == QLatin1Char('-')) &&
                              (sql[j - 1] == QLatin1Char('e') || sql[j - 1] == QLatin1Char('E')))))
                ++j;
            tokens.append({Other, QString()});
            i = j;
        } else if (ch == QLatin1Char('.')) {
            tokens.append({Dot, QString()});
            ++i;
        } else if (isIdChar(ch) || ch == QLatin1Char('?') || ch == QLatin1Char(':') ||
                   ch == QLatin1Char('@')) {
            // A bare identifier or keyword; a parameter (?1, :a, @a, $a) is no name.
            const bool parameter = !isIdChar(ch) || ch == QLatin1Char('$');
            int j = i + 1;
            while (j < n && isIdChar(sql[j]))
                ++j;
            tokens.append({parameter ? Other : Name, sql.mid(i, j - i)});
            i = j;
        } else {
            tokens.append({Other, QString()});
            ++i;
        }
    }
    NamedTables names;
    for (int k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind != Name) continue;
        const bool qualifies =
            k + 2 < tokens.size() && tokens[k + 1].kind == Dot && tokens[k + 2].kind == Name;
        if (qualifies && FoldCase(tokens[k + 2].text) == QLatin1String("dbf"))
            names.qualified.append(tokens[k].text + QLatin1Char('.') + tokens[k + 2].text);
        const bool qualified = k > 0 && tokens[k - 1].kind == Dot;
        if (!qualified && FoldCase(tokens[k].text).endsWith(QLatin1String(".dbf")))
            names.single.append(tokens[k].text);
    }
    return names;
}

// SQLite finds a schema and a table whatever the case of their ASCII letters, so of two names that
// differ in no more it would read one file for both, where the names are of two files. Such a
// statement is refused.
void RefuseNamesDifferingInCase(const NamedTables& names) {
    QStringList all = names.qualified + names.single;
    all.removeDuplicates();
    for (int i = 0; i < all.size(); ++i)
        for (int j = i + 1; j < all.size(); ++j)
            if (FoldCase(all[i]) == FoldCase(all[j]))
                throw EDatabaseError(
                    QStringLiteral("Tables whose names differ only in case cannot be named in one statement: "
                                   "%1 and %2.")
                        .arg(all[i], all[j]));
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

    // SQLite reads jautajumi.dbf as table dbf of schema jautajumi, and "jautajumi.dbf" as the table
    // of that name in no schema, which it looks for in temp first. Each "no such table: X.dbf" while
    // preparing names one more table: put it in place and prepare again. The message is the same for
    // both forms, so the statement's text tells which one it is; when it holds both, the schema's
    // table comes first and the same message again asks for the other.
    const QByteArray sql = statement.toUtf8();
    const NamedTables names = NamesIn(statement);
    RefuseNamesDifferingInCase(names);
    QStringList attached, inTemp;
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
        const QString name = message.mid(prefix.size());
        const QString schema = message.mid(prefix.size(), dot - prefix.size());
        const QString file = TableFile(dir, name);
        if (attached.contains(schema) || (names.single.contains(name) && !names.qualified.contains(name))) {
            if (inTemp.contains(name)) throw EDatabaseError(message);
            inTemp.append(name);
            Exec(c, QStringLiteral("CREATE VIRTUAL TABLE temp.%1 USING dbf(%2)")
                        .arg(QuoteIdentifier(name), QuoteLiteral(file)));
            continue;
        }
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
