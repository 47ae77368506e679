// SqlDbfModule: the SQLite virtual table module "dbf" that puts one of the engine's open dBASE tables
// in front of SQLite, read-only.
//
// Usage, once per table and connection (LocalSql does it for every table a statement names):
//
//     ATTACH DATABASE ':memory:' AS jautajumi;
//     CREATE VIRTUAL TABLE jautajumi.dbf USING dbf('/abs/path/jautajumi.dbf');
//
// after which "SELECT MAX(NUMURS) FROM jautajumi.dbf" reads the file. The argument is the table's path as
// an SQL string literal. The module is not eponymous (it has an xCreate), so a table exists only where
// it was created. Columns are the file's fields in order: text for C and D (ISO date), a number for N
// and F (an integer when the field has no decimals), 0/1 for L, NULL for a blank field, and the stored
// text for a value its field cannot read; a field whose name comes again is named NAME:1, NAME:2...
// Rows come in the file's physical order, deleted records left out; a row's rowid is its record number
// (1-based).
//
// The table catches up with what other programs did to the file (DbfTable::Refresh) when the virtual
// table is created or connected, and only then: a connection made for one statement, as LocalSql's,
// sees one state of the file in every scan of that statement. The DbfTable is the process's shared
// one, so nothing else may post to it while such a statement runs.
#pragma once

struct sqlite3;

namespace db {

// Registers the module "dbf" on the connection. Returns an SQLite result code.
int RegisterDbfModule(sqlite3* connection);

} // namespace db
