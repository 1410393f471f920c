#include "lang/LookupData.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "framework/Resources.h"
#include "lang/ExamA.h"
#include "lang/WeldMethods.h"

namespace morv {

namespace {
QString LookupChildText(const pugi::xml_node& n, const char* name) {
  return QString::fromUtf8(n.child(name).text().get());
}
}  // namespace

TLookupEntry::TLookupEntry(const QString& AFlag, const QString& AName, const QString& AValue,
                           const QString& ATextID, const QString& AOption, const QString& AWorldNorm,
                           const QString& AFilter1, const QString& AFilter2, const QString& AFilter3,
                           const QString& AFilter4, const QString& AFilter5)
    : Flag(AFlag),
      Name(AName),
      Value(AValue),
      Option(AOption),
      TextID(ATextID),
      WorldNorm(AWorldNorm),
      Filter1(AFilter1),
      Filter2(AFilter2),
      Filter3(AFilter3),
      Filter4(AFilter4),
      Filter5(AFilter5) {}

QString TLookupEntry::Filter(int ANumber) const {
  switch (ANumber) {
    case 1:
      return Filter1;
    case 2:
      return Filter2;
    case 3:
      return Filter3;
    case 4:
      return Filter4;
    case 5:
      return Filter5;
    default:
      return {};
  }
}

TLookupEntry* TLookupEntryList::Next(const TLookupEntry* AEntry) const {
  if (size() < 2 || !AEntry) return nullptr;
  for (size_t i = 0; i < size(); ++i) {
    if ((*this)[i].get() == AEntry) return (*this)[(i + 1) % size()].get();
  }
  return nullptr;
}

void TLookupItem::AddEntry(std::unique_ptr<TLookupEntry> AEntry) {
  if (AEntry) FLookupEntryList.push_back(std::move(AEntry));
}

TLookupEntry* TLookupItem::GetEntry(const QString& AValue) const {
  for (const auto& e : FLookupEntryList)
    if (e->Value == AValue) return e.get();
  return nullptr;
}

TLookupMan::~TLookupMan() { Clear(); }

void TLookupMan::AddItem(const QString& AName, std::unique_ptr<TLookupItem> AItem) {
  if (!AItem) return;
  if (FLookupItemList.contains(AName))
    throw std::runtime_error(("Duplicate look-up list: " + AName).toStdString());
  FLookupItemList.insert(AName, AItem.release());
  FNames << AName;
}

void TLookupMan::Clear() {
  qDeleteAll(FLookupItemList);
  FLookupItemList.clear();
  FNames.clear();
}

TLookupMan& LookupMan() {
  static TLookupMan man;
  return man;
}

// ---------------------------------------------------------------------------------------------

void TMorvLookupRec::Clear() {
  MultiSelect = false;
  DontShowValues = false;
  TypedTextKept = false;
  ClosedList = false;
  LookupItemName.clear();
  FilterName.clear();
  FilterValue.clear();
}

void TMorvLookupRec::SetFullCode(const QString& ACode) {
  Clear();
  FFullCode = ACode;
  Parse();
}

void TMorvLookupRec::Parse() {
  const qsizetype dash = FFullCode.indexOf(u'-');
  if (dash < 0) {
    LookupItemName = FFullCode;
    return;
  }
  LookupItemName = FFullCode.left(dash);
  const QStringList options = FFullCode.mid(dash + 1).split(u'-');
  for (const QString& o : options) {
    if (o == u"M") {
      MultiSelect = true;
    } else if (o == u"D") {
      DontShowValues = true;
    } else if (o == u"T") {
      TypedTextKept = true;
    } else if (o == u"C") {
      ClosedList = true;
    } else if (o.size() >= 2 && o.at(0) == u'F' && o.at(1) >= u'1' && o.at(1) <= u'5') {
      FilterName = o.left(2);
      FilterValue = o.mid(2);
    }
  }
}

// ---------------------------------------------------------------------------------------------

void TMorvLookupIO::ReadLookupListsFromRess() {
  LookupMan().Clear();
  pugi::xml_document doc;
  LoadXMLfromResOrFile(doc, QStringLiteral("LOOKUPRT_RCDATA"), QString());
  ReadLookupListsFromDocument(doc);
}

void TMorvLookupIO::ReadLookupListsFromDocument(const pugi::xml_document& ADoc) {
  for (pugi::xml_node list : ADoc.document_element().children()) {
    if (list.type() != pugi::node_element) continue;
    auto item = std::make_unique<TLookupItem>(QString::fromUtf8(list.attribute("Name").value()));
    TLookupItem* target = item.get();
    LookupMan().AddItem(target->Name, std::move(item));  // filed before its entries are read
    for (pugi::xml_node e : list.children()) {
      if (e.type() != pugi::node_element) continue;
      target->AddEntry(std::make_unique<TLookupEntry>(
          LookupChildText(e, "Flag"), LookupChildText(e, "Name"), LookupChildText(e, "Value"), LookupChildText(e, "LangID"),
          LookupChildText(e, "Option"), LookupChildText(e, "WorldNorm"), LookupChildText(e, "Filter1"), LookupChildText(e, "Filter2"),
          LookupChildText(e, "Filter3"), LookupChildText(e, "Filter4"), LookupChildText(e, "Filter5")));
    }
  }
}

void TMorvLookupIO::ReadLookupListsFromDBData() {
  const QString wmName = QStringLiteral("xl_WeldMethods_LUV");
  auto wm = std::make_unique<TLookupItem>(wmName);
  TLookupItem* wmList = wm.get();
  LookupMan().AddItem(wmName, std::move(wm));
  for (const auto& m : Methods().Items()) {
    wmList->AddEntry(std::make_unique<TLookupEntry>(QString(), wmName, m->ID(), m->ShortTextID(), m->Lookup(),
                                                    m->EA(), m->Lookup()));
  }
  const QString exName = QStringLiteral("xl_ExamA_LUV");
  auto ex = std::make_unique<TLookupItem>(exName);
  TLookupItem* exList = ex.get();
  LookupMan().AddItem(exName, std::move(ex));
  for (const auto& e : ExamAData().Items()) {
    exList->AddEntry(
        std::make_unique<TLookupEntry>(QString(), exName, e->TypeOfTest, e->LangID, QString(), e->WorldNorm));
  }
}

}  // namespace morv
