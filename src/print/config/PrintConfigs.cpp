#include "print/config/PrintConfigs.h"

#include <algorithm>
#include <utility>

#include "lang/Lingua.h"

namespace morv {

bool TMorvPrintField::isFirst() const {
  if (!FOwner) return true;
  for (int i = 0; i < FOwner->Count(); ++i)
    if (FOwner->Items(i)->Index < Index) return false;
  return true;
}

bool TMorvPrintField::isLast() const {
  if (!FOwner) return true;
  for (int i = 0; i < FOwner->Count(); ++i)
    if (FOwner->Items(i)->Index > Index) return false;
  return true;
}

TMorvPrintField* TMorvPrintFields::Add() {
  FItems.push_back(std::make_unique<TMorvPrintField>(this));
  return FItems.back().get();
}

TMorvPrintField* TMorvPrintFields::byName(const QString& AName) const {
  for (const auto& field : FItems)
    if (!field->Name().isEmpty() && field->Name() == AName) return field.get();
  return nullptr;
}

TMorvPrintField* TMorvPrintFields::byNameCreate(const QString& AName) {
  if (TMorvPrintField* found = byName(AName)) return found;
  TMorvPrintField* field = Add();
  field->SetName(AName);
  return field;
}

void TMorvPrintFields::AssignPrintFields(const TMorvPrintFields& ASource, bool AReCreate) {
  if (&ASource == this) return;
  if (AReCreate) Clear();
  for (const auto& source : ASource.FItems) {
    TMorvPrintField* target = AReCreate ? byNameCreate(source->Name()) : byName(source->Name());
    if (!target) continue;
    target->mmWidth = source->mmWidth;
    target->Index = source->Index;
    target->Visible = source->Visible;
    target->OwnCaption = source->OwnCaption;
  }
}

void TMorvPrintFields::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& a, const auto& b) { return a->Index < b->Index; });
}

void TMorvPrintConfig::AssignConfig(const TMorvPrintConfig* ASource, bool AReCreate) {
  if (!ASource || ASource == this) return;
  FPrintFields.AssignPrintFields(ASource->FPrintFields, AReCreate);
  FPrintFields.Sort();
}

int TMorvPrintConfigs::IndexOf(const TMorvPrintConfig* AConfig) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == AConfig) return int(i);
  return -1;
}

TMorvPrintConfig* TMorvPrintConfigs::Add(std::unique_ptr<TMorvPrintConfig> AConfig) {
  if (!AConfig) AConfig = std::make_unique<TMorvPrintConfig>();
  FItems.push_back(std::move(AConfig));
  TMorvPrintConfig* added = FItems.back().get();
  if (OnListChanged) OnListChanged(this);
  return added;
}

void TMorvPrintConfigs::Remove(TMorvPrintConfig* AConfig) {
  const int i = IndexOf(AConfig);
  if (i < 0) return;
  if (FActConfig == AConfig) FActConfig = nullptr;
  FItems.erase(FItems.begin() + i);
  if (OnListChanged) OnListChanged(this);
}

void TMorvPrintConfigs::Clear() {
  FActConfig = nullptr;
  FItems.clear();
}

TMorvPrintConfig* TMorvPrintConfigs::byName(const QString& AName) const {
  for (const auto& config : FItems)
    if (config->Name == AName) return config.get();
  return nullptr;
}

void TMorvPrintConfigs::SetFActConfig(TMorvPrintConfig* AConfig) {
  if (OnActConfigChanging) OnActConfigChanging(this);
  FActConfig = AConfig;
  if (OnActConfigChanged) OnActConfigChanged(this);
}

QString BuiltInConfigTitle(const QString& ATitle) {
  static const std::pair<const char*, const char*> kBuiltIn[] = {
      {"PED/ISO Welder List", "wlTitle_PedIsoWelder"},    {"PED-/ ISO  Welder List", "wlTitle_PedIsoWelder"},
      {"ASME IX - Welder", "wlTitle_AsmeWelder"},         {"ASME IX - Operator", "wlTitle_AsmeOperator"},
      {"AWS-Welder", "wlTitle_AwsWelder"},                {"AWS-Operator", "wlTitle_AwsOperator"},
      {"NDE-Inspectors", "wlTitle_NdeInspectors"},        {"Welding Inspectors", "wlTitle_WeldingInspectors"}};
  for (const auto& [title, id] : kBuiltIn) {
    if (ATitle != QLatin1String(title)) continue;
    const QString text = Lingua().Text(QStringLiteral("Common"), QString::fromLatin1(id));
    return text.isEmpty() ? ATitle : text;
  }
  return ATitle;
}

}  // namespace morv
