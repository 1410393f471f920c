#pragma once
// The texts a load reads into values, made once for the short ones that
// repeat. A register holds the same few short texts tens of thousands of
// times ("0", "1", a process code, a date, a norm letter); each made anew
// costs an allocation and about fifty bytes of heap for as long as the
// document lives. Short texts are kept in a small table of the thread as
// text boxes (data/node/TextBox.h) that the values of the same text share:
// a value that changes its text later gets a box of its own.

#include <QString>
#include <cstddef>

namespace morv {
struct TTextBox;
}

namespace morv::dataxml {

inline constexpr int kSharedFileText = 32;

// AUtf8 (zero-terminated, from the parsed file) as a QString; texts of up to
// kSharedFileText bytes that were read before share that string.
QString FileText(const char* AUtf8);

// The shared box of AUtf8 (ASize bytes, up to kSharedFileText), made now if
// the text was met before; else none, and the text is remembered without
// making its string: most texts of a register are met once, and a value
// may keep those as bytes (TValueData::TakeFileBytes). The table holds the
// box: a value that keeps it takes a reference (TTextBox::Ref).
TTextBox* SharedFileText(const char* AUtf8, std::size_t ASize);

// The shared box of AUtf8 (ASize bytes, 1 to kSharedFileText), made at the
// first meeting; none for other sizes. Held by the table, as above.
TTextBox* FileTextBox(const char* AUtf8, std::size_t ASize);

// The shared box of AText when it is short enough to share (its UTF-8 up
// to kSharedFileText bytes, not empty); none otherwise.
TTextBox* SharedTextBox(const QString& AText);

}  // namespace morv::dataxml
