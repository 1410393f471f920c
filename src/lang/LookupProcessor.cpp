#include "lang/LookupProcessor.h"

#include <pugixml.hpp>

#include "data/catalogue/Matrix.h"
#include "data/node/BaseData.h"
#include "data/node/DataTypes.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Resources.h"
#include "framework/XMLUtils.h"
#include "lang/Lingua.h"
#include "lang/LookUpValueList.h"
#include "lang/WeldMethods.h"

namespace morv {

namespace ln = lookupnames;

void TTreeData::Clear() {
  Caption.clear();
  DataValue.clear();
  Description.clear();
  Option.clear();
}

namespace {

TTreeData Row(const QString& ACaption, const QString& ADataValue, const QString& ADescription = {},
              const QString& AOption = {}) {
  TTreeData d;
  d.Caption = ACaption;
  d.DataValue = ADataValue;
  d.Description = ADescription;
  d.Option = AOption;
  return d;
}

}  // namespace

// ------------------------------------------------------------ filling

void TMorvLookupProcessor::Fill(TLookupNodes& ATree, const TValueData* AValue, const TMatrixItem* AMI,
                                const QString& AWorldNorm, const QString& AGasNorm) {
  const QString L = FLookupInfo.LookupItemName;
  if (L.isEmpty() || L == ln::Memo || L == ln::Date || L == ln::Clear) return;
  if (L == ln::ParamUnit) {
    AddUnits(ATree, AMI);
  } else if (L == ln::Gas) {
    LoadGase(ATree, AGasNorm);
  } else if (L == ln::WPQRProcessData) {
    FLookupInfo.DontShowValues = true;
    LoadWPQRProcessData(ATree, AValue);
  } else if (L == ln::WeldMethods) {
    AddWeldMethods(ATree, AWorldNorm);
  } else if (L == ln::WeldMethodsA) {
    if (!LoadLookupListFiltered(ATree, AWorldNorm, true)) {
      TMorvLUBase list(QStringLiteral("New"), L);
      Methods().FillLUList(list);
      AddValueList(ATree, list);
    }
  } else if (!LoadLookupList(ATree, AWorldNorm)) {
    const auto list = CreateLUList(L, AWorldNorm);
    AddValueList(ATree, *list);
  }
}

bool TMorvLookupProcessor::LoadLookupList(TLookupNodes& ATree, const QString& AWorldNorm) {
  return LoadLookupListFiltered(ATree, AWorldNorm, false);
}

// AStrictNorm: hidden entries stay, and an entry without norms is skipped unless every norm is
// asked ("EA").
bool TMorvLookupProcessor::LoadLookupListFiltered(TLookupNodes& ATree, const QString& AWorldNorm,
                                                  bool AStrictNorm) {
  const TLookupItem* list = LookupMan().GetItem(FLookupInfo.LookupItemName);
  if (!list) return false;
  const bool everyNorm = AWorldNorm == u"EA";
  const bool filterF1 = FLookupInfo.FilterName == u"F1";
  for (const auto& e : list->LookupEntryList()) {
    if (e->Option.contains(QLatin1String("obs"))) continue;
    if (!AStrictNorm && e->Flag.contains(u'H')) continue;
    if (!everyNorm) {
      if (AStrictNorm ? !e->WorldNorm.contains(AWorldNorm) || e->WorldNorm.isEmpty()
                      : !e->WorldNorm.isEmpty() && !e->WorldNorm.contains(AWorldNorm))
        continue;
    }
    if (filterF1 && !e->Filter1.contains(FLookupInfo.FilterValue)) continue;
    // A text identifier may be condition rows ("{WN=A}..."): it is worked out for the norm as
    // the texts of stored values are.
    const QString textID = Lingua().ResolveTextID(e->TextID, AWorldNorm);
    if (FLookupInfo.DontShowValues)
      ATree.push_back(Row(Lingua().TextW(textID, AWorldNorm), e->Value, {}, e->Option));
    else
      // the empty value's code is no word for the user: its row shows only its text
      ATree.push_back(Row(e->Value == ln::EmptyCode ? QString() : e->Value, e->Value,
                          Lingua().TextN(textID, QStringLiteral("xx")), e->Option));
  }
  return true;
}

void TMorvLookupProcessor::AddValueList(TLookupNodes& ATree, const TMorvLUBase& AList) const {
  for (const auto& item : AList) {
    if (FLookupInfo.DontShowValues)
      ATree.push_back(Row(item->Value, item->Name, {}, item->Option));
    else
      ATree.push_back(Row(item->Name, item->Name, item->Value, item->Option));
  }
}

void TMorvLookupProcessor::AddUnits(TLookupNodes& ATree, const TMatrixItem* AMI) const {
  if (!AMI) return;
  const QString units = AMI->LookUpUnitListString(ProgramUnitSystem());
  if (units.isEmpty()) return;
  for (const QString& text : units.split(u';')) {
    const qsizetype eq = text.indexOf(u'=', 1);
    if (eq < 0) {
      ATree.push_back(Row(text, text));
      continue;
    }
    const QString name = text.left(eq);
    const QString value = text.mid(eq + 1);
    if (FLookupInfo.DontShowValues)
      ATree.push_back(Row(value, name));
    else
      ATree.push_back(Row(name, name, value));
  }
}

QString TMorvLookupProcessor::ProcessFamily(const QString& AWorldNorm) {
  if (AWorldNorm.isEmpty()) return AWorldNorm;
  for (const QChar c : AWorldNorm)
    if (c != u'A' && c != u'W') return AWorldNorm;
  return QStringLiteral("AW");
}

void TMorvLookupProcessor::AddWeldMethods(TLookupNodes& ATree, const QString& AWorldNorm) const {
  // The process table knows two families, "E" and "AW": an ASME or AWS field asks the family.
  const QString lines = Methods().Get_KTexte_Values(ProcessFamily(AWorldNorm), QStringLiteral("1"));
  if (lines.isEmpty()) return;
  for (const QString& line : lines.split(u';')) {
    const qsizetype eq = line.indexOf(u'=');
    const QString id = eq < 0 ? line : line.left(eq);
    ATree.push_back(Row(id, id, eq < 0 ? QString() : line.mid(eq + 1)));
  }
}

// ------------------------------------------------------------ gases and processes

void TMorvLookupProcessor::LoadGase(TLookupNodes& ATree, const QString& AWorldNorm) {
  pugi::xml_document doc;
  try {
    LoadXMLfromResOrFile(doc, QStringLiteral("GASE"), QString());
  } catch (const std::exception&) {
    return;  // no gas catalogue built in: nothing to offer
  }
  LoadGaseFromDocument(doc, ATree, AWorldNorm);
}

void TMorvLookupProcessor::LoadGaseFromDocument(const pugi::xml_document& ADoc, TLookupNodes& ATree,
                                                const QString& AWorldNorm) {
  const char* element = nullptr;
  if (AWorldNorm == u"E")
    element = "DESCISO14175";
  else if (!AWorldNorm.isEmpty() && QStringLiteral("AW").contains(AWorldNorm))
    element = "DESCAWS";
  else
    return;
  for (pugi::xml_node gas : ADoc.document_element().child("Datastore").children()) {
    if (gas.type() != pugi::node_element) continue;
    const QString text = QString::fromUtf8(gas.child(element).text().get()).trimmed();
    if (!text.isEmpty()) ATree.push_back(Row(text, text));
  }
}

void TMorvLookupProcessor::LoadWPQRProcessData(TLookupNodes& ATree, const TValueData* AValue) {
  const TBaseData* wdr = AValue ? TMorvDataUtils::GetParent(AValue, QStringLiteral("WDR")) : nullptr;
  const TBaseData* list = wdr ? wdr->DatabyName(QStringLiteral("QProcessDataList")) : nullptr;
  if (!list) return;
  for (const TBaseData* item : list->ChildDatas()) {
    const TValueData* sign = item->ValueD(QStringLiteral("SignedWeldProcess"));
    const TValueData* gid = item->ValueD(QStringLiteral("GID"));
    ATree.push_back(Row(sign ? sign->GetS() : QString(), gid ? gid->GetS() : QString()));
  }
}

// ------------------------------------------------------------ writing a choice

QString TMorvLookupChoice::Join(const QStringList& ACodes) {
  QStringList codes;
  bool empty = false;
  for (const QString& c : ACodes) {
    if (c == ln::EmptyCode)
      empty = true;
    else if (!c.isEmpty())
      codes << c;
  }
  if (codes.isEmpty() && empty) return ln::EmptyCode;
  return codes.join(QStringLiteral(", "));
}

bool TMorvLookupChoice::Write(TValueData* AValue, const TMatrixItem* AMI, const QString& AListName,
                              const QString& AText) {
  if (!AValue || AText.isEmpty()) return false;
  if (AListName == ln::ParamUnit) {
    if (!AMI) return false;
    TUnitData& unit = AValue->AUnit();
    const TUnitData before = unit;
    AMI->SetFromLookUpUnits(ProgramUnitSystem(), AText, unit);
    if (unit.SI_Unit == before.SI_Unit && unit.US_Unit == before.US_Unit) return false;
    // The unit is saved with the value: the document has changed, and views show the value anew.
    AValue->SetModified(true);
    AValue->hasChanged();
    return true;
  }
  QString text = AText == ln::EmptyCode ? QString() : AText;
  // a list's numbers are written with "." as in the files; a number value keeps the user's separator,
  // as a typed one does (else one column would show both)
  if (AValue->VType().T() == TValueTypeEnum::vtFloat) text = TMorvXMLUtils::XMLToDecSeparator(text);
  if (AValue->GetValue() == text) return false;
  AValue->SetValue(text);
  return true;
}

QString TMorvLookupChoice::DateText(const QDate& ADate) { return DateToStr(ADate); }

QString TMorvLookupChoice::MemoToEdit(const QString& AStored) {
  QString text = AStored;
  // a text that came without the file's conversion still carries the file's mark of a line end
  text.replace(QStringLiteral(" #xD "), QStringLiteral("\n"));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QString TMorvLookupChoice::MemoFromEdit(const QString& AEdited) {
  QString text = AEdited;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  text.replace(QChar(0x2029), u'\n');  // paragraph separators of the editor
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return text;
}

}  // namespace morv
