/*
 * Gives the shared input settings dialog its own object name and title.
 */
#include "TF_jisseki_genba_sub_option.h"

TF_jisseki_genba_sub_option::TF_jisseki_genba_sub_option(QWidget *parent) : TF_jisseki_syain_sub_option(parent)
{
    setObjectName(QStringLiteral("F_jisseki_genba_sub_option"));
    setWindowTitle(QString::fromUtf8("入力設定"));
}

#include "moc_TF_jisseki_genba_sub_option.cpp"
