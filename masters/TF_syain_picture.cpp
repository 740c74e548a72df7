/*
 * Asks for the print options of the guard roster and of the lending register in two small modal
 * dialogs. Each constructor loads the stored choices into its controls, and only OK writes them
 * back, sets OkFlg and accepts; cancelling leaves the stored values alone. The roster dialog also
 * carries a period, which is handed in through SetPeriod and returned by Options but not stored.
 * Both dialogs share the button row and the handling of Esc.
 */
#include "TF_syain_picture.h"

#include "platform/Registry.h"
#include "reports/GuardWindowSettings.h"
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

using namespace Qt::StringLiterals;

// As a QPointer this turns null by itself when the dialog is destroyed, so a dialog living on the
// stack leaves no dangling pointer behind.
QPointer<TF_syain_picture> F_syain_picture;

namespace {

// The photo print's flags (on unless switched off).
WindowSetting<bool> syainPhotoSetting(const QString &name)
{
    // Until a value has been stored, a flag reads as true: on a first run the photo is printed and
    // all records are chosen.
    return {.window = TF_syain_picture::key(), .name = name, .fallback = true};
}

// Hands the two buttons back through the reference parameters. They have no parent at this point;
// they get one when the caller adds the returned row to a layout that is installed on a dialog.
QHBoxLayout *okCancel(QPushButton *&ok, QPushButton *&cancel)
{
    ok = new QPushButton(u"OK"_s);
    ok->setObjectName(u"BB_OK"_s);
    ok->setDefault(true);
    cancel = new QPushButton(u"キャンセル"_s);
    cancel->setObjectName(u"BB_CANCEL"_s);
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
    // Accepting the event stops it from travelling on to a parent widget; returning true tells the
    // caller not to pass it to QDialog.
    e->accept();
    return true;
}

}

TF_syain_picture::TF_syain_picture(QWidget *parent) : QDialog(parent)
{
    F_syain_picture = this;
    setObjectName(u"F_syain_picture"_s);
    setWindowTitle(u"警備員名簿印刷条件"_s);

    auto *photo = new QGroupBox(u" 顔写真 "_s);
    CB_PHOTO = new QCheckBox(u"顔写真を印刷する(&P)"_s);
    CB_PHOTO->setObjectName(u"CB_PHOTO"_s);
    auto *pg = new QGridLayout(photo);
    pg->addWidget(CB_PHOTO, 0, 0, 1, 3);
    // Builds one captioned number box with its up/down buttons and stores the edit in the member
    // passed by reference. The limits go to the up/down buttons.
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
    number(1, u"横幅："_s, E_WIDTH, "E_WIDTH", 1, 300);
    number(2, u"左余白："_s, E_POSX, "E_POSX", 0, 100);
    number(3, u"上余白："_s, E_POSY, "E_POSY", 0, 100);

    auto *rows = new QGroupBox(u" 警備業務の内容 "_s);
    // The two radio buttons share the group box as parent through its layout, and Qt makes sibling
    // radio buttons exclusive, so no button group is needed.
    RB_TEN = new QRadioButton(u"先頭から10レコードのみ印刷する(&Q)"_s);
    RB_TEN->setObjectName(u"RB_TEN"_s);
    RB_ALL = new QRadioButton(u"改ページして全てのレコードを印刷する(&A)"_s);
    RB_ALL->setObjectName(u"RB_ALL"_s);
    auto *rl = new QVBoxLayout(rows);
    rl->addWidget(RB_TEN);
    rl->addWidget(RB_ALL);

    E_S_DATE = new DateBox(u"開始日"_s);
    E_S_DATE->setObjectName(u"E_S_DATE"_s);
    E_E_DATE = new DateBox(u"終了日"_s);
    E_E_DATE->setObjectName(u"E_E_DATE"_s);
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(u"集計期間"_s));
    for (DateBox *b : {E_S_DATE, E_E_DATE}) b->setFixedWidth(110);
    period->addWidget(E_S_DATE);
    period->addWidget(new QLabel(u"～"_s));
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
    // The three sizes are kept in the members as well as in the boxes. The members hold the last
    // accepted values, while the boxes may hold text that is still being typed.
    PhotoWidth = reg.ReadInteger(u"Width"_s, 30);
    PhotoPosX = reg.ReadInteger(u"PosX"_s, 3);
    PhotoPosY = reg.ReadInteger(u"PosY"_s, 3);
    CB_PHOTO->setChecked(syainPhotoSetting(u"DoPrint"_s).read());
    (syainPhotoSetting(u"AllRecords"_s).read() ? RB_ALL : RB_TEN)->setChecked(true);
    E_WIDTH->setText(QString::number(PhotoWidth));
    E_POSX->setText(QString::number(PhotoPosX));
    E_POSY->setText(QString::number(PhotoPosY));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves);
}

// The dates are shown as given, without being checked here. Read-only boxes are disabled and also
// given the button colour as background, so that they look fixed.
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

// Clears the result at each showing. A dialog used twice would otherwise still report the OK of
// its first run after being closed by other means the second time.
void TF_syain_picture::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    OkFlg = false;
    BB_OK->setFocus();
}

// QDialog closes itself on Esc, so that key has to be caught before the base class sees it.
void TF_syain_picture::keyPressEvent(QKeyEvent *e)
{
    if (!swallowEsc(e)) QDialog::keyPressEvent(e);
}

// Works in two passes: first all three boxes are read into a local array, then the members and the
// stored settings are changed. A wrong entry in the third box therefore leaves the first two
// values untouched as well.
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
        // Surrounding blanks are allowed, but the rest must be a whole number: " 30 " gives 30,
        // while "30mm" and an empty box fail, and the focus goes to the box concerned.
        values[i] = boxes[i].edit->text().trimmed().toInt(&ok);
        if (!ok) {
            Msg::Warning(QString::fromUtf8(boxes[i].message), this);
            boxes[i].edit->setFocus();
            return;
        }
    }
    for (int i = 0; i < 3; ++i) *boxes[i].value = values[i];
    Registry reg(MainLink::settingsKey(key()));
    syainPhotoSetting(u"DoPrint"_s).write(CB_PHOTO->isChecked());
    // Stored as "not the first ten", the same reading that Options uses, so the saved flag and the
    // printed roster agree.
    syainPhotoSetting(u"AllRecords"_s).write(!RB_TEN->isChecked());
    reg.WriteInteger(u"Width"_s, PhotoWidth);
    reg.WriteInteger(u"PosX"_s, PhotoPosX);
    reg.WriteInteger(u"PosY"_s, PhotoPosY);
    OkFlg = true;
    accept();
}

// Mixes two sources: the sizes come from the members, which OkExecute updates, and the rest
// straight from the controls. Call it after OK while the dialog still exists, or edited sizes are
// not included.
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
    setObjectName(u"F_syain_taiyobo_print"_s);
    setWindowTitle(u"貸与簿印刷条件"_s);
    CB_NAME = new QCheckBox(u"氏名を印刷する(&P)"_s);
    CB_NAME->setObjectName(u"CB_NAME"_s);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(CB_NAME);
    lay->addSpacing(8);
    lay->addLayout(okCancel(BB_OK, BB_CANCEL));
    CB_NAME->setChecked(guardsettings::lendingRegisterName.read());
    connect(BB_OK, &QPushButton::clicked, this, [this] {
        // The choice is stored only here; a tick changed before cancelling is forgotten.
        guardsettings::lendingRegisterName.write(CB_NAME->isChecked());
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

#include "moc_TF_syain_picture.cpp"
