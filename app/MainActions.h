#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The actions of the main window: captions, hints and where they appear.
namespace MainActions {

struct Def {
    const char *name;
    const char *caption;
    const char *hint;
};

// Every action of the main window (area actions first, then the others).
const std::vector<Def> &all();

struct Area {
    const char *caption;            // tab and submenu caption
    QStringList tabActions;         // buttons of its tab, in order
    QStringList menuActions;        // its submenu ("-" is a separator)
};
// The eleven areas in tab order.
const std::vector<Area> &areas();

// The 66 actions governed by rights, in the order the rights switch them.
const QStringList &governed();

}
