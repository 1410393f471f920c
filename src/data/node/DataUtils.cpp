/*
 * Finds nodes and values in the document tree by name or path, and answers whether they hold
 * something to print. A path goes through Walk, which moves one name at a time and for ordinary
 * names falls back to GetOtherData when there is no such child. The searches around a node scan a
 * subtree with FindInSubtree and then widen along the parent links. A failed lookup gives nullptr,
 * so results need a test before use. The rest formats hours and turns picture text into bytes and
 * back, in one pass over a buffer sized beforehand.
 */
#include "data/node/DataUtils.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace morv {

namespace {
// Gives none both for a node that is no IDataItem and for a default list that does not offer
// IDataItemList.
IDataItemList* DefaultListOf(const TBaseData* AData) {
  auto* item = dynamic_cast<const IDataItem*>(AData);
  if (!item) return nullptr;
  return dynamic_cast<IDataItemList*>(item->DefaultList());
}
}  // namespace

// The fixed forms "P", "[T]", "[R]" and "{1}" to "{4}" are tried first, so an entry of the node's
// own table under such a name is not reached. For other names the entry's Attribute decides how
// the target is found.
TBaseData* TMorvDataUtils::GetOtherData(const TBaseData* AData, const QString& AName) {
  if (!AData) return nullptr;
  if (AName == u"P") return AData->GetParentDataD();
  if (AName == u"[T]" || AName == u"[R]") {
    IDataItemList* list = DefaultListOf(AData);
    return list ? list->ItemByType(AName.mid(1, 1)) : nullptr;
  }
  if (AName.size() == 3 && AName[0] == u'{' && AName[2] == u'}' && AName[1] >= u'1' && AName[1] <= u'4') {
    IDataItemList* list = DefaultListOf(AData);
    // The digit counts from one and the list from zero: "{1}" asks for index 0, "{4}" for index 3.
    return list ? list->ItemAt(AName[1].unicode() - u'1') : nullptr;
  }
  const TOtherDataList* others = AData->FindOtherDataList();
  const TOtherData* entry = others ? others->Find(AName) : nullptr;
  if (!entry) return nullptr;
  if (entry->Attribute == u"P") return GetParent(AData, AName);
  if (entry->Attribute == u"ScopeT") {
    // the test scope of a qualification, as the welder library answers it
    const auto* quali = dynamic_cast<const INavQualification*>(AData);
    return quali ? quali->NavScopeByType(QStringLiteral("T")) : nullptr;
  }
  if (entry->Attribute == u"A") {
    // An address that leads back to its own entry would never end.
    static int depth = 0;
    if (depth >= 16) return nullptr;
    // The destructor lowers the depth on every way out, including the return for a part that is
    // not found; otherwise failed addresses would use up the 16 levels for good.
    struct DepthGuard {
      DepthGuard() { ++depth; }
      ~DepthGuard() { --depth; }
    } guard;
    const TBaseData* node = AData;
    // Each part is looked up from the node the previous part led to, so one missing part fails the
    // whole address.
    for (const QString& part : entry->Address.split(u'.')) {
      node = node->DataD(part);
      if (!node) return nullptr;
    }
    return const_cast<TBaseData*>(node);
  }
  return nullptr;
}

// Starts above AData, so the node itself is no match even when it bears the name; the nearest
// ancestor wins.
TBaseData* TMorvDataUtils::GetParent(const TBaseData* AData, const QString& ADataName) {
  if (!AData) return nullptr;
  for (TBaseData* p = AData->GetParentDataD(); p; p = p->GetParentDataD())
    if (p->GetXMLName() == ADataName) return p;
  return nullptr;
}

QString HourToStr(double AHours) {
  const bool negative = AHours < 0;
  // Rounding to whole seconds comes before the split so that carries work: 1.99999 hours is
  // 7199.964 seconds, rounds to 7200 and gives "2:00:00", not a seconds field of 60.
  const long long totalSeconds = std::llround(std::fabs(AHours) * 3600.0);
  const long long h = totalSeconds / 3600;
  const int m = static_cast<int>(totalSeconds / 60 % 60);
  const int s = static_cast<int>(totalSeconds % 60);
  // The sign depends on the rounded total: -0.0001 hours is 0.36 seconds, rounds to 0 and prints
  // as "0:00:00" without a minus.
  QString text = negative && totalSeconds > 0 ? QStringLiteral("-") : QString();
  text += QString::number(h) + u':' + QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')) + u':' +
          QStringLiteral("%1").arg(s, 2, 10, QChar(u'0'));
  return text;
}

// ------------------------------------------------------------ paths

namespace {

QStringList Segments(const QString& APath) { return APath.split(u'/', Qt::SkipEmptyParts); }

// Expands every run of segments equal to AKey by one segment AValue.
QString ExpandKey(const QString& APath, const QString& AKey, const QString& AValue) {
  const QStringList key = Segments(AKey);
  // An empty key would match at every position and advance by nothing, so the loop below would not
  // end.
  if (key.isEmpty()) return APath;
  // Empty parts are kept here, unlike in Segments, so a leading or doubled slash survives the
  // join.
  const QStringList segs = APath.split(u'/');
  QStringList out;
  for (qsizetype i = 0; i < segs.size();) {
    bool match = i + key.size() <= segs.size();
    for (qsizetype k = 0; match && k < key.size(); ++k) match = segs[i + k] == key[k];
    if (match) {
      // The key stays and the value follows it: "A/List/B" with key "List" and value "Idx2"
      // becomes "A/List/Idx2/B".
      out += key;
      out += AValue;
      i += key.size();
    } else {
      out += segs[i++];
    }
  }
  return out.join(u'/');
}

}  // namespace

QString TMorvDataUtils::MakePath(const QStringList& ANames) {
  QStringList parts;
  for (const QString& name : ANames) {
    // A name may itself be a path; its empty pieces add nothing.
    for (const QString& piece : Segments(name)) parts += piece;
  }
  return parts.join(u'/');
}

// Each part works on the path the previous one left, so the order of AParts matters: a later key
// sees the "Idx" segments already inserted. A key that occurs more than once is expanded at each
// non-overlapping place.
QString TMorvDataUtils::MakePathIdx(const QString& ADataNamePath, const TPathPartsI& AParts) {
  QString path = ADataNamePath;
  for (const auto& part : AParts)
    path = ExpandKey(path, part.first, QStringLiteral("Idx") + QString::number(part.second));
  return path;
}

bool TMorvDataUtils::EndsPath(const TBaseData* AData, const QStringList& Names) {
  if (!AData) return false;
  const QString path = AData->GetDataNamePath();
  const QString tail = MakePath(Names);
  if (!path.endsWith(tail, Qt::CaseInsensitive)) return false;
  // The tail must begin at a segment border: "A/MyList" does not end with "List", since a "y"
  // stands before it. The test for equal sizes comes first because there is then no character
  // before the tail to read.
  return tail.isEmpty() || path.size() == tail.size() || path[path.size() - tail.size() - 1] == u'/';
}

// ------------------------------------------------------------ walking

namespace {

// The item of AList chosen by a selector: "Idx<n>" or "Idx-<n>" the item
// at index n, "Typ-<type>" the first item of that type; none otherwise.
TBaseData* SelectItem(const TBaseData* AList, const QString& ASelector) {
  auto* list = dynamic_cast<const IDataItemList*>(AList);
  if (!list) return nullptr;
  if (ASelector.startsWith(u"Typ-")) return list->ItemByType(ASelector.mid(4));
  if (!ASelector.startsWith(u"Idx")) return nullptr;
  const QString number = ASelector.mid(ASelector.startsWith(u"Idx-") ? 4 : 3);
  bool ok = false;
  const int n = number.toInt(&ok);
  // Text that is no number and an index outside the list both give none, so ItemAt is asked only
  // for a position within ItemCount.
  if (!ok || n < 0 || n >= list->ItemCount()) return nullptr;
  return list->ItemAt(n);
}

// Walks ANames[AFirst..ALast) from AStart; AFirst is skipped when it names
// the start itself.
TBaseData* Walk(const TBaseData* AStart, const QStringList& ANames, qsizetype ALast) {
  if (!AStart) return nullptr;
  const TBaseData* cur = AStart;
  qsizetype i = 0;
  // A path may begin with the start's own name or directly below it. Just the first name is
  // treated so, and an ALast of 0 returns the start.
  if (ALast > 0 && AStart->GetXMLName() == ANames[0]) i = 1;
  for (; i < ALast; ++i) {
    const QString& name = ANames[i];
    const TBaseData* next = nullptr;
    if (auto* wps = dynamic_cast<const INavWPSDocument*>(cur)) {
      // A WPS document answers these three names only; another name leaves next empty and ends the
      // walk, without a try at children or other data.
      if (name == u"DataA" || name == u"DataB" || name == u"DataC") next = wps->NavWPSPart(name);
    } else if (auto* reg = dynamic_cast<const INavWelderRegister*>(cur); reg && name == u"Welder") {
      next = reg->NavActiveWelder();
    } else if (auto* quali = dynamic_cast<const INavQualification*>(cur);
               quali && (name == u"WeldQualiScopeTest" || name == u"WeldQualiScopeRange")) {
      next = quali->NavScopeByType(name == u"WeldQualiScopeTest" ? QStringLiteral("T") : QStringLiteral("R"));
    } else if (name == u"WeldQualiProcess" || name == u"WeldQualiScope") {
      // These names take two segments: "WeldQualiScope/Idx0" goes to the child
      // "WeldQualiScopeList" and picks its item 0. Without a selector there is no result.
      if (++i >= ALast) return nullptr;
      next = SelectItem(cur->DatabyName(name + QStringLiteral("List")), ANames[i]);
    } else {
      next = cur->DatabyName(name);
      // Tried second, so a child hides an other-data entry of the same name.
      if (!next) next = TMorvDataUtils::GetOtherData(cur, name);
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<TBaseData*>(cur);
}

}  // namespace

TBaseData* TMorvDataUtils::GetData(const TBaseData* AData, const QString& ANames) {
  return GetData(AData, ANames.split(u'/'));
}

TBaseData* TMorvDataUtils::GetData(const TBaseData* AData, const QStringList& ANames) {
  return Walk(AData, ANames, ANames.size());
}

TValueData* TMorvDataUtils::GetValue(const TBaseData* AData, const QString& ANames) {
  return GetValue(AData, ANames.split(u'/'));
}

TValueData* TMorvDataUtils::GetValue(const TBaseData* AData, const QStringList& ANames) {
  if (!AData || ANames.isEmpty()) return nullptr;
  // A single name equal to the start's means the start itself, not a value below it.
  if (ANames.size() == 1 && ANames[0] == AData->GetXMLName()) return nullptr;
  // The walk stops before the last name, which is then looked up as a plain child; the special
  // names of Walk do not work in that place.
  TBaseData* node = Walk(AData, ANames, ANames.size() - 1);
  TBaseData* last = node ? node->DatabyName(ANames.last()) : nullptr;
  return last ? last->AsValue() : nullptr;
}

// ------------------------------------------------------------ searching

namespace {

// The start first, then its children depth first in child order.
const TBaseData* FindInSubtree(const TBaseData* AStart, const QString& AXMLName, bool AValuesOnly) {
  if ((!AValuesOnly || AStart->isValue()) && AStart->GetXMLName() == AXMLName) return AStart;
  for (const TBaseData* child : AStart->ChildDatas())
    if (const TBaseData* found = FindInSubtree(child, AXMLName, AValuesOnly)) return found;
  return nullptr;
}

// A search from a value begins at the node that holds it, so its sibling values are covered.
const TBaseData* StartOf(const TBaseData* AData) {
  if (!AData) return nullptr;
  return AData->isValue() ? AData->ParentData() : AData;
}

}  // namespace

TBaseData* TMorvDataUtils::FindDataAround(const TBaseData* AData, const QString& ADataName, int AMaxDeep) {
  const TBaseData* start = StartOf(AData);
  for (int level = 1; start; ++level) {
    if (const TBaseData* found = FindInSubtree(start, ADataName, false)) return const_cast<TBaseData*>(found);
    // Tested after the search, so the start's subtree is scanned even for an AMaxDeep of 0 or 1; 2
    // adds the parent's subtree. Wider levels scan the narrower ones again.
    if (level >= AMaxDeep) break;
    start = start->ParentData();
  }
  return nullptr;
}

TValueData* TMorvDataUtils::FindValueAround(const TBaseData* AData, const QString& AValueName) {
  const TBaseData* start = StartOf(AData);
  if (!start) return nullptr;
  // A dotted name is a path from the start and its result is final: when it fails, the wider
  // search below is not tried.
  if (AValueName.contains(u'.')) return GetValue(start, AValueName.split(u'.'));
  if (TValueData* own = start->ValueD(AValueName)) return own;
  const TBaseData* area = start->ParentData();
  // The neighbourhood is normally the parent's subtree; below "DataC" it is one level wider, which
  // takes in the siblings of "DataC" too.
  if (area && area->GetXMLName() == u"DataC") area = area->ParentData();
  if (!area) return nullptr;
  if (const TBaseData* found = FindInSubtree(area, AValueName, true)) return const_cast<TBaseData*>(found)->AsValue();
  // a value of the document above the neighbourhood (a qualification's
  // "WelderType" for the scope of one of its processes): the nearest
  // ancestor's own value of that name
  for (const TBaseData* up = area->ParentData(); up; up = up->ParentData())
    if (TValueData* own = up->ValueD(AValueName)) return own;
  return nullptr;
}

// A node contains itself; a SubData of none is contained nowhere.
bool TMorvDataUtils::ContainsData(const TBaseData* AData, const TBaseData* SubData) {
  if (!AData) return false;
  // Upward from SubData: an item's parent link skips its list, so the list
  // is looked at through the item's list link.
  for (const TBaseData* n = SubData; n; n = n->ParentData())
    if (n == AData || n->ParentList() == AData) return true;
  return false;
}

// ------------------------------------------------------------ print data

bool TMorvDataUtils::hasPrintData(const TBaseData* AData) {
  if (!AData) return false;
  if (AData->isValue()) return AData->hasPrintData();
  // Must stay ahead of the general item test, which accepts any value with text; here just the
  // type and the diameter count.
  if (AData->GetXMLName() == u"Tungsten") {
    const TValueData* typ = AData->ValueD(QStringLiteral("Typ"));
    const TValueData* diameter = TungstenDiameter(AData);
    return (typ && typ->hasPrintData()) || (diameter && diameter->hasData());
  }
  if (dynamic_cast<const TBaseItem*>(AData)) {
    for (const TBaseData* v : AData->ValueList())
      if (const TValueData* value = v->AsValue(); value && !value->GetS().isEmpty()) return true;
    return false;
  }
  if (AData->isItemListNode()) return AData->ChildCount() > 0;
  return false;
}

const TValueData* TMorvDataUtils::TungstenDiameter(const TBaseData* ATungsten) {
  if (!ATungsten) return nullptr;
  const TValueData* diameter = ATungsten->ValueD(QStringLiteral("DMesser"));
  // The second name serves only when the first value does not exist; an existing but empty
  // "DMesser" is still the one returned.
  return diameter ? diameter : ATungsten->ValueD(QStringLiteral("Diameter"));
}

bool TMorvDataUtils::hasPrintData(const TBaseData* AData, const QStringList& ACheckValues) {
  if (!AData) return false;
  for (const QString& name : ACheckValues)
    if (const TValueData* v = AData->ValueD(name); v && v->hasPrintData()) return true;
  return false;
}

bool TMorvDataUtils::hasPrintData2(const TBaseData* AData) {
  if (!AData) return false;
  // A disabled state hides the node and all below it, but only once it has been worked out; before
  // that the node is judged by its data.
  if (AData->GUIStates().isCalced() && !AData->GUIStates().GetEnable()) return false;
  if (const TValueData* v = AData->AsValue()) return v->hasData();
  for (const TBaseData* child : AData->ChildDatas()) {
    // Skips the whole subtree of such a child. The node the call starts from is not tested for
    // this option.
    if (child->MaItem() && child->MaItem()->InS(QStringLiteral("Option"), u'E')) continue;
    if (hasPrintData2(child)) return true;
  }
  return false;
}

// Judges the node's own data name and does not look at its ancestors; other names give ddNone.
TMorvDataDomain TMorvDataUtils::GetDataDomain(const TBaseData* AData) {
  if (!AData) return TMorvDataDomain::ddNone;
  const QString& name = AData->GetDataName();
  if (name == u"WPSData") return TMorvDataDomain::ddWPS;
  if (name == u"WPQRData") return TMorvDataDomain::ddWPQR;
  if (name == u"AllQualiData") return TMorvDataDomain::ddWelder;
  return TMorvDataDomain::ddNone;
}

// ------------------------------------------------------------ pictures

namespace {
// Digit values for the characters below 128: 0-15 for a hexadecimal digit,
// kSkip for white space between digits, kBad for anything else.
constexpr signed char kSkip = 16;
// Negative, so that a single sign test tells it from digits and kSkip.
constexpr signed char kBad = -1;
constexpr std::array<signed char, 128> kHexTable = [] {
  std::array<signed char, 128> t{};
  // Zero is a valid digit, so entries left at their initial value would pass as "0".
  for (auto& v : t) v = kBad;
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<signed char>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<signed char>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<signed char>(c - 'a' + 10);
  for (int c : {' ', '\t', '\n', '\v', '\f', '\r'}) t[c] = kSkip;
  return t;
}();

// Pictures are tens of megabytes of text. The C library hands out blocks of
// 32 MB and more as fresh mappings, and filling one page by page costs a
// fault every 4 KB; asking for huge pages first makes that one every 2 MB.
// Smaller blocks come from the heap, already faulted in, and are left alone.
void AdviseHugePages(void* AData, std::size_t ASize) {
#ifdef __linux__
  constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
  constexpr std::size_t kFreshMapping = std::size_t(32) << 20;
  if (ASize < kFreshMapping) return;
  // The start is rounded up and the end down to 2 MB borders, so the advice stays inside the
  // block: 40 MB beginning at 3 MB gives the range from 4 MB to 42 MB.
  const auto start = (reinterpret_cast<std::uintptr_t>(AData) + kHuge - 1) & ~(kHuge - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(AData) + ASize) & ~(kHuge - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  (void)AData;
  (void)ASize;
#endif
}
}  // namespace

// One pass straight into the result: pictures are megabytes of text.
QByteArray PicTextToBytes(const QString& AText) {
  // Two digits make a byte, so half the length is always enough; white space only makes the result
  // shorter, and truncate cuts off the unwritten rest.
  QByteArray bytes(AText.size() / 2, Qt::Uninitialized);
  // Has to come before the first write, since pages already touched have had their faults.
  AdviseHugePages(bytes.data(), std::size_t(bytes.size()));
  char* out = bytes.data();
  int high = -1;
  for (const QChar c : AText) {
    const char16_t u = c.unicode();
    const signed char v = u < 128 ? kHexTable[u] : (c.isSpace() ? kSkip : kBad);
    // Leaves high alone, so white space may even split a pair: "4 F" still gives the byte 0x4F.
    if (v == kSkip) continue;
    if (v < 0) return {};
    if (high < 0) {
      high = v;
    } else {
      *out++ = static_cast<char>((high << 4) | v);
      high = -1;
    }
  }
  // A digit without a partner rejects the whole text. The empty result is the same as for an empty
  // text, so a caller cannot tell them apart.
  if (high >= 0) return {};
  bytes.truncate(out - bytes.constData());
  return bytes;
}

QString BytesToPicText(const QByteArray& ABytes) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  QString text(ABytes.size() * 2, Qt::Uninitialized);
  AdviseHugePages(text.data(), std::size_t(text.size()) * sizeof(char16_t));
  QChar* out = text.data();
  for (const char b : ABytes) {
    // Where char is signed, a byte such as 0xF0 would shift to a negative index into kDigits
    // without this cast.
    const auto byte = static_cast<unsigned char>(b);
    *out++ = QChar(kDigits[byte >> 4]);
    *out++ = QChar(kDigits[byte & 0x0F]);
  }
  return text;
}

// A picture without a data value still loads, with an empty text, and a missing stretch or centre
// value counts as off.
void PicToMorvImage2(IMorvImage* Image, const TPicData* APicData) {
  if (!Image || !APicData) return;
  Image->LoadfromString(APicData->Data() ? APicData->Data()->GetS() : QString(), QString());
  Image->SetStretch(APicData->Strech() && APicData->Strech()->GetAsBoolean());
  Image->SetCenter(APicData->Center() && APicData->Center()->GetAsBoolean());
}

}  // namespace morv
