/*
 * Holds a list's fields in the order added, with a key index pointing into the same objects. Add
 * links a field to its describer, whose active configuration number then decides what ActPrint
 * returns. InitLang sets the captions, which print configurations without their own caption read
 * at call time.
 */
#include "views/fields/FieldDescriber.h"

#include <stdexcept>

#include "lang/Lingua.h"

namespace morv {

QString TMorvFieldPrintConfig::GetCaption() const {
  if (!FCaption.isEmpty() || !Field) return FCaption;
  return Field->Caption;
}

TMorvField::TMorvField(const QString& ADataName, int AColWidth, const QString& ASuffix, const QString& ALangID)
    : DataName(ADataName), Caption(ADataName), ColWidth(AColWidth), LangID(ALangID), Suffix(ASuffix) {
  // These pointers hold the field's own address, so the field must outlive copies returned by
  // ActPrint.
  for (TMorvFieldPrintConfig& config : Print) config.Field = this;
}

TMorvFieldPrintConfig TMorvField::ActPrint() const {
  const int act = Describer ? Describer->ActPrintConfig() : 0;
  return Print[size_t(act)];
}

TMorvFieldDescriber::~TMorvFieldDescriber() = default;

// Builds from LangID or DataName, not from the old caption, so a repeated call does not add the
// suffix twice.
void TMorvFieldDescriber::InitLang() {
  for (const auto& field : FFields) {
    QString caption = field->LangID.isEmpty()
                          ? field->DataName
                          : Lingua().Text(QStringLiteral("New"), field->LangID);
    if (!field->Suffix.isEmpty()) caption += QLatin1Char(' ') + field->Suffix;
    field->Caption = caption;
  }
}

TMorvField* TMorvFieldDescriber::Add(const QString& AKey, std::unique_ptr<TMorvField> AField) {
  if (!AField) throw std::invalid_argument("TMorvFieldDescriber::Add: no field");
  if (FByKey.contains(AKey))
    throw std::invalid_argument(QStringLiteral("Field key \"%1\" is already filed").arg(AKey).toStdString());
  // Taken before the move, which leaves AField empty.
  TMorvField* field = AField.get();
  FFields.push_back(std::move(AField));
  FByKey.insert(AKey, field);
  field->Describer = this;
  return field;
}

void TMorvFieldDescriber::SetActPrintConfig(int AValue) {
  // Keeps the index into Print valid: 9 stays, 10 and -1 become 0.
  FActPrintConfig = AValue >= 0 && AValue < kFieldPrintConfigCount ? AValue : 0;
}

}  // namespace morv
