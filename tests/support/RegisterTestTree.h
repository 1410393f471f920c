#pragma once
// A small welder register for the tests of the libraries that walk it:
//
// AllQualiData
//   WelderList: Welder (Name "Kim")
//     QualificationList: Qualification
//       WeldQualiScopeList: scopes "T", "R", "C"
//
// The node classes come from K, so that the data library's tests build the
// tree from stand-ins and the welder library's tests from its own classes:
//   K::Register, K::WelderList, K::Welder, K::QualiList, K::Quali, K::ScopeList
//   K::NewRegister()              the register, named "AllQualiData"
//   K::NewItem<T>(name)           a new item of class T, without parent
//   K::FillQuali(quali)           called after its scopes were added
//   K::AddScope(list, type)       adds a scope of that type to the list
// Only test programs that link the data library include this header.
#include <initializer_list>
#include <memory>

#include "data/node/ValueData.h"

namespace morvtest {

// A value child of AParent holding AText, without notices.
inline morv::TValueData* AddValue(morv::TBaseData* AParent, const QString& AName,
                                  const QString& AText = QString()) {
  auto* v = new morv::TValueData(AParent, AName);
  AParent->AddToValueList(v);
  v->SetSilent(AText);
  return v;
}

template <class K>
struct TRegisterTestTree {
  std::unique_ptr<typename K::Register> reg = K::NewRegister();
  typename K::WelderList* welders = new typename K::WelderList(reg.get(), QStringLiteral("WelderList"));
  typename K::Welder* welder = Add(welders, K::template NewItem<typename K::Welder>(QStringLiteral("Welder")));
  morv::TValueData* name = AddValue(welder, QStringLiteral("Name"), QStringLiteral("Kim"));
  typename K::QualiList* qualis = new typename K::QualiList(welder, QStringLiteral("QualificationList"));
  typename K::Quali* quali = AddQuali();

  // A further qualification of the welder, filled as the first.
  typename K::Quali* AddQuali() {
    auto* q = Add(qualis, K::template NewItem<typename K::Quali>(QStringLiteral("Qualification")));
    AddScopes(q, {"T", "R", "C"});
    K::FillQuali(q);
    return q;
  }
  // A scope list below AOwner with one scope per type.
  static typename K::ScopeList* AddScopes(morv::TBaseData* AOwner, std::initializer_list<const char*> ATypes) {
    auto* list = new typename K::ScopeList(AOwner, QStringLiteral("WeldQualiScopeList"));
    for (const char* type : ATypes) K::AddScope(list, QString::fromLatin1(type));
    return list;
  }

 private:
  template <class L, class T>
  static T* Add(L* AList, T* AItem) {
    AList->Add(AItem);
    return AItem;
  }
};

}  // namespace morvtest
