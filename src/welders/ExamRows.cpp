// The exam rows of a qualification: the default rows of a new list and
// the look-up by type.
#include <optional>

#include "data/catalogue/Matrix.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "welders/WelderData.h"
#include "welders/WelderData_p.h"

namespace morv {

// ------------------------------------------------------------ TWeldQualiExamList

using welderdetail::EnsureValue;

namespace {
struct TExamRow {
  const char* type;
  const char* passed;
};
constexpr TExamRow kDefaultExams[] = {
    {"Sichtprüfung", "ja"},  {"RT / UT", "-"},       {"MT / PT", "-"},
    {"Kerb-/Zugprüfung", "-"}, {"Bruchprüfung", "-"}, {"Biegeprüfung", "-"},
    {"Makroskop. Untersuchg.*", "-"},
};
}  // namespace

void TWeldQualiExamList::AfterCreate() {
  TItemList::AfterCreate();
  // a list made for a load gets its rows from the file, the defaults only
  // when the file has none (ReadFromXMLNode)
  if (Count() == 0 && !TListServices::MakingForRead()) AddDefaultRows();
}

void TWeldQualiExamList::AddDefaultRows() {
  TMatrixItem* ma = MaItem();
  const QString itemName = ma ? ma->GetDataName() : QStringLiteral("Exam");
  for (const TExamRow& row : kDefaultExams) {
    TBaseData* node = TListServices::CreateNode(itemName, ma);
    if (!node) return;
    LinkItem(node, Count());
    EnsureValue(node, QStringLiteral("TypeC"), TValueTypeEnum::vtString)->SetSilent(QString::fromUtf8(row.type));
    EnsureValue(node, QStringLiteral("Passed"), TValueTypeEnum::vtString)->SetSilent(QString::fromUtf8(row.passed));
    EnsureValue(node, QStringLiteral("Demanded"), TValueTypeEnum::vtString)->SetSilent(QStringLiteral("-"));
  }
}

void TWeldQualiExamList::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  // the stored rows replace the defaults a new list got
  while (Count() > 0) delete ItemData(0);
  TItemList::ReadFromXMLNode(ParentNode, idx);
  if (Count() == 0) AddDefaultRows();
}

TWeldQualiExamType* TWeldQualiExamList::byType(const QString& AType) const {
  // ItemDataByValue("TypeC", AType) with the name found by its shared text:
  // every qualification a load reads asks for its old exam name
  static const QString* const typeC = TNameTable::Intern(QStringLiteral("TypeC"));
  const auto matches = [&](const TBaseData* AItem) {
    // the file's text of a row's type not made yet: compared without
    // making the value
    if (const std::optional<bool> kept = AItem->StoredTextIs(typeC, AType)) return *kept;
    const TValueData* v = AItem->SharedValueD(typeC);
    return v && v->GetS() == AType;
  };
  for (TBaseData* item : ChildDatas())
    if (matches(item)) return dynamic_cast<TWeldQualiExamType*>(item);
  return nullptr;
}

}  // namespace morv
