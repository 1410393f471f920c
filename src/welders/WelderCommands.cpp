#include "welders/WelderCommands.h"

#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "data/node/SelDatas.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "lang/Lingua.h"
#include "welders/WelderData.h"
#include "welders/WelderData_p.h"

namespace morv {

using welderdetail::EnsureValue;
using welderdetail::TextOf;

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

void SetText(TBaseData* AData, const QString& AName, const QString& AText) {
  if (TValueData* v = AData ? AData->ValueD(AName) : nullptr) v->SetValue(AText);
}

QString Stored(const TBaseData* AData, const QString& AName) {
  const TValueData* v = AData ? AData->ValueD(AName) : nullptr;
  return v ? v->StoredText() : QString();
}

// A new item of AList made as a load makes it; none without the class.
TBaseData* NewListItem(TItemList* AList) {
  if (!AList) return nullptr;
  TMatrixItem* ma = AList->MaItem();
  return TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
}

TWelder* WelderOf(const TBaseItem* AItem) {
  if (auto* welder = dynamic_cast<const TWelder*>(AItem)) return const_cast<TWelder*>(welder);
  if (auto* quali = dynamic_cast<const TWeldQuali*>(AItem)) return quali->GetWelder();
  return nullptr;
}

// The day of a day number (its date part); null below 1.
QDate DayOf(double ADayNumber) {
  if (!(ADayNumber >= 1)) return QDate();
  return DateFromDayNumber(static_cast<qint64>(ADayNumber));
}

}  // namespace

// ------------------------------------------------------------ property pages

TEditProps TMorvEditPropsCalcer::CalcWelder(const TSelectionList* ASelection) {
  TEditProps props;
  props.State.Include(etVisFilter);
  if (!ASelection || ASelection->isEmpty()) return props;
  const QString name = ASelection->First()->GetDataName();
  if (name == u"Welder") props.State.Include(etVisWelder);
  if (name == u"Qualification") props.State.Include(etVisQuali);
  props.Multi = ASelection->Count() > 1;
  return props;
}

// ------------------------------------------------------------ enabling

TWelderCommandEnabling TWelderCommandRules::Enabling(const TAllQualiData& ARegister, bool AHasCopy,
                                                     const QString& AViewNorm) {
  TWelderCommandEnabling e;
  const TBaseItem* focused = ARegister.FocusedData();
  const bool focusWelder = dynamic_cast<const TWelder*>(focused) != nullptr;
  const bool focusQuali = dynamic_cast<const TWeldQuali*>(focused) != nullptr;
  const bool other = AViewNorm == u"X";
  e.WelderAdd = true;
  e.QualiAdd = ARegister.ActiveWelder() != nullptr;
  e.QualiEdit = focusQuali;
  e.WQDelete = e.WQCopy = focused != nullptr;
  e.WQPaste = focused != nullptr && AHasCopy;
  e.WQSave = !ARegister.GetReadOnly();
  e.PrintWelderList = e.PrintOperatorList = !other;
  e.PrintOtherList = other;
  e.PrintZeugnis = !other && focusQuali;
  e.Dates = ARegister.ActiveQuali() != nullptr;
  if (focusWelder) e.DeleteImage = S("User_Delete");
  if (focusQuali) e.DeleteImage = S("Doc_Delete");
  // a register that can't be saved takes no edits: they could only be lost
  if (ARegister.GetReadOnly()) e.WelderAdd = e.QualiAdd = e.QualiEdit = e.WQDelete = e.WQPaste = e.Dates = false;
  return e;
}

// ------------------------------------------------------------ records

std::unique_ptr<TWeldQuali> TWelderEdits::NewQualification(const QString& AWorldNorm, const QString& AWelderType,
                                                           const QString& AUnitSystem) {
  const TMatrix* matrix = MatrixList().GetMatrix(S("WelderQuali"));
  TMatrixItem* root = matrix ? matrix->Root() : nullptr;
  std::unique_ptr<TBaseData> node(TListServices::CreateNode(S("Qualification"), root));
  std::unique_ptr<TWeldQuali> quali(dynamic_cast<TWeldQuali*>(node.get()));
  if (!quali) return nullptr;
  node.release();
  TWeldQuali* q = quali.get();
  SetText(q, S("EA"), AWorldNorm);
  SetText(q, S("WorldUnit"), AUnitSystem);
  SetText(q, S("WelderType"), AWelderType);
  if (AWorldNorm == u"E") {
    SetText(q, S("ProofNorm"), AWelderType == u"O" ? S("ISO 14732") : S("ISO 9606-1"));
  } else if (AWorldNorm == u"A") {
    SetText(q, S("ProofNorm"), S("ASME Sect. IX"));
    SetText(q, S("wqsUndersignStatement"), Lingua().TextN(S("xlT_ASME_Declaration"), S("en")));
    if (AWelderType == u"W")
      if (TWeldQualiProcessList* processes = q->GetProcesses(); processes && processes->Count() > 0)
        if (auto* process = dynamic_cast<TWeldQualiProcess*>(processes->ItemData(0)))
          if (TWeldQualiScopeList* scopes = process->GetWQScopes())
            SetText(scopes->byType(S("T")), S("wqsWeldTyp"), QString());
  } else if (AWorldNorm == u"W") {
    SetText(q, S("ProofNorm"), S("AWSD1120"));
    SetText(q, S("wqsUndersignStatement"), Lingua().TextN(S("xlT_AWS_Declaration"), S("en")));
  }
  return quali;
}

TWelder* TWelderEdits::AddWelder(TAllQualiData& ARegister) {
  TWelderList* welders = ARegister.GetWelders();
  std::unique_ptr<TBaseData> node(NewListItem(welders));
  auto* welder = dynamic_cast<TWelder*>(node.get());
  if (!welder) return nullptr;
  welders->Add(node.release());
  return welder;
}

TBaseItem* TWelderEdits::Paste(TAllQualiData& ARegister, const TBaseItem* ACopy, const TBaseItem* AFocused) {
  if (!ACopy || !AFocused) return nullptr;
  auto* source = const_cast<TBaseItem*>(ACopy);
  if (dynamic_cast<const TWelder*>(ACopy)) {
    TWelderList* welders = ARegister.GetWelders();
    std::unique_ptr<TBaseData> node(NewListItem(welders));
    auto* welder = dynamic_cast<TWelder*>(node.get());
    if (!welder) return nullptr;
    source->AssignTo(welder, TDataNoise::dnSilent);
    welders->Add(node.release());
    return welder;
  }
  if (dynamic_cast<const TWeldQuali*>(ACopy)) {
    TWelder* target = WelderOf(AFocused);
    TWeldQualiList* qualis = target ? target->GetQualis() : nullptr;
    std::unique_ptr<TBaseData> node(NewListItem(qualis));
    auto* quali = dynamic_cast<TWeldQuali*>(node.get());
    if (!quali) return nullptr;
    source->AssignTo(quali, TDataNoise::dnSilent);
    qualis->Add(node.release());
    return quali;
  }
  return nullptr;
}

QString TWelderEdits::DeleteQuestion(const TBaseItem* AItem, const QString& AWelderQuestion,
                                     const QString& AQualisWarning, const QString& AItemQuestion) {
  if (auto* welder = dynamic_cast<const TWelder*>(AItem)) {
    const TWeldQualiList* qualis = welder->GetQualis();
    if (qualis && qualis->Count() > 0) return AWelderQuestion + S("\r\r") + AQualisWarning;
    return AWelderQuestion;
  }
  if (dynamic_cast<const TWeldQuali*>(AItem)) return AItemQuestion;
  return QString();
}

bool TWelderEdits::Delete(TAllQualiData& ARegister, TBaseItem* AItem) {
  auto* welder = dynamic_cast<TWelder*>(AItem);
  auto* quali = dynamic_cast<TWeldQuali*>(AItem);
  TItemList* list = welder ? static_cast<TItemList*>(ARegister.GetWelders())
                           : quali && quali->GetWelder() ? static_cast<TItemList*>(quali->GetWelder()->GetQualis())
                                                         : nullptr;
  if (!list || list->IndexOfData(AItem) < 0) return false;
  // nothing that shows the register may keep pointing at the item or below it
  auto inside = [AItem](const TBaseData* ANode) {
    for (const TBaseData* p = ANode; p; p = p->ParentData())
      if (p == AItem) return true;
    return false;
  };
  if (inside(ARegister.FocusedData()) || inside(ARegister.ActiveWelder()) || inside(ARegister.ActiveQuali())) {
    ARegister.SetFocusedData(nullptr);
    ARegister.SetActiveQuali(nullptr);
    ARegister.SetActiveWelder(nullptr);
  }
  if (TSelectionList* selection = ARegister.GetSelDatas())
    for (TBaseItem* selected : selection->ToVector())
      if (inside(selected)) selection->Remove(selected);
  list->Delete(AItem);
  return true;
}

// ------------------------------------------------------------ dates

void TWelderDates::Apply(TWeldQuali* AQuali, TWelderDateCommand ACommand) {
  if (!AQuali) return;
  const QString today = TMorvQualiRangeUtils::DateText(Today());
  const QDate exam = TMorvQualiRangeUtils::ParseDate(Stored(AQuali, S("ExamDate")));
  // the start of an "Apply": the stored date, else the day before the exam
  auto base = [&](const char* AStored) {
    const QDate stored = TMorvQualiRangeUtils::ParseDate(Stored(AQuali, S(AStored)));
    return stored.isValid() ? stored : exam.addDays(-1);
  };
  switch (ACommand) {
    case TWelderDateCommand::WeldingNone:
      return;
    case TWelderDateCommand::WeldingToday:
      return SetText(AQuali, S("ExamDate"), today);
    case TWelderDateCommand::WeldingDelete:
      return SetText(AQuali, S("ExamDate"), QString());
    case TWelderDateCommand::ExtensionToday:
      return SetText(AQuali, S("SixMonth"), today);
    case TWelderDateCommand::ExtensionDelete:
      return SetText(AQuali, S("SixMonth"), QString());
    case TWelderDateCommand::ProofToday:
      return SetText(AQuali, S("ValidUntil"), today);
    case TWelderDateCommand::ProofDelete:
      return SetText(AQuali, S("ValidUntil"), QString());
    case TWelderDateCommand::OtherCertToday:
      return SetText(AQuali, S("OtherCertUntil"), today);
    case TWelderDateCommand::OtherCertDelete:
      SetText(AQuali, S("SixMonth"), QString());
      SetText(AQuali, S("ValidUntil"), QString());
      return SetText(AQuali, S("OtherCertUntil"), QString());
    case TWelderDateCommand::ExtensionApply: {
      if (!exam.isValid()) return;
      QDate end;
      if (TMorvQualiNormUtils::CalcFinalDate(base("SixMonth"), kRange6M, end))
        SetText(AQuali, S("SixMonth"), TMorvQualiRangeUtils::DateText(end));
      return;
    }
    case TWelderDateCommand::ProofApply: {
      if (!exam.isValid()) return;
      QDate end;
      if (TMorvQualiNormUtils::CalcFinalDate(base("ValidUntil"), TextOf(AQuali, S("ValidRange")), end))
        SetText(AQuali, S("ValidUntil"), TMorvQualiRangeUtils::DateText(end));
      return;
    }
  }
}

// ------------------------------------------------------------ extensions

const QString TWelderExtension::kSixMonth = QStringLiteral("ExtSixMonth");
const QString TWelderExtension::kValidity = QStringLiteral("ExtValidity");

std::optional<TExtensionQuestion> TWelderExtension::Doubt(TWeldQuali* AQuali, const QString& AType,
                                                          const QDate& AStart, const QDate& AGivenOn) {
  if (!AQuali || !AStart.isValid()) return std::nullopt;
  const bool sixMonth = AType == kSixMonth;
  const QString startText = TMorvQualiRangeUtils::DateText(AStart);
  const QDate newEnd = sixMonth ? TMorvQualiRangeUtils::CalcSixMonthUntil(startText)
                                : TMorvQualiRangeUtils::CalcCertUntil(startText, AQuali);
  const QDate givenOn = AGivenOn.isValid() ? AGivenOn : Today();
  TExtensionQuestion q;
  q.Quali = AQuali;
  q.PresentEnd = sixMonth ? AQuali->SixMonth() : AQuali->ValidUntil();
  q.NewEnd = newEnd;
  q.GivenOn = givenOn;
  if (newEnd.isValid() && newEnd < givenOn) {
    q.Doubt = TExtensionDoubt::edEndsInThePast;
    return q;
  }
  if (q.PresentEnd.isValid() && q.PresentEnd < givenOn) {
    q.Doubt = TExtensionDoubt::edPeriodLapsed;
    return q;
  }
  if (q.PresentEnd.isValid() && q.PresentEnd > givenOn.addMonths(kStillRunsMonths)) {
    q.Doubt = TExtensionDoubt::edPeriodStillRuns;
    return q;
  }
  return std::nullopt;
}

TExtensionResult TWelderExtension::Extend(TSelectionList* ASelection, const QString& AType, bool APlan1,
                                          const TExtensionInput& AInput,
                                          const std::function<int(int)>& AShowDialog,
                                          const std::function<bool(const TExtensionQuestion&)>& AAsk) {
  TExtensionResult result;
  if (!ASelection || ASelection->isEmpty() || ASelection->GetSelectionKind() != TSelectionKind::skQuali)
    return result;
  const std::vector<TBaseItem*> items = ASelection->ToVector();
  result.Selected = static_cast<int>(items.size());
  const bool several = result.Selected > 1;
  if (several && (!AShowDialog || AShowDialog(300) != mrYes)) {
    result.Cancelled = true;
    return result;
  }
  const bool sixMonth = AType == kSixMonth;
  for (TBaseItem* item : items) {
    auto* quali = dynamic_cast<TWeldQuali*>(item);
    if (!quali || !quali->isExtensionAllowed(AType)) continue;
    QDate start;
    if (APlan1) {
      // an item without a present end has no day to start from
      const QDate end = sixMonth ? quali->SixMonth() : quali->ValidUntil();
      if (end.isValid()) start = end.addDays(1);
    } else {
      start = DayOf(AInput.FromDate);
    }
    if (!start.isValid() || DayNumber(start) < 1) continue;
    if (AAsk) {
      const QDate givenOn = AInput.DateOfExtension >= 1 ? DayOf(AInput.DateOfExtension) : QDate();
      if (const auto doubt = Doubt(quali, AType, start, givenOn); doubt && !AAsk(*doubt)) continue;
    }
    TItemList* protocol = quali->GetProtocolList();
    std::unique_ptr<TBaseData> node(NewListItem(protocol));
    if (!node) continue;
    const std::pair<const char*, QString> values[] = {
        {"DateOfExtension", TMorvQualiRangeUtils::DateText(DayOf(AInput.DateOfExtension))},
        {"StartDateOfExt", TMorvQualiRangeUtils::DateText(start)},
        {"Name", AInput.Name},
        {"Title", AInput.Title},
        {"Reference", AInput.Job},
        {"Type", AType},
    };
    for (const auto& [name, text] : values) EnsureValue(node.get(), S(name), TValueTypeEnum::vtString)->SetSilent(text);
    protocol->Add(node.release());
    ++result.Extended;
  }
  if (several) {
    result.EndDialog = result.Extended == result.Selected ? 301 : 302;
    if (AShowDialog) AShowDialog(result.EndDialog);
  }
  return result;
}

}  // namespace morv
