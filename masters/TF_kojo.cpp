#include "TF_kojo.h"
#include "TF_kojo_sub.h"

QPointer<QWidget> F_kojo;

namespace {
CodeListMember member()
{
    CodeListMember m;
    m.formName = QStringLiteral("F_kojo");
    m.word = QStringLiteral("控除");
    m.table = QStringLiteral("T_KOJO");
    m.columns = {
        {QStringLiteral("KOJO_CD"), QStringLiteral("コードNo"), 80},
        {QStringLiteral("KOJO_NAME"), QStringLiteral("控除名"), 160},
        {QStringLiteral("BIKOU"), QStringLiteral("備考"), 300},
    };
    m.editDialog = [](QWidget *parent) -> EditDialog * { return new TF_kojo_sub(parent); };
    return m;
}
}

TF_kojo::TF_kojo(QWidget *parent) : CodeListWindow(member(), parent) {}
