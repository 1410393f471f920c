#include "cost/CostCalcIO.h"

#include "cost/CostData.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/DocumentSave.h"
#include "data/io/FileEncoding.h"
#include "data/io/FileStamp.h"
#include "data/io/IOXML.h"
#include "data/node/ValueData.h"
#include "framework/FileUtils.h"
#include "framework/NumberUtils.h"
#include "framework/XMLUtils.h"

namespace morv {

namespace {

const int kCurrentMajor = 6;
const int kOlderMajor = 3;

QByteArray Utf8(const QString& AText) { return AText.toUtf8(); }

// The child element of that name, made when it is missing.
pugi::xml_node ChildOrNew(pugi::xml_node AParent, const char* AName) {
  pugi::xml_node child = AParent.child(AName);
  return child ? child : AParent.append_child(AName);
}

// Appends the older-form element of the value at APath below ACalc to
// AParent, replacing one of that name that is there already.
void AppendOlderForm(const TCostCalc* ACalc, const QString& APath, pugi::xml_node AParent, const char* AName) {
  while (pugi::xml_node old = AParent.child(AName)) AParent.remove_child(old);
  pugi::xml_node element = AParent.append_child(AName);
  TCostCalcIO::SaveValue(ACalc->ValueD(APath), element);
}

void ReadOlderForm(TCostCalc* ACalc, const QString& APath, const pugi::xml_node& AElement) {
  if (TValueData* v = ACalc->ValueD(APath)) TCostCalcIO::ReadValue(v, AElement);
}

// The node of that name below the calculation reads itself from the
// element of the same name in AParent (general node reader).
void ReadNode(TBaseData* ANode, const pugi::xml_node& AParent) {
  if (ANode) ANode->ReadFromXMLNode(AParent, -1);
}

}  // namespace

int TCostCalcIO::MajorVersion(const QString& AVersion) {
  QString text = AVersion.trimmed();
  if (text.startsWith(u'V', Qt::CaseInsensitive)) text.remove(0, 1);
  const QString major = text.section(u'.', 0, 0);
  bool ok = false;
  const int n = major.toInt(&ok);
  return ok && n >= 0 ? n : -1;
}

// ------------------------------------------------------------ older-form values

void TCostCalcIO::SaveValue(const TValueData* AValue, pugi::xml_node AElement) {
  const bool isFloat = AValue && AValue->VType().T() == TValueTypeEnum::vtFloat;
  QString text = AValue ? AValue->GetS() : QString();
  if (isFloat && TMorvXMLUtils::isNumberText(text, LocaleDecimalSeparator()))
    text.replace(LocaleDecimalSeparator(), u'.');
  AElement.append_attribute("Value") = Utf8(text).constData();
  AElement.append_attribute("Type") = isFloat ? "Float" : "";
}

void TCostCalcIO::ReadValue(TValueData* AValue, const pugi::xml_node& AElement) {
  if (!AValue) return;
  QString text = QString::fromUtf8(AElement.attribute("Value").value());
  if (qstrcmp(AElement.attribute("Type").value(), "Float") == 0 && TMorvXMLUtils::isNumberText(text, u'.'))
    text.replace(u'.', LocaleDecimalSeparator());
  AValue->SetValue(text);
}

// ------------------------------------------------------------ reading

bool TCostCalcIO::Read(const QString& AFileName) {
  FLastRead = TReadResult::rrNone;
  if (!AllCostData) throw EDataError(QStringLiteral("No cost document to read into"));
  QByteArray text;
  QString error;
  if (!ReadFileBytes(AFileName, text, &error)) throw EDataFileError(AFileName + QStringLiteral(": ") + error);
  // bytes of another encoding would be saved back as replacement characters
  QByteArray utf8;
  if (const QString bad = Utf8XmlText(text, AFileName, utf8); !bad.isEmpty()) throw EDataFileError(bad);
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
                                                        pugi::parse_default, pugi::encoding_utf8);
  const pugi::xml_node root = doc.document_element();
  if (!parsed || !root)
    throw EDataFileError(AFileName + QStringLiteral(": ") + QString::fromUtf8(parsed.description()));
  if (const QString deep = XmlDepthError(doc, AFileName); !deep.isEmpty()) throw EDataFileError(deep);

  // the version decides before anything of the document is touched
  const QString version = QString::fromUtf8(root.attribute("V").value());
  const int major = MajorVersion(version);
  if (major > kCurrentMajor) {
    FLastRead = TReadResult::rrNewer;
    return false;
  }
  if (major != kCurrentMajor && major != kOlderMajor) {
    FLastRead = TReadResult::rrUnreadable;
    return false;
  }

  TAllCostData* data = AllCostData;
  data->BeginUpdate();
  try {
    if (major == kCurrentMajor)
      ReadV6(root);
    else
      ReadV3(root);
  } catch (...) {
    data->EndUpdate();
    throw;
  }
  data->EndUpdate();
  data->Calc();
  data->SetModified(false);
  data->SetFileName(AFileName);
  TFileGuard::Stamp(data, AFileName, text);
  FLastRead = TReadResult::rrRead;
  return true;
}

void TCostCalcIO::ReadV6(const pugi::xml_node& ARoot) {
  // the general reader: the list takes the calculations by position,
  // whatever their element names
  AllCostData->TAllData::ReadFromXML(ARoot);
}

void TCostCalcIO::ReadV3(const pugi::xml_node& ARoot) {
  TAllCostData* data = AllCostData;
  data->DataVersion().SetFileVersion(QString::fromUtf8(ARoot.attribute("V").value()));
  TDataVersionUtils::CheckDataVersion(data);
  for (pugi::xml_node element = ARoot.child("Calculations").first_child(); element;
       element = element.next_sibling()) {
    if (element.type() != pugi::node_element) continue;
    TCostCalc* calc = data->NewCalc();
    if (!calc) continue;
    ReadNode(calc->OverView(), element);
    ReadNode(calc->DatabyName(QStringLiteral("Nahtgeo")), element);
    ReadNode(calc->DatabyName(QStringLiteral("Material")), element);
    ReadOlderForm(calc, QStringLiteral("OverView/WeldLength"), element.child("CostMeter").child("WeldLength"));
    const pugi::xml_node material = element.child("Material");
    ReadOlderForm(calc, QStringLiteral("Material/FillerMaterial/WirePrice"),
                  material.child("FillerMaterial").child("WriePrice"));
    const pugi::xml_node gas = material.child("Gas");
    ReadOlderForm(calc, QStringLiteral("Material/Gas/GasBottle/BottleSize"), gas.child("BottleSize"));
    ReadOlderForm(calc, QStringLiteral("Material/Gas/GasBottle/BottlePressure"), gas.child("BottlePressure"));
    ReadOlderForm(calc, QStringLiteral("Material/Gas/GasBottle/BottlePrice"), gas.child("BottlePrice"));
    const pugi::xml_node work = element.child("Work");
    ReadOlderForm(calc, QStringLiteral("Work/Work/Salary"), work.child("Salary"));
    // of the labour node only the machine is read
    if (TBaseData* workNode = calc->DatabyName(QStringLiteral("Work")))
      ReadNode(workNode->DatabyName(QStringLiteral("Machine")), work);
  }
}

// ------------------------------------------------------------ writing

bool TCostCalcIO::Save(const QString& AFileName) {
  if (!AllCostData) throw EDataError(QStringLiteral("No cost document to save"));
  TAllCostData* data = AllCostData;
  if (data->GetReadOnly()) throw EDataReadOnly(QStringLiteral("CostCalc"));

  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("Version");
  root.append_attribute("V") = Utf8(data->DataVersion().GetCurrentVersion()).constData();
  pugi::xml_node calcs = root.append_child("Calculations");
  for (int i = 0; i < data->Calcs()->GetCount(); ++i) {
    const TCostCalc* calc = data->Calcs()->GetItems(i);
    if (!calc) continue;
    pugi::xml_node element = calcs.append_child("Calc");
    calc->OverView()->SaveToXMLNode(element);
    AppendOlderForm(calc, QStringLiteral("OverView/WeldLength"), ChildOrNew(element, "CostMeter"), "WeldLength");
    if (TBaseData* geo = calc->DatabyName(QStringLiteral("Nahtgeo"))) geo->SaveToXMLNode(element);
    if (TBaseData* material = calc->DatabyName(QStringLiteral("Material"))) material->SaveToXMLNode(element);
    pugi::xml_node material = ChildOrNew(element, "Material");
    AppendOlderForm(calc, QStringLiteral("Material/FillerMaterial/WirePrice"), ChildOrNew(material, "FillerMaterial"),
                    "WriePrice");
    pugi::xml_node gas = ChildOrNew(material, "Gas");
    AppendOlderForm(calc, QStringLiteral("Material/Gas/GasBottle/BottleSize"), gas, "BottleSize");
    AppendOlderForm(calc, QStringLiteral("Material/Gas/GasBottle/BottlePressure"), gas, "BottlePressure");
    AppendOlderForm(calc, QStringLiteral("Material/Gas/GasBottle/BottlePrice"), gas, "BottlePrice");
    if (TBaseData* work = calc->DatabyName(QStringLiteral("Work"))) work->SaveToXMLNode(element);
    AppendOlderForm(calc, QStringLiteral("Work/Work/Salary"), ChildOrNew(element, "Work"), "Salary");
  }

  // the lock, the check for another program's change, the write; the old
  // file stays when anything fails
  SaveDocumentFileOrRaise(data, AFileName, TMorvIOXML::DocumentToBytes(doc));
  data->SetFileName(AFileName);
  data->SetModified(false);
  return true;
}

}  // namespace morv
