#include "views/AppData.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QHash>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/UnitsDic.h"
#include "data/node/DataTypes.h"
#include "framework/DialogService.h"
#include "framework/Platform.h"
#include "framework/Settings.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/Hooks.h"

namespace morv {

namespace {

std::unique_ptr<TAppData>& AppDataSlot() {
  static std::unique_ptr<TAppData> slot;
  return slot;
}

const QString kWPSMatrix = QStringLiteral("WPSData");
constexpr int kMinWPSColumnWidth = 20;

// The stored text, or ACurrent when the file holds no such value.
void ReadText(TXSettingsBase* ANode, const QString& AName, QString& ATarget) {
  if (const TXSettingsValue* v = ANode->ValueWithNull(AName)) ATarget = v->S();
}

void ReadBool(TXSettingsBase* ANode, const QString& AName, bool& ATarget) {
  if (const TXSettingsValue* v = ANode->ValueWithNull(AName)) ATarget = v->GetB();
}

QString WrongDataPathMessage(const QString& AStored, const QString& AUsed) {
  // the language table is not loaded this early on a normal start
  QString format = Lingua().TextN(QStringLiteral("xlT_msg_WrongDataPath"));
  if (format.isEmpty())
    format = QStringLiteral(
        "The data path \"%s\" is not accessible.\r\n\r\nThe following path is used:\r\n\"%s\"");
  return ReplacePlaceholders(format, {QDir::toNativeSeparators(AStored), QDir::toNativeSeparators(AUsed)});
}

}  // namespace

// ------------------------------------------------------------ main data

TAppMainData::TAppMainData()
    : DataPath(DefaultDataPath()), FLanguage(TMorvLingua::GetSysLang()) {}

QString TAppMainData::DefaultDataPath() {
  const QString beside = QDir(TmyFolderInfo::AppDir()).filePath(QStringLiteral("Data"));
  if (QDir(beside).exists()) return beside;
  return TmyFolderInfo::MyFilesPath() + QStringLiteral("morvane/Data");
}

QString TAppMainData::NormalizeLanguage(const QString& ACode) {
  static const QHash<QString, QString> older = {
      {QStringLiteral("DEU"), QStringLiteral("de")}, {QStringLiteral("DES"), QStringLiteral("de")},
      {QStringLiteral("DEA"), QStringLiteral("de")}, {QStringLiteral("ENU"), QStringLiteral("en")},
      {QStringLiteral("ENG"), QStringLiteral("en")}, {QStringLiteral("FRA"), QStringLiteral("fr")},
      {QStringLiteral("ITA"), QStringLiteral("it")}, {QStringLiteral("ESP"), QStringLiteral("es")},
      {QStringLiteral("NLD"), QStringLiteral("nl")}, {QStringLiteral("PLK"), QStringLiteral("pl")},
      {QStringLiteral("CSY"), QStringLiteral("cs")}, {QStringLiteral("RUS"), QStringLiteral("ru")},
  };
  const QString code = ACode.trimmed();
  if (code.isEmpty()) return QStringLiteral("system");
  const auto it = older.constFind(code.toUpper());
  return it != older.constEnd() ? it.value() : code;
}

// ------------------------------------------------------------ WPS table

void TWPSTable::ReadSettings(TXSettingsBase* ANode, const QString& AMatrix) {
  const TMatrix* matrix = MatrixList().GetMatrix(AMatrix.isEmpty() ? kWPSMatrix : AMatrix);
  if (!matrix || !ANode) return;
  for (int i = 0; i < ANode->GetChildCount(); ++i) {
    TXSettingsBase* column = ANode->GetChild(i);
    const TXSettingsValue* name = column->ValueWithNull(QStringLiteral("Name"));
    const TXSettingsValue* width = column->ValueWithNull(QStringLiteral("Width"));
    if (!name || !width) continue;
    if (TMatrixItem* item = matrix->Root()->Items().byDataName(name->S()))
      item->SetColWidth(std::max(width->GetI(), kMinWPSColumnWidth));
  }
}

void TWPSTable::WriteSettings(TXSettingsBase* ANode, const QString& AMatrix) {
  const TMatrix* matrix = MatrixList().GetMatrix(AMatrix.isEmpty() ? kWPSMatrix : AMatrix);
  if (!matrix || !ANode) return;
  ANode->Clear();
  TMatrixEnumerator items = matrix->GetEnumerator();
  while (items.MoveNext()) {
    const TMatrixItem* item = items.GetCurrent();
    if (item->I(QStringLiteral("TreeVisible")) != 1) continue;
    TXSettingsBase* column = ANode->Add(QStringLiteral("Column"));
    column->V(QStringLiteral("Name"))->SetS(item->GetDataName());
    column->V(QStringLiteral("Width"))->SetI(item->GetColWidth());
  }
}

// ------------------------------------------------------------ options

TOptions::TOptions() { SetCurrency(QStringLiteral("€")); }

void TOptions::SetCurrency(const QString& AValue) {
  FCurrency = AValue;
  SetUseCur(AValue);
}

void TOptions::SetImperial(bool AValue) {
  FImperial = AValue;
  SetProgramUnitSystem(AValue ? wuUS : wuSI);
}

QString TOptions::Text123() const {
  QString text;
  for (const QString* line : {&Text1, &Text2, &Text3}) AddString(text, *line, QStringLiteral("\n"));
  return text;
}

// ------------------------------------------------------------ app data

TAppData::TAppData() = default;
TAppData::~TAppData() = default;

void TAppData::ReadDataPath(TXSettingsBase& ARoot, QString& AMessage) {
  TXSettingsBase* main = ARoot.N(QStringLiteral("MainData"));
  FStoredDataPath.clear();
  FStoredPathUnreachable = false;
  for (const char* name : {"DataPath100", "DataPath90", "DataPath82", "DataPath"}) {
    if (const TXSettingsValue* v = main->ValueWithNull(QString::fromLatin1(name)); v && !v->S().isEmpty()) {
      FStoredDataPath = v->S();
      break;
    }
  }
  if (FStoredDataPath.isEmpty()) return;
  if (QDir(FStoredDataPath).exists()) {
    MainData.DataPath = FStoredDataPath;
    return;
  }
  // an unmounted share or a removed stick: this run uses the default, the
  // setting stays for the next start
  FStoredPathUnreachable = true;
  AMessage = WrongDataPathMessage(FStoredDataPath, MainData.DataPath);
  MorvMsgDlg(AMessage, mtError, {mbOK});
}

QString TAppData::ReadSettings() {
  if (dmSettingsXML) dmSettingsXML->ReadSettings();
  QString message;
  if (!XSetter) return message;
  TXSettingsBase& root = *XSetter;

  TXSettingsBase* main = root.N(QStringLiteral("MainData"));
  if (const TXSettingsValue* v = main->ValueWithNull(QStringLiteral("Language")); v && !v->S().isEmpty())
    MainData.SetLanguage(TAppMainData::NormalizeLanguage(v->S()));
  if (const TXSettingsValue* v = main->ValueWithNull(QStringLiteral("LanguageA")))
    MainData.SetLanguageA(v->S().isEmpty() ? QString() : TAppMainData::NormalizeLanguage(v->S()));
  ReadDataPath(root, message);

  TXSettingsBase* options = root.N(QStringLiteral("Options"));
  ReadText(options, QStringLiteral("CompName"), Options.CompanyName);
  ReadText(options, QStringLiteral("Text1"), Options.Text1);
  ReadText(options, QStringLiteral("Text2"), Options.Text2);
  ReadText(options, QStringLiteral("Text3"), Options.Text3);
  ReadText(options, QStringLiteral("GraphicPath"), Options.GraphicPath);
  ReadBool(options, QStringLiteral("ShowGraphic"), Options.ShowGraphic);
  ReadBool(options, QStringLiteral("StrongData"), Options.StrongData);
  QString currency = Options.Currency();
  ReadText(options, QStringLiteral("Currency"), currency);
  Options.SetCurrency(currency);
  bool imperial = Options.Imperial();
  ReadBool(options, QStringLiteral("Imperial"), imperial);
  Options.SetImperial(imperial);

  if (ViewsHooks().WelderSettingsRead) ViewsHooks().WelderSettingsRead(root);

  TXSettingsBase* cert = root.N({QStringLiteral("WQOptions"), QStringLiteral("Certification")});
  ReadText(cert, QStringLiteral("Header"), WelderQuali.Certification.Header);
  ReadText(cert, QStringLiteral("Footer"), WelderQuali.Certification.Footer);
  return message;
}

bool TAppData::WriteSettings() {
  if (!XSetter) return false;
  TXSettingsBase& root = *XSetter;

  TXSettingsBase* main = root.N(QStringLiteral("MainData"));
  main->V(QStringLiteral("Language"))->SetS(MainData.Language());
  main->V(QStringLiteral("LanguageA"))->SetS(MainData.LanguageA());
  QString dataPath = MainData.DataPathNew;
  if (dataPath.isEmpty()) dataPath = FStoredPathUnreachable ? FStoredDataPath : MainData.DataPath;
  main->V(QStringLiteral("DataPath100"))->SetS(dataPath);

  TXSettingsBase* options = root.N(QStringLiteral("Options"));
  options->V(QStringLiteral("CompName"))->SetS(Options.CompanyName);
  options->V(QStringLiteral("Text1"))->SetS(Options.Text1);
  options->V(QStringLiteral("Text2"))->SetS(Options.Text2);
  options->V(QStringLiteral("Text3"))->SetS(Options.Text3);
  options->V(QStringLiteral("GraphicPath"))->SetS(Options.GraphicPath);
  options->V(QStringLiteral("ShowGraphic"))->SetB(Options.ShowGraphic);
  options->V(QStringLiteral("StrongData"))->SetB(Options.StrongData);
  options->V(QStringLiteral("Currency"))->SetS(Options.Currency());
  options->V(QStringLiteral("Imperial"))->SetB(Options.Imperial());

  TWPSTable::WriteSettings(root.N({QStringLiteral("WPSWin"), QStringLiteral("Table"), QStringLiteral("Columns")}));
  // their columns are written by the welder tree itself
  root.N({QStringLiteral("WelderWin"), QStringLiteral("Table"), QStringLiteral("WelderCols")});
  root.N({QStringLiteral("WelderWin"), QStringLiteral("Table"), QStringLiteral("QualiCols")});

  TXSettingsBase* cert = root.N({QStringLiteral("WQOptions"), QStringLiteral("Certification")});
  cert->V(QStringLiteral("Header"))->SetS(WelderQuali.Certification.Header);
  cert->V(QStringLiteral("Footer"))->SetS(WelderQuali.Certification.Footer);

  if (ViewsHooks().WelderSettingsWrite) ViewsHooks().WelderSettingsWrite(root);
  return dmSettingsXML ? dmSettingsXML->WriteSettings() : true;
}

TAppData& AppData() {
  auto& slot = AppDataSlot();
  if (!slot) slot = std::make_unique<TAppData>();
  return *slot;
}

void ResetAppData() { AppDataSlot().reset(); }

}  // namespace morv
