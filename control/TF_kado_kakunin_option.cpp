/*
 * Loads the board's settings row into spin boxes, check boxes and colour panels, and writes them
 * back on OK. The three tables numbers(), flags() and colours() pair each control with its column,
 * and both FormShow() and Button1Click() walk them, so loading and saving cover the same columns.
 * The panels keep their colour in their own palette and get their clicks through eventFilter().
 * CommitFlg is cleared at each real showing and becomes true only after the row has been
 * committed.
 */
#include "TF_kado_kakunin_option.h"

#include "TF_d_kansei.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "platform/FontMap.h"
#include "platform/WinColor.h"
#include "ui/SaveTexts.h"
#include "ui/ColourChoice.h"
#include "ui/DialogParts.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The range starts at 1, and QSpinBox pulls a value outside its range to the nearest limit. A
// stored 0 therefore shows as 1, and a stored 60 in the hours field, whose maximum is 48, shows as
// 48. OK writes the number shown, not the one that was read.
QSpinBox *spin(const char *name, int max)
{
    auto *e = new QSpinBox;
    e->setObjectName(QString::fromLatin1(name));
    e->setRange(1, max);
    e->setFixedWidth(60);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QCheckBox *check(const char *name, const char *caption)
{
    auto *c = new QCheckBox(QString::fromUtf8(caption));
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QWidget *line(const QList<QWidget *> &parts)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *p : parts) h->addWidget(p);
    h->addStretch(1);
    return w;
}

QLabel *text(const char *t) { return new QLabel(QString::fromUtf8(t)); }

// Null while the lookup module does not exist, so both callers test the pointer before they use
// the row.
ds::ClientDataSet *settingsRow() { return DM_db_lookup ? &DM_db_lookup->CDS_T_KADO_KAKUNIN : nullptr; }

}

TF_kado_kakunin_option::TF_kado_kakunin_option(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_kado_kakunin_option"));
    setWindowTitle(u"設定"_s);
    setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));

    E_DISP_HOUR = spin("E_DISP_HOUR", 48);
    E_SYUTSUDO_LIST_MIN = spin("E_SYUTSUDO_LIST_MIN", 180);
    E_JOBAN_LIST_MIN = spin("E_JOBAN_LIST_MIN", 180);
    E_ALERT_MIN = spin("E_ALERT_MIN", 180);
    E_CAUTION_MIN = spin("E_CAUTION_MIN", 180);
    CB_MIDASHI_VISIBLE_FLG = check("CB_MIDASHI_VISIBLE_FLG", "管制データを表示(&A)");
    CB_TYUSHI_VISIBLE_FLG = check("CB_TYUSHI_VISIBLE_FLG", "中止データを表示(&B)");
    CB_JOBAN_SUMI_VISIBLE_FLG = check("CB_JOBAN_SUMI_VISIBLE_FLG", "上番済みデータを表示(&C)");
    CB_PAST_DAY_VISIBLE_FLG = check("CB_PAST_DAY_VISIBLE_FLG", "過日データを表示(&D)");
    CB_TYUSHI_COUNT_FLG = check("CB_TYUSHI_COUNT_FLG", "中止の隊員を配置数に含める(&E)");
    CB_YOTEI_DAKOKU_FLG = check("CB_YOTEI_DAKOKU_FLG", "予定時刻を打刻(&F)");
    CB_TYUSHI_JOBAN_VISIBLE_FLG = check("CB_TYUSHI_JOBAN_VISIBLE_FLG", "中止データを表示(&G)");
    // Builds a colour panel. The background must be filled automatically, or the palette colour
    // that SetPanelColor() sets would not be painted. A QFrame has no clicked signal, so the
    // dialog filters its events, and m_panels lists the frames that eventFilter() recognises.
    const auto panel = [this](const char *name) {
        auto *p = new QFrame;
        p->setObjectName(QString::fromLatin1(name));
        p->setFixedSize(60, 20);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setAutoFillBackground(true);
        p->setCursor(Qt::PointingHandCursor);
        p->setToolTip(u"クリックで色を変更します。"_s);
        p->installEventFilter(this);
        m_panels << p;
        return p;
    };
    P_OVERTIME_COLOR = panel("P_OVERTIME_COLOR");
    P_ALERT_COLOR = panel("P_ALERT_COLOR");
    P_CAUTION_COLOR = panel("P_CAUTION_COLOR");
    P_GEBAN_CAUTION_COLOR = panel("P_GEBAN_CAUTION_COLOR");

    auto *list = new QGroupBox(u" 一覧 "_s);
    auto *lv = new QVBoxLayout(list);
    for (QCheckBox *c : {CB_MIDASHI_VISIBLE_FLG, CB_TYUSHI_VISIBLE_FLG, CB_JOBAN_SUMI_VISIBLE_FLG,
                         CB_PAST_DAY_VISIBLE_FLG, CB_TYUSHI_COUNT_FLG, CB_YOTEI_DAKOKU_FLG})
        lv->addWidget(c);
    lv->addWidget(line({text("勤務開始の"), E_DISP_HOUR, text("時間前から表示")}));

    auto *side = new QGroupBox(u" 出動確認・上番確認リスト "_s);
    auto *sv = new QVBoxLayout(side);
    sv->addWidget(CB_TYUSHI_JOBAN_VISIBLE_FLG);
    sv->addWidget(line({text("出動確認の"), E_SYUTSUDO_LIST_MIN, text("分前から表示")}));
    sv->addWidget(line({text("勤務開始の"), E_JOBAN_LIST_MIN, text("分前から表示")}));

    auto *marks = new QGroupBox(u" 強調 "_s);
    auto *mv = new QVBoxLayout(marks);
    auto *onDuty = new QGroupBox(u" 出動・上番 "_s);
    auto *og = new QGridLayout(onDuty);
    og->addWidget(text("予定時刻を経過"), 0, 0);
    og->addWidget(P_OVERTIME_COLOR, 0, 2);
    og->addWidget(line({E_ALERT_MIN, text("分前")}), 1, 0);
    og->addWidget(P_ALERT_COLOR, 1, 2);
    og->addWidget(line({E_CAUTION_MIN, text("分前")}), 2, 0);
    og->addWidget(P_CAUTION_COLOR, 2, 2);
    og->setColumnStretch(1, 1);
    auto *offDuty = new QGroupBox(u" 下番 "_s);
    auto *fg = new QGridLayout(offDuty);
    fg->addWidget(text("予定時刻を経過"), 0, 0);
    fg->addWidget(P_GEBAN_CAUTION_COLOR, 0, 2);
    fg->setColumnStretch(1, 1);
    mv->addWidget(onDuty);
    mv->addWidget(offDuty);

    Button1 = new QPushButton(QStringLiteral("OK"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(u"キャンセル"_s);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &TF_kado_kakunin_option::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] {
        CommitFlg = false;
        reject();
    });

    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(list);
    left->addWidget(side);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(marks);
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right);
    auto *v = new QVBoxLayout(this);
    v->addLayout(columns);
    v->addLayout(DialogParts::buttonRow({Button1, Button2}));
    // The size is fixed at what the layout asks for, but at least 560 by 360, so larger fonts or
    // longer captions widen the dialog instead of being cut off.
    setFixedSize(sizeHint().expandedTo(QSize(560, 360)));
}

// These pairs drive both the loading and the saving. A new number field needs its entry here and
// nothing in FormShow() or Button1Click(). The order has no meaning, because each entry names its
// own column.
QList<TF_kado_kakunin_option::Numbers> TF_kado_kakunin_option::numbers() const
{
    return {{E_DISP_HOUR, "DISP_HOUR"}, {E_SYUTSUDO_LIST_MIN, "SYUTSUDO_LIST_MIN"},
            {E_JOBAN_LIST_MIN, "JOBAN_LIST_MIN"}, {E_ALERT_MIN, "ALERT_MIN"}, {E_CAUTION_MIN, "CAUTION_MIN"}};
}

QList<TF_kado_kakunin_option::Flags> TF_kado_kakunin_option::flags() const
{
    return {{CB_PAST_DAY_VISIBLE_FLG, "PAST_DAY_VISIBLE_FLG"}, {CB_YOTEI_DAKOKU_FLG, "YOTEI_DAKOKU_FLG"},
            {CB_JOBAN_SUMI_VISIBLE_FLG, "JOBAN_SUMI_VISIBLE_FLG"}, {CB_TYUSHI_VISIBLE_FLG, "TYUSHI_VISIBLE_FLG"},
            {CB_MIDASHI_VISIBLE_FLG, "MIDASHI_VISIBLE_FLG"},
            {CB_TYUSHI_JOBAN_VISIBLE_FLG, "TYUSHI_JOBAN_VISIBLE_FLG"}, {CB_TYUSHI_COUNT_FLG, "TYUSHI_COUNT_FLG"}};
}

// The columns hold whole numbers, read and written through SetPanelColor() and PanelColor().
QList<TF_kado_kakunin_option::Colours> TF_kado_kakunin_option::colours() const
{
    return {{P_OVERTIME_COLOR, "OVERTIME_COLOR"}, {P_ALERT_COLOR, "ALERT_COLOR"},
            {P_CAUTION_COLOR, "CAUTION_COLOR"}, {P_GEBAN_CAUTION_COLOR, "GEBAN_CAUTION_COLOR"}};
}

// The palette is the only place where a panel's colour is kept, so this reads back what
// SetPanelColor() set last, ready for the column.
int TF_kado_kakunin_option::PanelColor(const QFrame *panel)
{
    return WinColor::fromQColor(panel->palette().color(QPalette::Window));
}

// Red sits in the lowest byte: 255 ($000000FF) is pure red and 16711680 ($00FF0000) is pure blue.
// WinColor converts between this order and QColor.
void TF_kado_kakunin_option::SetPanelColor(QFrame *panel, int bgr)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, WinColor::toQColor(bgr));
    panel->setPalette(p);
}

// The colour dialog starts from the panel's present colour. Without a choice the result is empty
// and the panel stays as it was. The settings row is not touched until OK.
void TF_kado_kakunin_option::PanelClick(QFrame *panel)
{
    const auto bgr = ColourChoice::Choose(this, PanelColor(panel));
    update();
    if (bgr) SetPanelColor(panel, *bgr);
}

// Loads the row at each real showing. A spontaneous event, such as restoring the minimised window,
// must not load again, as that would overwrite changes not yet saved.
void TF_kado_kakunin_option::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

void TF_kado_kakunin_option::FormShow()
{
    CommitFlg = false;
    const ds::ClientDataSet *row = settingsRow();
    // Without an open, filled settings row the controls keep the values they have, and OK will
    // then report an error, because Button1Click() makes the same test.
    if (!row || !row->isActive() || row->isEmpty()) return;
    const auto number = [row](const char *c) { return int(row->fieldByName(QString::fromLatin1(c)).asInteger()); };
    for (const Numbers &n : numbers())
        n.edit->setValue(number(n.column));
    // Only the text "1" ticks a box; null or anything else leaves it clear.
    for (const Flags &f : flags())
        f.box->setChecked(row->fieldByName(QString::fromLatin1(f.column)).asString() == QLatin1String("1"));
    for (const Colours &c : colours())
        SetPanelColor(c.panel, number(c.column));
}

// Saves in two steps: post() puts the changes into the dataset, and CDS_COMMIT() saves them and
// reports whether that worked. A DataSetError on the way counts as not saved, and so does a
// missing module or an empty row, since saved starts as false.
void TF_kado_kakunin_option::Button1Click()
{
    ds::ClientDataSet *row = settingsRow();
    bool saved = false;
    if (row && DM_db_m && row->isActive() && !row->isEmpty()) {
        try {
            row->edit();
            for (const Numbers &n : numbers())
                row->fieldByName(QString::fromLatin1(n.column)).setValue(n.edit->value());
            // A cleared box is stored as null, not as "0", which FormShow() reads back as
            // unticked.
            for (const Flags &f : flags())
                row->fieldByName(QString::fromLatin1(f.column)).setValue(f.box->isChecked() ? QVariant(u"1"_s) : QVariant());
            for (const Colours &c : colours())
                row->fieldByName(QString::fromLatin1(c.column)).setValue(PanelColor(c.panel));
            row->post();
            saved = DM_db_m->CDS_COMMIT(*row);
        } catch (const ds::DataSetError &) {
            saved = false;
        }
        // Undoes a failed save so that the row in memory does not keep settings that were not
        // stored. If the error came before post() finished, the row is still being edited and
        // cancel() ends that first; cancelUpdates() then drops a change that was posted but not
        // saved. The controls are not reloaded, so the user's input stays visible.
        if (!saved) {
            if (row->state() != ds::DataSetState::Browse) row->cancel();
            row->cancelUpdates();
        }
    }
    // CommitFlg is still false from FormShow() here, so closing the dialog after this message
    // reports nothing saved.
    if (!saved) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    CommitFlg = true;
    accept();
}

// Acts on the release of any mouse button over one of the panels and swallows that event. Other
// events and other widgets go on to QDialog.
bool TF_kado_kakunin_option::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease)
        for (QFrame *p : m_panels)
            if (watched == p) {
                PanelClick(p);
                return true;
            }
    return QDialog::eventFilter(watched, e);
}

#include "moc_TF_kado_kakunin_option.cpp"
