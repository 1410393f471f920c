// A picture node: the picture's text and kind and its two display switches,
// values made with the picture.

#include "data/node/ValueData.h"

namespace morv {

// ----------------------------------------------------------------- TPicData

namespace {
// the picture's four names and its switches' default, found in the name
// table once
struct TPicNames {
  const QString* data = TNameTable::Intern(QStringLiteral("Data"));
  const QString* kind = TNameTable::Intern(QStringLiteral("Kind"));
  const QString* center = TNameTable::Intern(QStringLiteral("Center"));
  const QString* strech = TNameTable::Intern(QStringLiteral("Strech"));
  // the default of the two switches
  const QString* one = TNameTable::Intern(QStringLiteral("1"));
};
const TPicNames& PicNames() {
  static const TPicNames names;
  return names;
}
}  // namespace

// The values are found among the children by name when asked: a register
// makes a picture for every welder, and a kept pointer to each value would
// cost a life record apiece.
TPicData::TPicData(TBaseData* Owner, const QString& ANodeName) : TPicData(Owner, TNameTable::Intern(ANodeName)) {}

TPicData::TPicData(TBaseData* Owner, const QString* AInternedName) : TBaseData(Owner, AInternedName) {
  const TPicNames& names = PicNames();
  ReserveChildren(4, 1);
  auto* data = new TValueData(this, names.data, TValueTypeEnum::vtString);
  AddToValueList(data);
  new TValueData(this, names.kind, TValueTypeEnum::vtString);
  for (const QString* name : {names.center, names.strech}) {
    auto* v = new TValueData(this, name, TValueTypeEnum::vtString);
    v->SetInternedDefault(names.one);
    v->SetOnChange([this](TObject* Sender) { DoChange(Sender); });
  }
}

TValueData* TPicData::Named(const QString* AName) const {
  TBaseData* child = ChildByName(AName);
  return child ? child->AsValue() : nullptr;
}

TValueData* TPicData::Data() const { return Named(PicNames().data); }
TValueData* TPicData::Kind() const { return Named(PicNames().kind); }
TValueData* TPicData::Center() const { return Named(PicNames().center); }
TValueData* TPicData::Strech() const { return Named(PicNames().strech); }

void TPicData::DoChange(TObject* Sender) {
  if (FOnChange) FOnChange(Sender);
}

}  // namespace morv
