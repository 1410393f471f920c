/*
 * Moves texts, numbers and Booleans between pugixml trees and Qt types. Reads get the text first,
 * through ReadNodeAttrS, ReadAttr_S or ReadValue_S, and parse it afterwards, so a missing node or
 * attribute reaches the parser as an empty text and ends in the fallback. Writes first decide
 * whether the value is stored at all and then end in WriteAttr_S or WriteValue_S. Nodes are
 * handles into the caller's document, which must outlive them; a write through a copied handle
 * changes the same tree.
 */
#include "framework/XMLUtils.h"

#include <cstring>

namespace morv {

QString FromXml(const char* AText) { return AText ? QString::fromUtf8(AText) : QString(); }

std::string ToXml(const QString& AText) { return AText.toStdString(); }

namespace {

// The prefix bound to a namespace URI in scope of the node; null when none.
bool FindPrefix(const pugi::xml_node& Node, const QString& NameSpace, QString& APrefix) {
  const std::string uri = ToXml(NameSpace);
  for (pugi::xml_node n = Node; n; n = n.parent()) {
    for (pugi::xml_attribute a : n.attributes()) {
      const char* name = a.name();
      // A plain "xmlns" does not match: a default namespace does not apply to attributes. The
      // prefix starts after the six characters of "xmlns:", so "xmlns:a" gives "a".
      if (std::strncmp(name, "xmlns:", 6) == 0 && uri == a.value()) {
        APrefix = FromXml(name + 6);
        return true;
      }
    }
  }
  return false;
}

pugi::xml_attribute FindAttr(const pugi::xml_node& Node, const QString& Name, const QString& NameSpace) {
  if (!Node) return {};
  if (NameSpace.isEmpty()) return Node.attribute(ToXml(Name).c_str());
  QString prefix;
  // The attribute is sought by its written name: with xmlns:a bound to the URI, "Id" becomes
  // "a:Id". Without a prefix in scope no attribute can be in the namespace.
  if (!FindPrefix(Node, NameSpace, prefix)) return {};
  return Node.attribute(ToXml(prefix + u':' + Name).c_str());
}

bool HasChildElement(const pugi::xml_node& Node) {
  for (pugi::xml_node c : Node.children())
    if (c.type() == pugi::node_element) return true;
  return false;
}

}  // namespace

namespace {

// pugixml's own walk: the nodes are visited inside the library, one call
// each, where a walk through the node handles costs several.
struct TDepthWalker : pugi::xml_tree_walker {
  int outer = 0;
  bool tooDeep = false;
  // With outer 0 an element at depth() 255 passes and one at 256 is too deep, which allows 256
  // levels; text and comments there do not count. Returning false ends the whole walk at the first
  // such element.
  bool for_each(pugi::xml_node& ANode) override {
    // depth() counts the children of the walk's root as 0
    if (depth() + outer < kMaxXmlDepth || ANode.type() != pugi::node_element) return true;
    tooDeep = true;
    return false;
  }
};

}  // namespace

QString XmlDepthError(const pugi::xml_node& ARoot, const QString& ASource, int AOuterDepth) {
  TDepthWalker walker;
  walker.outer = AOuterDepth;
  pugi::xml_node root = ARoot;
  root.traverse(walker);
  if (!walker.tooDeep) return QString();
  // one pass: a "%2" in the file's name stays as it is
  return QStringLiteral("%1: the document is nested deeper than %2 levels and is not read")
      .arg(ASource, QString::number(kMaxXmlDepth));
}

// AValue is written only when the result is true, so callers may leave it unset and must test the
// result first.
bool TryTextToBool(const QString& AText, bool& AValue) {
  const QString t = AText.trimmed();
  if (t.isEmpty()) return false;
  if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
    AValue = true;
    return true;
  }
  if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
    AValue = false;
    return true;
  }
  double d;
  if (TextToFloat(t, u'.', d) || StrToFloatLocale(t, d)) {
    AValue = d != 0;
    return true;
  }
  return false;
}

QString ReadNodeAttrS(const pugi::xml_node& Node, const QString& Name) {
  return ReadNodeAttrS(Node, Name, {});
}

// An attribute that is present but empty gives an empty text, not ADefault.
QString ReadNodeAttrS(const pugi::xml_node& Node, const QString& Name, const QString& ADefault) {
  pugi::xml_attribute a = Node ? Node.attribute(ToXml(Name).c_str()) : pugi::xml_attribute();
  return a ? FromXml(a.value()) : ADefault;
}

// Text such as "2.5", or "3000000000", which is past the range of int, fails toInt and gives
// ADefault.
int ReadNodeAttrI(const pugi::xml_node& Node, const QString& Name, int ADefault) {
  const QString t = ReadNodeAttrS(Node, Name).trimmed();
  bool ok = false;
  const int v = t.toInt(&ok, 10);
  return ok ? v : ADefault;
}

bool ReadNodeAttrB(const pugi::xml_node& Node, const QString& Name, bool ADefault) {
  bool v;
  return TryTextToBool(ReadNodeAttrS(Node, Name), v) ? v : ADefault;
}

// Text and CDATA pieces are joined in document order: "ab" followed by a CDATA "cd" gives "abcd".
// A node that is no element, such as a text node, gives its own value.
QString TmyXML::ReadValue_S(const pugi::xml_node& Node) {
  if (!Node) return {};
  if (Node.type() != pugi::node_element) return FromXml(Node.value());
  if (HasChildElement(Node)) return {};
  QString r;
  for (pugi::xml_node c : Node.children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) r += FromXml(c.value());
  return r;
}

int TmyXML::ReadValue_I(const pugi::xml_node& Node) {
  bool ok = false;
  const int v = ReadValue_S(Node).trimmed().toInt(&ok, 10);
  return ok ? v : 0;
}

myDouble2 TmyXML::ReadValue_D(const pugi::xml_node& Node, QChar DeciSep) {
  double v;
  if (TextToFloat(ReadValue_S(Node), DeciSep, v)) return myDouble2(v);
  return myDouble2();
}

QString TmyXML::ReadAttr_S(const pugi::xml_node& Node, const QString& Name, const QString& NameSpace) {
  pugi::xml_attribute a = FindAttr(Node, Name, NameSpace);
  return a ? FromXml(a.value()) : QString();
}

bool TmyXML::ReadAttr_B(const pugi::xml_node& Node, const QString& Name, const QString& NameSpace) {
  bool v;
  return TryTextToBool(ReadAttr_S(Node, Name, NameSpace), v) && v;
}

myDouble2 TmyXML::ReadAttr_D(const pugi::xml_node& Node, const QString& Name, QChar DeciSep,
                             const QString& NameSpace) {
  double v;
  if (TextToFloat(ReadAttr_S(Node, Name, NameSpace), DeciSep, v)) return myDouble2(v);
  return myDouble2();
}

// Without Always an empty Value returns early, and an attribute already there keeps its text.
void TmyXML::WriteAttr_S(pugi::xml_node Node, const QString& Name, const QString& NameSpace, bool Always,
                         const QString& Value) {
  if (!Node || (!Always && Value.isEmpty())) return;
  QString attrName = Name;
  if (!NameSpace.isEmpty()) {
    QString prefix;
    if (!FindPrefix(Node, NameSpace, prefix)) {
      // Counts up until the node itself does not declare the name: with xmlns:ns1 on it, the new
      // prefix is ns2.
      int i = 1;
      do {
        prefix = QStringLiteral("ns%1").arg(i++);
      } while (Node.attribute(ToXml(QStringLiteral("xmlns:") + prefix).c_str()));
      Node.append_attribute(ToXml(QStringLiteral("xmlns:") + prefix).c_str()) = ToXml(NameSpace).c_str();
    }
    attrName = prefix + u':' + Name;
  }
  const std::string n = ToXml(attrName);
  // append_attribute does not look for an attribute of the same name, so appending blindly could
  // give the node two, which XML forbids.
  pugi::xml_attribute a = Node.attribute(n.c_str());
  if (!a) a = Node.append_attribute(n.c_str());
  a.set_value(ToXml(Value).c_str());
}

void TmyXML::WriteAttr_B(pugi::xml_node Node, const QString& Name, const QString& NameSpace, bool Always,
                         bool Value) {
  if (!Always && !Value) return;
  WriteAttr_S(Node, Name, NameSpace, true, Value ? QStringLiteral("true") : QStringLiteral("false"));
}

QString TmyXML::ReadNode_S(const pugi::xml_node& Node, const QString& Name, const QString& /*NameSpace*/) {
  if (!Node) return {};
  return ReadValue_S(Node.child(ToXml(Name).c_str()));
}

void TmyXML::WriteNode_S(pugi::xml_node Node, const QString& Name, bool Always, const QString& Value) {
  if (!Node || (!Always && Value.isEmpty())) return;
  const std::string n = ToXml(Name);
  pugi::xml_node child = Node.child(n.c_str());
  if (!child) child = Node.append_child(n.c_str());
  WriteValue_S(child, Value);
}

void TmyXML::WriteNode_D(pugi::xml_node Node, const QString& Name, bool Always, double Value) {
  // NaN must leave here: it is not equal to 0 and would go on to FloatToText. Negative zero does
  // equal 0 and is written, with Always, as "0".
  if (std::isnan(Value) || std::isinf(Value)) return;
  if (Value == 0) {
    if (Always) WriteNode_S(Node, Name, true, QStringLiteral("0"));
    return;
  }
  WriteNode_S(Node, Name, Always, FloatToText(Value, u'.'));
}

void TmyXML::WriteValue_S(pugi::xml_node Node, const QString& Value) {
  if (!Node) return;
  // the new text replaces the old one
  for (pugi::xml_node c = Node.first_child(); c;) {
    // remove_child frees the node, so its sibling is taken before.
    pugi::xml_node next = c.next_sibling();
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) Node.remove_child(c);
    c = next;
  }
  if (!Value.isEmpty()) Node.append_child(pugi::node_pcdata).set_value(ToXml(Value).c_str());
}

QString TmyXML::ReadCData_S(const pugi::xml_node& Node, const QString& Name) {
  return ReadNode_S(Node, Name);
}

// The order of the names decides, not that of the children: {"B", "A"} gives B even where A stands
// first.
pugi::xml_node TmyXML::FindChild(const pugi::xml_node& Node, const QStringList& PossibleNames) {
  if (!Node) return {};
  for (const QString& name : PossibleNames)
    if (pugi::xml_node c = Node.child(ToXml(name).c_str())) return c;
  return {};
}

// Last is an index, inclusive and capped by the list: for {"a", "b", "c"} and Last 1 the result is
// a/b. A negative Last gives StartNode itself.
pugi::xml_node TmyXML::FindNode(const pugi::xml_node& StartNode, const QStringList& NodeNames, int Last) {
  pugi::xml_node n = StartNode;
  for (int i = 0; i <= Last && i < NodeNames.size(); ++i) {
    if (!n) return {};
    n = n.child(ToXml(NodeNames.at(i)).c_str());
  }
  return n;
}

pugi::xml_node TmyXML::FirstChild(const pugi::xml_node& Node, const QString& Name) {
  if (!Node) return {};
  pugi::xml_node first = Node.first_child();
  // NextSibling looks only behind its node, so the first child is tested here. Without a name the
  // first child of whatever kind is given, text and comments too.
  if (!first || Name.isEmpty() || FromXml(first.name()) == Name) return first;
  return NextSibling(first, Name);
}

pugi::xml_node TmyXML::NextSibling(const pugi::xml_node& Node, const QString& Name) {
  if (!Node) return {};
  if (Name.isEmpty()) return Node.next_sibling();
  return Node.next_sibling(ToXml(Name).c_str());
}

// ---------------------------------------------------------------------------

namespace {
// With From "," and To "." the text "1,5 a,b" becomes "1.5 a,b", and "1,,5" becomes "1..5".
QString ReplaceAfterDigit(const QString& AValue, QChar From, QChar To) {
  if (From == To) return AValue;
  QString r = AValue;
  bool afterDigit = false;
  for (qsizetype i = 0; i < r.size(); ++i) {
    const QChar c = r.at(i);
    if (c == From) {
      // a separator does not change whether the last other character was a digit
      if (afterDigit) r[i] = To;
      continue;
    }
    afterDigit = c >= u'0' && c <= u'9';
  }
  return r;
}
}  // namespace

QString TMorvXMLUtils::DecSeparatorToXML(const QString& AValue) {
  return ReplaceAfterDigit(AValue, LocaleDecimalSeparator(), u'.');
}

// The text is not parsed as a number: where the separator is ",", "1.2.2024" becomes "1,2,2024".
QString TMorvXMLUtils::XMLToDecSeparator(const QString& AValue) {
  return ReplaceAfterDigit(AValue, u'.', LocaleDecimalSeparator());
}

bool TMorvXMLUtils::isNumberText(const QString& AText, QChar ASeparator) {
  static const QString between = QStringLiteral(" \t-+/<>\u2013\u2264\u2265\u00B1");
  const qsizetype n = AText.size();
  bool any = false;
  qsizetype i = 0;
  while (i < n) {
    if (between.contains(AText.at(i))) {
      ++i;
      continue;
    }
    const qsizetype start = i;
    int separators = 0;
    for (; i < n && (AText.at(i).isDigit() || AText.at(i) == ASeparator); ++i)
      if (AText.at(i) == ASeparator) ++separators;
    // i == start means a character of neither kind; testing it first also keeps i - 1 from being
    // -1 at the start of the text. With "," as separator "1,2,3", ",5" and "5," are refused.
    if (i == start || separators > 1 || AText.at(start) == ASeparator || AText.at(i - 1) == ASeparator)
      return false;
    any = true;
  }
  return any;
}

// Only whole numbers count here, unlike in TryTextToBool: "2" is true, "0.5" is false.
bool VarToBool(const QVariant& AValue) {
  const QString text = AValue.toString().trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const qlonglong number = text.toLongLong(&ok);
  return ok && number != 0;
}

int VarToIntDef(const QVariant& AValue, int ADefault) {
  bool ok = false;
  const int number = AValue.toString().trimmed().toInt(&ok);
  return ok ? number : ADefault;
}

QString VarToStrDef(const QVariant& AValue, const QString& ADefault) {
  const QString text = AValue.isNull() ? QString() : AValue.toString();
  return text.isEmpty() ? ADefault : text;
}

}  // namespace morv
