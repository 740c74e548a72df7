/*
 * Supplies the messages for a save that did not succeed, with failed() choosing by the kind of
 * failure and falling back on the caller's own text.
 */
#include "SaveTexts.h"

#include "core/SaveFailure.h"

QString SaveTexts::error() { return QStringLiteral("登録エラーが発生しました。"); }

QString SaveTexts::conflict()
{
    return QStringLiteral("登録が競合しました。\r\n\r\n編集中に他のユーザによりこのデータが変更または削除された可能性があります。\r\n"
                          "編集を中止して再度開き直してください。");
}

QString SaveTexts::failed(const SaveFailure &why, const QString &otherwise)
{
    switch (why.kind) {
    case SaveFailure::Error:
        return why.detail.isEmpty() ? error() : error() + QStringLiteral("\r\n\r\n") + why.detail;
    case SaveFailure::Shown:
        // The user has already seen a message, so the empty text leaves nothing to add.
        return QString();
    case SaveFailure::Refused:
        return why.detail;
    default:
        return otherwise;
    }
}
