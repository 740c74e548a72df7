#pragma once
#include <functional>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include "core/dataset/ClientDataSet.h"

// Input fields bound to one field of a dataset's current record.
//
// A bound field shows the record's value (the display text while it has no
// focus, the edit text while it has), follows the dataset when it moves,
// opens or changes, and writes what the user typed back into the record when
// it loses the focus or when updateRecord() is called. Typing puts the dataset
// into edit state, as it does in a grid. Refused text (no number, no date, not
// in code page 932) shows the dataset's message, naming the field by its label
// or else by the caption beside the control, once for one action of the
// clerk. A refused text stays in the field: refused by updateRecord() it is
// selected; refused on leaving, the field keeps the focus and what took it
// does nothing. Esc gives the typing up. Another window taking the focus
// writes nothing.
class DataControl {
public:
    virtual ~DataControl() = default;
    ds::ClientDataSet &dataSet() const { return *m_ds; }
    QString fieldName() const { return m_field; }
    // The bound field while the dataset has it, else nullptr.
    ds::Field *field() const;
    // Writes a pending edit into the record; false (after the message) when refused.
    virtual bool updateRecord() = 0;
    // Drops a pending edit and shows the record's value again.
    virtual void reload() = 0;
    bool isDirty() const { return m_dirty; }

    // Every bound control inside a window (edits, lists and memos).
    static QList<DataControl *> controlsIn(QWidget *window);

protected:
    DataControl(ds::ClientDataSet &ds, const QString &field) : m_ds(&ds), m_field(field) {}
    // Puts the dataset into edit state for a change the user started.
    bool beginEdit();
    // Writes a pending edit through write(field); a refusal shows its message
    // (an Abort shows nothing) and leaves the edit pending.
    bool writePending(QWidget *self, const std::function<void(ds::Field &)> &write);
    // False when the focus goes to another window (a message, a menu).
    static bool writesOnFocusOut(const QFocusEvent *e);
    // The focus leaves: a pending edit is written. False when it stays
    // pending (refused: the box has the focus again with the text; or the
    // focus went to another window).
    bool leave(QWidget *self, const QFocusEvent *e);
    void watch(QWidget *self);
    QPointer<ds::ClientDataSet> m_ds;
    QString m_field;
    bool m_dirty = false;
    bool m_writing = false;   // inside writePending (its message may be open)
    bool m_listLeft = false;  // the last write's code list was left without a choice
};

// An edit (TDBEdit): entry limited to the field's width in CP932 bytes; a
// longer paste is cut to what fits.
class DBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    DBEdit(ds::ClientDataSet &ds, const QString &field, QWidget *parent = nullptr);
    // Typed letters become upper case.
    void setUpperCase(bool on);
    bool updateRecord() override;
    void reload() override;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void setUpValidator();
    bool m_upper = false;
};

// An edit with a button at its right end (TJvDBComboEdit); the button emits
// buttonClicked().
class DBComboEdit : public DBEdit {
    Q_OBJECT
public:
    DBComboEdit(ds::ClientDataSet &ds, const QString &field, QWidget *parent = nullptr);
    QAction *button() const { return m_button; }
signals:
    void buttonClicked();
private:
    QAction *m_button;
};

// A drop-down list of fixed words (TDBComboBox, drop-down list style): the
// record's value is selected when it is one of them, nothing otherwise; a
// choice stores the word. An untouched list leaves the field as it was.
class DBComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    DBComboBox(ds::ClientDataSet &ds, const QString &field, const QStringList &words,
               QWidget *parent = nullptr);
    bool updateRecord() override;
    void reload() override;
};
