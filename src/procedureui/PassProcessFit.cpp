#include "procedureui/PassProcessFit.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <exception>
#include <memory>

#include "catalogues/PluginDlg_Gas.h"
#include "catalogues/PluginManager.h"
#include "data/catalogue/Matrix.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "lang/LookupData.h"
#include "lang/WeldMethods.h"

namespace morv {

namespace {

// The processes a catalogue record names, one code each ("131, 141, 15" or
// "131;135;141").
QStringList FitProcessList(const QString& AText) {
  QStringList out;
  for (QString part : AText.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
    part = part.trimmed();
    if (!part.isEmpty()) out << part;
  }
  return out;
}

// Whether a record's processes AList name AProcess, as the pickers read
// them: an ISO 4063 process by its number (or the two-digit group it
// belongs to, "15" for "151"); an ASME or AWS process by its code, or by an
// ISO process it stands for ("GTAW" for "141", "GMAW" for "135": the
// filler catalogues name ISO numbers only). The gas catalogue names both
// families, so argon's "GMAW" (MIG) does not make it a gas of 135.
bool FitNamesProcess(const QStringList& AList, const QString& AProcess) {
  if (AList.contains(AProcess)) return true;
  const TWeldMethod* method = Methods().byID(AProcess);
  if (!method || method == Methods().WMNone()) return false;
  if (method->EA() == u"E") return AProcess.size() == 3 && AProcess.at(0).isDigit() && AList.contains(AProcess.left(2));
  for (const QString& code : AList)
    if (Methods().TransformToEA(code) == AProcess) return true;
  return false;
}

QString FitNormalized(const QString& AText) {
  QString out;
  for (const QChar c : AText)
    if (!c.isSpace()) out += c.toUpper();
  return out;
}

// The designation after its norm: "EN ISO 636-A - W 42 5 W3Si1" gives
// "W 42 5 W3Si1"; a text without " - " is itself.
QString FitDesignation(const QString& AText) {
  const qsizetype dash = AText.indexOf(QLatin1String(" - "));
  return dash < 0 ? AText.trimmed() : AText.mid(dash + 3).trimmed();
}

// What the built-in and the makers' catalogues say about gases and fillers,
// read once per registry.
struct TFitCatalogues {
  QString Key;
  // per ISO 14175 group ("M21") and per AWS A5.32 designation ("SG-AC-18"):
  // the shielding and the backing processes of each record of it
  QHash<QString, std::vector<std::pair<QStringList, QStringList>>> GasByGroup, GasByAWS;
  // per normalized designation ("W4255W3SI1") and per AWS classification
  // ("ER70S-6"): the processes of each record of it
  QHash<QString, std::vector<QStringList>> FillerByDesignation, FillerByAWS;
};

std::unique_ptr<TFitCatalogues>& FitCache() {
  static std::unique_ptr<TFitCatalogues> cache;
  return cache;
}

// The catalogues a picker shows that the program reads itself (the user's
// own lists are edited on the options page).
std::vector<TPlugin*> FitPlugins(TPluginTypeMat AKind) {
  std::vector<TPlugin*> out;
  for (TPlugin* p : PluginManager().FPlugins.WorkListFor(AKind))
    if (p->TypeOwner != ggUser) out.push_back(p);
  return out;
}

const TFitCatalogues& FitCatalogues() {
  QString key;
  for (TPluginTypeMat kind : {ptmGas, ptmSZW})
    for (const TPlugin* p : FitPlugins(kind)) key += p->ID + u'|' + p->ResName + u'|' + p->Data() + u'\n';
  std::unique_ptr<TFitCatalogues>& cache = FitCache();
  if (cache && cache->Key == key) return *cache;
  auto made = std::make_unique<TFitCatalogues>();
  made->Key = key;
  const auto read = [](const TPlugin* APlugin, TPluginDatas& ADatas) {
    try {
      APlugin->LoadCatalogue(ADatas);
      return true;
    } catch (const std::exception&) {
      // a catalogue that can't be read judges nothing
      return false;
    }
  };
  for (const TPlugin* p : FitPlugins(ptmGas)) {
    TPluginDatas gases;
    if (!read(p, gases)) continue;
    for (const TPluginDataBase* r : gases.Records()) {
      const auto processes = std::make_pair(FitProcessList(r->FTreeParams.Text(QStringLiteral("S_PROC"))),
                                            FitProcessList(r->FTreeParams.Text(QStringLiteral("F_PROC"))));
      const QString group = TffPluginDlg_Gas::ISO14175Group(r->FTreeParams.Text(QStringLiteral("DESCISO14175")));
      if (!group.isEmpty()) made->GasByGroup[group.toUpper()].push_back(processes);
      const QString aws = r->FTreeParams.Text(QStringLiteral("DESCAWS")).trimmed();
      if (!aws.isEmpty()) made->GasByAWS[aws.toUpper()].push_back(processes);
    }
  }
  for (const TPlugin* p : FitPlugins(ptmSZW)) {
    TPluginDatas fillers;
    if (!read(p, fillers)) continue;
    for (const TPluginDataBase* r : fillers.Records()) {
      const QStringList processes = FitProcessList(r->FTreeParams.Text(QStringLiteral("PROCESS")));
      if (processes.isEmpty()) continue;
      for (const char* name : {"NORM1_TEXT", "NORM2_TEXT"})
        if (const QString d = FitNormalized(r->FTreeParams.Text(QString::fromLatin1(name))); !d.isEmpty())
          made->FillerByDesignation[d].push_back(processes);
      if (const QString aws = r->FTreeParams.Text(QStringLiteral("AWS")).trimmed(); !aws.isEmpty())
        made->FillerByAWS[aws.toUpper()].push_back(processes);
    }
  }
  cache = std::move(made);
  return *cache;
}

QString FitText(const TBaseData* ANode, const char* AName) {
  const TValueData* v = ANode ? ANode->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v ? v->GetValue().trimmed() : QString();
}

// Whether the gas ANode of kind AKind ('S', 'F', 'P', 'T') is offered for
// AProcess; nothing known of it answers yes.
bool GasFits(const TFitCatalogues& ACat, const TBaseData* ANode, QChar AKind, const QString& AProcess) {
  // a trailing gas is offered for every process
  if (AKind == u'T') return true;
  // the designation first: a gas typed over keeps the group of the one before
  QString group = TffPluginDlg_Gas::ISO14175Group(FitText(ANode, "Descr"));
  if (group.isEmpty()) group = TffPluginDlg_Gas::ISO14175Group(FitText(ANode, "ISO14175"));
  if (group.isEmpty()) group = FitText(ANode, "Group");
  const std::vector<std::pair<QStringList, QStringList>>* records = nullptr;
  if (const auto it = ACat.GasByGroup.constFind(group.toUpper()); !group.isEmpty() && it != ACat.GasByGroup.constEnd())
    records = &*it;
  if (!records || records->empty()) {
    QString aws = FitText(ANode, "AWS");
    if (aws.isEmpty()) aws = FitText(ANode, "Descr");
    const auto it = ACat.GasByAWS.constFind(aws.toUpper());
    records = it == ACat.GasByAWS.constEnd() ? nullptr : &*it;
  }
  if (!records || records->empty()) return true;
  for (const auto& [shielding, backing] : *records)
    if (FitNamesProcess(AKind == u'F' ? backing : shielding, AProcess)) return true;
  return false;
}

// Whether the filler ANode is offered for AProcess: an ISO document knows it
// by its designation ("W 42 5 W3Si1" is a TIG rod), an ASME or AWS document
// by its AWS classification (an SFA class names no process: ER70S-6 is wire
// and rod); nothing known of it answers yes.
bool FillerFits(const TFitCatalogues& ACat, const TBaseData* ANode, const QString& ANorm, const QString& AProcess) {
  const std::vector<QStringList>* records = nullptr;
  const auto byDesignation = [&] {
    for (const char* name : {"EN", "Descr"}) {
      const QString d = FitNormalized(FitDesignation(FitText(ANode, name)));
      if (d.isEmpty()) continue;
      const auto it = ACat.FillerByDesignation.constFind(d);
      if (it != ACat.FillerByDesignation.constEnd()) return &*it;
    }
    return static_cast<const std::vector<QStringList>*>(nullptr);
  };
  const auto byAWS = [&] {
    QString aws = FitText(ANode, "AWS");
    if (aws.isEmpty()) aws = FitDesignation(FitText(ANode, "Descr")).section(u' ', -1);
    const auto it = ACat.FillerByAWS.constFind(aws.toUpper());
    return it == ACat.FillerByAWS.constEnd() ? nullptr : &*it;
  };
  records = ANorm != u"A" && ANorm != u"W" ? byDesignation() : byAWS();
  if (!records) return true;
  for (const QStringList& processes : *records)
    if (FitNamesProcess(processes, AProcess)) return true;
  return false;
}

// Whether the current type AValue is in the list its picker shows for the
// pass's process (the field's look-up worked out for the pass as it is).
bool CurrentFits(const TValueData* AValue) {
  const QString code = AValue->GetValue().trimmed();
  const TMatrixItem* entry = AValue->DeclaringMaItem();
  if (code.isEmpty() || !entry) return true;
  const TLookupItem* list = LookupMan().GetItem(TMorvLookupRec(entry->DataLookupCode(AValue)).LookupItemName);
  if (!list) return true;
  for (const auto& e : list->LookupEntryList())
    if (e->Value == code) return !e->Option.contains(QLatin1String("obs"));
  return false;
}

}  // namespace

std::vector<TPassMisfit> TPassProcessFit::Misfits(const TBaseData* APass, const QString& AProcess) {
  std::vector<TPassMisfit> out;
  const QString process = AProcess.trimmed();
  if (!APass || process.isEmpty() || Methods().byID(process) == Methods().WMNone()) return out;
  const TFitCatalogues& cat = FitCatalogues();
  const QString norm = APass->GetWorldNorm();
  for (const char* name : {"SGas", "FGas", "PGas", "TGas"}) {
    const TBaseData* gas = APass->DatabyName(QString::fromLatin1(name));
    if (!gas || gas->isValue() || FitText(gas, "YN") == u"0") continue;
    if (!GasFits(cat, gas, QChar::fromLatin1(name[0]), process))
      out.push_back({QString::fromLatin1(name), FitText(gas, "Descr").isEmpty() ? FitText(gas, "Group") : FitText(gas, "Descr")});
  }
  if (const TBaseData* filler = APass->DatabyName(QStringLiteral("SZW")); filler && !filler->isValue())
    if (!FillerFits(cat, filler, norm, process)) out.push_back({QStringLiteral("SZW"), FitText(filler, "Descr")});
  for (const char* name : {"StromArt", "CurrentType"})
    if (const TValueData* current = APass->ValueD(QString::fromLatin1(name)); current && !CurrentFits(current))
      out.push_back({QString::fromLatin1(name), current->GetValue()});
  return out;
}

const TPassMisfit* TPassProcessFit::MisfitAt(const std::vector<TPassMisfit>& AMisfits, const QString& APath) {
  for (const TPassMisfit& m : AMisfits) {
    if (APath == m.Path) return &m;
    // the rows that say what the gas or filler is
    if (APath.startsWith(m.Path + u'/')) {
      const QString rest = APath.mid(m.Path.size() + 1);
      if (rest == u"Descr" || rest == u"Group" || rest == u"ISO14175" || rest == u"AWS" || rest == u"EN") return &m;
    }
  }
  return nullptr;
}

void TPassProcessFit::Reset() { FitCache().reset(); }

}  // namespace morv
