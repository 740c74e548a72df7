/*
 * Lays out one billing or pay pattern as a card whose controls are bound straight to the current
 * row of the dataset passed in. The constructor picks one of two builders by kind; each fills grid
 * layouts through CardRows, which keeps the next free row, so the order of calls is the order on
 * screen. The word lists come from TPatternGrid, so card and grid draw on the same words. The four
 * classes at the end add no behaviour: they only choose the kind, the dataset and the object name.
 */
#include "PatternCards.h"
#include "PatternGrids.h"

#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "core/TDM_db_m.h"
#include "platform/ImeMode.h"
#include "ui/CaptionPanel.h"
#include "ui/DbTextControls.h"
#include "ui/FieldBehaviour.h"
#include "ui/Messages.h"
#include "ui/Theme.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *groupLabel(const char *text)
{
    auto *l = new QLabel(QString::fromUtf8(text));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel *unit(const char *text) { return new QLabel(QString::fromUtf8(text)); }

// Lays out the card's rows: caption panel, then the field(s) and unit side by side.
class CardRows {
public:
    // The field column takes the spare width, so the caption column stays as narrow as its panels.
    explicit CardRows(QGridLayout *g) : m_g(g) { m_g->setColumnStretch(1, 1); }
    // A group title spans both columns and uses up a row of its own.
    void group(const char *text) { m_g->addWidget(groupLabel(text), m_row++, 0, 1, 2); }
    // Null widgets are skipped. A null caption leaves the first column empty but still takes a
    // row.
    void add(const char *caption, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr)
    {
        if (caption) {
            auto *p = new CaptionPanel(QString::fromUtf8(caption));
            // Panels are numbered apart from the rows, since titles have no panel: on the billing
            // card the second caption is LMDSimplePanel2 although it stands in grid row 2, counted
            // from 0, below a group title.
            p->setObjectName(QStringLiteral("LMDSimplePanel%1").arg(++m_panel));
            p->setFixedSize(90, 22);
            m_g->addWidget(p, m_row, 0);
        }
        auto *box = new QHBoxLayout;
        box->setSpacing(4);
        for (QWidget *w : {a, b, c})
            if (w) box->addWidget(w);
        // The stretch at the end keeps the fields together at the left.
        box->addStretch(1);
        m_g->addLayout(box, m_row++, 1);
    }
    // Titles over two columns of fields of the given widths.
    void headings(const char *first, int firstWidth, const char *second, int secondWidth)
    {
        // Uses the same spacing as add(), and callers pass the widths of the fields below, such as
        // 120 and 60, so each title stands centred over its column.
        auto *box = new QHBoxLayout;
        box->setSpacing(4);
        for (auto [text, width] : {std::pair{first, firstWidth}, std::pair{second, secondWidth}}) {
            auto *l = new QLabel(QString::fromUtf8(text));
            l->setFixedWidth(width);
            l->setAlignment(Qt::AlignHCenter);
            box->addWidget(l);
        }
        box->addStretch(1);
        m_g->addLayout(box, m_row++, 1);
    }
    // The next free row. BuildPay() gives it the stretch, so the shorter of its two columns keeps
    // its rows at the top.
    int row() const { return m_row; }

private:
    QGridLayout *m_g;
    int m_row = 0;
    int m_panel = 0;
};

}

PatternCardView::PatternCardView(Kind kind, ds::ClientDataSet &dataSet, QWidget *parent)
    : RecordCard(dataSet, u"計算方法"_s, parent), m_kind(kind)
{
    setWindowTitle(kind == Kind::Billing ? u"請求計算方法"_s : u"給与計算方法"_s);
    // CustomizeWindowHint switches off the default decorations, leaving just the title and the
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (kind == Kind::Billing) BuildBilling();
    else BuildPay();

    fieldsMoveWithKeys();
    // The window always has the size its layout asks for, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

namespace {

// The field name also makes the object name: TANKA becomes DBE_TANKA. Numbers are right-aligned,
// which is the default; text fields pass false.
DBEdit *field(ds::ClientDataSet &d, const char *name, int width, ImeMode ime = ImeMode::Close,
              bool number = true)
{
    auto *e = new DBEdit(d, QString::fromLatin1(name));
    e->setObjectName(QStringLiteral("DBE_") + QString::fromLatin1(name));
    e->setFixedWidth(width);
    Ime::setMode(e, ime);
    if (number) e->setAlignment(Qt::AlignRight);
    return e;
}

DBEdit *readOnlyField(ds::ClientDataSet &d, const char *name, int width, bool number)
{
    DBEdit *e = field(d, name, width, ImeMode::Close, number);
    e->setReadOnly(true);
    // Without focus the field is also skipped by the Tab key, so entry goes on to the next
    // editable field.
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    e->setPalette(p);
    return e;
}

DBWordComboBox *list(ds::ClientDataSet &d, const char *name, const QStringList &words, int width,
                     ImeMode ime = ImeMode::Close)
{
    auto *c = new DBWordComboBox(d, QString::fromLatin1(name), words);
    c->setObjectName(QStringLiteral("DBC_") + QString::fromLatin1(name));
    c->setFixedWidth(width);
    // Fifteen is the length of the longest list used here, the pay bases (3 + 6 + 6), so it opens
    // without scrolling.
    c->setMaxVisibleItems(15);
    Ime::setMode(c, ime);
    return c;
}

}

// The break hours are one editable field here; on the pay card the same field is a read-only total
// beside its day and night parts.
void PatternCardView::BuildBilling()
{
    ds::ClientDataSet &d = DataSet();
    auto *body = new QWidget;
    auto *g = new QGridLayout(body);
    g->setContentsMargins(8, 6, 8, 0);
    g->setVerticalSpacing(3);
    CardRows rows(g);
    rows.add("No", readOnlyField(d, "PATTERN_CD", 60, false));
    rows.group("【区分】");
    rows.add("勤務区分名", field(d, "WORK_KUBUN", 180, ImeMode::Open, false));
    rows.add("就労区分", list(d, "KYUJITSU_KUBUN", TPatternGrid::WorkDayWords(), 90, ImeMode::Open));
    rows.group("【時間】");
    rows.add("時間内", field(d, "KIHON_JIKAN", 70), unit("h"));
    rows.add("休憩", field(d, "KYUKEI_JIKAN", 70), unit("h"));
    rows.group("【請求単価】");
    rows.add("基本単価", field(d, "TANKA", 100));
    rows.add("単位", list(d, "CAL_KUBUN", TPatternGrid::BillingUnitWords(), 110));
    rows.add("早出単価", field(d, "HAYADE_TANKA", 100));
    rows.add("残業単価", field(d, "ZANGYO_TANKA", 100));
    layout()->addWidget(body);
}

void PatternCardView::BuildPay()
{
    ds::ClientDataSet &d = DataSet();
    auto *body = new QWidget;
    auto *h = new QHBoxLayout(body);
    h->setContentsMargins(8, 6, 8, 0);
    h->setSpacing(16);

    auto *left = new QGridLayout;
    left->setVerticalSpacing(3);
    CardRows l(left);
    l.add("No", readOnlyField(d, "PATTERN_CD", 60, false));
    l.group("【区分】");
    l.add("勤務区分名", field(d, "WORK_KUBUN", 180, ImeMode::Open, false));
    l.add("就労区分", list(d, "KYUJITSU_KUBUN", TPatternGrid::WorkDayWords(), 90, ImeMode::Open));
    l.group("【時間】");
    l.add("時間内", field(d, "KIHON_JIKAN", 70), unit("h"));
    l.add("日中休憩", field(d, "KYUKEI_JIKAN_D", 70), unit("h"));
    l.add("深夜休憩", field(d, "KYUKEI_JIKAN_N", 70), unit("h"));
    // Read-only because the day and night breaks above are what the user enters; TPatternGrid
    // locks the same column in its base pay grid.
    l.add("休憩時間合計", readOnlyField(d, "KYUKEI_JIKAN", 70, true), unit("h"));
    l.group("【基本給】");
    l.headings("基本給", 120, "割増率", 60);
    // All three kinds of employee get the full list of 15 words. The grid is narrower: it shortens
    // the list by column and for absence rows.
    const QStringList &pay = TPatternGrid::BasePayWords();
    l.add("月給者", list(d, "CAL_KUBUN_GEKKYU", pay, 120), field(d, "GEKKYU_RITSU", 60));
    l.add("日給者", list(d, "CAL_KUBUN_NIKKYU", pay, 120), field(d, "NIKKYU_RITSU", 60));
    l.add("時給者", list(d, "CAL_KUBUN_JIKYU", pay, 120), field(d, "JIKYU_RITSU", 60));
    left->setRowStretch(l.row(), 1);

    auto *right = new QGridLayout;
    right->setVerticalSpacing(3);
    CardRows r(right);
    r.group("【固定額A～F】");
    r.headings("日額", 90, "時間額", 90);
    // Each n joins a pair of amounts under one letter: 1 gives HI_TANKA1 and JIKAN_TANKA1 beside
    // 固定額A, and 6 gives the pair for 固定額F.
    for (int n = 1; n <= 6; ++n) {
        // The byte arrays are named so that the pointers from constData() stay valid until the row
        // has been added.
        const QByteArray hi = "HI_TANKA" + QByteArray::number(n);
        const QByteArray jikan = "JIKAN_TANKA" + QByteArray::number(n);
        const QByteArray caption = QStringLiteral("固定額%1").arg(QChar(u'A' + n - 1)).toUtf8();
        r.add(caption.constData(), field(d, hi.constData(), 90), field(d, jikan.constData(), 90));
    }
    r.group("日数計算");
    // No caption, because the group title above already names this single row of kind, quantity
    // and unit.
    r.add(nullptr, list(d, "NISSU_KUBUN", TPatternGrid::DayCountWords(), 80), field(d, "NISSU", 50),
          list(d, "NISSU_TANI", TPatternGrid::DayUnitWords(), 56));
    right->setRowStretch(r.row(), 1);

    h->addLayout(left);
    h->addLayout(right);
    layout()->addWidget(body);
}

// ---------------------------------------------------------------------------

// ---------------------------------------------------------------------------

TF_kaisya_sub_seikyu::TF_kaisya_sub_seikyu(QWidget *parent)
    : PatternCardView(Kind::Billing, DM_db_m->CDS_S_PATTERN_M, parent)
{
    setObjectName(QStringLiteral("F_kaisya_sub_seikyu"));
}

// DM_db_m is dereferenced in the initialiser, so the data module has to exist before any of these
// cards is made.
TF_kaisya_sub_kyuyo::TF_kaisya_sub_kyuyo(QWidget *parent)
    : PatternCardView(Kind::Pay, DM_db_m->CDS_K_PATTERN_M, parent)
{
    setObjectName(QStringLiteral("F_kaisya_sub_kyuyo"));
}

// Same layout as the company's billing card; only the dataset differs, so edits reach the site's
// rows and not the company's.
TF_genba_sub_seikyu::TF_genba_sub_seikyu(QWidget *parent)
    : PatternCardView(Kind::Billing, DM_db_m->CDS_S_PATTERN, parent)
{
    setObjectName(QStringLiteral("F_genba_sub_seikyu"));
}

TF_genba_sub_kyuyo::TF_genba_sub_kyuyo(QWidget *parent)
    : PatternCardView(Kind::Pay, DM_db_m->CDS_K_PATTERN, parent)
{
    setObjectName(QStringLiteral("F_genba_sub_kyuyo"));
}

#include "moc_PatternCards.cpp"
