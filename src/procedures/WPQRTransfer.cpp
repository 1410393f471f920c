#include "procedures/WPQRTransfer.h"

#include "data/catalogue/MatrixRules.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {

const QString kOutputFormat = QStringLiteral("%g");

QStringList Path(const char* APath) { return QString::fromLatin1(APath).split(u'/'); }

}  // namespace

TTransferData::TTransferData(QStringList ASrc, QStringList ADest, TTransferDataOption ADataOption,
                             TTransferMinMaxOption AMinMaxOption)
    : Src(std::move(ASrc)),
      Dst(std::move(ADest)),
      DataOption(ADataOption),
      MinMaxOption(AMinMaxOption),
      MinMax(kOutputFormat) {}

bool TTransferData::Takes(bool AFirst) const {
  switch (DataOption) {
    case TTransferDataOption::doFirstPathOnly:
      return AFirst;
    case TTransferDataOption::doAfterFirstPath:
      return !AFirst;
    case TTransferDataOption::doAllPath:
      break;
  }
  return true;
}

QString TTransferData::Result() const {
  if (!MinMax.Valid()) return QString();
  // one end in the rule's own format, as the range is written
  switch (MinMaxOption) {
    case TTransferMinMaxOption::mmMinOnly:
      return TMorvCalcUtils::FormatFloat(MinMax.FOutputFormat, MinMax.Min);
    case TTransferMinMaxOption::mmMaxOnly:
      return TMorvCalcUtils::FormatFloat(MinMax.FOutputFormat, MinMax.Max);
    case TTransferMinMaxOption::mmMinMax:
      break;
  }
  return MinMax.toString();
}

TTransferDatas TQPass_to_QProcess::Rules() {
  TTransferDatas rules;
  auto add = [&](const char* ASrc, const char* ADst, TTransferDataOption AData = TTransferDataOption::doAllPath,
                 TTransferMinMaxOption AMinMax = TTransferMinMaxOption::mmMinMax) {
    rules.push_back(std::make_unique<TTransferData>(Path(ASrc), Path(ADst), AData, AMinMax));
  };
  add("SGasMenge", "SGas/Menge");
  add("FGasMenge", "FGas/Menge");
  add("PGasMenge", "PGas/Menge");
  add("TGasMenge", "TGas/Menge");
  add("Grund", "StromVer/Grund");
  add("Spannung", "Spannung");
  add("WeldSpeed", "WeldSpeed");
  add("DrahtSpeed", "DrahtSpeed");
  add("HeatInput", "HeatInputA/Calc");
  add("PreInterTemp", "VorTemp", TTransferDataOption::doFirstPathOnly, TTransferMinMaxOption::mmMinOnly);
  add("PreInterTemp", "ZwiTemp", TTransferDataOption::doAfterFirstPath, TTransferMinMaxOption::mmMaxOnly);
  return rules;
}

void TQPass_to_QProcess::TransferData(TBaseData* AWDR) {
  if (!AWDR) return;
  const TBaseData* head = AWDR->DatabyName(QStringLiteral("WDRDataA"));
  const TValueData* workshop = head ? head->ValueD(QStringLiteral("UseWorkShopRecord")) : nullptr;
  if (!workshop || !TBaseDataHelper::GetEnable(workshop) || !workshop->GetAsBoolean()) return;
  const auto* processes = dynamic_cast<const TBaseListBBase*>(AWDR->DatabyName(QStringLiteral("QProcessDataList")));
  const auto* passes = dynamic_cast<const TBaseListBBase*>(AWDR->DatabyName(QStringLiteral("QPassList")));
  if (!processes) return;

  TTransferDatas rules = Rules();
  // The last names of the rules' paths as the name table holds them. A
  // catalogue value not made yet is empty: as a source it holds no number,
  // as a target emptying it changes nothing, so neither makes it.
  std::vector<const QString*> sourceNames, targetNames;
  for (const auto& rule : rules) {
    sourceNames.push_back(TNameTable::Find(rule->Src.back()));
    targetNames.push_back(TNameTable::Find(rule->Dst.back()));
  }
  const auto notMadeYet = [](const TBaseData* ANode, const QStringList& APath, const QString* AName) {
    if (!AName) return false;
    const TBaseData* owner = APath.size() == 1 ? ANode : ANode->DataD(APath.first(APath.size() - 1));
    const TLazyChildSlots* lazy = owner ? owner->PendingSlots() : nullptr;
    return lazy && owner->isSlotPending(lazy->SlotOfName(AName));
  };
  const auto source = [&](const TBaseData* APass, size_t ARule) -> const TValueData* {
    if (notMadeYet(APass, rules[ARule]->Src, sourceNames[ARule])) return nullptr;
    return APass->ValueD(rules[ARule]->Src);
  };

  // each pass's link, read once: the passes of every entry in list order
  std::vector<std::pair<QString, const TBaseData*>> links;
  for (int i = 0; passes && i < passes->GetCount(); ++i) {
    const TBaseData* pass = passes->ItemData(i);
    if (const TValueData* link = pass->ValueD(QStringLiteral("WeldProcess"))) links.emplace_back(link->GetValue(), pass);
  }

  for (int p = 0; p < processes->GetCount(); ++p) {
    TBaseData* process = processes->ItemData(p);
    const TValueData* gid = process->ValueD(QStringLiteral("GID"));
    if (!gid) continue;
    const QString id = gid->GetValue();
    bool first = true;
    for (const auto& [link, pass] : links) {
      if (link != id) continue;
      for (size_t r = 0; r < rules.size(); ++r) {
        TTransferData& rule = *rules[r];
        if (!rule.Takes(first)) continue;
        const TValueData* value = source(pass, r);
        if (!value) continue;
        // an empty text holds no number (and reading the locale for it
        // cost most of a record's aggregation)
        const QString text = value->GetValue();
        if (text.isEmpty()) continue;
        TMorvMinMax range(kOutputFormat);
        if (TMorvCalcUtils::GetMinMaxValues(text, range)) rule.MinMax.AddMinMax(range);
      }
      first = false;
    }
    if (first) continue;  // no pass refers to the entry: it keeps its values
    for (size_t r = 0; r < rules.size(); ++r) {
      TTransferData& rule = *rules[r];
      const QString result = rule.Result();
      if (!result.isEmpty() || !notMadeYet(process, rule.Dst, targetNames[r]))
        if (TValueData* target = process->ValueD(rule.Dst)) target->SetValue(result);
      rule.MinMax.ClearMinMax();
    }
  }
}

}  // namespace morv
