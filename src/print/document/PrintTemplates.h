#pragma once
// Template blocks: named pieces of XHTML that a printout inserts several
// times or only under conditions (one table per weld process, a spacer
// line). They live in one block file between marker comment lines:
//
//   <!--Template=FillerPreheat-->
//   ... the block's lines ...
//   <!--TemplateEnd-->
//
// Reading is line by line: a line that contains "<!--" is a marker line; it
// is trimmed, every "<!--" and "-->" is removed, and the rest decides:
// "TemplateEnd" ends the open block, "Template=" starts one (the name is
// the text after the first "=", not trimmed), anything else is skipped (so
// comment lines never reach a block). Other lines belong to the open block
// and are ignored outside blocks. Comparisons are case-sensitive. A block
// without "TemplateEnd" is not stored; a name given twice ends the
// preparation with an error naming the block and the file.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "framework/Resources.h"

namespace morv {

class TMorvPrintTemplate {
 public:
  TMorvPrintTemplate(const QString& AName, const QStringList& ALines) : FName(AName), FLines(ALines) {}
  QString FName;
  QStringList FLines;
  // The block's XHTML: its lines joined with line breaks.
  QString Html() const { return FLines.join(QLatin1Char('\n')); }
};

class TMorvPrintTemplates {
 public:
  // Reads the file Names.FileName (program folder) when it exists, else the
  // resource Names.RessName, and adds every block; nothing when neither
  // exists. Throws EPrintError for a duplicate block name.
  void LoadFromResOrFile(const TRessNames& ANames);
  // Adds the blocks of the lines; ASource names the file in errors.
  void LoadFromLines(const QStringList& ALines, const QString& ASource);
  // The block of that name (exact); none when absent.
  const TMorvPrintTemplate* Find(const QString& AName) const;
  int Count() const { return static_cast<int>(FTemplates.size()); }
  QStringList Names() const;
  void Clear() { FTemplates.clear(); }

 private:
  std::map<QString, std::unique_ptr<TMorvPrintTemplate>> FTemplates;
};

}  // namespace morv
