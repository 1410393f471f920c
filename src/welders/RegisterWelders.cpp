#include "welders/RegisterWelders.h"

#include "data/Hooks.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/Hooks.h"
#include "welders/QualiCodeWords.h"
#include "welders/WelderData.h"
#include "welders/WelderRegisterKind.h"

namespace morv {

namespace {
template <class T>
void Register(TMorvDataFactory& AFactory, const QString& AName) {
  if (!AFactory.isRegistered(AName)) AFactory.Register<T>(AName);
}
}  // namespace

void registerWelderDataClasses() {
  TMorvDataFactory& f = DataFactory();
  Register<TWeldQualiExamType>(f, QStringLiteral("Exam"));
  Register<TWeldQualiExamList>(f, QStringLiteral("ExamList"));
  Register<TBaseItem>(f, QStringLiteral("ExamA"));
  Register<TItemList>(f, QStringLiteral("ExamAList"));
  Register<TBaseItem>(f, QStringLiteral("WeldQualiTestCenter"));
  Register<TWeldQualiTestCenterList>(f, QStringLiteral("WeldQualiTestCenterList"));
  Register<TWeldQualiScope>(f, QStringLiteral("WeldQualiScope"));
  Register<TWeldQualiScopeList>(f, QStringLiteral("WeldQualiScopeList"));
  Register<TWeldQualiProcess>(f, QStringLiteral("WeldQualiProcess"));
  Register<TWeldQualiProcessList>(f, QStringLiteral("WeldQualiProcessList"));
  Register<TWeldQuali>(f, QStringLiteral("Qualification"));
  Register<TWeldQualiList>(f, QStringLiteral("QualificationList"));
  Register<TWelder>(f, QStringLiteral("Welder"));
  Register<TWelderList>(f, QStringLiteral("WelderList"));
  Register<TAllQualiData>(f, QStringLiteral("AllQualiData"));
  Register<TProtocolItem>(f, QStringLiteral("ProtocolExtension"));
  Register<TProtocolExtensionList>(f, QStringLiteral("ProtocolExtensionList"));
}

void registerWelders() {
  registerWelderDataClasses();
  // The document service saves and closes the register by its kind.
  registerWelderDocumentKind();
  // The correction of loaded registers finds exam rows through the welder
  // classes.
  DataHooks().ExamByType = [](TBaseData* AExamList, const QString& AType) -> TBaseData* {
    auto* list = dynamic_cast<TWeldQualiExamList*>(AExamList);
    return list ? list->byType(AType) : nullptr;
  };
  // The designation of a qualification depends on its norm.
  LangHooks().QualiNormText = [](const TBaseData* AQuali) {
    const TValueData* norm = AQuali ? AQuali->ValueD(QStringLiteral("ProofNorm")) : nullptr;
    return TMorvQualiNormHelper::ToSixMonString(TMorvQualiNormUtils::GetNormFromParam(norm ? norm->GetS() : QString()));
  };
  // ASME and AWS qualifications read the register's ISO codes as their own words.
  LangHooks().QualiCodeWords = [](const QString& AWorldNorm, const QString& AName, const QString& AText,
                                  const QString& ALangID) {
    return TQualiCodeWords::Shown(AWorldNorm, AName, AText, ALangID);
  };
}

}  // namespace morv
