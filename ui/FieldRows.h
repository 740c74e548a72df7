#pragma once
#include <QGridLayout>

class CaptionPanel;

// Lays out dialogs as rows of a caption panel and its field(s):
//   FieldRows rows(this);                  // or FieldRows rows(layout)
//   rows.add("コードNo", E_CD);
//   rows.add("氏名", {E_NAME, E_KANA});
//   rows.add("備考", E_BIKOU, /*stretch*/ true);
class FieldRows {
public:
    explicit FieldRows(QWidget *parent, int captionWidth = 100);
    explicit FieldRows(QGridLayout *layout, int captionWidth = 100);

    CaptionPanel *add(const QString &caption, QWidget *field, bool stretch = false);
    CaptionPanel *add(const QString &caption, const QList<QWidget *> &fields, bool stretch = false);
    // A row without a caption (buttons, notes).
    void addWide(QWidget *w);
    QGridLayout *layout() const { return m_layout; }

private:
    QGridLayout *m_layout;
    int m_captionWidth;
    int m_row = 0;
};
