/*
 * Fills in a welder's folder name and picks the welders that a list printout shows. The methods
 * keep no state and look values up by name, so each decides for itself what an absent value means.
 * The selection first checks that the list lies in a register, then filters through the narrower
 * hasVisibleQualis, and sorts last.
 */
#include "welders/WelderUtils.h"

#include <algorithm>
#include <optional>

#include "welders/WelderDirName.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "welders/WelderData.h"

namespace morv {

void TMorvWelderUtils::MakeFolderNameValue(TWelder* AWelder) {
  if (!AWelder || AWelder->DataReading()) return;
  const TValueData* use = AWelder->ValueD(QStringLiteral("FolderUse"));
  TValueData* folder = AWelder->ValueD(QStringLiteral("FolderName"));
  // A folder name that is already set is kept, so a later change of the welder's name doesn't move
  // the welder to another folder.
  if (!use || !folder || !use->GetAsBoolean() || !folder->GetS().isEmpty()) return;
  auto text = [AWelder](const char* AName) {
    const TValueData* v = AWelder->ValueD(QString::fromLatin1(AName));
    return v ? v->GetS() : QString();
  };
  const QString name = TMorvDocUtils::MakeShortWelderDirFromName(text("Name"), text("SurName"));
  if (!name.isEmpty()) folder->SetValue(name);
}

bool TMorvWelderUtils::hasVisibleQualis(const TWelder* AWelder) {
  const TWeldQualiList* qualis = AWelder ? AWelder->GetQualis() : nullptr;
  if (!qualis) return false;
  for (TBaseItem* item : *qualis) {
    // An item's own "Visible" value decides where it exists, even when it is off; IsVisible is
    // asked only of qualifications without that value.
    if (const TValueData* visible = item->ValueD(QStringLiteral("Visible"))) {
      if (visible->GetAsBoolean()) return true;
    } else if (auto* quali = dynamic_cast<TWeldQuali*>(item); quali && quali->IsVisible()) {
      return true;
    }
  }
  return false;
}

bool TMorvWelderUtils::hasVisibleQualis(const TWelder* AWelder, const QString& AWorldNorm,
                                        const QString& AWelderType) {
  const TWeldQualiList* qualis = AWelder ? AWelder->GetQualis() : nullptr;
  if (!qualis) return false;
  for (TBaseItem* item : *qualis) {
    auto* quali = dynamic_cast<TWeldQuali*>(item);
    // Here IsVisible alone decides on visibility, and norm and type must match exactly, case
    // included.
    if (quali && quali->IsVisible() && quali->GetWorldNorm() == AWorldNorm && quali->WelderType() == AWelderType)
      return true;
  }
  return false;
}

std::unique_ptr<TSelWelderList> TMorvWelderUtils::GetVisibleWelderList(const QStringList& ASort,
                                                                       TWelderList* AList,
                                                                       const QString& AWorldNorm,
                                                                       const QString& AWelderType,
                                                                       bool AOnlyFocused) {
  auto result = std::make_unique<TSelWelderList>();
  bool inRegister = false;
  // The walk starts at the list itself and climbs its parents; a null list skips it and ends in
  // the empty result below.
  for (const TBaseData* p = AList; p && !inRegister; p = p->ParentData())
    inRegister = dynamic_cast<const TAllQualiData*>(p) != nullptr;
  if (!AList || !inRegister) return result;

  // A short ASort is harmless: value() gives an empty text past the end, which means list order
  // for the name and ascending for the direction.
  const QString sortName = ASort.value(0);
  const bool descending = ASort.value(1) == u"vaSortDescending";

  // A welder without a "Visible" value counts as visible.
  auto visibleWelder = [](const TWelder* w) {
    const TValueData* v = w->ValueD(QStringLiteral("Visible"));
    return !v || v->GetAsBoolean();
  };
  if (AOnlyFocused) {
    // The focused welder's own "Visible" value isn't asked, only its qualifications.
    auto* welder = dynamic_cast<TWelder*>(AList->FocusedData());
    if (welder && hasVisibleQualis(welder, AWorldNorm, AWelderType)) result->Add(welder);
  } else {
    for (TBaseItem* item : *AList)
      if (auto* welder = dynamic_cast<TWelder*>(item);
          welder && visibleWelder(welder) && hasVisibleQualis(welder, AWorldNorm, AWelderType))
        result->Add(welder);
  }
  if (!sortName.isEmpty()) {
    auto key = [&sortName](const TWeak<TWelder>& w) -> std::optional<QString> {
      const TValueData* v = w ? w->ValueD(sortName) : nullptr;
      if (!v) return std::nullopt;
      return v->GetS();
    };
    std::stable_sort(result->Raw().begin(), result->Raw().end(),
                     [&](const TWeak<TWelder>& a, const TWeak<TWelder>& b) {
                       const auto ka = key(a), kb = key(b);
                       if (!ka || !kb) return false;
                       // Values compare as text, so "10" comes before "9" when ascending. Equal
                       // texts give false in both directions, and the stable sort then keeps their
                       // list order.
                       const int c = ka->compare(*kb, Qt::CaseInsensitive);
                       return descending ? c > 0 : c < 0;
                     });
  }
  return result;
}

}  // namespace morv
