#include "WelderUITestSupport.h"


namespace welderuitest {

using namespace morv;

TRecord& Record() {
  static TRecord record;
  return record;
}

// The record keeps the qualification as it was handed in. With EditorSetsBeleg filled, FQuali then
// moves on to the changed copy, so GetQuali returns a different object from the one in
// EditorQuali.
int TEditorStandIn::ShowModal() {
  TRecord& r = Record();
  ++r.EditorShown;
  r.EditorWelder = FWelder;
  r.EditorQuali = FQuali;
  if (!r.EditorSetsBeleg.isEmpty() && FQuali) {
    // the editor works on a copy of its own, as the real one does
    FCopy = TWelderEdits::NewQualification(FQuali->GetWorldNorm(), FQuali->WelderType(), QStringLiteral("SI"));
    FQuali->AssignTo(FCopy.get(), TDataNoise::dnSilent);
    FCopy->ValueD(QStringLiteral("BelegNumber"))->SetValue(r.EditorSetsBeleg);
    FQuali = FCopy.get();
  }
  return r.EditorResult;
}

// Keeps the names as text, so the record does not depend on the list living on. A null list leaves
// no names.
void TListPrintStandIn::SetWelderList(TSelWelderList* AList) {
  Record().Welders.clear();
  for (int i = 0; AList && i < AList->Count(); ++i)
    Record().Welders << AList->Items(i)->ValueD(QStringLiteral("Name"))->GetS();
}

void WelderUITest::SetUp() {
  Record() = TRecord();
  registerDataFactoryClasses();
  registerItemListClasses();
  registerWelders();
  TWeldQuali::ResetAlarmDays();
  FEnv = std::make_unique<TWelderTestEnvironment>(FObjects);
  FPool = std::make_unique<TMorvDataPool>();
  ASSERT_NE(Reg(), nullptr);
  Reg()->FileInfo().SetFileState(TFileState::fsReadWrite);
  FEnv->Services.SetInterface(ServiceID<TMorvDataPool>(), FPool.get());
  FEnv->Services.SetInterface(ServiceID<IActionPool>(), &FActionPool);
  FEnv->Services.SetInterface(ServiceID<IMorvDialog2>(), &FDialogs);
  FObjects.Add(QStringLiteral("DMWelders"), EnvClass<TDMWelders>(), 9);
  FDM = FEnv->CreateObj<TDMWelders>(QStringLiteral("DMWelders"));
  ASSERT_NE(FDM, nullptr);
}

// The environment goes first, because its services hold plain pointers to the pool.
void WelderUITest::TearDown() {
  FEnv.reset();
  FPool.reset();
}

void WelderUITest::RegisterStandIns() {
  FObjects.Add(welderforms::kQualiNewDlg, EnvClass<TNewDlgStandIn>(), -1);
  FObjects.Add(welderforms::kQualiMain, EnvClass<TEditorStandIn>(), -1);
  FObjects.Add(welderforms::kPrintListConfig, EnvClass<TConfigStandIn>(), -1);
  FObjects.Add(welderforms::kWelderPrint, EnvClass<TListPrintStandIn>(), -1);
  FObjects.Add(welderforms::kPrintWelderDlg, EnvClass<TPrintDlgStandIn>(), -1);
  FObjects.Add(welderforms::kCertificateISO, EnvClass<TCertificateStandIn<0>>(), -1);
  FObjects.Add(welderforms::kCertificateAll, EnvClass<TCertificateStandIn<1>>(), -1);
}

TWelder* WelderUITest::AddWelder(const QString& AName) {
  TWelder* w = TWelderEdits::AddWelder(*Reg());
  if (w) Set(w, "Name", AName);
  return w;
}

// Returns null when the list's matrix item yields no TWeldQuali. An empty AType leaves the type as
// created.
TWeldQuali* WelderUITest::AddQuali(TWelder* AWelder, const QString& ANorm, const QString& AEA, const QString& AType) {
  TWeldQualiList* qualis = AWelder->GetQualis();
  TMatrixItem* ma = qualis->MaItem();
  auto* q = dynamic_cast<TWeldQuali*>(TListServices::CreateNode(ma->GetDataName(), ma));
  if (!q) return nullptr;
  qualis->Add(q);
  Set(q, "EA", AEA);
  Set(q, "ProofNorm", ANorm);
  if (!AType.isEmpty()) Set(q, "WelderType", AType);
  return q;
}

bool WelderUITest::Run(const char* APoolName) {
  auto* action = dynamic_cast<TAction*>(A(APoolName));
  return action && action->Execute();
}

// A missing field fails the test, but the ASSERT leaves only this function, so the caller runs on.
void WelderUITest::Set(TBaseData* AData, const char* AName, const QString& AText) {
  TValueData* v = AData->ValueD(QString::fromLatin1(AName));
  ASSERT_NE(v, nullptr) << AName;
  v->SetValue(AText);
}

QString WelderUITest::Text(const TBaseData* AData, const char* AName) {
  const TValueData* v = AData ? AData->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v ? v->GetS() : QStringLiteral("<none>");
}

}  // namespace welderuitest
