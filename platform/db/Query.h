// TQuery: the result of one SQL statement over the tables of its database's directory, read-only.
#pragma once

#include "DataSet.h"

#include <QStringList>

// The lines of a query's statement; changing them closes the query.
class TSQLStrings {
public:
    void Clear();
    void Add(const QString& line);
    int Count() const { return int(lines_.size()); }
    QString operator[](int i) const { return lines_.value(i); }
    QString Text() const { return lines_.join(QLatin1Char('\n')); }
    void setText(const QString& text);
    std::function<void()> OnChange;

private:
    QStringList lines_;
};

class TQuery : public TDataSet {
public:
    explicit TQuery(TComponent* owner, const QString& name = QString());
    ~TQuery() override;

    void setDatabaseName(const QString& name);
    QString DatabaseName() const { return databaseName_; }
    TSQLStrings* SQL() { return &sql_; }

    bool CanModify() const override { return false; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    int StoredCount() const override { return int(rows_.size()); }
    QVector<QVariant> StoredRecord(int index) const override { return rows_.value(index); }
    int StoredColumns() const override { return int(columns_.size()); }

private:
    QString databaseName_;
    TSQLStrings sql_;
    QStringList columns_;
    QVector<QVector<QVariant>> rows_;
};
