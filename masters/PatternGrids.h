#pragma once
#include "ui/FocusWatch.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QStringList>

class QAction;
class FramedGridDelegate;

// The grids over the billing and pay patterns (the company's masters or a
// site's copies): one row per pattern, cells edited in place, no rows added
// or deleted. A double-click or the right-click item "カード式表示" asks for
// the card view (CardRequested); the owner opens it.
//
//     auto *g = new TPatternGrid(TPatternGrid::Kind::PayBase, DM_db_m->CDS_K_PATTERN_M);
//     g->SetCardView(F_kaisya_sub_kyuyo);    // its current row is marked while the card is active
//     connect(g, &TPatternGrid::CardRequested, this, &X::A_KYUYO_FORMExecute);
class TPatternGrid : public TMultiTitleRxDBGrid {
    Q_OBJECT
public:
    enum class Kind {
        Billing,     // "基本単価": billing patterns
        PayBase,     // "基本給": identity, breaks, base pay and rates
        PayDaily,    // "固定日額": 日額A..F
        PayHourly,   // "固定時間額": 時間額A..F
        PayDays,     // "日数": day-count category, quantity, unit
    };

    TPatternGrid(Kind kind, ds::ClientDataSet &dataSet, QWidget *parent = nullptr);
    Kind GridKind() const { return m_kind; }

    // The card view whose activity marks the current row (may be null).
    void SetCardView(QWidget *card) { m_card = card; }
    QWidget *CardView() const { return m_card; }

    // Colours of the settings (EnterColor, title colours, ReadOnlyColor,
    // SelectGridColor, SelectGridBorderColor), taken from the main window.
    void ApplySettings();
    QColor ReadOnlyColor() const { return m_readOnly; }
    void SetReadOnlyColor(const QColor &c) { m_readOnly = c; }
    QColor SelectGridBorderColor() const { return m_border; }
    void SetSelectGridBorderColor(const QColor &c);

    // The right-click item.
    QAction *A_CARD;

    // Columns that take no typing in this grid.
    bool IsReadOnlyColumn(const QString &fieldName) const;
    // Words offered in a cell of that column for a row of the given work kind
    // (empty: no list).
    QStringList PickList(const QString &fieldName, const QString &workKubun) const;
    // Words of the owner's for a column (the site's work kinds), offered
    // instead of the column's own.
    void SetPickList(const QString &fieldName, const QStringList &words);
    // Colours of a data cell as the grid draws them.
    GridCellColors CellColors(const QModelIndex &index) const;

    // Red text rule of a cell: "休日" in the work-day column; a base-pay word
    // naming an amount of the row that is empty.
    static bool IsRedText(const QString &fieldName, const QString &value,
                          const std::function<QVariant(const QString &field)> &row);
    // The site's rule: "休日" in the work-day column; on a row with hours
    // (KIHON_JIKAN set) a base-pay word naming an empty amount ("日額X": the
    // day or the hour amount of X, "時間額X": the hour amount), absence or not.
    static bool IsSiteRedText(const QString &fieldName, const QString &value,
                              const std::function<QVariant(const QString &field)> &row);
    enum class RedRule { Masters, Site };
    void SetRedRule(RedRule rule) { m_redRule = rule; }

    // Word lists of the pattern columns.
    static const QStringList &WorkDayWords();      // 平日, 休日
    static const QStringList &BillingUnitWords();  // 円/日, 円/時間, 円/サイクル
    static const QStringList &DayCountWords();     // 日勤 .. その他
    static const QStringList &DayUnitWords();      // 日, 勤, 回
    // Base-pay words: all fifteen, or those a grid offers for a column and work kind.
    static const QStringList &BasePayWords();
    static QStringList GridBasePayWords(const QString &fieldName, const QString &workKubun);

signals:
    void CardRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    Kind m_kind;
    QPointer<QWidget> m_card;
    FramedGridDelegate *m_delegate;
    QColor m_readOnly;
    QColor m_border;
    RedRule m_redRule = RedRule::Masters;
    QHash<QString, QStringList> m_pickLists;
    FocusWatch m_focusWatch;
};
