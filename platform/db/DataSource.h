// TDataSource: connects data-aware controls to a data set and reports its state changes.
//
// OnStateChange runs on every change of the data set's state, the opening and closing included. The
// controls linked to the source hear every change of the data set (TDataSetObserver).
#pragma once

#include "DataSet.h"

class TDataSource : public TComponent, private TDataSetObserver {
public:
    explicit TDataSource(TComponent* owner, const QString& name = QString());
    ~TDataSource() override;

    void setDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return dataSet_; }
    // The data set's state; dsInactive without a data set.
    TDataSetState State() const { return dataSet_ ? dataSet_->State() : dsInactive; }

    TNotifyEvent OnStateChange;

    void AddLink(TDataSetObserver* link);
    void RemoveLink(TDataSetObserver* link);

private:
    void StateChanged() override;
    void RowsAboutToBeInserted(int row, int count) override;
    void RowsInserted(int row, int count) override;
    void RowsAboutToBeRemoved(int row, int count) override;
    void RowsRemoved(int row, int count) override;
    void RemoveFailed(int row, int count) override;
    void RowAboutToMove(int from, int to) override;
    void RowMoved(int from, int to) override;
    void RowChanged(int row) override;
    void Scrolled() override;
    void DataSetChanged() override;
    void UpdateData() override;

    QPointer<TDataSet> dataSet_;
    QList<TDataSetObserver*> links_;
    TDataSetState lastState_ = dsInactive;
};
