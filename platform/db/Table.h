// TTable: a cursor on one dBASE table, named by its file name in the directory of its database.
//
// Every TTable on a file shares the engine's one open table, so what one posts the others see.
// Opening binds the fields to the file's columns and checks their kind and size; a missing or broken
// file, a missing column or a mismatch fails the open with EDatabaseError. The records come in the
// file's physical order; deleted records are not shown. A file this process may not write opens
// read-only: CanModify is false, and every change is refused before it begins.
#pragma once

#include "DataSet.h"

#include <memory>

namespace db {
class DbfTable;
}

class TTable : public TDataSet {
public:
    explicit TTable(TComponent* owner, const QString& name = QString());
    ~TTable() override;

    void setDatabaseName(const QString& name);
    QString DatabaseName() const { return databaseName_; }
    void setTableName(const QString& name);
    QString TableName() const { return tableName_; }

    bool CanModify() const override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    int StoredCount() const override;
    QVector<QVariant> StoredRecord(int index) const override;
    QVector<QVariant> StoredRead(int index, QByteArray& version) const override;
    QVariant StoredValue(int index, int column) const override;
    int StoredColumns() const override;
    int StoredAppend(const QVector<QVariant>& values) override;
    void StoredUpdate(int index, const QVector<QVariant>& values, const QByteArray& version) override;
    void StoredDelete(int index, const QByteArray& version) override;
    void StoredRefresh() const override;
    quint64 StoredGeneration() const override;
    int StoredIdentity(int index) const override;
    int StoredFind(int identity) const override;

private:
    void checkInactive() const;
    QString databaseName_;
    QString tableName_;
    std::shared_ptr<db::DbfTable> table_;
};
