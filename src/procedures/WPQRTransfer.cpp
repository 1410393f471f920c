#include "procedures/WPQRTransfer.h"

#include <QAnyStringView>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/catalogue/MatrixRules.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"
#include "lang/calc/NumberRuns.h"
#include "procedures/WPQRData.h"

namespace morv {

namespace {

const QString kOutputFormat = QStringLiteral("%g");

QStringList Path(const char* APath) { return QString::fromLatin1(APath).split(u'/'); }

}  // namespace

TTransferData::TTransferData(QStringList ASrc, QStringList ADest, TTransferDataOption ADataOption,
                             TTransferMinMaxOption AMinMaxOption)
    : Src(std::move(ASrc)),
      Dst(std::move(ADest)),
      DataOption(ADataOption),
      MinMaxOption(AMinMaxOption),
      MinMax(kOutputFormat) {}

namespace {

// TTransferData::ResultLatin1 of a range collected apart from its rule.
bool ResultLatin1Of(TTransferMinMaxOption AOption, const TMorvMinMax& ARange, QChar ADecSep,
                    char (&ABuffer)[TTransferData::kResultCapacity], qsizetype& ASize) {
  ASize = 0;
  if (!ARange.Valid()) return true;
  switch (AOption) {
    case TTransferMinMaxOption::mmMinOnly:
      return TMorvCalcUtils::FormatFloatLatin1(ARange.FOutputFormat, ARange.Min, ADecSep, ABuffer,
                                               TTransferData::kResultCapacity, ASize);
    case TTransferMinMaxOption::mmMaxOnly:
      return TMorvCalcUtils::FormatFloatLatin1(ARange.FOutputFormat, ARange.Max, ADecSep, ABuffer,
                                               TTransferData::kResultCapacity, ASize);
    case TTransferMinMaxOption::mmMinMax:
      break;
  }
  return ARange.WriteLatin1(ADecSep, ABuffer, TTransferData::kResultCapacity, ASize);
}

// TTransferData::Result of a range collected apart from its rule.
QString ResultOf(TTransferMinMaxOption AOption, const TMorvMinMax& ARange) {
  char buffer[TTransferData::kResultCapacity];
  qsizetype size = 0;
  if (ResultLatin1Of(AOption, ARange, LocaleDecimalSeparator(), buffer, size))
    return QString::fromLatin1(buffer, size);
  // one end in the rule's own format, as the range is written
  switch (AOption) {
    case TTransferMinMaxOption::mmMinOnly:
      return TMorvCalcUtils::FormatFloat(ARange.FOutputFormat, ARange.Min);
    case TTransferMinMaxOption::mmMaxOnly:
      return TMorvCalcUtils::FormatFloat(ARange.FOutputFormat, ARange.Max);
    case TTransferMinMaxOption::mmMinMax:
      break;
  }
  return ARange.toString();
}

}  // namespace

bool TTransferData::ResultLatin1(QChar ADecSep, char (&ABuffer)[kResultCapacity], qsizetype& ASize) const {
  return ResultLatin1Of(MinMaxOption, MinMax, ADecSep, ABuffer, ASize);
}

QString TTransferData::Result() const { return ResultOf(MinMaxOption, MinMax); }

namespace {

// The rules as the aggregation applies them, with the names of their paths
// as the name table holds them: made once, copied per aggregation (each
// aggregation collects its own ranges).
struct TPreparedRule {
  TTransferData rule;
  const QString* source;  // the pass's value (a path of one name)
  // the names of the entry's value (a path of one or two names): the
  // node below the entry (none for one name) and the value's own
  const QString* targetOwner = nullptr;
  const QString* target = nullptr;
  // the rule's place in TPreparedRules::rules, and where targetOwner and
  // target stand in TPreparedRules::entryNames (-1: not there)
  std::size_t index = 0;
  int ownerName = -1, targetName = -1;
};

struct TPreparedRules {
  std::vector<TPreparedRule> rules;
  // the sources' names by rule, side by side for the walk of a pass
  std::vector<const QString*> sources;
  // whether every source is one name of the name table
  bool plainSources = true;
  // one bit per source name (NameBit): a child whose bit is not set is
  // no source, without comparing it with every rule's
  std::uint64_t sourceBits = 0;
  // the sources once each (two rules read "PreInterTemp"): a pass's text of
  // one is read once, for every rule that takes it; per source the rules
  // taking it (a bit per rule) from the first pass of a process and from
  // the later ones. Only where the bits hold every rule (byDistinct).
  std::vector<const QString*> distinct;
  std::vector<std::uint32_t> firstTakers, laterTakers;
  bool byDistinct = false;
  // the first names of the targets' paths, once each (TEntryChildren), and
  // their bits
  std::vector<const QString*> entryNames;
  std::uint64_t entryBits = 0;
};

// The most sources a pass is read for at once (TPreparedRules::byDistinct).
constexpr size_t kMaxDistinct = 16;

// A bit of 64 for a text of the name table, by its address.
std::uint64_t NameBit(const QString* AName) {
  return std::uint64_t(1) << ((reinterpret_cast<std::uintptr_t>(AName) * 0x9E3779B97F4A7C15ull) >> 58);
}

const TPreparedRules& PreparedRules() {
  static const TPreparedRules prepared = [] {
    TPreparedRules p;
    for (auto& rule : TQPass_to_QProcess::Rules()) {
      const QString* source = rule->Src.size() == 1 ? TNameTable::Intern(rule->Src.first()) : nullptr;
      if (!source) p.plainSources = false;
      TPreparedRule prepared{*rule, source};
      if (rule->Dst.size() == 1 || rule->Dst.size() == 2) {
        prepared.target = TNameTable::Intern(rule->Dst.back());
        if (rule->Dst.size() == 2) prepared.targetOwner = TNameTable::Intern(rule->Dst.first());
      }
      if (const QString* first = prepared.targetOwner ? prepared.targetOwner : prepared.target;
          first && std::find(p.entryNames.begin(), p.entryNames.end(), first) == p.entryNames.end()) {
        p.entryNames.push_back(first);
        p.entryBits |= NameBit(first);
      }
      p.rules.push_back(std::move(prepared));
      p.sources.push_back(source);
      if (source) p.sourceBits |= NameBit(source);
    }
    p.byDistinct = p.plainSources && p.rules.size() <= 32;
    for (size_t r = 0; p.byDistinct && r < p.rules.size(); ++r) {
      const auto at = std::find(p.distinct.begin(), p.distinct.end(), p.sources[r]);
      const size_t d = static_cast<size_t>(at - p.distinct.begin());
      if (at == p.distinct.end()) {
        p.distinct.push_back(p.sources[r]);
        p.firstTakers.push_back(0);
        p.laterTakers.push_back(0);
      }
      const TTransferData& rule = p.rules[r].rule;
      if (rule.Takes(true)) p.firstTakers[d] |= std::uint32_t(1) << r;
      if (rule.Takes(false)) p.laterTakers[d] |= std::uint32_t(1) << r;
    }
    if (p.distinct.size() > kMaxDistinct) p.byDistinct = false;
    const auto nameIndex = [&p](const QString* AName) {
      const auto at = std::find(p.entryNames.begin(), p.entryNames.end(), AName);
      return AName && at != p.entryNames.end() ? static_cast<int>(at - p.entryNames.begin()) : -1;
    };
    for (size_t r = 0; r < p.rules.size(); ++r) {
      TPreparedRule& rule = p.rules[r];
      rule.index = r;
      rule.ownerName = nameIndex(rule.targetOwner);
      rule.targetName = nameIndex(rule.target);
    }
    return p;
  }();
  return prepared;
}

// The source values of a pass by rule, looking at the values the pass made:
// a catalogue value not made yet is empty (none here). Answers false when
// a child's XML name is not its node name, so that the look-up by path
// (which compares XML names) decides.
bool MadeSources(const TBaseData* APass, const TPreparedRules& ARules, std::vector<const TValueData*>& AValues,
                 std::vector<char>& AFound) {
  const size_t count = ARules.sources.size();
  AValues.assign(count, nullptr);
  AFound.assign(count, 0);
  const QString* const* sources = ARules.sources.data();
  for (TBaseData* child : APass->MadeChildren()) {
    if (!child->XMLNameIsDataName()) return false;
    const QString* name = &child->GetDataName();
    if (!(ARules.sourceBits & NameBit(name))) continue;
    for (size_t r = 0; r < count; ++r) {
      if (sources[r] != name || AFound[r]) continue;
      AFound[r] = 1;
      TValueData* v = child->AsValue();
      if (v && !v->LinkedValueName().isEmpty()) {
        TValueData* linked = nullptr;
        if (v->GetLinkedValue(linked)) v = linked;
      }
      AValues[r] = v;
    }
  }
  return true;
}

// The stored text of ASlot of ANode, a slot still to be made, as
// StoredTextOfSlot answers it, seen where it lies: the bytes or text box of
// the word the node keeps, else the field's default, else empty. A memo's
// text is made (AHolder), since its line breaks are stored otherwise.
// ATextSlot: the slot's TLazyChildSlots::TextSlot.
QAnyStringView KeptTextView(const TBaseData* ANode, int ASlot, const TLazyChildSlots::TTextSlot* ATextSlot,
                            QString& AHolder) {
  const TLazyChildSlots::TTextSlot* textSlot = ATextSlot;
  const std::uintptr_t word = ANode->PendingText(ASlot);
  if (!word) return textSlot && textSlot->defaultText ? QAnyStringView(*textSlot->defaultText) : QAnyStringView();
  if (textSlot && static_cast<TValueTypeEnum>(textSlot->type) == TValueTypeEnum::vtMemo) {
    AHolder = TValueData::TextOfWord(word, TValueTypeEnum::vtMemo);
    return AHolder;
  }
  return TValueData::TextWordView(word);
}

// The first made child of ANode whose XML name is AName (a text of the
// name table), as GetData looks before it makes a catalogue value.
TBaseData* MadeChildOfXmlName(const TBaseData* ANode, const QString* AName) {
  for (TBaseData* child : ANode->MadeChildren())
    if (child->XMLNameIsDataName() ? &child->GetDataName() == AName : child->GetXMLName() == *AName) return child;
  return nullptr;
}

// The powers of ten a number of at most six significant digits is divided
// by (WritesAsG), as GetMinMaxValues divides a short run.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The made children of a process entry that the rules' paths start with
// (their targets' owners and the targets of one name), found by one walk
// of the entry's children instead of one walk per rule: what
// MadeChildOfXmlName answers for those names. The walk is done again once
// the entry's children changed (another count, or a value made or set by
// the rules); a name two children answer is looked up by the walk.
class TEntryChildren {
 public:
  explicit TEntryChildren(const TPreparedRules& ARules)
      : FNames(ARules.entryNames), FBits(ARules.entryBits), FFound(static_cast<qsizetype>(FNames.size())) {}
  // MadeChildOfXmlName(ANode, AName); AIndex: where AName stands in the
  // names (TPreparedRule::ownerName, targetName), -1 for none of them.
  TBaseData* Find(const TBaseData* ANode, const QString* AName, int AIndex) {
    if (AIndex < 0) return MadeChildOfXmlName(ANode, AName);
    if (ANode != FNode || ANode->MadeChildren().Count() != FCount) Walk(ANode);
    const TFound& found = FFound[AIndex];
    return found.twice ? MadeChildOfXmlName(ANode, AName) : found.child;
  }
  // The tree is about to change.
  void Forget() { FNode = nullptr; }

 private:
  struct TFound {
    TBaseData* child = nullptr;
    bool twice = false;
  };
  void Walk(const TBaseData* ANode) {
    FNode = ANode;
    FCount = ANode->MadeChildren().Count();
    std::fill(FFound.begin(), FFound.end(), TFound());
    for (TBaseData* child : ANode->MadeChildren()) {
      const bool plain = child->XMLNameIsDataName();
      if (plain && !(FBits & NameBit(&child->GetDataName()))) continue;
      const QString xmlName = plain ? QString() : child->GetXMLName();
      for (size_t n = 0; n < FNames.size(); ++n) {
        if (plain ? &child->GetDataName() != FNames[n] : xmlName != *FNames[n]) continue;
        TFound& found = FFound[static_cast<qsizetype>(n)];
        if (found.child)
          found.twice = true;
        else
          found.child = child;
      }
    }
  }
  const std::vector<const QString*>& FNames;
  const std::uint64_t FBits;
  QVarLengthArray<TFound, 16> FFound;
  const TBaseData* FNode = nullptr;
  int FCount = 0;
};

// GetMinMaxValues of a text where it lies; an empty text holds no number.
bool RangeOf(QAnyStringView AText, QChar ASep, double& ALow, double& AHigh) {
  return !AText.isEmpty() && TMorvCalcUtils::GetMinMaxValues(AText, ASep, ALow, AHigh);
}

// RangeOf the text of a kept word (not a memo's), read where it lies.
bool WordRange(std::uintptr_t AWord, QChar ASep, double& ALow, double& AHigh) {
  if (const QString* box = TValueData::TextWordBox(AWord)) {
    return !box->isEmpty() &&
           numberruns::MinMaxOfRuns(reinterpret_cast<const char16_t*>(box->constData()), box->size(), ASep, ALow, AHigh);
  }
  std::size_t size = 0;
  if (const char* bytes = TValueData::TextWordBytes(AWord, size))
    return size > 0 && numberruns::MinMaxOfRuns(bytes, static_cast<qsizetype>(size), ASep, ALow, AHigh);
  return false;  // a word of no text of its own reads as the empty text
}

// The ranges read from the pass texts so far, by the word a pass keeps its
// text in: a text box is shared by the values of one text, and a record
// repeats its flows, lengths and temperatures pass after pass. Valid while
// the tree does not change (a word let go may come back with another text).

class TWordRanges {
 public:
  // Whether the text of AWord (not a memo's) holds a number or range, as
  // GetMinMaxValues reads it, and its ends.
  bool Read(std::uintptr_t AWord, QChar ASep, double& ALow, double& AHigh) {
    return ReadIn(FEntries[(AWord * 0x9E3779B97F4A7C15ull) >> 58], AWord, ASep, ALow, AHigh);
  }
  // Read for the source ASource (below kMaxDistinct) of a pass: the last
  // word read for it is kept (the passes of a record that share a text
  // follow one another).
  bool ReadFor(std::size_t ASource, std::uintptr_t AWord, QChar ASep, double& ALow, double& AHigh) {
    return ReadIn(FLast[ASource], AWord, ASep, ALow, AHigh);
  }
  void Clear() { ++FGeneration; }

 private:
  struct TEntry {
    std::uintptr_t word = 0;
    std::uint32_t generation = 0;  // of the ranges' state it was read in
    bool ok = false;
    double low = 0, high = 0;
  };
  // The range of AWord through AEntry: read anew unless it holds AWord's.
  [[gnu::always_inline]] bool ReadIn(TEntry& AEntry, std::uintptr_t AWord, QChar ASep, double& ALow, double& AHigh) {
    if (AEntry.word != AWord || AEntry.generation != FGeneration) {
      AEntry.word = AWord;
      AEntry.generation = FGeneration;
      AEntry.ok = WordRange(AWord, ASep, AEntry.low, AEntry.high);
    }
    ALow = AEntry.low;
    AHigh = AEntry.high;
    return AEntry.ok;
  }
  std::array<TEntry, 64> FEntries{};
  std::array<TEntry, kMaxDistinct> FLast{};
  std::uint32_t FGeneration = 1;
};

// The slots of the rules' targets in their owners' slot templates, by
// rule: the owners of a rule's target in the entries share a template, so
// the template is asked once, not once per entry.
class TTargetSlots {
 public:
  struct TSlot {
    int slot = -1;  // -1: no such slot, or the owner has no template
    const TLazyChildSlots::TTextSlot* textSlot = nullptr;
  };
  explicit TTargetSlots(const TPreparedRules& ARules) : FKnown(static_cast<qsizetype>(ARules.rules.size())) {}
  // The slot of ARule's target (not null) in AOwner's slot template.
  const TSlot& Of(const TBaseData* AOwner, const TPreparedRule& ARule) {
    const TLazyChildSlots* lazy = AOwner->PendingSlots();
    TKnown& known = FKnown[static_cast<qsizetype>(ARule.index)];
    if (known.slotsOf != lazy) {
      known.slotsOf = lazy;
      known.at = TSlot();
      if (lazy) {
        known.at.slot = lazy->SlotOfName(ARule.target);
        if (known.at.slot >= 0) known.at.textSlot = lazy->TextSlot(known.at.slot);
      }
    }
    return known.at;
  }
  // A template let go may come back as another at the same address.
  void Forget() { std::fill(FKnown.begin(), FKnown.end(), TKnown()); }

 private:
  struct TKnown {
    const TLazyChildSlots* slotsOf = nullptr;
    TSlot at;
  };
  QVarLengthArray<TKnown, 16> FKnown;
};

// What the aggregation has found of the tree, forgotten before it changes
// the tree (makes a value or sets one).
struct TSeen {
  explicit TSeen(const TPreparedRules& ARules) : children(ARules), targets(ARules) {}
  void Forget() {
    children.Forget();
    ranges.Clear();
    targets.Forget();
  }
  TEntryChildren children;
  TWordRanges ranges;
  TTargetSlots targets;
};

// The slot of a source in the passes' slot template (the passes of a list
// share one), with what a source still to be made holds without a kept
// text (its default, read once) and whether its text is a memo's.
struct TSourceSlot {
  int slot = -1;
  const TLazyChildSlots::TTextSlot* textSlot = nullptr;
  bool memo = false;         // a memo's text, made to be read
  bool unkeptReads = false;  // whether the default holds a number or range
  double unkeptLow = 0, unkeptHigh = 0;
};

TSourceSlot SourceSlotOf(const TLazyChildSlots* ALazy, const QString* AName, QChar ASep) {
  TSourceSlot source;
  source.slot = ALazy->SlotOfName(AName);
  source.textSlot = source.slot >= 0 ? ALazy->TextSlot(source.slot) : nullptr;
  source.memo = source.textSlot && static_cast<TValueTypeEnum>(source.textSlot->type) == TValueTypeEnum::vtMemo;
  if (source.textSlot && source.textSlot->defaultText)
    source.unkeptReads = RangeOf(*source.textSlot->defaultText, ASep, source.unkeptLow, source.unkeptHigh);
  return source;
}

// The range of ASource of APass, a value still to be made: the text the
// pass keeps for it in AWord (a kept text is its slot's only while the slot
// is unmade), else its default; false when it holds no number.
// Inline: it is asked for every source of every pass of a load.
[[gnu::always_inline]] inline bool UnmadeSourceRange(const TBaseData* APass, const TSourceSlot& ASource,
                                                     std::uintptr_t AWord, QChar ASep, TWordRanges& AMemo,
                                                     QString& AHolder, double& ALow, double& AHigh) {
  if (!AWord) {
    ALow = ASource.unkeptLow;
    AHigh = ASource.unkeptHigh;
    return ASource.unkeptReads;
  }
  if (!ASource.memo) return AMemo.Read(AWord, ASep, ALow, AHigh);
  return RangeOf(KeptTextView(APass, ASource.slot, ASource.textSlot, AHolder), ASep, ALow, AHigh);
}

// The ranges of the rules from a pass that made none of its sources (the
// passes of a load): the text each source's slot keeps, read once per
// source for every rule that takes it, without a look-up by name per rule;
// the pass and the tree stay as they are. The slots are those of the
// passes' slot template (the passes of a list share one), found once.
class TUnmadeSources {
 public:
  TUnmadeSources(const TPreparedRules& ARules, QChar ASep) : FRules(ARules), FSep(ASep), F(Known()) {}
  // Widens ARanges (by rule) by APass's sources as the rules take them
  // (AFirst: the first pass of its process); false, with nothing read, for
  // a pass that made a source, has a child whose XML name is not its node
  // name, or whose template lacks a source.
  bool Add(const TBaseData* APass, bool AFirst, TMorvMinMax* ARanges, TWordRanges& AMemo, QString& AHolder) {
    if (!FRules.byDistinct) return false;
    const TLazyChildSlots* lazy = APass->PendingSlots();
    if (!lazy) return false;
    if (lazy != F.slotsOfAddress || F.slotsOf.expired() || F.sep != FSep)
      Prepare(APass->SharedPendingSlots());
    if (!F.usable) return false;
    // every source still to be made, its slot's bit set; a made child named
    // as a source (or named otherwise in the file) is what a look-up finds
    for (size_t w = 0; w < F.wordCount; ++w)
      if ((APass->UnmadeBits(F.words[w].index) & F.words[w].bits) != F.words[w].bits) return false;
    for (TBaseData* child : APass->MadeChildren()) {
      if (!child->XMLNameIsDataName()) return false;
      const QString* name = &child->GetDataName();
      if ((FRules.sourceBits & NameBit(name)) &&
          std::find(FRules.distinct.begin(), FRules.distinct.end(), name) != FRules.distinct.end())
        return false;
    }
    // every source's slot is unmade (its bit checked above): its kept word,
    // if any, is read directly
    const std::uint64_t* const texts = APass->PendingTextWords();
    const QChar sep = FSep;
    const bool later = !AFirst;
    const TTaking* const last = F.takings[later] + F.takingCount[later];
    for (const TTaking* taking = F.takings[later]; taking != last; ++taking) {
      const std::uintptr_t word = texts ? static_cast<std::uintptr_t>(texts[taking->slot]) : 0;
      double low, high;
      if (!word) {
        if (!taking->unkeptReads) continue;
        low = taking->unkeptLow;
        high = taking->unkeptHigh;
      } else if (!taking->memo) {
        if (!AMemo.ReadFor(taking->source, word, sep, low, high)) continue;
      } else if (!UnmadeSourceRange(APass, *taking, word, sep, AMemo, AHolder, low, high)) {
        continue;
      }
      for (std::uint32_t bits = taking->takers; bits; bits &= bits - 1) {
        TMorvMinMax& range = ARanges[std::countr_zero(bits)];
        range.Min = std::min(range.Min, low);
        range.Max = std::max(range.Max, high);
      }
    }
    return true;
  }

 private:
  void Prepare(const std::shared_ptr<const TLazyChildSlots>& ATemplate) {
    const TLazyChildSlots* const lazy = ATemplate.get();
    F.slotsOf = ATemplate;
    F.slotsOfAddress = lazy;
    F.sep = FSep;
    F.usable = true;
    F.wordCount = 0;
    F.takingCount[0] = F.takingCount[1] = 0;
    for (size_t d = 0; d < FRules.distinct.size(); ++d) {
      const TSourceSlot source = SourceSlotOf(lazy, FRules.distinct[d], FSep);
      if (source.slot < 0) {
        F.usable = false;
        return;
      }
      for (int later = 0; later < 2; ++later)
        if (const std::uint32_t takers = later ? FRules.laterTakers[d] : FRules.firstTakers[d])
          F.takings[later][F.takingCount[later]++] = {source, takers, d};
      const size_t index = static_cast<size_t>(source.slot) / 64;
      size_t w = 0;
      while (w < F.wordCount && F.words[w].index != index) ++w;
      if (w == F.wordCount) F.words[F.wordCount++] = {index, 0};
      F.words[w].bits |= std::uint64_t(1) << (source.slot % 64);
    }
  }
  // a source taken by a first pass or by a later one: the rules taking it
  // and its place among the rules' distinct sources
  struct TTaking : TSourceSlot {
    std::uint32_t takers = 0;
    size_t source = 0;
  };
  // the bits of the sources' slots, by word of 64 slots
  struct TWord {
    size_t index = 0;
    std::uint64_t bits = 0;
  };
  // what was found of the last slot template, kept from one aggregation to
  // the next (a record's edits aggregate again and again): valid while
  // that template lives, for the decimal separator it was read with
  struct TKnown {
    std::weak_ptr<const TLazyChildSlots> slotsOf;
    const TLazyChildSlots* slotsOfAddress = nullptr;
    QChar sep;
    bool usable = false;
    TWord words[kMaxDistinct];
    size_t wordCount = 0;
    // the sources taken by the first pass of a process ([0]) and by a later one
    TTaking takings[2][kMaxDistinct];
    size_t takingCount[2] = {0, 0};
  };
  static TKnown& Known() {
    static thread_local TKnown known;
    return known;
  }
  const TPreparedRules& FRules;
  const QChar FSep;
  TKnown& F;
};

// The child of ANode that GetData finds for AName: a made one, else the
// catalogue value of that name still to be made, made now. None where
// GetData would go on to other-data tokens: the caller asks the path.
TBaseData* ChildOfXmlName(const TBaseData* ANode, const QString* AName, int AIndex, TSeen& ASeen) {
  if (TBaseData* child = ASeen.children.Find(ANode, AName, AIndex)) return child;
  const int slot = ANode->UnmadeSlotOf(AName);
  if (slot < 0) return nullptr;
  ASeen.Forget();
  return const_cast<TBaseData*>(ANode)->MakePendingSlot(slot);
}

// The node owning ARule's target below AProcess; none where the path
// needs the general look-up (a name no child has, the path starting with
// the entry's own name).
const TBaseData* TargetOwner(const TBaseData* AProcess, const TPreparedRule& ARule, TSeen& ASeen) {
  if (!ARule.target) return nullptr;
  if (!ARule.targetOwner) return AProcess;
  if (&AProcess->GetDataName() == ARule.targetOwner) return nullptr;
  return ChildOfXmlName(AProcess, ARule.targetOwner, ARule.ownerName, ASeen);
}

// Whether AText's characters are Latin-1 bytes.
bool IsLatin1(QAnyStringView AText) {
  return AText.visit([](auto AView) { return std::is_same_v<decltype(AView), QLatin1StringView>; });
}

// Whether AText is how "%g" writes AValue (FormatFloatLatin1, ASep as the
// decimal separator), told from the text: a number of at most six
// significant digits written without exponent, leading or trailing zeros
// is what "%g" writes of the double nearest to it (rounding that double to
// six digits gives the number back), so the text is the value's when it
// reads as the value. False also where only writing the value tells.
template <typename TChar>
bool WritesAsG(const TChar* AText, qsizetype ASize, double AValue, char16_t ASep) {
  const qsizetype n = ASize;
  const auto code = [AText](qsizetype i) { return char16_t(std::make_unsigned_t<TChar>(AText[i])); };
  const auto digit = [&code](qsizetype i) { return unsigned(code(i)) - unsigned('0'); };
  std::uint64_t digits = 0;
  qsizetype i = 0;
  for (unsigned d; i < n && (d = digit(i)) <= 9; ++i) digits = digits * 10 + d;
  const qsizetype whole = i;
  if (whole == 0 || (whole > 1 && code(0) == u'0')) return false;
  qsizetype fraction = 0;
  if (i < n) {
    if (code(i) != ASep) return false;
    ++i;
    for (unsigned d; i < n && (d = digit(i)) <= 9; ++i) digits = digits * 10 + d;
    fraction = n - whole - 1;
    if (i != n || fraction == 0 || code(n - 1) == u'0') return false;
  }
  qsizetype significant = whole + fraction;
  if (code(0) == u'0' && fraction > 0) {
    // "0.0…": the digits from the first one not zero, at most four places in
    qsizetype zeros = 0;
    while (code(2 + zeros) == u'0') ++zeros;
    if (zeros > 3) return false;
    significant = fraction - zeros;
  }
  if (whole > 6 || significant > 6 || std::signbit(AValue)) return false;
  const double read = static_cast<double>(digits);
  return (fraction > 0 ? read / kPow10[fraction] : read) == AValue;
}

// The text of a rule's range (TTransferData::Result), made only when a
// target's stored text is not known to be it already.
class TResultText {
 public:
  // ARange: the range collected for ARule
  TResultText(const TTransferData& ARule, const TMorvMinMax& ARange, QChar ASep)
      : FRule(ARule), FRange(ARange), FSep(ASep) {}
  // Whether the text is empty (the range holds nothing).
  bool Empty() const { return !FRange.Valid(); }
  // Whether AStored is the text.
  bool Is(QAnyStringView AStored) {
    const bool reads = AStored.visit([this](auto AView) {
      if constexpr (std::is_same_v<decltype(AView), QLatin1StringView>)
        return Reads(AView.data(), AView.size());
      else if constexpr (std::is_same_v<decltype(AView), QStringView>)
        return Reads(AView.utf16(), AView.size());
      else
        return false;
    });
    return reads || QAnyStringView::equal(AStored, Text());
  }
  QAnyStringView Text() {
    if (!FMade) {
      FMade = true;
      if (ResultLatin1Of(FRule.MinMaxOption, FRange, FSep, FBuffer, FSize)) {
        FText = QLatin1StringView(FBuffer, FSize);
      } else {
        FHolder = ResultOf(FRule.MinMaxOption, FRange);
        FText = FHolder;
      }
    }
    return FText;
  }

 private:
  // Whether AStored is the text, told without writing it (false where
  // only writing it tells): as WriteLatin1 writes a range, its ends apart
  // by " - " unless they are the same number.
  template <typename TChar>
  bool Reads(const TChar* AStored, qsizetype ASize) const {
    const TMorvMinMax& range = FRange;
    if (Empty()) return ASize == 0;
    if (FSep.unicode() > 0xff || !std::isfinite(range.Min) || !std::isfinite(range.Max)) return false;
    const char16_t sep = FSep.unicode();
    switch (FRule.MinMaxOption) {
      case TTransferMinMaxOption::mmMinOnly:
        return WritesAsG(AStored, ASize, range.Min, sep);
      case TTransferMinMaxOption::mmMaxOnly:
        return WritesAsG(AStored, ASize, range.Max, sep);
      case TTransferMinMaxOption::mmMinMax:
        break;
    }
    if (range.Min == range.Max) return WritesAsG(AStored, ASize, range.Min, sep);
    // two numbers of six digits are never the same number to the range
    qsizetype between = 1;
    while (between + 2 < ASize && !(AStored[between] == ' ' && AStored[between + 1] == '-' && AStored[between + 2] == ' '))
      ++between;
    return between + 2 < ASize && WritesAsG(AStored, between, range.Min, sep) &&
           WritesAsG(AStored + between + 3, ASize - between - 3, range.Max, sep);
  }
  const TTransferData& FRule;
  const TMorvMinMax& FRange;
  const QChar FSep;
  bool FMade = false;
  char FBuffer[TTransferData::kResultCapacity];
  qsizetype FSize = 0;
  QString FHolder;
  QAnyStringView FText;
};

// AProcess->ValueD(ARule.rule.Dst)->SetValue(AText), with the names found
// by their pointers (the look-up of a path compares and hashes the names'
// texts at every step). A catalogue value still to be made whose stored
// text is AText stays unmade: made, it would hold AText, and setting a
// value to the text it holds changes nothing. The text is made only for a
// value that takes it.
void SetTarget(TBaseData* AProcess, const TPreparedRule& ARule, TResultText& AText, TSeen& ASeen) {
  TValueData* value = nullptr;
  if (const TBaseData* owner = TargetOwner(AProcess, ARule, ASeen)) {
    TBaseData* node = ASeen.children.Find(owner, ARule.target, ARule.targetName);
    if (!node) {
      const TTargetSlots::TSlot& target = ASeen.targets.Of(owner, ARule);
      const int slot = target.slot >= 0 && owner->isSlotUnmade(target.slot) ? target.slot : -1;
      if (slot >= 0)
        if (const TLazyChildSlots::TTextSlot* textSlot = target.textSlot) {
          QString holder;
          if (AText.Is(KeptTextView(owner, slot, textSlot, holder))) return;
        }
      ASeen.Forget();
      if (slot >= 0) node = const_cast<TBaseData*>(owner)->MakePendingSlot(slot);
    }
    value = node ? node->AsValue() : nullptr;
    // a linked value and a token go the path's way
    if (!node || (value && !value->LinkedValueName().isEmpty())) {
      ASeen.Forget();
      value = AProcess->ValueD(ARule.rule.Dst);
    }
  } else {
    ASeen.Forget();
    value = AProcess->ValueD(ARule.rule.Dst);
  }
  if (!value) return;
  // SetValue of the text an unlinked value holds does nothing
  if (value->LinkedValueName().isEmpty() && AText.Is(value->StoredText())) return;
  ASeen.Forget();
  value->SetValue(AText.Text().toString());
}

// Whether ARule's target below AProcess is a catalogue value still to be
// made and empty (emptying it changes nothing).
bool TargetNotMadeYet(const TBaseData* AProcess, const TPreparedRule& ARule, TSeen& ASeen) {
  if (!ARule.target) return false;
  // the owner as DataD finds a path of one name (the entry's own name is
  // no step of its own here)
  const TBaseData* owner = AProcess;
  if (ARule.targetOwner)
    if (owner = ChildOfXmlName(AProcess, ARule.targetOwner, ARule.ownerName, ASeen); !owner) {
      ASeen.Forget();
      owner = AProcess->DataD(*ARule.targetOwner);  // a token or cross reference
    }
  if (!owner) return false;
  const int slot = ASeen.targets.Of(owner, ARule).slot;
  return slot >= 0 && owner->isSlotPending(slot);
}

// Whether ALink (a pass's process link) is AId (an entry's identity) as
// QAnyStringView::equal answers it. Two texts kept as file bytes (an
// identity is a braced UUID) are compared byte for byte.
bool SameLink(QAnyStringView ALink, QAnyStringView AId) {
  if (ALink.size() != AId.size()) return false;
  if (IsLatin1(ALink) && IsLatin1(AId)) {
    const auto* link = static_cast<const char*>(ALink.data());
    const auto* id = static_cast<const char*>(AId.data());
    const size_t size = static_cast<size_t>(AId.size());
    // identities differ in their first bytes: those first, as one word
    if (size >= 8) {
      std::uint64_t a = 0, b = 0;
      std::memcpy(&a, link, 8);
      std::memcpy(&b, id, 8);
      if (a != b) return false;
    }
    return std::memcmp(link, id, size) == 0;
  }
  return QAnyStringView::equal(ALink, AId);
}

}  // namespace

TTransferDatas TQPass_to_QProcess::Rules() {
  TTransferDatas rules;
  auto add = [&](const char* ASrc, const char* ADst, TTransferDataOption AData = TTransferDataOption::doAllPath,
                 TTransferMinMaxOption AMinMax = TTransferMinMaxOption::mmMinMax) {
    rules.push_back(std::make_unique<TTransferData>(Path(ASrc), Path(ADst), AData, AMinMax));
  };
  add("SGasMenge", "SGas/Menge");
  add("FGasMenge", "FGas/Menge");
  add("PGasMenge", "PGas/Menge");
  add("TGasMenge", "TGas/Menge");
  add("Grund", "StromVer/Grund");
  add("Spannung", "Spannung");
  add("WeldSpeed", "WeldSpeed");
  add("DrahtSpeed", "DrahtSpeed");
  add("HeatInput", "HeatInputA/Calc");
  add("PreInterTemp", "VorTemp", TTransferDataOption::doFirstPathOnly, TTransferMinMaxOption::mmMinOnly);
  add("PreInterTemp", "ZwiTemp", TTransferDataOption::doAfterFirstPath, TTransferMinMaxOption::mmMaxOnly);
  return rules;
}

void TQPass_to_QProcess::TransferData(TBaseData* AWDR) {
  if (!AWDR) return;
  const TBaseData* head = AWDR->DatabyName(QStringLiteral("WDRDataA"));
  const TValueData* workshop = head ? head->ValueD(QStringLiteral("UseWorkShopRecord")) : nullptr;
  if (!workshop || !TBaseDataHelper::GetEnable(workshop) || !workshop->GetAsBoolean()) return;
  const auto* processes = dynamic_cast<const TBaseListBBase*>(AWDR->DatabyName(QStringLiteral("QProcessDataList")));
  const auto* passes = dynamic_cast<const TBaseListBBase*>(AWDR->DatabyName(QStringLiteral("QPassList")));
  if (!processes) return;

  const TPreparedRules& prepared = PreparedRules();
  const size_t ruleCount = prepared.rules.size();
  // the ranges collected, by rule: the rules stay as they are made once
  QVarLengthArray<TMorvMinMax, 16> ranges;
  for (size_t r = 0; r < ruleCount; ++r) ranges.emplace_back(kOutputFormat);
  const auto widen = [&ranges](size_t ARule, double ALow, double AHigh) {
    TMorvMinMax& range = ranges[static_cast<qsizetype>(ARule)];
    range.Min = std::min(range.Min, ALow);
    range.Max = std::max(range.Max, AHigh);
  };
  // A catalogue value not made yet is empty: as a source it holds no
  // number, as a target emptying it changes nothing, so neither makes it.
  // AName: the last name of the path as the name table holds it, if known
  const auto notMadeYet = [](const TBaseData* ANode, const QStringList& APath, const QString* AName = nullptr) {
    const TBaseData* owner = APath.size() == 1 ? ANode : ANode->DataD(APath.first(APath.size() - 1));
    const TLazyChildSlots* lazy = owner ? owner->PendingSlots() : nullptr;
    if (!lazy) return false;
    const QString* name = AName ? AName : TNameTable::Find(APath.back());
    return name && owner->isSlotPending(lazy->SlotOfName(name));
  };
  const QChar sep = LocaleDecimalSeparator();  // asked once for all the passes' texts
  // the sources' slots by rule, for the template slotsOf
  const TLazyChildSlots* slotsOf = nullptr;
  QVarLengthArray<TSourceSlot, 16> sourceSlots;
  std::vector<const TValueData*> sources;
  std::vector<char> found;
  TSeen seen(prepared);
  QString holder;  // a text made for a source
  TUnmadeSources unmadeSources(prepared, sep);

  // the sources of one pass into the ranges of the rules that take it:
  // the texts of the values it made, by their names; a value still to be
  // made answers the text the load kept for it (a plain value read from
  // the file is made only by a change), read where the node keeps it, so
  // the aggregation of a load makes none of them and no text of them. The
  // look-up by path where a name is no value made (or the pass's names are
  // not all its XML names).
  const auto addPass = [&](const TBaseData* APass, bool AFirst) {
    if (unmadeSources.Add(APass, AFirst, ranges.data(), seen.ranges, holder)) return;
    const bool byName = prepared.plainSources && MadeSources(APass, prepared, sources, found);
    if (!byName) {
      found.assign(ruleCount, 0);
      sources.assign(ruleCount, nullptr);
    }
    const TLazyChildSlots* lazy = APass->PendingSlots();
    if (byName && lazy && lazy != slotsOf) {
      slotsOf = lazy;
      sourceSlots.clear();
      for (const QString* name : prepared.sources) sourceSlots.push_back(SourceSlotOf(lazy, name, sep));
    }
    const bool kept = byName && lazy;
    for (size_t r = 0; r < ruleCount; ++r) {
      const TTransferData& rule = prepared.rules[r].rule;
      std::uintptr_t word = 0;
      bool unmade = false;
      if (kept && !found[r]) {
        word = APass->PendingText(sourceSlots[static_cast<qsizetype>(r)].slot);
        unmade = word || APass->isSlotUnmade(sourceSlots[static_cast<qsizetype>(r)].slot);
      }
      if (unmade) {
        if (!rule.Takes(AFirst)) continue;
        double low, high;
        if (UnmadeSourceRange(APass, sourceSlots[static_cast<qsizetype>(r)], word, sep, seen.ranges, holder, low,
                              high))
          widen(r, low, high);
        continue;
      }
      seen.Forget();  // the look-up by path may make the value
      if (!found[r]) {
        if (!byName && notMadeYet(APass, rule.Src, prepared.rules[r].source)) continue;
        sources[r] = APass->ValueD(rule.Src);
      }
      if (!sources[r] || !rule.Takes(AFirst)) continue;
      holder = sources[r]->GetValue();
      // an empty text holds no number
      double low = 0, high = 0;
      if (!holder.isEmpty() && TMorvCalcUtils::GetMinMaxValues(holder, sep, low, high)) widen(r, low, high);
    }
  };

  // the entries' identities, then each pass's link, read once and
  // compared at once: the stored identity, not the label it reads as,
  // seen where the entry or pass keeps it (not made for it; linking the
  // passes changes no node, so the views stay valid)
  const int processCount = processes->GetCount();
  QVarLengthArray<QAnyStringView, 8> ids(processCount);
  QVarLengthArray<QString, 8> idHolders(processCount);  // a text made for an identity
  QVarLengthArray<char, 8> hasId(processCount, 0);
  static const QString* const gidName = TNameTable::Intern(QStringLiteral("GID"));
  for (int p = 0; p < processCount; ++p) {
    const TBaseData* entry = processes->ItemData(p);
    const TLazyChildSlots* lazy = entry->PendingSlots();
    const int slot = lazy ? lazy->SlotOfName(gidName) : -1;
    QString& idHolder = idHolders[p];
    if (slot >= 0 && entry->isSlotUnmade(slot)) {
      ids[p] = KeptTextView(entry, slot, lazy->TextSlot(slot), idHolder);
    } else if (const TValueData* gid = entry->SharedValueD(gidName)) {
      idHolder = gid->GetValue();
      ids[p] = idHolder;
    } else {
      continue;
    }
    hasId[p] = 1;
  }
  // the passes of every entry in list order: (entry, pass)
  QVarLengthArray<std::pair<int, const TBaseData*>, 64> linked;
  const int passCount = passes ? passes->GetCount() : 0;
  // the link's slot in the passes' slot template (the passes of a list share one)
  const TLazyChildSlots* linkSlotsOf = nullptr;
  int linkSlot = -1;
  const TLazyChildSlots::TTextSlot* linkTextSlot = nullptr;
  bool linkMemo = false;
  // the list's items read at once (ItemData asks the list for them per index)
  const TChildList* passItems = passes ? &passes->ChildDatas() : nullptr;
  for (int i = 0; i < passCount; ++i) {
    const TBaseData* pass = passItems->Items(i);
    QString own;
    QAnyStringView link;
    const TLazyChildSlots* lazy = pass->PendingSlots();
    if (lazy != linkSlotsOf) {
      linkSlotsOf = lazy;
      linkSlot = lazy ? lazy->SlotOfName(TQPass::ProcessLinkName()) : -1;
      linkTextSlot = linkSlot >= 0 ? lazy->TextSlot(linkSlot) : nullptr;
      linkMemo = linkTextSlot && static_cast<TValueTypeEnum>(linkTextSlot->type) == TValueTypeEnum::vtMemo;
    }
    const std::uintptr_t word = linkSlot >= 0 && !linkMemo ? pass->PendingText(linkSlot) : 0;
    if (word) {
      link = TValueData::TextWordView(word);  // KeptTextView of a kept text
    } else if (linkSlot >= 0 && pass->isSlotUnmade(linkSlot)) {
      link = KeptTextView(pass, linkSlot, linkTextSlot, own);
    } else if (const TValueData* value = pass->ValueD(QStringLiteral("WeldProcess"))) {
      own = value->GetValue();
      link = own;
    } else {
      continue;
    }
    for (int p = 0; p < processCount; ++p)
      if (hasId[p] && SameLink(link, ids[p])) linked.emplace_back(p, pass);
  }

  for (int p = 0; p < processCount; ++p) {
    if (!hasId[p]) continue;
    TBaseData* process = processes->ItemData(p);
    bool first = true;
    for (const auto& [entry, pass] : linked) {
      if (entry != p) continue;
      addPass(pass, first);
      first = false;
    }
    if (first) continue;  // no pass refers to the entry: it keeps its values
    for (size_t r = 0; r < ruleCount; ++r) {
      TMorvMinMax& range = ranges[static_cast<qsizetype>(r)];
      // the text is compared where it is stored before one is made
      TResultText result(prepared.rules[r].rule, range, sep);
      if (!result.Empty() || !TargetNotMadeYet(process, prepared.rules[r], seen))
        SetTarget(process, prepared.rules[r], result, seen);
      range.ClearMinMax();
    }
  }
}

}  // namespace morv
