#include "welderui/DMWelders.h"

#include <QObject>
#include <QPointer>
#include <cstring>
#include <exception>
#include <functional>
#include <tuple>
#include <utility>

#include "controls/ActionLink.h"
#include "controls/ImageList.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "data/node/SelDatas.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "framework/StringUtils.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialog2.h"
#include "lang/dialogs/MorvDialogs.h"
#include "data/io/SafeSave.h"
#include "print/config/PrintSettingsIO.h"
#include "views/CtrlAction.h"
#include "views/ViewStates.h"
#include "views/documents/DocumentService.h"
#include "views/editors/PendingEdit.h"
#include "welderui/AlarmImages.h"
#include "welderui/WelderForms.h"
#include "welderui/lists/ListPrintParts.h"
#include "welderui/print/CertificateCommon.h"
#include "welders/QualiNorm.h"
#include "welders/WelderData.h"
#include "welders/WelderUtils.h"

namespace morv {

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

struct TMessages {
  QString Msg4 = QStringLiteral("Möchten Sie diesen Schweißer löschen?");
  QString Msg5 = QStringLiteral("Achtung !!! Die Schweißerqualifikationen werden ebenfalls gelöscht.");
  QString DeleteItem = QStringLiteral("Löschen?");
};

TMessages& Messages() {
  static TMessages messages;
  return messages;
}

// pool name -> object name of the command, in filing order
const std::pair<const char*, const char*> kPool[] = {
    {"acWelderAdd", "acWelderAdd"},
    {"acQualiAdd", "acQualiAdd"},
    {"acQualiEdit", "acQualiEdit"},
    {"acWQDelete", "acWQDelete"},
    {"acWQSave", "acWQSave"},
    {"acWQCopy", "acWQCopy"},
    {"acWQPaste", "acWQPaste"},
    {"acWQPrint", "acPrint"},
    {"acPrintZeugnis", "acPrintZeugnis"},
    {"acPrintWelderList", "acPrintWelderList"},
    {"acPrintOperatorList", "acPrintOperatorList"},
    {"acPrintOtherList", "acPrintOtherList"},
    {"acPrintOneWelder", "acPrintOneWelder"},
    {"acPrintOneOperator", "acPrintOneOperator"},
    {"acDateOfWeldingNone", "acDateOfWeldingNone"},
    {"acDateOfWeldingToday", "acDateOfWeldingToday"},
    {"acDateOfWeldingDelete", "acDateOfWeldingDelete"},
    {"acDateOfExtensionApply", "acDateOfExtensionApply"},
    {"acDateOfExtensionToday", "acDateOfExtensionToday"},
    {"acDateOfExtensionDelete", "acDateOfExtensionDelete"},
    {"acDateOfProofApply", "acDateOfProofApply"},
    {"acDateOfProofToday", "acDateOfProofToday"},
    {"acDateOfProofDelete", "acDateOfProofDelete"},
    {"acDateOtherCertToday", "acDateOtherCertToday"},
    {"acDateOtherCertDelete", "acDateOtherCertDelete"},
    {"acExtend6MonthPlan1", "acExtend6MonthPlan1"},
    {"acExtend6MonthPlan2", "acExtend6MonthPlan2"},
    {"acExtendCertPlan1", "acExtendCertPlan1"},
    {"acExtendCertPlan2", "acExtendCertPlan2"},
};

struct TDateSpec {
  const char* Name;
  TWelderDateCommand Command;
  const char* Image;  // logical name
  const char* Hint;   // section "New"
};

const TDateSpec kDates[] = {
    {"acDateOfWeldingNone", TWelderDateCommand::WeldingNone, "", ""},
    {"acDateOfWeldingToday", TWelderDateCommand::WeldingToday, "calendar_check", "xlDateToday"},
    {"acDateOfWeldingDelete", TWelderDateCommand::WeldingDelete, "calendar_delete", "xlDateDelete"},
    {"acDateOfExtensionApply", TWelderDateCommand::ExtensionApply, "calendar_execute", "xlDateExtApply"},
    {"acDateOfExtensionToday", TWelderDateCommand::ExtensionToday, "calendar_check", "xlDateToday"},
    {"acDateOfExtensionDelete", TWelderDateCommand::ExtensionDelete, "calendar_delete", "xlDateDelete"},
    {"acDateOfProofApply", TWelderDateCommand::ProofApply, "calendar_execute", "xlDateExtApply"},
    {"acDateOfProofToday", TWelderDateCommand::ProofToday, "calendar_check", "xlDateToday"},
    {"acDateOfProofDelete", TWelderDateCommand::ProofDelete, "calendar_delete", "xlDateDelete"},
    {"acDateOtherCertToday", TWelderDateCommand::OtherCertToday, "calendar_check", "xlDateToday"},
    {"acDateOtherCertDelete", TWelderDateCommand::OtherCertDelete, "calendar_delete", "xlDateDelete"},
};

// Captions: command, section ("New" or "Actions"), text id.
const std::tuple<const char*, const char*, const char*> kCaptions[] = {
    {"acPrintWelderList", "New", "xlACPrintWelderlist"},
    {"acPrintOperatorList", "New", "xlACPrintOperatorlist"},
    {"acPrintOtherList", "New", "xlACPrintPersonallist"},
    {"acPrintZeugnis", "New", "xlACPrintQualification"},
    {"acPrintOneWelder", "New", "xlACPrintThisWelder"},
    {"acPrintOneOperator", "New", "xlACPrintThisOperator"},
    {"acPrint", "New", "xlACPrint"},
    {"acWelderAdd", "Actions", "acwqNewWelder"},
    {"acQualiAdd", "Actions", "acwqNewQuali"},
    {"acQualiEdit", "Actions", "acEdit"},
    {"acWQDelete", "Actions", "acDelete"},
    {"acWQSave", "Actions", "acSave"},
    {"acWQCopy", "Actions", "acCopy"},
    {"acWQPaste", "Actions", "acPaste"},
};

// Big icons: command, logical name.
const std::pair<const char*, const char*> kBigImages[] = {
    {"acWelderAdd", "User_Add"},  {"acQualiAdd", "Doc_Add"},        {"acQualiEdit", "Doc_Edit"},
    {"acWQDelete", "Doc_Delete"}, {"acWQSave", "Doc_Save"},         {"acPrint", "RSIcon_print"},
    // the printouts of the page's top bar, told apart by their pictures: a
    // printed page, the team of welders, the operators, other certificates
    {"acPrintZeugnis", "RSIcon_page_text_printer"}, {"acPrintWelderList", "RSIcon_work_team"},
    {"acPrintOperatorList", "RSIcon_operators_blue"}, {"acPrintOtherList", "RSIcon_document_text_info"},
};

// The short captions of the printouts beside their pictures in the page's
// top bar (the buttons show a command's icon text): command, text id of
// section "WQ", fallback.
const std::tuple<const char*, const char*, const char*> kIconTexts[] = {
    {"acPrintZeugnis", "wqBtnCertificate", "Certificate"},
    {"acPrintWelderList", "wqBtnWelderList", "Welder list"},
    {"acPrintOperatorList", "wqBtnOperatorList", "Operator list"},
    {"acPrintOtherList", "wqBtnOtherList", "Other certificates"},
};

// A command's picture: its index in the list of that size (the buttons
// that show the command draw it from their list) and its icon (menus and
// tool buttons); set only when it changes, as every change repaints them.
void SetCommandImage(IImages* AImages, QAction* AAction, const QString& AImage, TImageListType AType) {
  if (!AImages || !AAction) return;
  const int index = AImages->GetImageIndex(AType, AImage);
  if (ActionImageIndex(AAction) == index && AAction->property(kActionImageIndex).isValid()) return;
  TmyImageList* list = AImages->WorkImageList(AType, true);
  AAction->setIcon(list && list->ValidIndex(index) ? list->Icon(index) : QIcon());
  SetActionImageIndex(AAction, index);
}

void RegisterIn(IActionPool* APool, const QString& AName, QAction* AAction) {
  if (APool && AAction && !APool->GetAction(AName)) APool->Register(AName, AAction);
}

TWelder* WelderOf(TBaseItem* AItem) {
  if (auto* welder = dynamic_cast<TWelder*>(AItem)) return welder;
  if (auto* quali = dynamic_cast<TWeldQuali*>(AItem)) return quali->GetWelder();
  return nullptr;
}

}  // namespace

// ------------------------------------------------------------ life

TDMWelders::TDMWelders() : FILAlarm48(new TmyImageList(48, 48, this)) {
  setObjectName(S("DMWelders"));
  MakeAction(S("acWelderAdd"), S("Neuer Schweißer"), [this] { WelderAdd(); }, false);
  MakeAction(S("acQualiAdd"), S("Neue Qualifikation"), [this] { QualiAdd(); }, false);
  MakeAction(S("acQualiEdit"), S("Bearbeiten"), [this] { QualiEdit(); }, false);
  MakeAction(S("acWQDelete"), S("Löschen"), [this] { WQDelete(); }, false);
  MakeAction(S("acWQSave"), S("Speichern"), [this] { WQSave(); }, false);
  MakeAction(S("acWQCopy"), S("Kopieren"), [this] { WQCopy(); }, false);
  MakeAction(S("acWQPaste"), S("Einfügen"), [this] { WQPaste(); }, false);
  MakeAction(S("acPrint"), S("Drucken"), [this] { Print(); }, false);
  MakeAction(S("acPrintZeugnis"), S("Zertifikat drucken"), [this] { PrintZeugnis(); }, false);
  MakeAction(S("acPrintWelderList"), S("Schweißerliste"), [this] { PrintWelderList(false, dkWelder); }, false);
  MakeAction(S("acPrintOperatorList"), S("Bedienerliste"), [this] { PrintWelderList(false, dkOperator); }, false);
  MakeAction(S("acPrintOtherList"), S("Personalliste"), [this] { PrintWelderList(false, dkOther); }, false);
  MakeAction(S("acPrintOneWelder"), S("Diesen Schweißer drucken"), [this] { PrintWelderList(true, dkWelder); },
             false);
  MakeAction(S("acPrintOneOperator"), S("Diesen Bediener drucken"), [this] { PrintWelderList(true, dkOperator); },
             false);
  for (const TDateSpec& d : kDates) {
    const TWelderDateCommand command = d.Command;
    MakeAction(S(d.Name), QString(), [this, command] { DateCommand(command); }, true);
  }
  // the extension commands take their entries from the extension page
  const std::tuple<const char*, const char*, bool, bool> extensions[] = {
      {"acExtend6MonthPlan1", "Jetzt verlängern 1a", true, true},
      {"acExtend6MonthPlan2", "Jetzt verlängern 2a", true, false},
      {"acExtendCertPlan1", "Jetzt verlängern", false, true},
      {"acExtendCertPlan2", "Jetzt verlängern", false, false},
  };
  for (const auto& [name, caption, sixMonth, plan1] : extensions) {
    auto* action = new TExtensionAction(this);
    action->setObjectName(S(name));
    action->setText(QString::fromUtf8(caption));
    const bool six = sixMonth, first = plan1;
    action->SetOnExecute([this, action, six, first](TAction*) {
      CommitFocusedEditor();
      Extend(action, six ? TWelderExtension::kSixMonth : TWelderExtension::kValidity, first);
    });
    FActions.insert(S(name), action);
  }
  TWelderAlarmImages::FillPrintImages(*FILAlarm48);
}

TDMWelders::~TDMWelders() = default;

TBaseItem* TDMWelders::CopyData() const { return FCopyData.get(); }

TAction* TDMWelders::MakeAction(const QString& AName, const QString& ACaption, std::function<void()> AExecute,
                                bool ADates) {
  auto* action = new TAction(ACaption, this);
  action->setObjectName(AName);
  // every command works on what the user typed, also where he still is
  action->SetOnExecute([AExecute = std::move(AExecute)](TAction*) {
    CommitFocusedEditor();
    AExecute();
  });
  if (ADates)
    action->SetOnUpdate([this](TAction*) { ALDatesUpdate(); });
  else
    action->SetOnUpdate([this](TAction*) { AL2Update(); });
  FActions.insert(AName, action);
  return action;
}

const QStringList& TDMWelders::PoolNames() {
  static const QStringList names = [] {
    QStringList list;
    for (const auto& [pool, name] : kPool) list << S(pool);
    return list;
  }();
  return names;
}

TAction* TDMWelders::Action(const QString& APoolName) const {
  for (const auto& [pool, name] : kPool)
    if (APoolName == QLatin1String(pool)) return FActions.value(S(name));
  return nullptr;
}

QString TDMWelders::Msg4() { return Messages().Msg4; }
QString TDMWelders::Msg5() { return Messages().Msg5; }
QString TDMWelders::MsgDeleteItem() { return Messages().DeleteItem; }

// ------------------------------------------------------------ data module

void TDMWelders::InitLang() {
  TDMBase::InitLang();
  for (const auto& [name, section, id] : kCaptions) {
    const QString text = std::strcmp(section, "New") == 0 ? Lingua().TextN(S(id)) : Lingua().Text(S(section), S(id));
    if (!text.isEmpty() && text != QLatin1String(id)) FActions.value(S(name))->setText(text);
  }
  for (const TDateSpec& d : kDates) {
    if (!d.Hint[0]) continue;
    const QString hint = Lingua().TextN(S(d.Hint));
    if (!hint.isEmpty()) FActions.value(S(d.Name))->setToolTip(hint);
  }
  for (const auto& [name, id, fallback] : kIconTexts) {
    const QString text = Lingua().Text(S("WQ"), S(id));
    FActions.value(S(name))->setIconText(text.isEmpty() ? S(fallback) : text);
  }
  const QString extend = Lingua().TextN(S("xlT_ExtendNow"));
  if (!extend.isEmpty())
    for (const char* name : {"acExtend6MonthPlan1", "acExtend6MonthPlan2", "acExtendCertPlan1", "acExtendCertPlan2"})
      FActions.value(S(name))->setText(extend);
  const std::pair<QString*, QString> texts[] = {
      {&Messages().Msg4, Lingua().Text(S("WQ"), S("wMsg4"))},
      {&Messages().Msg5, Lingua().Text(S("WQ"), S("wMsg5"))},
      {&Messages().DeleteItem, Lingua().Text(S("Actions"), S("acMsgDeleteItem"))},
  };
  for (const auto& [target, text] : texts)
    if (!text.isEmpty()) *target = text;
}

void TDMWelders::InitImages(IImages* AImages) {
  TDMBase::InitImages(AImages);
  if (!AImages) return;
  for (const TDateSpec& d : kDates)
    if (d.Image[0]) SetCommandImage(AImages, FActions.value(S(d.Name)), S(d.Image), TImageListType::ltSmall);
  for (const auto& [name, image] : kBigImages)
    SetCommandImage(AImages, FActions.value(S(name)), S(image), TImageListType::ltBig);
}

void TDMWelders::RegisterActions() {
  TDMBase::RegisterActions();
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  if (!pool) return;
  for (const auto& [poolName, name] : kPool) RegisterIn(pool, S(poolName), FActions.value(S(name)));
}

void TDMWelders::ExecuteTask(const QString& ATaskName, const QStringList& AParams) {
  // "EditQuali", or "RunCommand" with the command's name (the page's keys):
  // the command runs when it is enabled for the focus as it is now
  QString name;
  if (ATaskName == u"EditQuali")
    name = S("acQualiEdit");
  else if (ATaskName == u"RunCommand" && !AParams.isEmpty())
    name = AParams.first();
  TAction* action = name.isEmpty() ? nullptr : FActions.value(name);
  if (!action) return;
  AL2Update();
  if (action->isEnabled()) action->Execute();
}

TAllQualiData* TDMWelders::GetAllQualiData() const {
  if (auto* data = dynamic_cast<TAllQualiData*>(GetData())) return data;
  const TMorvDataPool* pool = DataPool(GetEnvironment());
  return pool ? dynamic_cast<TAllQualiData*>(pool->AllQualiData()) : nullptr;
}

QString TDMWelders::ViewNorm() const {
  auto* env = dynamic_cast<IMorvPrintEnvironment*>(GetEnvironment());
  const QString norm = env ? env->GUIViewStates().WelderViewState().WorldNorm() : QString();
  return norm.isEmpty() ? S("E") : norm;
}

// ------------------------------------------------------------ enabling

void TDMWelders::AL2Update() {
  const TAllQualiData* data = GetAllQualiData();
  if (!data) return;
  const TWelderCommandEnabling e = TWelderCommandRules::Enabling(*data, FCopyData.get() != nullptr, ViewNorm());
  const std::pair<const char*, bool> states[] = {
      {"acWelderAdd", e.WelderAdd},           {"acQualiAdd", e.QualiAdd},
      {"acQualiEdit", e.QualiEdit},           {"acWQDelete", e.WQDelete},
      {"acWQCopy", e.WQCopy},                 {"acWQPaste", e.WQPaste},
      {"acWQSave", e.WQSave && !(FSavedClean && !data->GetModified())},                 {"acPrintWelderList", e.PrintWelderList},
      {"acPrintOperatorList", e.PrintOperatorList}, {"acPrintOtherList", e.PrintOtherList},
      {"acPrintZeugnis", e.PrintZeugnis},
  };
  for (const auto& [name, enabled] : states) FActions.value(S(name))->setEnabled(enabled);
  if (!e.DeleteImage.isEmpty())
    if (TqorEnvironment* env = GetEnvironment())
      if (auto* images = env->Service<IImages>())
        SetCommandImage(images, FActions.value(S("acWQDelete")), e.DeleteImage, TImageListType::ltBig);
}

void TDMWelders::ALDatesUpdate() {
  const TAllQualiData* data = GetAllQualiData();
  // an active qualification of a register that takes edits
  const bool enabled = data && TWelderCommandRules::Enabling(*data, FCopyData.get() != nullptr, ViewNorm()).Dates;
  for (const TDateSpec& d : kDates) FActions.value(S(d.Name))->setEnabled(enabled);
}

// ------------------------------------------------------------ welders and qualifications

void TDMWelders::WelderAdd() {
  if (TAllQualiData* data = GetAllQualiData()) TWelderEdits::AddWelder(*data);
}

bool TDMWelders::RunEditor(TWelder* AWelder, TWeldQuali* AQuali, bool ALoud) {
  TqorEnvironment* env = GetEnvironment();
  if (!env || !AQuali) return false;
  // the editor has a form for the norm letters E, A, W and X only: for any
  // other the user learns why nothing opens
  const QString norm = AQuali->GetWorldNorm();
  if (norm.size() != 1 || !QStringLiteral("EAWX").contains(norm)) {
    MorvMsgDlg(Lingua().Text(S("WQ"), S("wqQualiNoNorm")), mtWarning, {mbOK});
    return false;
  }
  // the editor goes with the scope, whatever the answer
  QObject scope;
  auto* editor = dynamic_cast<IffQualiMain*>(env->CreateObj(welderforms::kQualiMain, &scope));
  if (!editor) return false;
  editor->SetWelder(AWelder);
  editor->SetQuali(AQuali);
  if (editor->ShowModal() != kModalOK) return false;
  // OK on an editor that edited nothing is no result
  TWeldQuali* edited = editor->GetQuali();
  if (!edited) return false;
  if (edited != AQuali) edited->AssignTo(AQuali, ALoud ? TDataNoise::dnLoud : TDataNoise::dnSilent);
  return true;
}

void TDMWelders::QualiAdd() {
  TAllQualiData* data = GetAllQualiData();
  TWelder* welder = data ? data->ActiveWelder() : nullptr;
  TqorEnvironment* env = GetEnvironment();
  if (!welder || !env) return;
  const QString norm = ViewNorm();
  QString type = S("X"), unit = S("SI");
  if (norm != u"X") {
    // the dialog starts from what fits the person: an operator for one who holds only operator
    // qualifications, else a welder
    bool operatorOnly = false;
    if (const TWeldQualiList* qualis = welder->GetQualis(); qualis && qualis->Count() > 0) {
      operatorOnly = true;
      for (int i = 0; i < qualis->Count() && operatorOnly; ++i)
        if (const auto* q = dynamic_cast<const TWeldQuali*>(qualis->ItemData(i)); q && q->WelderType() != u"O")
          operatorOnly = false;
    }
    QStringList answer{operatorOnly ? S("O") : S("W")};
    if (!env->ExecuteTask2(welderforms::kQualiNewDlg, QString(), answer) || answer.size() < 2) return;
    type = answer[0];
    unit = answer[1];
  }
  std::unique_ptr<TWeldQuali> quali = TWelderEdits::NewQualification(norm, type, unit);
  TWeak<TWelder> alive(welder);
  if (!quali || !RunEditor(welder, quali.get(), false) || !alive) return;
  if (TWeldQualiList* qualis = welder->GetQualis()) qualis->Add(quali.release());
}

void TDMWelders::QualiEdit() {
  TAllQualiData* data = GetAllQualiData();
  if (!data || !data->ActiveWelder() || !data->ActiveQuali()) return;
  RunEditor(data->ActiveWelder(), data->ActiveQuali(), true);
}

namespace {

// A text of section "WQ", else the given fall-back.
QString WqTextOr(const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(QStringLiteral("WQ"), QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

QString StoredText(const TBaseData* AData, const char* AName) {
  const TValueData* v = AData ? AData->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v ? v->GetS().trimmed() : QString();
}

QString WelderLabel(const TBaseData* AWelder) {
  QString name = StoredText(AWelder, "FullName");
  if (name.isEmpty()) name = StoredText(AWelder, "Name");
  if (const QString number = StoredText(AWelder, "WelderNr"); !number.isEmpty())
    name += QStringLiteral(" (") + number + u')';
  return name;
}

}  // namespace

namespace {
// A person whose qualifications are all operator qualifications is asked
// for as an operator.
bool OperatorOnly(const TWelder* AWelder) {
  const TWeldQualiList* qualis = AWelder ? AWelder->GetQualis() : nullptr;
  if (!qualis || qualis->Count() == 0) return false;
  for (int i = 0; i < qualis->Count(); ++i)
    if (const auto* q = dynamic_cast<const TWeldQuali*>(qualis->ItemData(i)); !q || q->WelderType() != u"O")
      return false;
  return true;
}
}  // namespace

QString TDMWelders::DeleteQuestionNamed(const TBaseItem* AItem) {
  // the question says which welder or qualification goes, and how many
  // qualifications go with a welder; an operator is named as one
  if (auto* welder = dynamic_cast<const TWelder*>(AItem)) {
    const bool op = OperatorOnly(welder);
    // a welder without name or number is asked for as such, not as ""
    const QString label = WelderLabel(welder);
    QString text;
    if (op)
      text = label.isEmpty() ? WqTextOr("wqDelOperatorUnnamed", "Do you want to delete this operator without a name?")
                             : ReplacePlaceholders(
                                   WqTextOr("wqDelOperatorNamed", "Do you want to delete the operator \"%s\"?"), {label});
    else
      text = label.isEmpty() ? WqTextOr("wqDelWelderUnnamed", "Do you want to delete this welder without a name?")
                             : ReplacePlaceholders(WqTextOr("wqDelWelderNamed", "Do you want to delete the welder \"%s\"?"),
                                                   {label});
    const TWeldQualiList* qualis = welder->GetQualis();
    if (const int count = qualis ? int(qualis->Count()) : 0; count > 0)
      text += QStringLiteral("\n\n") +
              ReplacePlaceholders(op ? WqTextOr("wqDelOperatorQualis",
                                                "%s qualification(s) of this operator will be deleted with the operator.")
                                     : WqTextOr("wqDelWelderQualis",
                                                "%s qualification(s) of this welder will be deleted with him."),
                                  {QString::number(count)});
    return text;
  }
  if (auto* quali = dynamic_cast<const TWeldQuali*>(AItem)) {
    QString label = StoredText(quali, "ProofNorm");
    if (const QString number = StoredText(quali, "BelegNumber"); !number.isEmpty())
      label += (label.isEmpty() ? QString() : QStringLiteral(" ")) + number;
    QString welder = WelderLabel(quali->GetWelder());
    if (welder.isEmpty())
      welder = OperatorOnly(quali->GetWelder()) ? WqTextOr("wqOperatorUnnamed", "an operator without a name")
                                                : WqTextOr("wqWelderUnnamed", "a welder without a name");
    return ReplacePlaceholders(WqTextOr("wqDelQualiNamed", "Do you want to delete the qualification \"%s\" of %s?"),
                               {label, welder});
  }
  return QString();
}

void TDMWelders::WQDelete() {
  TAllQualiData* data = GetAllQualiData();
  TBaseItem* focused = data ? data->FocusedData() : nullptr;
  if (!focused) return;
  const QString question = DeleteQuestionNamed(focused);
  if (question.isEmpty()) return;
  TWeak<TBaseItem> alive(focused);
  if (!MorvAskDelete(question) || !alive) return;
  TWelderEdits::Delete(*data, focused);
  AL2Update();
}

void TDMWelders::WQSave() {
  TAllQualiData* data = GetAllQualiData();
  if (!data) return;
  TAction* save = FActions.value(S("acWQSave"));
  save->setEnabled(false);
  // another program changed the file and the user wants it as it is now:
  // read here again, the views let go of it first
  Documents().SetReloader(data, [module = QPointer<TDMWelders>(this), data] {
    if (module) module->ReloadRegister(data);
  });
  if (Documents().Save(data, GetEnvironment())) {
    FSavedClean = true;
    return;
  }
  // nothing was written: the register keeps its changes and can be saved again
  AL2Update();
}

void TDMWelders::ReloadRegister(TAllQualiData* AData) {
  const QString file = AData->FileInfo().FileName();
  // the changes made here were given up: nothing of them stays selected,
  // copied or listed beyond what the file holds
  FCopyData = nullptr;
  // the register read again is what the file holds
  FSavedClean = true;
  if (FDetachViews) FDetachViews();
  if (TSelectionList* selection = AData->GetSelDatas()) selection->Clear();
  AData->SetFocusedData(nullptr);
  if (TWelderList* welders = AData->GetWelders()) welders->Clear();
  const TIOFileResult result = Documents().LoadInto(AData, file, GetEnvironment());
  if (FAttachViews) FAttachViews();
  AL2Update();
  if (result.isError()) ShowRegisterIO(result);
}

void TDMWelders::SetReloadViews(std::function<void()> ADetach, std::function<void()> AAttach) {
  FDetachViews = std::move(ADetach);
  FAttachViews = std::move(AAttach);
}

void TDMWelders::ShowRegisterIO(const TIOFileResult& AResult) {
  TqorEnvironment* env = GetEnvironment();
  const TIOFileResult& result = AResult;
  if (auto* messages = env ? env->Service<IOMessages>() : nullptr)
    messages->ShowIOMessages(result, TMorvDataDomain::ddWelder);
  else
    MorvMsgDlg(TIOMessages::MessageText(result) + S("\n") + result.MsgException(), mtError, {mbOK});
}

void TDMWelders::WQCopy() {
  if (TAllQualiData* data = GetAllQualiData()) FCopyData = data->FocusedData();
}

void TDMWelders::WQPaste() {
  TAllQualiData* data = GetAllQualiData();
  if (data) TWelderEdits::Paste(*data, FCopyData.get(), data->FocusedData());
}

void TDMWelders::DateCommand(TWelderDateCommand ACommand) {
  TAllQualiData* data = GetAllQualiData();
  if (data) TWelderDates::Apply(data->ActiveQuali(), ACommand);
}

// ------------------------------------------------------------ extensions

void TDMWelders::Extend(TBaseCtrlAction* AAction, const QString& AType, bool APlan1) {
  TAllQualiData* data = GetAllQualiData();
  if (!data || !AAction) return;
  TExtensionInput input;
  input.Name = AAction->asString(S("Name"));
  input.Title = AAction->asString(S("Title"));
  input.Job = AAction->asString(S("Job"));
  input.FromDate = AAction->asDate(S("FromDate"));
  input.DateOfExtension = AAction->asDate(S("DateOfExtension"));
  TqorEnvironment* env = GetEnvironment();
  TWelderExtension::Extend(
      data->GetSelDatas(), AType, APlan1, input,
      [env](int AID) {
        auto* dialogs = env ? env->Service<IMorvDialog2>() : nullptr;
        return dialogs ? dialogs->Show(AID) : mrNone;
      },
      [AType](const TExtensionQuestion& AQuestion) {
        TMessageBoxRequest r;
        r.DlgType = mtConfirmation;
        MsgDlgCaptions().SetFromLocale(QLocale());
        r.Caption = MsgDlgCaptions().ForType(mtConfirmation);
        r.Text = ExtensionQuestionText(AQuestion, AType);
        r.Buttons = {mbYes, mbNo};
        // a lapsed period is not confirmed afterwards: Return and Escape log nothing
        if (AQuestion.Doubt != TExtensionDoubt::edPeriodStillRuns) r.DefaultButton = mbNo;
        return DialogService().MessageBox(r) == mrYes;
      });
}

QString TDMWelders::ExtensionRule(const TWeldQuali* AQuali, const QString& AType) {
  const bool sixMonth = AType == TWelderExtension::kSixMonth;
  const QString norm = AQuali ? AQuali->GetWorldNorm() : QString();
  if (norm == u"A" || norm == u"W") return QStringLiteral("ASME IX, QW-322.1");
  // the operator's standard for an operator, each part of ISO 9606 its own
  const QString proof = StoredText(AQuali, "ProofNorm");
  switch (TMorvQualiNormUtils::GetNormFromParam(proof)) {
    case TMorvQualiNorm::qn14732:
      return sixMonth ? QStringLiteral("ISO 14732, 5.2") : QStringLiteral("ISO 14732, 5.3");
    case TMorvQualiNorm::qn1418:
      return QStringLiteral("EN 1418");
    case TMorvQualiNorm::qn287_1:
      return sixMonth ? QStringLiteral("EN 287-1, 9.2") : QStringLiteral("EN 287-1, 9.3");
    case TMorvQualiNorm::qn9606_2:
      return sixMonth ? QStringLiteral("ISO 9606-2, 9.2") : QStringLiteral("ISO 9606-2, 9.3");
    case TMorvQualiNorm::qn9606_3:
      return sixMonth ? QStringLiteral("ISO 9606-3, 9.2") : QStringLiteral("ISO 9606-3, 9.3");
    case TMorvQualiNorm::qn9606_4:
      return sixMonth ? QStringLiteral("ISO 9606-4, 9.2") : QStringLiteral("ISO 9606-4, 9.3");
    case TMorvQualiNorm::qn9606_5:
      return sixMonth ? QStringLiteral("ISO 9606-5, 9.2") : QStringLiteral("ISO 9606-5, 9.3");
    case TMorvQualiNorm::qn9606_6:
      return sixMonth ? QStringLiteral("ISO 9606-6, 9.2") : QStringLiteral("ISO 9606-6, 9.3");
    default:
      break;
  }
  // an operator whose standard is not named is one of ISO 14732
  if (AQuali && AQuali->WelderType() == u"O")
    return sixMonth ? QStringLiteral("ISO 14732, 5.2") : QStringLiteral("ISO 14732, 5.3");
  return sixMonth ? QStringLiteral("ISO 9606-1, 9.2") : QStringLiteral("ISO 9606-1, 9.3");
}

QString TDMWelders::ExtensionQuestionText(const TExtensionQuestion& AQuestion, const QString& AType) {
  const TWeldQuali* quali = AQuestion.Quali;
  QString label = StoredText(quali, "ProofNorm");
  if (const QString number = StoredText(quali, "BelegNumber"); !number.isEmpty())
    label += (label.isEmpty() ? QString() : QStringLiteral(" ")) + number;
  // a welder without name or number reads so, never as ""
  if (quali && quali->GetWelder()) label += QStringLiteral(", ") + MorvDeleteName(WelderLabel(quali->GetWelder()));
  // the rule the period follows
  const QString rule = ExtensionRule(quali, AType);
  const auto date = [](const QDate& ADate) { return TMorvQualiRangeUtils::DateText(ADate); };
  if (AQuestion.Doubt == TExtensionDoubt::edEndsInThePast)
    return ReplacePlaceholders(
        WqTextOr("wqExtEndsInPast",
                 "The extension of \"%s\" would give \"valid until %s\", a date before the day it is given (%s). "
                 "The next period follows the last one: a qualification whose period has lapsed is not confirmed "
                 "afterwards but tested again (%s). Log the extension anyway?"),
        {label, date(AQuestion.NewEnd), date(AQuestion.GivenOn), rule});
  if (AQuestion.Doubt == TExtensionDoubt::edPeriodLapsed)
    return ReplacePlaceholders(
        WqTextOr("wqExtLapsed",
                 "The period of \"%s\" ran out on %s. From %s until this extension on %s nobody confirmed it: "
                 "a qualification whose period has lapsed is not confirmed afterwards but tested again (%s). "
                 "Logged, it would give \"valid until %s\", and the qualification would read as valid again "
                 "without a new test. Log the extension anyway?"),
        {label, date(AQuestion.PresentEnd), date(AQuestion.PresentEnd.addDays(1)), date(AQuestion.GivenOn), rule,
         date(AQuestion.NewEnd)});
  return ReplacePlaceholders(
      WqTextOr("wqExtStillRuns",
               "The present period of \"%s\" still runs until %s. The extension follows it and would give "
               "\"valid until %s\" (%s). Log the extension anyway?"),
      {label, date(AQuestion.PresentEnd), date(AQuestion.NewEnd), rule});
}

void TDMWelders::Extend6Month(TBaseCtrlAction* AAction) {
  Extend(AAction, TWelderExtension::kSixMonth, AAction == FActions.value(S("acExtend6MonthPlan1")));
}

void TDMWelders::ExtendCert(TBaseCtrlAction* AAction) {
  Extend(AAction, TWelderExtension::kValidity, AAction == FActions.value(S("acExtendCertPlan1")));
}

// ------------------------------------------------------------ printouts

void TDMWelders::PrintWelderList(bool AOnlyOne, TMorvPrintDestKind AKind) {
  TqorEnvironment* env = GetEnvironment();
  TAllQualiData* data = GetAllQualiData();
  if (!env || !data) return;
  const QString norm = ViewNorm();
  const TMorvPrintDest dest{AKind};
  if (auto* printEnv = dynamic_cast<IMorvPrintEnvironment*>(env)) printEnv->SetPrintDest(dest);
  const QString letter = QString(PrintDest2Char(dest));
  if (!env->ExecuteTaskBool(welderforms::kPrintListConfig, welderforms::kPrintListConfigTask, nullptr)) return;
  // sorted as the welder tree shows them (its task "SortData")
  QStringList sort{QString(), QString()};
  env->ExecuteTask2(QStringLiteral("ffWelderTree"), QStringLiteral("SortData"), sort);
  std::unique_ptr<TSelWelderList> welders =
      TMorvWelderUtils::GetVisibleWelderList(sort, data->GetWelders(), norm, letter, AOnlyOne);
  if (!welders || welders->Count() == 0) {
    welderlists::ReportNothingToPrint();  // never a click that does nothing
    return;
  }
  QObject scope;
  auto* form = dynamic_cast<IWelderListPrint*>(env->CreateObj(welderforms::kWelderPrint, &scope));
  if (!form) return;
  // an override in the program folder is XHTML, as every template
  form->SetXSNames({S("PrtWelderList"), S("PrintWelderList"), S("WELDERLIST"), S("WELDERLIST.html")});
  form->SetPrintDest(dest);
  form->SetWelderList(welders.get());
  form->SetOneWelderOnly(AOnlyOne);
  form->SetILAlarm(FILAlarm48);
  // a printout that could not be made says why and opens no preview
  try {
    form->Prepare();
  } catch (const std::exception& e) {
    welderlists::ReportPrintFailed(QString::fromUtf8(e.what()));
    return;
  }
  form->ShowModal();
}

void TDMWelders::Print() {
  TqorEnvironment* env = GetEnvironment();
  if (!env) return;
  QObject scope;
  auto* dialog = dynamic_cast<IPrintWelderDlg*>(env->CreateObj(welderforms::kPrintWelderDlg, &scope));
  if (!dialog) return;
  dialog->SetButtonActions(FActions.value(S("acPrintWelderList")), FActions.value(S("acPrintOperatorList")),
                           FActions.value(S("acPrintZeugnis")));
  dialog->ShowModal();
}

void Print_Welder_Quali(TqorEnvironment* AEnvironment, TWelder* AWelder, TWeldQuali* AQuali) {
  RunWelderCertificate(AEnvironment, AWelder, AQuali);
}

void TDMWelders::PrintZeugnis() {
  TAllQualiData* data = GetAllQualiData();
  auto* quali = dynamic_cast<TWeldQuali*>(data ? data->FocusedData() : nullptr);
  if (quali) Print_Welder_Quali(GetEnvironment(), WelderOf(quali), quali);
}

void registerWelderCommands() {
  if (!EnvObjects().Contains(S("DMWelders"))) EnvObjects().Add(S("DMWelders"), EnvClass<TDMWelders>(), true);
}

}  // namespace morv
