/*
 * Edits the measures of a label sheet in the first row of a dataset, beside two drawings that show
 * what each measure means. m_edits links column names to input widgets, and loadFields and
 * storeFields both walk it. OK writes the changed fields into the row, posts it, checks the layout
 * and only then applies the update to the database; a failure at any step leaves the dialog open.
 * Cancelling takes back both the open edit and changes posted but not applied, then fills the
 * fields again.
 */
#include "TF_label.h"

#include "CaptionPanel.h"
#include "FieldBehaviour.h"
#include "Messages.h"

#include "core/LabelSettings.h"
#include "core/dataset/ClientDataSet.h"
#include "core/fb/FbError.h"
#include "platform/ImeMode.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Goes null by itself when the dialog it points to is destroyed.
QPointer<TF_label> F_label;

namespace {

// The two drawings that show where each measure lies.
class LabelDrawing : public QWidget {
public:
    enum Kind { Sheet, OneLabel };
    LabelDrawing(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
    {
        // The drawings work with absolute coordinates, so these sizes and the numbers below belong
        // together.
        setFixedSize(kind == Sheet ? QSize(280, 256) : QSize(230, 150));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = font();
        f.setPointSizeF(8);
        p.setFont(f);
        if (m_kind == Sheet) drawSheet(p); else drawLabel(p);
    }

private:
    // Draws a line from a to b with a filled head at each end, in the colour of the current pen.
    static void arrow(QPainter &p, QPointF a, QPointF b)
    {
        p.drawLine(a, b);
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        // Below one pixel there is no usable direction, and dividing by the length could mean
        // dividing by zero.
        if (len < 1) return;
        // u points along the line and n across it: from (0, 0) to (10, 0) they are (1, 0) and (0,
        // 1), so the head at a has its base corners at (5, 2.5) and (5, -2.5).
        const QPointF u = d / len, n(-u.y(), u.x());
        for (QPointF tip : {a, b}) {
            // Each head extends inwards from its tip, so the tips lie exactly on the measured
            // edges.
            const QPointF dir = tip == a ? u : -u;
            QPainterPath head;
            head.moveTo(tip);
            head.lineTo(tip + dir * 5 + n * 2.5);
            head.lineTo(tip + dir * 5 - n * 2.5);
            head.closeSubpath();
            p.fillPath(head, p.pen().color());
        }
    }

    void drawSheet(QPainter &p)
    {
        const QRectF sheet(64, 36, 140, 198);
        p.fillRect(sheet, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(sheet);
        // Two columns take 14 + 52 + 8 + 52 = 126 of the sheet's 140 pixels, five rows 20 + 5 * 34
        // = 190 of its 198. Only the columns have a gap; the rows touch.
        const double top = 20, left = 14, w = 52, h = 34, gap = 8;
        p.setPen(QColor(0x33, 0x66, 0xCC));
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawRect(QRectF(sheet.left() + left + c * (w + gap), sheet.top() + top + r * h, w, h));
        // The upper left corner of the first label, here (78, 56); the arrows below are placed
        // from it.
        const QPointF o(sheet.left() + left, sheet.top() + top);
        const double right = o.x() + 2 * w + gap;
        p.setPen(QColor(0xC0, 0x00, 0x00));
        // Sheet margins on the left, the label's size above and on the right.
        arrow(p, QPointF(o.x() + 8, sheet.top()), QPointF(o.x() + 8, o.y()));
        p.drawText(QRectF(0, sheet.top(), sheet.left() - 4, top), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("上余白"));
        arrow(p, QPointF(sheet.left(), o.y() + h * 1.5), QPointF(o.x(), o.y() + h * 1.5));
        p.drawText(QRectF(0, o.y() + h, sheet.left() - 4, h), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("左余白"));
        arrow(p, QPointF(o.x(), sheet.top() - 8), QPointF(o.x() + w, sheet.top() - 8));
        p.drawText(QRectF(o.x() - 10, sheet.top() - 28, w + 20, 16), Qt::AlignCenter, QStringLiteral("ラベル幅"));
        arrow(p, QPointF(sheet.right() + 8, o.y() + 2 * h), QPointF(sheet.right() + 8, o.y() + 3 * h));
        p.drawText(QRectF(sheet.right() + 12, o.y() + 2 * h, 80, h), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("ラベル高さ"));
        // Helper lines carry the edges of the third row, at y 124 and 158, out to the height arrow
        // beside the sheet.
        p.drawLine(QPointF(right, o.y() + 3 * h), QPointF(sheet.right() + 10, o.y() + 3 * h));
        p.drawLine(QPointF(right, o.y() + 2 * h), QPointF(sheet.right() + 10, o.y() + 2 * h));
        arrow(p, QPointF(o.x() + w, o.y() + 5 * h + 8), QPointF(o.x() + w + gap, o.y() + 5 * h + 8));
        p.drawText(QRectF(o.x() + w - 30, sheet.bottom() + 2, gap + 60, 16), Qt::AlignCenter,
                   QStringLiteral("ラベル間"));
        p.setPen(Qt::black);
        p.drawText(QPointF(4, 14), QStringLiteral("【用紙設定】"));
    }

    void drawLabel(QPainter &p)
    {
        const QRectF label(50, 30, 160, 96);
        p.fillRect(label, Qt::white);
        p.setPen(QColor(0x33, 0x66, 0xCC));
        p.drawRect(label);
        const double wl = 16, wt = 14;
        // One value serves left and right and another top and bottom, as in the two input fields:
        // 160 by 96 shrinks to 128 by 68.
        const QRectF inner = label.adjusted(wl, wt, -wl, -wt);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
        p.drawRect(inner);
        p.setPen(Qt::black);
        p.drawText(inner.adjusted(4, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("〒000-0000\n東京都○○区1-2-3\n○○○○ 様"));
        p.setPen(QColor(0xC0, 0x00, 0x00));
        arrow(p, QPointF(label.left(), label.center().y() + 24), QPointF(inner.left(), label.center().y() + 24));
        p.drawText(QPointF(2, label.center().y() + 28), QStringLiteral("左右余白"));
        arrow(p, QPointF(label.right() - 30, label.top()), QPointF(label.right() - 30, inner.top()));
        p.drawText(QPointF(label.right() - 60, label.top() - 4), QStringLiteral("上下余白"));
        p.setPen(Qt::black);
        p.drawText(QPointF(4, 14), QStringLiteral("【ラベル設定】"));
    }

    Kind m_kind;
};

// Builds an input field for one column, named after it with the prefix E_, that accepts whole
// numbers or, with decimals, up to four places.
QLineEdit *numberEdit(QWidget *parent, const QString &column, const QString &hint, bool decimals)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("E_") + column);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(80);
    e->setToolTip(hint);
    if (decimals) {
        // The C locale makes the decimal separator a point whatever the system uses, and standard
        // notation keeps exponents out. A validator still lets unfinished texts such as an empty
        // one stand, so storeFields must expect a text that does not fit.
        auto *v = new QDoubleValidator(-9999, 9999, 4, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setLocale(QLocale::c());
        e->setValidator(v);
    } else {
        e->setValidator(new QIntValidator(-9999, 9999, e));
    }
    Ime::setMode(e, ImeMode::Close);
    return e;
}

}

// Works on the dataset passed in, or on the shared CDS_LABEL when labels is null. The dialog does
// not own it and only closes it again when it opened it itself.
TF_label::TF_label(QWidget *parent, ds::ClientDataSet *labels)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_labels(labels ? labels : &DM_label().CDS_LABEL)
{
    setObjectName(QStringLiteral("F_label"));
    setWindowTitle(QStringLiteral("ラベル用紙設定"));

    E_LABEL_SIZE = new QLineEdit(this);
    E_LABEL_SIZE->setObjectName(QStringLiteral("E_LABEL_SIZE"));
    // For display only: it takes no focus, and storeFields leaves its column out.
    E_LABEL_SIZE->setReadOnly(true);
    E_LABEL_SIZE->setFocusPolicy(Qt::NoFocus);
    E_LABEL_SIZE->setFixedWidth(80);
    E_LABEL_COL = numberEdit(this, QStringLiteral("LABEL_COL"), QStringLiteral("ラベルの列数を入力します。"), false);
    E_LABEL_WIDTH = numberEdit(this, QStringLiteral("LABEL_WIDTH"), QStringLiteral("ラベルの幅を入力します。"), true);
    E_TOP_MARGIN = numberEdit(this, QStringLiteral("TOP_MARGIN"), QStringLiteral("ラベル用紙の上余白を入力します。"), true);
    E_LABEL_HEIGHT = numberEdit(this, QStringLiteral("LABEL_HEIGHT"), QStringLiteral("ラベルの高さを入力します。"), true);
    E_LABEL_ROW = numberEdit(this, QStringLiteral("LABEL_ROW"), QStringLiteral("ラベルの行数を入力します。"), false);
    E_LEFT_MARGIN = numberEdit(this, QStringLiteral("LEFT_MARGIN"), QStringLiteral("ラベルの左余白を入力します。"), true);
    E_MIDDLE_MARGIN = numberEdit(this, QStringLiteral("MIDDLE_MARGIN"),
                                 QStringLiteral("ラベルとラベルの間の長さを入力します。"), true);
    CB_FONT_SIZE = new QComboBox(this);
    CB_FONT_SIZE->setObjectName(QStringLiteral("CB_FONT_SIZE"));
    for (int size : labelFontSizes()) CB_FONT_SIZE->addItem(QString::number(size));
    CB_FONT_SIZE->setToolTip(QStringLiteral("フォントサイズを選択します。"));
    CB_FONT_SIZE->setFixedWidth(80);
    Ime::setMode(CB_FONT_SIZE, ImeMode::Close);
    E_WRITE_LEFT = numberEdit(this, QStringLiteral("WRITE_LEFT"), QStringLiteral("ラベル内の左右余白を入力します。"), false);
    E_WRITE_TOP = numberEdit(this, QStringLiteral("WRITE_TOP"), QStringLiteral("ラベル内の上下余白を入力します。"), false);

    // The keys must match the dataset's column names, since both loading and storing look the
    // columns up by them. A new input widget needs an entry here, or it is neither filled nor
    // saved.
    m_edits = {{QStringLiteral("LABEL_SIZE"), E_LABEL_SIZE},     {QStringLiteral("LABEL_COL"), E_LABEL_COL},
               {QStringLiteral("LABEL_WIDTH"), E_LABEL_WIDTH},   {QStringLiteral("TOP_MARGIN"), E_TOP_MARGIN},
               {QStringLiteral("LABEL_HEIGHT"), E_LABEL_HEIGHT}, {QStringLiteral("LABEL_ROW"), E_LABEL_ROW},
               {QStringLiteral("LEFT_MARGIN"), E_LEFT_MARGIN},   {QStringLiteral("MIDDLE_MARGIN"), E_MIDDLE_MARGIN},
               {QStringLiteral("FONT_SIZE"), CB_FONT_SIZE},      {QStringLiteral("WRITE_LEFT"), E_WRITE_LEFT},
               {QStringLiteral("WRITE_TOP"), E_WRITE_TOP}};

    // Sheet measures beside the sheet drawing, label measures beside the label drawing.
    auto rows = [this](QGridLayout *g, const QList<QPair<QString, QWidget *>> &items) {
        // An empty grid layout already reports one row, so the fields start in row 1.
        int r = g->rowCount();
        for (const auto &[caption, field] : items) {
            auto *panel = new CaptionPanel(caption, this);
            // The caption is as tall as its field, but at least 21 pixels.
            panel->setFixedSize(90, qMax(21, field->sizeHint().height()));
            g->addWidget(panel, r, 0);
            g->addWidget(field, r, 1);
            ++r;
        }
        // The stretch after the last field takes the spare height and keeps the rows together at
        // the top.
        g->setRowStretch(r, 1);
    };
    auto *sheetFields = new QGridLayout;
    sheetFields->setHorizontalSpacing(2);
    sheetFields->setVerticalSpacing(3);
    rows(sheetFields, {{QStringLiteral("用紙サイズ"), E_LABEL_SIZE},
                       {QStringLiteral("ラベル列数"), E_LABEL_COL},
                       {QStringLiteral("ラベル幅"), E_LABEL_WIDTH},
                       {QStringLiteral("上余白"), E_TOP_MARGIN},
                       {QStringLiteral("ラベル高さ"), E_LABEL_HEIGHT},
                       {QStringLiteral("ラベル行数"), E_LABEL_ROW},
                       {QStringLiteral("左余白"), E_LEFT_MARGIN},
                       {QStringLiteral("ラベル間"), E_MIDDLE_MARGIN}});
    auto *labelFields = new QGridLayout;
    labelFields->setHorizontalSpacing(2);
    labelFields->setVerticalSpacing(3);
    rows(labelFields, {{QStringLiteral("フォントサイズ"), CB_FONT_SIZE},
                       {QStringLiteral("左右余白"), E_WRITE_LEFT},
                       {QStringLiteral("上下余白"), E_WRITE_TOP}});

    auto *sheetBox = new QHBoxLayout;
    sheetBox->addWidget(new LabelDrawing(LabelDrawing::Sheet, this), 0, Qt::AlignTop);
    sheetBox->addLayout(sheetFields);
    auto *labelBox = new QHBoxLayout;
    labelBox->addWidget(new LabelDrawing(LabelDrawing::OneLabel, this), 0, Qt::AlignTop);
    labelBox->addLayout(labelFields);

    auto *range = new QGroupBox(QStringLiteral(" 印刷範囲 "), this);
    RB_SELECT = new QRadioButton(QStringLiteral("選択している１件(&S)"), range);
    RB_SELECT->setObjectName(QStringLiteral("RB_SELECT"));
    RB_ALL = new QRadioButton(QStringLiteral("すべて(&A)"), range);
    RB_ALL->setObjectName(QStringLiteral("RB_ALL"));
    auto *group = new QButtonGroup(this);
    group->addButton(RB_SELECT);
    group->addButton(RB_ALL);
    // The print range belongs to no column and is not in m_edits; a new dialog starts on the
    // single record, and OK does not save the choice.
    RB_SELECT->setChecked(true);
    auto *rl = new QVBoxLayout(range);
    rl->addWidget(RB_SELECT);
    rl->addWidget(RB_ALL);

    auto *unit = new QLabel(QStringLiteral("単位：mm"), this);
    BB_OK = new QPushButton(QStringLiteral("OK"), this);
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_OK->setDefault(true);
    // With auto-default off on both buttons, focus on BB_CANCEL does not make it the default
    // button in place of BB_OK.
    BB_OK->setAutoDefault(false);
    BB_CANCEL = new QPushButton(QStringLiteral("キャンセル"), this);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    BB_CANCEL->setAutoDefault(false);
    connect(BB_OK, &QPushButton::clicked, this, &TF_label::onOk);
    connect(BB_CANCEL, &QPushButton::clicked, this, &TF_label::reject);

    auto *right = new QVBoxLayout;
    right->addLayout(labelBox);
    right->addWidget(range);
    right->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(unit);
    buttons->addStretch(1);
    buttons->addWidget(BB_OK);
    buttons->addWidget(BB_CANCEL);
    auto *body = new QHBoxLayout;
    body->addLayout(sheetBox);
    body->addSpacing(12);
    body->addLayout(right);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(body);
    lay->addLayout(buttons);
    // Ties the dialog's size to its content, so the user cannot resize it.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    // Linked from first to last, because each call places its second widget behind its first.
    // E_LABEL_SIZE is left out as it takes no focus.
    setTabOrder(E_LABEL_COL, E_LABEL_WIDTH);
    setTabOrder(E_LABEL_WIDTH, E_TOP_MARGIN);
    setTabOrder(E_TOP_MARGIN, E_LABEL_HEIGHT);
    setTabOrder(E_LABEL_HEIGHT, E_LABEL_ROW);
    setTabOrder(E_LABEL_ROW, E_LEFT_MARGIN);
    setTabOrder(E_LEFT_MARGIN, E_MIDDLE_MARGIN);
    setTabOrder(E_MIDDLE_MARGIN, CB_FONT_SIZE);
    setTabOrder(CB_FONT_SIZE, E_WRITE_LEFT);
    setTabOrder(E_WRITE_LEFT, E_WRITE_TOP);
    setTabOrder(E_WRITE_TOP, RB_SELECT);

    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);

    try {
        // A dataset that was open already stays open afterwards. The flag is set after open()
        // returns, so a failed opening leaves nothing for the destructor to close.
        if (!m_labels->isActive()) {
            m_labels->open();
            m_openedHere = true;
        }
        m_labels->first();
    } catch (const ShownError &e) {
        // The dialog is still built after a failure; if the dataset stayed closed, the fields
        // remain unfilled and OK returns without doing anything.
        Msg::Error(e.message(), this);
    }
    loadFields();
}

TF_label::~TF_label()
{
    if (m_openedHere && m_labels->isActive()) {
        // Drops an edit still in progress before the dataset is closed.
        m_labels->cancel();
        m_labels->close();
    }
    // The guarded pointer would turn null only later, in the base class destructors; this clears
    // it while the dialog is being taken down.
    if (F_label == this) F_label = nullptr;
}

void TF_label::showEvent(QShowEvent *e)
{
    // An OK from an earlier showing must not count for this one.
    m_ok = false;
    QDialog::showEvent(e);
    E_LABEL_COL->setFocus();
}

// Fills the widgets from the current row; without a row, or for a column the dataset lacks, they
// keep what they show.
void TF_label::loadFields()
{
    if (!m_labels->isActive() || m_labels->isEmpty()) return;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const ds::Field *f = m_labels->findField(it.key());
        if (!f) continue;
        // A combo box that is not editable ignores a text missing from its list, so a stored font
        // size outside labelFontSizes() leaves the selection unchanged.
        if (auto *e = qobject_cast<QLineEdit *>(it.value())) e->setText(f->text());
        else if (auto *c = qobject_cast<QComboBox *>(it.value())) c->setCurrentText(f->text());
    }
}

// Writes what the fields show into the current row; false (after the message)
// when a text does not fit its column.
bool TF_label::storeFields()
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        if (it.value() == E_LABEL_SIZE) continue;
        ds::Field *f = m_labels->findField(it.key());
        if (!f) continue;
        QString text;
        if (auto *e = qobject_cast<QLineEdit *>(it.value())) text = e->text().trimmed();
        else if (auto *c = qobject_cast<QComboBox *>(it.value())) text = c->currentText();
        // Skips unchanged fields, so pressing OK without a change never puts the row into edit
        // state and posts nothing.
        if (text == f->text()) continue;
        try {
            // The first changed field starts the edit; the following ones find the row in edit
            // state already.
            if (m_labels->state() == ds::DataSetState::Browse) m_labels->edit();
            f->setText(text);
        } catch (const ds::DataSetError &e) {
            // Fields stored before this one keep their new values in the row, which stays in edit
            // until a later OK posts it or reject() cancels it.
            Msg::Warning(e.message(), this);
            it.value()->setFocus();
            return false;
        }
    }
    return true;
}

// Saves and closes. Each early return keeps the dialog open with m_ok false, so the user can
// correct the values and press OK again.
void TF_label::onOk()
{
    if (!m_labels->isActive() || m_labels->isEmpty()) return;
    try {
        if (!storeFields()) return;
        // Posted before the check, because LabelLayout::of reads the measures from the dataset.
        // With nothing changed the row is in browse state and there is nothing to post.
        if (m_labels->state() != ds::DataSetState::Browse) m_labels->post();
        const LabelFault fault = checkLabelLayout(LabelLayout::of(*m_labels));
        // The row is posted by now but not applied: the faulty values exist only in the dataset,
        // and the next OK overwrites them or reject() takes them back.
        if (fault != LabelFault::None) {
            Msg::Warning(labelFaultMessage(fault), this);
            // Only these two faults lead to a field of their own; the others leave the focus where
            // it was.
            if (fault == LabelFault::WriteLeft) E_WRITE_LEFT->setFocus();
            else if (fault == LabelFault::WriteTop) E_WRITE_TOP->setFocus();
            return;
        }
        // The result counts the rows that failed. The first error is shown, with an empty text if
        // the list holds none.
        if (m_labels->applyUpdates(0) > 0) {
            const auto &errors = m_labels->applyErrors();
            Msg::Error(errors.isEmpty() ? QString() : errors.first().message, this);
            return;
        }
    } catch (const ds::Abort &) {
        // An abort ends the OK without a message.
        return;
    } catch (const ShownError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    // Set only once the update has gone through, so m_ok also means the measures are stored.
    m_ok = true;
    accept();
}

// Also runs for Escape and the title bar's close button, which QDialog routes through reject().
void TF_label::reject()
{
    if (m_labels->isActive()) {
        // cancel() drops the edit in progress, cancelUpdates() the changes already posted, as
        // after a layout fault. The row is then as last read or saved.
        m_labels->cancel();
        m_labels->cancelUpdates();
        // showEvent does not load the fields, so without this a dialog shown again would still
        // display the discarded input.
        loadFields();
    }
    m_ok = false;
    QDialog::reject();
}

#include "moc_TF_label.cpp"
