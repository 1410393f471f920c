#include "pqrui/DMPQR.h"

#include <cstring>
#include <memory>

#include "data/node/ValueData.h"
#include "controls/ImageList.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "pqr/PQRData.h"
#include "pqrui/PQRCommands.h"
#include "pqrui/page/PQRMain.h"
#include "pqrui/page/PQRTree.h"
#include "pqrui/PQRUiTexts_p.h"

namespace morv {

using pqrui::PqrText;

namespace {

// object name, pool name ("" for none), category, caption section, caption id, image
struct TPqrCommandSpec {
  const char* Name;
  const char* Pool;
  const char* Section;
  const char* Caption;
  const char* Image;
  const char* Fallback;
};

constexpr TPqrCommandSpec kPqrCommands[] = {
    {"acPQRNew", "acPQRAdd", "Actions", "acNew", "Doc_Add", "New"},
    {"acPQRDelete", "acPQRDelete", "Actions", "acDelete", "MenuIcon_doc_flat_delete", "Delete"},
    {"acPQREdit", "acPQREdit", "Actions", "acEdit", "Doc_Edit", "Edit"},
    {"acPrintPQRList", "acPrintPQRList", "Actions", "acPrint", "MenuIcon_print", "Print"},
    {"acPQRCopy", "acPQRCopy", "Actions", "acCopy", "MenuIcon_copy", "Copy"},
    {"acPQRSave", "acPQRSave", "Actions", "acSave", "Doc_Save", "Save"},
    {"acScopeNew", "acScopeNew", "New", "xlACNewScope", "Doc_Add", "New scope"},
    {"acScopeCopy", "acScopeCopy", "Actions", "acCopy", "Doc_Copy", "Copy"},
    {"acScopeDelete", "acScopeDelete", "Actions", "acDelete", "Doc_Delete", "Delete"},
};

}  // namespace

void registerPQRCommands() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(QStringLiteral("DMPQR"))) objects.Add(QStringLiteral("DMPQR"), EnvClass<TDMPQR>(), true);
}

TDMPQR::TDMPQR() {
  setObjectName(QStringLiteral("DMPQR"));
  MakeAction("acPQRNew", "PQR", [this] {
    if (TffPQRMain* page = Page()) page->Tree()->NewPQR();
  });
  MakeAction("acPQRDelete", "PQR", [this] {
    if (TffPQRMain* page = Page()) page->Tree()->DeletePQR();
  });
  MakeAction("acPQREdit", "PQR", [this] {
    if (TffPQRMain* page = Page()) page->Tree()->EditPQR();
  });
  MakeAction("acPrintPQRList", "PQR", [this] {
    if (TffPQRMain* page = Page()) page->Tree()->PrintPQRList();
  });
  MakeAction("acPQRCopy", "PQR", [this] {
    if (TffPQRMain* page = Page()) page->Tree()->CopyPQR();
  });
  MakeAction("acPQRSave", "PQR", [this] { PQRSave(); });
  MakeAction("acScopeNew", "Scope", [this] { ScopeNew(); });
  MakeAction("acScopeCopy", "Scope", [this] { ScopeCopy(); });
  MakeAction("acScopeDelete", "Scope", [this] { ScopeDelete(); });
  UpdateActions();
}

TDMPQR::~TDMPQR() = default;

TAction* TDMPQR::MakeAction(const char* AName, const char* ACategory, std::function<void()> AExecute) {
  auto* action = new TAction(QString::fromLatin1(AName), this);
  action->setObjectName(QString::fromLatin1(AName));
  action->setProperty("Category", QString::fromLatin1(ACategory));
  action->SetOnExecute([AExecute = std::move(AExecute)](TAction*) { AExecute(); });
  action->SetOnUpdate([this](TAction*) { UpdateActions(); });
  FActions.insert(QString::fromLatin1(AName), action);
  return action;
}

TAction* TDMPQR::Action(const QString& AName) const { return FActions.value(AName); }

TAllPQRData* TDMPQR::Register() { return pqrcmd::OpenRegister(); }

TffPQRMain* TDMPQR::Page() const {
  TqorEnvironment* env = GetEnvironment();
  return env ? dynamic_cast<TffPQRMain*>(env->Obj(QStringLiteral("ffPQRMain"))) : nullptr;
}

void TDMPQR::InitLang() {
  TDMBase::InitLang();
  for (const TPqrCommandSpec& c : kPqrCommands)
    FActions.value(QString::fromLatin1(c.Name))->setText(PqrText(c.Section, c.Caption, QString::fromLatin1(c.Fallback)));
}

void TDMPQR::InitImages(IImages* AImages) {
  TDMBase::InitImages(AImages);
  if (!AImages) return;
  // the big pictures: the buttons of the list and the window show them
  TmyImageList* big = AImages->WorkImageList(TImageListType::ltBig, true);
  for (const TPqrCommandSpec& c : kPqrCommands) {
    const int i = AImages->GetImageIndex(TImageListType::ltBig, QString::fromLatin1(c.Image));
    FActions.value(QString::fromLatin1(c.Name))->setIcon(big && big->ValidIndex(i) ? big->Icon(i) : QIcon());
  }
}

void TDMPQR::RegisterActions() {
  TDMBase::RegisterActions();
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  if (!pool) return;
  for (const TPqrCommandSpec& c : kPqrCommands) {
    const QString name = QString::fromLatin1(c.Pool);
    if (!pool->GetAction(name)) pool->Register(name, FActions.value(QString::fromLatin1(c.Name)));
  }
}

void TDMPQR::UpdateActions() {
  TAllPQRData* reg = Register();
  const bool writable = reg && !reg->GetReadOnly();
  TPQRData* pqr = reg ? reg->GetActPQR() : nullptr;
  TPQRScope* scope = pqr ? pqr->GetActScope() : nullptr;
  const int scopes = pqr && pqr->GetScopeList() ? pqr->GetScopeList()->GetCount() : 0;
  const auto set = [this](const char* AName, bool AEnabled) {
    if (TAction* a = FActions.value(QString::fromLatin1(AName))) a->setEnabled(AEnabled);
  };
  set("acPQRNew", writable);
  set("acPQRDelete", writable);
  set("acPQRCopy", writable);
  set("acPQRSave", writable);
  set("acPQREdit", true);
  set("acPrintPQRList", true);
  set("acScopeNew", writable && pqr);
  set("acScopeCopy", writable && scope && scope->ValueD(QStringLiteral("PorS")) &&
                         scope->ValueD(QStringLiteral("PorS"))->GetS() == u"G");
  set("acScopeDelete", writable && scope && scopes > 2);
}

void TDMPQR::ScopeNew() {
  pqrcmd::ScopeNew(Register());
  UpdateActions();
}

void TDMPQR::ScopeCopy() {
  pqrcmd::ScopeCopy(Register());
  UpdateActions();
}

void TDMPQR::ScopeDelete() {
  pqrcmd::ScopeDelete(Register());
  UpdateActions();
}

void TDMPQR::PQRSave() {
  pqrcmd::Save(Register(), GetEnvironment());
  UpdateActions();
}

}  // namespace morv
