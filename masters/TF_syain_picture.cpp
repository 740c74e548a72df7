#include "TF_syain_picture.h"

#include "platform/Registry.h"
#include "ui/DateBox.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/UpDown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TF_syain_picture> F_syain_picture;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

QHBoxLayout *okCancel(QPushButton *&ok, QPushButton *&cancel)
{
    ok = new QPushButton(S("OK"));
    ok->setObjectName(S("BB_OK"));
    ok->setDefault(true);
    cancel = new QPushButton(S("キャンセル"));
    cancel->setObjectName(S("BB_CANCEL"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : {ok, cancel}) {
        b->setFixedSize(96, 26);
        row->addWidget(b);
    }
    return row;
}

// Esc does nothing in the print-option dialogs.
bool swallowEsc(QKeyEvent *e)
{
    if (e->key() != Qt::Key_Escape) return false;
    e->accept();
    return true;
}

}

TF_syain_picture::TF_syain_picture(QWidget *parent) : QDialog(parent)
{
    F_syain_picture = this;
    setObjectName(S("F_syain_picture"));
    setWindowTitle(S("警備員名簿印刷条件"));

    auto *photo = new QGroupBox(S(" 顔写真 "));
    CB_PHOTO = new QCheckBox(S("顔写真を印刷する(&P)"));
    CB_PHOTO->setObjectName(S("CB_PHOTO"));
    auto *pg = new QGridLayout(photo);
    pg->addWidget(CB_PHOTO, 0, 0, 1, 3);
    auto number = [&](int row, const QString &caption, QLineEdit *&edit, const char *name, int min, int max) {
        edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(60);
        edit->setAlignment(Qt::AlignRight);
        pg->addWidget(new QLabel(caption), row, 0);
        auto *box = new QHBoxLayout;
        box->setSpacing(0);
        box->addWidget(edit);
        box->addWidget(new UpDown(edit, min, max));
        box->addStretch(1);
        pg->addLayout(box, row, 1);
    };
    number(1, S("横幅："), E_WIDTH, "E_WIDTH", 1, 300);
    number(2, S("左余白："), E_POSX, "E_POSX", 0, 100);
    number(3, S("上余白："), E_POSY, "E_POSY", 0, 100);

    auto *rows = new QGroupBox(S(" 警備業務の内容 "));
    RB_TEN = new QRadioButton(S("先頭から10レコードのみ印刷する(&Q)"));
    RB_TEN->setObjectName(S("RB_TEN"));
    RB_ALL = new QRadioButton(S("改ページして全てのレコードを印刷する(&A)"));
    RB_ALL->setObjectName(S("RB_ALL"));
    auto *rl = new QVBoxLayout(rows);
    rl->addWidget(RB_TEN);
    rl->addWidget(RB_ALL);

    E_S_DATE = new DateBox(S("開始日"));
    E_S_DATE->setObjectName(S("E_S_DATE"));
    E_E_DATE = new DateBox(S("終了日"));
    E_E_DATE->setObjectName(S("E_E_DATE"));
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(S("集計期間")));
    for (DateBox *b : {E_S_DATE, E_E_DATE}) b->setFixedWidth(110);
    period->addWidget(E_S_DATE);
    period->addWidget(new QLabel(S("～")));
    period->addWidget(E_E_DATE);
    period->addStretch(1);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(photo);
    lay->addWidget(rows);
    lay->addLayout(period);
    lay->addLayout(okCancel(BB_OK, BB_CANCEL));
    connect(BB_OK, &QPushButton::clicked, this, &TF_syain_picture::OkExecute);
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });

    // The stored options, with their defaults.
    Registry reg(MainLink::settingsKey(key()));
    const QString doPrint = reg.ReadString(S("DoPrint"));
    const QString all = reg.ReadString(S("AllRecords"));
    PhotoWidth = reg.ReadInteger(S("Width"), 30);
    PhotoPosX = reg.ReadInteger(S("PosX"), 3);
    PhotoPosY = reg.ReadInteger(S("PosY"), 3);
    CB_PHOTO->setChecked(doPrint.isEmpty() || doPrint == S("True"));
    (all.isEmpty() || all == S("True") ? RB_ALL : RB_TEN)->setChecked(true);
    E_WIDTH->setText(QString::number(PhotoWidth));
    E_POSX->setText(QString::number(PhotoPosX));
    E_POSY->setText(QString::number(PhotoPosY));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves);
}

void TF_syain_picture::SetPeriod(const QString &from, const QString &to, bool readOnly)
{
    E_S_DATE->setText(from);
    E_E_DATE->setText(to);
    for (DateBox *b : {E_S_DATE, E_E_DATE}) {
        b->setEnabled(!readOnly);
        if (!readOnly) continue;
        QPalette p = b->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        b->setPalette(p);
    }
}

void TF_syain_picture::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    OkFlg = false;
    BB_OK->setFocus();
}

void TF_syain_picture::keyPressEvent(QKeyEvent *e)
{
    if (!swallowEsc(e)) QDialog::keyPressEvent(e);
}

void TF_syain_picture::OkExecute()
{
    const struct {
        QLineEdit *edit;
        int *value;
        const char *message;
    } boxes[] = {{E_WIDTH, &PhotoWidth, "横幅の値が不正です。"},
                 {E_POSX, &PhotoPosX, "左余白の値が不正です。"},
                 {E_POSY, &PhotoPosY, "上余白の値が不正です。"}};
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = boxes[i].edit->text().trimmed().toInt(&ok);
        if (!ok) {
            Msg::Warning(S(boxes[i].message), this);
            boxes[i].edit->setFocus();
            return;
        }
    }
    for (int i = 0; i < 3; ++i) *boxes[i].value = values[i];
    Registry reg(MainLink::settingsKey(key()));
    reg.WriteString(S("DoPrint"), CB_PHOTO->isChecked() ? S("True") : S("False"));
    reg.WriteString(S("AllRecords"), RB_TEN->isChecked() ? S("False") : S("True"));
    reg.WriteInteger(S("Width"), PhotoWidth);
    reg.WriteInteger(S("PosX"), PhotoPosX);
    reg.WriteInteger(S("PosY"), PhotoPosY);
    OkFlg = true;
    accept();
}

TF_ap_m::MeiboOptions TF_syain_picture::Options() const
{
    return {.doPrint = CB_PHOTO->isChecked(),
            .width = PhotoWidth,
            .posX = PhotoPosX,
            .posY = PhotoPosY,
            .allRecords = !RB_TEN->isChecked(),
            .fromDate = E_S_DATE->text(),
            .toDate = E_E_DATE->text()};
}

// ------------------------------------------------------------------ lending

TF_syain_taiyobo_print::TF_syain_taiyobo_print(QWidget *parent) : QDialog(parent)
{
    setObjectName(S("F_syain_taiyobo_print"));
    setWindowTitle(S("貸与簿印刷条件"));
    CB_NAME = new QCheckBox(S("氏名を印刷する(&P)"));
    CB_NAME->setObjectName(S("CB_NAME"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(CB_NAME);
    lay->addSpacing(8);
    lay->addLayout(okCancel(BB_OK, BB_CANCEL));
    const QString key = MainLink::settingsKey(S("F_syain_sub"));
    CB_NAME->setChecked(Registry(key).ReadString(S("TaiyoboNamePrint")) == S("True"));
    connect(BB_OK, &QPushButton::clicked, this, [this, key] {
        Registry(key).WriteString(S("TaiyoboNamePrint"), CB_NAME->isChecked() ? S("True") : S("False"));
        OkFlg = true;
        accept();
    });
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });
}

void TF_syain_taiyobo_print::keyPressEvent(QKeyEvent *e)
{
    if (!swallowEsc(e)) QDialog::keyPressEvent(e);
}
