#pragma once
// The texts a load reads into values, made once for the short ones that
// repeat. A register holds the same few short texts tens of thousands of
// times ("0", "1", a process code, a date, a norm letter); each made anew
// costs an allocation and about fifty bytes of heap for as long as the
// document lives. Short texts are kept in a small table of the thread and
// handed out as copies of one shared string: a value that changes its text
// later gets a string of its own, as with any copy of a QString.

#include <QString>
#include <cstddef>

namespace morv::dataxml {

// AUtf8 (zero-terminated, from the parsed file) as a QString; texts of up to
// kSharedFileText bytes that were read before share that string.
QString FileText(const char* AUtf8);

inline constexpr int kSharedFileText = 16;

// The shared string of AUtf8 (ASize bytes, up to kSharedFileText) when the
// text was met before; else false, and the text is remembered without
// making its string: most texts of a register are met once, and a value
// may keep those as bytes (TValueData::TakeFileBytes).
bool SharedFileText(const char* AUtf8, std::size_t ASize, QString& AText);

}  // namespace morv::dataxml
