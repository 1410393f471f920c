#include "procedures/WPQRTransfer.h"

#include "data/catalogue/MatrixRules.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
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
  for (int p = 0; p < processes->GetCount(); ++p) {
    TBaseData* process = processes->ItemData(p);
    const TValueData* gid = process->ValueD(QStringLiteral("GID"));
    if (!gid) continue;
    bool first = true;
    for (int i = 0; passes && i < passes->GetCount(); ++i) {
      const TBaseData* pass = passes->ItemData(i);
      const TValueData* link = pass->ValueD(QStringLiteral("WeldProcess"));
      if (!link || link->GetValue() != gid->GetValue()) continue;
      for (const auto& rule : rules) {
        if (!rule->Takes(first)) continue;
        const TValueData* source = pass->ValueD(rule->Src);
        // an empty text holds no number (and reading the locale for it
        // cost most of a record's aggregation)
        if (!source || source->GetValue().isEmpty()) continue;
        TMorvMinMax range(kOutputFormat);
        if (TMorvCalcUtils::GetMinMaxValues(source->GetValue(), range)) rule->MinMax.AddMinMax(range);
      }
      first = false;
    }
    if (first) continue;  // no pass refers to the entry: it keeps its values
    for (const auto& rule : rules) {
      if (TValueData* target = process->ValueD(rule->Dst)) target->SetValue(rule->Result());
      rule->MinMax.ClearMinMax();
    }
  }
}

}  // namespace morv
