#pragma once
// Names and short texts that repeat across the many nodes of a document
// (node names, default texts) are kept once: a node holds a pointer to the
// one shared copy, which lives until the program ends.

#include <QString>

namespace morv {

class TNameTable {
 public:
  // The shared copy of AText; the same pointer for equal texts.
  static const QString* Intern(const QString& AText);
  // The shared copy of AText when the table holds it; none otherwise (the
  // text is not added: a look-up by a name no node has leaves no trace).
  static const QString* Find(const QString& AText);
  // The shared empty text.
  static const QString* Empty();
  // Number of distinct texts held (for diagnostics).
  static qsizetype Count();
};

}  // namespace morv
