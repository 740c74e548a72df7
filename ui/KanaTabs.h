#pragma once
#include <QStringList>
#include <QTabBar>
#include <QVariantMap>

// The kana-row tabs TC_KANA of the lists and pickers of guards, squads,
// equipment, clients and sites: "全", "あ", "か", ... "わ". A row other than
// "全" keeps the rows whose reading starts with a kana of that row, voiced and
// semi-voiced forms included; "わ" also takes "を" and "ん". Readings in
// katakana or starting with a small kana are listed under "全" only.
//
//     TC_KANA = new KanaTabs;
//     connect(TC_KANA, &QTabBar::currentChanged, this, [this] { Load(); });
//     KanaTabs::addCondition(where, params, "G.GENBA_NAME_KANA", TC_KANA->currentIndex());
class KanaTabs : public QTabBar {
    Q_OBJECT
public:
    explicit KanaTabs(QWidget *parent = nullptr);

    // The tab captions, "全" first.
    static const QStringList &Captions();
    // The initial kana a tab keeps (none for "全" or an index out of range).
    static QStringList Initials(int tab);
    // Adds one condition on the reading column for the tab (nothing for "全"),
    // the kana bound as parameters KANA_0, KANA_1, ...
    static void addCondition(QStringList &where, QVariantMap &params, const QString &column, int tab);
};
