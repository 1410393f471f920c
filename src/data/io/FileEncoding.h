#pragma once
// The encoding of a document file's bytes. The files this program writes
// are UTF-8, and a file that declares no encoding is read as UTF-8; a file
// that declares ISO-8859-1 (or "latin1") is read as such. A file whose
// bytes are not valid in the encoding it is read in (a text written as
// Latin-1 by another tool under a UTF-8 declaration, or under none) would
// turn each such byte into a replacement character, and the next save
// would write those over the user's letters for good. So the loads ask
// here first, and a file that fails is loaded like a damaged one: read
// only, with a message naming the file and the byte where the bad bytes
// begin, and never saved over.

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace morv {

// The encoding the declaration at the start of AText names ("UTF-8",
// "ISO-8859-1", ...), empty when it names none.
QString DeclaredXmlEncoding(const char* AText, std::size_t ASize);
// True for the names of ISO-8859-1 ("ISO-8859-1", "latin1", any case).
bool isLatin1Encoding(const QString& AName);
// The offset of the first byte of AText that does not begin a valid UTF-8
// character (overlong forms, surrogates and values past U+10FFFF are
// invalid); -1 when every byte is valid.
qint64 FirstInvalidUtf8(const char* AText, std::size_t ASize);

// Why the XML text AText of AFileName can't be read in the encoding it is
// read in, empty when it can: the text a load raises ("<file>: bytes not
// valid in the encoding UTF-8 from byte <n> on"). A text that declares
// ISO-8859-1 is valid when ALatin1Read says the reader turns it into
// UTF-8; a text of UTF-16 or UTF-32 (a byte-order mark or zero bytes at
// its start) is left to the parser.
QString XmlEncodingError(const char* AText, std::size_t ASize, const QString& AFileName, bool ALatin1Read);

// The text of a file's bytes AFile for a parse that reads UTF-8: AUtf8 is
// AFile, turned into UTF-8 where it declares ISO-8859-1. Returns why it
// can't be read (XmlEncodingError), empty when it can.
QString Utf8XmlText(const QByteArray& AFile, const QString& AFileName, QByteArray& AUtf8);

// Turns the ISO-8859-1 text of ASize bytes at AText into UTF-8 in place;
// the buffer has room for ACapacity bytes. Returns the new size, or 0 when
// the room is too small (nothing changed). Latin1Utf8Size tells the room needed.
std::size_t Latin1ToUtf8InPlace(char* AText, std::size_t ASize, std::size_t ACapacity);
std::size_t Latin1Utf8Size(const char* AText, std::size_t ASize);

}  // namespace morv
