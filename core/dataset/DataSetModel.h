#pragma once
#include "ClientDataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

class QItemSelectionModel;

namespace ds {

// A grid's view of a dataset: one row per visible record (an unposted new
// record included), one column per visible field (or the fields named by
// setColumns), headers from the display labels, text through the fields'
// get-text handlers and display formats. Editing a cell moves the dataset to
// that row, puts it into edit mode and sets the text through the field's
// set-text handler; a refused text reports error() and keeps the old value.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(ClientDataSet *dataSet, QObject *parent = nullptr);

    ClientDataSet *dataSet() const { return m_ds; }
    void setColumns(const QStringList &fieldNames);
    Field *fieldAt(int column) const;
    int columnOf(const QString &fieldName) const;

    // Keeps the view's current row and the dataset's current record together.
    void setSelectionModel(QItemSelectionModel *selection);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void error(const QString &message);
    // A text its field's handler refused and said itself: the row is still
    // being edited without it.
    void refused();

private:
    void resetColumns();
    void followDataSet(int pos);

    ClientDataSet *m_ds;
    QStringList m_names;          // explicit columns, empty = visible fields
    QVector<Field *> m_columns;
    QPointer<QItemSelectionModel> m_selection;
    bool m_syncing = false;
};

}
