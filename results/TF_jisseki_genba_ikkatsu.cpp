/*
 * Builds the bulk input conditions for one site on top of the guard's dialog: a code box per
 * weekday for billing and for pay, plus an equipment box. Each change of a code box, typed, picked
 * or set by the opener, runs showKinds, which looks the code up for the site and fills the two
 * boxes beside it. acceptsRun uses the same lookup to stop a run with an unknown code. The site id
 * must be set before the codes, because each lookup filters by it and SetGenbaId only stores it.
 */
#include "TF_jisseki_genba_ikkatsu.h"

#include "PatternPicker.h"

#include "core/RecordWiring.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/Theme.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_jisseki_genba_ikkatsu> F_jisseki_genba_ikkatsu;

namespace {

QLineEdit *readOnlyField(const QString &name, int width)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(width);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    e->setPalette(p);
    return e;
}

}

TF_jisseki_genba_ikkatsu::TF_jisseki_genba_ikkatsu(QWidget *parent) : TF_jisseki_syain_ikkatsu(parent)
{
    setObjectName(QStringLiteral("F_jisseki_genba_ikkatsu"));
    // The weekday codes take the place of the kinds' text.
    for (auto [label, billing] : {std::pair{L_S_KUBUN, true}, std::pair{L_K_KUBUN, false}}) {
        // Hidden, not deleted, so the base's pointers to the labels stay valid.
        label->hide();
        label->parentWidget()->layout()->addWidget(codeRows(billing));
    }
    GB_BETTO = new QGroupBox(u" ③資機材データ "_s);
    GB_BETTO->setObjectName(QStringLiteral("GB_BETTO"));
    CB_B_ON = new QCheckBox(u"一括入力する(&H)"_s);
    CB_B_ON->setObjectName(QStringLiteral("CB_B_ON"));
    CB_B_ON->setChecked(true);
    (new QVBoxLayout(GB_BETTO))->addWidget(CB_B_ON);
    if (auto *main = qobject_cast<QVBoxLayout *>(layout())) main->insertWidget(1, GB_BETTO);
    // A window shortcut fires wherever the focus is in the dialog, so A_LISTExecute itself has to
    // check that a code box holds it.
    auto *f4 = new QAction(this);
    f4->setShortcut(Qt::Key_F4);
    f4->setShortcutContext(Qt::WindowShortcut);
    addAction(f4);
    connect(f4, &QAction::triggered, this, &TF_jisseki_genba_ikkatsu::A_LISTExecute);
    resize(sizeHint().expandedTo(QSize(640, 560)));
}

// Index i stands for weekday i + 1: for billing, i = 0 makes E_S1 with E_S_W1 and E_S_K1 beside it
// and stores the three at index 0 of their arrays.
QWidget *TF_jisseki_genba_ikkatsu::codeRows(bool billing)
{
    static const char *days[] = {"日：", "月：", "火：", "水：", "木：", "金：", "土："};
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    const QString side = QLatin1String(billing ? "S" : "K");
    for (int i = 0; i < 7; ++i) {
        auto *code = new QLineEdit;
        code->setObjectName(QStringLiteral("E_%1%2").arg(side).arg(i + 1));
        code->setMaxLength(10);
        code->setFixedWidth(60);
        code->setToolTip(u"勤務・就労区分のコード番号を入力します。"_s);
        // textEdited comes only from typing, so the setText inside does not call this handler
        // again, but it does raise textChanged and so refreshes the kinds.
        connect(code, &QLineEdit::textEdited, code, [code](const QString &t) {
            if (t != t.toUpper()) code->setText(t.toUpper());
        });
        connect(code, &QLineEdit::textChanged, this, [this, billing, i] { showKinds(billing, i); });
        auto *button = new QPushButton(QStringLiteral("..."));
        button->setFixedWidth(24);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, code] {
            // A_LISTExecute finds its box by the focus, and the button takes none, so the box must
            // get it first.
            code->setFocus();
            A_LISTExecute();
        });
        QLineEdit *work = readOnlyField(QStringLiteral("E_%1_W%2").arg(side).arg(i + 1), 60);
        QLineEdit *day = readOnlyField(QStringLiteral("E_%1_K%2").arg(side).arg(i + 1), 60);
        (billing ? E_S : E_K)[i] = code;
        (billing ? E_S_W : E_K_W)[i] = work;
        (billing ? E_S_K : E_K_K)[i] = day;
        g->addWidget(new QLabel(QString::fromUtf8(days[i])), i, 0);
        g->addWidget(code, i, 1);
        g->addWidget(button, i, 2);
        g->addWidget(work, i, 3);
        g->addWidget(day, i, 4);
    }
    g->setColumnStretch(5, 1);
    return w;
}

// weekday must be 1 to 7: 1 reads index 0, 7 reads index 6.
QString TF_jisseki_genba_ikkatsu::billingCode(int weekday) const { return wiring::typedCode(E_S[weekday - 1]->text()); }
QString TF_jisseki_genba_ikkatsu::payCode(int weekday) const { return wiring::typedCode(E_K[weekday - 1]->text()); }

// The side picks the table, and the site and code go in as bound values. An empty code, no data
// module, no row and a failed query all give nullopt, so typing an unfinished code shows no
// message.
std::optional<std::pair<QString, QString>> TF_jisseki_genba_ikkatsu::kindsOf(bool billing, const QString &code) const
{
    if (code.isEmpty() || !DM_db_m) return std::nullopt;
    try {
        fb::Query q(DM_db_m->SQLC_DB, u"SELECT WORK_KUBUN, KYUJITSU_KUBUN FROM %1 WHERE GENBA_ID = :G AND PATTERN_CD = :C"_s
                                          .arg(billing ? u"T_S_PATTERN"_s : u"T_K_PATTERN"_s));
        q.bind(QStringLiteral("G"), m_genbaId);
        q.bind(QStringLiteral("C"), code);
        q.exec();
        if (q.next()) return std::pair{q.value(0).toString(), q.value(1).toString()};
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

void TF_jisseki_genba_ikkatsu::showKinds(bool billing, int index)
{
    const auto kinds = kindsOf(billing, wiring::typedCode((billing ? E_S : E_K)[index]->text()));
    (billing ? E_S_W : E_K_W)[index]->setText(kinds ? kinds->first : QString());
    (billing ? E_S_K : E_K_K)[index]->setText(kinds ? kinds->second : QString());
}

// Boxes are checked from Sunday to Saturday, billing before pay, and the first unknown code ends
// the check. An empty box passes, and a side that is not ticked is skipped, whatever codes it
// holds.
bool TF_jisseki_genba_ikkatsu::acceptsRun()
{
    for (bool billing : {true, false}) {
        if (!(billing ? CB_S_ON : CB_K_ON)->isChecked()) continue;
        for (QLineEdit *box : billing ? E_S : E_K) {
            const QString code = wiring::typedCode(box->text());
            if (code.isEmpty() || kindsOf(billing, code)) continue;
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            Msg::Warning(wiring::unknownCodeText(u"勤務区分"_s, code), this);
            return false;
        }
    }
    return true;
}

void TF_jisseki_genba_ikkatsu::A_LISTExecute()
{
    QWidget *f = QApplication::focusWidget();
    for (int i = 0; i < 7; ++i)
        for (bool billing : {true, false}) {
            QLineEdit *code = (billing ? E_S : E_K)[i];
            if (f != code) continue;
            QString chosen;
            bool ok = false;
            if (billing) {
                TF_s_pattern_list p(this);
                p.SetGenbaId(m_genbaId);
                Msg::Exec(&p);
                ok = p.OkFlg && !p.list().isEmpty();
                if (ok) chosen = p.chosenCode();
            } else {
                TF_k_pattern_list p(this);
                p.SetGenbaId(m_genbaId);
                Msg::Exec(&p);
                ok = p.OkFlg && !p.list().isEmpty();
                if (ok) chosen = p.chosenCode();
            }
            // Without a choice the box keeps its old code; with one, setText raises textChanged,
            // which fills in the kinds.
            if (ok) {
                code->setText(chosen);
                code->setCursorPosition(chosen.size());
            }
            return;
        }
}

#include "moc_TF_jisseki_genba_ikkatsu.cpp"
