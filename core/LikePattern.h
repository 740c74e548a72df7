#pragma once
#include <QString>

// Text typed into a search is matched literally in LIKE: "%", "_" and the
// escape character itself are escaped, and the condition names the escape
// character. Bind the pattern as a parameter:
//     where << LikePattern::condition("SYAIN_NAME", "SYAIN_NAME");
//     params["SYAIN_NAME"] = LikePattern::contains(typed);
namespace LikePattern {

// The escape character of every condition built here.
inline constexpr QChar Escape = u'!';

// The text with "%", "_" and "!" escaped.
QString escaped(const QString &text);
// Rows holding the text anywhere: "%text%".
QString contains(const QString &text);
// Rows starting with the text: "text%".
QString startsWith(const QString &text);
// "<column> LIKE :<param> ESCAPE '!'" (column and parameter are our own names).
QString condition(const QString &column, const QString &param);

}
