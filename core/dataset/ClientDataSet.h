#pragma once
#include "DataSetError.h"
#include "Field.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace fb { struct Column; }

namespace ds {

class Provider;
struct LineRule;
struct LineOwner;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields, Filter };
enum class RowState { Unchanged, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };
enum LocateOption { PartialKey = 1, CaseInsensitive = 2 };

struct Param {
    QString name;
    QVariant value;
    void setValue(const QVariant &v) { value = v; }
};

struct ApplyError {
    UpdateKind kind;
    QString message;
    bool conflict = false;   // the row was changed or deleted by another user meanwhile
    bool outOfRange = false; // the database refused a number past the range of amounts
    int row = -1;            // rows()[row] failed, when known
};

// An in-memory dataset: the rows of its command text, read through its
// provider at open, edited here and written back by applyUpdates().
//
// Declaring one takes a few lines:
//     ds::ClientDataSet CDS_SYAIN{"SELECT * FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID", &DSP_SYAIN};
//     CDS_SYAIN.define({ds::text("SYAIN_ID", 10).key(), ds::text("SYAIN_CD", 10).setRequired(),
//                       ds::lookup("SYOZOKU_NAME", CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME")});
//     CDS_SYAIN.onNewRecord = [](ds::ClientDataSet &d) { ... };
// Columns of the result that are not declared become fields of their own, with
// the column's type and size. Declared fields exist while the dataset is closed
// and keep their identity across opens.
//
// Saving: applyUpdates() writes the pending changes through the provider (see
// Provider.h). Inside the caller's transaction the changes stay pending: call
// mergeChangeLog() after the commit, keep them after a rollback.
//
// Events are plain functions; throwing ds::Abort from a before-event cancels
// the operation and reaches the caller (who stops too). Navigation and locate
// post a modified edit first, or cancel an unmodified one.
class ClientDataSet : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(ClientDataSet &)>;

    explicit ClientDataSet(QObject *parent = nullptr);
    explicit ClientDataSet(const QString &commandText, Provider *provider = nullptr,
                           QObject *parent = nullptr);
    ~ClientDataSet() override;

    void setCommandText(const QString &sql);
    QString commandText() const { return m_commandText; }
    void setProvider(Provider *provider) { m_provider = provider; }
    Provider *provider() const { return m_provider; }

    // Declared fields (the dataset must be closed).
    void define(std::initializer_list<FieldDef> defs);
    Field &addField(FieldDef def);
    // Result columns left out of the dataset: no field, no value kept
    // (the dataset must be closed).
    void setOmittedColumns(const QStringList &names);
    QStringList omittedColumns() const { return m_omitted; }

    Param &paramByName(const QString &name);
    void setParam(const QString &name, const QVariant &value) { paramByName(name).value = value; }
    QStringList paramNames() const;

    void open();
    void close();
    // Re-reads the rows, keeping the position; refused while changes are pending.
    void refresh();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    // Opens empty with the declared fields only, no provider needed.
    void createDataSet();
    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }

    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int i) const { return m_fields.at(i); }
    const QVector<Field *> &fields() const { return m_fields; }
    Field *findField(const QString &name) const;
    Field &fieldByName(const QString &name) const;   // throws DataSetError
    Field &operator[](const QString &name) const { return fieldByName(name); }

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return m_pos + 1; }              // 1-based, 0 when empty
    void moveTo(int recNo);
    int recordCount() const;

    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    bool isModified() const { return m_modified; }
    RowState rowState() const;                          // of the current row

    int changeCount() const;
    void cancelUpdates();
    void mergeChangeLog();
    void emptyDataSet();
    // Posts a pending edit, then writes the changes through the provider.
    // Returns the number of rows that failed; errors in applyErrors().
    // A dataset of grid lines first checks its lines by its rule (LineRule.h):
    // new lines holding nothing go, an incomplete line throws LineRefused
    // before anything is written.
    int applyUpdates(int maxErrors = 0);

    // What a line must hold to be stored (LineRule.h); none by default.
    void setLineRule(const LineRule &rule);
    const LineRule *lineRule() const { return m_lineRule.get(); }
    // Who a line belongs to (LineOwner.h): set when the line is made; a save
    // refuses a line moved away from it. None by default.
    void setLineOwner(const LineOwner &owner);
    const LineOwner *lineOwner() const { return m_lineOwner.get(); }
    // The unposted new row holds nothing a clerk typed: unmodified, or empty
    // in every field its line rule names. Leaving it drops it.
    bool isBlankNewLine() const;
    // Leaves the edit as navigation does: a blank new line dropped, a
    // modified edit posted (its refusals thrown), an unmodified one cancelled.
    void leaveEdit() { checkBrowseMode(); }
    const QList<ApplyError> &applyErrors() const { return m_applyErrors; }

    // Rows for which the predicate is false are hidden while filtered.
    void setFilter(std::function<bool(ClientDataSet &)> accept);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    // "A;B" ascending; fields named in descFields ("A") sort descending. Ties keep
    // the load order. "" removes the sort.
    void setIndexFieldNames(const QString &names, const QString &descFields = {});
    QString indexFieldNames() const { return m_indexNames; }
    QString indexDescFields() const { return m_descNames; }

    // values: one value, or a QVariantList for several fields.
    bool locate(const QString &fields, const QVariant &values, int options = 0);
    // Reads resultField of the first visible row matching, without moving.
    QVariant lookup(const QString &keyFields, const QVariant &values, const QString &resultField) const;

    // While disabled, attached views get no signals; enabling resets them.
    void disableControls() { ++m_disabled; }
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    Handler beforeOpen, afterOpen, afterClose;
    Handler beforeInsert, onNewRecord, afterInsert;
    Handler beforeEdit, afterEdit;
    Handler beforePost, afterPost, afterCancel;
    Handler beforeDelete, afterDelete;
    // beforeScroll: navigation, insert and delete, before the cursor leaves the row.
    Handler beforeScroll, afterScroll;
    Handler onCalcFields;
    // For an onCalcFields that sets calculated fields only: they then wait
    // after every assignment, and after a post, until one is read. A data
    // field set while calculating turns this off again.
    void setCalcWhenRead(bool on) { m_calcWhenRead = on; }

    // Used by the model and the provider.
    struct Row {
        QVector<QVariant> cur;
        QVector<QVariant> orig;   // as read; set when the row first changes
        RowState state = RowState::Unchanged;
        quint64 seq = 0;          // order of the first change
        quint64 id = 0;           // the row's own identity (see rowIdAt)
        QVector<QVariant> made;   // a new line's owner as it was made (LineOwner.h)
    };
    // A value a row held before an edit wrote its slot.
    struct SlotValue {
        int slot;
        QVariant value;
    };
    // The rows; while editing, the current row's values are the edited ones.
    const std::vector<Row> &rows() const { return m_rows; }
    // Value of a field for a visible row (0-based), the edit buffer included.
    QVariant valueAt(int pos, const Field &f) const;
    // The same without a copy (see Field::valueRef).
    const QVariant &valueRefAt(int pos, const Field &f) const
    {
        if ((f.kind() == FieldKind::Data || f.kind() == FieldKind::Internal) && pos >= 0 && pos < m_view.size()) {
            const int r = m_view[pos];
            if (r >= 0) {
                const QVector<QVariant> &values = m_rows[size_t(r)].cur;
                if (f.slot() >= 0 && f.slot() < values.size()) return values[f.slot()];
            }
        }
        return otherRefAt(pos, f);
    }
    QString textAt(int pos, const Field &f, bool display) const;
    // Value of a field for given row values (lookups resolved).
    QVariant valueIn(const QVector<QVariant> &values, const Field &f) const;
    int slotCount() const { return m_slotCount; }
    int visibleRowCount() const { return int(m_view.size()); }   // with an unposted new row
    // Indices into rows() of every row not deleted, in the dataset's order,
    // the rows the filter hides included.
    QVector<int> rowsInOrder() const;
    // The visible position (0-based) of rows()[index], or -1 while the filter hides it.
    int positionOfRow(int index) const { return int(m_view.indexOf(index)); }
    // Every row has an identity of its own, given when it is read or inserted
    // (the unposted new row included, which keeps it when posted) and kept
    // through posts, sorts, filters and merges until the dataset is read
    // again. Two rows never share one, whatever their values. 0: no row.
    quint64 rowIdAt(int pos) const;
    // The visible position of the row with this identity, -1 when it went
    // (deleted, dropped, or hidden by the filter).
    int positionOfId(quint64 id) const;

signals:
    void reset();                  // rows or fields changed wholesale
    void rowChanged(int pos);      // values of one visible row (0-based)
    void currentChanged(int pos);  // the current row moved
    void stateChanged();

private:
    friend class Field;
    friend class Provider;

    QVariant fieldValue(const Field &f) const;
    // The current record's value without a copy (Field::valueRef).
    const QVariant &fieldRef(const Field &f) const;
    const QVariant &otherRefAt(int pos, const Field &f) const;
    const QVariant &refIn(const QVector<QVariant> &values, const Field &f) const;
    // The calculated fields of these values wait until one is read.
    void markCalcPending(QVector<QVariant> &values) const;
    bool calcPending(const QVector<QVariant> &values, const Field &f) const;
    void calcIfWaiting(const QVector<QVariant> &values, const Field &f) const;
    void setFieldValue(Field &f, const QVariant &v);
    QVariant lookupValue(const Field &f, const QVector<QVariant> &values) const;
    // Position in m_rows of the first row of the view with these key values, or -1.
    int lookupRow(const QString &keyFields, const QVariantList &values) const;
    // The fields were added, removed or rebuilt: resolved names go stale.
    void fieldsChanged()
    {
        m_fieldLists.clear();
        ++m_fieldsGen;
        m_required.reset();
    }
    QVariant aggregateValue(const Field &f, const QVector<QVariant> *row = nullptr) const;
    QString groupKey(const QList<Field *> &fields, const QVector<QVariant> &values) const;
    QVariant oldFieldValue(const Field &f) const;
    // The values being edited: the new row's, or the current row's own.
    QVector<QVariant> *editValues();
    // A row's values as posted: the current row's without the pending edit.
    const QVector<QVariant> &postedValues(size_t row, QVector<QVariant> &scratch) const;
    // Puts back what the edit of the current row wrote.
    void undoEdit();

    void buildFields(const QVector<fb::Column> *columns);
    void clearFields();
    void resolveField(Field &f);
    void loadRows();
    void takeRow(const QVector<QVariant> &values, std::vector<Row> &rows);
    void calcRow(QVector<QVariant> &values);
    bool acceptRow(Row &row);
    void rebuildView(int keepRow);
    void resolveSort();
    void checkBrowseMode();
    void mergeRows(const QVector<int> &which);   // empty: all
    // Drops the blank new lines and refuses an incomplete line (LineRule.cpp).
    void checkLines();
    // Gives a new line its owner / refuses a line moved from it (LineOwner.cpp).
    void makeOwned();
    QVector<QVariant> ownerValues(const QVector<QVariant> &values) const;
    void checkOwners();
    void checkActive() const;
    void beginInsert(bool append);
    void setPos(int pos, bool scrollEvent);
    void fire(const Handler &h) { if (h) h(*this); }
    void emitReset();
    void emitRow(int pos);
    void emitCurrent();
    void emitState();
    void bumpVersion() { ++m_version; }
    QVector<QVariant> *activeValues() const;
    QList<Field *> fieldList(const QString &names) const;
    int compareRows(const Row &a, const Row &b) const;

    QString m_commandText;
    Provider *m_provider = nullptr;
    QList<Param> m_params;

    std::vector<std::unique_ptr<Field>> m_declared;
    std::vector<std::unique_ptr<Field>> m_dynamic;
    QVector<Field *> m_fields;
    QHash<QString, Field *> m_byName;
    int m_slotCount = 0;
    bool m_hasCalc = false;
    QVector<int> m_calcSlots;      // of the calculated fields
    std::optional<QVector<Field *>> m_required;   // the stored fields a post requires, once asked
    QStringList m_omitted;         // upper case
    QVector<int> m_omittedSlots;

    std::vector<Row> m_rows;
    QVector<int> m_view;           // indices into m_rows; -1 = the unposted new row
    int m_pos = -1;
    bool m_eof = true, m_bof = true;
    DataSetState m_state = DataSetState::Inactive;
    QVector<QVariant> m_buf;       // the new row while inserting
    quint64 m_bufId = 0;           // its identity
    quint64 m_lastId = 0;          // the last identity given to a row
    std::vector<SlotValue> m_undo; // while editing: the slots written, as they were
    bool m_modified = false;
    int m_changeDepth = 0;         // change handlers running
    bool m_calcWhenRead = false;
    bool m_calcStale = false;      // m_buf's calculated fields wait for a read
    QVector<QVariant> *m_ctx = nullptr;   // row being calculated or filtered
    quint64 m_seq = 0;
    quint64 m_version = 0;
    int m_disabled = 0;

    std::function<bool(ClientDataSet &)> m_filter;
    bool m_filtered = false;
    QString m_indexNames;
    QString m_descNames;
    QList<QPair<Field *, bool>> m_sort;

    struct LookupIndex { quint64 version = ~0ull; QHash<QString, int> rows; };
    mutable QHash<QString, LookupIndex> m_lookupIndex;
    mutable QHash<QString, QList<Field *>> m_fieldLists;   // resolved name lists, until the fields change
    quint64 m_fieldsGen = 0;
    mutable QHash<const Field *, QPair<quint64, QVariant>> m_aggCache;
    mutable QHash<const Field *, QPair<quint64, QHash<QString, QVariant>>> m_groupAggCache;
    QList<ApplyError> m_applyErrors;
    std::shared_ptr<const LineRule> m_lineRule;
    std::shared_ptr<const LineOwner> m_lineOwner;
    QVector<QVariant> m_bufMade;   // the new line's owner as made
};

}
