// TDBGrid: a grid that shows and edits the records of a data source, one row per record and one
// column per field, with a title row and an indicator column.
//
// Column titles and default widths come from the fields (DisplayLabel, DisplayWidth in characters).
// Rows are read on demand, so a large table shows at once. The editing rules: typing into a cell puts
// the record into dsEdit; Insert inserts a record, moving down from the last row appends one; leaving
// a row posts a changed record and drops an untouched new one; Esc first undoes the typing in the
// cell, then cancels the record's change; Ctrl+Delete deletes the record (asking "Delete record?"
// first with dgConfirmDelete); with dgCancelOnExit an untouched new record is dropped when the focus
// leaves the grid. Without a data source the grid is empty.
#pragma once

#include "Control.h"
#include "DataSource.h"
#include "Font.h"

class QTableView;
class QAbstractItemModel;
class DBGridModel;
class TField;

enum TDBGridOption {
    dgEditing = 1,
    dgAlwaysShowEditor = 2,
    dgTitles = 4,
    dgIndicator = 8,
    dgColumnResize = 16,
    dgColLines = 32,
    dgRowLines = 64,
    dgTabs = 128,
    dgRowSelect = 256,
    dgAlwaysShowSelection = 512,
    dgConfirmDelete = 1024,
    dgCancelOnExit = 2048,
};
using TDBGridOptions = int;

constexpr TDBGridOptions kDefaultDBGridOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize |
                                                 dgColLines | dgRowLines | dgTabs | dgConfirmDelete |
                                                 dgCancelOnExit;

class TDBGrid : public TControl {
public:
    TDBGrid(TComponent* owner, const QString& name, TControl* parent = nullptr);
    ~TDBGrid() override;

    void setDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    void setOptions(TDBGridOptions options);
    TDBGridOptions Options() const { return options_; }
    // The font of the title row.
    TFont* TitleFont() { return &titleFont_; }

    // The field of the column that has the focus, or nullptr.
    TField* SelectedField() const;
    int SelectedIndex() const;

    QTableView* View() const;
    QAbstractItemModel* Model() const;

    bool WantsKey(int qtKey) const override;

protected:
    void ApplyFont() override;

private:
    class GridView;
    class GridDelegate;
    friend class GridView;
    friend class GridDelegate;

    void applyOptions();
    void applyTitleFont();
    // The columns' widths from their fields, and the title row's height.
    void layoutColumns();
    void syncCurrent();
    void focusChanged(QWidget* old, QWidget* now);
    // Runs a data set operation from a user action through DispatchEvent; returns whether it succeeded.
    bool act(const std::function<void()>& fn);

    GridView* view_;
    DBGridModel* model_;
    GridDelegate* delegate_;
    TDBGridOptions options_ = kDefaultDBGridOptions;
    TFont titleFont_;
    bool syncing_ = false;
    int column_ = 0; // the current cell's column when the rows were last read anew
    QMetaObject::Connection focusConnection_;
};
