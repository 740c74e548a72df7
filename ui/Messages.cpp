#include "Messages.h"
#include "MessageStand.h"

#include "platform/Terminate.h"

#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace Msg {

namespace {

Script *&current()
{
    static Script *s = nullptr;
    return s;
}

// The start-up picture stays on top of everything: it goes before anything
// asks or tells.
void closeStartUpPicture()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::SplashScreen) w->close();
}

// Other windows that stay on top (the closing notice, the re-connection
// notice, a tool's progress) would hide a box, which then waits unseen: they
// step aside while it is up and come back after it. A modal window in its own
// loop stays (hiding would end its loop).
class OnTopAside {
public:
    OnTopAside()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
                && w->windowType() != Qt::SplashScreen && w->windowModality() == Qt::NonModal) {
                m_aside << w;
                w->hide();
            }
        }
    }
    ~OnTopAside()
    {
        for (const QPointer<QWidget> &w : m_aside)
            if (w) w->show();
    }
    OnTopAside(const OnTopAside &) = delete;
    OnTopAside &operator=(const OnTopAside &) = delete;

private:
    QList<QPointer<QWidget>> m_aside;
};

QString kindCaption(Icon icon)
{
    switch (icon) {
    case IconWarning: return QStringLiteral("警告");
    case IconError: return QStringLiteral("エラー");
    case IconQuestion: return QStringLiteral("確認");
    case IconInformation: return QStringLiteral("情報");
    case IconNone: break;
    }
    return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Ravomenda5")
                                                            : QApplication::applicationDisplayName();
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case IconWarning: return QMessageBox::Warning;
    case IconError: return QMessageBox::Critical;
    case IconQuestion: return QMessageBox::Question;
    case IconInformation: return QMessageBox::Information;
    case IconNone: break;
    }
    return QMessageBox::NoIcon;
}

Answer showBox(const Request &r, const QString &text, const QString &caption)
{
    QMessageBox box(boxIcon(r.icon), caption, text, QMessageBox::NoButton, r.parent);
    if (!r.detail.isEmpty()) box.setDetailedText(r.detail);
    struct B { Answer a; QMessageBox::StandardButton sb; const char *label; };
    const B all[] = {{Yes, QMessageBox::Yes, "はい(&Y)"}, {No, QMessageBox::No, "いいえ(&N)"},
                     {Ok, QMessageBox::Ok, "OK"}, {Cancel, QMessageBox::Cancel, "キャンセル"}};
    QList<Answer> wanted;
    switch (r.buttons) {
    case ButtonsOk: wanted = {Ok}; break;
    case ButtonsOkCancel: wanted = {Ok, Cancel}; break;
    case ButtonsYesNo: wanted = {Yes, No}; break;
    case ButtonsYesNoCancel: wanted = {Yes, No, Cancel}; break;
    }
    for (const B &b : all) {
        if (!wanted.contains(b.a)) continue;
        box.addButton(b.sb);
        box.button(b.sb)->setText(QString::fromUtf8(b.label));
        if (b.a == r.defaultAnswer) box.setDefaultButton(b.sb);
    }
    if (wanted.contains(Cancel)) box.setEscapeButton(QMessageBox::Cancel);
    else if (wanted.contains(No)) box.setEscapeButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Cancel: return Cancel;
    default: return wanted.contains(Cancel) ? (box.clickedButton() ? Ok : Cancel) : Ok;
    }
}

bool &standing()
{
    static bool on = false;
    return on;
}

// A stand-in for a box while a script answers it: a modal window over the
// parent's, active for a moment inside an event loop of its own.
void stand(QWidget *parent)
{
    QPointer<QWidget> under = QApplication::activeWindow();
    QDialog box(parent ? parent->window() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.resize(200, 80);
    QEventLoop loop;
    QTimer::singleShot(0, &box, [&box] {
        box.show();
        QApplication::setActiveWindow(&box);
    });
    QTimer::singleShot(100, &box, [&box, under] {
        box.hide();
        if (under) QApplication::setActiveWindow(under);
    });
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
}

}

void setStanding(bool on) { standing() = on; }

Script::Script() : m_previous(current()) { current() = this; }

Script::~Script() { current() = m_previous; }

Script &Script::answer(Answer a)
{
    m_answers.append(a);
    return *this;
}

Script &Script::dialog(std::function<int(QDialog *)> handler)
{
    m_dialogs.append(std::move(handler));
    return *this;
}

int Script::unexpectedCount() const
{
    return int(std::count_if(records.begin(), records.end(), [](const Record &r) { return r.unexpected; }));
}

bool Script::allUsed() const { return m_answers.isEmpty() && m_dialogs.isEmpty(); }

namespace {
std::function<bool(const QString &, Icon)> &refusalHold()
{
    static std::function<bool(const QString &, Icon)> hold;
    return hold;
}
}

void setRefusalHold(std::function<bool(const QString &, Icon)> hold) { refusalHold() = std::move(hold); }

Answer Show(const Request &r)
{
    if ((r.icon == IconError || r.icon == IconWarning) && r.buttons == ButtonsOk && refusalHold()
        && refusalHold()(r.text, r.icon))
        return Ok;
    QString text = r.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString caption = r.caption.isEmpty() ? kindCaption(r.icon) : r.caption;
    closeStartUpPicture();
    if (Script *s = current()) {
        Record rec;
        rec.kind = Record::Message;
        rec.text = text;
        rec.caption = caption;
        rec.detail = r.detail;
        rec.icon = r.icon;
        rec.buttons = r.buttons;
        if (r.parent) rec.parentClass = QString::fromLatin1(r.parent->metaObject()->className());
        if (s->m_answers.isEmpty()) {
            rec.unexpected = true;
            rec.answer = r.defaultAnswer;
        } else {
            rec.answer = s->m_answers.takeFirst();
        }
        s->records.append(rec);
        if (standing()) {
            const OnTopAside aside;
            stand(r.parent);
        }
        return rec.answer;
    }
    // The program is being ended from outside: nobody is there to answer.
    if (Terminate::requested()) return r.defaultAnswer;
    const OnTopAside aside;
    return showBox(r, text, caption);
}

void Warning(const QString &text, QWidget *parent) { Show({text, IconWarning, ButtonsOk, Ok, {}, parent}); }
void Error(const QString &text, QWidget *parent) { Show({text, IconError, ButtonsOk, Ok, {}, parent}); }
void ErrorDetail(const QString &text, const QString &detail, QWidget *parent)
{
    Show({.text = text, .icon = IconError, .parent = parent, .detail = detail});
}
void Information(const QString &text, QWidget *parent) { Show({text, IconInformation, ButtonsOk, Ok, {}, parent}); }
void Plain(const QString &text, QWidget *parent) { Show({text, IconNone, ButtonsOk, Ok, {}, parent}); }

bool Question(const QString &text, QWidget *parent, Answer defaultAnswer)
{
    return Show({text, IconQuestion, ButtonsYesNo, defaultAnswer, {}, parent}) == Yes;
}

Answer CloseQuestion(QWidget *parent)
{
    return Show({QStringLiteral("内容を保存しますか？"), IconQuestion, ButtonsYesNoCancel, Yes, {}, parent});
}

namespace {
int &openDialogs()
{
    static int open = 0;
    return open;
}
}

int dialogsOpen() { return openDialogs(); }

namespace {
QHash<int, int> &leftDialogs()
{
    static QHash<int, int> left;
    return left;
}
// Counts a dialog run over `level` dialogs left without a choice.
int counted(int level, int result)
{
    if (result == QDialog::Rejected) ++leftDialogs()[level];
    return result;
}
}

int dialogsLeft(int level) { return leftDialogs().value(level); }

int Exec(QDialog *dialog)
{
    closeStartUpPicture();
    const int level = openDialogs();
    const QScopedValueRollback open(openDialogs(), openDialogs() + 1);
    if (Script *s = current()) {
        Record rec;
        rec.kind = Record::Dialog;
        rec.text = QString::fromLatin1(dialog->metaObject()->className());
        rec.caption = dialog->windowTitle();
        if (s->m_dialogs.isEmpty()) {
            rec.unexpected = true;
            s->records.append(rec);
            dialog->setResult(QDialog::Rejected);
            return QDialog::Rejected;
        }
        auto handler = s->m_dialogs.takeFirst();
        s->records.append(rec);
        // Standing: the dialog is up over the window that opened it while the
        // handler answers, and the window manager gives the activation back
        // a moment after it closed, when the caller has gone on.
        const bool stand = standing();
        QPointer<QWidget> under = QApplication::activeWindow();
        if (stand) {
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            QApplication::setActiveWindow(dialog);
            QCoreApplication::processEvents();
        }
        const int result = handler(dialog);
        if (dialog->isVisible()) dialog->hide();
        if (stand)
            QTimer::singleShot(0, qApp, [under] {
                if (under && under->isVisible() && !QApplication::activeModalWidget()) QApplication::setActiveWindow(under);
            });
        return counted(level, result);
    }
    if (Terminate::requested()) return QDialog::Rejected;
    // The window that opened the dialog gets the keyboard back, also when a
    // message box closed the dialog and the window manager gave the focus
    // elsewhere meanwhile.
    QPointer<QWidget> opener = QApplication::activeWindow();
    QPointer<QWidget> focus = opener ? opener->focusWidget() : nullptr;
    if (opener == dialog) opener = nullptr;
    int result;
    {
        const OnTopAside aside;
        result = dialog->exec();
    }
    counted(level, result);
    auto giveBack = [opener, focus] {
        if (!opener || !opener->isVisible() || QApplication::activeModalWidget()) return;
        opener->activateWindow();
        if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::ActiveWindowFocusReason);
    };
    giveBack();
    QTimer::singleShot(0, qApp, giveBack);
    return result;
}

}
