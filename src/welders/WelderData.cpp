#include "welders/WelderData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <typeinfo>
#include <vector>

#include "data/catalogue/DataCorrector.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/DataUtils.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "welders/Alarms.h"
#include "welders/WelderData_p.h"
#include "welders/calc/PnoCalcer.h"
#include "welders/calc/QualiCalcer.h"

namespace morv {

using welderdetail::EnsureValue;
using welderdetail::IsPendingInterned;
using welderdetail::TextOf;

namespace {
const QString kScopeList = QStringLiteral("WeldQualiScopeList");
const QString kType = QStringLiteral("wqsType");

// The default list of qualifications and processes in the name table:
// found once, not for every qualification or process made.
const QString* ScopeListName() {
  static const QString* const name = TNameTable::Intern(kScopeList);
  return name;
}

// ChildAs by a name of the name table: the child is found by the pointer
// of its name, not by comparing texts.
template <class T>
T* ChildAsNamed(const TBaseData* AData, const QString* AName) {
  TBaseData* child = AData->ChildByName(AName);
  if (!child) return nullptr;
  T* t = NodeCast<T>(child);
  if (!t) throw EInvalidCast();
  return t;
}

bool ValueIsTrue(const TBaseData* AData, const QString& AName) {
  const TValueData* v = AData ? AData->ValueD(AName) : nullptr;
  return v && v->GetAsBoolean();
}

// The computed values of a qualification, in the order they are bound.
struct TWqComputed {
  const char* name;
  TValueTypeEnum type;
};
constexpr TWqComputed kWqComputed[] = {
    {"WelderType", TValueTypeEnum::vtString},  {"CertificateCaption", TValueTypeEnum::vtString},
    {"SixMonth", TValueTypeEnum::vtDate},      {"ValidUntil", TValueTypeEnum::vtDate},
    {"OtherCertUntil", TValueTypeEnum::vtDate}, {"ValidUntilNext", TValueTypeEnum::vtDate},
    {"AlertSixM", TValueTypeEnum::vtInteger},  {"AlertValid", TValueTypeEnum::vtInteger},
    {"Visible", TValueTypeEnum::vtBool},
};

static_assert(std::size(kWqComputed) == 9, "TWeldQuali::BindComputed switches over kWqComputed by its order");

// The names of kWqComputed in the name table, in the same order.
const std::array<const QString*, std::size(kWqComputed)>& WqComputedNames() {
  static const auto names = welderdetail::InternedNames(kWqComputed);
  return names;
}

// The scope's type "wqsType" in the name table.
const QString* TypeName() {
  static const QString* const type = TNameTable::Intern(kType);
  return type;
}

// The scope's caption "wqsCaption" in the name table.
const QString* CaptionName() {
  static const QString* const caption = TNameTable::Intern(QStringLiteral("wqsCaption"));
  return caption;
}

bool NameIs(const QString& AName, const char* AWhat) {
  return AName.compare(QLatin1String(AWhat), Qt::CaseInsensitive) == 0;
}

// The letter of a scope type of one letter ("T", "R", "C"), else 0: told
// apart without comparing texts.
char16_t TypeLetter(const QString& AType) { return AType.size() == 1 ? AType.front().unicode() : u'\0'; }

// The filter page's flag "Filtered" of a qualification or scope. The welder
// tree asks it of every qualification when it is filled: the name is looked
// up by its shared text, and a flag still to be made holds nothing (false)
// and is not made for the asking.
bool FilteredFlag(const TBaseData* AData) {
  static const QString kFiltered = QStringLiteral("Filtered");
  static const QString* const shared = TNameTable::Intern(kFiltered);
  if (!AData) return false;
  if (AData->isUnmadeEmpty(shared)) return false;
  const TBaseData* child = AData->ChildByName(shared);
  const TValueData* v = child && child->isValue() ? child->AsValue() : AData->ValueD(kFiltered);
  return v && v->GetAsBoolean();
}

// Whether a node at AFrom or above it is a weld process.
bool BelowProcess(const TBaseData* AFrom) {
  static const QString kProcess = QStringLiteral("WeldQualiProcess");
  for (const TBaseData* p = AFrom; p; p = p->ParentData())
    if (p->GetXMLName() == kProcess) return true;
  return false;
}
}  // namespace

// ------------------------------------------------------------ scopes

void TWeldQualiScope::Init(const QString& AType) { InitAs(AType, false, isProcessScope()); }

void TWeldQualiScope::InitForRead(const QString& AType) { InitAs(AType, true, isProcessScope()); }

void TWeldQualiScope::InitAs(const QString& AType, bool AForRead, bool AProcessScope) {
  if (AForRead)
    FTypeAfterRead = AType.isEmpty() ? u'\0' : AType.front().unicode();
  else
    EnsureValue(this, TypeName(), TValueTypeEnum::vtString)->SetSilent(AType);
  SetUp(AType, AProcessScope);
}

void TWeldQualiScope::FinishRead() {
  if (!FTypeAfterRead) return;
  static const QString kTest = QStringLiteral("T"), kRange = QStringLiteral("R");
  const QString type = FTypeAfterRead == u'T' ? kTest : FTypeAfterRead == u'R' ? kRange : QString(QChar(FTypeAfterRead));
  FTypeAfterRead = 0;
  welderdetail::DefaultAfterRead(this, TypeName(), type);
}

void TWeldQualiScope::SetUp(const QString& AType, bool AProcessScope) {
  // a caption the catalogue leaves to first use is bound when it is made
  FInited = true;
  if (!IsPendingInterned(this, CaptionName())) BindCaption(EnsureValue(this, CaptionName(), TValueTypeEnum::vtString));
  // a process scope reads the joint of the qualification's own scope of
  // its own type (the names and links of the three types are found once:
  // a register sets up thousands of them)
  if (!AProcessScope) return;
  struct TJointLink {
    const QString* name;
    QString byType[3];
    const QString* internedByType[3];
  };
  const auto makeLink = [](const QString& AName) {
    TJointLink link{TNameTable::Intern(AName), {}, {}};
    static const QString kTypes[] = {QStringLiteral("T"), QStringLiteral("R"), QStringLiteral("C")};
    for (int i = 0; i < 3; ++i) {
      link.byType[i] = QStringLiteral("P.P.[%1].%2").arg(kTypes[i], AName);
      link.internedByType[i] = TNameTable::Intern(link.byType[i]);
    }
    return link;
  };
  static const TJointLink kJointLinks[] = {makeLink(QStringLiteral("wqsJointtype")),
                                           makeLink(QStringLiteral("wqsJointtype3"))};
  const char16_t letter = TypeLetter(AType);
  const int known = letter == u'T' ? 0 : letter == u'R' ? 1 : letter == u'C' ? 2 : -1;
  // a joint value still to be made gets the catalogue's link when it is
  // made: when that is the link of this type (a test scope's), it waits
  for (const TJointLink& link : kJointLinks) {
    if (const std::optional<TUnmadeValue> unmade = known >= 0 ? Unmade(link.name) : std::nullopt;
        unmade && unmade->link == link.internedByType[known])
      continue;
    TBaseData* child = ChildByName(link.name);
    TValueData* v = child ? child->AsValue() : ValueNoL(*link.name);
    if (!v) continue;
    // a link is a text of the name table: a link of one of the three types
    // is known by its pointer, without reading its text
    const QString& linked = v->LinkedValueName();
    const int linkedType = &linked == link.internedByType[0]   ? 0
                           : &linked == link.internedByType[1] ? 1
                           : &linked == link.internedByType[2] ? 2
                                                               : -1;
    if (known >= 0 && linkedType == known) continue;
    if (linkedType < 0) {
      if (known >= 0 && linked == link.byType[known]) continue;
      // the catalogue's link names a scope's value
      if (!linked.startsWith(QLatin1String("P.P.["))) continue;
    }
    if (known >= 0)
      v->SetInternedLinkedValueName(link.internedByType[known]);
    else
      v->SetLinkedValueName(QStringLiteral("P.P.[%1].%2").arg(AType, *link.name));
  }
}

void TWeldQualiScope::BindCaption(TValueData* ACaption) {
  ACaption->SetXMLSave(false);
  ACaption->SetOnGetValue([this](TValueData*) {
    const QString type = ScopeType();
    if (type == u"T") return QStringLiteral("vawqsProof");
    if (type == u"R") return QStringLiteral("vawqsScope");
    if (type == u"C") return QStringLiteral("vawqsCalced");
    return QString();
  });
}

void TWeldQualiScope::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  if (FInited && &AChild->GetDataName() == CaptionName())
    if (TValueData* v = AChild->AsValue()) BindCaption(v);
}

QString TWeldQualiScope::ScopeType() const { return TextOf(this, kType); }

bool TWeldQualiScope::isProcessScope() const { return BelowProcess(ParentData()); }

TWeldQuali* TWeldQualiScope::GetQuali() const {
  for (TBaseData* p = ParentData(); p; p = p->ParentData())
    if (auto* q = dynamic_cast<TWeldQuali*>(p)) return q;
  return nullptr;
}

void TWeldQualiScope::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value) return;
  TWeldQuali* quali = GetQuali();
  const QString name = Value->GetXMLName();
  const bool test = isScopeTest();
  if (test && isNormalScope() && NameIs(name, "wqsJointtype3")) {
    // the joint form gives the kind of weld
    const QString form = Value->GetS();
    QString kind;
    if (NameIs(form, "vaPlateFillet") || NameIs(form, "vaPipeFillet"))
      kind = QStringLiteral("FW");
    else if (NameIs(form, "vaPlateGroove") || NameIs(form, "vaPipeGroove"))
      kind = QStringLiteral("BW");
    if (TValueData* joint = ValueD(QStringLiteral("wqsJointtype")); joint && joint->GetValue() != kind)
      joint->SetValue(kind);
  }
  if (test && isNormalScope() && NameIs(name, "wqsJointtype") && quali) quali->NotifyProcessScopesValueChanged(Value);
  if (test && isProcessScope() && NameIs(name, "wqsJointtype")) {
    NotifyTaskObservers(QStringLiteral("&ObsRefilter"), this, false);
    const QString norm = quali ? quali->GetWorldNorm() : QString();
    if ((norm == u"A" || norm == u"W") && TextOf(this, QStringLiteral("wqsJointtype")) == u"FW") {
      TValueData* backing = ValueD(QStringLiteral("wqsBacking"));
      const QString b = backing ? backing->GetS() : QString();
      if (backing && !NameIs(b, "vaWith") && !NameIs(b, "vaYes") && !NameIs(b, "vaBackingUsed"))
        backing->SetValue(QStringLiteral("vaWith"));
    }
  }
  if (quali && quali->QualiCalcingAllowed && test) quali->CalcQuali();
}

// the type's name is found in the name table once, not for every list made
TWeldQualiScopeList::TWeldQualiScopeList() { SetTypeValueName(TypeName()); }

TWeldQualiScopeList::TWeldQualiScopeList(TBaseData* AParentData, const QString& ANodeName)
    : TItemList(AParentData, ANodeName) {
  SetTypeValueName(TypeName());
}

void TWeldQualiScopeList::AfterCreate() {
  TItemList::AfterCreate();
  if (Count() > 0) return;
  // a load reads "T" and "R" over these: their types wait for the file
  FTypesLeftToRead = TListServices::MakingForRead();
  // the scopes of a list lie below the same nodes: asked once for them
  const bool ofProcess = ScopesOfProcess();
  static const QString kTest = QStringLiteral("T"), kRange = QStringLiteral("R"), kComputed = QStringLiteral("C");
  if (MakeScope(kTest, FTypesLeftToRead, ofProcess) && MakeScope(kRange, FTypesLeftToRead, ofProcess))
    MakeScope(kComputed, false, ofProcess);
}

void TWeldQualiScopeList::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  TItemList::ReadFromXMLNode(ParentNode, idx);
  if (!FTypesLeftToRead) return;
  FTypesLeftToRead = false;
  for (TBaseData* item : MadeChildren())
    if (auto* scope = NodeCast<TWeldQualiScope>(item)) scope->FinishRead();
}

TWeldQualiScope* TWeldQualiScopeList::MakeScope(const QString& AType) {
  return MakeScope(AType, false, ScopesOfProcess());
}

// an item linked to the list has the list's parent as its parent
bool TWeldQualiScopeList::ScopesOfProcess() const { return BelowProcess(ParentData()); }

TWeldQualiScope* TWeldQualiScopeList::MakeScope(const QString& AType, bool AForRead, bool AProcessScope) {
  TMatrixItem* ma = MaItem();
  TBaseData* node = TListServices::CreateNode(ma ? ma->GetDataName() : QStringLiteral("WeldQualiScope"), ma);
  auto* scope = NodeCast<TWeldQualiScope>(node);
  if (!scope) {
    delete node;
    return nullptr;
  }
  // at the end of what is made: "C", made on first use, comes last
  LinkItem(scope, MadeChildren().Count());
  scope->InitAs(AType, AForRead, AProcessScope);
  if (TypeLetter(AType) == u'C') scope->SetXMLSave(false);
  return scope;
}

TWeldQualiScope* TWeldQualiScopeList::byType(const QString& AType) const {
  return dynamic_cast<TWeldQualiScope*>(ItemDataByType(AType));
}

void TWeldQualiScopeList::AssignTo(TBaseData* Dest, TDataNoise ANoise) {
  auto* dest = dynamic_cast<TWeldQualiScopeList*>(Dest);
  if (!dest) return TItemList::AssignTo(Dest, ANoise);
  if (!CanAssign()) return;
  for (int i = 0; i < Count() && i < dest->Count(); ++i) {
    TBaseData* target = dest->ItemData(i);
    ItemData(i)->AssignTo(target, ANoise);
  }
}

void TWeldQualiScopeList::AssignTo_N(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef& ANameMap) {
  auto* dest = dynamic_cast<TWeldQualiScopeList*>(Dest);
  if (!dest) return TItemList::AssignTo_N(Dest, ANoise, ANameMap);
  if (!CanAssign()) return;
  for (int i = 0; i < Count() && i < dest->Count(); ++i) ItemData(i)->AssignTo_N(dest->ItemData(i), ANoise, ANameMap);
}

// ------------------------------------------------------------ processes

TWeldQualiProcess::TWeldQualiProcess() { SetDefaultListName(ScopeListName()); }

TWeldQualiProcess::TWeldQualiProcess(TBaseData* AParentData, const QString& ANodeName)
    : TBaseItem(AParentData, ANodeName) {
  SetDefaultListName(ScopeListName());
}

TWeldQualiScopeList* TWeldQualiProcess::GetWQScopes() const {
  return ChildAsNamed<TWeldQualiScopeList>(this, ScopeListName());
}

void TWeldQualiProcessList::AfterCreate() {
  TItemList::AfterCreate();
  if (Count() > 0) return;
  // a load makes the file's processes itself; a process made here would
  // only be read over
  if (TListServices::MakingForRead()) {
    FProcessLeftToRead = true;
    return;
  }
  AddDefaultProcess();
}

void TWeldQualiProcessList::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  TItemList::ReadFromXMLNode(ParentNode, idx);
  if (!FProcessLeftToRead) return;
  FProcessLeftToRead = false;
  if (Count() == 0) AddDefaultProcess();
}

void TWeldQualiProcessList::AddDefaultProcess() {
  TMatrixItem* ma = MaItem();
  TBaseData* node = TListServices::CreateNode(ma ? ma->GetDataName() : QStringLiteral("WeldQualiProcess"), ma);
  if (node) LinkItem(node, 0);
}

// ------------------------------------------------------------ qualifications

TWeldQuali::TWeldQuali() { SetDefaultListName(ScopeListName()); }

TWeldQuali::TWeldQuali(TBaseData* AParentData, const QString& ANodeName) : TBaseItem(AParentData, ANodeName) {
  SetDefaultListName(ScopeListName());
}

void TWeldQuali::AddTestCentres(bool AAfterRead) {
  static const QString* const kind = TNameTable::Intern(QStringLiteral("Kind"));
  static const QString kinds[] = {QStringLiteral("vaTCFilmOrSpecimen"), QStringLiteral("vaTCMechanicalTest"),
                                  QStringLiteral("vaTCSuperVisor")};
  static const QString* const centreList = TNameTable::Intern(QStringLiteral("WeldQualiTestCenterList"));
  // the register's class of the list, else any item list (one cast for
  // the list of every qualification a load reads)
  TBaseData* list = ChildByName(centreList);
  auto* registers = NodeCast<TWeldQualiTestCenterList>(list);
  TItemList* centres = registers ? registers : dynamic_cast<TItemList*>(list);
  if (!centres) return;
  // a new qualification's list is empty; a read one holds the file's
  const int read = AAfterRead ? centres->Count() : 0;
  if (!AAfterRead && centres->Count() > 0) return;
  // the centres the file held take the kind of their place where it gave
  // none, as centres made before the read would have kept theirs
  for (int i = 0; i < read && i < static_cast<int>(std::size(kinds)); ++i)
    welderdetail::DefaultAfterRead(centres->ItemData(i), kind, kinds[i]);
  TMatrixItem* ma = centres->MaItem();
  for (int i = read; i < static_cast<int>(std::size(kinds)); ++i) {
    TBaseData* node = TListServices::CreateNode(ma ? ma->GetDataName() : QStringLiteral("WeldQualiTestCenter"), ma);
    if (!node) break;
    centres->Add(node);
    EnsureValue(node, kind, TValueTypeEnum::vtString)->SetSilent(kinds[i]);
  }
  centres->SetModified(false);
}

void TWeldQuali::AfterCreate() {
  TBaseItem::AfterCreate();
  // a load reads the centres of its file; those it lacks are added after
  // the read (AfterReadXMLNode)
  if (TListServices::MakingForRead())
    FCentresLeftToRead = true;
  else
    AddTestCentres(false);
  // a computed value the catalogue leaves to first use is bound when it
  // is made (PendingChildMade), whatever it would hold ("Visible" waits with
  // its default); the others are bound now
  const auto& names = WqComputedNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (!isUnmade(names[i])) BindComputed(EnsureValue(this, names[i], kWqComputed[i].type));
}

void TWeldQuali::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  if (TValueData* v = AChild ? AChild->AsValue() : nullptr) BindComputed(v);
}

bool TWeldQuali::BindComputed(TValueData* AValue) {
  // every value the qualification makes on first use comes here: a node's
  // name is a text of the name table, the same text the same pointer
  const QString* name = &AValue->GetDataName();
  const auto& names = WqComputedNames();
  const size_t which = static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  // the getters hold the qualification only: a handler that small is kept
  // inside the value's handler, without an allocation of its own
  using TDates = TMorvQualiRangeUtils;
  const auto alert = [AValue] {
    AValue->SetXMLSave(false);
    AValue->SetCanAssign(false);
  };
  switch (which) {  // the order of kWqComputed
    case 0:  // "WelderType"
      AValue->SetOnGetValue([this](TValueData*) { return WelderType(); });
      break;
    case 1:  // "CertificateCaption"
      AValue->SetXMLSave(false);
      AValue->SetOnGetValue([this](TValueData*) { return CertificateCaption(); });
      break;
    case 2:  // "SixMonth"
      AValue->SetOnGetValue([this](TValueData*) { return TDates::DateText(SixMonth()); });
      break;
    case 3:  // "ValidUntil"
      AValue->SetOnGetValue([this](TValueData*) { return TDates::DateText(ValidUntil()); });
      break;
    case 4:  // "OtherCertUntil"
      AValue->SetOnGetValue([this](TValueData*) { return TDates::DateText(OtherCertUntil()); });
      break;
    case 5:  // "ValidUntilNext"
      AValue->SetXMLSave(false);
      AValue->SetOnGetValue([this](TValueData*) { return TDates::DateText(ValidUntilNext()); });
      break;
    case 6:  // "AlertSixM"
      alert();
      AValue->SetOnGetValue([this](TValueData*) { return QString::number(AlertSixM()); });
      break;
    case 7:  // "AlertValid"
      alert();
      AValue->SetOnGetValue([this](TValueData*) { return QString::number(AlertValid()); });
      break;
    case 8:  // "Visible"
      AValue->SetXMLSave(false);
      AValue->SetOnGetBoolValue([this](TValueData*) { return IsVisible(); });
      break;
    default:
      return false;
  }
  return true;
}

QString TWeldQuali::StoredText(const QString& AName) const {
  // a value not made yet has stored what the file held for it, kept by the
  // node: the alarm pass after a load reads the dates of every
  // qualification without making them
  if (std::optional<QString> unmade = StoredTextOf(AName)) return *unmade;
  const TValueData* v = ValueD(AName);
  return v ? v->StoredText() : QString();
}

void TWeldQuali::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value) return;
  const QString xml = Value->GetXMLName();
  const QString name = Value->GetDataName();
  if (xml == u"ProofNorm") {
    CalcQuali();
    const TMorvQualiNorm norm = TWeldQualiHelper::GetNorm(this);
    if (TValueData* base = ValueD(QStringLiteral("QBase"))) base->SetValue(TMorvQualiNormUtils::DefaultQualiBase(norm));
    if (TValueData* range = ValueD(QStringLiteral("ValidRange")))
      range->SetValue(TMorvQualiNormUtils::DefaultValidRange(norm));
  }
  if (xml == u"wqsWeldTyp") {
    if (auto* scopes = dynamic_cast<TWeldQualiScopeList*>(Value->ParentData() ? Value->ParentData()->ParentList()
                                                                                : nullptr)) {
      const QString text = Value->GetS();
      for (const char* type : {"T", "R", "C"})
        if (TWeldQualiScope* scope = scopes->byType(QString::fromLatin1(type)))
          if (TValueData* v = scope->ValueD(QStringLiteral("wqsWeldTyp")); v && v != Value && v->GetValue() != text)
            v->SetValue(text);
    }
  }
  const TBaseData* parent = Value->ParentData();
  if (parent && (NameIs(parent->GetDataName(), "GW1") || NameIs(parent->GetDataName(), "GW2"))) {
    TMorvQualiCalcer2::CalcScopeMaterials(this);
    CalcQuali();
  }
  if (NameIs(name, "wqsJointtype")) {
    const QString norm = GetWorldNorm();
    if (norm == u"A" || norm == u"W") TMorvQualiCalcer2::CalcScopeMaterials(this);
  }
  if (name == u"ExamDate") {
    if (!Value->hasData()) {
      for (const QString& n : {QStringLiteral("SixMonth"), QStringLiteral("ValidUntil")})
        if (TValueData* v = ValueD(n); v && !v->StoredText().isEmpty()) v->SetValue(QString());
    }
    for (const QString& n : {QStringLiteral("SixMonth"), QStringLiteral("ValidUntil"), QStringLiteral("ValidUntilNext")})
      if (TValueData* v = ValueD(n)) v->hasChanged();
  }
  if (name == u"DateValidUntil" && parent && parent->GetDataName() == u"ProtocolExtension")
    if (TValueData* v = ValueD(QStringLiteral("SixMonth"))) v->hasChanged();
  if (name == u"OtherCertUntil") {
    for (const QString& n : {QStringLiteral("SixMonth"), QStringLiteral("ValidUntil")})
      if (TValueData* v = ValueD(n)) v->SetSilent(QString());
  }
}

void TWeldQuali::ListChanged(TBaseData* List) {
  TBaseItem::ListChanged(List);
  if (List && List->GetDataName() == u"ProtocolExtensionList")
    if (TValueData* v = ValueD(QStringLiteral("SixMonth"))) v->hasChanged();
}

void TWeldQuali::AfterReadXMLNode() {
  TBaseItem::AfterReadXMLNode();
  if (FCentresLeftToRead) {
    FCentresLeftToRead = false;
    AddTestCentres(true);
  }
  if (TWeldQualiExamList* exams = GetExamList()) TDataCorrector::CorrectExamType(exams);
}

TWeldQualiScopeList* TWeldQuali::GetWQScopes() const { return ChildAsNamed<TWeldQualiScopeList>(this, ScopeListName()); }

TWeldQualiProcessList* TWeldQuali::GetProcesses() const {
  static const QString* const name = TNameTable::Intern(QStringLiteral("WeldQualiProcessList"));
  return ChildAsNamed<TWeldQualiProcessList>(this, name);
}

TWeldQualiExamList* TWeldQuali::GetExamList() const {
  static const QString* const name = TNameTable::Intern(QStringLiteral("ExamList"));
  return ChildAsNamed<TWeldQualiExamList>(this, name);
}

TItemList* TWeldQuali::GetProtocolList() const {
  static const QString* const name = TNameTable::Intern(QStringLiteral("ProtocolExtensionList"));
  return ChildAsNamed<TItemList>(this, name);
}

TWelder* TWeldQuali::GetWelder() const { return dynamic_cast<TWelder*>(ParentData()); }


bool TWeldQuali::IsVisible() const {
  if (FilteredFlag(this)) return false;
  // hidden only when the filter hid both the test piece and the range
  const TWeldQualiScopeList* scopes = GetWQScopes();
  if (!scopes) return true;
  const auto filtered = [scopes](const QString& AType) { return FilteredFlag(scopes->byType(AType)); };
  static const QString kTest = QStringLiteral("T"), kRange = QStringLiteral("R");
  return !filtered(kTest) || !filtered(kRange);
}

bool TWeldQuali::IsActive() const { return ValueIsTrue(this, QStringLiteral("State")); }

TBaseData* TWeldQuali::NavScopeByType(const QString& AType) const {
  const TWeldQualiScopeList* scopes = GetWQScopes();
  return scopes ? scopes->byType(AType) : nullptr;
}

TWorldNorm TWeldQuali::GetWorldNorm() const {
  if (WelderType() == u"X") return QStringLiteral("X");
  const QString ea = TextOf(this, QStringLiteral("EA"));
  if (!ea.isEmpty()) return ea;
  // a qualification without its letter (older files) takes it from the norm
  switch (TWeldQualiHelper::GetNorm(this)) {
    case TMorvQualiNorm::qnASME:
      return QStringLiteral("A");
    case TMorvQualiNorm::qnAWS:
      return QStringLiteral("W");
    case TMorvQualiNorm::qnNone:
      return QString();
    default:
      return QStringLiteral("E");
  }
}

QString TWeldQuali::WelderType() const {
  const QString stored = StoredText(QStringLiteral("WelderType"));
  if (!stored.isEmpty()) return stored;
  switch (TWeldQualiHelper::GetNorm(this)) {
    case TMorvQualiNorm::qnNone:
      return QString();
    case TMorvQualiNorm::qn14732:
    case TMorvQualiNorm::qn1418:
      return QStringLiteral("O");
    case TMorvQualiNorm::qnOther:
      return QStringLiteral("X");
    default:
      return QStringLiteral("W");
  }
}

QString TWeldQuali::CertificateCaption() const {
  const QString norm = GetWorldNorm();
  if (norm != u"A" && norm != u"W") return QString();
  const QString type = WelderType();
  if (type == u"W") return QStringLiteral("WELDER PERFORMANCE QUALIFICATION (WPQ)");
  if (type == u"O") return QStringLiteral("WELDING OPERATOR PERFORMANCE QUALIFICATION (WOPQ)");
  return QString();
}

QDate TWeldQuali::SixMonth() const {
  QString start;
  const TItemList* protocol = GetProtocolList();
  if (protocol && protocol->Count() > 0) {
    start = TextOf(protocol->ItemData(protocol->Count() - 1), QStringLiteral("StartDateOfExt"));
  } else {
    const QString stored = StoredText(QStringLiteral("SixMonth"));
    if (QDate d = TMorvQualiRangeUtils::ParseDate(stored); d.isValid()) return d;
    start = TextOf(this, QStringLiteral("ExamDate"));
  }
  return TMorvQualiRangeUtils::CalcSixMonthUntil(start);
}

QDate TWeldQuali::ValidUntil() const {
  const TItemList* protocol = GetProtocolList();
  if (protocol)
    for (int i = protocol->Count() - 1; i >= 0; --i)
      if (TextOf(protocol->ItemData(i), QStringLiteral("Type")) == u"ExtValidity")
        return TMorvQualiRangeUtils::CalcCertUntil(TextOf(protocol->ItemData(i), QStringLiteral("StartDateOfExt")),
                                                   this);
  if (QDate d = TMorvQualiRangeUtils::ParseDate(StoredText(QStringLiteral("ValidUntil"))); d.isValid()) return d;
  return TMorvQualiRangeUtils::CalcCertUntil(TextOf(this, QStringLiteral("ExamDate")), this);
}

QDate TWeldQuali::ValidUntilNext() const {
  const QDate until = ValidUntil();
  QDate next;
  if (!until.isValid()) return next;
  TMorvQualiNormUtils::CalcFinalDate(until, TextOf(this, QStringLiteral("ValidRange")), next);
  return next;
}

QDate TWeldQuali::OtherCertUntil() const {
  for (const char* name : {"OtherCertUntil", "SixMonth", "ValidUntil"})
    if (QDate d = TMorvQualiRangeUtils::ParseDate(StoredText(QString::fromLatin1(name))); d.isValid()) return d;
  return QDate();
}

void TWeldQuali::CalcQuali() {
  if (!QualiCalcingAllowed) return;
  if (TWeldQualiScopeList* scopes = GetWQScopes())
    if (TWeldQualiScope* test = scopes->byType(QStringLiteral("T"))) QualiCalcer().Calc(test);
  if (TWeldQualiProcessList* processes = GetProcesses())
    for (TBaseItem* item : *processes)
      if (auto* process = dynamic_cast<TWeldQualiProcess*>(item))
        if (TWeldQualiScopeList* scopes = process->GetWQScopes())
          if (TWeldQualiScope* test = scopes->byType(QStringLiteral("T"))) QualiCalcer().Calc(test);
}

void TWeldQuali::NotifyProcessScopesValueChanged(TValueData* Value) {
  TWeldQualiProcessList* processes = GetProcesses();
  if (!processes) return;
  for (TBaseItem* item : *processes)
    if (auto* process = dynamic_cast<TWeldQualiProcess*>(item))
      if (TWeldQualiScopeList* scopes = process->GetWQScopes())
        if (TWeldQualiScope* test = scopes->byType(QStringLiteral("T"))) test->ValueChanged(Value);
}

}  // namespace morv
