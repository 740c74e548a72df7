#pragma once
#include <QString>

struct SaveFailure;

// The texts every window shows when a save fails, in one place.
namespace SaveTexts {
// "登録エラーが発生しました。"
QString error();
// "登録が競合しました。…編集を中止して再度開き直してください。" (a row changed or
// deleted by another user since it was read)
QString conflict();
// What to show for a failed save: the lead line of error() with the
// database's text below it for an error of the database, nothing for a
// refusal that has shown its own message, the refusal of a number past the
// amount range, otherwise (a conflict, or nothing known) the window's own
// text.
QString failed(const SaveFailure &why, const QString &otherwise);
}
