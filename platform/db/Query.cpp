/*
 * TSQLStrings holds the statement's lines and calls OnChange after a change, and TQuery wires that
 * to Close, so editing the SQL closes the query. InternalOpen runs the statement with db::RunQuery
 * in the directory the session resolves, derives a kind and size for each result column, and binds
 * the fields. After binding it keeps the column names and rows that the Stored* overrides read.
 * InternalClose drops them.
 */
#include "Query.h"

#include "LocalSql.h"
#include "Session.h"

void TSQLStrings::Clear() {
    // Clearing an empty list fires nothing, so it does not close the query.
    if (lines_.isEmpty()) return;
    lines_.clear();
    if (OnChange) OnChange();
}

void TSQLStrings::Add(const QString& line) {
    lines_.append(line);
    if (OnChange) OnChange();
}

void TSQLStrings::setText(const QString& text) {
    // Empty text gives one empty line, and Text joins the lines back with the same separator.
    lines_ = text.split(QLatin1Char('\n'));
    if (OnChange) OnChange();
}

TQuery::TQuery(TComponent* owner, const QString& name) : TDataSet(owner, name) {
    // The lambda captures this; the destructor resets OnChange so that no later change calls back
    // into the query.
    sql_.OnChange = [this] { Close(); };
}

TQuery::~TQuery() {
    sql_.OnChange = nullptr;
    CloseOnDestroy();
}

void TQuery::setDatabaseName(const QString& name) {
    if (Active())
        throw EDatabaseError(Name() + QStringLiteral(": Cannot perform this operation on an open dataset"));
    databaseName_ = name;
}

void TQuery::InternalOpen() {
    const QString statement = sql_.Text().trimmed();
    if (statement.isEmpty()) throw EDatabaseError(Name() + QStringLiteral(": No SQL statement available"));
    db::SqlResult result = db::RunQuery(Session->DirectoryOf(databaseName_), statement);
    QVector<Column> columns;
    for (int c = 0; c < result.columns.size(); ++c) {
        // A result column takes the kind of its first value.
        TFieldType type = ftFloat;
        for (const auto& row : result.rows) {
            const QVariant v = row.value(c);
            if (v.isNull()) continue;
            switch (v.typeId()) {
            case QMetaType::Double:
                type = ftFloat;
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
                type = ftInteger;
                break;
            case QMetaType::Bool:
                type = ftBoolean;
                break;
            case QMetaType::QDate:
                type = ftDate;
                break;
            default:
                type = ftString;
                break;
            }
            // Only the first non-Null value decides the kind: values Null, 3, "x" give ftInteger.
            break;
        }
        int size = 0;
        // The size is the longest text over all rows; Null values count as 0 characters.
        if (type == ftString)
            for (const auto& row : result.rows)
                size = std::max(size, int(row.value(c).toString().size()));
        columns.append({result.columns[c], type, size});
    }
    // Binding runs before the rows are stored, so when it raises the query keeps no rows.
    BindFields(columns);
    columns_ = result.columns;
    rows_ = std::move(result.rows);
}

void TQuery::InternalClose() {
    columns_.clear();
    rows_.clear();
}
