#pragma once
#include "DataSetError.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace ds {

class ClientDataSet;
class Field;

// Values are held as: String/Memo QString, Integer qint64, Float double,
// DateTime QDateTime, Date QDate, Time QTime, Boolean bool, Blob QByteArray.
enum class FieldType { String, Integer, Float, DateTime, Date, Time, Boolean, Blob, Memo };

// Data: a column of the result (or, when the result has no such column, a value
// kept in the dataset only, never written). Internal: kept in the dataset only.
// Lookup: read from another dataset by key. Calculated: set by onCalcFields.
// Aggregate: one value over the visible rows.
enum class FieldKind { Data, Internal, Lookup, Calculated, Aggregate };
enum class AggregateKind { Sum, Count, Min, Max, Avg };

// displayText: true for showing, false for the edit text.
using GetTextHandler = std::function<QString(const Field &field, bool displayText)>;
// May throw ds::Abort to refuse the text (the field keeps its value).
using SetTextHandler = std::function<void(Field &field, const QString &text)>;
using FieldHandler = std::function<void(Field &field)>;

// The declaration of one field: built with the helpers below and chained
// setters, e.g. ds::text("SYAIN_CD", 10).required().label("コードNo").
struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Data;
    std::optional<FieldType> type;   // Data: unset takes the column's type
    int size = 0;                    // String: CP932 bytes; 0 takes the column's (20 in memory)
    bool required = false;
    bool readOnly = false;
    bool visible = true;
    bool inKey = false;              // provider: identifies the row
    bool inWhere = true;             // provider: compared in where-all / where-changed
    bool inUpdate = true;            // provider: written by insert and update
    QString displayLabel;
    QString displayFormat;
    QString editFormat;
    int displayWidth = 0;            // characters; 0 = from the size
    // Lookup
    ClientDataSet *lookupDataSet = nullptr;
    QString keyFields;               // "A;B" of this dataset
    QString lookupKeyFields;         // matching fields of lookupDataSet
    QString lookupResultField;
    // Aggregate
    AggregateKind aggregate = AggregateKind::Sum;
    QString aggregateField;
    QString groupFields;             // "A;B": one value per group of rows; empty: over all rows
    GetTextHandler onGetText;
    SetTextHandler onSetText;
    FieldHandler onChange;
    // Numbers: the values a typed text may give (the column's or the rule's range).
    std::optional<double> low, high;

    FieldDef &key() { inKey = true; required = true; return *this; }
    FieldDef &setRequired(bool on = true) { required = on; return *this; }
    FieldDef &setReadOnly(bool on = true) { readOnly = on; return *this; }
    FieldDef &hidden() { visible = false; return *this; }
    FieldDef &label(const QString &l) { displayLabel = l; return *this; }
    FieldDef &format(const QString &f) { displayFormat = f; return *this; }
    FieldDef &edit(const QString &f) { editFormat = f; return *this; }
    FieldDef &width(int w) { displayWidth = w; return *this; }
    FieldDef &notInWhere() { inWhere = false; return *this; }
    FieldDef &notInUpdate() { inUpdate = false; return *this; }
    FieldDef &getText(GetTextHandler h) { onGetText = std::move(h); return *this; }
    FieldDef &setText(SetTextHandler h) { onSetText = std::move(h); return *this; }
    FieldDef &changed(FieldHandler h) { onChange = std::move(h); return *this; }
    FieldDef &range(double lowest, double highest) { low = lowest; high = highest; return *this; }
    // Aggregate: each row shows the value over the rows sharing its values of these fields.
    FieldDef &groupedBy(const QString &fields) { groupFields = fields; return *this; }
};

// While it lives, a field without a label of its own is named by the given
// caption (the caption beside its control, its grid column's title), so the
// messages of a write name what the user sees.
class CaptionScope {
public:
    CaptionScope(Field &field, const QString &caption);
    ~CaptionScope();
    CaptionScope(const CaptionScope &) = delete;
    CaptionScope &operator=(const CaptionScope &) = delete;
private:
    Field &m_field;
    bool m_set = false;
};

FieldDef field(const QString &name);                       // data, type from the column
FieldDef text(const QString &name, int size = 20);
FieldDef integer(const QString &name);
FieldDef number(const QString &name);                       // Float
FieldDef dateTime(const QString &name);
FieldDef date(const QString &name);
FieldDef time(const QString &name);
FieldDef boolean(const QString &name);
FieldDef blob(const QString &name);
FieldDef memo(const QString &name);
FieldDef typed(const QString &name, FieldType type, int size = 0);
FieldDef internal(const QString &name, FieldType type, int size = 20);
FieldDef calculated(const QString &name, FieldType type, int size = 20);
FieldDef lookup(const QString &name, ClientDataSet &from, const QString &keyFields,
                const QString &lookupKeyFields, const QString &resultField, int size = 0);
FieldDef aggregate(const QString &name, AggregateKind kind, const QString &ofField);

// One field of an open (or declared) dataset. Reads and writes go to the
// dataset's current record: the edit buffer while editing.
class Field {
public:
    const QString &name() const { return m_def.name; }
    FieldType type() const { return *m_def.type; }
    FieldKind kind() const { return m_def.kind; }
    int size() const { return m_def.size; }
    int index() const { return m_index; }
    ClientDataSet &dataSet() const { return *m_ds; }
    const FieldDef &def() const { return m_def; }

    bool isRequired() const { return m_def.required; }
    void setRequired(bool on);
    bool isReadOnly() const { return m_def.readOnly; }
    void setReadOnly(bool on) { m_def.readOnly = on; }
    bool isVisible() const { return m_def.visible; }
    void setVisible(bool on) { m_def.visible = on; }
    bool inKey() const { return m_def.inKey; }
    bool inWhere() const { return m_def.inWhere; }
    bool inUpdate() const { return m_def.inUpdate; }
    QString displayLabel() const { return m_def.displayLabel.isEmpty() ? m_def.name : m_def.displayLabel; }
    void setDisplayLabel(const QString &l) { m_def.displayLabel = l; }
    QString displayFormat() const { return m_def.displayFormat; }
    void setDisplayFormat(const QString &f) { m_def.displayFormat = f; }
    QString editFormat() const { return m_def.editFormat; }
    void setEditFormat(const QString &f) { m_def.editFormat = f; }
    int displayWidth() const;
    void setDisplayWidth(int w) { m_def.displayWidth = w; }
    void setOnGetText(GetTextHandler h) { m_def.onGetText = std::move(h); }
    void setOnSetText(SetTextHandler h) { m_def.onSetText = std::move(h); }
    void setOnChange(FieldHandler h) { m_def.onChange = std::move(h); }

    // Where the value comes from in the database (empty when not a table column).
    const QString &originTable() const { return m_originTable; }
    const QString &originColumn() const { return m_originColumn; }
    // Position in a row's values (-1: not stored); true when the result has the column.
    int slot() const { return m_slot; }
    bool inResult() const { return m_inResult; }
    bool isBlobLike() const { return type() == FieldType::Blob || type() == FieldType::Memo; }

    QVariant value() const;
    // The value without a copy, for code that reads many values: a stored
    // field's refers to the row's own value and holds until the row changes.
    const QVariant &valueRef() const;
    // Converts to the field's type; refuses a text longer than the size in
    // CP932 bytes or one CP932 cannot hold. An empty string stores null.
    void setValue(const QVariant &value);
    bool isNull() const { return valueRef().isNull(); }
    void clear() { setValue(QVariant()); }
    // The value as read from the database (or as inserted, for a new row).
    QVariant oldValue() const;

    // An aggregate: a line past the amount range among the lines it sums
    // (of its group), which holds it (see amount::isHeld).
    bool hasHeldLine() const;

    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;

    // Edit text and display text, through onGetText when set.
    QString text() const;
    QString displayText() const;
    // Through onSetText when set; otherwise parses the text for the type
    // ("" clears; dates "yyyy/mm/dd[ h:mm[:ss]]").
    void setText(const QString &text);
    // The message refusing a text or value that is no value of this field
    // (a date message for dates, the label for others).
    QString conversionMessage(const QString &typed) const;
    // "「label」は low から high までの値を入力してください。"
    QString rangeMessage() const;

    // Conversion without a field (shared with the dataset and the provider).
    static QVariant convert(FieldType type, const QVariant &value, bool *ok = nullptr);
    static QString toText(FieldType type, const QVariant &value);

private:
    friend class ClientDataSet;
    Field(ClientDataSet *ds, FieldDef def) : m_ds(ds), m_def(std::move(def)) {}
    QString plainText(bool display) const;

    // What reading a value needs first, in the object's first bytes.
    ClientDataSet *m_ds;
    int m_index = -1;        // position in the dataset's field list
    int m_slot = -1;         // position in a row's values (-1: not stored)
    FieldDef m_def;
    bool m_persistent = false;
    bool m_inResult = false;
    QString m_originTable, m_originColumn;
    // The values its integer column holds (SMALLINT, INTEGER), when it has one.
    std::optional<double> m_columnLow, m_columnHigh;
    // A lookup field's last key and the row it found (see ClientDataSet::lookupValue).
    struct LookupMemo {
        quint64 ownFields = ~0ull;
        QList<Field *> keys;
        const ClientDataSet *source = nullptr;
        quint64 sourceVersion = ~0ull, sourceFields = ~0ull;
        QVariantList key;
        int row = -1;
        const Field *result = nullptr;
    };
    mutable LookupMemo m_lookupMemo;
    mutable QVariant m_read;   // valueRef() of a lookup or an aggregate
};

}
