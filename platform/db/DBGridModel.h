// DBGridModel: the rows of a data source as a table model, the model behind TDBGrid. One row per row
// of the data set (a pending new record included, at its insert position), one column per field; the
// vertical header is the indicator column (the current row's state), the horizontal one the fields'
// titles.
//
// It follows the data set through the data source and tells its views of every change by Qt's model
// signals, after the conventions of QStringListModel: bounds are checked before every begin*, nothing
// is emitted when nothing changed, and the changed roles are named. It knows no view. What a view must
// do beyond showing the rows it hears from the signals below; what the user does through a view comes
// back through setData, and goes to the data set through the runner that the control showing the
// model gives it, which decides where errors go.
//
// A read for a view (data, headerData, flags) never raises: when the data set or its storage fails
// (a record that cannot be read), the read gives an empty answer and the error is handed to the runner
// once the view's callback has returned, once per message until the rows are read anew (a view paints
// the same cell again and again).
#pragma once

#include "DataSource.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <functional>

class TField;

class DBGridModel : public QAbstractTableModel, public TDataSetObserver {
    Q_OBJECT

public:
    // Runs a data set operation for a user action; returns whether it went through.
    using Runner = std::function<bool(const std::function<void()>& action)>;

    explicit DBGridModel(Runner run, QObject* parent = nullptr);
    ~DBGridModel() override;

    void setSource(TDataSource* source);
    TDataSource* source() const { return source_; }
    TDataSet* dataSet() const { return source_ ? source_->DataSet() : nullptr; }
    // The field shown in column, or nullptr.
    TField* field(int column) const;
    // Whether cells can be edited at all (they are where the field and the data set allow it).
    void setEditing(bool editing) { editing_ = editing; }
    // Whether the rows are being changed: a view then moves its current cell by itself, in the
    // numbering of before the change, which the data set must not follow.
    bool changing() const { return changing_ > 0; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes the text of a cell editor into the current row's field, putting the data set into
    // dsEdit; false when nothing was written (the same text, or the data set refused it).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The rows and columns were read anew: a view lays its columns out again and follows the
    // current row.
    void rowsReread();
    // The data set's current row moved: a view makes it its current row.
    void currentRowMoved();
    // A post is about to happen: a view writes its open cell editor into the field first.
    void aboutToPost();
    // The data set is back in dsBrowse: a view closes its cell editor without writing it.
    void editEnded();

private:
    void reset();
    // TDataSetObserver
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

    // Runs one read for a callback of the view: what it reads, or an empty answer when it fails.
    template <class Read> auto guarded(Read read) const -> decltype(read());
    void report(const QString& message) const;
    void indicatorChanged();

    // Counts the changes of the rows under way for changing().
    struct Changing {
        explicit Changing(DBGridModel* m) : model(m) { ++model->changing_; }
        ~Changing() { --model->changing_; }
        DBGridModel* model;
    };

    Runner run_;
    QPointer<TDataSource> source_;
    QList<QPointer<TField>> fields_;
    int rows_ = 0;
    int indicatorRow_ = -1;
    bool editing_ = true;
    int changing_ = 0;
    bool pending_ = false; // a begin* was emitted and waits for its end*
    // Rows the views were told are gone while the data set still holds them (RemoveFailed): the data
    // set's row for a row of the model.
    int hiddenRow_ = -1;
    int hiddenCount_ = 0;
    int storedRow(int row) const { return hiddenRow_ >= 0 && row >= hiddenRow_ ? row + hiddenCount_ : row; }
    mutable QString reported_;
};
