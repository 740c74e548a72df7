#pragma once
#include <QString>

// A value a window keeps in its settings key, with its default declared
// beside its name:
//
//   const WindowSetting<bool> showGuards{.window = u"F_haisya_sql"_s, .name = u"CB_SYAIN"_s, .fallback = true};
//   CB_SYAIN->setChecked(showGuards.read());
//   showGuards.write(CB_SYAIN->isChecked());
//
// window: the key below the settings root ("F_haisya_sql", "Kankyo").
// A flag is stored as the text "True" or "False"; any other text, or none,
// reads as the default.
template <typename T>
struct WindowSetting {
    QString window;
    QString name;
    T fallback{};

    T read() const;
    void write(const T &value) const;
};

template <> bool WindowSetting<bool>::read() const;
template <> void WindowSetting<bool>::write(const bool &value) const;
