// The welder filter on a register of 5,000 welders with 6 qualifications
// each, made as the program makes it (every library registered, the built-in
// field catalogues loaded, the register and its items from the class
// factory), filtered by a text criterion on the welders ("Name" contains)
// and a date criterion on the qualifications ("ValidUntil" from).
//
// BM_WelderFilter alternates two criteria sets so that every run changes
// the marks of many rows; "rows" counts welders and qualifications.
// Target: under 50 ms per run in a Release build.

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "lang/filters/FilterB.h"
#include "shell/MorvEnvironment.h"
#include "support/StartUpOnce.h"
#include "welders/WelderData.h"

namespace {

using namespace morv;

constexpr int kWelders = 5000;
constexpr int kQualis = 6;

TBaseData* NewItem(TBaseData* AList) {
  TMatrixItem* ma = AList->MaItem();
  TBaseData* item = TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
  if (auto* list = dynamic_cast<TBaseListBBase*>(AList); list && item) list->Add(item);
  return item;
}

// Sets the value, making it when the catalogue has none.
void Put(TBaseData* ANode, const QString& AName, const QString& AText,
         TValueTypeEnum AType = TValueTypeEnum::vtString) {
  TValueData* v = ANode->ValueD(AName);
  if (!v) {
    v = new TValueData(ANode, AName);
    v->SetVType(AType);
    ANode->AddToValueList(v);
  }
  v->SetSilent(AText);
}

struct TFilterRegister {
  TFilterRegister() {
    morvbench::StartUpOnce();
    reg = DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
    auto* all = dynamic_cast<TAllQualiData*>(reg.get());
    TWelderList* welders = all ? all->GetWelders() : nullptr;
    if (!welders) return;
    static const char* const names[] = {"Berger", "Keller", "Schmidt", "Olsen", "Weber", "Hansen"};
    for (int w = 0; w < kWelders; ++w) {
      auto* welder = dynamic_cast<TWelder*>(NewItem(welders));
      if (!welder || !welder->GetQualis()) return;
      Put(welder, QStringLiteral("Name"), QString::fromLatin1(names[w % 6]) + QString::number(w));
      Put(welder, QStringLiteral("State"), QStringLiteral("1"));
      Put(welder, QStringLiteral("Filtered"), QStringLiteral("0"), TValueTypeEnum::vtBool);
      Put(welder, QStringLiteral("Visible"), QStringLiteral("1"), TValueTypeEnum::vtBool);
      for (int q = 0; q < kQualis; ++q) {
        TBaseData* quali = NewItem(welder->GetQualis());
        Put(quali, QStringLiteral("State"), QStringLiteral("1"));
        // dates in the user's format, as the register stores them
        Put(quali, QStringLiteral("ValidUntil"), DateToStr(QDate(2025 + w % 4, 1 + q * 2, 1 + (w + q) % 28)),
            TValueTypeEnum::vtDate);
        ++rows;
      }
      ++rows;
    }
    ok = true;
  }
  std::unique_ptr<TBaseData> reg;
  int rows = 0;
  bool ok = false;
};

void BM_WelderFilter(benchmark::State& state) {
  static TFilterRegister r;
  if (!r.ok) return state.SkipWithError("the register could not be made");
  TWelderQualiFilter filter;
  const TMorvFilterOptions contains{TMorvFilterOption::foContains};
  const TMorvFilterOptions from{TMorvFilterOption::foDateFrom};
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    filter.SetFilterValue(QStringLiteral("W"), QStringLiteral("Name"), contains,
                          flip ? QStringLiteral("er") : QStringLiteral("sen"));
    filter.SetFilterValue(QStringLiteral("Q"), QStringLiteral("ValidUntil"), from,
                          DateToStr(flip ? QDate(2026, 6, 1) : QDate(2027, 1, 1)));
    filter.Execute(r.reg.get());
  }
  state.counters["rows"] = r.rows;
}
BENCHMARK(BM_WelderFilter)->Unit(benchmark::kMillisecond);

}  // namespace
