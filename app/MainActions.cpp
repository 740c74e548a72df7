/*
 * Holds the main window's actions as fixed tables: what each action is called, where it appears
 * and which ones depend on rights. The action name string is the only link between the tables, and
 * nothing here checks it, so a misspelt name compiles and simply matches no row of all(). Each
 * table is built on the first call, kept for the life of the program and handed out as a const
 * reference, so callers may keep pointers into it. A new action needs a row in all(), and then an
 * entry in areas() or governed() if it has a button or a right.
 */
#include "MainActions.h"

namespace MainActions {

// Each name used in areas() and governed() has a row here, so a caller can take a name from either
// list and find its caption and hint by comparing strings.
const std::vector<Def> &all()
{
    // The fields are plain pointers to string literals, which live as long as the program, so
    // copying a Def is cheap and nothing has to be freed. Caption and hint may be empty but are
    // not null: A_DELETE has a caption without a hint, and the last four rows have neither, so
    // code that shows them must cope with empty text.
    static const std::vector<Def> defs = {
        {"A_KINMU_YOTEI", "休日予定表", "隊員の休日を登録します。"},
        {"A_SHIFT", "シフト表", "シフト表を表示します。"},
        {"A_KANSEIHYO", "管制表", "管制表を表示します。"},
        {"A_M_KANSEI", "月次管制", "月次管制を表示します。"},
        {"A_D_KANSEI", "日次管制", "日次の管制を行います。"},
        {"A_KINMUWARI", "勤務割表", "勤務割表を表示します。"},
        {"A_KINMUWARI2", "隊員別勤務割表", "隊員別の勤務割表を表示します。"},
        {"A_HAISYA", "配車表", "配車表を表示します。"},
        {"A_HAISYA_ICHIRAN", "配車一覧表", "指定日の配車一覧表を表示します。"},
        {"A_NINZUHYO", "人数表", "人数表を表示します。"},
        {"A_KADO_KAKUNIN", "上番確認", "出動・上番・下番時刻の入力を行います。"},
        {"A_M_SHIDO", "指導内容", "指導内容を登録します。"},
        {"A_SHIDO_K", "指導計画", "指導計画の一覧を表示します。"},
        {"A_SHIDO_J", "指導実施", "指導実施簿の一覧を表示します。"},
        {"A_M_KOSYU", "教育内容", "教育内容を登録します。"},
        {"A_KYOIKU_K", "教育計画", "教育計画の一覧を表示します。"},
        {"A_KYOIKU_J", "教育実施", "教育実施簿の一覧を表示します。"},
        {"A_M_KYOIKU_J", "月次教育", "教育カレンダーを表示します。"},
        {"A_KYOIKU_J_SYUKEI", "教育時間集計", "隊員ごとの教育時間を集計します。"},
        {"A_JISSEKI_GENBA", "業務別実績", "業務別に実績の入力を行います。"},
        {"A_JISSEKI_SYAIN", "隊員別実績", "隊員別に実績の入力を行います。"},
        {"A_TEATE_KAKUNIN", "手当確認表", "手当確認表を表示します。"},
        {"A_KINMU_JISSEKI", "勤務実績表", "勤務実績表を表示します。"},
        {"A_ZANGYO_KAKUNIN", "時間外労働確認表", "時間外労働時間の確認を行います。"},
        {"A_SEIKYU", "請求書", "請求書を作成します。"},
        {"A_SEIKYU_SEARCH", "請求書検索", "条件を指定して請求書を検索します。"},
        {"A_NYUKIN", "入金", "入金伝票を入力します。"},
        {"A_NYUKIN_YOTEI", "入金予定表", "入金予定表を表示します。"},
        {"A_URIAGETYO", "売上帳", "売上帳を表示します。"},
        {"A_MISYU", "請求入金一覧表", "請求入金一覧表を表示します。"},
        {"A_KARIBARAI", "前払金", "前払金の一覧を表示します。"},
        {"A_KARIBARAI_ZANDAKA", "前払金残高一覧表", "隊員ごとの前払金残高を集計します。"},
        {"A_KYUYO", "給与", "給与を集計します。"},
        {"A_KYUYO_SEARCH", "給与検索", "条件を指定して給与を検索します。"},
        {"A_TANTO_SYUKEI", "担当者別集計", "担当者別の集計を行います。"},
        {"A_GENBA_SYUKEI", "業務別集計", "業務別集計を行います。"},
        {"A_GENBA_DAITYO", "業務台帳", "業務台帳を表示します。"},
        {"A_M_CUSTMOR", "契約先", "契約先を登録します。"},
        {"A_M_BASYO", "請求先", "請求先を登録します。"},
        {"A_M_GENBA", "業務", "業務の一覧を表示します。"},
        {"A_M_TAI", "警備隊", "警備隊の一覧を表示します。"},
        {"A_KUJYO", "苦情処理簿", "苦情処理簿の一覧を表示します。"},
        {"A_TAIO_RIREKI", "対応履歴", "契約先への対応履歴を表示します。"},
        {"A_M_BETTO", "資機材", "資機材を登録します。"},
        {"A_M_C_SYOZOKU", "契約先区分", "契約先の区分を登録します。"},
        {"A_M_G_SYOZOKU", "業務区分", "業務区分を登録します。"},
        {"A_M_SYAIN", "隊員", "隊員を登録します。"},
        {"A_SHIKAKUSYA", "隊員別資格一覧表", "隊員別の資格一覧を表示します。"},
        {"A_SYAIN_TEATE", "隊員別手当一覧表", "隊員別の登録手当の一覧を表示します。"},
        {"A_SYAIN_KOJO", "隊員別控除一覧表", "隊員別の登録控除の一覧を表示します。"},
        {"A_M_BIHIN", "被服・装備品", "被服・装備品を登録します。"},
        {"A_M_TEATE", "手当", "手当を登録します。"},
        {"A_M_KOJO", "控除", "控除を登録します。"},
        {"A_M_SYUBETSU", "資格", "資格を登録します。"},
        {"A_M_SYOZOKU", "隊員所属", "隊員の所属を登録します。"},
        {"A_M_SYARYO", "車両", "車両を登録します。"},
        {"A_M_ACCOUNT", "ユーザー", "このシステムを使用するユーザーを登録します。"},
        {"A_M_KAISYA", "自社情報", "自社情報を登録します。"},
        {"A_M_REFRESH", "最新データに更新", "他のクライアントで更新されたデータを再読込みします。"},
        {"A_KANKYO", "環境設定", "システムの環境を設定します。"},
        {"A_BACKUP", "データのバックアップ", "データのバックアップを行います。"},
        {"A_RESTORE", "データの復元", "データの復元を行います。"},
        {"A_DELETE", "データの削除", ""},
        {"A_YUBIN_UTIL", "郵便番号辞書更新", "郵便番号辞書を更新します。"},
        {"A_SETSUZOKU_COUNT", "接続ユーザの確認", "データベースに接続しているユーザー数を確認します。"},
        {"A_LOG", "ログの表示", "操作ログを表示します。"},
        {"A_LOGON", "ユーザー切替", "ログインユーザーを変更します。"},
        {"A_RE_CONNECT", "サーバ再接続", "サーバと再接続します。"},
        {"A_MENU", "メインメニュー", "メインメニューを表示します。"},
        {"A_CLOSE", "終了", "アプリケーションを終了します。"},
        {"A_MANUAL", "マニュアル", ""},
        {"A_SAMPLE", "サンプル帳票", "サンプル帳票(PDF)を表示します。"},
        {"A_HOMEPAGE", "ホームページ", ""},
        {"A_ONLINE_SUPPORT", "オンラインテクニカルサポート", ""},
        {"A_FB_SVC_CHK", "", ""},
        {"A_GENBA_NAME_SET", "", ""},
        {"A_CHILD_COUNT", "", ""},
        {"A_AUTO_BACKUP", "", ""},
    };
    return defs;
}

namespace {
// Splits a blank-separated list into action names, so "A_BACKUP A_RESTORE - A_YUBIN_UTIL" gives
// four entries, the separator being one of them. Empty parts are dropped, so a doubled or trailing
// blank adds no nameless action. Latin-1 is enough because the names are plain ASCII; Japanese
// captions must not go through here.
QStringList names(const char *list) { return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts); }
}

// The tabs hold the same actions as governed() with two differences: A_LOGON has a button but no
// right, and A_DELETE has a right but no button.
const std::vector<Area> &areas()
{
    // The lambda runs once, on the first call, and lets the list be changed while it is built
    // although the finished static is const.
    static const std::vector<Area> a = [] {
        // The rows leave menuActions empty; it is filled in below. The maintenance area has to
        // stay last, because its submenu is set through v.back(), and an area added after it would
        // receive that submenu instead.
        std::vector<Area> v = {
            {"管制", names("A_KINMU_YOTEI A_SHIFT A_KANSEIHYO A_M_KANSEI A_D_KANSEI A_KINMUWARI A_KINMUWARI2 A_HAISYA A_HAISYA_ICHIRAN A_NINZUHYO A_KADO_KAKUNIN"), {}},
            {"指導", names("A_M_SHIDO A_SHIDO_K A_SHIDO_J"), {}},
            {"教育", names("A_M_KOSYU A_KYOIKU_K A_KYOIKU_J A_M_KYOIKU_J A_KYOIKU_J_SYUKEI"), {}},
            {"実績", names("A_JISSEKI_GENBA A_JISSEKI_SYAIN A_TEATE_KAKUNIN A_KINMU_JISSEKI A_ZANGYO_KAKUNIN"), {}},
            {"請求", names("A_SEIKYU A_SEIKYU_SEARCH A_NYUKIN A_NYUKIN_YOTEI A_URIAGETYO A_MISYU"), {}},
            {"給与", names("A_KARIBARAI A_KARIBARAI_ZANDAKA A_KYUYO A_KYUYO_SEARCH"), {}},
            {"集計", names("A_TANTO_SYUKEI A_GENBA_SYUKEI A_GENBA_DAITYO"), {}},
            {"契約先", names("A_M_CUSTMOR A_M_BASYO A_M_GENBA A_M_TAI A_KUJYO A_TAIO_RIREKI A_M_BETTO A_M_C_SYOZOKU A_M_G_SYOZOKU"), {}},
            {"隊員", names("A_M_SYAIN A_SHIKAKUSYA A_SYAIN_TEATE A_SYAIN_KOJO A_M_BIHIN A_M_TEATE A_M_KOJO A_M_SYUBETSU A_M_SYOZOKU"), {}},
            {"自社情報", names("A_M_KAISYA A_M_SYARYO A_M_ACCOUNT"), {}},
            {"保守・環境", names("A_M_REFRESH A_KANKYO A_BACKUP A_RESTORE A_YUBIN_UTIL A_LOGON A_SETSUZOKU_COUNT A_LOG"), {}},
        };
        // Submenus start as copies of the tabs. This must come before the maintenance override, or
        // the copy would wipe it out. That override leaves out A_M_REFRESH and A_LOGON, which are
        // on the tab, and adds A_RE_CONNECT, which is on no tab.
        for (Area &x : v) x.menuActions = x.tabActions;
        // The maintenance submenu has its own order and separators.
        v.back().menuActions = names("A_SETSUZOKU_COUNT A_LOG A_RE_CONNECT - A_KANKYO - A_BACKUP A_RESTORE - A_YUBIN_UTIL");
        return v;
    }();
    return a;
}

const QStringList &governed()
{
    // The adjacent literals are joined into one string, so each line but the last has to end in a
    // blank. Without it A_M_BETTO and A_M_SYUBETSU would fuse into a single unknown name, and both
    // rights would be lost.
    static const QStringList g = names(
        "A_M_ACCOUNT A_M_KAISYA A_M_SYARYO A_M_SYOZOKU A_M_C_SYOZOKU A_M_G_SYOZOKU A_M_BETTO "
        "A_M_SYUBETSU A_M_TEATE A_M_KOJO A_M_BIHIN A_M_SYAIN A_SHIKAKUSYA A_SYAIN_TEATE "
        "A_SYAIN_KOJO A_M_CUSTMOR A_M_BASYO A_TAIO_RIREKI A_M_GENBA A_M_TAI A_KUJYO "
        "A_KINMU_YOTEI A_D_KANSEI A_M_KANSEI A_KANSEIHYO A_KINMUWARI A_KINMUWARI2 A_NINZUHYO "
        "A_HAISYA A_SHIFT A_KADO_KAKUNIN A_HAISYA_ICHIRAN A_JISSEKI_GENBA A_JISSEKI_SYAIN "
        "A_TEATE_KAKUNIN A_KINMU_JISSEKI A_ZANGYO_KAKUNIN A_M_KOSYU A_KYOIKU_K A_KYOIKU_J "
        "A_M_KYOIKU_J A_KYOIKU_J_SYUKEI A_M_SHIDO A_SHIDO_K A_SHIDO_J A_SEIKYU A_NYUKIN "
        "A_NYUKIN_YOTEI A_URIAGETYO A_MISYU A_SEIKYU_SEARCH A_KARIBARAI A_KARIBARAI_ZANDAKA "
        "A_KYUYO A_KYUYO_SEARCH A_TANTO_SYUKEI A_GENBA_SYUKEI A_GENBA_DAITYO A_KANKYO A_BACKUP "
        "A_RESTORE A_YUBIN_UTIL A_M_REFRESH A_DELETE A_SETSUZOKU_COUNT A_LOG");
    return g;
}

}
