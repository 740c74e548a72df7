#pragma once
#include "GridExport.h"

#include "core/dataset/DataSetModel.h"
#include "platform/ImeMode.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <functional>

class TMultiTitleRxDBGrid;

// One column of the grid: the field it shows, its title (";" splits it into
// two lines; empty takes the field's display label), width in pixels (0 takes
// the field's display width), visibility, alignments and input-method mode
// (DontCare takes the grid's own mode).
struct GridColumn {
    QString fieldName;
    QString title;
    int width = 0;
    bool visible = true;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    Qt::Alignment alignment = {};   // data cells; empty: right for numbers, left otherwise
    ImeMode imeMode = ImeMode::DontCare;
};

// Colours of one data cell, given to the owning window's draw handler.
struct GridCellColors {
    QColor background;
    QColor text;
};

// The title row: gradient cells with a grey frame, titles of one or two lines.
class MultiTitleHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit MultiTitleHeader(TMultiTitleRxDBGrid *grid);
    QSize sizeHint() const override;
    // The text drawn for a caption: split into two lines at the first ";".
    static QString TitleText(const QString &caption);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TMultiTitleRxDBGrid *m_grid;
};

// The model behind the grid: the dataset's rows, the grid's columns, and the
// header roles of ui/GridRoles.h (field name, input-method mode).
class MultiTitleModel : public ds::DataSetModel {
    Q_OBJECT
public:
    MultiTitleModel(ds::ClientDataSet *dataSet, TMultiTitleRxDBGrid *grid);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // A refusal names the field by its column's title when it has no label.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    TMultiTitleRxDBGrid *m_grid;
};

// The program's data grid: a table over one dataset with titles of two
// lines split at ";", title cells painted as a vertical gradient
// (TitleBackColor to TitleBackColorTo; the selected column's title in the
// active colours when TitleHighlightFlg), a settable title height, the cell
// editor in EnterColor and the grid's input-method mode, alternate rows in
// GridColor and the selected row in SelectGridColor.
//
// A window sets it up with its dataset and columns:
//     grid->SetDataSet(&DM_db_list->CDS_SYOZOKU_LIST);
//     grid->SetColumns({{"SYOZOKU_CD", "コードNo", 80}, {"SYOZOKU_NAME", "隊員所属", 150}});
// and (through the main window) its layout file and colours. Title clicks
// arrive as TitleBtnClick while the dataset is open; SortBy orders the rows.
class TMultiTitleRxDBGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int TitleHeight READ TitleHeight WRITE SetTitleHeight)
    Q_PROPERTY(bool TitleHighlightFlg READ TitleHighlightFlg WRITE SetTitleHighlightFlg)
    Q_PROPERTY(QColor EnterColor READ EnterColor WRITE SetEnterColor)
    Q_PROPERTY(QColor TitleActiveColor READ TitleActiveColor WRITE SetTitleActiveColor)
    Q_PROPERTY(QColor TitleActiveColorTo READ TitleActiveColorTo WRITE SetTitleActiveColorTo)
    Q_PROPERTY(QColor TitleBackColor READ TitleBackColor WRITE SetTitleBackColor)
    Q_PROPERTY(QColor TitleBackColorTo READ TitleBackColorTo WRITE SetTitleBackColorTo)
    Q_PROPERTY(bool BorderLineFlg READ BorderLineFlg WRITE SetBorderLineFlg)
    Q_PROPERTY(int Old_SelectedIndex READ Old_SelectedIndex WRITE SetOld_SelectedIndex)
    Q_PROPERTY(int TitleVertMargin READ TitleVertMargin WRITE SetTitleVertMargin)
    Q_PROPERTY(int TitleHorzMargin READ TitleHorzMargin WRITE SetTitleHorzMargin)
    Q_PROPERTY(QColor TitleActiveFontColor READ TitleActiveFontColor WRITE SetTitleActiveFontColor)
    Q_PROPERTY(bool OnPopUpFlg READ OnPopUpFlg WRITE SetOnPopUpFlg)
public:
    using QTableView::edit;
    explicit TMultiTitleRxDBGrid(QWidget *parent = nullptr);
    ~TMultiTitleRxDBGrid() override;

    // --- Data and columns ---
    void SetDataSet(ds::ClientDataSet *dataSet);
    ds::ClientDataSet *DataSet() const;
    MultiTitleModel *Model() const { return m_model; }
    // The columns in grid order (hidden ones included), with their current
    // widths. Without SetColumns: the dataset's visible fields.
    QList<GridColumn> Columns() const { return m_columns; }
    void SetColumns(const QList<GridColumn> &columns);
    // The column showing that field (-1: none).
    int ColumnOf(const QString &fieldName) const;
    // The words a column's cells take from a list: the column is never
    // narrower than its widest word, so a chosen word is read whole.
    void SetColumnWords(const QString &fieldName, const QStringList &words);
    // The field of the column at that index (nullptr: none).
    ds::Field *FieldOf(int column) const;
    // A text of several lines as a row of one line shows it: its lines
    // joined by a blank.
    static QString OneLine(QString text);
    // The width a column of a grid needs for its texts in the first rows
    // and its words, a long one cut at a third of the grid (0: no text).
    static int TextWidth(const QTableView *grid, int section);
    // What the exports take: the dataset and every column in grid order.
    GridExport::DataGrid ExportSource() const;

    // --- Layout files ---
    // The column collection (order, field, title and alignments, width,
    // visibility) and the fonts; false when the file cannot be read or written.
    bool LoadFromFile(const QString &path);
    bool SaveToFile(const QString &path) const;
    // Loads the file when it exists and saves it when the grid's window
    // closes, if saveWhen() then says so (its folder created when missing,
    // one level; failures ignored).
    void SetLayoutFile(const QString &path, std::function<bool()> saveWhen);
    QString LayoutFile() const { return m_layoutFile; }
    // Saves to the layout file now, under the same condition.
    void SaveLayout();

    // --- Properties ---
    int TitleHeight() const { return m_titleHeight; }
    // A negative height is stored as 0; a change lays the grid out again.
    void SetTitleHeight(int height);
    bool TitleHighlightFlg() const { return m_titleHighlight; }
    void SetTitleHighlightFlg(bool on) { m_titleHighlight = on; }
    QColor EnterColor() const { return m_enterColor; }
    void SetEnterColor(const QColor &c) { m_enterColor = c; }
    QColor TitleActiveColor() const { return m_titleActive; }
    void SetTitleActiveColor(const QColor &c) { m_titleActive = c; }
    QColor TitleActiveColorTo() const { return m_titleActiveTo; }
    void SetTitleActiveColorTo(const QColor &c) { m_titleActiveTo = c; }
    QColor TitleBackColor() const { return m_titleBack; }
    void SetTitleBackColor(const QColor &c) { m_titleBack = c; }
    QColor TitleBackColorTo() const { return m_titleBackTo; }
    void SetTitleBackColorTo(const QColor &c) { m_titleBackTo = c; }
    bool BorderLineFlg() const { return m_borderLine; }
    void SetBorderLineFlg(bool on) { m_borderLine = on; }
    int Old_SelectedIndex() const { return m_oldSelected; }
    void SetOld_SelectedIndex(int i) { m_oldSelected = i; }
    int TitleVertMargin() const { return m_titleVertMargin; }
    void SetTitleVertMargin(int m) { m_titleVertMargin = m; }
    int TitleHorzMargin() const { return m_titleHorzMargin; }
    void SetTitleHorzMargin(int m) { m_titleHorzMargin = m; }
    QColor TitleActiveFontColor() const { return m_titleActiveFont; }
    void SetTitleActiveFontColor(const QColor &c) { m_titleActiveFont = c; }
    bool OnPopUpFlg() const { return m_onPopUp; }
    void SetOnPopUpFlg(bool on) { m_onPopUp = on; }

    // Title font and its colour.
    QFont TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QFont &f);
    QColor TitleFontColor() const { return m_titleFontColor; }
    void SetTitleFontColor(const QColor &c) { m_titleFontColor = c; }
    // Data cells: even records in GridColor, the selected row in SelectGridColor.
    QColor GridColor() const { return m_gridColor; }
    void SetGridColor(const QColor &c) { m_gridColor = c; }
    QColor SelectGridColor() const { return m_selectColor; }
    void SetSelectGridColor(const QColor &c) { m_selectColor = c; }
    // The grid's input-method mode (its cell editor's, and its columns' unless they set one).
    ImeMode GridImeMode() const { return Ime::modeOf(this); }
    void SetGridImeMode(ImeMode mode) { Ime::setMode(this, mode); }
    // The mode of a column: its own, else the grid's.
    ImeMode ColumnImeMode(int column) const;

    // The owning window's cell painting: may change the colours of a data
    // cell (index of the model; selected: the row is the selected one).
    std::function<void(const QModelIndex &index, bool selected, GridCellColors &colors)> OnDrawColumnCell;
    // The texts a cell draws when its owner draws it (an hours line over its
    // amount); empty: its display text. Number columns are as wide as these.
    std::function<QStringList(const QModelIndex &index)> DrawnTexts;

    // Orders the rows by the field, ties by the key field, ascending or
    // descending; the first row becomes current. Nothing while closed.
    void SortBy(const QString &fieldName, const QString &keyField = {}, bool descending = false);

    // Lays out now what the view would lay out later (rows removed or
    // added, heights changed): positions then map to the lines drawn.
    void settleLayout();
    // A cell editor is open.
    bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }

signals:
    // A title was clicked while the dataset is open.
    void TitleBtnClick(int column, const QString &fieldName);

protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *e) override;
    void commitData(QWidget *editor) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class MultiTitleHeader;
    friend class MultiTitleModel;
    const GridColumn *columnOfSection(int section) const;
    int defaultWidth(const QString &fieldName) const;
    void applyColumns();
    void fitNumbers(int first, int last);
    void syncColumnsFromModel();
    void sectionResized(int logical, int oldSize, int newSize);
    void sectionMoved(int logical, int oldVisual, int newVisual);
    void sectionClicked(int logical);
    void watchWindow();

    QPointer<MultiTitleModel> m_model;
    MultiTitleHeader *m_header = nullptr;
    QList<GridColumn> m_columns;
    bool m_explicitColumns = false;
    QHash<QString, QStringList> m_columnWords;
    bool m_applying = false;

    QString m_layoutFile;
    std::function<bool()> m_saveWhen;
    QPointer<QWidget> m_watched;
    bool m_closing = false;

    int m_titleHeight = -1;
    bool m_titleHighlight = false;
    QColor m_enterColor;
    QColor m_titleActive, m_titleActiveTo, m_titleBack, m_titleBackTo;
    bool m_borderLine = false;
    int m_oldSelected = -1;
    int m_titleVertMargin = 4, m_titleHorzMargin = 4;
    QColor m_titleActiveFont;
    bool m_onPopUp = false;
    QFont m_titleFont;
    QColor m_titleFontColor;
    QColor m_gridColor;
    QColor m_selectColor;
};
