#include "Messages.h"
#include "MessageStand.h"

#include "platform/Terminate.h"

#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QDialog>
#include <QEvent>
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

// The window that was active as a box or dialog opened gets the activation
// back when it closes, and its keys where they were (when the place is still
// there). A window manager decides the activation on its own as the box goes:
// openbox passes over a tool window (the allowance window) and activates the
// window under it, after the program has gone on. So the activation is asked
// for at once, and again whenever the window manager gives it to another
// window of the program while the closing is being dealt with.
class GiveBack {
public:
    GiveBack() : m_opener(QApplication::activeWindow())
    {
        if (m_opener) m_focus = m_opener->focusWidget();
    }
    GiveBack(const GiveBack &) = delete;
    GiveBack &operator=(const GiveBack &) = delete;
    // The box or dialog closed (never the opener itself).
    void closed(const QWidget *box)
    {
        if (!m_opener || m_opener == box) return;
        auto *watch = new Watch(m_opener, m_focus);
        watch->give();
        QTimer::singleShot(0, watch, [watch] { watch->give(); });
    }

private:
    // Gives the activation back while the window manager deals with the
    // closing, then goes.
    class Watch : public QObject {
    public:
        Watch(QWidget *opener, QWidget *focus) : QObject(qApp), m_opener(opener), m_focus(focus)
        {
            // Only the window manager's own choice: a window the opener stands
            // over, activated before the clerk did anything.
            connect(qApp, &QApplication::focusChanged, this, [this] {
                QWidget *a = QApplication::activeWindow();
                if (a && m_opener && a != m_opener && under(a, m_opener) && m_tries-- > 0) give();
            });
            qApp->installEventFilter(this);
            QTimer::singleShot(kWhile, this, &QObject::deleteLater);
        }
        void give()
        {
            if (!m_opener || !m_opener->isVisible() || (QApplication::activeModalWidget() && !isOver(m_opener))) {
                deleteLater();
                return;
            }
            if (!m_opener->isActiveWindow()) m_opener->activateWindow();
            // The keys where they were, unless the program put them elsewhere
            // in that window meanwhile (a refused place holds them).
            QWidget *now = m_opener->focusWidget();
            const bool usable = now && now->isVisible() && now->isEnabled();
            if (m_focus && m_focus->isVisible() && m_focus->isEnabled() && (!usable || now == m_focus))
                m_focus->setFocus(Qt::ActiveWindowFocusReason);
        }

    protected:
        // The clerk acts: the activation is his from now on.
        bool eventFilter(QObject *, QEvent *e) override
        {
            const QEvent::Type t = e->type();
            if (t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::NonClientAreaMouseButtonPress) {
                qApp->removeEventFilter(this);
                deleteLater();
            }
            return false;
        }

    private:
        // Window a is one that w stands over (its owner, the owner's owner...).
        static bool under(const QWidget *a, const QWidget *w)
        {
            for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
                if (p->window() == a) return true;
            return false;
        }
        // The active modal window is the opener or holds it (a tool window of a modal dialog).
        static bool isOver(const QWidget *opener)
        {
            const QWidget *modal = QApplication::activeModalWidget();
            for (const QWidget *w = opener; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
                if (w == modal) return true;
            return false;
        }
        static constexpr int kWhile = 500;
        QPointer<QWidget> m_opener;
        QPointer<QWidget> m_focus;
        int m_tries = 3;
    };

    QPointer<QWidget> m_opener;
    QPointer<QWidget> m_focus;
};

// A stand-in for a box while a script answers it: a modal window over the
// parent's, shown for a moment inside an event loop of its own. The platform
// (or the window manager) activates it as it shows and gives the activation
// to whatever it chooses as it hides; then the program's own give-back runs,
// and the loop goes on a moment so that its answer arrives before the
// script's next key, as it would before a clerk's.
void stand(QWidget *parent, GiveBack &back)
{
    QDialog box(parent ? parent->window() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.resize(200, 80);
    QEventLoop loop;
    QTimer::singleShot(0, &box, [&box] { box.show(); });
    QTimer::singleShot(100, &box, [&box, &back] {
        box.hide();
        back.closed(&box);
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
            GiveBack back;
            const OnTopAside aside;
            stand(r.parent, back);
        }
        return rec.answer;
    }
    // The program is being ended from outside: nobody is there to answer.
    if (Terminate::requested()) return r.defaultAnswer;
    GiveBack back;
    Answer answer;
    {
        const OnTopAside aside;
        answer = showBox(r, text, caption);
    }
    back.closed(nullptr);
    return answer;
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
    Script *s = current();
    if (!s && Terminate::requested()) return QDialog::Rejected;
    GiveBack back;
    int result;
    bool shown = true;   // not a dialog a script answered unseen
    if (s) {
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
        // handler answers; the platform activates it as it shows and gives
        // the activation wherever it chooses as it hides, as for a clerk.
        shown = standing();
        if (shown) {
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            QCoreApplication::processEvents();
        }
        result = handler(dialog);
        if (dialog->isVisible()) dialog->hide();
    } else {
        const OnTopAside aside;
        result = dialog->exec();
    }
    counted(level, result);
    // Shown: the program gives the activation back as for a clerk; the
    // platform's answer arrives with the events that run next.
    if (shown) back.closed(dialog);
    return result;
}

}
