#include "lang/LookUpValueList.h"

#include "lang/Lingua.h"
#include "lang/WeldMethods.h"

namespace morv {

void FillLookUp(TMorvLUBase& AList, const QString& AWorldNorm) {
  AList.clear();
  const TLinguaItem* item = Lingua().GetLangItem(AList.LangSection, AList.LangID);
  if (!item) return;
  const bool luv = AList.xlCode.endsWith(QStringLiteral("LUV"));
  for (const auto& e : item->LookupList()) {
    if (e->Option.contains(QStringLiteral("obs"))) continue;
    auto it = std::make_unique<TMorvLUItem>();
    const QString text = e->TextW(AWorldNorm, QStringLiteral("xx"));
    if (!e->Value.isEmpty()) {
      it->Name = e->Value;
      it->Value = text;
    } else if (luv) {
      it->Value = text;
    } else {
      it->Name = text;
    }
    it->Option = e->Option;
    AList.push_back(std::move(it));
  }
}

std::unique_ptr<TMorvLUBase> CreateLUList(const QString& AListID, const QString& AWorldNorm) {
  auto list = std::make_unique<TMorvLUBase>(QStringLiteral("New"), AListID);
  FillLookUp(*list, AWorldNorm);
  if (AListID != u"xlWeldMet_sLU") return list;

  const QString n1 = AWorldNorm.left(1);
  const QString n2 = AWorldNorm.mid(1, 1);
  // Under ASME and AWS the processes of the family "AW" belong to both norms: a process is kept
  // when its norm letters contain the wanted letter (exact letters would drop SMAW, GTAW, ...).
  const bool usNorm = !AWorldNorm.isEmpty() && QStringLiteral("AW").contains(AWorldNorm);
  for (auto it = list->end(); it != list->begin();) {
    --it;
    const TWeldMethod* m = Methods().byID((*it)->Name);
    bool keep = false;
    if (m && m != Methods().WMNone()) {
      const QString& ea = m->EA();
      if (usNorm)
        keep = (!n1.isEmpty() && ea.contains(n1)) || (!n2.isEmpty() && ea.contains(n2));
      else
        keep = ea == n1 || ea == n2;
      const QString& id = m->ID();
      if (id == u"137" || id == u"139" || id == u"123") keep = false;
    }
    if (!keep) it = list->erase(it);
  }
  return list;
}

}  // namespace morv
