#pragma once
// Template workbooks written as readable text, turned into .xlsx by the template builder.
//
// One command a line; '#' starts a comment; words are separated by blanks; "quoted text"
// may hold blanks (\" and \\ inside quotes). Lengths are in mm where marked "mm".
//
//   font "ＭＳ Ｐゴシック" 11           default font of the workbook (before any sheet)
//   style NAME PROPS...                  a named set of properties (may use other styles)
//   sheet "NAME"                         starts a sheet; the commands below apply to it
//   copy "NAME" "SOURCE"                 starts a sheet as a copy of an earlier one
//   edit "NAME"                          the commands below apply to an earlier sheet again
//   clear A1:H10                         removes values, looks and merges of the block
//   include "file.tpl"                   reads another source (beside this one) here
//   paper A4|B4|A3|A5|B5|LETTER [portrait|landscape]
//   margins L R T B [HEADER FOOTER]      mm
//   fit W H                              fit to W pages wide, H tall (0 = free)
//   scale PERCENT
//   center horizontal|vertical...
//   print_area A1:H40
//   default_row POINTS
//   col A[:C] WIDTH[mm]                  width in characters, or in mm with "mm"
//   row 3[:5] HEIGHT[mm]                 height in points, or in mm with "mm"
//   cell A1 VALUE PROPS...               VALUE: "text", a number, or - for none
//   merge A1:H1 [VALUE] PROPS...         merges the block; PROPS go to every cell of it
//   rowmerge A4:C40 [VALUE] PROPS...     merges each row of the block on its own
//   format A1:H10 PROPS...               applies PROPS to every cell of the block
//   frame A1:H10 LINE                    outer border of the block
//   grid A1:H10 LINE                     every border inside and around the block
//
// PROPS: a style name, or bold, italic, underline, strike, wrap, shrink, font="..", size=N,
// color=#RRGGBB, fill=#RRGGBB (solid), pattern=NAME|N[:#RRGGBB], align=general|left|center|
// right|fill|justify|center_across|distributed, valign=top|center|bottom|justify|distributed,
// indent=N, numfmt="..", border=LINE, border-left=LINE, border-right=, border-top=,
// border-bottom= ; LINE: none|thin|medium|dashed|dotted|thick|double|hair|medium_dashed|
// dash_dot|medium_dash_dot|dash_dot_dot|medium_dash_dot_dot|slant_dash_dot, optionally
// followed by :#RRGGBB.

#include "../XlsModel.h"

namespace xls {

class TemplateSource {
public:
    // Throws XlsError naming the file and line.
    static Book parse(const QString& text, const QString& fileName = QString());
    static Book parseFile(const QString& path);
    // Parses the source and writes the workbook.
    static void build(const QString& sourcePath, const QString& xlsxPath);
};

} // namespace xls
