/*
 * Splits block files into named XHTML blocks and keeps them in a map for lookup by exact name.
 * Loading picks a program-folder file or the resource, hands the lines to one parser and adds to
 * what is already stored, so a name must be unique across all loads until the map is cleared.
 */
#include "print/document/PrintTemplates.h"

#include "print/document/PrintDoc.h"

namespace morv {

void TMorvPrintTemplates::LoadFromResOrFile(const TRessNames& ANames) {
  QStringList lines;
  if (!morv::LoadFromResOrFile(lines, ANames.RessName, ANames.FileName)) return;
  const QString file = ANames.FileName.isEmpty() ? QString() : FindOverrideFile(ANames.FileName);
  LoadFromLines(lines, file.isEmpty() ? ANames.RessName : file);
}

void TMorvPrintTemplates::LoadFromLines(const QStringList& ALines, const QString& ASource) {
  bool open = false;
  QString name;
  QStringList collected;
  for (const QString& line : ALines) {
    if (line.contains(QLatin1String("<!--"))) {
      QString marker = line.trimmed();
      marker.remove(QLatin1String("<!--"));
      marker.remove(QLatin1String("-->"));
      if (marker.startsWith(QLatin1String("TemplateEnd"))) {
        if (FTemplates.count(name))
          throw EPrintError(QStringLiteral("The template block \"%1\" occurs twice in %2").arg(name, ASource));
        FTemplates.emplace(name, std::make_unique<TMorvPrintTemplate>(name, collected));
        open = false;
      } else if (marker.startsWith(QLatin1String("Template="))) {
        collected.clear();
        name = marker.mid(marker.indexOf(QLatin1Char('=')) + 1);
        open = true;
      }
      // A marker line is dropped whole, so block text on the same line as a comment is lost;
      // markup to be printed needs a line of its own.
      continue;
    }
    if (open) collected << line;
  }
}

const TMorvPrintTemplate* TMorvPrintTemplates::Find(const QString& AName) const {
  const auto it = FTemplates.find(AName);
  return it == FTemplates.end() ? nullptr : it->second.get();
}

QStringList TMorvPrintTemplates::Names() const {
  QStringList names;
  for (const auto& [name, block] : FTemplates) names << name;
  return names;
}

}  // namespace morv
