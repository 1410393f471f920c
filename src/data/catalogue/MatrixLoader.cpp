#include "data/catalogue/MatrixLoader.h"

#include <QRegularExpression>
#include <QSet>
#include <exception>

#include "data/catalogue/Matrix.h"
#include "framework/Resources.h"
#include "framework/XMLContainer.h"
#include "framework/XMLUtils.h"

namespace morv {

const QString kBaseMatrixResource = QStringLiteral("MorvBaseData");

const QStringList& DocumentMatrixResources() {
  static const QStringList names = {QStringLiteral("CostCalc"),    QStringLiteral("WelderQuali2"),
                                    QStringLiteral("PQR"),         QStringLiteral("WPQR2Data"),
                                    QStringLiteral("WPQR2MDR"),    QStringLiteral("WPQR2Scope"),
                                    QStringLiteral("WPQR2Test"),   QStringLiteral("WPQR2WDR"),
                                    QStringLiteral("WPSDataLage"), QStringLiteral("WPSData")};
  return names;
}

namespace {

const QString kLoaderLevel = QStringLiteral("Level");
const QString kGroup = QStringLiteral("Group");
const QString kPrintField = QStringLiteral("PrintField");

QString Attr(const pugi::xml_node& ANode, const char* AName) {
  return QString::fromUtf8(ANode.attribute(AName).value());
}

bool isStructureLevel(const QString& ALevel) {
  return ALevel.compare(u"D", Qt::CaseInsensitive) == 0 || ALevel.compare(u"L", Qt::CaseInsensitive) == 0;
}

// An entry without a group takes its parent's.
void InheritGroup(TMatrixItem* AItem) {
  TMatrixItem* parent = AItem->ParentItem();
  if (parent && AItem->SRef(kGroup).isEmpty() && !parent->SRef(kGroup).isEmpty())
    AItem->SetS(kGroup, parent->S(kGroup));
}

// True when copying ASource into ATarget would copy an entry into itself:
// ASource is ATarget or one of its ancestors.
bool CopiesIntoItself(const TMatrixItem* ATarget, const TMatrixItem* ASource) {
  for (const TMatrixItem* p = ATarget; p; p = p->ParentItem())
    if (p == ASource) return true;
  return false;
}

// ASource's properties where AItem has none of that name.
void LoadMatrixItemPropertiesFromMatrixItem(TMatrixItem* AItem, const TMatrixItem* ASource) {
  for (auto it = ASource->Values().cbegin(); it != ASource->Values().cend(); ++it)
    if (!AItem->HasS(it.key())) AItem->SetS(it.key(), it.value());
  InheritGroup(AItem);
}

// Copies ASource's properties (where AItem has none of that name) and its
// entries into AItem; the structure below an entry is copied only where
// its level is "D". Without a source, the root of the matrix named by
// AItem's matrix name. An entry copied into itself or below itself raises
// EDataError (it would never end).
void LoadMatrixFromMatrix(TMatrixItem* AItem, const TMatrixItem* ASource) {
  if (!ASource) {
    const QString name = AItem->GetMatrixName();
    TMatrix* matrix = MatrixList().GetMatrix(name);
    if (!matrix) matrix = BaseMatrixList().GetMatrix(name);
    if (!matrix) return;
    ASource = matrix->Root();
  }
  if (CopiesIntoItself(AItem, ASource)) {
    throw EDataError(QStringLiteral("the entry \"") + AItem->GetDataName() +
                     QStringLiteral("\" includes the matrix \"") + ASource->GetMatrixName() +
                     QStringLiteral("\" that contains it"));
  }

  LoadMatrixItemPropertiesFromMatrixItem(AItem, ASource);
  // by position: the source's own list does not grow while it is copied
  const int count = ASource->Items().Count();
  for (int i = 0; i < count; ++i) {
    const TMatrixItem* child = ASource->Items()[i];
    const QString& level = child->SRef(kLoaderLevel);
    TMatrixItem* receiver = level == u"C" ? AItem : AItem->Items().AddNew();
    if (level == u"D") LoadMatrixFromMatrix(receiver, child);
    LoadMatrixItemPropertiesFromMatrixItem(receiver, child);
    const QString dataName = receiver->GetDataName();
    receiver->FullDataName =
        receiver->FullDataName.isEmpty() ? dataName : dataName + u'/' + receiver->FullDataName;
  }
}

// Copies the matrix named AMatrixName (MatrixList(), then
// BaseMatrixList()) into AItem; nothing when the name is empty or names no
// loaded matrix.
void LoadMatrixFromMatrix(TMatrixItem* AItem, const QString& AMatrixName) {
  if (AMatrixName.isEmpty()) return;
  TMatrix* source = MatrixList().GetMatrix(AMatrixName);
  if (!source) source = BaseMatrixList().GetMatrix(AMatrixName);
  if (source) LoadMatrixFromMatrix(AItem, source->Root());
}

// The element's attributes become AItem's properties (replacing); a "V"
// element first takes the definition from the base matrix "Values".
void LoadMatrixItemPropertiesFromXMLNode(TMatrixItem* AItem, const pugi::xml_node& ANode) {
  const QString level = Attr(ANode, "Level");
  QString matrixName = Attr(ANode, "MatrixName");
  if (matrixName.isEmpty()) matrixName = Attr(ANode, "DataName");

  if (level == u"V") {
    // the shared definition first; a missing one is passed over
    if (TMatrix* values = BaseMatrixList().GetMatrix(QStringLiteral("Values"))) {
      if (const TMatrixItem* def = values->Root()->Items().ItemD(matrixName, QString())) {
        for (auto it = def->Values().cbegin(); it != def->Values().cend(); ++it)
          AItem->SetS(it.key(), it.value());
      }
    }
  }
  for (const pugi::xml_attribute attr : ANode.attributes())
    AItem->SetS(QString::fromUtf8(attr.name()), QString::fromUtf8(attr.value()));
  InheritGroup(AItem);
}

}  // namespace

// ------------------------------------------------------------ loading resources

void TMatrixLoader::LoadMatrixFile(TMatrixList& AList, const QString& AResName) {
  pugi::xml_document doc;
  try {
    LoadXMLfromResOrFile(doc, AResName, QString(), XML_GRANT());
  } catch (const std::exception& e) {
    throw EMatrixLoadError(AResName, QString::fromUtf8(e.what()));
  }
  LoadMatrixDocument(AList, AResName, doc);
}

void TMatrixLoader::LoadMatrixDocument(TMatrixList& AList, const QString& AResName,
                                       const pugi::xml_document& ADoc) {
  const pugi::xml_node root = ADoc.document_element();
  if (!root) throw EMatrixLoadError(AResName, QStringLiteral("the resource holds no XML element"));
  try {
    if (const pugi::xml_node matrices = root.child("matrices")) {
      for (const pugi::xml_node decl : matrices.children()) {
        if (decl.type() != pugi::node_element) continue;
        const QString name = Attr(decl, "Name");
        TMatrix* matrix = AList.Add(name, std::make_unique<TMatrix>(name));
        LoadMatrixFromMatrix(matrix->Root(), Attr(decl, "Inherited"));
        LoadMatrixFromXMLNode(matrix->Root(), decl);
      }
    } else {
      TMatrix* matrix = AList.Add(AResName, std::make_unique<TMatrix>(AResName));
      LoadMatrixFromXMLNode(matrix->Root(), root);
    }
  } catch (const EMatrixLoadError&) {
    throw;
  } catch (const std::exception& e) {
    throw EMatrixLoadError(AResName, QString::fromUtf8(e.what()));
  }
}

// ------------------------------------------------------------ building entries

void TMatrixLoader::LoadMatrixFromXMLNode(TMatrixItem* AItem, const pugi::xml_node& ANode) {
  for (const pugi::xml_node element : ANode.children()) {
    if (element.type() != pugi::node_element) continue;
    const QString dataName = Attr(element, "DataName");
    const QString level = Attr(element, "Level");

    // "C" completes the current entry; any other level the child of that
    // data name, which an earlier copy may have made already
    TMatrixItem* target = level == u"C" ? AItem : AItem->Items().GetOrCreateItem(dataName);
    LoadMatrixItemPropertiesFromXMLNode(target, element);

    const TMatrixItem* parent = target->ParentItem();
    target->FullDataName = parent && !parent->FullDataName.isEmpty()
                               ? parent->FullDataName + u'/' + target->GetMatrixName()
                               : target->GetMatrixName();

    // the first entry to declare a print field keeps it
    const QString& printField = target->SRef(kPrintField);
    if (!printField.isEmpty() && !PrintFieldList().Contains(printField))
      PrintFieldList().AddField(printField, target);

    // an entry that already has its structure (from an inherited matrix or
    // an earlier element) is completed, not given a second copy
    if (isStructureLevel(target->SRef(kLoaderLevel)) && target->Items().isEmpty())
      LoadMatrixFromMatrix(target, nullptr);
    LoadMatrixFromXMLNode(target, element);
  }
}

void TMatrixLoader::ClearAllMatrices() {
  PrintFieldList().Clear();
  MatrixList().Clear();
  BaseMatrixList().Clear();
}

void LoadAllMatrices() {
  TMatrixLoader::LoadMatrixFile(BaseMatrixList(), kBaseMatrixResource);
  for (const QString& name : DocumentMatrixResources()) TMatrixLoader::LoadMatrixFile(MatrixList(), name);
}


// ------------------------------------------------------------ references

namespace {

// The values of a property text: its rows' values for a rule, else itself.
QStringList RuleValues(QString AText) {
  AText.remove(u' ');
  if (!AText.startsWith(u'{')) return {AText};
  QStringList values;
  static const QRegularExpression rows(QStringLiteral("[\r\n]+"));
  for (const QString& row : AText.split(rows, Qt::SkipEmptyParts)) {
    const qsizetype close = row.indexOf(u'}');
    values << (row.size() > 1 && close > 0 ? row.mid(close + 1) : row);
  }
  return values;
}

void AddIds(QSet<QString>& ASeen, QStringList& AInto, const QString& AText) {
  for (const QString& v : RuleValues(AText)) {
    if (v.isEmpty() || v.startsWith(u'{') || v == u"xlParamUnit" || v.startsWith(u"DLG_")) continue;
    if (!ASeen.contains(v)) {
      ASeen.insert(v);
      AInto << v;
    }
  }
}

void CollectFrom(const TMatrixList& AList, TMatrixReferences& ARefs, QSet<QString>& ALookups,
                 QSet<QString>& ACaptions) {
  static const QStringList captionProps = {QStringLiteral("EN-Tree"),  QStringLiteral("ASME-Tree"),
                                           QStringLiteral("EN-Print"), QStringLiteral("ASME-Print"),
                                           QStringLiteral("AllText"),  QStringLiteral("Lang")};
  static const QRegularExpression variant(QStringLiteral("^T\\d+$"));
  for (int m = 0; m < AList.Count(); ++m) {
    AList.Items(m)->Root()->Iterate([&](TMatrixItem* item) {
      if (item->HasS(QStringLiteral("Lookup")))
        AddIds(ALookups, ARefs.Lookups, item->S(QStringLiteral("Lookup")));
      for (auto it = item->Values().cbegin(); it != item->Values().cend(); ++it) {
        if (captionProps.contains(it.key()) || variant.match(it.key()).hasMatch())
          AddIds(ACaptions, ARefs.CaptionIds, it.value());
      }
    });
  }
}

}  // namespace

TMatrixReferences CollectMatrixReferences() {
  TMatrixReferences refs;
  QSet<QString> lookups, captions;
  CollectFrom(BaseMatrixList(), refs, lookups, captions);
  CollectFrom(MatrixList(), refs, lookups, captions);
  return refs;
}

}  // namespace morv
