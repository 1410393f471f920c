#include "lang/ExamA.h"

#include <pugixml.hpp>

#include "framework/Resources.h"
#include "lang/WeldMethods.h"

namespace morv {

namespace {
QString ExamChildText(const pugi::xml_node& n, const char* name) {
  return QString::fromUtf8(n.child(name).text().get());
}
}  // namespace

TLU_ExamAData& ExamAData() {
  static TLU_ExamAData data;
  return data;
}

void TLU_ExamAData::LoadFromXML() {
  pugi::xml_document doc;
  LoadXMLfromResOrFile(doc, QStringLiteral("EXAMENTYPESRT_RCDATA"), QString());
  LoadFromDocument(doc);
}

void TLU_ExamAData::LoadFromDocument(const pugi::xml_document& ADoc) {
  const pugi::xml_node rows = ADoc.document_element().child("Data").child("ExamenTypes");
  if (!rows) return;
  for (pugi::xml_node r : rows.children()) {
    if (r.type() != pugi::node_element) continue;
    auto item = std::make_unique<TLU_ExamAItem>();
    item->TypeOfTest = ExamChildText(r, "TypeOfTest");
    item->LangID = ExamChildText(r, "LangID");
    item->AccCriteria = ExamChildText(r, "AcceptanceCriteria");
    item->Remark = ExamChildText(r, "Remark");
    item->WorldNorm = ExamChildText(r, "WorldNorm");
    item->WeldTypes = ExamChildText(r, "WeldType");
    FExamList.push_back(std::move(item));
  }
}

void TMorvDBUtils::ReadDBData() {
  Methods().LoadFromXML();
  ExamAData().LoadFromXML();
}

}  // namespace morv
