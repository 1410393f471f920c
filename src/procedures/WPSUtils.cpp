#include "procedures/WPSUtils.h"

#include <QRegularExpression>
#include <memory>
#include <tuple>

#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "framework/Settings.h"
#include "framework/WorldNorm.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/LookupUtils.h"
#include "procedures/WPSData.h"
#include "procedures/ProcedureNodes_p.h"
#include "procedures/WPSPrint.h"
#include "procedures/WPSTransfer.h"
#include "lang/WeldMethods.h"

namespace morv {

using procnode::Read;
using procnode::THeldUpdates;
using procnode::Write;

namespace {

QString JoinDistinct(const QStringList& ATexts) {
  QStringList parts;
  for (const QString& t : ATexts)
    if (!t.isEmpty()) parts << t;
  return parts.join(QStringLiteral(", "));
}

// Moves a PDF link marked in the remark into the head's "PDFLink".
void MigratePDFLink(TBaseData* AHead, bool& ANeedSave) {
  TValueData* link = AHead->ValueD(QStringLiteral("PDFLink"));
  TValueData* remark = AHead->ValueD(QStringLiteral("Remark"));
  static const QString marker = QStringLiteral("@wps-pdf-link=");
  if (!link || !remark || !link->GetS().isEmpty() || !remark->GetS().contains(marker)) return;
  const QString text = remark->GetS();
  const QString lineBreak =
      text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
  QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (!line.contains(marker)) continue;
    const QStringList pieces = line.split(u'=');
    QString target = pieces.size() > 1 ? pieces[1] : QString();
    target.replace(QStringLiteral("/ "), QStringLiteral("/"));
    lines.removeAt(i);
    remark->SetValue(lines.join(lineBreak));
    if (target.size() > 10) {
      link->SetValue(target);
      ANeedSave = true;
    }
    return;
  }
}

}  // namespace

// ------------------------------------------------------------ TLageParams

void TDataWPSUtils::TLageParams::AddValue(const QString& AParamName, const QString& AValue) {
  for (auto& [name, values] : FParams) {
    if (name != AParamName) continue;
    if (!values.contains(AValue)) values << AValue;
    return;
  }
  FParams.emplace_back(AParamName, QStringList{AValue});
}

QString TDataWPSUtils::TLageParams::ToString(const QString& AParamName) const {
  for (const auto& [name, values] : FParams)
    if (name == AParamName) return JoinDistinct(values);
  return QString();
}

QStringList TDataWPSUtils::TLageParams::Names() const {
  QStringList names;
  for (const auto& param : FParams) names << param.first;
  return names;
}

// ------------------------------------------------------------ TDataWPSUtils

void TDataWPSUtils::WPSDataToWPSFile(const TWPSData* AWPSData, TBaseData* AWPSFile, bool& ANeedSave) {
  if (!AWPSData || !AWPSFile) return;
  THeldUpdates hold(AWPSFile);
  TBaseData* head = AWPSData->DatabyName(QStringLiteral("DataA"));
  const TBaseData* partB = AWPSData->DatabyName(QStringLiteral("DataB"));
  const TBaseData* gw1 = partB ? partB->DatabyName(QStringLiteral("GW1")) : nullptr;
  const TBaseData* gw2 = partB ? partB->DatabyName(QStringLiteral("GW2")) : nullptr;

  Write(AWPSFile, QStringLiteral("WPS_Active"), Read(head, QStringLiteral("WPS_Active")));
  Write(AWPSFile, QStringLiteral("WPS_Type"), AWPSData->GetWorldNorm());
  const std::pair<const char*, const char*> headValues[] = {
      {"WPS_No", "WPS"},          {"WPS_Rev", "REV"},
      {"WPS_Cap", "WPS_Cap"},     {"WPS_WPQR", "PQR"},
      {"WPS_Customer", "Kunde"},  {"WPS_Order", "Auftrag"},
      {"WPS_Product", "Produkt"}, {"WPS_DrawingNo", "Zeichnung"},
  };
  for (const auto& [row, source] : headValues)
    Write(AWPSFile, QString::fromLatin1(row), Read(head, QString::fromLatin1(source)));
  Write(AWPSFile, QStringLiteral("WPS_GW1"), gw1 ? gw1->LongText() : QString());
  Write(AWPSFile, QStringLiteral("WPS_GW2"), gw2 ? gw2->LongText() : QString());

  TLageParams params;
  const std::pair<const char*, const char*> groups[] = {
      {"ISOGroup", "GroupISO"}, {"ASMEGroup", "ASMEPNo"}, {"AWSGroup", "AWSMatNo"}};
  for (const auto& [row, source] : groups) {
    params.AddValue(QString::fromLatin1(row), Read(gw1, QString::fromLatin1(source)));
    params.AddValue(QString::fromLatin1(row), Read(gw2, QString::fromLatin1(source)));
  }
  const TDataC* partC = AWPSData->GetDataC();
  if (const TLageList* passes = partC ? partC->GetLagen() : nullptr) {
    for (int i = 0; i < passes->GetCount(); ++i) {
      const TBaseData* pass = passes->ItemData(i);
      params.AddValue(QStringLiteral("WeldProcess"), Read(pass, QStringLiteral("Procedure")));
      params.AddValue(QStringLiteral("WeldProcessType"), Read(pass, QStringLiteral("ManuAuto")));
      params.AddValue(QStringLiteral("Filler"), Read(pass, QStringLiteral("SZW/Descr")));
      params.AddValue(QStringLiteral("ShieldingGas"), Read(pass, QStringLiteral("SGas/Descr")));
    }
  }
  for (const QString& name : params.Names()) Write(AWPSFile, name, params.ToString(name));
  // A WPS whose passes were all deleted has none of these any more: the row
  // must not go on showing the processes, fillers and gases it had.
  for (const char* name : {"WeldProcess", "WeldProcessType", "Filler", "ShieldingGas"})
    if (!params.Names().contains(QString::fromLatin1(name))) Write(AWPSFile, QString::fromLatin1(name), QString());

  if (head && XSetter && XSetter->Supports(QStringLiteral("sbbwpspdflinks"))) MigratePDFLink(head, ANeedSave);
  Write(AWPSFile, QStringLiteral("PDFLink"), Read(head, QStringLiteral("PDFLink")));
}

void TDataWPSUtils::CalcJointType2(const TValueData* AJointType, TValueData* AJointType2) {
  if (!AJointType2) return;
  QString result = QStringLiteral("vaGrooveWeld");
  // the list of the WPS's norm (an ASME or AWS joint design, an ISO joint
  // type); a design the user described in words leaves the groove weld
  TMorvLookupRec rec;
  const TLookupItem* list = AJointType && TMorvLookupUtils::GetLookupInfo(AJointType, rec)
                                ? LookupMan().GetItem(rec.LookupItemName)
                                : nullptr;
  if (list) {
    for (const QString& code : AJointType->GetS().split(QStringLiteral(", "))) {
      if (const TLookupEntry* found = list->GetEntry(code)) {
        result = found->Option;
        break;
      }
    }
  }
  AJointType2->SetValue(result);
}

QString TDataWPSUtils::OneMeasure(const QString& AText) {
  // a number with either decimal separator, a unit after it or none
  static const QRegularExpression one(QStringLiteral("^\\s*\\d+(?:[.,]\\d+)?\\s*(?:mm|in|\"|cm|m)?\\s*$"));
  return one.match(AText).hasMatch() ? AText.trimmed() : QString();
}

QString TDataWPSUtils::CouponMeasure(const TBaseData* AJoint, const char* AMaterialName, const char* AJointName) {
  if (!AJoint) return {};
  if (QString own = OneMeasure(Read(AJoint, QStringLiteral("GW1/") + QString::fromLatin1(AMaterialName))); !own.isEmpty())
    return own;
  if (TWorldNormHelper::isUSS(AJoint->GetWorldNorm())) return {};
  return OneMeasure(Read(AJoint, QString::fromLatin1(AJointName)));
}

bool TDataWPSUtils::IsOneValue(const QString& AText) {
  // a sign, digits with either decimal separator, then at most a unit made
  // of letters, degrees, slashes and powers
  static const QRegularExpression one(
      QStringLiteral("^\\s*[-+\u2212]?\\d+(?:[.,]\\d+)?\\s*([A-Za-z\u00B5\u00B0\u00B2\u00B3%\"/]*)\\s*$"));
  const QRegularExpressionMatch match = one.match(AText);
  if (!match.hasMatch()) return false;
  // "max", "min" (and their long forms) after the number make it a limit
  static const QRegularExpression limit(QStringLiteral("^(max|min)"), QRegularExpression::CaseInsensitiveOption);
  return !limit.match(match.captured(1)).hasMatch();
}

QString TDataWPSUtils::QualificationCode(const TWPSData* AWPS) {
  if (!AWPS) return {};
  const QString norm = AWPS->GetWorldNorm();
  const QString text = Read(AWPS, QStringLiteral("DataA/Norm")).simplified();
  const char* list = norm == u"A" ? "xl_WPQR_ProofNormA_LUV" : norm == u"W" ? "xl_WPQR_ProofNormW_LUV" : "xl_WPQR_ProofNormE_LUV";
  QString best;
  QStringList codes;
  if (!text.isEmpty()) Lingua().ListValues(QStringLiteral("New"), QString::fromLatin1(list), codes, false);
  for (const QString& line : codes) {
    // "code=text"
    const QString code = line.section(u'=', 0, 0).trimmed();
    if (code.size() > best.size() && text.contains(code, Qt::CaseInsensitive)) best = code;
  }
  if (best.isEmpty() && norm == u"A") best = QStringLiteral("ASME IX");
  return best;
}

bool TDataWPSUtils::isEnabled(const TBaseData* AData) {
  if (!AData) return false;
  // a field of a pass, however deep: as the pass table shows it for the
  // pass's process (an electrode's type below a MAG pass does not apply)
  if (const auto* pass = TMorvDataUtils::GetParent<TLageElement>(AData)) return pass->Applies(AData);
  // the rule sits on the node's entry in its parent's catalogue; a part
  // made from a catalogue of its own (a gas, the filler) carries the root
  // of that catalogue as its entry
  const TBaseData* parent = AData->GetParentDataD();
  const TMatrixItem* parentItem = GetWorkMaItem(parent);
  const TMatrixItem* item = parentItem ? parentItem->Items().byDataName(AData->GetDataName()) : nullptr;
  if (!item) item = AData->MaItem();
  return !item || item->Enabled(parent, AData);
}

// ------------------------------------------------------------ print lists

namespace {

// Every value of AGas but "GasNo" reads as in AListed.
bool isSameGas(const TBaseData* AGas, const TBaseData* AListed) {
  for (const TBaseData* node : AGas->ChildDatas()) {
    const TValueData* v = node->AsValue();
    if (!v || v->GetDataName() == u"GasNo") continue;
    const TBaseData* other = AListed->DatabyName(v->GetDataName());
    const TValueData* w = other ? other->AsValue() : nullptr;
    if ((w ? w->GetS() : QString()) != v->GetS()) return false;
  }
  return true;
}

}  // namespace

void TDataWPSUtils::BuildGasList(TWPSData* AWPSData) {
  const TDataC* partC = AWPSData ? AWPSData->GetDataC() : nullptr;
  TGasList* list = partC ? partC->GetGasList() : nullptr;
  const TLageList* passes = partC ? partC->GetLagen() : nullptr;
  if (!list) return;
  list->ClearGases();
  if (!passes) return;
  int counter = 1;
  for (int i = 0; i < passes->GetCount(); ++i) {
    const TLageElement* pass = passes->GetItems(i);
    if (!pass) continue;
    for (TGas* gas : {pass->SGas(), pass->FGas(), pass->PGas()}) {
      if (!gas) continue;
      TValueData* gasNo = gas->ValueD(QStringLiteral("GasNo"));
      const TValueData* yn = gas->ValueD(QStringLiteral("YN"));
      const bool counts = isEnabled(gas) && !Read(gas, QStringLiteral("Descr")).isEmpty() && yn && yn->GetAsBoolean();
      QString number;
      if (counts) {
        for (int g = 0; g < list->GasCount() && number.isEmpty(); ++g)
          if (const TGas* listed = list->Gas(g); listed && isSameGas(gas, listed))
            number = Read(listed, QStringLiteral("GasNo"));
        if (number.isEmpty()) {
          number = QString::number(counter++);
          list->AddGas(gas);
        }
      }
      if (gasNo) gasNo->SetValue(number);
    }
  }
}

void TDataWPSUtils::BuildSignatureList(TWPSData* AWPSData) {
  auto* list = AWPSData ? dynamic_cast<TBaseListBBase*>(AWPSData->DatabyName(QStringLiteral("PrSignatureItemList")))
                        : nullptr;
  if (!list) return;
  list->Clear();
  const TBaseData* head = AWPSData->GetDataA();
  const std::tuple<const char*, const char*, const char*> rows[] = {
      {"Ersteller", "vaPrepared", "Datum1"}, {"Aprooved", "vaChecked", "Datum2"}, {"Freigabe", "vaReleased", "Datum3"}};
  for (const auto& [nameValue, type, date] : rows) {
    const QString name = Read(head, QString::fromLatin1(nameValue));
    const QString day = Read(head, QString::fromLatin1(date));
    // a date entered without a name is printed too
    if (name.isEmpty() && day.isEmpty()) continue;
    std::unique_ptr<TBaseData> row(TListServices::CreateNode(QStringLiteral("PrSignatureItem"), list->MaItem()));
    if (!row) continue;
    Write(row.get(), QStringLiteral("Type"), QString::fromLatin1(type));
    Write(row.get(), QStringLiteral("Date"), day);
    Write(row.get(), QStringLiteral("Name"), name);
    list->Add(row.release());
  }
}

void TDataWPSUtils::BuildProcessList(TWPSData* AWPSData) {
  TWPSDataTransporter::TransferLageData(AWPSData, WPSPrintProcess());
}

void TDataWPSUtils::TransformWPSToEA(const QString& ANewEA, TWPSData* AWPSData) {
  if (!AWPSData || ANewEA.isEmpty() || !AWPSData->EA() || ANewEA == AWPSData->EA()->GetS()) return;
  const TDataC* partC = AWPSData->GetDataC();
  if (const TLageList* passes = partC ? partC->GetLagen() : nullptr) {
    for (int i = 0; i < passes->GetCount(); ++i) {
      TValueData* procedure = passes->ItemData(i)->ValueD(QStringLiteral("Procedure"));
      if (procedure) procedure->SetValue(Methods().TransformToEA(procedure->GetS()));
    }
  }
  AWPSData->EA()->SetValue(ANewEA);
}

// ------------------------------------------------------------ WPQR

QString TWPQRTransferUtils::GetProcessesParamsFromWDR(const TBaseData* AWDR, const QString& AValueName) {
  const TBaseData* list = AWDR ? AWDR->DatabyName(QStringLiteral("QProcessDataList")) : nullptr;
  if (!list) return QString();
  QStringList texts;
  for (const TBaseData* entry : list->ChildDatas()) {
    const QString text = Read(entry, AValueName);
    if (!texts.contains(text)) texts << text;
  }
  return JoinDistinct(texts);
}

void TWPQR2File::WPQRDataToWPQRFile(const TBaseData* AWPQRData, TBaseData* AWPQRFile) {
  if (!AWPQRData || !AWPQRFile) return;
  const TBaseData* wdr = AWPQRData->DatabyName(QStringLiteral("WDR"));
  Write(AWPQRFile, QStringLiteral("EA"), Read(AWPQRData, QStringLiteral("EA")));
  Write(AWPQRFile, QStringLiteral("QNo"), Read(AWPQRData, QStringLiteral("DataA/QNo")));
  Write(AWPQRFile, QStringLiteral("QType"), Read(AWPQRData, QStringLiteral("QType")));
  Write(AWPQRFile, QStringLiteral("WeldProcesses"),
        TWPQRTransferUtils::GetProcessesParamsFromWDR(wdr, QStringLiteral("WeldProcess")));
  Write(AWPQRFile, QStringLiteral("Ausfuehrung"),
        TWPQRTransferUtils::GetProcessesParamsFromWDR(wdr, QStringLiteral("Ausfuehrung")));
  for (const char* path :
       {"GW1/Descr", "GW1/GroupISO", "GW2/Descr", "GW2/GroupISO", "MatThickness", "MatDiameter", "NahtGeo"}) {
    const QString name = QString::fromLatin1(path);
    QString text = Read(wdr, QStringLiteral("WDRDataA/") + name);
    // an ASME or AWS record states the thickness and diameter per base
    // metal (T1, T2, Ø1, Ø2): the list shows the first metal's, else the
    // second's, where the record states none for the coupon
    if (name.startsWith(QLatin1String("Mat")))
      for (const char* metal : {"GW1/", "GW2/"})
        if (text.trimmed().isEmpty()) text = Read(wdr, QStringLiteral("WDRDataA/") + QLatin1String(metal) + name);
    Write(AWPQRFile, name, text);
  }
  Write(AWPQRFile, QStringLiteral("State"), Read(AWPQRData, QStringLiteral("DataA/State")));
}

}  // namespace morv
