#include "framework/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QtDebug>
#include <pugixml.hpp>
#include <sstream>

#include "framework/DateUtils.h"
#include "framework/FileUtils.h"
#include "framework/Hooks.h"
#include "framework/Platform.h"

namespace morv {

TXSetter* XSetter = nullptr;
TdmSettingsXML* dmSettingsXML = nullptr;

namespace {

const QString kReserved = QStringLiteral("Value");

void report(const QString& Message, const QString& Detail) {
  if (const auto& reporter = FrameworkHooks().SettingsErrorReporter) {
    reporter(Message);
  } else {
    qWarning("%s: %s", qUtf8Printable(Message), qUtf8Printable(Detail));
  }
}

QString fromPugi(const char* Text) { return QString::fromUtf8(Text); }
std::string toPugi(const QString& Text) { return Text.toStdString(); }

}  // namespace

// ------------------------------------------------------------------ values

TXSettingsValue::TXSettingsValue(const QString& AName) : Name(AName) {}

int TXSettingsValue::GetI() const {
  bool ok = false;
  const int v = FS.trimmed().toInt(&ok, 10);
  return ok ? v : 0;
}

void TXSettingsValue::SetI(int Value) { FS = QString::number(Value); }

bool TXSettingsValue::GetB() const {
  const QString t = FS.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  bool ok = false;
  const qlonglong i = t.toLongLong(&ok, 10);
  if (ok) return i != 0;
  const double d = t.toDouble(&ok);
  return ok && d != 0.0;
}

void TXSettingsValue::SetB(bool Value) { FS = Value ? QStringLiteral("True") : QStringLiteral("False"); }

QDateTime TXSettingsValue::GetDate() const { return XMLToDateTime(FS); }

void TXSettingsValue::SetDate(const QDate& Value) { FS = DateToXML(Value); }

void TXSettingsValue::SetDate(const QDateTime& Value) { FS = DateToXML(Value); }

void TXSettingsValue::LoadFromXml(const pugi::xml_node& Node) {
  const pugi::xml_attribute a = Node.attribute("Value");
  if (a) FS = fromPugi(a.value());
}

void TXSettingsValue::SaveToXML(pugi::xml_node& ParentNode) const {
  pugi::xml_node e = ParentNode.append_child(toPugi(Name).c_str());
  e.append_attribute("Value").set_value(toPugi(FS).c_str());
}

// ---------------------------------------------------------------- sections

TXSettingsBase::TXSettingsBase(const QString& ANodeName) : NodeName(ANodeName) {}

TXSettingsBase::~TXSettingsBase() = default;

TXSettingsBase* TXSettingsBase::byNameWithNull(const QString& Name, int Index) const {
  int seen = 0;
  for (const auto& child : FChildList) {
    if (child->NodeName != Name) continue;
    if (seen == Index) return child.get();
    ++seen;
  }
  return nullptr;
}

TXSettingsBase* TXSettingsBase::N(const QString& Name, int Index) {
  if (TXSettingsBase* found = byNameWithNull(Name, Index)) return found;
  return Add(Name);
}

TXSettingsBase* TXSettingsBase::N(std::initializer_list<QString> Path) { return N(QStringList(Path)); }

TXSettingsBase* TXSettingsBase::N(const QStringList& Path) {
  TXSettingsBase* section = this;
  for (const QString& name : Path) {
    section = section->N(name, 0);
    if (!section) return nullptr;
  }
  return Path.isEmpty() ? nullptr : section;
}

TXSettingsBase* TXSettingsBase::Add(const QString& Name) {
  std::unique_ptr<TXSettingsBase> section = TXSettingsFactory::CreateS(Name);
  if (!section) return nullptr;
  return ChildAdd(std::move(section));
}

void TXSettingsBase::Clear() { FChildList.clear(); }

TXSettingsBase* TXSettingsBase::GetChild(int Index) const {
  return Index >= 0 && Index < GetChildCount() ? FChildList[static_cast<size_t>(Index)].get() : nullptr;
}

TXSettingsBase* TXSettingsBase::ChildAdd(std::unique_ptr<TXSettingsBase> Section) {
  if (!Section) return nullptr;
  FChildList.push_back(std::move(Section));
  return FChildList.back().get();
}

TXSettingsValue* TXSettingsBase::GetValue(int Index) const {
  return Index >= 0 && Index < GetValueCount() ? FValueList[static_cast<size_t>(Index)].get() : nullptr;
}

TXSettingsValue* TXSettingsBase::ValueAdd(std::unique_ptr<TXSettingsValue> Value) {
  if (!Value) return nullptr;
  FValueList.push_back(std::move(Value));
  return FValueList.back().get();
}

TXSettingsValue* TXSettingsBase::ValueWithNull(const QString& Name, int Index) const {
  int seen = 0;
  for (const auto& value : FValueList) {
    if (value->Name != Name) continue;
    if (seen == Index) return value.get();
    ++seen;
  }
  return nullptr;
}

TXSettingsValue* TXSettingsBase::V(const QString& Name) {
  if (TXSettingsValue* v = ValueWithNull(Name, 0)) return v;
  return ValueAdd(std::make_unique<TXSettingsValue>(Name));
}

TXSettingsValue* TXSettingsBase::Value(const QString& Name, const QString& Default, int Index) {
  if (TXSettingsValue* v = ValueWithNull(Name, Index)) return v;
  TXSettingsValue* v = ValueAdd(std::make_unique<TXSettingsValue>(Name));
  v->FS = Default;
  return v;
}

TXSettingsValue* TXSettingsBase::Value(const QString& Name, int Default, int Index) {
  return Value(Name, QString::number(Default), Index);
}

TXSettingsValue* TXSettingsBase::Value(const QString& Name, bool Default, int Index) {
  return Value(Name, Default ? QStringLiteral("-1") : QStringLiteral("0"), Index);
}

void TXSettingsBase::StoreWinPlacement(const QRect& Normal, bool Maximized) {
  Value(QStringLiteral("Left"), 0, 0)->SetI(Normal.left());
  Value(QStringLiteral("Top"), 0, 0)->SetI(Normal.top());
  Value(QStringLiteral("Width"), 0, 0)->SetI(Normal.width());
  Value(QStringLiteral("Height"), 0, 0)->SetI(Normal.height());
  Value(QStringLiteral("Maximized"), 0, 0)->SetB(Maximized);
}

TXSettingsBase::TWinPlacement TXSettingsBase::WinPlacement(const QRect& WorkArea,
                                                           const QPoint& DefaultMargin) {
  const int width = Value(QStringLiteral("Width"), 0, 0)->GetI();
  int height = Value(QStringLiteral("Height"), 0, 0)->GetI();
  const int left = Value(QStringLiteral("Left"), 0, 0)->GetI();
  int top = Value(QStringLiteral("Top"), 0, 0)->GetI();
  TWinPlacement p;
  p.Maximized = Value(QStringLiteral("Maximized"), false, 0)->GetB();
  if (width <= 0 || height <= 0) {
    p.Rect = QRect(WorkArea.left() + DefaultMargin.x(), WorkArea.top() + DefaultMargin.y(),
                   WorkArea.width() - 2 * DefaultMargin.x(), WorkArea.height() - 2 * DefaultMargin.y());
  } else {
    if (height > WorkArea.height()) height = WorkArea.height();
    if (top < 0) top = 0;
    p.Rect = QRect(left, top, width, height);
  }
  return p;
}

void TXSettingsBase::LoadFromXML(const pugi::xml_node& Node) {
  // Elements of one name are read back by their index among the elements of
  // that name, so several values or sections of one name keep their order
  // and none is merged into another.
  QHash<QString, int> valueIndex;
  QHash<QString, int> sectionIndex;
  for (pugi::xml_node e = Node.first_child(); e; e = e.next_sibling()) {
    if (e.type() != pugi::node_element) continue;
    const QString name = fromPugi(e.name());
    if (e.first_attribute()) {
      if (name == QLatin1String("Column") || name == QLatin1String("Size")) continue;
      const int index = valueIndex.value(name, 0);
      valueIndex[name] = index + 1;
      TXSettingsValue* v = ValueWithNull(name, index);
      if (!v) v = ValueAdd(std::make_unique<TXSettingsValue>(name));
      v->LoadFromXml(e);
    } else {
      if (name == kReserved) continue;
      const int index = sectionIndex.value(name, 0);
      sectionIndex[name] = index + 1;
      if (TXSettingsBase* section = N(name, index)) section->LoadFromXML(e);
    }
  }
}

void TXSettingsBase::SaveMeToXML(pugi::xml_node& Node) const {
  for (const auto& value : FValueList) value->SaveToXML(Node);
}

void TXSettingsBase::SaveToXML(pugi::xml_node& ParentNode) const {
  pugi::xml_node e = ParentNode.append_child(toPugi(NodeName).c_str());
  SaveMeToXML(e);
  for (const auto& child : FChildList) child->SaveToXML(e);
}

std::unique_ptr<TXSettingsBase> TXSettingsFactory::CreateS(const QString& Name) {
  if (Name == kReserved) return nullptr;
  if (Name == QLatin1String("Appearance")) return std::make_unique<TXSettingsAppearance>(Name);
  if (Name == QLatin1String("Globals")) return std::make_unique<TXSettingsGlobal>(Name);
  if (Name == QLatin1String("TreeWindow")) return std::make_unique<TXSettingsWindow>(Name);
  if (Name == QLatin1String("Bounds")) return std::make_unique<TXSettingsBounds>(Name);
  if (Name == QLatin1String("TreeColumns")) return std::make_unique<TXSettingsTreeColumns>(Name);
  if (Name == QLatin1String("Column")) return std::make_unique<TXSettingsTreeColumn>(Name);
  return std::make_unique<TXSettingsBase>(Name);
}

bool TXSetter::Supports(const QString& Feature) {
  return N(QStringLiteral("Support"), 0)->V(QStringLiteral("SupportString"))->FS.toLower().contains(Feature);
}

// ------------------------------------------------------------- the module

QString TdmSettingsXML::DefaultFileName() {
  return TmyFolderInfo::ConfigPath() + QStringLiteral("morvane.config.xml");
}

TdmSettingsXML::TdmSettingsXML(const QString& AFileName)
    : FileName(AFileName.isEmpty() ? DefaultFileName() : AFileName),
      m_setter(std::make_unique<TXSetter>(QStringLiteral("Settings"))) {
  // A folder that cannot be made shows later, when the file is read or written.
  QDir().mkpath(QFileInfo(FileName).absolutePath());
  XSetter = m_setter.get();
  dmSettingsXML = this;
}

TdmSettingsXML::~TdmSettingsXML() {
  if (XSetter == m_setter.get()) XSetter = nullptr;
  if (dmSettingsXML == this) dmSettingsXML = nullptr;
}

void TdmSettingsXML::SetDefaults() {
  m_setter->N(QStringLiteral("PrintWPS"), 0)->V(QStringLiteral("Pagination"))->SetB(true);
  TXSettingsBase* alarm =
      m_setter->N({QStringLiteral("Options"), QStringLiteral("WQOptions"), QStringLiteral("Alarm")});
  const struct {
    const char* name;
    int days;
  } defaults[] = {
      {"ExtensionPassed", 0}, {"ExtensionAlarm", 14}, {"ExtensionWarning", 28},
      {"ApprovalPassed", 0},  {"ApprovalAlarm", 14},  {"ApprovalWarning", 28},
      {"OtherCertPassed", 0}, {"OtherCertAlarm", 90}, {"OtherCertWarning", 180},
  };
  for (const auto& d : defaults) alarm->V(QString::fromLatin1(d.name))->SetI(d.days);
}

bool TdmSettingsXML::ReadSettings() {
  SetDefaults();
  if (!QFileInfo::exists(FileName)) return true;
  QByteArray data;
  QString error;
  if (!ReadFileBytes(FileName, data, &error)) {
    report(QStringLiteral("Fehler beim Laden der Einstellungen"), error);
    return false;
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(data.constData(), static_cast<size_t>(data.size()));
  if (!result || !doc.document_element()) {
    report(QStringLiteral("Fehler beim Laden der Einstellungen"),
           FileName + QStringLiteral(": ") + fromPugi(result.description()));
    return false;
  }
  m_setter->LoadFromXML(doc.document_element());
  return true;
}

bool TdmSettingsXML::WriteSettings() {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version").set_value("1.0");
  decl.append_attribute("encoding").set_value("UTF-8");
  pugi::xml_node root = doc.append_child("Version");
  root.append_attribute("V").set_value("3.0");
  for (int i = 0; i < m_setter->GetChildCount(); ++i) m_setter->GetChild(i)->SaveToXML(root);

  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  const std::string text = out.str();
  QString error;
  if (!WriteFileAtomic(FileName, QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error)) {
    report(QStringLiteral("Fehler beim Speichern der Einstellungen"),
           FileName + QStringLiteral(": ") + error);
    return false;
  }
  return true;
}

}  // namespace morv
