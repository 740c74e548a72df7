#pragma once
#include <QDialog>
#include <QPointer>

class QPushButton;
class QSpinBox;
namespace fb { class Connection; }

// "コードNoの桁数変更": rewrites every code of one master table to a number
// of digits (7 becomes 0007 at width 4; 0010 becomes 10 at width 1). Only the
// code column changes; keys, and so every reference, stay as they are.
//
// Calling protocol:
//     TF_code_update d(MainLink::window());
//     d.SetTableName("T_SYOZOKU"); d.SetCdFieldName("SYOZOKU_CD"); d.SetIdFieldName("SYOZOKU_ID");
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...   // refresh the list and its lookup copy
class TF_code_update : public QDialog {
    Q_OBJECT
public:
    explicit TF_code_update(QWidget *parent = nullptr);

    // Our own identifiers (never typed text); anything but letters, digits
    // and "_" is refused by the change.
    void SetTableName(const QString &name) { m_table = name; }
    void SetCdFieldName(const QString &name) { m_cd = name; }
    void SetIdFieldName(const QString &name) { m_id = name; }
    bool CommitFlg() const { return m_commitFlg; }

    QSpinBox *E_KETA;
    QPushButton *Button1;   // OK
    QPushButton *Button2;   // キャンセル

    void Button1Click();
    void Button2Click();

    // The change on a connection, without any window.
    enum class Result {
        Done,
        BadWidth,     // "桁数が不正です。"
        NotNumeric,   // "コードNoが数字のみでないため、桁数変更することができません。"
        Busy,         // the connection is inside a transaction: nothing, no message
        Refused,      // "登録エラーが発生しました。\r\n桁数変更後のコードNoが重複している可能性があります。"
    };
    static Result ChangeCodeWidth(fb::Connection &db, const QString &table, const QString &cdField,
                                  const QString &idField, int width);
    // The code a number takes at a width: zero-padded, never cut.
    static QString FormatCode(qint64 number, int width);
    // The message of a result ("" for Done and Busy).
    static QString MessageOf(Result result);

private:
    QString m_table, m_cd, m_id;
    bool m_commitFlg = false;
};

extern QPointer<TF_code_update> F_code_update;
