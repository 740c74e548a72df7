/*
 * Translates between the print option fields of an invoice record and the controls of a dialog.
 * LoadFrom sets the controls from the current row, the user changes them, and StoreTo writes them
 * back when the caller finds OkFlg set. Layouts are stored as their visible texts, radio choices
 * as the object names of the buttons, and check boxes as strings of "1" and "0" or as "1" and
 * null. These texts and names are therefore part of the stored data and must stay stable.
 */
#include "TF_seikyu_p_option.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Returns the widget with its own type, so it can be created, named and assigned in one
// expression. The names of the radio buttons are also the values saved in the invoice.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Fills row by row. With two columns the fifth widget, index 4, lands in row 2, column 0. The
// layout also makes the group box the parent of the widgets.
QGroupBox *group(const QString &title, const QList<QWidget *> &widgets, int columns = 1)
{
    auto *box = new QGroupBox(title);
    auto *g = new QGridLayout(box);
    for (int i = 0; i < widgets.size(); ++i) g->addWidget(widgets[i], i / columns, i % columns);
    return box;
}

QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : QString(); }

// "1" or "0" per box.
QString flags(const QList<QCheckBox *> &boxes)
{
    // The order of the list fixes the position of each character, so tick must get the boxes in
    // the same order. Ticked, unticked, ticked gives "101".
    QString out;
    for (const QCheckBox *b : boxes) out += b->isChecked() ? u'1' : u'0';
    return out;
}
// Each box ticked when its character of text is "1" (characters from first).
void tick(const QString &text, int first, const QList<QCheckBox *> &boxes)
{
    // mid returns an empty string past the end, so a short or empty text unticks the remaining
    // boxes.
    for (int i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(text.mid(first + i, 1) == QLatin1String("1"));
}
// An unticked box is stored as null, not "0"; LoadFrom ticks only on "1", so null comes back
// unticked.
QVariant oneOrNull(const QCheckBox *b) { return b->isChecked() ? QVariant(u"1"_s) : QVariant(); }

}

// LoadFrom looks a stored layout up by its exact text, full-width spaces included. A changed entry
// would no longer match invoices saved with the old text, while a new order does no harm.
const QStringList &TF_seikyu_p_option::SummaryLayouts()
{
    static const QStringList layouts{u"A4横"_s, u"A4横　人数"_s, u"A4横　単価"_s, u"A4縦"_s, u"A4縦　人数"_s,
                                     u"A4縦　単価"_s, u"A4縦・幅太"_s, u"A4縦・幅太　人数"_s, u"A4縦・幅太　単価"_s};
    return layouts;
}

const QStringList &TF_seikyu_p_option::DetailLayouts()
{
    static const QStringList layouts{u"A4横"_s, u"A4横　時間内"_s, u"A4縦"_s, u"A4縦　時間内"_s,
                                     u"A4縦　時間内・休憩"_s, u"A4縦　時間外合計"_s, u"A4縦　時間2段"_s};
    return layouts;
}

TF_seikyu_p_option::TF_seikyu_p_option(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_seikyu_p_option"_s);
    setWindowTitle(u"印刷設定"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    CB_SEIKYU_FORMAT = named(new QComboBox, "CB_SEIKYU_FORMAT");
    CB_SEIKYU_FORMAT->addItems(SummaryLayouts());
    CB_SEIKYU_MEISAI_FORMAT = named(new QComboBox, "CB_SEIKYU_MEISAI_FORMAT");
    CB_SEIKYU_MEISAI_FORMAT->addItems(DetailLayouts());
    for (QComboBox *c : {CB_SEIKYU_FORMAT, CB_SEIKYU_MEISAI_FORMAT}) {
        // No layout is selected until LoadFrom finds one; storing in this state writes an empty
        // text.
        c->setCurrentIndex(-1);
        c->setMinimumWidth(180);
    }
    auto *layouts = new QGroupBox(u" 書式 "_s);
    auto *lg = new QGridLayout(layouts);
    lg->addWidget(new QLabel(u"合計（請求書）："_s), 0, 0);
    lg->addWidget(CB_SEIKYU_FORMAT, 0, 1);
    lg->addWidget(new QLabel(u"明細（請求明細書）："_s), 1, 0);
    lg->addWidget(CB_SEIKYU_MEISAI_FORMAT, 1, 1);

    RB1 = named(new QRadioButton(u"合計のみ(&L)"_s), "RB1");
    RB2 = named(new QRadioButton(u"合計 + 明細(&M)"_s), "RB2");
    RB3 = named(new QRadioButton(u"明細のみ(&N)"_s), "RB3");
    // The states set here are the starting ones; LoadFrom keeps a radio choice when the invoice
    // names no button of that group.
    RB2->setChecked(true);
    RB7 = named(new QRadioButton(u"ポスト名ごと(&P)"_s), "RB7");
    RB8 = named(new QRadioButton(u"改ページしない(&Q)"_s), "RB8");
    RB7->setChecked(true);
    auto box = [](const char *caption, const char *name, bool on) {
        auto *b = named(new QCheckBox(QString::fromUtf8(caption)), name);
        b->setChecked(on);
        return b;
    };
    CB6_2 = box("業務(&S)", "CB6_2", true);
    CB6_3 = box("警備内容(&T)", "CB6_3", false);
    CB5_1 = box("中止区分(&A)", "CB5_1", false);
    CB5_2 = box("就労区分(&B)", "CB5_2", false);
    CB5_3 = box("勤務区分(&C)", "CB5_3", false);
    CB7_1 = box("中止区分(&U)", "CB7_1", true);
    CB7_2 = box("就労区分(&V)", "CB7_2", true);
    CB7_3 = box("勤務区分(&W)", "CB7_3", true);
    CB7_4 = box("備考(&X)", "CB7_4", true);
    CB_ADDRESS = box("住所を印刷する(&K)", "CB_ADDRESS", true);
    CB_S_TAX_RITSU_PRINT_FLG = box("消費税率を印刷する(&F)", "CB_S_TAX_RITSU_PRINT_FLG", true);
    CB_P_OPTION2 = box("時間外金額を別行で集計(&G)", "CB_P_OPTION2", true);

    BB_OK = named(new QPushButton(u"OK"_s), "BB_OK");
    BB_CANCEL = named(new QPushButton(u"キャンセル"_s), "BB_CANCEL");
    // The flag is set before accept closes the dialog, so the caller can read it as soon as the
    // dialog returns.
    connect(BB_OK, &QPushButton::clicked, this, [this] {
        OkFlg = true;
        accept();
    });
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });

    auto *left = new QVBoxLayout;
    // Radio buttons exclude each other within one parent. The separate group boxes are what let
    // RB1 to RB3 and RB7 to RB8 each keep their own choice.
    left->addWidget(group(u" 印刷する書式 "_s, {RB1, RB2, RB3}));
    left->addWidget(group(u" 明細の改ページ "_s, {RB7, RB8}));
    left->addWidget(group(u" 印刷する項目 "_s, {CB_ADDRESS, CB_S_TAX_RITSU_PRINT_FLG, CB_P_OPTION2}));
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(group(u" 品名欄の出力項目 "_s, {CB6_2, CB6_3, CB5_1, CB5_2, CB5_3}, 2));
    right->addWidget(group(u" 明細の備考欄 "_s, {CB7_1, CB7_2, CB7_3, CB7_4}, 2));
    right->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto *v = new QVBoxLayout(this);
    v->addWidget(layouts);
    v->addLayout(columns);
    v->addLayout(DialogParts::buttonRow({BB_OK, BB_CANCEL}));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

void TF_seikyu_p_option::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    // Reset at each show, so closing by the title bar counts as cancelled even after an earlier
    // OK.
    OkFlg = false;
    const QString word = siteWord();
    // The word is read at each show and replaces the caption from the constructor; "ポスト" gives
    // "ポスト名ごと(&P)". The shortcut letter stays the same.
    RB7->setText(word + u"名ごと(&P)"_s);
    CB6_2->setText(word + u"名(&S)"_s);
    BB_OK->setFocus();
    // Centres the dialog on the parent's window: a window centre of (500, 400) and an own centre
    // of (200, 150) put the top left corner at (300, 250).
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
}

// An unknown layout text gives index -1, which leaves that combo box without a selection instead
// of choosing another layout.
void TF_seikyu_p_option::LoadFrom(const ds::ClientDataSet &invoice)
{
    auto text = [&](const char *name) { return invoice.fieldByName(QString::fromLatin1(name)).asString(); };
    CB_SEIKYU_FORMAT->setCurrentIndex(SummaryLayouts().indexOf(text("SEIKYU_FORMAT")));
    CB_SEIKYU_MEISAI_FORMAT->setCurrentIndex(DetailLayouts().indexOf(text("SEIKYU_MEISAI_FORMAT")));
    // "RB2" in P_OPTION1 checks RB2. An empty or unknown name checks nothing, so the present
    // choice stays.
    for (QRadioButton *b : {RB1, RB2, RB3})
        if (b->objectName() == text("P_OPTION1")) b->setChecked(true);
    for (QRadioButton *b : {RB7, RB8})
        if (b->objectName() == text("P_OPTION3")) b->setChecked(true);
    tick(text("P_OPTION5"), 0, {CB5_1, CB5_2, CB5_3});
    // The first character of P_OPTION6 has no box here, so reading starts at 1: "010" ticks CB6_2
    // and unticks CB6_3. StoreTo puts a fixed "0" in that place to keep the positions.
    tick(text("P_OPTION6"), 1, {CB6_2, CB6_3});
    tick(text("P_OPTION7"), 0, {CB7_1, CB7_2, CB7_3, CB7_4});
    CB_ADDRESS->setChecked(text("P_OPTION8") == QLatin1String("1"));
    CB_S_TAX_RITSU_PRINT_FLG->setChecked(text("P_OPTION9") == QLatin1String("1"));
    CB_P_OPTION2->setChecked(text("P_OPTION2") == QLatin1String("1"));
}

// Writes into the current row and leaves it in edit without posting, so saving or dropping the
// choices stays with the caller.
void TF_seikyu_p_option::StoreTo(ds::ClientDataSet &invoice) const
{
    if (!invoice.isEditing()) invoice.edit();
    auto set = [&](const char *name, const QVariant &v) { invoice.fieldByName(QString::fromLatin1(name)).setValue(v); };
    set("SEIKYU_FORMAT", CB_SEIKYU_FORMAT->currentText());
    set("SEIKYU_MEISAI_FORMAT", CB_SEIKYU_MEISAI_FORMAT->currentText());
    // The object name is the stored value, so renaming a button would cut its link to saved
    // invoices.
    for (QRadioButton *b : {RB1, RB2, RB3})
        if (b->isChecked()) set("P_OPTION1", b->objectName());
    for (QRadioButton *b : {RB7, RB8})
        if (b->isChecked()) set("P_OPTION3", b->objectName());
    set("P_OPTION5", flags({CB5_1, CB5_2, CB5_3}));
    set("P_OPTION6", u"0"_s + flags({CB6_2, CB6_3}));
    set("P_OPTION7", flags({CB7_1, CB7_2, CB7_3, CB7_4}));
    set("P_OPTION8", oneOrNull(CB_ADDRESS));
    set("P_OPTION9", oneOrNull(CB_S_TAX_RITSU_PRINT_FLG));
    set("P_OPTION2", oneOrNull(CB_P_OPTION2));
}

#include "moc_TF_seikyu_p_option.cpp"
