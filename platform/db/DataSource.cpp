/*
 * Passes every notification from its data set on to each linked control, and reports state changes
 * to OnStateChange after the links. Each pass runs over a copy of the link list, so a link may
 * call AddLink or RemoveLink while it is being notified without disturbing the loop. lastState_
 * holds the state last reported, so switching data sets raises StateChanged only when the state
 * actually differs.
 */
#include "DataSource.h"

TDataSource::TDataSource(TComponent* owner, const QString& name) : TComponent(owner, name) {}

TDataSource::~TDataSource() {
    if (dataSet_) dataSet_->RemoveObserver(this);
    // Links are told that everything may have changed, so they drop what they show from this
    // source.
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->DataSetChanged();
}

void TDataSource::setDataSet(TDataSet* dataSet) {
    if (dataSet_ == dataSet) return;
    if (dataSet_) dataSet_->RemoveObserver(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->AddObserver(this);
    // The new data set (or none) may hold different rows and fields, so every link rereads
    // everything.
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->DataSetChanged();
    // lastState_ makes a switch between two data sets in the same state silent; switching from an
    // open set to nullptr goes from dsBrowse to dsInactive and reports it.
    if (State() != lastState_) StateChanged();
}

void TDataSource::AddLink(TDataSetObserver* link) {
    // A link that is already present is not added again, so it hears each notification only once.
    if (!links_.contains(link)) links_.append(link);
}

void TDataSource::RemoveLink(TDataSetObserver* link) {
    links_.removeAll(link);
}

void TDataSource::StateChanged() {
    // Updated before anyone is told, so a setDataSet made from inside a handler compares against
    // the state just reported.
    lastState_ = State();
    // The links first, so that a handler of the event sees the controls in the new state.
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->StateChanged();
    if (OnStateChange) OnStateChange(this);
}

void TDataSource::RowsInserted(int row, int count) {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->RowsInserted(row, count);
}

void TDataSource::RowsRemoved(int row, int count) {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->RowsRemoved(row, count);
}

void TDataSource::RowMoved(int from, int to) {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->RowMoved(from, to);
}

void TDataSource::RowChanged(int row) {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->RowChanged(row);
}

void TDataSource::Scrolled() {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->Scrolled();
}

void TDataSource::DataSetChanged() {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->DataSetChanged();
}

void TDataSource::UpdateData() {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->UpdateData();
}

void TDataSource::RowsAboutToBeInserted(int row, int count) {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->RowsAboutToBeInserted(row, count);
}

void TDataSource::RowsAboutToBeRemoved(int row, int count) {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->RowsAboutToBeRemoved(row, count);
}

void TDataSource::RemoveFailed(int row, int count) {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->RemoveFailed(row, count);
}

void TDataSource::RowAboutToMove(int from, int to) {
    for (TDataSetObserver* link : QList<TDataSetObserver*>(links_))
        link->RowAboutToMove(from, to);
}
