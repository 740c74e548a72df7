#pragma once
#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Every message box and every modal dialog of the program goes through this
// seam, so that tests can answer them without a screen.
//
// Showing:
//   Msg::Warning(text);  Msg::Error(text);  Msg::Information(text);
//   if (Msg::Question(text)) ...                // Yes/No, true for Yes
//   switch (Msg::CloseQuestion()) ...           // "内容を保存しますか？" Yes/No/Cancel
//   Msg::Plain(text);                           // no icon, OK
//   Msg::Show({...})                            // any icon, buttons, default
//   int r = Msg::Exec(dialog);                  // instead of dialog->exec()
//
// Scripting (tests): while a Msg::Script lives, nothing modal is shown.
//   Msg::Script s;
//   s.answer(Msg::Yes);                         // answers the next message
//   s.dialog([](QDialog *d) { ...; d->accept(); return d->result(); });
//   ... run the code ...
//   EXPECT_EQ(s.records[0].text, "...");  EXPECT_EQ(s.records[0].icon, Msg::IconError);
// A message or dialog with nothing queued is recorded with unexpected = true
// and answered with its default button (dialogs: rejected).
namespace Msg {

enum Icon { IconNone, IconWarning, IconError, IconQuestion, IconInformation };
enum Buttons { ButtonsOk, ButtonsOkCancel, ButtonsYesNo, ButtonsYesNoCancel };
enum Answer { Ok, Cancel, Yes, No };

struct Request {
    QString text;       // "\r\n" is shown as a line break
    Icon icon = IconNone;
    Buttons buttons = ButtonsOk;
    Answer defaultAnswer = Ok;
    QString caption;    // empty: the kind's caption ("警告", "エラー", "確認", "情報", or the program's title)
    QWidget *parent = nullptr;
    QString detail;     // shown behind the box's details button (empty: none)
};

Answer Show(const Request &request);
void Warning(const QString &text, QWidget *parent = nullptr);
void Error(const QString &text, QWidget *parent = nullptr);
// An error whose text leads and whose detail (a tool's own output) is shown on request.
void ErrorDetail(const QString &text, const QString &detail, QWidget *parent = nullptr);
void Information(const QString &text, QWidget *parent = nullptr);
void Plain(const QString &text, QWidget *parent = nullptr);
bool Question(const QString &text, QWidget *parent = nullptr, Answer defaultAnswer = Yes);
Answer CloseQuestion(QWidget *parent = nullptr);
// Runs a dialog modally and returns its result code.
int Exec(QDialog *dialog);
// How many dialogs Exec runs now (the one a message is said in, counted
// from the main window).
int dialogsOpen();
// How many dialogs Exec ran over `level` dialogs (dialogsOpen() when it was
// called) that were left without a choice (rejected): whoever opened a code
// list through a handler of its own tells by this that it was left.
int dialogsLeft(int level);

// A warning or error raised while a grid cell is being written is handed
// to the writer, which says it once for the clerk's action (GridPress).
// The hook answers true when it took the text.
void setRefusalHold(std::function<bool(const QString &text, Icon icon)> hold);

struct Record {
    enum Kind { Message, Dialog } kind = Message;
    QString text;         // message text with "\r\n" turned into "\n"; dialog: its class name
    QString caption;
    QString detail;
    Icon icon = IconNone;
    Buttons buttons = ButtonsOk;
    Answer answer = Ok;   // what the message was answered
    bool unexpected = false;
    QString parentClass;  // the class of the window the message stands above (empty: none)
};

class Script {
public:
    Script();
    ~Script();
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;

    // Queues the answer of the next message.
    Script &answer(Answer a);
    // Queues the handler of the next modal dialog; it returns the result code.
    Script &dialog(std::function<int(QDialog *)> handler);

    QList<Record> records;
    // Messages and dialogs that found nothing queued.
    int unexpectedCount() const;
    // True when every queued answer and handler was used.
    bool allUsed() const;

private:
    friend Answer Show(const Request &);
    friend int Exec(QDialog *);
    QList<Answer> m_answers;
    QList<std::function<int(QDialog *)>> m_dialogs;
    Script *m_previous = nullptr;
};

}
