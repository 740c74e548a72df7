#pragma once
#include <QString>

// The texts every window shows when a save fails, in one place.
namespace SaveTexts {
// "登録エラーが発生しました。"
QString error();
// "登録が競合しました。…編集を中止して再度開き直してください。" (a row changed or
// deleted by another user since it was read)
QString conflict();
}
