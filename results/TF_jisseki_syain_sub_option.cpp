/*
 * Shows the five entry options as check boxes and gives them back as a JissekiSyainOptions. The
 * caller fills the boxes with SetOptions, runs the dialog, and takes Options only if OkFlg is set;
 * nothing is stored here. The break box depends on the pattern-code box, and one method enforces
 * this after a click, after SetOptions and again on showing.
 */
#include "TF_jisseki_syain_sub_option.h"

#include "ui/FieldBehaviour.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QCheckBox *box(const char *name, const char *caption)
{
    auto *b = new QCheckBox(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
}

TF_jisseki_syain_sub_option::TF_jisseki_syain_sub_option(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_jisseki_syain_sub_option"));
    setWindowTitle(u"隊員別実績入力設定"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CB_COPY = box("CB_COPY", "Enterキーで直上のセルを複写する(&C)");
    CB_TEATE = box("CB_TEATE", "画面表示時に手当の読込みを実行する(&T)");
    CB_S_PATTERN_CD_COPY_FLG = box("CB_S_PATTERN_CD_COPY_FLG", "請求複写時に勤務区分も複写する(&S)");
    CB_KYUKEI_JIKAN_COPY_FLG = box("CB_KYUKEI_JIKAN_COPY_FLG", "請求複写時に休憩時間も複写する(&K)");
    CB_TEATE_PANEL_VISIBLE_FLG = box("CB_TEATE_PANEL_VISIBLE_FLG", "手当の入力欄を表示する(&V)");
    // clicked comes from the user's action and not from setChecked, which is why SetOptions and
    // showEvent call the slot themselves.
    connect(CB_S_PATTERN_CD_COPY_FLG, &QCheckBox::clicked, this,
            &TF_jisseki_syain_sub_option::CB_S_PATTERN_CD_COPY_FLGClick);

    BB_OK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_CANCEL = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), u"キャンセル"_s);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    for (QPushButton *b : {BB_OK, BB_CANCEL}) {
        // An auto-default button would take Enter for itself, while here Enter moves between the
        // fields.
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }
    connect(BB_OK, &QPushButton::clicked, this, [this] {
        OkFlg = true;
        accept();
    });
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(16, 14, 16, 10);
    main->setSpacing(6);
    for (QCheckBox *b : {CB_COPY, CB_TEATE, CB_S_PATTERN_CD_COPY_FLG, CB_KYUKEI_JIKAN_COPY_FLG,
                         CB_TEATE_PANEL_VISIBLE_FLG})
        main->addWidget(b);
    main->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_OK);
    buttons->addWidget(BB_CANCEL);
    main->addLayout(buttons);
    // Each dimension is the larger of the two: a size hint of 310 by 160 would give 310 by 175, so
    // long captions are not cut off.
    setFixedSize(QSize(293, 175).expandedTo(sizeHint()));
    FieldBehaviour::install(this, FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

void TF_jisseki_syain_sub_option::SetOptions(const JissekiSyainOptions &o)
{
    CB_COPY->setChecked(o.EnterKeyCopy);
    CB_TEATE->setChecked(o.TeateRead);
    CB_S_PATTERN_CD_COPY_FLG->setChecked(o.SeikyuCopy);
    CB_KYUKEI_JIKAN_COPY_FLG->setChecked(o.KyukeiCopy);
    CB_TEATE_PANEL_VISIBLE_FLG->setChecked(o.TeatePanel);
    // Brings contradictory options into line: SeikyuCopy false with KyukeiCopy true ends with the
    // break box unticked, and Options then returns both as false.
    CB_S_PATTERN_CD_COPY_FLGClick();
}

JissekiSyainOptions TF_jisseki_syain_sub_option::Options() const
{
    return {.EnterKeyCopy = CB_COPY->isChecked(),
            .TeateRead = CB_TEATE->isChecked(),
            .SeikyuCopy = CB_S_PATTERN_CD_COPY_FLG->isChecked(),
            .KyukeiCopy = CB_KYUKEI_JIKAN_COPY_FLG->isChecked(),
            .TeatePanel = CB_TEATE_PANEL_VISIBLE_FLG->isChecked()};
}

// Unticking the pattern-code box also clears the break box. Ticking it again only enables the
// break box; the earlier tick does not come back.
void TF_jisseki_syain_sub_option::CB_S_PATTERN_CD_COPY_FLGClick()
{
    const bool on = CB_S_PATTERN_CD_COPY_FLG->isChecked();
    CB_KYUKEI_JIKAN_COPY_FLG->setEnabled(on);
    if (!on) CB_KYUKEI_JIKAN_COPY_FLG->setChecked(false);
}

void TF_jisseki_syain_sub_option::showEvent(QShowEvent *e)
{
    CB_S_PATTERN_CD_COPY_FLGClick();
    QDialog::showEvent(e);
}

#include "moc_TF_jisseki_syain_sub_option.cpp"
