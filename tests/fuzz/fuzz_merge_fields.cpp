// Fuzzes the merge-token scanner and the field-name grammar: the input, read
// as UTF-8, is one text run, then two runs cut in the middle, of a template
// paragraph whose tokens become fields; every field name is taken apart by the
// grammar, and the input's halves are matched as mask and name.

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>

#include "print/document/MergeFields.h"
#include "print/document/PrintDoc.h"
#include "print/merge/FieldGrammar.h"

namespace {

void checkName(const QString& AName) {
  const morv::TFieldInfo info = morv::ParseFieldName(AName);
  // the parsed name never grows and never keeps an option
  if (info.Name.size() > AName.size() || info.Name.contains(QLatin1Char('@'))) abort();
  (void)morv::FieldNameProblems(AName);
  QString rest;
  (void)morv::FieldKindOf(info.Name, rest);
  (void)info.PrintsFor(AName.left(1));
}

void scan(const QString& AText, bool ASplit) {
  pugi::xml_document doc;
  morv::TParagraph p = doc.append_child("html").append_child("body").append_child("p");
  if (ASplit) {
    const qsizetype half = AText.size() / 2;
    p.append_child(pugi::node_pcdata).set_value(AText.left(half).toUtf8().constData());
    p.append_child("b").append_child(pugi::node_pcdata).set_value(AText.mid(half).toUtf8().constData());
  } else {
    p.append_child(pugi::node_pcdata).set_value(AText.toUtf8().constData());
  }
  const int made = morv::ConvertMergeTokens(doc.document_element());
  const morv::TParagraphs fields = morv::MergeFieldsIn(doc.document_element());
  if (static_cast<int>(fields.size()) != made) abort();
  for (const morv::TParagraph& f : fields) {
    const QString name = morv::FieldName(f);
    if (name.isEmpty()) abort();
    checkName(name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  checkName(text);
  scan(text, false);
  scan(text, true);
  (void)morv::MergeMaskMatches(text.left(text.size() / 2), text.mid(text.size() / 2));
  return 0;
}
