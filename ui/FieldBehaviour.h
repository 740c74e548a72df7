#pragma once
#include <QWidget>

// The shared keyboard and colour behaviour of input windows:
// - entering an input field paints it with ui::Theme::enter and applies the
//   field's input-method mode (Ime::modeOf); leaving restores its colours;
// - Enter moves to the next control and is swallowed (not in multi-line
//   texts, buttons or grids); Down and Up move to the next and previous
//   control (not while a drop-down list is open, not with Alt+Down, not in
//   multi-line texts or grids);
// - Esc closes the window (when asked).
// One application event filter serves every window that calls install().
namespace FieldBehaviour {

enum Option { EnterColor = 1, EnterMoves = 2, ArrowsMove = 4, EscCloses = 8,
              All = EnterColor | EnterMoves | ArrowsMove | EscCloses };

void install(QWidget *window, int options = All);
// True for the widgets the behaviour treats as input fields.
bool isInputField(const QWidget *w);

}

// Tool tips of a window and its children appear only while its hint setting
// is on; the setting is looked up from the widget towards its window.
namespace Hints {
void setShowHint(QWidget *w, bool show);
bool showHint(const QWidget *w);
}
