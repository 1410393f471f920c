#pragma once
// Column widths that keep the captions of a table's head rows whole.
//
// A list printout's columns have the widths the user gave them, and Qt's
// table layout keeps a fixed width even where a caption's word is wider: it
// breaks the word anywhere ("Revisi on", "Schweißprozess e"). After the
// import, a column whose head caption has a word wider than the column takes
// the width it lacks from the columns whose captions leave room, in
// proportion to that room; the table keeps its width. Where the others have
// not room enough, they give what they have and the word still breaks.
// Tables without head rows, or with a column of no fixed width, stay as
// they are.

class QTextDocument;

namespace morv {

// Widens the columns of the top-level tables of ATarget (not laid out yet)
// where a head caption's word does not fit.
void FitHeadWords(QTextDocument& ATarget);

}  // namespace morv
