/*
 * Asks which kinds of results data are to be cleared in one go, and clears nothing itself. The
 * answer is OkFlg together with the state of the six check boxes, which stay readable after the
 * dialog closes. OkFlg is reset on showing and becomes true only when the commit action finds at
 * least one box ticked.
 */
#include "TF_jisseki_genba_clear.h"

#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
}

QString TF_jisseki_genba_clear::nothingChosenText() { return u"クリアするデータを選択してください。"_s; }

TF_jisseki_genba_clear::TF_jisseki_genba_clear(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_jisseki_genba_clear"));
    setWindowTitle(u"実績一括クリア"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto box = [](const char *name, const char *caption) {
        auto *b = new QCheckBox(QString::fromUtf8(caption));
        b->setObjectName(QString::fromLatin1(name));
        // Everything starts ticked, so the user removes what should be kept.
        b->setChecked(true);
        return b;
    };
    CB_JOBAN = box("CB_JOBAN", "上番・下番時刻(&A)");
    CB_SEIKYU = box("CB_SEIKYU", "請求データ(&B)");
    CB_KYUYO = box("CB_KYUYO", "給与データ(&C)");
    CB_TEATE_G = box("CB_TEATE_G", "業務別手当データ(&D)");
    CB_TEATE_HI = box("CB_TEATE_HI", "日別手当データ(&E)");
    CB_BETTO = box("CB_BETTO", "資機材データ(&F)");

    A_COMMIT = new QAction(u"実行(&E)"_s, this);
    A_COMMIT->setObjectName(QStringLiteral("A_COMMIT"));
    connect(A_COMMIT, &QAction::triggered, this, &TF_jisseki_genba_clear::A_COMMITExecute);
    BB_COMMIT = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), u"実行(&E)"_s);
    BB_COMMIT->setObjectName(QStringLiteral("BB_COMMIT"));
    BB_CANCEL = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), u"キャンセル"_s);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    BB_CANCEL->setToolTip(u"キャンセルして画面を閉じます。"_s);
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) {
        // A QDialog would otherwise let Enter press an auto-default button, which conflicts with
        // Enter moving between fields, installed at the end.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
    }
    // The button triggers the action, so both run the same check in A_COMMITExecute.
    connect(BB_COMMIT, &QPushButton::clicked, A_COMMIT, &QAction::trigger);
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(16, 12, 16, 10);
    main->setSpacing(6);
    main->addWidget(new QLabel(u"一括クリアするデータを選択してください。"_s));
    auto *boxes = new QVBoxLayout;
    boxes->setContentsMargins(16, 4, 0, 4);
    for (QCheckBox *b : {CB_JOBAN, CB_SEIKYU, CB_KYUYO, CB_TEATE_G, CB_TEATE_HI, CB_BETTO}) boxes->addWidget(b);
    main->addLayout(boxes);
    main->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_COMMIT);
    buttons->addWidget(BB_CANCEL);
    main->addLayout(buttons);
    // Measured only after the layout is filled, otherwise the hint would miss the later widgets.
    setFixedSize(sizeHint().expandedTo(QSize(300, 250)));
    FieldBehaviour::install(this, FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

void TF_jisseki_genba_clear::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and must not touch the flag. A show by the program resets it, so closing without
    // committing leaves false. The ticks are not reset here.
    if (!e->spontaneous()) OkFlg = false;
}

void TF_jisseki_genba_clear::A_COMMITExecute()
{
    bool any = false;
    for (QCheckBox *b : {CB_JOBAN, CB_SEIKYU, CB_KYUYO, CB_TEATE_G, CB_TEATE_HI, CB_BETTO}) any = any || b->isChecked();
    // With nothing ticked the dialog stays open and OkFlg remains false.
    if (!any) {
        Msg::Warning(nothingChosenText(), this);
        return;
    }
    // Set before accept() so that the flag is already valid when the dialog's finishing signals go
    // out.
    OkFlg = true;
    accept();
}

#include "moc_TF_jisseki_genba_clear.cpp"
