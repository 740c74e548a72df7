#pragma once
#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// What a window's find dialog declares; the dialogs differ only here.
struct FindDialogDeclaration {
    QString formName;                                   // object name ("F_shift_search")
    QString title = QStringLiteral("検索");
    QString label = QStringLiteral("隊員名　：");        // before the text
    // A "区分" choice above the text (its items, the first current index); none when empty.
    QStringList kinds;
    int kind = 0;
    // The searched texts kept in a drop-down list (each once); false: a plain line.
    bool history = true;
    // The three buttons' object names: from the top, next, close.
    QStringList buttonNames{QStringLiteral("B_SERCH"), QStringLiteral("B_NEXT"), QStringLiteral("B_CLOSE")};
    // The buttons in a column right of the fields; false: in a row below.
    bool buttonsBeside = true;
    bool toolWindow = false;                            // a tool window's frame
    int fieldBehaviour = 0;                             // FieldBehaviour options
    QSize fixedSize;                                    // empty: free
    QString endText = QStringLiteral("検索終了しました。");
    // Finds text from the top or after the current place and moves there:
    // true when found.
    std::function<bool(const QString &text, bool fromTop)> find;
};

// "検索" of a grid window: a text (and a kind), "先頭から検索(&F)",
// "次を検索(&N)", "閉じる(&C)". An empty text is refused with
// "検索文字列を入力して下さい。"; a search that finds nothing more says the end
// text. The dialog lives with its window and keeps the searched texts.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(FindDialogDeclaration decl, QWidget *parent = nullptr);

    QComboBox *CB_KUBUN = nullptr;   // the kind, when declared
    QComboBox *CB_NAME = nullptr;    // the text with its history, when declared
    QLineEdit *E_NAME = nullptr;     // the text's line (CB_NAME's own line with a history)
    QPushButton *FirstButton, *NextButton, *CloseButton;

    // From the top, or after the current place.
    void Find(bool fromTop);
    QString text() const;
    int kind() const;

    static QString emptyText();      // "検索文字列を入力して下さい。"

protected:
    void showEvent(QShowEvent *e) override;

private:
    FindDialogDeclaration m_decl;
};
