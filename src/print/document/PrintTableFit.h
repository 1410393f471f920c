#pragma once
// Tables that stay within their page and keep every word, date and number
// whole, for every printout.
//
// Qt's table layout keeps a column's fixed or percentage width even where a
// word of a cell is wider: it breaks the word anywhere ("Streckgrenz e",
// "09.12.2 032"). And a list whose columns the user made wider than the
// paper runs past its right edge. After the import, before anything is laid
// out, each table is fitted:
//
// - a table of fixed columns wider than the room it stands in (the text
//   width, or the cell a nested table stands in) is narrowed to it, each
//   column in proportion;
// - a column whose widest unbreakable piece of text (a word, split only
//   after a hyphen, slash or soft hyphen as the line breaker does; a date or
//   number is one piece) is wider than the column takes the width it lacks
//   from the columns that have room, in proportion to their room; the table
//   keeps its width;
// - where the others have not room enough, the table's font shrinks until
//   every column holds its widest piece (not below MinFontScale of its size;
//   below that a word may still break).
//
// Every row counts: the rows of the body and head, and the rows a long list
// leaves to the paginator (PrintRows.h), whose formats shrink with the table.
// Columns of no fixed or percentage width are Qt's to size and stay as they
// are.

class QTextDocument;

namespace morv {

struct TPrintRows;

// The smallest share of its size a table's font shrinks to.
inline constexpr double MinFontScale = 0.6;

// Fits the tables of ATarget (not laid out yet) to their room and their
// words; ARows are rows of one of its tables kept out of the document.
void FitTables(QTextDocument& ATarget, TPrintRows* ARows = nullptr);

}  // namespace morv
