#pragma once
// A clerk who works a window's line grids at random with real input events:
// presses on the cells drawn (the hand moving a few pixels while held, or
// not), double clicks, the wheel, the editing keys, typed values right and
// wrong, code lists chosen from or left, the buttons of the window and of the
// window above, the save by button and by key, and every message answered;
// codes typed into the code boxes of a window's head. Under a window manager
// (the xcb platform) a press on a window's frame activates it, and what the
// window manager does as boxes and lists come and go is the window manager's.
// After each step it checks what the clerk relies on and, after every save
// that stored, that the stored rows are what it typed and nothing else; it
// stops at the first fault, with the steps that led there.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace clerk {

// One window the clerk works in.
struct Workplace {
    QString name;                        // as the filter names it (CLERK_WINDOWS)
    std::function<QWidget *()> open;     // opens the window on its record and shows it
    QStringList tables;                  // tables its saves write (the grids' own are added)
    // table.column pairs a stored line must hold (its code, its amount).
    QStringList lineMusts;
    // Codes its key columns take, by field ("SYAIN_ID": guard codes); codes
    // seen in a key column when the window opens are taken too.
    QHash<QString, QStringList> codes;
    // Code cells (by field): they take only a code of their list; an unknown
    // code typed is refused or given up, never shown as taken nor stored.
    QStringList codeCells;
    // True while the window has work put off on a timer of its own (a list
    // read again shortly after the record moved): the clerk waits for it.
    std::function<bool()> busy;
    // A rule the stored rows keep whatever the clerk typed (a column the save
    // writes from the window's head), checked after every step: the fault, or "".
    std::function<QString()> storedRule;
    // What the stored rows are checked against beside the clerk's own lines:
    // columns the program computes (by table; "*": rows it writes itself),
    // the columns tying a line to its record and the record a line made now
    // belongs to (see Expectation.h).
    QHash<QString, QStringList> computed;
    QHash<QString, QStringList> owners;
    std::function<QVariant(const QString &column)> ownerNow;

    // The window's rules where one action changes other rows:
    // - columns that follow the lines of another table (a placement's
    //   HAICHI_SU its guards), by table: they may change at any save;
    QHash<QString, QStringList> follows;
    // - flag cells a press on the current cell ticks or clears (見習);
    QStringList toggles;
    // - a double click on a grid (by its name) that places and stores at
    //   once: the rows it adds to these tables are the program's.
    struct StoredAtOnce {
        QString grid;
        QStringList tables;
    };
    QList<StoredAtOnce> storedAtOnce;
    // - a code typed over a line's key, already held by another line: the line goes (by table).
    QStringList replacedByKey;
    // The clerk as he works now: he also presses the code boxes of the
    // window's head (a data box whose field takes a code) and types codes
    // into them, right and unknown; he chooses in a list of the head only
    // when his press on it took the keys (a refused place holding them, the
    // press opens no list). A run kept from before replays as it was found.
    bool asNow = false;
    // What the window shows of the rows it holds, checked after every step
    // (a filter box names the filter the rows are under): a fault, or empty.
    std::function<QString(QWidget *window)> showsItsRows;
};

struct Outcome {
    bool failed = false;
    QString fault;        // what went wrong
    QStringList steps;    // every step up to it
    int stepsRun = 0;
    int saves = 0;        // saves that stored
    int messages = 0;
};

// Runs the clerk for steps steps from the seed.
Outcome work(const Workplace &place, unsigned seed, int steps);
// Every step is also written to this file as it is taken (never buffered), so
// that the steps of a run the program died in are there to read.
void setJournalFile(const QString &path);
// The run is over and its windows and data close (on), or have closed: a
// crash or a hang meanwhile is still the run's, written to its journal.
void closingRun(bool on);

// The run's settings from the environment: CLERK_SEED (first seed),
// CLERK_SEEDS (how many), CLERK_STEPS (per window and seed), CLERK_WINDOWS
// (names or parts of names, comma separated; "all" or unset: every window).
// CLERK_JOURNAL prints every step.
struct Settings {
    unsigned firstSeed = 1;
    int seeds = 3;
    int steps = 200;
    QStringList windows;
    bool wanted(const QString &name) const;
};
Settings settings();

}
