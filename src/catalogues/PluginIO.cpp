/*
 * Turns catalogue XML into records, filters and column descriptions, and writes the user's records
 * back. LoadFromXML runs the steps for info, caption, filters and records on one document, while
 * LoadFromXMLHeader reads the columns separately. Record values pass through ReadPluginValue,
 * whose result depends on the interface language and the default locale. TWPSTreeSaver reverses
 * the decimal separator for gas percentages and replaces only the Datastore, so the rest of an
 * existing document stays.
 */
#include "catalogues/PluginIO.h"

#include <QLocale>
#include <algorithm>
#include <cstring>

#include "framework/XMLUtils.h"
#include "lang/Lingua.h"

namespace morv {

namespace {

const char* const kGasPercentages[] = {"KAR", "KCO2", "KO2", "KH2", "KN2", "KHe"};

bool IsGasPercentage(const QString& AName) {
  for (const char* n : kGasPercentages) {
    if (AName.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Tells a value in several languages from plain text. Comments and character data do not count as
// children here.
bool HasElementChild(const pugi::xml_node& ANode) {
  for (pugi::xml_node c = ANode.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) return true;
  }
  return false;
}

// The text of an element without element children (pcdata and cdata joined).
QString OwnText(const pugi::xml_node& ANode) {
  QString s;
  for (pugi::xml_node c = ANode.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += FromXml(c.value());
  }
  return s;
}

// A missing child is a null pugi node without children, so the result is an empty string and
// callers need no test of their own.
QString ChildText(const pugi::xml_node& ANode, const char* AName) { return OwnText(ANode.child(AName)); }

}  // namespace

// ------------------------------------------------------------------------------ value helpers

QString NodeValToGasFloat(const QString& AText) {
  const QString sep = QLocale().decimalPoint();
  QString s = AText;
  // The text is not parsed as a number; its dots are just replaced. With a decimal comma "82.5"
  // becomes "82,5", and a word without a dot stays as it is.
  if (sep != u".") s.replace(u'.', sep);
  return s;
}

bool isLingua(const pugi::xml_node& ANode) {
  bool b = false;
  return TryTextToBool(FromXml(ANode.attribute("lingua").value()), b) && b;
}

QString ReadLinguaNode(const pugi::xml_node& ANode, const QString& ALangCode) {
  if (!HasElementChild(ANode)) return OwnText(ANode);
  // A language the node does not hold gives an empty string, which ReadPluginValue takes as the
  // sign to try the next language.
  return OwnText(ANode.child(ToXml(ALangCode).c_str()));
}

Qt::Alignment VarToAlign(const QString& AText) {
  if (AText.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0) return Qt::AlignRight;
  if (AText.compare(QLatin1String("center"), Qt::CaseInsensitive) == 0) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

bool CatalogueBool(const QString& AText) {
  const QString t = AText.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok && v != 0.0;
}

QString ReadPluginValue(const pugi::xml_node& ANode) {
  const QString typ = FromXml(ANode.attribute("Typ").value());
  QString text;
  if (HasElementChild(ANode)) {
    // a value in several languages: the GUI language, else English, else German
    for (const QString& code : {Lingua().GetLingua(), QStringLiteral("en"), QStringLiteral("de")}) {
      if (code.isEmpty()) continue;
      text = ReadLinguaNode(ANode, code);
      if (!text.isEmpty()) break;
    }
  } else {
    text = OwnText(ANode);
  }
  // The order matters: the placeholder is emptied first, then the separator is adapted, and the
  // translation works on the finished text, changing it in place.
  if (text == u"...") text.clear();
  if (typ == u"Gasfloat") text = NodeValToGasFloat(text);
  Lingua().Plugin(text, typ);
  return text;
}

// ------------------------------------------------------------------------------------ reader

void TMorvPluginIO::LoadFromXML(const pugi::xml_document& ADoc, TPluginDatas& ACatalogue, bool) {
  const pugi::xml_node root = ADoc.document_element();
  // XMLLoadInfo has to come before XMLLoadCaption, because it clears FInfo and would wipe out the
  // caption stored there.
  XMLLoadInfo(root, ACatalogue);
  XMLLoadCaption(root, ACatalogue);
  XMLLoadFilter(root, ACatalogue);
  XMLLoadData(root, ACatalogue);
}

void TMorvPluginIO::XMLLoadInfo(const pugi::xml_node& ARoot, TPluginDatas& ACatalogue) {
  ACatalogue.FInfo.Clear();
  ACatalogue.FInfo.Owner = FromXml(ARoot.attribute("Owner").value());
  for (pugi::xml_node c = ARoot.child("Info").first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    ACatalogue.FInfo.Values.insert(FromXml(c.name()), OwnText(c));
  }
}

void TMorvPluginIO::XMLLoadCaption(const pugi::xml_node& ARoot, TPluginDatas& ACatalogue) {
  const pugi::xml_node caption = ARoot.child("Caption");
  if (!caption || HasElementChild(caption)) return;
  const QString text = OwnText(caption);
  if (!text.isEmpty()) ACatalogue.FInfo.Values.insert(QStringLiteral("Caption"), text);
}

void TMorvPluginIO::XMLLoadFilter(const pugi::xml_node& ARoot, TPluginDatas& ACatalogue) {
  ACatalogue.FFilter.clear();
  for (pugi::xml_node f = ARoot.child("Filters").first_child(); f; f = f.next_sibling()) {
    if (f.type() != pugi::node_element) continue;
    TFilterInfo info;
    info.Caption = Lingua().TextN(ChildText(f, "Caption"));
    info.Value = ChildText(f, "Value");
    ACatalogue.FFilter.push_back(std::move(info));
  }
}

void TMorvPluginIO::XMLLoadSZWGWList(const pugi::xml_node& AGWList, TPluginDataSZW& ARecord) {
  for (pugi::xml_node row = AGWList.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    TSZW_GW gw;
    gw.WNr = FromXml(row.attribute("WNR").value());
    gw.EN_Text = FromXml(row.attribute("EN_TEXT").value());
    gw.Value = FromXml(row.attribute("VALUE").value());
    ARecord.FGWList.push_back(std::move(gw));
  }
}

void TMorvPluginIO::XMLLoadData(const pugi::xml_node& ARoot, TPluginDatas& ACatalogue) {
  for (pugi::xml_node rec = ARoot.child("Datastore").first_child(); rec; rec = rec.next_sibling()) {
    if (rec.type() != pugi::node_element) continue;
    // Records are added to those the catalogue already holds, whereas info and filters are cleared
    // before they are read.
    TPluginDataBase& record = ACatalogue.Add();
    for (pugi::xml_node v = rec.first_child(); v; v = v.next_sibling()) {
      if (v.type() != pugi::node_element) continue;
      // GWList holds rows instead of a value, so it goes to the filler record's own list. For a
      // record of another kind it is skipped.
      if (std::strcmp(v.name(), "GWList") == 0) {
        if (auto* szw = dynamic_cast<TPluginDataSZW*>(&record)) XMLLoadSZWGWList(v, *szw);
        continue;
      }
      const bool textOnly = !HasElementChild(v) && !OwnText(v).isEmpty();
      // A plain element without text leaves no parameter behind, and one with child elements
      // counts only when marked lingua. A marked element is added even if its text turns out
      // empty.
      if (!textOnly && !isLingua(v)) continue;
      record.FTreeParams.Add(FromXml(v.name()), ReadPluginValue(v));
    }
    // Called after the inner loop, when the record has all its values.
    record.ReadSheets();
  }
}

void TMorvPluginIO::LoadFromXMLHeader(const pugi::xml_document& ADoc, TCatalogueColumns& AColumns) {
  AColumns.clear();
  for (pugi::xml_node col = ADoc.document_element().child("Header").child("Col"); col;
       col = col.next_sibling("Col")) {
    // A column without a Visible element is skipped too, since empty text reads as false.
    if (!CatalogueBool(ChildText(col, "Visible"))) continue;
    TCatalogueColumn c;
    c.CaptLangID = ReadLinguaNode(col.child("Caption"), QStringLiteral("de"));
    // The identifier is kept as the file has it, and only the copy is translated.
    c.Caption = c.CaptLangID;
    Lingua().Plugin(c.Caption, QString());
    const QString width = ChildText(col, "Width").trimmed();
    if (width.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0) {
      c.AutoWidth = true;
      c.ColWidth96 = 150;
    } else {
      bool ok = false;
      const int w = width.toInt(&ok);
      // "80" gives 80, while a missing or non-numeric width falls back to 150, the same start
      // width as "auto".
      c.ColWidth96 = ok ? w : 150;
    }
    c.Alignment = VarToAlign(ChildText(col, "Align"));
    c.DataName = ChildText(col, "Data");
    c.WordWrap = true;
    AColumns.push_back(std::move(c));
  }
}

// ------------------------------------------------------------------------------------ writer

TWPSTreeSaver::TWPSTreeSaver(std::vector<const TPluginDataBase*> ARecords, const QString& AKind,
                             pugi::xml_document& ADoc)
    : FRecords(std::move(ARecords)), FKind(AKind), FDoc(ADoc) {}

// An unknown kind gives an empty list; SaveToXML then writes the record's values purely in their
// own order.
QStringList TWPSTreeSaver::ValueNames(const QString& AKind) {
  if (AKind == u"GW")
    return {"WNR", "GR_ISO_15608", "NORM1_TEXT", "NORM2_TEXT", "NORM3_TEXT",
            "Specification", "Grade", "UNSNO", "P_NO", "GR_NO"};
  if (AKind == u"SZW")
    return {"WNR", "TRADENAME", "MANUFACTURER", "NORM1", "NORM1_TEXT", "NORM2",
            "NORM2_TEXT", "SFA", "AWS", "FNo", "ANo"};
  if (AKind == u"GAS")
    return {"MANUF", "NAME", "DESCISO14175", "DESCAWS", "KAR", "KCO2", "KO2", "KH2", "KN2", "KHe"};
  return {};
}

void TWPSTreeSaver::SaveToXML() {
  // The existing root and Datastore are reused so that Info, Header and the other children
  // survive; an empty document gets both anew. The saver holds only pointers to the records and a
  // reference to the document, so both must still exist when this runs.
  pugi::xml_node root = FDoc.document_element();
  if (!root) root = FDoc.append_child("MorvaneData");
  pugi::xml_node store = root.child("Datastore");
  if (!store) store = root.append_child("Datastore");
  while (store.first_child()) store.remove_child(store.first_child());

  const QStringList names = ValueNames(FKind);
  const bool gas = FKind == u"GAS";
  auto write = [&](pugi::xml_node rec, const QString& name, QString text) {
    if (text.isEmpty()) return;
    pugi::xml_node v = rec.append_child(ToXml(name).c_str());
    // The word for the remainder is tested before the separator is converted and is stored as a
    // language-neutral identifier. With a decimal comma "82,5" is stored as "82.5", which
    // ReadPluginValue turns back because of the mark.
    if (gas && IsGasPercentage(name)) {
      // stored with "." and marked, so that every locale reads the same number
      if (text == Lingua().RestWord()) text = QStringLiteral("pppRest");
      else text = TMorvXMLUtils::DecSeparatorToXML(text);
      v.append_attribute("Typ") = "Gasfloat";
    }
    v.text() = ToXml(text).c_str();
  };

  for (const TPluginDataBase* r : FRecords) {
    if (!r) continue;
    pugi::xml_node rec = store.append_child("Data");
    // Holds the addresses of the parameters already written. Comparing addresses instead of names
    // means that a second parameter with the same name is still written by the loop below. The
    // record must not change in between, or the addresses would no longer match.
    std::vector<const TTreeParam*> written;
    for (const QString& name : names) {
      const TTreeParam* p = r->FTreeParams.Find(name);
      if (!p) continue;
      written.push_back(p);
      write(rec, name, p->S);
    }
    // every other value the record carries, in its order
    for (int i = 0; i < r->FTreeParams.Count(); ++i) {
      const TTreeParam& p = r->FTreeParams[i];
      if (std::find(written.begin(), written.end(), &p) != written.end()) continue;
      // A parameter without a name is passed over, as it has no element name to be stored under.
      if (!p.Name.isEmpty()) write(rec, p.Name, p.S);
    }
  }
}

}  // namespace morv
