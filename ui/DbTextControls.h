#pragma once
#include "DbControls.h"

#include <QPlainTextEdit>

class QComboBox;
namespace fb { class Connection; }

// More bound fields, in the manner of ui/DbControls.h.

// A multi-line text (TDBMemo): shows the record's value, writes it back when
// it loses the focus or on updateRecord(). Typing starts an edit of the
// record, and DataControl::controlsIn lists it, so an edit dialog writes,
// counts and drops its edits with the other fields'. Its lines are stored
// ending in CR LF, as the stored data, the exports (which take CR LF pairs
// out of a value) and the prints have them.
class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    DBMemo(ds::ClientDataSet &ds, const QString &field, QWidget *parent = nullptr);
    bool updateRecord() override;
    void reload() override;

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool m_loading = false;
};

// A time of day typed through the mask "!99:99:99;1;_" while it has the
// focus, shown in the field's display format otherwise.
class DBTimeEdit : public DBEdit {
    Q_OBJECT
public:
    DBTimeEdit(ds::ClientDataSet &ds, const QString &field, QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

// A drop-down list whose words can also be typed (TDBComboBox, drop-down
// style): what is picked or typed goes through the field's set-text handler,
// so the dataset decides what it accepts.
class DBWordComboBox : public DBComboBox {
    Q_OBJECT
public:
    DBWordComboBox(ds::ClientDataSet &ds, const QString &field, const QStringList &words,
                   QWidget *parent = nullptr);
    // Replaces the words, keeping the record's value shown.
    void setWords(const QStringList &words);
    bool updateRecord() override;
    void reload() override;

protected:
    void focusOutEvent(QFocusEvent *e) override;
};

// A list of suggestions over a bound edit (TComboBox, free text, no
// completion): any text may be typed; a chosen entry is written as if typed.
// The object name defaults to "DBCB_" and the field's name.
QComboBox *suggestionBox(DBEdit *edit, const QStringList &items = {}, const QString &objectName = {});
// Replaces the suggestions by the first column of the statement's rows,
// leaving out blank values; a failed read leaves the list empty.
void readSuggestions(QComboBox *box, fb::Connection &db, const QString &sql);
