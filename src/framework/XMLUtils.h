#pragma once
// Tolerant accessors over pugixml. Reading never fails on missing or
// malformed data: it gives an empty text, a default, 0, false or the
// no-value state of myDouble2. Writing skips empty values unless the caller
// asks to write them always. Numbers written to XML use "."; dates
// "yyyy-mm-dd" and times ":" (see DateUtils.h for the date texts).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

#include "framework/DateUtils.h"
#include "framework/NumberUtils.h"

namespace morv {

// pugixml texts to and from QString (UTF-8).
QString FromXml(const char* AText);
std::string ToXml(const QString& AText);

// The attribute's text; empty (or ADefault) when it is missing.
QString ReadNodeAttrS(const pugi::xml_node& Node, const QString& Name);
QString ReadNodeAttrS(const pugi::xml_node& Node, const QString& Name, const QString& ADefault);
// The attribute as a decimal integer; ADefault when missing, empty or not one.
int ReadNodeAttrI(const pugi::xml_node& Node, const QString& Name, int ADefault);
// The attribute as a Boolean (a number is true when not 0; "true" and
// "false" in any letter case); ADefault when missing, empty or unreadable.
bool ReadNodeAttrB(const pugi::xml_node& Node, const QString& Name, bool ADefault);
// A text read as a Boolean as ReadNodeAttrB does; false when unreadable.
bool TryTextToBool(const QString& AText, bool& AValue);

// How deep the elements of a document or template may nest: no file the
// program writes comes near it, and the readers, writers and printers
// that walk a tree by recursion stay far from the end of the stack.
constexpr int kMaxXmlDepth = 256;
// Empty when no element below ARoot (a document or an element) lies deeper
// than kMaxXmlDepth; else the refusal, naming ASource. Walks without
// recursion. AOuterDepth: how deep ARoot's children lie in the document
// they were parsed apart from (0 for a whole document).
QString XmlDepthError(const pugi::xml_node& ARoot, const QString& ASource, int AOuterDepth = 0);

namespace xmlname {
// The bytes at P as one word, whatever their alignment.
inline std::uint64_t At64(const char* P) {
  std::uint64_t v;
  std::memcpy(&v, P, sizeof v);
  return v;
}
inline std::uint32_t At32(const char* P) {
  std::uint32_t v;
  std::memcpy(&v, P, sizeof v);
  return v;
}
}  // namespace xmlname

// The hash an element name is found by: the data layer's element index and
// the catalogue's slot tables look names up by it and must agree. A hash of
// the bytes in the low 24 bits, the length (255 for 255 and more) in the top
// 8: names of one hash have one length, so a compare needs no search for
// their ends (a load compares a name for nearly every element it reads).
// The bytes are read a word at a time within the name's length, as
// SameXmlName reads them (the last word overlaps the one before it, a name
// under eight bytes is read as two halves or three bytes): a load hashes
// the name of every element it indexes, and a hash byte by byte cost more
// than the index itself. AName has ASize bytes (a caller that knows the
// length saves counting it).
inline std::uint32_t XmlNameHash(const char* AName, std::size_t ASize) {
  const std::size_t size = ASize;
  using xmlname::At32;
  using xmlname::At64;
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;
  std::uint64_t h = (size + 1) * kMix;
  if (size >= 8) {
    for (std::size_t i = 0; i + 8 < size; i += 8) h = (h ^ At64(AName + i)) * kMix;
    h = (h ^ At64(AName + size - 8)) * kMix;
  } else if (size >= 4) {
    h = (h ^ (std::uint64_t{At32(AName)} | std::uint64_t{At32(AName + size - 4)} << 32)) * kMix;
  } else if (size > 0) {
    const auto byte = [AName](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(AName[i])}; };
    h = (h ^ (byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16)) * kMix;
  }
  // the top bits of the product depend on every bit of the words
  return static_cast<std::uint32_t>(h >> 40) | static_cast<std::uint32_t>(size < 255 ? size : 255) << 24;
}
// The same for a zero-ended name.
inline std::uint32_t XmlNameHash(const char* AName) { return XmlNameHash(AName, std::strlen(AName)); }
// The length XmlNameHash keeps of a name shorter than 255 bytes.
inline std::size_t XmlNameSize(std::uint32_t AHash) { return AHash >> 24; }

// Whether the zero-ended names A and B, whose XmlNameHash are both AHash, are
// the same: compared a word at a time within their length, never past it.
inline bool SameXmlName(const char* A, const char* B, std::uint32_t AHash) {
  const std::size_t n = XmlNameSize(AHash);
  if (n == 255) return std::strcmp(A, B) == 0;
  using xmlname::At32;
  using xmlname::At64;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (At64(A + i) != At64(B + i)) return false;
    return At64(A + n - 8) == At64(B + n - 8);
  }
  if (n >= 4) return At32(A) == At32(B) && At32(A + n - 4) == At32(B + n - 4);
  return n == 0 || (A[0] == B[0] && A[n / 2] == B[n / 2] && A[n - 1] == B[n - 1]);
}

struct TmyXML {
  // The node's own text; empty when it has none or holds child elements.
  static QString ReadValue_S(const pugi::xml_node& Node);
  static int ReadValue_I(const pugi::xml_node& Node);
  static myDouble2 ReadValue_D(const pugi::xml_node& Node, QChar DeciSep);
  // With a namespace (URI), only the attribute in that namespace; without
  // one the plain attribute.
  static QString ReadAttr_S(const pugi::xml_node& Node, const QString& Name, const QString& NameSpace = {});
  static bool ReadAttr_B(const pugi::xml_node& Node, const QString& Name, const QString& NameSpace = {});
  static myDouble2 ReadAttr_D(const pugi::xml_node& Node, const QString& Name, QChar DeciSep,
                              const QString& NameSpace = {});
  // Sets the attribute when Always or Value is not empty; a namespace that
  // has no prefix in scope is declared on the node.
  static void WriteAttr_S(pugi::xml_node Node, const QString& Name, const QString& NameSpace, bool Always,
                          const QString& Value);
  // Sets "true" / "false" when Always or Value is true.
  static void WriteAttr_B(pugi::xml_node Node, const QString& Name, const QString& NameSpace, bool Always,
                          bool Value);
  // The text of the first child element Name; empty when there is none.
  static QString ReadNode_S(const pugi::xml_node& Node, const QString& Name, const QString& NameSpace = {});
  // Sets the text of the child element Name (made when missing) when Always
  // or Value is not empty.
  static void WriteNode_S(pugi::xml_node Node, const QString& Name, bool Always, const QString& Value);
  // A number with "." whatever the locale; 0 only when Always; no value is
  // never written.
  static void WriteNode_D(pugi::xml_node Node, const QString& Name, bool Always, double Value);
  static void WriteValue_S(pugi::xml_node Node, const QString& Value);
  static QString ReadCData_S(const pugi::xml_node& Node, const QString& Name);
  // The first child found by trying the names in their order.
  static pugi::xml_node FindChild(const pugi::xml_node& Node, const QStringList& PossibleNames);
  // Walks down NodeNames[0..Last]; none as soon as a step finds nothing.
  static pugi::xml_node FindNode(const pugi::xml_node& StartNode, const QStringList& NodeNames, int Last);
  static pugi::xml_node FirstChild(const pugi::xml_node& Node, const QString& Name = {});
  static pugi::xml_node NextSibling(const pugi::xml_node& Node, const QString& Name = {});
};

// XML and settings values as variants: the variant's text read as a Boolean
// ("True"/"False" in any case, or an integer, non-zero meaning true; anything
// else false), as an integer (ADefault when it is none) or as text
// (ADefault when the text is empty or the variant null).
bool VarToBool(const QVariant& AValue);
int VarToIntDef(const QVariant& AValue, int ADefault);
QString VarToStrDef(const QVariant& AValue, const QString& ADefault);

struct TMorvXMLUtils {
  // Every locale decimal separator that follows a digit becomes "." (a
  // separator right after such a replaced one too). Never fails.
  static QString DecSeparatorToXML(const QString& AValue);
  // The reverse: every "." that follows a digit becomes the locale's separator.
  static QString XMLToDecSeparator(const QString& AValue);
  // True when AText is a number or a range of numbers with ASeparator as
  // the decimal separator ("2,5", "-3", "0,5 - 1,2", "3-20"): numbers of
  // digits with at most one separator inside, between blanks, signs, dashes,
  // "/", "<", ">", "<=" and ">=" signs. A date, an exponent, a unit or any
  // other text is none: number fields store it as it was typed.
  static bool isNumberText(const QString& AText, QChar ASeparator);
};

}  // namespace morv
