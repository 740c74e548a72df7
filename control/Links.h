#pragma once
#include "SiteResultsLink.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class QTableView;
class TF_kansei_sub;

// What the control edit window uses of one kind of training or guidance
// record: its link picker, its edit dialog and its delete. The training and
// guidance area registers them; the actions that need one stay disabled
// until it is there.
struct KanseiLinkServices {
    // The link picker on the day ("yyyy/mm/dd"): the chosen key, or "" when nothing was chosen.
    std::function<QString(const QString &day)> pick;
    // The edit dialog on a key ("" for a new record linked to the control record
    // of the window): the saved record's key, or "" when it was not saved.
    std::function<QString(const QString &key, const TF_kansei_sub &window)> edit;
    // An edit dialog of this kind is open.
    std::function<bool()> editorOpen;
    // Deletes the record (with its rows and log row); false on error.
    std::function<bool(const QString &key)> remove;
};

// What the control windows call outside their own windows, in one place:
// other areas' windows, the main window's exports, the control report
// writer's prints, and the clock of "今週". Whoever provides a call sets its
// field where it registers (results/Openers the site results, training the
// record links, the control report writer its prints, the main window the
// grid exports); tests set the fields they need and put them back. An unset
// call is unavailable: its action stays disabled or nothing happens.
namespace control {

struct Links {
    // The result entry by site, shown modally; true when it saved.
    std::function<bool(const kansei::SiteResults &)> openSiteResults;
    // The daily control's prints. printName: "稼動表", "稼動表2", "稼動表3" or
    // "配置一覧"; action: "A_KADOHYO", "A_KADOHYO2" or "A_D_KANSEI".
    std::function<void(const QString &printName, const QString &action)> dailyPrint;
    // The arrival board's print (TF_kado_kakunin).
    std::function<void()> kadoKakuninPrint;
    // The training and guidance links of the control edit window, by
    // TF_kansei_sub::LinkKind (registered by the training area).
    std::array<KanseiLinkServices, 3> kanseiSubLinks;
    // The monthly control on the site, month and day of a control record
    // (the duty rosters' A_M_KANSEI); unset, the main window's A_M_KANSEI runs.
    std::function<void(const QString &KANSEI_ID)> monthlyControlAt;
    // The main window's text-file and workbook exports of a string grid's cells.
    std::function<void(const QString &stem, QTableView *grid)> gridCsv;
    std::function<void(QTableView *grid)> gridExcel;
    // Today for "今週" of the roster conditions: the computer's date, also
    // with the demonstration data.
    std::function<QDate()> computerDate = [] { return QDate::currentDate(); };
};

Links &links();

}
