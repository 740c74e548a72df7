#pragma once
// For tests: while on, a message a Msg::Script answers stands for a moment as
// a modal window of its own over its parent's, as a box does: the window
// under it loses the activation and gets it back, and events run meanwhile.
namespace Msg {

void setStanding(bool on);

// On for as long as it lives.
struct Standing {
    Standing() { setStanding(true); }
    ~Standing() { setStanding(false); }
    Standing(const Standing &) = delete;
    Standing &operator=(const Standing &) = delete;
};

}
