// The register's alarm value on the program's path: 5,000 welders with four
// qualifications each (every date parsed and every level graded afresh on
// each run), a quarter of the qualifications with an extension protocol of
// two entries.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

// Reuses the value AName if AParent already has one, otherwise creates it and attaches it. Calling
// it twice with the same name therefore changes the text and adds no second value.
void Put(TBaseData* AParent, const char* AName, const QString& AText) {
  const QString name = QString::fromLatin1(AName);
  TValueData* v = AParent->ValueNoL(name);
  if (!v) {
    v = new TValueData(AParent, name);
    AParent->AddToValueList(v);
  }
  v->SetSilent(AText);
}

template <class T>
T* Make(const char* AName) {
  // The cast on the null picks the overload that takes a matrix item; RangeCalcBench passes a
  // QString in the same place. The node must really be a T: the cast below gives null for another
  // type, and MakeRegister uses the result unchecked.
  std::unique_ptr<TBaseData> node =
      DataFactory().CreateDataMI(QString::fromLatin1(AName), static_cast<TMatrixItem*>(nullptr), false);
  return dynamic_cast<T*>(node.release());
}

std::unique_ptr<TAllQualiData> MakeRegister(int AWelders) {
  // The three registrations come before the first Make, which creates its nodes by name through
  // the factory.
  registerDataFactoryClasses();
  registerItemListClasses();
  registerWelders();
  auto reg = std::make_unique<TAllQualiData>();
  auto* welders = new TWelderList(reg.get(), QStringLiteral("WelderList"));
  const char* norms[] = {"ISO 9606-1", "ISO 9606-2", "ISO 14732", "ASME Sect. IX"};
  // Runs parallel to norms: q picks both the norm and its EA, so "A" belongs to the ASME entry. A
  // new norm needs an entry here and a higher bound in the loop over q.
  const char* eas[] = {"E", "E", "E", "A"};
  const QDate exam(2024, 1, 1);
  for (int w = 0; w < AWelders; ++w) {
    auto* welder = Make<TWelder>("Welder");
    welders->Add(welder);
    Put(welder, "State", QStringLiteral("1"));
    auto* qualis = new TWeldQualiList(welder, QStringLiteral("QualificationList"));
    for (int q = 0; q < 4; ++q) {
      auto* quali = Make<TWeldQuali>("Qualification");
      qualis->Add(quali);
      Put(quali, "State", QStringLiteral("1"));
      Put(quali, "EA", QString::fromLatin1(eas[q]));
      Put(quali, "ProofNorm", QString::fromLatin1(norms[q]));
      Put(quali, "ValidRange", TMorvQualiNormUtils::DefaultValidRange(
                                   TMorvQualiNormUtils::GetNormFromParam(QString::fromLatin1(norms[q]))));
      // Spreads the exam dates over 900 days. Welder 1 with q = 2 gives 6, so 2024-01-07; welder
      // 225 with q = 0 gives 900 % 900 = 0 and starts again at 2024-01-01.
      Put(quali, "ExamDate", DateToStr(exam.addDays((w * 4 + q) % 900)));
      // w * 4 drops out of the remainder, so this holds just for q = 0: each welder's ISO 9606-1
      // qualification gets the protocol.
      if ((w * 4 + q) % 4 == 0) {
        auto* protocol = new TProtocolExtensionList(quali, QStringLiteral("ProtocolExtensionList"));
        for (const char* type : {"ExtSixMonth", "ExtValidity"}) {
          auto* entry = Make<TProtocolItem>("ProtocolExtension");
          protocol->Add(entry);
          Put(entry, "Type", QString::fromLatin1(type));
          // Both entries of a protocol start on the same day, 200 to 499 days after the base date;
          // for welder 0 that is 2024-07-19.
          Put(entry, "StartDateOfExt", DateToStr(exam.addDays(200 + w % 300)));
        }
      }
    }
  }
  return reg;
}

}  // namespace

static void BM_RegisterAlarmValue(benchmark::State& state) {
  const std::unique_ptr<TAllQualiData> reg = MakeRegister(static_cast<int>(state.range(0)));
  QString value;
  for (auto _ : state) {
    // The register is built before the loop, so the time covers only this call.
    value = reg->GetAlarmValue();
    benchmark::DoNotOptimize(value);
  }
  state.counters["qualifications"] = static_cast<double>(state.range(0) * 4);
}
BENCHMARK(BM_RegisterAlarmValue)->Arg(5000)->Unit(benchmark::kMillisecond);
