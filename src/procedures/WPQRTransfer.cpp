#include "procedures/WPQRTransfer.h"

#include <QList>
#include <QVarLengthArray>
#include <optional>
#include <utility>

#include "data/catalogue/MatrixRules.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"
#include "procedures/WPQRData.h"

namespace morv {

namespace {

const QString kOutputFormat = QStringLiteral("%g");

QStringList Path(const char* APath) { return QString::fromLatin1(APath).split(u'/'); }

// The stored text of the value APath names below ANode. A catalogue value
// still to be made is read where its node keeps it (the file's text, else
// its field's default) and stays unmade: the aggregation runs on every
// load, and a load makes no value it only reads. Nothing where no value
// has the path.
std::optional<QString> StoredText(const TBaseData* ANode, const QStringList& APath) {
  const TBaseData* owner = APath.size() == 1 ? ANode : ANode->DataD(APath.first(APath.size() - 1));
  if (!owner) return std::nullopt;
  if (std::optional<QString> unmade = owner->StoredTextOf(APath.back())) return unmade;
  const TValueData* value = ANode->ValueD(APath);
  return value ? std::optional<QString>(value->GetValue()) : std::nullopt;
}

// Sets the value APath names below AEntry to AText, unless it holds that
// text already: a catalogue value still to be made that would hold it
// stays unmade, and a value is not told of a text it has.
void SetTarget(TBaseData* AEntry, const QStringList& APath, const QString& AText) {
  const TBaseData* owner = APath.size() == 1 ? AEntry : AEntry->DataD(APath.first(APath.size() - 1));
  if (!owner) return;
  if (std::optional<QString> unmade = owner->StoredTextOf(APath.back()); unmade && *unmade == AText) return;
  TValueData* value = AEntry->ValueD(APath);
  if (!value) return;
  if (value->LinkedValueName().isEmpty() && value->StoredText() == AText) return;
  value->SetValue(AText);
}

// The entries of the record's process list that a pass names by its link
// ALink (its stored "WeldProcess"): the entries whose "GID" it is; where
// none is, the first entry of that process number (a pass that names its
// process by number, as an ISO record's passes do).
QVarLengthArray<int, 4> LinkedEntries(const QString& ALink, const QStringList& AIds, const QStringList& ANumbers) {
  QVarLengthArray<int, 4> entries;
  if (ALink.isEmpty()) return entries;
  for (int p = 0; p < AIds.size(); ++p)
    if (AIds[p] == ALink) entries.push_back(p);
  if (entries.isEmpty()) {
    const QString number = ALink.trimmed();
    for (int p = 0; p < ANumbers.size() && entries.isEmpty(); ++p)
      if (ANumbers[p] == number) entries.push_back(p);
  }
  return entries;
}

}  // namespace

TTransferData::TTransferData(QStringList ASrc, QStringList ADest, TTransferDataOption ADataOption,
                             TTransferMinMaxOption AMinMaxOption)
    : Src(std::move(ASrc)),
      Dst(std::move(ADest)),
      DataOption(ADataOption),
      MinMaxOption(AMinMaxOption),
      MinMax(kOutputFormat) {}

QString TTransferData::Result() const {
  if (!MinMax.Valid()) return QString();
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

void TQPass_to_QProcess::TransferData(TBaseData* AWDR, bool AAfterLoad) {
  if (!AWDR) return;
  const TBaseData* head = AWDR->DatabyName(QStringLiteral("WDRDataA"));
  const TValueData* workshop = head ? head->ValueD(QStringLiteral("UseWorkShopRecord")) : nullptr;
  if (!workshop || !TBaseDataHelper::GetEnable(workshop) || !workshop->GetAsBoolean()) return;
  const auto* processes = dynamic_cast<const TBaseListBBase*>(AWDR->DatabyName(QStringLiteral("QProcessDataList")));
  const auto* passes = dynamic_cast<const TBaseListBBase*>(AWDR->DatabyName(QStringLiteral("QPassList")));
  if (!processes) return;
  static const QStringList gidPath{QStringLiteral("GID")};
  static const QStringList processPath{QStringLiteral("WeldProcess")};

  // the entries' identities and process numbers, then the entries each
  // pass belongs to, in list order: (entry, pass)
  const int processCount = processes->GetCount();
  QStringList ids, numbers;
  for (int p = 0; p < processCount; ++p) {
    const TBaseData* entry = processes->ItemData(p);
    ids.push_back(StoredText(entry, gidPath).value_or(QString()));
    numbers.push_back(StoredText(entry, processPath).value_or(QString()).trimmed());
  }
  QVarLengthArray<std::pair<int, const TBaseData*>, 64> linked;
  const int passCount = passes ? passes->GetCount() : 0;
  for (int i = 0; i < passCount; ++i) {
    const TBaseData* pass = passes->ItemData(i);
    const std::optional<QString> link = StoredText(pass, processPath);
    for (const int p : LinkedEntries(link.value_or(QString()), ids, numbers)) linked.emplace_back(p, pass);
  }

  const TTransferDatas rules = Rules();
  const QChar sep = LocaleDecimalSeparator();
  // widens ARule's range by what APass states at its source
  const auto collect = [sep](TTransferData& ARule, const TBaseData* APass) {
    double low = 0, high = 0;
    const std::optional<QString> text = StoredText(APass, ARule.Src);
    if (text && !text->isEmpty() && TMorvCalcUtils::GetMinMaxValues(*text, sep, low, high)) {
      ARule.MinMax.Min = std::min(ARule.MinMax.Min, low);
      ARule.MinMax.Max = std::max(ARule.MinMax.Max, high);
    }
  };

  // the weld's first pass: the first that states the temperature before it
  // (the preheat; every later pass's temperature is an interpass one),
  // else the list's first
  static const QStringList tempPath{QStringLiteral("PreInterTemp")};
  const TBaseData* weldsFirst = passCount > 0 ? passes->ItemData(0) : nullptr;
  for (int i = 0; i < passCount; ++i) {
    double low = 0, high = 0;
    const QString text = StoredText(passes->ItemData(i), tempPath).value_or(QString());
    if (!text.isEmpty() && TMorvCalcUtils::GetMinMaxValues(text, sep, low, high)) {
      weldsFirst = passes->ItemData(i);
      break;
    }
  }

  static const QStringList currentPath{QStringLiteral("CurrentType")};
  for (int p = 0; p < processCount; ++p) {
    bool any = false;
    // the entry's passes after the weld's first: without one, the entry
    // keeps the interpass temperature it was given or typed
    int later = 0;
    // the current type the passes name, when they all name the same
    QStringList currents;
    for (const auto& [entry, pass] : linked) {
      if (entry != p) continue;
      if (const QString c = StoredText(pass, currentPath).value_or(QString()).trimmed(); !c.isEmpty() && !currents.contains(c))
        currents << c;
      const bool first = pass == weldsFirst;
      for (const auto& rule : rules)
        if (rule->DataOption != TTransferDataOption::doFirstPathOnly && rule->Takes(first)) collect(*rule, pass);
      any = true;
      if (!first) ++later;
    }
    if (!any) continue;  // no pass refers to the entry: it keeps its values
    TBaseData* process = processes->ItemData(p);
    for (const auto& rule : rules) {
      // the preheat is the weld's, whichever process laid its first pass
      if (rule->DataOption == TTransferDataOption::doFirstPathOnly && weldsFirst) collect(*rule, weldsFirst);
      // the temperatures stay as stored after a load
      const bool kept = AAfterLoad && rule->DataOption != TTransferDataOption::doAllPath;
      if (!kept && (later > 0 || rule->DataOption != TTransferDataOption::doAfterFirstPath))
        SetTarget(process, rule->Dst, rule->Result());
      rule->MinMax.ClearMinMax();
    }
    if (currents.size() == 1) SetTarget(process, currentPath, currents.first());
  }
}

// ------------------------------------------------------------ agreement

namespace {

// The workshop record of a node of it (its process entry, a gas of its
// list); none when the record keeps no passes.
const TBaseData* WorkshopRecordOf(const TBaseData* ANode) {
  for (const TBaseData* n = ANode; n; n = n->ParentData()) {
    const TBaseData* head = n->DatabyName(QStringLiteral("WDRDataA"));
    if (!head || !n->DatabyName(QStringLiteral("QPassList"))) continue;
    const TValueData* workshop = head->ValueD(QStringLiteral("UseWorkShopRecord"));
    return workshop && TBaseDataHelper::GetEnable(workshop) && workshop->GetAsBoolean() ? n : nullptr;
  }
  return nullptr;
}

QString Stored(const TBaseData* ANode, const char* APath) {
  return StoredText(ANode, Path(APath)).value_or(QString()).trimmed();
}

// The passes of the record that refer to the process entry AProcess.
QList<const TBaseData*> PassesOf(const TBaseData* ARecord, const TBaseData* AProcess) {
  QList<const TBaseData*> found;
  const auto* processes = dynamic_cast<const TBaseListBBase*>(ARecord->DatabyName(QStringLiteral("QProcessDataList")));
  const auto* passes = dynamic_cast<const TBaseListBBase*>(ARecord->DatabyName(QStringLiteral("QPassList")));
  if (!processes || !passes) return found;
  QStringList ids, numbers;
  int own = -1;
  for (int p = 0; p < processes->GetCount(); ++p) {
    const TBaseData* entry = processes->ItemData(p);
    if (entry == AProcess) own = p;
    ids << Stored(entry, "GID");
    numbers << Stored(entry, "WeldProcess");
  }
  if (own < 0) return found;
  for (int i = 0; i < passes->GetCount(); ++i) {
    const TBaseData* pass = passes->ItemData(i);
    if (LinkedEntries(Stored(pass, "WeldProcess"), ids, numbers).contains(own)) found << pass;
  }
  return found;
}

// The one text the passes hold at ASource; empty where they differ or none holds one.
QString AgreedOf(const QList<const TBaseData*>& APasses, const char* ASource) {
  QString agreed;
  for (const TBaseData* pass : APasses) {
    const QString text = Stored(pass, ASource);
    if (text.isEmpty()) continue;
    if (!agreed.isEmpty() && agreed != text) return {};
    agreed = text;
  }
  return agreed;
}

// The designation of the item of the record's list AList whose number
// (ANumberName) is ANumber; ANumber itself where no item has it (a filler or
// gas typed by its classification).
QString DesignationOf(const TBaseData* ARecord, const char* AList, const char* ANumberName, const QString& ANumber) {
  if (const auto* list = dynamic_cast<const TBaseListBBase*>(ARecord->DatabyName(QString::fromLatin1(AList))))
    for (int i = 0; i < list->GetCount(); ++i)
      if (const TBaseData* item = list->ItemData(i); Stored(item, ANumberName) == ANumber) {
        const QString descr = Stored(item, "Descr");
        return descr.isEmpty() ? ANumber : descr;
      }
  return ANumber;
}

}  // namespace

QString TWDRPassAgreement::ForProcess(const TBaseData* AProcess, const QString& APath) {
  // the path first: the printout asks this for every empty value of an entry
  const bool filler = APath == QLatin1String("SZW/Descr");
  const bool size = APath == QLatin1String("SZW/DMesser");
  const bool gas = APath == QLatin1String("SGas/Descr");
  if (!filler && !size && !gas) return {};
  const TBaseData* record = AProcess ? WorkshopRecordOf(AProcess) : nullptr;
  if (!record) return {};
  const QList<const TBaseData*> passes = PassesOf(record, AProcess);
  if (size) return AgreedOf(passes, "SZWSize");
  const QString number = AgreedOf(passes, filler ? "SZWNo" : "GasNo");
  if (number.isEmpty()) return {};
  return filler ? DesignationOf(record, "SZWList", "SZWNo", number) : DesignationOf(record, "AGasList", "GasNo", number);
}

QString TWDRPassAgreement::ForValue(const TBaseData* AValue, bool AValueOnly) {
  // a value of a node of the process entry ("SZW/Descr")
  const TBaseData* node = AValue ? AValue->ParentData() : nullptr;
  const TBaseData* process = node ? node->ParentData() : nullptr;
  if (!dynamic_cast<const TQProcessData*>(process)) return {};
  const QString agreed = ForProcess(process, node->XMLName() + u'/' + AValue->XMLName());
  // the passes hold the size in the stored unit (millimetres)
  const TValueData* value = AValue->AsValue();
  return value && !agreed.isEmpty() ? value->TextOf(agreed, AValueOnly) : agreed;
}

QString TWDRPassAgreement::GasFlow(const TBaseData* AGas) {
  const TBaseData* record = AGas ? WorkshopRecordOf(AGas) : nullptr;
  const QString number = AGas ? Stored(AGas, "GasNo") : QString();
  if (!record || number.isEmpty()) return {};
  const auto* passes = dynamic_cast<const TBaseListBBase*>(record->DatabyName(QStringLiteral("QPassList")));
  // the flow of the gas's kind: shielding gas where the kind is not given
  const QString kind = Stored(AGas, "GasKind");
  const QString flow = (QStringList{QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("T")}.contains(kind) ? kind
                                                                                                           : QStringLiteral("S")) +
                       QStringLiteral("GasMenge");
  TMorvMinMax range(kOutputFormat);
  const QChar sep = LocaleDecimalSeparator();
  for (int i = 0; passes && i < passes->GetCount(); ++i) {
    const TBaseData* pass = passes->ItemData(i);
    if (Stored(pass, "GasNo") != number) continue;
    double low = 0, high = 0;
    const QString text = StoredText(pass, {flow}).value_or(QString());
    if (!text.isEmpty() && TMorvCalcUtils::GetMinMaxValues(text, sep, low, high)) {
      range.Min = std::min(range.Min, low);
      range.Max = std::max(range.Max, high);
    }
  }
  return range.Valid() ? range.toString() : QString();
}

}  // namespace morv
