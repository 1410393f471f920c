#pragma once
// Operations on welders that the commands, the filter and the list
// printouts share: the welder's document folder name, whether a welder
// keeps visible qualifications, and the welders a list printout shows.

#include <QString>
#include <QStringList>
#include <memory>

namespace morv {

class TqorEnvironment;
class TWelder;
class TWelderList;
class TSelWelderList;

class TMorvWelderUtils {
 public:
  // When "FolderUse" is on and "FolderName" empty: "FolderName" becomes the
  // plain folder name made from "Name" and "SurName". Nothing while the
  // welder reads.
  static void MakeFolderNameValue(TWelder* AWelder);
  // True when one qualification of the welder is visible ("Visible");
  // false for no welder and for a welder without qualifications.
  static bool hasVisibleQualis(const TWelder* AWelder);
  // The same, counting only qualifications of the world norm AWorldNorm
  // whose "WelderType" is AWelderType.
  static bool hasVisibleQualis(const TWelder* AWelder, const QString& AWorldNorm, const QString& AWelderType);
  // The welders of a list printout: with AOnlyFocused the welder focused in
  // AList when it has such a visible qualification; else every visible
  // welder that has one, in list order. Sorted as the welder tree is:
  // ASort holds the tree's sort value name and its direction
  // ("vaSortDescending"; the welder screens ask their tree), by that
  // value's text, case ignored. Empty when AList lies in no register.
  static std::unique_ptr<TSelWelderList> GetVisibleWelderList(const QStringList& ASort, TWelderList* AList,
                                                              const QString& AWorldNorm, const QString& AWelderType,
                                                              bool AOnlyFocused);
};

}  // namespace morv
