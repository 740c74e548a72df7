#pragma once
class EditDialog;
class QWidget;

// The guard edit dialog (TF_syain_sub) as the guard picker and the guard
// lists open it. Until the guard register's dialog exists this returns
// nullptr and "新規" and "編集" open nothing.
EditDialog *newSyainSub(QWidget *parent);
