// Size and build time of a stand-in document tree: 100,000 values of plain
// nodes in the shape of a welder register (welders with a head section and
// qualifications), not made from the field catalogue. The live heap of the
// real register per value is measured in RegisterFileBench.cpp.
//
// The heap is measured with a counting global operator new (this file only):
// "bytes_per_value" is what the build asked for, "usable_per_value" what the
// allocator handed out, both divided by the number of values; the compound
// nodes, lists and shared names of the tree are included.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QString>
#include <cstdlib>
#include <memory>
#include <new>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace {
struct AllocCounter {
  bool active = false;
  size_t count = 0;
  size_t bytes = 0;
  size_t usable = 0;
};
AllocCounter g_alloc;

void* CountedAlloc(size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  if (g_alloc.active) {
    ++g_alloc.count;
    g_alloc.bytes += n;
    g_alloc.usable += malloc_usable_size(p);
  }
  return p;
}
}  // namespace

void* operator new(size_t n) { return CountedAlloc(n); }
void* operator new[](size_t n) { return CountedAlloc(n); }
// the library's nothrow forms (std::stable_sort's buffer) are freed by the
// deletes below, so they come from the same place
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return CountedAlloc(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  try {
    return CountedAlloc(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace morv;

constexpr int kWelders = 2000;
constexpr int kHeadValues = 20;
constexpr int kQualis = 3;
constexpr int kQualiValues = 10;
constexpr int kValues = kWelders * (kHeadValues + kQualis * kQualiValues);

const QString kHeadNames[kHeadValues] = {"No",      "Name",   "FirstName", "Birthday",   "Stamp",
                                         "Company", "Street", "City",      "Zip",        "Country",
                                         "Phone",   "Mail",   "Active",    "Department", "Remark",
                                         "Since",   "Until",  "Operator",  "Visible",    "Filtered"};
const QString kQualiNames[kQualiValues] = {"ProofNorm", "Examinar", "SixMonth", "ValidUntil", "Process",
                                           "Thickness", "Diameter", "Position", "Material",   "Filler"};

// Texts as a register holds them: numbers, names, dates, flags, empties;
// each one built at run time like a text read from a file.
QString TextFor(int i) {
  switch (i % 6) {
    case 0:
      return QString::number(i);
    case 1:
      return QStringLiteral("Müller") + QString::number(i % 97);
    case 2:
      return QStringLiteral("%1.%2.2024")
          .arg(i % 28 + 1, 2, 10, QChar('0'))
          .arg(i % 12 + 1, 2, 10, QChar('0'));
    case 3:
      return QString::number(i % 2);
    case 4:
      return QString();
    default:
      return QString::number(i % 1000) + QStringLiteral(",5");
  }
}

std::unique_ptr<TBaseData> BuildRegister() {
  auto root = std::make_unique<TBaseData>(nullptr, QStringLiteral("AllQualiData"));
  root->ChangeState(TDataState::dsReading, {});
  auto* welders = new TBaseData(root.get(), QStringLiteral("WelderList"));
  int n = 0;
  for (int w = 0; w < kWelders; ++w) {
    auto* welder = new TBaseData(welders, QStringLiteral("Welder"));
    for (int h = 0; h < kHeadValues; ++h) {
      auto* v = new TValueData(welder, kHeadNames[h]);
      welder->AddToValueList(v);
      v->SetValue(TextFor(n++));
    }
    auto* qualis = new TBaseData(welder, QStringLiteral("QualificationList"));
    for (int q = 0; q < kQualis; ++q) {
      auto* quali = new TBaseData(qualis, QStringLiteral("WeldQuali"));
      for (int k = 0; k < kQualiValues; ++k) {
        auto* v = new TValueData(quali, kQualiNames[k]);
        quali->AddToValueList(v);
        v->SetValue(TextFor(n++));
      }
    }
  }
  root->ChangeState({}, TDataState::dsReading);
  return root;
}

void BM_StandInTreeBuild(benchmark::State& state) {
  // Warm the shared name table so that it is not counted.
  BuildRegister();
  size_t bytes = 0, usable = 0, count = 0;
  for (auto _ : state) {
    g_alloc = AllocCounter{true, 0, 0, 0};
    auto tree = BuildRegister();
    g_alloc.active = false;
    bytes = g_alloc.bytes;
    usable = g_alloc.usable;
    count = g_alloc.count;
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.counters["values"] = kValues;
  state.counters["sizeof_value"] = sizeof(TValueData);
  state.counters["sizeof_node"] = sizeof(TBaseData);
  state.counters["bytes_per_value"] = static_cast<double>(bytes) / kValues;
  state.counters["usable_per_value"] = static_cast<double>(usable) / kValues;
  state.counters["allocs_per_value"] = static_cast<double>(count) / kValues;
  state.counters["values_per_second"] =
      benchmark::Counter(static_cast<double>(kValues), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StandInTreeBuild)->Unit(benchmark::kMillisecond);

void BM_DataTreeLookup(benchmark::State& state) {
  auto tree = BuildRegister();
  TBaseData* welders = tree->DataD(QStringLiteral("WelderList"));
  int i = 0;
  for (auto _ : state) {
    TBaseData* welder = welders->ChildDatas().Items(i++ % kWelders);
    benchmark::DoNotOptimize(welder->ValueD(QStringLiteral("QualificationList/WeldQuali/Filler")));
    benchmark::DoNotOptimize(welder->ValueD(QStringLiteral("Remark")));
  }
}
BENCHMARK(BM_DataTreeLookup);

void BM_DataTreeSetValueWithObserver(benchmark::State& state) {
  auto tree = BuildRegister();
  auto observer = std::make_shared<TObserver>([](const QString&, TObject*) {});
  tree->ObserverAnmelden(observer);
  TValueData* v = tree->ValueD(QStringLiteral("WelderList/Welder/QualificationList/WeldQuali/Filler"));
  int i = 0;
  for (auto _ : state) v->SetValue(QString::number(i++));
}
BENCHMARK(BM_DataTreeSetValueWithObserver);

}  // namespace
