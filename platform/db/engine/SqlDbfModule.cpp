// The virtual table over DbfTable, after the conventions of SQLite's ext/misc/csv.c: the table object
// and the cursor extend SQLite's base structs, every method reports failure through zErrMsg and a
// result code, and no C++ exception ever leaves a method (each one that can raise runs under Guarded).
#include "SqlDbfModule.h"

#include "DbfTable.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace db {

namespace {

struct DbfVtab {
    sqlite3_vtab base; // must stay first: SQLite sees only this part
    std::shared_ptr<DbfTable> table;
};

struct DbfCursor {
    sqlite3_vtab_cursor base; // must stay first
    int live = 0;             // live index of the current row
    int count = 0;            // live records when the scan started (the same in every scan)
};

DbfVtab* VtabOf(sqlite3_vtab* p) {
    return reinterpret_cast<DbfVtab*>(p);
}
DbfCursor* CursorOf(sqlite3_vtab_cursor* p) {
    return reinterpret_cast<DbfCursor*>(p);
}
DbfVtab* VtabOf(sqlite3_vtab_cursor* p) {
    return VtabOf(p->pVtab);
}

// Runs the body of a method that SQLite calls: its result code, or SQLITE_ERROR with the text of
// whatever it raised in *message (replacing what was there; SQLite frees it). No exception leaves.
template <class Body> int Guarded(char** message, Body&& body) noexcept {
    // The text is copied while the exception still lives: what() dies with it.
    auto fail = [message](const char* text) {
        sqlite3_free(*message);
        *message = sqlite3_mprintf("%s", text);
        return SQLITE_ERROR;
    };
    try {
        return body();
    } catch (const std::exception& e) {
        return fail(e.what());
    } catch (...) {
        return fail("dbf: unexpected failure");
    }
}

// The argument 'path' (or "path") without its quotes, doubled quotes made single.
std::string Dequote(const char* text) {
    std::string s(text);
    if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front()) {
        const char q = s.front();
        std::string out;
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            out += s[i];
            if (s[i] == q && i + 2 < s.size() && s[i + 1] == q) ++i;
        }
        return out;
    }
    return s;
}

std::string QuoteIdentifier(const QString& name) {
    std::string s = "\"";
    for (char c : name.toStdString()) {
        if (c == '"') s += '"';
        s += c;
    }
    return s + "\"";
}

// The columns' names: the fields' names, where a name comes again (a file may have two fields of one
// name; SQL names are compared ignoring case) with ":1", ":2"... after it, as SQLite names repeated
// result columns. The plain name is thus the first field of that name.
QStringList ColumnNames(const DbfTable& table) {
    QStringList names;
    for (const DbfField& f : table.Fields()) {
        QString name = f.name;
        for (int k = 1; names.contains(name, Qt::CaseInsensitive); ++k)
            name = QStringLiteral("%1:%2").arg(f.name).arg(k);
        names.append(name);
    }
    return names;
}

// xCreate and xConnect: argv[3] is the table's path.
int DbfConnect(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** ppVtab, char** pzErr) {
    *ppVtab = nullptr;
    return Guarded(pzErr, [&] {
        if (argc != 4) {
            *pzErr =
                sqlite3_mprintf("dbf: one argument expected, the path of the table (%d given)", argc - 3);
            return SQLITE_ERROR;
        }
        auto vtab = std::make_unique<DbfVtab>();
        std::memset(&vtab->base, 0, sizeof vtab->base);
        vtab->table = DbfTable::Open(QString::fromStdString(Dequote(argv[3])));
        // The table catches up with other programs here, once, and not again while the statement
        // runs: every scan of it (a join, a subquery) then sees the same records at the same live
        // indexes. A catch-up between two scans would move the indexes under a cursor still open.
        vtab->table->Refresh();
        std::string schema = "CREATE TABLE x(";
        const auto& fields = vtab->table->Fields();
        const QStringList names = ColumnNames(*vtab->table);
        for (int i = 0; i < fields.size(); ++i) {
            const DbfField& f = fields[i];
            const char* type = f.type == 'C' || f.type == 'D' ? "TEXT"
                               : f.type == 'L'                ? "INTEGER"
                               : f.decimals == 0              ? "INTEGER"
                                                              : "REAL";
            schema += (i ? ", " : "") + QuoteIdentifier(names[i]) + " " + type;
        }
        schema += ")";
        const int rc = sqlite3_declare_vtab(db, schema.c_str());
        if (rc != SQLITE_OK) {
            *pzErr = sqlite3_mprintf("%s", sqlite3_errmsg(db));
            return rc;
        }
        *ppVtab = &vtab.release()->base;
        return SQLITE_OK;
    });
}

// A function of its own, not DbfConnect itself: SQLite takes xCreate == xConnect for an eponymous
// module, which would answer "dbf" in every schema, main included, with no argument.
int DbfCreate(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** ppVtab,
              char** pzErr) {
    return DbfConnect(db, aux, argc, argv, ppVtab, pzErr);
}

int DbfDisconnect(sqlite3_vtab* p) {
    delete VtabOf(p);
    return SQLITE_OK;
}

// Every plan is a full scan in physical order: the file has no index. Only the columns the statement
// uses are ever converted (xColumn is asked for them alone), and the records are read in one
// sequential pass through the engine's block buffer, so MAX(NUMURS) costs about one read of the file.
int DbfBestIndex(sqlite3_vtab* p, sqlite3_index_info* info) {
    return Guarded(&p->zErrMsg, [&] {
        const double rows = std::max(1, VtabOf(p)->table->LiveCount());
        info->estimatedCost = rows;
        info->estimatedRows = static_cast<sqlite3_int64>(rows);
        return SQLITE_OK;
    });
}

int DbfOpen(sqlite3_vtab*, sqlite3_vtab_cursor** ppCursor) {
    auto* c = new (std::nothrow) DbfCursor;
    if (!c) return SQLITE_NOMEM;
    std::memset(&c->base, 0, sizeof c->base);
    *ppCursor = &c->base;
    return SQLITE_OK;
}

int DbfClose(sqlite3_vtab_cursor* cur) {
    delete CursorOf(cur);
    return SQLITE_OK;
}

int DbfFilter(sqlite3_vtab_cursor* cur, int, const char*, int, sqlite3_value**) {
    return Guarded(&cur->pVtab->zErrMsg, [&] {
        DbfCursor* c = CursorOf(cur);
        c->live = 0;
        c->count = VtabOf(cur)->table->LiveCount();
        return SQLITE_OK;
    });
}

int DbfNext(sqlite3_vtab_cursor* cur) {
    ++CursorOf(cur)->live;
    return SQLITE_OK;
}

int DbfEof(sqlite3_vtab_cursor* cur) {
    const DbfCursor* c = CursorOf(cur);
    return c->live >= c->count;
}

int DbfColumn(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int column) {
    return Guarded(&cur->pVtab->zErrMsg, [&] {
        const DbfTable& t = *VtabOf(cur)->table;
        const QVariant v = t.Value(CursorOf(cur)->live, column);
        // By the value read: a stored value its field cannot read comes as its text.
        switch (v.typeId()) {
        case QMetaType::UnknownType: // a blank field: NULL
            break;
        case QMetaType::Double: {
            const double d = v.toDouble();
            if (t.Fields()[column].decimals == 0 && std::fabs(d) < 9.2e18 && d == std::floor(d))
                sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
            else
                sqlite3_result_double(ctx, d);
            break;
        }
        case QMetaType::Bool:
            sqlite3_result_int(ctx, v.toBool() ? 1 : 0);
            break;
        case QMetaType::QDate: {
            const QByteArray s = v.toDate().toString(Qt::ISODate).toUtf8();
            sqlite3_result_text(ctx, s.constData(), s.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray s = v.toString().toUtf8();
            sqlite3_result_text(ctx, s.constData(), s.size(), SQLITE_TRANSIENT);
        }
        }
        return SQLITE_OK;
    });
}

int DbfRowid(sqlite3_vtab_cursor* cur, sqlite3_int64* rowid) {
    return Guarded(&cur->pVtab->zErrMsg, [&] {
        *rowid = VtabOf(cur)->table->RecordAt(CursorOf(cur)->live) + 1;
        return SQLITE_OK;
    });
}

sqlite3_module MakeModule() {
    sqlite3_module m{};
    m.iVersion = 0;
    m.xCreate = DbfCreate;
    m.xConnect = DbfConnect;
    m.xBestIndex = DbfBestIndex;
    m.xDisconnect = DbfDisconnect;
    m.xDestroy = DbfDisconnect;
    m.xOpen = DbfOpen;
    m.xClose = DbfClose;
    m.xFilter = DbfFilter;
    m.xNext = DbfNext;
    m.xEof = DbfEof;
    m.xColumn = DbfColumn;
    m.xRowid = DbfRowid;
    return m;
}

const sqlite3_module kModule = MakeModule();

} // namespace

int RegisterDbfModule(sqlite3* connection) {
    return sqlite3_create_module(connection, "dbf", &kModule, nullptr);
}

} // namespace db
